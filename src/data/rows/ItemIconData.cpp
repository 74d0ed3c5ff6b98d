/*
 * Swapping kind and id still compiles but picks the other constructor, filling the other number.
 */
#include "data/rows/ItemIconData.h"

ItemIconData::ItemIconData(MoneyType type, int32_t tableID, int32_t count)
    : m_Type(type), m_nTableID(tableID), m_nSelectCount(count) {}

ItemIconData::ItemIconData(int32_t tableID, MoneyType type, int32_t evolNum)
    : m_Type(type), m_nTableID(tableID), m_nEvolNum(evolNum) {}
