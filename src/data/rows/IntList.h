#pragma once
// A read-only list of integers for row columns that hold a handful of ids: up to three are kept
// in the object itself (16 bytes in all), longer lists in one exact-size heap block. A stage row
// has six such columns, mostly "0", and a table holds many thousand stages.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

class IntList {
public:
    using value_type = int32_t;
    using iterator = const int32_t*;
    using const_iterator = const int32_t*;

    IntList() = default;
    IntList(const std::vector<int32_t>& values) { assign(values.data(), values.size()); }  // NOLINT: implicit by design
    IntList(std::initializer_list<int32_t> values) { assign(values.begin(), values.size()); }
    IntList(const int32_t* values, size_t n) { assign(values, n); }
    IntList(const IntList& other) { assign(other.data(), other.size()); }
    IntList(IntList&& other) noexcept { steal(other); }
    IntList& operator=(const IntList& other) {
        if (this != &other) {
            release();
            assign(other.data(), other.size());
        }
        return *this;
    }
    IntList& operator=(IntList&& other) noexcept {
        if (this != &other) {
            release();
            steal(other);
        }
        return *this;
    }
    ~IntList() { release(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const int32_t* data() const { return onHeap() ? heap() : m_inline; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + m_size; }
    int32_t operator[](size_t i) const { return data()[i]; }
    std::vector<int32_t> toVector() const { return std::vector<int32_t>(begin(), end()); }

    friend bool operator==(const IntList& a, const IntList& b) {
        return a.m_size == b.m_size && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const IntList& a, const std::vector<int32_t>& b) {
        return a.m_size == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static constexpr size_t kInline = 3;

    bool onHeap() const { return m_size > kInline; }
    // A longer list keeps its block's address in the inline storage.
    int32_t* heap() const {
        int32_t* p = nullptr;
        std::memcpy(&p, m_inline, sizeof p);
        return p;
    }
    void assign(const int32_t* values, size_t n) {
        int32_t* target = m_inline;
        if (n > kInline) {
            target = new int32_t[n];
            std::memcpy(m_inline, &target, sizeof target);
        }
        if (n) std::memcpy(target, values, n * sizeof(int32_t));
        m_size = static_cast<uint32_t>(n);
    }
    void steal(IntList& other) {
        std::memcpy(m_inline, other.m_inline, sizeof m_inline);
        m_size = other.m_size;
        other.m_size = 0;
    }
    void release() {
        if (onHeap()) delete[] heap();
        m_size = 0;
    }

    int32_t m_inline[kInline] = {};
    uint32_t m_size = 0;
};
