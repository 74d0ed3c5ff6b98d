#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

// Base of everything a weak handle can point at (objects and components). Each instance takes a
// slot in a process-wide table; freeing it bumps the slot's generation, so a handle taken earlier
// reads as "no longer exists" even when the memory or the slot is reused.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    uint32_t trackSlot() const { return m_slot; }
    uint32_t trackGeneration() const { return m_gen; }
    // Starts a new generation in the same slot: handles taken so far read as "no longer exists"
    // while the instance itself lives on (a pooled object handed out again is a new thing to them).
    void renewTrack();

private:
    uint32_t m_slot;
    uint32_t m_gen;
};

namespace detail {
// The slots' generations as the table holds them now (moved whenever the table grows), read in
// place by every handle check: a handle is asked on nearly every per-frame call, and a call into
// the table's own unit costs more than the compare.
struct SlotGenerations {
    const uint32_t* gen;
    std::size_t size;
};
extern constinit SlotGenerations g_slotGenerations;
inline bool SlotAlive(uint32_t slot, uint32_t gen) {
    return slot < g_slotGenerations.size && g_slotGenerations.gen[slot] == gen;
}
// Objects and components made and freed since the process started (benchmarks tell frames
// that make or release something from frames that only run).
uint64_t TrackedMade();
uint64_t TrackedFreed();
}

// Generation-checked weak handle: get() is the pointer while the target lives, nullptr after it
// has been destroyed (for objects: after the end-of-frame destroy pass, not at the Destroy call).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) {
            m_slot = p->trackSlot();
            m_gen = p->trackGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : m_ptr(o.m_ptr), m_slot(o.m_slot), m_gen(o.m_gen) {}

    T* get() const { return (m_ptr && detail::SlotAlive(m_slot, m_gen)) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }
    // True when the handle was never set (as opposed to set and since destroyed).
    bool empty() const { return m_ptr == nullptr; }
    void reset() { *this = Ref(); }

    // Identity, not liveness: two handles to the same (possibly gone) target are equal.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return m_slot == o.m_slot && m_gen == o.m_gen && (m_ptr == nullptr) == (o.m_ptr == nullptr);
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Stable key for ordered containers (slot, generation).
    uint64_t key() const { return (uint64_t(m_slot) << 32) | m_gen; }

private:
    template <class U>
    friend class Ref;
    T* m_ptr = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_gen = 0;
};

}  // namespace eng
