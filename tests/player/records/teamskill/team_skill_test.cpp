/*
 * Lists of two-flag entries are turned into a TeamSkillTree, and the buffs they choose are summed
 * by kind from a small skill table. An entry's position in the list is the skill's index in that
 * table. The first tests work on a tree alone, built from a reply and then changed by a later one;
 * the last goes through the account, which holds the tree and adds the player's level. Table and
 * account are both process-wide, so the fixture installs its rows before each test and puts
 * everything back afterwards.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/TeamSkillTree.h"

namespace {

// Element 0 of both arrays is the upper buff and element 1 the lower one, matching the order of
// the two flags in a list entry.
TeamSkillTableData Row(int32_t index, int32_t openLevel, StageEventType top, int32_t topValue, StageEventType bottom,
                       int32_t bottomValue) {
    TeamSkillTableData row;
    row.teamSkillIndex = index;
    row.openLevel = openLevel;
    row.buffType = {top, bottom};
    row.buffValue = {topValue, bottomValue};
    return row;
}

class TeamSkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& rows = TableDataManager::instance().List_TeamSkillTableData_;
        m_saved = rows;
        // The blank row at position 0 keeps index and position equal. Row 4 has an upper value of
        // 9 with no kind, so any sum that counts it by mistake is visible.
        rows = {TeamSkillTableData{},
                Row(1, 5, StageEventType::AD, 5, StageEventType::AP, 7),
                Row(2, 10, StageEventType::AD, 5, StageEventType::AP, 7),
                Row(3, 20, StageEventType::AD, 5, StageEventType::AP, 7),
                Row(4, 30, StageEventType::None, 9, StageEventType::AP, 4)};
    }
    void TearDown() override {
        // This runs even after a failed ASSERT in the test body. The account test expects to start
        // with no tree, so a tree left behind by another test would break it.
        TableDataManager::instance().List_TeamSkillTableData_ = m_saved;
        UserMain::instance().teamSkillTree(nullptr);
        UserMain::instance().playerLv(0);
    }
    static JsonValue Parse(const char* text) { return JsonValue::parse(text); }

    std::vector<TeamSkillTableData> m_saved;
};

}  // namespace

TEST_F(TeamSkillTest, ChosenBuffsSumByKind) {
    // Positions 1 and 3 give AD 5 + 5 = 10, and position 2 gives AP 7. Position 3's lower AP 7 is
    // left out.
    TeamSkillTree tree(Parse(R"({"TeamSkTreeLst":[[0,0],[1,0],[0,1],[1,1],[1,0]]})"));
    ASSERT_EQ(tree.teamSkillDataList().size(), 5u);
    // Both flags on position 3: only the upper buff counts. Position 4's upper buff has no kind.
    EXPECT_EQ(tree.get_TeamSkillValue(StageEventType::AD), 10);
    EXPECT_EQ(tree.get_TeamSkillValue(StageEventType::AP), 7);
    EXPECT_EQ(tree.get_TeamSkillValue(StageEventType::None), 0);
    EXPECT_EQ(tree.teamSkillValue().size(), 2u);
}

TEST_F(TeamSkillTest, ShortOrMalformedListsLeaveSkillsUnchosen) {
    // Entry 1 has three flags, entry 2 is a string, and positions 3 and 4 are absent. The tree
    // still gets its five skills from the table, all unchosen.
    TeamSkillTree tree(Parse(R"({"PtnTeamSkTreeLst":[[0,0],[1,0,1],"x"]})"));
    ASSERT_EQ(tree.teamSkillDataList().size(), 5u);
    for (const TeamSkillData& skill : tree.teamSkillDataList()) {
        EXPECT_FALSE(skill.bTopOn());
        EXPECT_FALSE(skill.bBotOn());
    }
    EXPECT_EQ(tree.teamSkillValue().size(), 0u);

    // The two lists choose opposite sides of skill 1. Merging them would give AD 5 as well as AP
    // 7.
    TeamSkillTree own(Parse(R"({"TeamSkTreeLst":[[0,0],[0,1]],"PtnTeamSkTreeLst":[[0,0],[1,0]]})"));
    EXPECT_EQ(own.get_TeamSkillValue(StageEventType::AP), 7);  // the player's own list wins
    EXPECT_EQ(own.get_TeamSkillValue(StageEventType::AD), 0);

    // With neither list present no skills are built at all, unlike the malformed list above, which
    // still gives five.
    TeamSkillTree none(Parse(R"({"Other":1})"));
    EXPECT_TRUE(none.teamSkillDataList().empty());
    EXPECT_EQ(none.get_TeamSkillValue(StageEventType::AD), 0);
}

TEST_F(TeamSkillTest, ChangeReplyUpdatesSumsAndDropsEntriesBeyondTheTree) {
    TeamSkillTree tree(Parse(R"({"TeamSkTreeLst":[[0,0],[1,0]]})"));
    EXPECT_EQ(tree.get_TeamSkillValue(StageEventType::AD), 5);
    platform::LogCapture log;
    // Skill 1 moves from its upper to its lower buff, so AD must fall from 5 to 0: the sums are
    // rebuilt, not added to. The sixth entry, position 5, has no skill and is only logged.
    tree.set_TeamSkillTree(Parse(R"({"TeamSkTreeLst":[[0,0],[0,1],[0,1],[0,0],[0,1],[1,1]]})"));
    EXPECT_EQ(tree.get_TeamSkillValue(StageEventType::AD), 0);
    EXPECT_EQ(tree.get_TeamSkillValue(StageEventType::AP), 18);  // 7 + 7 + 4
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Over Index [m_TeamSkillDataList.Count]:5 [i]:5"));
}

TEST_F(TeamSkillTest, AccountAnswersTheWindow) {
    UserMain& user = UserMain::instance();
    EXPECT_FALSE(user.get_TeamSkillOn(1, TeamSkillPosType::Top));  // no tree yet
    EXPECT_FALSE(user.get_TeamSkillPossibleLearn(1));
    EXPECT_EQ(user.get_TeamSkillValue(StageEventType::AD), 0);

    user.teamSkillTree(std::make_shared<TeamSkillTree>(Parse(R"({"TeamSkTreeLst":[[0,0],[1,0],[0,0],[0,0]]})")));
    // Level 10 is exactly skill 2's open level, so the check below also fixes that bound as
    // inclusive.
    user.playerLv(10);
    EXPECT_TRUE(user.get_TeamSkillOn(1, TeamSkillPosType::Top));
    // Center answers true here although only the upper flag is set, while Bottom does not.
    EXPECT_TRUE(user.get_TeamSkillOn(1, TeamSkillPosType::Center));
    EXPECT_FALSE(user.get_TeamSkillOn(1, TeamSkillPosType::Bottom));
    EXPECT_FALSE(user.get_TeamSkillOn(9, TeamSkillPosType::Top));
    EXPECT_FALSE(user.get_TeamSkillPossibleLearn(1));  // already chosen
    EXPECT_TRUE(user.get_TeamSkillPossibleLearn(2));   // open level 10 reached
    EXPECT_FALSE(user.get_TeamSkillPossibleLearn(3));  // opens at 20
    EXPECT_FALSE(user.get_TeamSkillPossibleLearn(-1));

    // The reply goes through the account into the tree it already holds. Skill 2 is now chosen by
    // its lower flag, which is enough to make it no longer learnable.
    user.set_TeamSkillIndex(Parse(R"({"TeamSkTreeLst":[[0,0],[1,0],[0,1]]})"));
    EXPECT_TRUE(user.get_TeamSkillOn(2, TeamSkillPosType::Bottom));
    EXPECT_FALSE(user.get_TeamSkillPossibleLearn(2));
    EXPECT_EQ(user.get_TeamSkillValue(StageEventType::AD), 5);
    EXPECT_EQ(user.get_TeamSkillValue(StageEventType::AP), 7);
}
