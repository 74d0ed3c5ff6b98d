#pragma once
// The small record a list screen keeps per item icon: which kind, which item of that kind, how
// many of it the player has picked on a selection screen (not the amount held) and, for hero-like
// entries, the evolution number.
#include <cstdint>

#include "data/MoneyType.h"

class ItemIconData {
public:
    // The selection form: the evolution number stays 0.
    ItemIconData(MoneyType type, int32_t tableID, int32_t count);
    // The hero-like form: the selected count stays 0.
    ItemIconData(int32_t tableID, MoneyType type, int32_t evolNum);

    MoneyType type() const { return m_Type; }
    int32_t tableID() const { return m_nTableID; }
    int32_t count() const { return m_nSelectCount; }
    int32_t evol() const { return m_nEvolNum; }

    // No bound is checked: the selection screens keep 0 <= count <= owned themselves.
    void CountReset() { m_nSelectCount = 0; }
    void CountPlus() { ++m_nSelectCount; }
    void CountMinus() { --m_nSelectCount; }

    MoneyType m_Type = MoneyType::None;
    int32_t m_nTableID = 0;
    int32_t m_nSelectCount = 0;
    int32_t m_nEvolNum = 0;
};
