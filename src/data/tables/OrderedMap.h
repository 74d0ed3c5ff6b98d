#pragma once
// A map that enumerates in first-insertion order. Replacing a value keeps the key's place; nothing
// is removed except by clearing the whole map. Reference tables and the account rely on that order.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() {
        m_items.clear();
        m_index.clear();
    }
    void reserve(size_t n) {
        m_items.reserve(n);
        m_index.reserve(n);
    }

    bool contains(const K& key) const { return m_index.count(key) != 0; }

    // Adds a new key; false (and nothing changed) when the key is already present.
    bool add(const K& key, V value) {
        auto [it, inserted] = m_index.try_emplace(key, m_items.size());
        if (!inserted) return false;
        m_items.emplace_back(key, std::move(value));
        return true;
    }

    // Adds or replaces; a replaced value keeps the key's position.
    V& set(const K& key, V value) {
        auto [it, inserted] = m_index.try_emplace(key, m_items.size());
        if (inserted) {
            m_items.emplace_back(key, std::move(value));
            return m_items.back().second;
        }
        m_items[it->second].second = std::move(value);
        return m_items[it->second].second;
    }

    // The value under the key, default-constructed and appended when absent.
    V& operator[](const K& key) {
        auto [it, inserted] = m_index.try_emplace(key, m_items.size());
        if (inserted) m_items.emplace_back(key, V{});
        return m_items[it->second].second;
    }

    V* find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }

    // Position of the key in insertion order, or -1.
    long indexOf(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? -1 : static_cast<long>(it->second);
    }

    value_type& at(size_t position) { return m_items[position]; }
    const value_type& at(size_t position) const { return m_items[position]; }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    std::vector<value_type> m_items;
    std::unordered_map<K, size_t, Hash> m_index;
};
