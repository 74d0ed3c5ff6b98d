#pragma once
// The orders of item icon lists. Only the soul-stone order is used so far: money type ascending,
// then grade descending, then table id ascending.
#include <cstdint>

#include "ui/widgets/Item_IconObj.h"

class ItemIconCompare {
public:
    enum class SortType : int32_t { SoStone = 3 };

    explicit ItemIconCompare(SortType type) : m_Type(type) {}

    // -1, 0 or 1 as the first icon goes before, with or after the second.
    int Compare(const Item_IconObj& a, const Item_IconObj& b) const;
    // Strict order for the standard sorts.
    bool operator()(const Item_IconObj* a, const Item_IconObj* b) const { return Compare(*a, *b) < 0; }

private:
    SortType m_Type;
};
