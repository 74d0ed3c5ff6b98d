#pragma once
// Small inline reference rows for hero tests: a fresh store and constants per test, and builders
// for the server rows the hero record reads (columns in the server's order).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"

namespace hero_rows {

struct Unit {
    int32_t id = 1;
    int32_t tribe = 2;      // HumanMale
    int32_t growType = 0;   // Tanker / ADHero / Tanker
    int32_t con = 10, str = 20, dex = 30, intel = 40;
    int32_t range = 5, atkSpd = 1000, moveSpd = 300;
    std::array<int32_t, 7> skills{};
    std::array<int32_t, 6> equip{};
    int32_t asset = 1;
};

inline JsonValue UnitRow(const Unit& u) {
    JsonValue row = JsonValue::array({u.id, u.tribe, u.growType, u.con, u.str, u.dex, u.intel, u.range, u.atkSpd,
                                      u.moveSpd, 10, 0});
    for (int32_t s : u.skills) row.push_back(s);
    for (int32_t e : u.equip) row.push_back(e);
    row.push_back(0);        // unused column
    row.push_back(u.asset);  // asset id / 10
    row.push_back(0);
    row.push_back(0);
    row.push_back(0);
    row.push_back(0);  // ai code
    row.push_back("unit" + std::to_string(u.id));
    return row;
}

// Skill row: id, main type, command type, damage type, cool time in seconds, three values.
inline JsonValue SkillRow(int32_t id, int32_t mainType, int32_t cmdType, int32_t damageType, int32_t coolSeconds,
                          int32_t v0 = 0, int32_t v1 = 0, int32_t v2 = 0) {
    return JsonValue::array({id, mainType, 0, 0, 0, damageType, cmdType, coolSeconds * 10, 0, 0, 0, v0, v1, v2, 0, 0,
                             "skill", "info", "up"});
}

// Equipment row: packed id, the stat mask and up to five option values.
inline JsonValue EquipmentRow(int32_t id, int32_t statMask, std::array<int32_t, 5> values) {
    JsonValue row = JsonValue::array({id, 1, statMask});
    for (int32_t v : values) row.push_back(v);
    for (int i = 0; i < 6; ++i) row.push_back(0);
    row.push_back(0);
    row.push_back("equip");
    return row;
}

// Reinforcement step: grade, level, option bonus in whole percent.
inline JsonValue EquipmentUpgradeRow(int32_t grade, int32_t level, int32_t percent) {
    return JsonValue::array({grade, level, 0, 0, percent * 100, 0, 0, 0});
}

// Promotion material: id, limit level, CON/STR/DEX/INT.
inline JsonValue MaterialRow(int32_t id, int32_t limitLevel, int32_t con, int32_t str, int32_t dex, int32_t intel) {
    return JsonValue::array({id, 1, limitLevel, con, str, dex, intel, 0, 0, 0, 0, 0, 0, 0, 0, "mat"});
}

// Promotion recipe: grow type, grade, six material ids.
inline JsonValue RecipeRow(int32_t growType, int32_t grade, std::array<int32_t, 6> mats) {
    JsonValue row = JsonValue::array({growType, grade});
    for (int32_t m : mats) row.push_back(m);
    row.push_back(100);
    return row;
}

inline TableDataManager& Store() { return TableDataManager::instance(); }

inline void LoadUnits(std::initializer_list<Unit> units) {
    JsonValue rows = JsonValue::array();
    for (const Unit& u : units) rows.push_back(UnitRow(u));
    std::string error;
    ASSERT_TRUE(Store().load_UnitTableData(rows, &error)) << error;
}

inline void Load(bool (TableDataManager::*loader)(const JsonValue&, std::string*), const JsonValue& rows) {
    std::string error;
    ASSERT_TRUE((Store().*loader)(rows, &error)) << error;
}

// A clean store, account and constants for every test.
class HeroTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { GameContext::current().Fresh(); }
};

}  // namespace hero_rows
