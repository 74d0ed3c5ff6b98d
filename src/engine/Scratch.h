#pragma once
// Working lists kept for reuse, so the walks and queries that run every frame allocate nothing
// once their lists have grown.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

// Room for at least `n` elements; growth at least doubles, so many small steps stay cheap.
template <class T>
void Fit(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

// Scratch of one kind per nesting level: a walk whose callbacks may start another walk of its kind
// takes the next level's scratch, so nested walks never share lists.
template <class T>
class ScratchLevels {
public:
    // The next level's scratch for the length of a scope.
    class Taken {
    public:
        explicit Taken(ScratchLevels& levels) : m_levels(levels), m_item(&levels.take()) {}
        ~Taken() { --m_levels.m_depth; }
        Taken(const Taken&) = delete;
        Taken& operator=(const Taken&) = delete;
        T& operator*() const { return *m_item; }
        T* operator->() const { return m_item; }

    private:
        ScratchLevels& m_levels;
        T* m_item;
    };

    // At least `n` levels made ahead of use.
    void prepare(std::size_t n) {
        while (m_items.size() < n) m_items.push_back(std::make_unique<T>());
    }
    // Every level made so far.
    template <class F>
    void forEach(F&& f) {
        for (auto& item : m_items) f(*item);
    }

private:
    T& take() {
        prepare(m_depth + 1);
        return *m_items[m_depth++];
    }
    std::vector<std::unique_ptr<T>> m_items;
    std::size_t m_depth = 0;
};

}  // namespace eng
