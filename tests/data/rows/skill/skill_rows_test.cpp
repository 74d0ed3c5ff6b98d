/*
 * Checks how skill, tap-skill and team-skill table rows load into typed objects, and how those
 * objects work out power, values, cool times and display texts. A row starts as a JSON array; a
 * RowReader wraps it, the row type's constructor takes its columns from the reader, and ok() and
 * error() then tell whether loading worked. Most skill tests change a few columns of a valid
 * SkillRow and load it through MakeSkill. The last group points the shared resource root at a
 * temporary folder, so its fixture has to put the old root back after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/RowReader.h"
#include "data/rows/SkillTables.h"
#include "platform/Files.h"
#include "test_support/TempDir.h"

namespace {

// A skill row of 19 columns with neutral values; tests override the columns they look at.
struct SkillRow {
    // These are raw column numbers, before any scaling on load: coolTime 100 becomes 10 seconds
    // and an lvUpAdd of 15 becomes 1.5. The id lies below 50000, so the default row is a normal
    // skill and must have text in column 18.
    int idx = 1001;
    int mainType = 0;
    int mainRefValue = 0;
    int target = 2;
    int targetCondi = 1;
    int damageType = 2;
    int cmdType = 1;
    int coolTime = 100;
    int area = 3;
    int damage = 100;
    // Columns 11 to 13. Zero hides any scaling, so tests about these values set them to something
    // else.
    int v1 = 0, v2 = 0, v3 = 0;
    int lvUpType = 0;
    int lvUpAdd = 0;
    std::string name = "Slash";
    std::string info = "info";
    // An empty optional leaves column 18 out of the row altogether, while an empty string would
    // still add it.
    std::optional<std::string> upInfo = std::string("up");
    std::optional<int> addMonFP;  // column 18 as an integer instead of text
    int drop = 0;                 // columns to remove from the end

    JsonValue json() const {
        // Writes columns 0 to 17 in table order. The constant 77 fills column 8, which no test
        // looks at; it has to stay, or each later column would move down by one.
        JsonValue row = JsonValue::array({idx, mainType, mainRefValue, target, targetCondi, damageType, cmdType,
                                          coolTime, 77, area, damage, v1, v2, v3, lvUpType, lvUpAdd, name, info});
        // The integer wins when both are set, so column 18 is added at most once.
        if (addMonFP) row.push_back(*addMonFP);
        else if (upInfo) row.push_back(*upInfo);
        // Runs after the optional column was added, so with upInfo set a drop of 1 removes column
        // 18, and without it column 17. The count must not exceed the columns present, because
        // size() - 1 wraps around on an empty row.
        for (int i = 0; i < drop; ++i) row.erase(row.size() - 1);
        return row;
    }
};

// Builds the row; fails the test when the reader rejects it.
SkillTableData MakeSkill(const SkillRow& input) {
    JsonValue row = input.json();
    RowReader r(row, "SkillTableData");
    SkillTableData skill(r);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. The skill is therefore returned even after a failed load, and the caller's
    // own checks still run on it.
    EXPECT_TRUE(r.ok()) << r.error();
    return skill;
}

// Whether the row loads, and the reader's message when it does not.
std::string SkillRowError(const JsonValue& row) {
    RowReader r(row, "SkillTableData");
    // Constructed only for its effect on the reader, which records the first problem it meets in a
    // form the tests can search for a column number.
    SkillTableData skill(r);
    return r.ok() ? std::string() : r.error();
}

// Runs Fresh() on the shared current context on both sides of each test, so that context state
// from one test does not carry over into the next.
class SkillRowTest : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(SkillRowTest, ReadsColumnsInOrder) {
    // Neighbouring columns hold different numbers, so a read that is off by one column shows up.
    // Column 8 (999) has no assertion.
    JsonValue row = JsonValue::parse(R"([1234, 6, 30, 1, 12, 8, 15, 35, 999, 4, 250, 7, 8, 9, 2, 15,
                                         "Heal", "Heals %d", "+%v2"])");
    RowReader r(row, "SkillTableData");
    SkillTableData s(r);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(s.idx, 1234);
    EXPECT_EQ(s.mainType, SkillMainType::HpLow);
    EXPECT_EQ(s.mainRefValue, 30);
    EXPECT_EQ(s.target, SkillTarget::MyTeam);
    EXPECT_EQ(s.targetCondi, SkillTargetCondi::NowHpLow);
    EXPECT_EQ(s.damageType, SkillDamageType::APPer);
    EXPECT_EQ(static_cast<int>(s.cmdType), 15);
    // Column 7 is in tenths of a second: 35 becomes 3.5.
    EXPECT_FLOAT_EQ(s.coolTime, 3.5f);
    EXPECT_FLOAT_EQ(s.skillArea, 4.f);
    EXPECT_EQ(s.skillDamage, 250);
    EXPECT_FLOAT_EQ(s.aValues[0], 0.7f);  // command 15 gives its first value in tenths
    EXPECT_FLOAT_EQ(s.aValues[1], 8.f);
    EXPECT_FLOAT_EQ(s.aValues[2], 9.f);
    EXPECT_EQ(s.lvUpType, SkillLvUpType::Value2);
    // The growth per level is in tenths as well, so 15 becomes 1.5.
    EXPECT_FLOAT_EQ(s.lvUpAddValue, 1.5f);
    EXPECT_EQ(s.skillName, "Heal");
    EXPECT_EQ(s.skillInfo, "Heals %d");
    EXPECT_EQ(s.skillUpInfo, "+%v2");
    // The id 1234 is below the special range, so column 18 was taken as level-up text and the
    // bonus stays 0.
    EXPECT_EQ(s.AddMonFP, 0);
    EXPECT_TRUE(s.isSkillView);
    EXPECT_EQ(s.maxSkillLv, 0);
}

TEST_F(SkillRowTest, FirstValueInTenthsDependsOnCommandType) {
    // Listed types sit next to unlisted ones, such as 31 and 32 or 61 and 62, to pin each edge. At
    // the top, 140 still gives 3 while 141 gives 30.
    struct Case {
        int cmdType;
        float first;
    };
    // Value column 30: kept for the listed command types and from 141 on, a tenth otherwise.
    const Case cases[] = {
        {0, 30.f},  {1, 30.f},  {2, 3.f},   {4, 3.f},   {5, 30.f},  {31, 3.f},  {32, 30.f},
        {34, 30.f}, {35, 3.f},  {61, 30.f}, {62, 3.f},  {90, 3.f},  {91, 30.f}, {95, 30.f},
        {99, 30.f}, {100, 3.f}, {104, 30.f}, {105, 3.f}, {109, 30.f}, {138, 30.f}, {139, 3.f},
        {140, 3.f}, {141, 30.f}, {250, 30.f},
    };
    for (const Case& c : cases) {
        SkillRow input;
        input.cmdType = c.cmdType;
        input.v1 = 30;
        // The other two values carry the same 30, so scaling applied to the wrong one, or to all
        // three, would be noticed.
        input.v2 = 30;
        input.v3 = 30;
        SkillTableData s = MakeSkill(input);
        EXPECT_FLOAT_EQ(s.aValues[0], c.first) << "command type " << c.cmdType;
        EXPECT_FLOAT_EQ(s.aValues[1], 30.f) << "command type " << c.cmdType;
        EXPECT_FLOAT_EQ(s.aValues[2], 30.f) << "command type " << c.cmdType;
    }
}

TEST_F(SkillRowTest, SpecialSkillsAndTheLevelUpColumn) {
    // A special skill may end after the description; its column 18 is a battle-power bonus.
    SkillRow sp;
    // The first id of the special range. With upInfo gone the row ends at column 17, which is
    // enough here: the bonus falls back to 0 and the text stays empty.
    sp.idx = 50000;
    sp.upInfo.reset();
    SkillTableData a = MakeSkill(sp);
    EXPECT_EQ(a.AddMonFP, 0);
    EXPECT_FALSE(a.isSkillView);
    EXPECT_TRUE(a.skillUpInfo.empty());

    sp.idx = 50123;
    // upInfo is still unset from above, so this integer becomes column 18.
    sp.addMonFP = 4321;
    SkillTableData b = MakeSkill(sp);
    EXPECT_EQ(b.AddMonFP, 4321);
    EXPECT_TRUE(b.isSpSkill());

    // A normal skill needs its level-up text.
    SkillRow normal;
    // One below the special range. The same 18-column row that loaded for id 50000 is now
    // rejected, and the message has to name the absent column.
    normal.idx = 49999;
    normal.upInfo.reset();
    std::string error = SkillRowError(normal.json());
    EXPECT_NE(error.find("column 18"), std::string::npos) << error;

    // Both kinds need the columns up to the description.
    sp.addMonFP.reset();
    sp.upInfo.reset();
    // Both forms of column 18 are cleared first, otherwise the drop would take that column away
    // and leave the description in place.
    sp.drop = 1;
    EXPECT_NE(SkillRowError(sp.json()).find("column 17"), std::string::npos);

    // A special skill's bonus column must still be an integer.
    JsonValue bad = sp.json();
    bad.push_back("x");
    bad.push_back("not a number");
    EXPECT_FALSE(SkillRowError(bad).empty());
}

TEST_F(SkillRowTest, ShownInTheSkillListByMainType) {
    // Main types 3 and 4, then 19 and 20, mark the edges where a skill enters or leaves the list.
    // A special skill stays hidden even with main type 0, which shows a normal one.
    struct Case {
        int idx;
        int mainType;
        bool shown;
    };
    const Case cases[] = {
        {1, 0, true}, {1, 3, true}, {1, 4, false}, {1, 19, true}, {1, 20, false}, {1, 33, false},
        {50001, 0, false},
    };
    for (const Case& c : cases) {
        SkillRow input;
        input.idx = c.idx;
        input.mainType = c.mainType;
        // For a special id, column 18 is read as an integer, so the default text "up" would make
        // the row fail to load.
        if (c.idx >= SkillTableData::SpSkillStartID) input.upInfo.reset();
        EXPECT_EQ(MakeSkill(input).isSkillView, c.shown) << c.idx << "/" << c.mainType;
    }
}

TEST_F(SkillRowTest, PowerAndCoolTimeByLevel) {
    SkillRow input;
    input.damage = 100;
    // At level 3 this adds 4.5 to the power, rounded up to 5.
    input.lvUpAdd = 15;  // 1.5 per level
    input.coolTime = 35;
    input.lvUpType = 0;
    SkillTableData dmg = MakeSkill(input);
    EXPECT_EQ(dmg.get_SkillPower(0), 100);
    EXPECT_EQ(dmg.get_SkillPower(3), 105);  // 100 + ceil(4.5)
    EXPECT_EQ(dmg.get_SkillPowerPer(3), 105);
    EXPECT_EQ(dmg.get_SkillPowerPer(0), 100);
    // Level-up type 0 grows the damage, so the cool time ignores the level.
    EXPECT_FLOAT_EQ(dmg.get_coolTime(5), 3.5f);

    input.lvUpType = 1;
    SkillTableData value = MakeSkill(input);
    EXPECT_EQ(value.get_SkillPower(3), 105);  // grows whatever the level-up type
    // Unlike get_SkillPower, the Per variant adds growth only when the level-up type is the damage
    // one, so type 1 leaves it at the base 100.
    EXPECT_EQ(value.get_SkillPowerPer(3), 100);

    input.lvUpType = 4;
    input.lvUpAdd = 2;  // 0.2 s per level
    SkillTableData cool = MakeSkill(input);
    // The field keeps the base cool time; the reduction happens in get_coolTime alone, as 3.5 - 5
    // * 0.2 = 2.5. A level of zero or below takes nothing off.
    EXPECT_FLOAT_EQ(cool.coolTime, 3.5f);
    EXPECT_FLOAT_EQ(cool.get_coolTime(0), 3.5f);
    EXPECT_FLOAT_EQ(cool.get_coolTime(5), 2.5f);
    EXPECT_FLOAT_EQ(cool.get_coolTime(-1), 3.5f);
}

TEST_F(SkillRowTest, SkillValuesGrowOnlyForTheirLevelUpType) {
    SkillRow input;
    input.cmdType = 1;  // values kept as given
    input.v1 = 10;
    input.v2 = 20;
    input.v3 = 30;
    // Loads as 0.5 per level, so four levels add 2 to the value whose level-up type matches: types
    // 1, 2 and 3 go with indexes 0, 1 and 2.
    input.lvUpAdd = 5;
    struct Case {
        int lvUpType;
        int index;
        int level;
        // An index outside 0 to 2 gives 0 instead of reading beyond the three values, and level 0
        // returns the base value.
        float expected;
    };
    const Case cases[] = {
        {1, 0, 4, 12.f}, {1, 1, 4, 20.f}, {2, 1, 4, 22.f}, {3, 2, 4, 32.f}, {3, 2, 0, 30.f},
        {0, 0, 4, 10.f}, {4, 0, 4, 10.f}, {1, 3, 4, 0.f},  {1, -1, 4, 0.f},
    };
    for (const Case& c : cases) {
        input.lvUpType = c.lvUpType;
        SkillTableData s = MakeSkill(input);
        EXPECT_FLOAT_EQ(s.get_SkillValue(c.index, c.level), c.expected)
            << "type " << c.lvUpType << " index " << c.index << " level " << c.level;
    }
}

TEST_F(SkillRowTest, DamageFromBaseStatByFirstMatchingFlag) {
    // damageType is a set of bit flags: 10 is 2 + 8, one physical and one magic flag, and so gives
    // both damages. Within one side a single rule applies, with the percent flag ahead of the
    // fixed one.
    struct Case {
        int damageType;
        int lvUpType;
        int ad;  // physical damage
        int ap;  // magic damage
    };
    // Base stat 7, power 105 at level 3 (100 + ceil(4.5)), or 100 where only a damage-type level
    // counts (lvUpType 1). Percent rule: ceil(7 * 105 * 0.01) = ceil(7.35) = 8.
    const Case cases[] = {
        {2, 0, 8, 0},      // ADPer
        {6, 0, 8, 0},      // ADPer and ADFixed: the percent rule wins
        {4, 0, 105, 0},    // ADFixed
        {32, 1, 100, 0},   // ADTargetHpPer: level growth only for damage-type levels
        {32, 0, 105, 0},
        {1, 0, 105, 0},    // TargetMaxHpPer counts as physical
        {8, 0, 0, 8},      // APPer
        {24, 0, 0, 8},     // APPer and APFixed
        {16, 0, 0, 105},   // APFixed
        {64, 1, 0, 100},   // APTargetHpPer
        {10, 0, 8, 8},     // one physical and one magic flag
        {0, 0, 0, 0},
        {128, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SkillRow input;
        input.damage = 100;
        input.lvUpAdd = 15;
        input.damageType = c.damageType;
        input.lvUpType = c.lvUpType;
        SkillTableData s = MakeSkill(input);
        // Both getters are asked for each case, so a flag of one side must also leave the other
        // side at 0.
        EXPECT_EQ(s.get_ADSkillDamage(7, 3), c.ad) << "damage type " << c.damageType;
        EXPECT_EQ(s.get_APSkillDamage(7, 3), c.ap) << "damage type " << c.damageType;
    }
}

TEST_F(SkillRowTest, InfoTextFillsEveryPlaceholder) {
    SkillRow input;
    input.cmdType = 2;  // first value in tenths
    input.damage = 100;
    input.v1 = 35;      // 3.5
    input.v2 = 30;
    input.v3 = 7;
    input.coolTime = 80;
    input.lvUpType = 0;
    input.lvUpAdd = 15;
    // %d, %v1 and the other tokens are filled from the loaded, scaled numbers. The second %d makes
    // sure that replacing does not stop at the first match.
    input.info = "%d dmg, %v1/%v2/%v3, lv %s, %tv1, %c s, again %d";
    SkillTableData s = MakeSkill(input);
    // The arguments are skill level, slot and hero level. %s shows 18 because slot 1 adds its open
    // level of 15 to level 3, and %d shows 100 + ceil(4.5).
    EXPECT_EQ(s.get_InfoText(3, 1, 60),
              "105 dmg, 3.5/30/7, lv 18, <color=#3ce600ff>3.5</color>, 8 s, again 105");
    // The row's buffer is reused: a second call starts from the description again.
    EXPECT_EQ(s.get_InfoText(0, 0, 1), "100 dmg, 3.5/30/7, lv 0, <color=#3ce600ff>3.5</color>, 8 s, again 100");

    input.info = "No numbers here.";
    EXPECT_EQ(MakeSkill(input).get_InfoText(5, 2, 80), "No numbers here.");

    input.info = "%v1 then %v1";
    EXPECT_EQ(MakeSkill(input).get_InfoText(0, 0, 1), "3.5 then 3.5");
}

TEST_F(SkillRowTest, InfoTextFloatsUseSevenSignificantDigits) {
    SkillRow input;
    input.cmdType = 1;
    // With a base of 0 the text shows only the growth, and cmdType 1 keeps that value out of the
    // tenths rule. Full single precision would print 2.1000001, so the formatting has to round.
    input.v1 = 0;
    input.lvUpType = 1;
    input.lvUpAdd = 3;  // 0.3f per level: 7 levels give 2.1000001 in single precision
    input.coolTime = 1;
    input.info = "%v1|%c";
    EXPECT_EQ(MakeSkill(input).get_InfoText(7, 0, 1), "2.1|0.1");
}

TEST_F(SkillRowTest, InfoTextShownLevelCountsHeroLevelsBeyondTheMaximum) {
    // The shown level is the skill level plus the slot's open level. Only when that sum reaches
    // 100 are the hero's levels above 100 added: 70 + 30 = 100 with a hero at 101 gives 101.
    struct Case {
        int level;
        int slot;
        int unitLevel;
        const char* shown;
    };
    // Built-in open levels 0, 15, 30, 50, ...; the full skill level is 100.
    const Case cases[] = {
        {5, 1, 60, "20"},     // 5 + 15
        {85, 1, 120, "120"},  // 100 reaches the maximum and the hero is 20 levels beyond it
        {85, 1, 100, "100"},  // the hero is not beyond the maximum
        {84, 1, 150, "99"},   // the shown level is below the maximum
        {70, 2, 101, "101"},
        {3, 9, 50, "3"},      // a slot outside the table adds nothing
    };
    for (const Case& c : cases) {
        SkillRow input;
        input.info = "Lv.%s";
        EXPECT_EQ(MakeSkill(input).get_InfoText(c.level, c.slot, c.unitLevel), std::string("Lv.") + c.shown)
            << c.level << "/" << c.slot << "/" << c.unitLevel;
    }
}

TEST_F(SkillRowTest, SkillUpTextShowsTheGrowthOverTheLevels) {
    SkillRow input;
    input.lvUpAdd = 15;
    input.upInfo = "+%d power, +%v1 value";
    SkillTableData s = MakeSkill(input);
    // The text shows growth alone, without the base, and %d is not rounded up here: 3 * 1.5 stays
    // 4.5, where get_SkillPower would add 5.
    EXPECT_EQ(s.get_SkillUpText(3), "+4.5 power, +4.5 value");
    EXPECT_EQ(s.get_SkillUpText(2), "+3 power, +3 value");
    input.upInfo = "plain";
    EXPECT_EQ(MakeSkill(input).get_SkillUpText(3), "plain");
}

TEST(SkillViewDataTest, EnemyCountIsClamped) {
    // "Monster" is held to the range 1 to 3, so 0 becomes 1 and 7 becomes 3. "IDX" may also arrive
    // as numeric text.
    struct Case {
        const char* entry;
        int idx, type, hero, enemy;
    };
    const Case cases[] = {
        {R"({"IDX": 1001, "Type": 2, "Hero": 3, "Monster": 2})", 1001, 2, 3, 2},
        {R"({"IDX": 1001, "Type": 2, "Hero": 3, "Monster": 0})", 1001, 2, 3, 1},
        {R"({"IDX": 1001, "Type": 2, "Hero": 3, "Monster": 7})", 1001, 2, 3, 3},
        {R"({"IDX": "1002", "Type": 1})", 1002, 1, 0, 1},  // missing keys give 0, enemies at least 1
    };
    for (const Case& c : cases) {
        SkillViewData v(JsonValue::parse(c.entry));
        EXPECT_EQ(v.idx, c.idx) << c.entry;
        EXPECT_EQ(v.type, c.type) << c.entry;
        EXPECT_EQ(v.heroCnt, c.hero) << c.entry;
        EXPECT_EQ(v.enemyCnt, c.enemy) << c.entry;
    }
}

TEST(TapRowTest, TapSkill) {
    JsonValue row = JsonValue::parse(R"([3, 50, 120, 5, "Fire", "Deals %d, then %d again"])");
    RowReader r(row, "TapTableData");
    TapTableData t(r);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(t.TapIdx, 3);
    EXPECT_EQ(t.UseVal, 50);
    EXPECT_EQ(t.BaseVal, 120);
    EXPECT_FLOAT_EQ(t.MinAddVal, 5.f);  // not scaled in this table
    EXPECT_EQ(t.TapSkNm, "Fire");
    // The number is passed in by the caller and replaces both placeholders. A whole number prints
    // without decimals, as 130 does below.
    EXPECT_EQ(t.get_SkillText(12.5f), "Deals 12.5, then 12.5 again");
    EXPECT_EQ(t.get_SkillText(130.f), "Deals 130, then 130 again");

    // Ends before the text in column 5, and the row is rejected rather than loaded with an empty
    // text.
    JsonValue shortRow = JsonValue::parse(R"([3, 50, 120, 5, "Fire"])");
    RowReader rs(shortRow, "TapTableData");
    TapTableData ts(rs);
    EXPECT_FALSE(rs.ok());
}

TEST(TapRowTest, SpecialTapSkillCarriesAnInnerTapRow) {
    // Columns 1 to 3 describe the effect; the index and the remaining columns feed the inner tap
    // row.
    JsonValue row = JsonValue::parse(R"([7, 2, 19, 40, 80, 200, 5, "Quake", "Stuns for %d s"])");
    RowReader r(row, "TapSpSkillTableData");
    TapSpSkillTableData t(r);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(t.TapIdx, 7);
    EXPECT_EQ(t.SkTarget, SkillTarget::EnemyTeam);
    EXPECT_EQ(t.SkCmd, SkillCommandType::Stun);
    EXPECT_FLOAT_EQ(t.SkValue, 40.f);
    // The inner row gets the same index as the outer one, and the accessors below answer from the
    // tap part.
    EXPECT_EQ(t.tapTableData().TapIdx, 7);
    EXPECT_EQ(t.UseVal(), 80);
    EXPECT_EQ(t.BaseVal(), 200);
    EXPECT_FLOAT_EQ(t.MinAddVal(), 0.5f);  // this table gives it in tenths
    EXPECT_EQ(t.TapSkNm(), "Quake");
    EXPECT_EQ(t.get_SkillText(2.5f), "Stuns for 2.5 s");

    JsonValue shortRow = JsonValue::parse(R"([7, 2, 19, 40, 80, 200, 5, "Quake"])");
    RowReader rs(shortRow, "TapSpSkillTableData");
    TapSpSkillTableData ts(rs);
    EXPECT_FALSE(rs.ok());
}

TEST(TeamSkillRowTest, BuffValuesOfGainKindsAreHundredths) {
    // Kinds 1, 2 and 50 divide the column by 100 and drop the fraction toward zero: 199 gives 1
    // and -250 gives -2. The other kinds listed keep the column as it is.
    struct Case {
        int kind;
        int column;
        int stored;
    };
    const Case cases[] = {
        {1, 250, 2}, {2, 199, 1}, {50, 1000, 10}, {1, -250, -2}, {5, 250, 250}, {16, 7, 7}, {0, 30, 30},
    };
    for (const Case& c : cases) {
        JsonValue row = JsonValue::array({4, 30, c.kind, 2, c.column, 6, 3, 40, "Gold", "More gold", "Magic",
                                          "More magic"});
        RowReader r(row, "TeamSkillTableData");
        TeamSkillTableData t(r);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(static_cast<int>(t.buffType[0]), c.kind);
        EXPECT_EQ(t.buffValue[0], c.stored) << "kind " << c.kind << " column " << c.column;
        EXPECT_EQ(t.buffType[1], StageEventType::AP);
        // The second buff has its own kind in column 5. Kind 6 is not scaled, so 40 stays 40
        // whatever the first buff does.
        EXPECT_EQ(t.buffValue[1], 40);
    }
}

TEST(TeamSkillRowTest, ColumnsAndPlaceholder) {
    JsonValue row = JsonValue::parse(R"([4, 30, 5, 2, 15, 2, 3, 500, "Might", "Attack up", "Wisdom", "Exp up"])");
    RowReader r(row, "TeamSkillTableData");
    TeamSkillTableData t(r);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(t.teamSkillIndex, 4);
    EXPECT_EQ(t.openLevel, 30);
    EXPECT_EQ(t.buffType[0], StageEventType::AD);
    EXPECT_EQ(t.buffLevel[0], 2);
    EXPECT_EQ(t.buffValue[0], 15);
    EXPECT_EQ(t.buffType[1], StageEventType::StageExp);
    EXPECT_EQ(t.buffLevel[1], 3);
    // The division applies to the second buff too: kind 2 turns 500 into 5.
    EXPECT_EQ(t.buffValue[1], 5);
    EXPECT_EQ(t.buffName[0], "Might");
    EXPECT_EQ(t.buffInfo[0], "Attack up");
    EXPECT_EQ(t.buffName[1], "Wisdom");
    EXPECT_EQ(t.buffInfo[1], "Exp up");

    // Without a row the object holds zeros and None kinds, so it can stand in where no team skill
    // was loaded.
    const TeamSkillTableData placeholder;
    EXPECT_EQ(placeholder.teamSkillIndex, 0);
    EXPECT_EQ(placeholder.openLevel, 0);
    EXPECT_EQ(placeholder.buffType[0], StageEventType::None);
    EXPECT_EQ(placeholder.buffType[1], StageEventType::None);
    EXPECT_EQ(placeholder.buffValue[0], 0);
    EXPECT_EQ(placeholder.buffValue[1], 0);

    // Eleven values end at column 10, so the message has to name column 11, the second buff's
    // description.
    JsonValue shortRow = JsonValue::parse(R"([4, 30, 5, 2, 15, 2, 3, 500, "Might", "Attack up", "Wisdom"])");
    RowReader rs(shortRow, "TeamSkillTableData");
    TeamSkillTableData ts(rs);
    EXPECT_FALSE(rs.ok());
    EXPECT_NE(rs.error().find("column 11"), std::string::npos) << rs.error();
}

}  // namespace

namespace {

// Points the local resources at a temporary folder holding one "UnitSkillViewData" file.
class SkillViewLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process, so it is saved before the switch. TearDown
        // restores it while m_dir still exists, because members are destroyed only after TearDown.
        m_oldRoot = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(m_dir.path());
        // An output stream does not create folders, so without this WriteViews would write
        // nothing.
        std::filesystem::create_directories(m_dir.path() / "LocalTxt");
    }
    void TearDown() override { platform::LocalResources::SetRoot(m_oldRoot); }

    void WriteViews(const std::string& text) {
        // Opening truncates the file, so each call replaces the whole list. The temporary stream
        // is closed at the end of the statement, which puts the text on disk before the next
        // lookup.
        std::ofstream(m_dir.path() / "LocalTxt" / "UnitSkillViewData.json") << text;
    }

    TempDir m_dir;
    std::filesystem::path m_oldRoot;
};

TEST_F(SkillViewLookupTest, FoundEntryIsKept) {
    WriteViews(R"([{"IDX": 1000, "Type": 1, "Hero": 1, "Monster": 1},
                   {"IDX": 1001, "Type": 3, "Hero": 2, "Monster": 9}])");
    // The default row already carries the id of the second entry, and the Monster count of 9 there
    // is cut to 3.
    SkillTableData s = MakeSkill(SkillRow{});  // id 1001
    const SkillViewData* view = s.getSkillViewData();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->idx, 1001);
    EXPECT_EQ(view->type, 3);
    EXPECT_EQ(view->heroCnt, 2);
    EXPECT_EQ(view->enemyCnt, 3);

    // Later calls answer the kept entry without reading the resource again.
    WriteViews("[]");
    const SkillViewData* again = s.getSkillViewData();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type, 3);
}

TEST_F(SkillViewLookupTest, ASkillWithoutItsOwnEntryTakesTheLastAndAnEmptyListIsAskedAgain) {
    WriteViews(R"([{"IDX": 1000, "Type": 1, "Hero": 1, "Monster": 1}, {"IDX": 999, "Type": 2, "Hero": 3, "Monster": 2}])");
    {
        // The id has no entry, so the last one in file order is taken: 999, although 1000 is
        // numerically closer.
        SkillTableData s = MakeSkill(SkillRow{});  // id 1001
        const SkillViewData* last = s.getSkillViewData();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->idx, 999);
        EXPECT_EQ(last->heroCnt, 3);
    }
    WriteViews("[]");
    // A new object is needed, because the earlier one would answer from the entry it had kept.
    SkillTableData s = MakeSkill(SkillRow{});
    EXPECT_EQ(s.getSkillViewData(), nullptr);

    WriteViews(R"([{"IDX": 1001, "Type": 2, "Hero": 4, "Monster": 2}])");
    // The null result was not kept, so the same object looks again and finds the entry written in
    // the meantime.
    const SkillViewData* view = s.getSkillViewData();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->heroCnt, 4);
}

}  // namespace
