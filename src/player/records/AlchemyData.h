#pragma once
// An alchemy stone the player holds: in the bag, or worn by a hero in an equipment slot. For now
// only what reward records read of it; the stone's grade, options and wear place come with the
// alchemy records.
#include <cstdint>

class AlchemyData {
public:
    AlchemyData() = default;
    explicit AlchemyData(int32_t index) : m_nIndex(index) {}

    // The bag index of a bag stone, the wearing hero's unit id of a worn one.
    int32_t Index() const { return m_nIndex; }

private:
    int32_t m_nIndex = 0;
};
