// The relay tower's client copy, fed the way the server sends it: floor numbering and cleared
// flags per stage, where the player stands, the reset moment, the carried unit states and the
// refusals of malformed replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/context/GameContext.h"
#include "modes/relay/ElbaManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/TeamSkillTree.h"
#include "test_support/FixtureWorld.h"
#include "ui/PopUpManager.h"

namespace {

// The heroes differ in id and level only, so a test can tell them apart by table id.
JsonValue Hero(int32_t id, int32_t level = 1) {
    return {{"MonIdx", id}, {"EvIdx", 1}, {"PmtRare", 0}, {"MonLv", level}, {"TrdCnt", 0}, {"SkLv", {1, 1, 1, 1}}};
}

// The defaults give an uncleared stage with no enemies and no holy place, so {3} is stage 3 with
// two floors.
struct Stage {
    int32_t index;
    int32_t cleared = 0;  // "ComFlg"
    int32_t buff = 0;     // "SntmLoc"
    std::vector<int32_t> team{};
};

// The values derive from the index, so a test can tell whose data it reads: stage 1 sends the nick
// "Rival1" and level 11. A buff other than 0 gives the stage its third floor, the holy place.
JsonValue StageObject(const Stage& s) {
    JsonValue o = {{"ElbaIdx", s.index}, {"ComFlg", s.cleared}, {"DrGo", 100 * s.index}, {"SntmLoc", s.buff},
                   {"NkNm", "Rival" + std::to_string(s.index)}, {"UserLv", 10 + s.index}};
    // Set before the loop, so a stage without a team still sends the key, as an empty array.
    o["PartMonLst"] = JsonValue::array();
    for (int32_t id : s.team) o["PartMonLst"].push_back(Hero(id));
    return o;
}

// Both unit state lists go out empty; a test that needs rows writes them over the returned object.
// The reset count is fixed at 2.
JsonValue Reply(const std::vector<Stage>& stages, int32_t current, std::string resetAt = "2027-01-01 05:00:00") {
    JsonValue d = {{"RelayDgnRst", 2}, {"ElbaIdx", current}, {"ElbaRsTm", resetAt}};
    d["ElbaLst"] = JsonValue::array();
    for (const Stage& s : stages) d["ElbaLst"].push_back(StageObject(s));
    d["MonStatus"] = JsonValue::array();
    d["ElbaMonStatus"] = JsonValue::array();
    return d;
}

class ElbaManagerTest : public ::testing::Test {
protected:
    // The manager is a singleton, so the world is reset before the tables load. A failed ASSERT
    // here makes gtest skip the test body.
    void SetUp() override {
        FixtureWorld::Reset();
        auto r = FixtureWorld::Load();
        ASSERT_TRUE(r.ok) << r.error;
    }
    void TearDown() override { FixtureWorld::Reset(); }
    static ElbaManager& M() { return ElbaManager::instance(); }
    // Each floor as kind, stage, number and cleared flag: "M1:1+" is the monster room of stage 1
    // on floor 1, cleared.
    static std::vector<std::string> Floors() {
        std::vector<std::string> out;
        for (const auto& f : M().elbaDataList()) {
            const char kind = f->elbaType() == ElbaType::Monster ? 'M' : f->elbaType() == ElbaType::Reward ? 'R' : 'H';
            // The string on the right of the plus makes this a concatenation; a char plus a plain
            // int would be added as numbers.
            out.push_back(kind + std::to_string(f->elbaStageIndex()) + ":" + std::to_string(f->floorNum()) + (f->bCom() ? "+" : ""));
        }
        return out;
    }
};

TEST_F(ElbaManagerTest, FloorsAreNumberedAcrossStagesAndClearedByTheStagesCount) {
    struct Case {
        std::vector<Stage> stages;
        std::vector<std::string> floors;
    };
    const Case cases[] = {
        // Holy places only in stage 2: floors 1-2, 3-5, 6-7.
        {{{1}, {2, 0, 4}, {3}}, {"M1:1", "R1:2", "M2:3", "R2:4", "H2:5", "M3:6", "R3:7"}},
        // "ComFlg" 0 to 3 on stages that all have a holy place.
        {{{1, 0, 1}, {2, 1, 1}, {3, 2, 1}, {4, 3, 1}},
         {"M1:1", "R1:2", "H1:3", "M2:4+", "R2:5", "H2:6", "M3:7+", "R3:8+", "H3:9", "M4:10+", "R4:11+", "H4:12+"}},
        // 3 on a stage without a holy place clears its two rooms.
        {{{1, 3}}, {"M1:1+", "R1:2+"}},
    };
    // The replies go to the same manager with no init between them, so each must replace the
    // floors of the one before.
    for (const Case& c : cases) {
        M().Receive_Elba(Reply(c.stages, 1));
        EXPECT_EQ(Floors(), c.floors);
    }
}

TEST_F(ElbaManagerTest, CurrentFloorFollowsTheStageIndexAndTheClearedFloors) {
    // Odd stages get a holy place and even ones do not, so 13 stages make 7 x 3 + 6 x 2 = 33
    // floors, and 12 make 30. The flag 3 clears them all.
    auto allCleared = [](int32_t n) {
        std::vector<Stage> s;
        for (int32_t i = 1; i <= n; ++i) s.push_back({i, 3, i % 2 ? 1 : 0});
        return s;
    };
    struct Case {
        const char* what;
        std::vector<Stage> stages;
        int32_t current;
        int32_t floor;
    };
    // The floor is normally the first open one: in the second case stage 1 holds floors 1 to 3 and
    // stage 2 has only its monster room, floor 4, cleared, which gives 5. Stage 0 answers 1
    // although floor 3 is the first open one. With nothing open, the top stage 13 stays on its
    // last floor, 33, while stage 12 falls back to 1.
    const Case cases[] = {
        {"stage 0 with floors cleared", {{1, 2}, {2}}, 0, 1},
        {"half-cleared current stage", {{1, 3, 1}, {2, 1, 1}, {3}}, 2, 5},
        {"the current stage cleared: the first open floor", {{1, 3}, {2, 3}, {3}}, 2, 5},
        {"every floor cleared at the top stage", allCleared(13), 13, 33},
        {"every floor cleared below it", allCleared(12), 12, 1},
        {"no floors at the top stage", {}, 13, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().Receive_Elba(Reply(c.stages, c.current));
        EXPECT_EQ(M().currentFloor(), c.floor);
        EXPECT_EQ(M().get_ElbaFloor(), c.floor);
        // The player's record takes the stage index as sent, even where the floor falls back to 1.
        EXPECT_EQ(UserMain::instance().ElbaIDX(), c.current);
    }
}

TEST_F(ElbaManagerTest, ResetMomentIsADayAndTenSecondsOnAndABadTimeKeepsThePreviousOne) {
    M().Receive_Elba(Reply({{1}}, 1, "2027-01-01 05:00:00"));
    EXPECT_EQ(M().elbaResetTime().ToString(), "2027-01-02 05:00:10");
    // The last text has the right shape but names month 13, so the values are checked as well as
    // the format.
    for (const char* bad : {"01/01/2027 05:00", "", "2027-13-01 00:00:00"}) {
        SCOPED_TRACE(bad);
        // A new capture for each pass, so the line logged for one bad time cannot satisfy the
        // check for the next.
        platform::LogCapture log;
        M().Receive_Elba(Reply({{1}}, 1, bad));
        EXPECT_EQ(M().elbaResetTime().ToString(), "2027-01-02 05:00:10");
        EXPECT_TRUE(log.containsSubstr("no usable ElbaRsTm"));
    }
}

TEST_F(ElbaManagerTest, UnitStatesAreReadAsFractionsAndMalformedRowsAreRefused) {
    JsonValue d = Reply({{1, 0, 0, {1, 2}}}, 1);
    // Values are in ten-thousandths: the first is a skill cooldown, 2500 giving 0.25, the eighth
    // is the health, 7345 giving 0.7345, and the ninth is the hero's table id. When an id comes
    // twice the first row stays, so hero 1 keeps 0.7345 and not 0.5.
    d["MonStatus"] = {{2500, 0, 0, 0, 0, 0, 0, 7345, 1},
                      {0, 0, 0, 0, 0, 0, 0, 0, 2},
                      {0, 0, 0, 0, 0, 0, 10000, 3},          // short: no table id
                      {10000, 0, 0, 0, 0, 0, 0, 5000, 1}};   // hero 1 again
    // Enemy rows have eight values and no id; their place in the list identifies them. The skipped
    // row leaves no gap, so the third row is stored at index 1.
    d["ElbaMonStatus"] = {{0, 0, 0, 0, 0, 0, 0, 10000}, {5000, 0, 0, 0, 0, 0, 6000}, {5000, 0, 0, 0, 0, 0, 0, 6000}};
    platform::LogCapture log;
    M().Receive_Elba(d);
    EXPECT_TRUE(log.containsSubstr("MonStatus row of 8 values is skipped"));
    EXPECT_TRUE(log.containsSubstr("MonStatus holds hero 1 twice"));
    EXPECT_TRUE(log.containsSubstr("ElbaMonStatus row of 7 values is skipped"));

    ASSERT_EQ(M().userElbaUnitDataDic().size(), 2u);
    EXPECT_FLOAT_EQ(M().userElbaUnitDataDic().at(1).hpPer(), 0.7345f);
    EXPECT_FLOAT_EQ(M().userElbaUnitDataDic().at(1).skillCoolPerArr()[0], 0.25f);
    // A hero with no health left is still stored, which differs from having no state: that would
    // read as full health.
    EXPECT_FLOAT_EQ(M().userElbaUnitDataDic().at(2).hpPer(), 0.f);
    ASSERT_EQ(M().monElbaUnitDataList().size(), 2u);
    EXPECT_FLOAT_EQ(M().monElbaUnitDataList()[1].hpPer(), 0.6f);
    EXPECT_FLOAT_EQ(M().monElbaUnitDataList()[1].skillCoolPerArr()[0], 0.5f);

    // A hero without a state is stored unhurt and uncharged; an enemy past the list is dead and
    // stays unstored whatever is written to the answer.
    ElbaUnitData& fresh = M().get_HeroElbaUnitData(7);
    EXPECT_FLOAT_EQ(fresh.hpPer(), 1.f);
    EXPECT_FLOAT_EQ(fresh.skillCoolPerArr()[0], 0.f);
    // The answer is a reference into the stored states, so this write shows up in the dictionary.
    fresh.refresh_ElbaUnitData(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(M().userElbaUnitDataDic().at(7).hpPer(), 0.5f);
    ElbaUnitData& past = M().get_MonElbaUnitData(2);
    EXPECT_FLOAT_EQ(past.hpPer(), 0.f);
    past.refresh_ElbaUnitData(1.f, 0.f);
    EXPECT_FLOAT_EQ(M().get_MonElbaUnitData(2).hpPer(), 0.f);
    EXPECT_EQ(M().monElbaUnitDataList().size(), 2u);
}

TEST_F(ElbaManagerTest, EnemyTeamIsReadWithItsPlayerAndAtMostFiveHeroes) {
    // The first team is one hero over the limit of five; the second has a single hero and none of
    // the optional keys except the representative.
    JsonValue d = Reply({{1, 0, 0, {1, 2, 3, 4, 5, 6}}, {2, 0, 0, {3}}}, 1);
    d["ElbaLst"][0]["RepMonIdx"] = 0;
    d["ElbaLst"][0]["BdIdx"] = 4;
    d["ElbaLst"][0]["TeamSkTreeLst"] = {{0, 0}, {1, 0}};
    d["ElbaLst"][1]["RepMonIdx"] = 6;
    platform::LogCapture log;
    M().Receive_Elba(d);
    EXPECT_TRUE(log.containsSubstr("those past the fifth are dropped"));

    const auto* first = dynamic_cast<const ElbaMonsterData*>(M().elbaDataList()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->userNick(), "Rival1");
    EXPECT_EQ(first->userLevel(), 11);
    // The 0 sent is replaced by 1, the id of the team's first hero.
    EXPECT_EQ(first->repMonIdx(), 1);
    EXPECT_EQ(first->BdIdx, 4);
    ASSERT_EQ(first->monsterDataList().size(), 5u);
    EXPECT_EQ(first->monsterDataList()[4].unitTableID(), 5);
    // The battle point sums the five heroes kept, without the dropped sixth. The check above 0
    // keeps the comparison from passing as 0 against 0.
    int32_t power = 0;
    for (const UnitData& u : first->monsterDataList()) power += u.power();
    EXPECT_GT(power, 0);
    EXPECT_EQ(first->battlePoint(), power);
    EXPECT_NE(first->teamSkillTree(), nullptr);

    // Stage 1 has no holy place and takes indexes 0 and 1, so stage 2's monster room is at 2.
    const auto* second = dynamic_cast<const ElbaMonsterData*>(M().elbaDataList()[2].get());
    ASSERT_NE(second, nullptr);
    // A representative other than 0 is kept as sent, even though hero 6 is not in this team of
    // hero 3 alone.
    EXPECT_EQ(second->repMonIdx(), 6);
    EXPECT_EQ(second->BdIdx, 0);
    EXPECT_EQ(second->teamSkillTree(), nullptr);
}

TEST_F(ElbaManagerTest, AtMostThirteenStagesAreRead) {
    std::vector<Stage> stages;
    for (int32_t i = 1; i <= 14; ++i) stages.push_back({i});
    platform::LogCapture log;
    M().Receive_Elba(Reply(stages, 1));
    EXPECT_TRUE(log.containsSubstr("14 stages sent"));
    // Thirteen stages of two floors each; the fourteenth is the one dropped.
    EXPECT_EQ(M().elbaDataList().size(), 26u);
    EXPECT_EQ(M().elbaDataList().back()->elbaStageIndex(), 13);
}

TEST_F(ElbaManagerTest, ListRepliesAndTakenFloorsChangeOnlyWhatTheyOwn) {
    JsonValue d = Reply({{1, 1, 2}, {2}}, 1);
    d["MonStatus"] = {{0, 0, 0, 0, 0, 0, 0, 5000, 3}};
    d["ElbaMonStatus"] = {{0, 0, 0, 0, 0, 0, 0, 4000}};
    M().Receive_Elba(d);
    ASSERT_EQ(M().currentFloor(), 2);

    // The fight's reply: floors only.
    M().Receive_ElbaList(Reply({{1, 2, 2}, {2}}, 1));
    EXPECT_EQ(Floors(), (std::vector<std::string>{"M1:1+", "R1:2+", "H1:3", "M2:4", "R2:5"}));
    EXPECT_EQ(M().currentFloor(), 2);
    EXPECT_EQ(M().elbaLeftResetCount, 2);
    EXPECT_FLOAT_EQ(M().userElbaUnitDataDic().at(3).hpPer(), 0.5f);
    EXPECT_FLOAT_EQ(M().monElbaUnitDataList().at(0).hpPer(), 0.4f);

    // Taking the holy place, found by identity: stage 1 done, floor 4 next.
    const ElbaHolyPlace copy(1, 3, 2, false);
    M().set_ComFloor(&copy);
    EXPECT_FALSE(M().elbaDataList()[2]->bCom());
    M().set_ComFloor(M().elbaDataList()[2].get());
    EXPECT_TRUE(M().elbaDataList()[2]->bCom());
    EXPECT_EQ(M().currentFloor(), 4);
    // Floor 4 is the first of stage 2, so taking it moves the stage index to 2 here and in the
    // player's record.
    M().set_ComFloor(M().elbaDataList()[3].get());
    EXPECT_EQ(M().currentElbaIndex(), 2);
    EXPECT_EQ(UserMain::instance().ElbaIDX(), 2);
    EXPECT_EQ(M().currentFloor(), 5);
}

TEST_F(ElbaManagerTest, InitEmptiesEveryFieldAndTheRewardList) {
    // Fills the lists, the selection and the rewards first, so the empty results below come from
    // init_Elba.
    JsonValue d = Reply({{1, 0, 0, {1}}}, 1);
    d["MonStatus"] = {{0, 0, 0, 0, 0, 0, 0, 5000, 3}};
    d["ElbaMonStatus"] = {{0, 0, 0, 0, 0, 0, 0, 4000}};
    M().Receive_Elba(d);
    M().selectElbaData(M().elbaDataList()[0]);
    PopUpManager::instance().rewardItemList().emplace_back(MoneyType::Gold, 0, 100, 0);
    M().init_Elba();
    EXPECT_EQ(M().elbaLeftResetCount, 0);
    EXPECT_EQ(M().currentElbaIndex(), 0);
    // Init leaves floor 0, unlike a reply without floors, which gives 1.
    EXPECT_EQ(M().currentFloor(), 0);
    EXPECT_TRUE(M().elbaDataList().empty());
    EXPECT_EQ(M().selectElbaData(), nullptr);
    EXPECT_TRUE(M().userElbaUnitDataDic().empty());
    EXPECT_TRUE(M().monElbaUnitDataList().empty());
    EXPECT_TRUE(PopUpManager::instance().rewardItemList().empty());
}

}  // namespace
