#include "engine/Ref.h"

#include <vector>

namespace eng {
namespace {
struct SlotTable {
    std::vector<uint32_t> gen;
    std::vector<uint32_t> freeSlots;
    uint64_t made = 0, freed = 0;
};
// Never freed: handles may be checked while statics are being torn down.
SlotTable& Slots() {
    static SlotTable* t = new SlotTable;
    return *t;
}
}  // namespace

constinit detail::SlotGenerations detail::g_slotGenerations{nullptr, 0};

Tracked::Tracked() {
    SlotTable& t = Slots();
    ++t.made;
    if (!t.freeSlots.empty()) {
        m_slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        m_slot = uint32_t(t.gen.size());
        t.gen.push_back(1);
        detail::g_slotGenerations = {t.gen.data(), t.gen.size()};
    }
    m_gen = t.gen[m_slot];
}

Tracked::~Tracked() {
    SlotTable& t = Slots();
    ++t.freed;
    ++t.gen[m_slot];
    if (t.gen[m_slot] == 0) t.gen[m_slot] = 1;  // a wrapped generation never matches a fresh handle's 0
    t.freeSlots.push_back(m_slot);
}

void Tracked::renewTrack() {
    SlotTable& t = Slots();
    ++t.gen[m_slot];
    if (t.gen[m_slot] == 0) t.gen[m_slot] = 1;
    m_gen = t.gen[m_slot];
}

uint64_t detail::TrackedMade() { return Slots().made; }
uint64_t detail::TrackedFreed() { return Slots().freed; }

}  // namespace eng
