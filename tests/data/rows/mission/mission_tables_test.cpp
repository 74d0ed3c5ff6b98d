/*
 * Checks mission, condition-text and achievement rows: how the columns are read, how a packed
 * index is split into its parts, and how a mission gets its display text. Mission and achievement
 * indexes share one layout, with a type above a six-bit and a seven-bit field. The text tests also
 * need the shared table store, because a mission finds its condition text there by code and keeps
 * the filled-in result. They therefore run in a fixture that calls Fresh around a test, while the
 * others work on the row alone.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "data/rows/AchieveData.h"
#include "data/context/GameContext.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "test_support/BuiltRow.h"

namespace {

// The sub number takes the low 7 bits, the main category the next 6 and the type the rest: 3, 5, 7
// gives 24576 + 640 + 7 = 25223. Keep main within 0 to 63 and sub within 0 to 127, or they spill
// into the field above.
constexpr int32_t MissionIdx(int type, int main, int sub) { return type * 8192 + main * 128 + sub; }

// A mission row: index, code, previous mission, goal, reward 3/0/500, shown, VIP bonus level.
std::string MissionRow(int32_t index, int code = 40, int goal = 5, int shown = 1) {
    // The fixed previous mission 24962 is a packed index as well: 3 * 8192 + 3 * 128 + 2.
    return "[" + std::to_string(index) + ", " + std::to_string(code) + ", 24962, " + std::to_string(goal) +
           ", 3, 0, 500, " + std::to_string(shown) + ", 2]";
}

// Files a condition-text row in a fresh store.
void AddCode(int32_t code, const std::string& text) {
    const JsonValue row = JsonValue::array({code, text});
    RowReader r(row, "MissionCodeTable");
    // A fatal failure here leaves only this helper. The calling test goes on and would then fail
    // on the missing text.
    ASSERT_TRUE(TableDataManager::instance().Dic_MissionCodeTable.add(code, MissionCodeTable(r)));
}

}  // namespace

// ---------------------------------------------------------------- mission index

TEST(MissionTableData, ReadsEveryColumnByPosition) {
    Built<MissionTableData> b(MissionRow(MissionIdx(3, 5, 7)));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const MissionTableData& m = b.row;
    EXPECT_EQ(m.idx(), 25223);
    EXPECT_EQ(m.type(), MissionType::OneTime);
    EXPECT_EQ(m.mainCategory(), 5);
    EXPECT_EQ(m.subCategory(), 7);
    EXPECT_EQ(m.code(), 40);
    EXPECT_EQ(m.BfMsnIdx(), 24962);
    EXPECT_EQ(m.GlCount(), 5);
    EXPECT_EQ(m.moneyType(), MoneyType::Gold);
    EXPECT_EQ(m.rewardIdx(), 0);
    EXPECT_EQ(m.rewardNum(), 500);
    EXPECT_TRUE(m.uiShow());
    EXPECT_EQ(m.doubleVipLv(), 2);
    // The level limits and exp come later, from table 20.
    EXPECT_EQ(m.openLv, 0);
    EXPECT_EQ(m.closeLv, 0);
    EXPECT_EQ(m.getExp, 0);
}

// The cases stand at the field edges: 8191 is 63 * 128 + 127, the last index of type 0, and 8192
// is the first of type 1. In -1 all bits are set, so main and sub come out at their highest
// values, 63 and 127.
TEST(MissionTableData, IndexSplitsIntoTypeMainAndSub) {
    struct Case {
        int32_t index;
        int type, main, sub;
    } cases[] = {
        {25223, 3, 5, 7},
        {127, 0, 0, 127},
        {128, 0, 1, 0},
        {8191, 0, 63, 127},
        {8192, 1, 0, 0},
        {57985, 7, 5, 1},
        {58497, 7, 9, 1},
        {MissionIdx(14, 63, 127), 14, 63, 127},
        {-1, -1, 63, 127},  // arithmetic shift keeps the sign in the type
    };
    for (const auto& c : cases) {
        Built<MissionTableData> b(MissionRow(c.index));
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(static_cast<int>(b.row.type()), c.type) << c.index;
        EXPECT_EQ(b.row.mainCategory(), c.main) << c.index;
        EXPECT_EQ(b.row.subCategory(), c.sub) << c.index;
    }
}

TEST(MissionTableData, ShownOnlyForExactlyOne) {
    struct Case {
        int column;
        bool shown;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    // The column is compared with 1 and not tested for being non-zero, so 2 and -1 leave the
    // mission hidden.
    for (const auto& c : cases) {
        Built<MissionTableData> b(MissionRow(1, 40, 5, c.column));
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.uiShow(), c.shown) << c.column;
    }
}

TEST(MissionTableData, ShortRowFails) {
    // Eight values fill columns 0 to 7, and the VIP level would be column 8. The error text has to
    // contain that number.
    Built<MissionTableData> b("[25223, 40, 0, 5, 3, 0, 500, 1]");
    EXPECT_FALSE(b.ok());
    EXPECT_NE(b.reader.error().find("8"), std::string::npos) << b.reader.error();
}

TEST(MissionTableData, LevelLockAndLoginCategory) {
    Built<MissionTableData> b(MissionRow(MissionIdx(6, 4, 1)));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    MissionTableData& m = b.row;
    // Never set: nothing is locked.
    for (int level : {0, 1, 9, 200}) EXPECT_FALSE(m.isLvLock(level)) << level;
    // Set by hand, since the row has no column for it. The mission is locked below this level and
    // open from the level itself on: 9 is locked, 10 is not. The 0 it starts with locks nothing.
    m.openLv = 10;
    EXPECT_TRUE(m.isLvLock(9));
    EXPECT_FALSE(m.isLvLock(10));
    EXPECT_FALSE(m.isLvLock(11));

    // The index was packed from type 6 and main category 4, so the two cannot be mixed up: the 4
    // matches, the 6 does not.
    EXPECT_TRUE(m.isLoginMissionType(4));
    EXPECT_FALSE(m.isLoginMissionType(1));
    EXPECT_FALSE(m.isLoginMissionType(6));  // the type is not the category
}

// ---------------------------------------------------------------- mission text

class MissionText : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(MissionText, FillsTheGoalCountOnceAndKeepsIt) {
    AddCode(40, "Clear stages %d times");
    Built<MissionTableData> b(MissionRow(1, 40, 5));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    // The first call looks up code 40 and puts the goal count 5 in place of %d. The result stays
    // in the row.
    const std::string* first = b.row.missionText();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "Clear stages 5 times");

    // The second read answers the kept text, even when the condition texts have changed since.
    TableDataManager::releaseTableData();
    AddCode(40, "Something else %d");
    const std::string* second = b.row.missionText();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, "Clear stages 5 times");
}

TEST_F(MissionText, WithoutConditionTextThereIsNoneUntilOneArrives) {
    Built<MissionTableData> b(MissionRow(1, 41, 3));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.missionText(), nullptr);
    // A failed lookup is not kept. m_infoText stays without a value, so the next call searches
    // again and finds the text filed in between.
    EXPECT_FALSE(b.row.m_infoText.has_value());

    AddCode(41, "Log in");  // no placeholder: shown unchanged
    const std::string* text = b.row.missionText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "Log in");
}

// ---------------------------------------------------------------- MissionCodeTable

TEST(MissionCodeTable, FindsThePlaceholder) {
    struct Case {
        const char* text;
        int32_t replaceIndex;
    } cases[] = {
        {"Clear %d stages", 0},
        {"Promote a hero to %PmtRareNm", 1},
        {"Upgrade equipment to %EquiGrdNm", 2},
        {"Clear stage %KdmIdx-%Idx", 3},
        {"Reach class %RkCls", 5},
        {"Log in today", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        // dump() adds the quotes and escapes the text, which keeps the built row valid JSON
        // whatever the case holds.
        Built<MissionCodeTable> b(std::string("[7, ") + JsonValue(c.text).dump() + "]");
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.idx(), 7);
        EXPECT_EQ(b.row.text(), c.text);
        // The number tells which placeholder the text contains, and -1 stands for none. A text
        // with the pair %KdmIdx-%Idx gives a single number, 3.
        EXPECT_EQ(b.row.replaceIndex(), c.replaceIndex) << c.text;
    }

    Built<MissionCodeTable> shortRow("[7]");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- AchieveTableData

TEST(AchieveTableData, ReadsColumnsAndSplitsTheIndex) {
    Built<AchieveTableData> b("[8706, 15, 2, 0, 50]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const AchieveTableData& a = b.row;
    // 8706 is 1 * 8192 + 4 * 128 + 2, hence type 1, world 4 and step 2 below.
    EXPECT_EQ(a.achieveIndex(), 8706);
    EXPECT_EQ(a.achieveCnt(), 15);
    EXPECT_EQ(a.achieveType(), AchieveType::EliteWorldClear);
    EXPECT_EQ(a.worldNum(), 4);
    EXPECT_EQ(a.bigNum(), 4);
    EXPECT_EQ(a.smallNum(), 2);
    EXPECT_EQ(a.achieveData().rwdIndex(), 0);
    EXPECT_EQ(a.moneyType(), MoneyType::GoBell);
    EXPECT_EQ(a.itemID(), 0);
    EXPECT_EQ(a.itemCount(), 50);

    Built<AchieveTableData> shortRow("[8706, 15, 2, 0]");
    EXPECT_FALSE(shortRow.ok());
}

TEST(AchieveData, IndexSplitsIntoTypeWorldAndStep) {
    struct Case {
        int32_t index;
        int type, world, step;
    } cases[] = {
        {8706, 1, 4, 2},
        {0, 0, 0, 0},
        {127, 0, 0, 127},
        {128, 0, 1, 0},
        {4 * 8192 + 63 * 128 + 127, 4, 63, 127},
        {3 * 8192 + 2 * 128 + 1, 3, 2, 1},
    };
    for (const auto& c : cases) {
        // The arguments are the packed index, the reward index and the count. Only the first is
        // split up; 9 and 3 come back unchanged.
        const AchieveData a(c.index, 9, 3);
        EXPECT_EQ(static_cast<int>(a.achieveType()), c.type) << c.index;
        EXPECT_EQ(a.bigNum(), c.world) << c.index;
        // bigNum and worldNum both answer the middle field, so they must agree for every index.
        EXPECT_EQ(a.worldNum(), c.world) << c.index;
        EXPECT_EQ(a.smallNum(), c.step) << c.index;
        EXPECT_EQ(a.rwdIndex(), 9);
        EXPECT_EQ(a.achieveCnt(), 3);
    }
}
