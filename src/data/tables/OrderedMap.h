#pragma once
// A map that enumerates in first-insertion order. Replacing a value keeps the key's place; nothing
// is removed except by clearing the whole map. Reference tables and the account rely on that order.
//
// The entries live in one container in insertion order (a vector by default; a deque where callers
// hold pointers to values while keys are added, since appending to a deque moves no entry); the index beside it is an open-addressing
// table of positions into that vector (linear probing, power-of-two size, at most 70% full), about
// 6 to 11 bytes per key. The large tables hold tens of thousands of rows, and many rows hold a map
// of their own that stays empty, so an empty map allocates nothing.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>, class Store = std::vector<std::pair<K, V>>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename Store::iterator;
    using const_iterator = typename Store::const_iterator;

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() {
        m_items.clear();
        std::fill(m_slots.begin(), m_slots.end(), kEmpty);
    }
    void reserve(size_t n) {
        if constexpr (requires { m_items.reserve(n); }) m_items.reserve(n);
        if (n > 0 && !fits(n, m_slots.size())) rehash(capacityFor(n));
    }

    bool contains(const K& key) const { return lookup(key) >= 0; }

    // Adds a new key; false (and nothing changed) when the key is already present.
    bool add(const K& key, V value) {
        if (!insertKey(key).second) return false;
        m_items.emplace_back(key, std::move(value));
        return true;
    }

    // Adds or replaces; a replaced value keeps the key's position.
    V& set(const K& key, V value) {
        const auto [position, inserted] = insertKey(key);
        if (inserted) {
            m_items.emplace_back(key, std::move(value));
            return m_items.back().second;
        }
        m_items[position].second = std::move(value);
        return m_items[position].second;
    }

    // The value under the key, default-constructed and appended when absent.
    V& operator[](const K& key) {
        const auto [position, inserted] = insertKey(key);
        if (inserted) m_items.emplace_back(key, V{});
        return m_items[position].second;
    }

    V* find(const K& key) {
        const long position = lookup(key);
        return position < 0 ? nullptr : &m_items[static_cast<size_t>(position)].second;
    }
    const V* find(const K& key) const {
        const long position = lookup(key);
        return position < 0 ? nullptr : &m_items[static_cast<size_t>(position)].second;
    }

    // Position of the key in insertion order, or -1.
    long indexOf(const K& key) const { return lookup(key); }

    value_type& at(size_t position) { return m_items[position]; }
    const value_type& at(size_t position) const { return m_items[position]; }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    // A slot holds position + 1 of its entry; 0 marks a free slot.
    static constexpr uint32_t kEmpty = 0;
    static constexpr size_t kMinSlots = 8;

    // At most 70% of the slots in use keeps the probe runs short.
    static bool fits(size_t keys, size_t slots) { return keys * 10 <= slots * 7; }
    static size_t capacityFor(size_t keys) {
        size_t slots = kMinSlots;
        while (!fits(keys, slots)) slots *= 2;
        return slots;
    }

    // Fibonacci hashing: the multiply spreads the bits of a weak hash (identity for integers)
    // into the high bits, which pick the slot.
    size_t home(const K& key) const {
        const uint64_t h = static_cast<uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> (64 - std::countr_zero(m_slots.size())));
    }

    long lookup(const K& key) const {
        if (m_items.empty()) return -1;
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = home(key);; slot = (slot + 1) & mask) {
            const uint32_t entry = m_slots[slot];
            if (entry == kEmpty) return -1;
            if (m_items[entry - 1].first == key) return static_cast<long>(entry - 1);
        }
    }

    // Finds the key, or claims a slot for it at the next position (the caller appends the entry).
    std::pair<size_t, bool> insertKey(const K& key) {
        if (!fits(m_items.size() + 1, m_slots.size())) {
            if (m_items.size() >= std::numeric_limits<uint32_t>::max() - 1)
                throw std::length_error("OrderedMap: too many keys");
            rehash(capacityFor(m_items.size() + 1));
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = home(key);; slot = (slot + 1) & mask) {
            const uint32_t entry = m_slots[slot];
            if (entry == kEmpty) {
                m_slots[slot] = static_cast<uint32_t>(m_items.size() + 1);
                return {m_items.size(), true};
            }
            if (m_items[entry - 1].first == key) return {entry - 1, false};
        }
    }

    void rehash(size_t slots) {
        m_slots.assign(slots, kEmpty);
        const size_t mask = slots - 1;
        for (size_t position = 0; position < m_items.size(); ++position) {
            size_t slot = home(m_items[position].first);
            while (m_slots[slot] != kEmpty) slot = (slot + 1) & mask;
            m_slots[slot] = static_cast<uint32_t>(position + 1);
        }
    }

    Store m_items;
    std::vector<uint32_t> m_slots;
};

// An ordered map whose values never move while keys are added.
template <class K, class V, class Hash = std::hash<K>>
using StableOrderedMap = OrderedMap<K, V, Hash, std::deque<std::pair<K, V>>>;
