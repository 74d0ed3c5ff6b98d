#pragma once
// The small record behind an item icon: which kind, which item of that kind and the amount the
// icon shows (or has selected).
#include <cstdint>

#include "data/MoneyType.h"

class ItemIconData {
public:
    ItemIconData(MoneyType type, int32_t tableID, int32_t count);

    MoneyType type() const { return m_Type; }
    int32_t tableID() const { return m_nTableID; }
    int32_t count() const { return m_nSelectCount; }

    MoneyType m_Type = MoneyType::None;
    int32_t m_nTableID = 0;
    int32_t m_nSelectCount = 0;
    int32_t m_nEvolNum = 0;
};
