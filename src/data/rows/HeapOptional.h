#pragma once
// An optional value kept on the heap: one pointer in the owning row while it is absent. For row
// fields that most rows never fill (caches built on first use, sounds only heroes have), so that
// tables of many thousand rows do not carry their full size in every row. Copies are deep.
#include <memory>
#include <optional>
#include <utility>

template <class T>
class HeapOptional {
public:
    HeapOptional() = default;
    HeapOptional(const HeapOptional& other) : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    HeapOptional& operator=(const HeapOptional& other) {
        if (this != &other) m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    HeapOptional(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(HeapOptional&&) noexcept = default;

    HeapOptional& operator=(T value) {
        if (m_value) {
            *m_value = std::move(value);
        } else {
            m_value = std::make_unique<T>(std::move(value));
        }
        return *this;
    }

    HeapOptional& operator=(std::optional<T> value) {
        if (value) return *this = std::move(*value);
        m_value.reset();
        return *this;
    }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return m_value.get(); }
    const T* operator->() const { return m_value.get(); }

    // The value, default-constructed when absent.
    T& get() {
        if (!m_value) m_value = std::make_unique<T>();
        return *m_value;
    }
    void reset() { m_value.reset(); }

private:
    std::unique_ptr<T> m_value;
};
