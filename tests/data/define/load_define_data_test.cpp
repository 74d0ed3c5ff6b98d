/*
 * Feeds hand-built rows to TableDataManager::load_DefineData and checks which DefineClass and
 * GameData values change. A value's position in the row alone decides its target, so RowsWith pads
 * the row up to the column under test and the fixture's Load passes it on and keeps the error
 * text. The targets are globals that outlive a load, so Fresh runs before each test, and loops
 * that need clean defaults call SetUp again for each case. Columns are applied from left to right,
 * which is why a failed load still leaves the earlier ones changed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// Going through JSON text lets a case state the exact JSON type, such as a quoted number, null or
// a repeated key. Malformed text throws, which fails the test.
JsonValue J(const char* text) { return JsonValue::parse(text); }

// A harmless value for a column that is only there to reach a later one.
JsonValue Filler(size_t column) {
    // Columns 51, 63 and 64 need a list and 58 an object; a plain 0 in 51 or 58 would fail the
    // load before the tested column is reached. An empty list overwrites no element, so the prices
    // of column 51 stay at their defaults.
    switch (column) {
        case 51: case 63: case 64: return JsonValue::array();
        case 58: return JsonValue::object();
        case 62: return "";
        // These zeros are really loaded: a plain integer target that stands before the tested
        // column ends up as 0, not at its default.
        default: return 0;
    }
}

// The "Value" list of table 39: one row whose column `column` holds `value`.
JsonValue RowsWith(size_t column, const JsonValue& value) {
    JsonValue row = JsonValue::array();
    // The row ends at the tested column, so targets of later columns keep their defaults. For
    // column 0 the loop adds nothing and the row is just the value.
    for (size_t i = 0; i < column; ++i) row.push_back(Filler(i));
    row.push_back(value);
    // The loader expects a list of rows, so the row is wrapped once more, giving [[...]].
    return JsonValue::array({row});
}

class LoadDefineData : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }

    bool Load(const JsonValue& rows) {
        // Cleared so that a message left by an earlier load in the same test cannot pass for one
        // from this load.
        m_error.clear();
        return TableDataManager::instance().load_DefineData(rows, &m_error);
    }
    std::string m_error;
};

// ---- Every plain integer column lands in its own constant ----

TEST_F(LoadDefineData, IntegerColumnsEachOverwriteTheirTarget) {
    // Each entry pairs a column with the address of the global it must reach, so one loop can
    // check them all. Columns missing from the list are converted in another way or ignored, and
    // have their own cases in the conversion table further down.
    struct Target {
        size_t column;
        const int32_t* value;
    };
    const Target targets[] = {
        {0, &DefineClass::MAX_BATTLETIME}, {1, &DefineClass::MAX_RaidBATTLETIME},
        {2, &DefineClass::MAX_GUILDBATTLETIME}, {3, &DefineClass::MAX_ELITENUM},
        {4, &DefineClass::MAX_BossRaidNUM}, {5, &DefineClass::gRankBattle_MINITE},
        {6, &DefineClass::gMax_GuildBattleCount}, {7, &DefineClass::UNIT_PRICE_BUY_GOLD_PRICE},
        {8, &DefineClass::Max_DayUserBattleCnt}, {9, &DefineClass::MissionVIPPoint[0]},
        {10, &DefineClass::MissionVIPPoint[1]}, {11, &DefineClass::MissionVIPPoint[2]},
        {12, &DefineClass::RankCoolTimeGoBell}, {13, &DefineClass::GACHA_GOLD},
        {14, &DefineClass::GACHA_GOLD_MULTI}, {15, &DefineClass::GACHA_DIA},
        {16, &DefineClass::GACHA_DIA_MULTI}, {17, &DefineClass::GACHA_MAXGAGECOUNT},
        {18, &DefineClass::MAX_EQUIP_UPGRADE_NUM}, {19, &DefineClass::UNIT_PIECE_BUY_OTHER_PRICE},
        {20, &DefineClass::UNIT_PIECE_BUY_DIA_PRICE}, {22, &DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL},
        {24, &DefineClass::EquipUpgradeShiftValue}, {25, &DefineClass::EquipUpgradeAndValue},
        {27, &DefineClass::ENCOURAGE_GOLD}, {28, &DefineClass::ENCOURAGE_GOBELL},
        {29, &DefineClass::ENCOURAGE_GOLD_WTBELL}, {30, &DefineClass::ENCOURAGE_GOBELL_WTBELL},
        {31, &DefineClass::ENCOURAGE_GOLD_GET_WTBELL}, {32, &DefineClass::ENCOURAGE_GOBELL_GET_WTBELL},
        {33, &DefineClass::GUILDRAID_10BONUS}, {34, &DefineClass::GUILDRAID_15BONUS},
        {35, &DefineClass::JIN_BONOUS}, {42, &DefineClass::MAX_UNIT_EVOLUTION_NUM},
        {43, &DefineClass::GUILDRAID_STARTTIME}, {44, &DefineClass::GUILDRAID_ENDTIME},
        {45, &DefineClass::GuildBattleStartHour}, {46, &DefineClass::GuildBattleEndHour},
        {47, &DefineClass::MAX_REALRAIDBATTLETIME}, {48, &DefineClass::FIX_POLISHING_PRICE},
        {52, &DefineClass::MAX_RANKBATTLE15TIME}, {53, &DefineClass::GUILDBATTLE_BUFF_CNT},
        {54, &DefineClass::GUILDBATTLE_BUFF_PER}, {55, &DefineClass::GUILDBATTLE_BUFF_TIME},
        {56, &DefineClass::MAX_CAPTURECNT}, {57, &DefineClass::MAX_BROCOUNT},
        {59, &DefineClass::PRM_DRAWITEM_PRICE}, {60, &DefineClass::MAX_SERVER_WORLD_BOSS_BATTLETIME},
        {61, &DefineClass::MAX_ACM_BAG_SIZE_UP}, {67, &GameData::PremiumMonthPayRewardNum},
        {68, &DefineClass::REQ_POSSIBLE_LV}, {69, &DefineClass::REQ_REMAIN_HOUR},
        {70, &DefineClass::REQ_NOCANCEL_MIN}, {71, &DefineClass::AD_REWARD},
    };
    for (const Target& t : targets) {
        // Undoes the previous pass, whose fillers set the earlier columns to 0.
        SetUp();
        // The star count has a ceiling of its own (below).
        const int32_t value = t.column == 42 ? 200 : 7000 + static_cast<int32_t>(t.column);
        // The value carries the column number, so column 5 must deliver 7005 to its target. If it
        // landed in another constant, this target would still hold its default and the check below
        // would name the column.
        ASSERT_TRUE(Load(RowsWith(t.column, value))) << t.column << ": " << m_error;
        EXPECT_EQ(*t.value, value) << "column " << t.column;
    }
}

// ---- The special conversions and their boundary values ----

struct ConversionCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores only.
    const char* name;
    size_t column;
    const char* json;
    // Runs after the load and reads the globals, which by then hold the converted value.
    std::function<void()> check;
};

// Inherits Load and the Fresh calls from LoadDefineData. Each case runs as a test of its own, so
// no state carries over from one conversion to the next.
class LoadDefineDataConversion : public LoadDefineData,
                                 public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(LoadDefineDataConversion, Applies) {
    const ConversionCase& c = GetParam();
    // ASSERT stops here when the load fails, so the check does not run against values that were
    // never loaded.
    ASSERT_TRUE(Load(RowsWith(c.column, J(c.json)))) << m_error;
    c.check();
}

// Column 49 is divided by 60 and then cut to its low byte: 185 gives 3, and 18000 gives 300, which
// is kept as 44. The division goes toward zero, so -61 gives -1 and is stored as 255; rounding
// down would give -2 and 254. Column 50 is cut to a byte without dividing. Integer columns take
// numeric text, null as 0 and true as 1, and send a half to the even neighbour, so 2.5 gives 2 and
// 3.5 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Columns, LoadDefineDataConversion,
    ::testing::Values(
        ConversionCase{"NumericText", 0, "\"12\"", [] { EXPECT_EQ(DefineClass::MAX_BATTLETIME, 12); }},
        ConversionCase{"HalfRoundsToEven", 0, "2.5", [] { EXPECT_EQ(DefineClass::MAX_BATTLETIME, 2); }},
        ConversionCase{"HalfRoundsToEvenUp", 0, "3.5", [] { EXPECT_EQ(DefineClass::MAX_BATTLETIME, 4); }},
        ConversionCase{"NullIsZero", 3, "null", [] { EXPECT_EQ(DefineClass::MAX_ELITENUM, 0); }},
        ConversionCase{"BoolIsOne", 4, "true", [] { EXPECT_EQ(DefineClass::MAX_BossRaidNUM, 1); }},
        ConversionCase{"Col23Float", 23, "12345", [] { EXPECT_EQ(DefineClass::GuildBlackCoinDivValue, 12345.0f); }},
        ConversionCase{"Col36Float", 36, "41", [] { EXPECT_EQ(DefineClass::GuildBlackCoin28DivValue, 41.0f); }},
        ConversionCase{"Col37Float", 37, "42", [] { EXPECT_EQ(DefineClass::GuildBlackCoin37DivValue, 42.0f); }},
        ConversionCase{"Col38Float", 38, "43", [] { EXPECT_EQ(DefineClass::GuildBlackCoin45DivValue, 43.0f); }},
        ConversionCase{"Col39Float", 39, "44", [] { EXPECT_EQ(DefineClass::GuildBlackCoin60DivValue, 44.0f); }},
        ConversionCase{"Col40Float", 40, "45", [] { EXPECT_EQ(DefineClass::GuildBlackCoin75DivValue, 45.0f); }},
        ConversionCase{"Col41Float", 41, "46", [] { EXPECT_EQ(DefineClass::GuildBlackCoin99DivValue, 46.0f); }},
        ConversionCase{"Col49Minutes", 49, "185", [] { EXPECT_EQ(DefineClass::gWTTIME_MINITE, 3); }},
        ConversionCase{"Col49UnderAMinute", 49, "59", [] { EXPECT_EQ(DefineClass::gWTTIME_MINITE, 0); }},
        ConversionCase{"Col49LowByte", 49, "18000", [] { EXPECT_EQ(DefineClass::gWTTIME_MINITE, 44); }},
        ConversionCase{"Col49TowardZero", 49, "-61", [] { EXPECT_EQ(DefineClass::gWTTIME_MINITE, 255); }},
        ConversionCase{"Col50LowByte", 50, "300", [] { EXPECT_EQ(DefineClass::PVP15_LEVEL, 44); }},
        ConversionCase{"Col51List", 51, "[10, 20, 30, 40, 50]",
                       [] { EXPECT_EQ(DefineClass::SPC_SK_RAND_PRICE, (std::array<int32_t, 5>{10, 20, 30, 40, 50})); }},
        ConversionCase{"Col51ShortList", 51, "[7, \"8\"]",
                       [] { EXPECT_EQ(DefineClass::SPC_SK_RAND_PRICE, (std::array<int32_t, 5>{7, 8, 1000, 1000, 1000})); }},
        ConversionCase{"Col58Sales", 58, "{\"1\": 50, \"3\": 70}",
                       [] {
                           // The object counts slots from 1 and the map from 0, so "1" and "3"
                           // become keys 0 and 2. The prices are still 1000 because the filler for
                           // column 51 is an empty list.
                           EXPECT_EQ(DefineClass::SPC_SK_RAND_SALE_PER, (std::map<int32_t, int32_t>{{0, 50}, {2, 70}}));
                           EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(0), 500);
                           EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(1), 1000);
                           EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(2), 700);
                       }},
        ConversionCase{"Col62Text", 62, "\"(UpCnt+1)*100\"",
                       [] { EXPECT_EQ(DefineClass::ACM_BAG_UP_PRICE, "(UpCnt+1)*100"); }},
        ConversionCase{"Col62Number", 62, "250", [] { EXPECT_EQ(DefineClass::ACM_BAG_UP_PRICE, "250"); }},
        ConversionCase{"Col62Null", 62, "null", [] { EXPECT_EQ(DefineClass::ACM_BAG_UP_PRICE, ""); }},
        ConversionCase{"Col63List", 63, "[5, 6, 7, 8]",
                       [] { EXPECT_EQ(DefineClass::ACM_PWD_DRAW_PRICE, (std::array<int32_t, 4>{5, 6, 7, 8})); }},
        ConversionCase{"Col64TwoModes", 64, "[90, 150]",
                       [] {
                           // Two values replace the first two entries; the other three keep their
                           // default of 180.
                           EXPECT_EQ(DefineClass::MAX_CHALLENGE_TOWER_BATTLE_TIME,
                                     (std::array<int32_t, 5>{90, 150, 180, 180, 180}));
                       }},
        ConversionCase{"Col65Percent", 65, "25", [] { EXPECT_EQ(DefineClass::TRIBE_TYPE_ADD_DMG, 0.25f); }},
        ConversionCase{"Col66Percent", 66, "35", [] { EXPECT_EQ(DefineClass::TRIBE_TYPE_MIN_DMG, 35 * 0.01f); }},
        ConversionCase{"Col21Ignored", 21, "999",
                       [] {
                           // The neighbours show that 999 was not stored one place off: column 20
                           // has its filler, and column 22 lies past the end of the row, so its
                           // default of 30 stays.
                           EXPECT_EQ(DefineClass::UNIT_PIECE_BUY_DIA_PRICE, 0);   // column 20 held the filler
                           EXPECT_EQ(DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL, 30);
                       }},
        ConversionCase{"Col26Ignored", 26, "999",
                       [] {
                           // Column 25 holds the filler 0 and column 27 is not in the row, so
                           // neither has taken the 999.
                           EXPECT_EQ(DefineClass::EquipUpgradeAndValue, 0);
                           EXPECT_EQ(DefineClass::ENCOURAGE_GOLD, 3000);
                       }}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST_F(LoadDefineData, LaterSaleObjectReplacesTheEarlierOne) {
    ASSERT_TRUE(Load(RowsWith(58, J(R"({"1": 50, "3": 70})"))));
    // No reset between the loads, because the test is about what the second one does to the first.
    // The sales are replaced as a whole, so slots 0 and 2 disappear. The repeated key "2" ends
    // with its later value, 60, under slot 1.
    ASSERT_TRUE(Load(RowsWith(58, J(R"({"2": 80, "2": 60})"))));
    EXPECT_EQ(DefineClass::SPC_SK_RAND_SALE_PER, (std::map<int32_t, int32_t>{{1, 60}}));
    // An empty object is a valid value that ends all sales, so slot 0 is back at its full price.
    ASSERT_TRUE(Load(RowsWith(58, J("{}"))));
    EXPECT_TRUE(DefineClass::SPC_SK_RAND_SALE_PER.empty());
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(0), 1000);
}

TEST_F(LoadDefineData, ShortRowChangesOnlyItsColumns) {
    JsonValue row = JsonValue::array();
    // Columns 0 to 9 receive 100 to 109. Column 9 is the first of the three MissionVIPPoint
    // columns, so the row ends inside that array and its other two entries stay at 50 and 200.
    for (int i = 0; i < 10; ++i) row.push_back(100 + i);
    ASSERT_TRUE(Load(JsonValue::array({row})));
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, 100);
    EXPECT_EQ(DefineClass::Max_DayUserBattleCnt, 108);
    EXPECT_EQ(DefineClass::MissionVIPPoint, (std::array<int32_t, 3>{109, 50, 200}));
    EXPECT_EQ(DefineClass::RankCoolTimeGoBell, 50);
    EXPECT_EQ(DefineClass::AD_REWARD, 20);
}

TEST_F(LoadDefineData, OnlyTheFirstRowIsRead) {
    // A row that is not a list makes the load fail, so success here shows that the text in third
    // place was not looked at.
    ASSERT_TRUE(Load(J("[[11], [22], \"not a row\"]")));
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, 11);
}

TEST_F(LoadDefineData, ColumnBeyondTheKnownOnesIsLoggedAndSkipped) {
    // Column 71 is the last known one, so the two values appended after it fall on columns 72 and
    // 73. They are logged but do not fail the load, and the count of 2 shows that no known column
    // logged an error.
    JsonValue rows = RowsWith(71, 44);
    rows[0].push_back("5");
    rows[0].push_back(-3);
    LogCapture log;
    ASSERT_TRUE(Load(rows)) << m_error;
    EXPECT_EQ(DefineClass::AD_REWARD, 44);
    EXPECT_TRUE(log.contains(LogLevel::Error, "load_DefineData UnknownIndex:72 ServerValue:5"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "load_DefineData UnknownIndex:73 ServerValue:-3"));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST_F(LoadDefineData, StarCountOverItsCeilingIsRefusedAndTheRestOfTheRowLoads) {
    struct Case {
        int32_t sent;
        int32_t kept;
    };
    // A real raise (7 to 8) and the ceiling itself load; anything above keeps the previous value.
    const Case cases[] = {{8, 8}, {255, 255}, {256, 7}, {2147483647, 7}};
    for (const Case& c : cases) {
        SetUp();
        JsonValue rows = RowsWith(42, c.sent);
        // Shows that a refusal differs from a conversion error: reading goes on with the next
        // column and the load reports success.
        rows[0].push_back(77);  // column 43, after the refused one
        LogCapture log;
        ASSERT_TRUE(Load(rows)) << c.sent << ": " << m_error;
        EXPECT_EQ(DefineClass::MAX_UNIT_EVOLUTION_NUM, c.kept) << c.sent;
        EXPECT_EQ(DefineClass::GUILDRAID_STARTTIME, 77) << c.sent;
        const std::string line = "load_DefineData table 39 column 42 value " + std::to_string(c.sent) + " is over the ceiling 255; the previous value stays";
        // Compares two booleans, so the log line must be present for a refused value and absent
        // for an accepted one.
        EXPECT_EQ(log.contains(LogLevel::Error, line), c.sent != c.kept) << c.sent;
    }
}

// ---- Failures reach the caller; columns before the bad one keep their new values ----

TEST_F(LoadDefineData, UnconvertibleColumnsFailTheLoad) {
    struct Case {
        const char* name;
        size_t column;
        const char* json;
    };
    // Columns 21 and 26 and the unknown ones store nothing, yet their values must still convert to
    // a number. 3000000000 is above 2147483647 and fails the load instead of wrapping. A list
    // shorter than its array is accepted, but one that is longer is an error.
    const Case cases[] = {
        {"text in an integer column", 5, "\"abc\""},
        {"beyond 32 bits", 5, "3000000000"},
        {"list in an integer column", 5, "[1]"},
        {"object in an integer column", 5, "{}"},
        {"text in ignored column 21", 21, "\"x\""},
        {"text in ignored column 26", 26, "\"x\""},
        {"text in an unknown column", 72, "\"x\""},
        {"sales not an object", 58, "[1]"},
        {"sales null", 58, "null"},
        {"sales key not a number", 58, R"({"one": 50})"},
        {"sales value not a number", 58, R"({"1": "half"})"},
        {"list column not a list", 51, "5"},
        {"list longer than its array", 63, "[1, 2, 3, 4, 5]"},
        {"list element not a number", 64, "[1, \"x\"]"},
        {"text column holding a list", 62, "[1]"},
    };
    for (const Case& c : cases) {
        SetUp();
        JsonValue rows = RowsWith(c.column, J(c.json));
        // The lowest column in the table is 5, so this never overwrites the value under test. The
        // 55 must still be there after the failure, since a failed load does not roll back.
        rows[0][0] = 55;   // applied before the failing column
        rows[0].push_back(0);
        LogCapture log;
        EXPECT_FALSE(Load(rows)) << c.name;
        EXPECT_FALSE(m_error.empty()) << c.name;
        EXPECT_NE(m_error.find("Index:" + std::to_string(c.column)), std::string::npos) << c.name << ": " << m_error;
        // The text handed to the caller is also what goes to the log, so the two must agree.
        EXPECT_TRUE(log.contains(LogLevel::Error, m_error)) << c.name;
        EXPECT_EQ(DefineClass::MAX_BATTLETIME, 55) << c.name;
    }
}

TEST_F(LoadDefineData, FailedListLeavesItsArrayUntouched) {
    // 1 and 2 are valid and come before the bad element, yet neither may be stored: a list takes
    // effect only when all of it converts. This holds for one column, not for the row, whose
    // earlier columns stay changed.
    EXPECT_FALSE(Load(RowsWith(64, J("[1, 2, \"x\"]"))));
    EXPECT_EQ(DefineClass::MAX_CHALLENGE_TOWER_BATTLE_TIME, (std::array<int32_t, 5>{60, 120, 180, 180, 180}));
    DefineClass::SPC_SK_RAND_SALE_PER = {{0, 50}};
    // The pair for "2" converts, but the key "x" does not, so the sale set just above has to
    // survive whole.
    EXPECT_FALSE(Load(RowsWith(58, J(R"({"2": 10, "x": 5})"))));
    EXPECT_EQ(DefineClass::SPC_SK_RAND_SALE_PER, (std::map<int32_t, int32_t>{{0, 50}}));
}

TEST_F(LoadDefineData, MissingOrMalformedRowFails) {
    // In turn: no row at all, an object or null in place of the list of rows, a row that is a
    // number, and a row that is an object keyed by column number.
    for (const char* json : {"[]", "{}", "null", "[5]", "[{\"0\": 1}]"}) {
        EXPECT_FALSE(Load(J(json))) << json;
        EXPECT_FALSE(m_error.empty()) << json;
    }
    // The error text is optional for the caller.
    EXPECT_FALSE(TableDataManager::instance().load_DefineData(J("[]")));
}

TEST_F(LoadDefineData, FullRowSetsEveryTarget) {
    JsonValue row = JsonValue::array();
    // Lists, objects and text do not compare equal to 0, so only the integer columns get 1000 plus
    // their number and the rest keep their filler. Column 42 gets 1042, which is over its ceiling
    // of 255; it is refused and logged without failing the load.
    for (size_t i = 0; i < 72; ++i) row.push_back(Filler(i) == 0 ? JsonValue(1000 + static_cast<int>(i)) : Filler(i));
    // Columns 49 and 50 are stored as low bytes, so they get values that survive unchanged: 600
    // seconds give 10 minutes and 40 fits as it is, while 1050 would have been cut to 26.
    row[49] = 600;
    row[50] = 40;
    row[51] = J("[1, 2, 3, 4, 5]");
    // Key "5" is slot 4, whose price comes from the fifth element of column 51 in this same row.
    row[58] = J(R"({"5": 90})");
    row[62] = "UpCnt*10";
    row[63] = J("[9, 9, 9, 9]");
    row[64] = J("[1, 2, 3, 4, 5]");
    row[65] = 10;
    row[66] = 20;
    ASSERT_TRUE(Load(JsonValue::array({row}))) << m_error;
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, 1000);
    EXPECT_EQ(DefineClass::MissionVIPPoint, (std::array<int32_t, 3>{1009, 1010, 1011}));
    EXPECT_EQ(DefineClass::GuildBlackCoinDivValue, 1023.0f);
    EXPECT_EQ(DefineClass::GuildBlackCoin99DivValue, 1041.0f);
    EXPECT_EQ(DefineClass::gWTTIME_MINITE, 10);
    EXPECT_EQ(DefineClass::PVP15_LEVEL, 40);
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(4), 4);   // 5 × 90 / 100
    EXPECT_EQ(DefineClass::ACM_BAG_UP_PRICE, "UpCnt*10");
    EXPECT_EQ(DefineClass::ACM_PWD_DRAW_PRICE, (std::array<int32_t, 4>{9, 9, 9, 9}));
    EXPECT_EQ(DefineClass::MAX_CHALLENGE_TOWER_BATTLE_TIME, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    // Written as a product, as the percentage is scaled by 0.01f; the literal 0.1f could differ in
    // the last bit, and EXPECT_EQ compares exactly.
    EXPECT_EQ(DefineClass::TRIBE_TYPE_ADD_DMG, 10 * 0.01f);
    EXPECT_EQ(DefineClass::TRIBE_TYPE_MIN_DMG, 20 * 0.01f);
    EXPECT_EQ(GameData::PremiumMonthPayRewardNum, 1067);
    EXPECT_EQ(DefineClass::AD_REWARD, 1071);
    // Targets no column names keep their defaults.
    EXPECT_EQ(DefineClass::MAX_COLOSSEUM_BATTLETIME, 120);
    EXPECT_EQ(DefineClass::MAX_GUILD_USERNUM, 15);
}

}  // namespace
