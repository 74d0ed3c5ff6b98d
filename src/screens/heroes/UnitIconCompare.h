#pragma once
// The orders of hero lists. Both comparers answer -1, 0 or 1 as the first hero goes before, with
// or after the second; callers create one per sort and hand it to their list's sort. Types they
// do not know compare every pair equal.
//
// UnitIconCompare orders hero icons (party screens, mode entries, the item detail window):
//   Lv / Grade (0): rebirth count (0 without a record), the icon's stored grade descending, id;
//   Index / AtkRange (4): attack range, then job type of the hero's row, ascending, then id;
//   Power (5): rebirth count, level, evolution, grade descending, then id;
//   CON, INT, DEX (7, 8, 9): that stat descending, then id;
//   Tuto (10): the tutorial heroes 23, 34 and 46 first, then id;
//   BattlePoint (11): battle power, level, evolution, grade descending, then id.
// "id" is the icon's table id ascending. Outside types 0 and 4 an icon without a hero record
// sorts by its id alone, after the icons that have one.
//
// UnitListCompare orders the hero list's cards and UseEtcIt_UnitListCompare the experience-item
// window's heroes, by the same table: Lv (0) rebirth, level, evolution, grade; Upgrade (1)
// rebirth, grade, level, evolution; Evolution (2) rebirth, evolution, level, grade; each in the
// chosen direction, then pieces (more first) and table id (lower first) whatever the direction;
// Index (4) the row's table id ascending. Both store the inverse of the flag they are built with:
// a flag of true sorts ascending.
#include <cstdint>

class Unit_IconObj;
class Unit_CardObj;
class UnitData;
class UnitTableData;

// The sort types every list screen shares; several names share a value and the comparers dispatch
// on the value alone.
enum class SortType : int32_t {
    Lv = 0,
    Grade = 0,
    Upgrade = 1,
    Have = 1,
    Evolution = 2,
    TypeOnly = 2,
    SoStone = 3,
    TypeGrade = 3,
    Index = 4,
    AtkRange = 4,
    Power = 5,
    Max = 6,
    CON = 7,
    INT = 8,
    DEX = 9,
    Tuto = 10,
    BattlePoint = 11,
};

class UnitIconCompare {
public:
    explicit UnitIconCompare(SortType type) : m_Type(type) {}

    int Compare(const Unit_IconObj& a, const Unit_IconObj& b) const;
    bool operator()(const Unit_IconObj* a, const Unit_IconObj* b) const { return Compare(*a, *b) < 0; }

    static bool TutoUnitCheck(int32_t tableId) { return tableId == 23 || tableId == 34 || tableId == 46; }

private:
    SortType m_Type;
};

class UnitListCompare {
public:
    UnitListCompare(SortType type, bool flag) : sortType(type), sortFlag(!flag) {}

    int Compare(const Unit_CardObj& a, const Unit_CardObj& b) const;
    bool operator()(const Unit_CardObj* a, const Unit_CardObj* b) const { return Compare(*a, *b) < 0; }

    SortType sortType;
    bool sortFlag;  // true: descending
};

class UseEtcIt_UnitListCompare {
public:
    UseEtcIt_UnitListCompare(SortType type, bool flag) : sortType(type), sortFlag(!flag) {}

    int Compare(const UnitData& a, const UnitData& b) const;
    bool operator()(const UnitData* a, const UnitData* b) const { return Compare(*a, *b) < 0; }

    SortType sortType;
    bool sortFlag;  // true: descending
};
