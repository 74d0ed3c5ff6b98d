#pragma once
// The orders of item icon lists. Both comparers read an icon's kind number, table id, grade and
// owned count; Compare gives -1, 0 or 1 as the first icon goes before, with or after the second.
//
// ItemIconCompare (the detail window's made-from list, a stage's drop list):
//   Grade: grade descending, table id; TypeOnly: kind ascending, table id;
//   TypeGrade: kind ascending, grade descending, table id; other types keep every pair equal.
// InvenListCompare (the inventory grid): any-hero soul stones always first; then
//   Grade: grade, owned count (each ascending unless its flag is false), table id;
//   Have: owned count, grade (the same flags), table id;
//   TypeOnly: kind descending, table id; TypeGrade: grade, kind, owned count descending, table id.
#include <array>
#include <cstdint>

#include "screens/heroes/UnitIconCompare.h"
#include "ui/widgets/Item_IconObj.h"

class ItemIconCompare {
public:
    explicit ItemIconCompare(SortType type) : m_Type(type) {}

    int Compare(const Item_IconObj& a, const Item_IconObj& b) const;
    // Strict order for the standard sorts.
    bool operator()(const Item_IconObj* a, const Item_IconObj* b) const { return Compare(*a, *b) < 0; }

private:
    SortType m_Type;
};

class InvenListCompare {
public:
    // The flags are kept inverted: a caller's true sorts that key ascending.
    InvenListCompare(SortType type, const std::array<bool, 2>& flags) : m_Type(type), m_Flags{!flags[0], !flags[1]} {}

    int Compare(const Item_IconObj& a, const Item_IconObj& b) const;
    bool operator()(const Item_IconObj* a, const Item_IconObj* b) const { return Compare(*a, *b) < 0; }

private:
    SortType m_Type;
    std::array<bool, 2> m_Flags;
};
