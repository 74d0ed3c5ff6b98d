#pragma once
// The orders of hero icon lists, by sort type:
//   Index (also AtkRange): attack range, then job type, then table id, all ascending;
//   Power: rebirth count, level, evolution, upgrade descending, then table id ascending;
//   Tuto: table ids 23, 34, 46 first, then table id ascending;
//   BattlePoint: battle power, level, evolution, upgrade descending, then table id ascending.
// An icon without a hero record sorts by its table id alone, after the icons that have one.
#include <cstdint>

class Unit_IconObj;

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

    // -1, 0 or 1 as the first icon goes before, with or after the second.
    int Compare(const Unit_IconObj& a, const Unit_IconObj& b) const;
    bool operator()(const Unit_IconObj* a, const Unit_IconObj* b) const { return Compare(*a, *b) < 0; }

private:
    SortType m_Type;
};
