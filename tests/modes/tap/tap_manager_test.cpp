// The tap skills on the fixture tables (table 30: four tap rows, costs 10, 20, 30, 40; table 37:
// three special rows): the levels from the login record, the derived points, costs, multiples and
// request texts, and the battle gauge by the kind of battle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "modes/tap/TapManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TestData.h"

namespace {

class TapSkills : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << "table " << r.failedTable << ": " << r.error;
    }
    static void TearDownTestSuite() { GameContext::current().Fresh(); }
    void SetUp() override {
        UserMain::releasePlayerData();
        TapManager::releaseTapManager();
    }
    void TearDown() override { Main::instance().mainState = MainState::Init; }

    static TapManager& Tap() { return TapManager::instance(); }

    // Logs in with a user record of the local server's fixtures.
    static void LogIn(const std::filesystem::path& file) {
        const JsonValue whole = JsonValue::parse(FixtureWorld::ReadText(TestDataDir() / "server" / file));
        ASSERT_TRUE(UserMain::instance().set_UserData(whole["Data"]));
    }
    static std::vector<int32_t> Keys() {
        std::vector<int32_t> keys;
        for (const auto& [index, level] : Tap().Dic_TapData) keys.push_back(index);
        return keys;
    }
};

TEST_F(TapSkills, TheTapAccountDerivesItsPointsGaugeCostsAndMultiples) {
    // Level 30 with the special at 3, the attack at 12 and the heal at 5, listed out of table order.
    LogIn("variants/GetUserInfo_tap.json");
    const TapManager& tap = Tap();
    EXPECT_EQ(Keys(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(tap.haveTapPoint(), 10);
    EXPECT_TRUE(tap.isTapAlram());
    EXPECT_EQ(tap.maxTapGauge(), 160);
    // Twelve attack levels: a tap costs twice the row's 10 and hits twice its value.
    EXPECT_EQ(tap.m_nTapAtkGauge, 20);
    EXPECT_EQ(tap.m_nTapAtkMultiple, 2);
    EXPECT_FLOAT_EQ(tap.getUISkillVal(1), (100.f + 5.f * 12) * 2);
    EXPECT_EQ(tap.m_nTapHealGauge, 20);
    EXPECT_EQ(tap.m_nTapHealMultiple, 1);
    EXPECT_FLOAT_EQ(tap.getUISkillVal(2), 200.f + 10.f * 5);
    EXPECT_EQ(tap.m_nTapSpGauge, 30);
    EXPECT_EQ(tap.getUISkillGauge(3), 30);
    EXPECT_EQ(tap.getUISkillGauge(7), 1);
    EXPECT_FLOAT_EQ(tap.getUISkillVal(9), 1.f);
    // The request texts follow the table, whatever order the record used.
    EXPECT_EQ(tap.getLvUpTapInfo(1, 1), "13,5,3,0");
    EXPECT_EQ(tap.getResetTapInfo(), "0,0,0,0");
    // A special tap skill's strength rides on the special tap's level (row 2: 200 + 1.5 × 3, its
    // increase kept in tenths).
    EXPECT_FLOAT_EQ(tap.getSpSkillVal(2), 204.5f);
}

TEST_F(TapSkills, ARecordWithoutTapLevelsStartsEveryTapAtZero) {
    LogIn("GetUserInfo.json");  // level 14, no "TapInfo"
    EXPECT_EQ(Keys(), (std::vector<int32_t>{1, 2, 3, 4}));
    for (const auto& [index, level] : Tap().Dic_TapData) EXPECT_EQ(level, 0) << index;
    EXPECT_EQ(Tap().haveTapPoint(), 14);
    EXPECT_EQ(Tap().maxTapGauge(), 128);
    EXPECT_EQ(Tap().getResetTapInfo(), "0,0,0,0");
}

TEST_F(TapSkills, LevelUpsResetsAndTheTutorialChangeTheLevels) {
    UserMain::instance().playerLv(20);
    Tap().set_TapData(JsonValue::parse(R"({"TapInfo": [[1, 4], [3, 2]]})"));
    EXPECT_EQ(Tap().getLvUpTapInfo(2, 2), "4,2,2,0");  // every level, the change included
    EXPECT_EQ(Tap().haveTapPoint(), 14);
    Tap().setServerTapSkill(2, 2);
    EXPECT_EQ(Tap().getSkillLv(2), 2);
    EXPECT_EQ(Tap().haveTapPoint(), 12);
    EXPECT_FLOAT_EQ(Tap().getUISkillVal(2), 200.f + 10.f * 2);

    // A reset answered by the server: every level back to 0, every point free.
    Tap().set_TapData();
    EXPECT_EQ(Tap().getLvUpTapInfo(1, 1), "1,0,0,0");
    EXPECT_EQ(Tap().haveTapPoint(), 20);

    Tap().setTutoTapSkill(10);
    for (int32_t index : {1, 2, 3, 4}) EXPECT_EQ(Tap().getSkillLv(index), 10) << index;
    EXPECT_EQ(Tap().haveTapPoint(), 20 - 40);
    EXPECT_FALSE(Tap().isTapAlram());
    EXPECT_EQ(Tap().m_nTapAtkMultiple, 2);

    // The player's level rises: the points and the maximum follow.
    UserMain::instance().playerLv(50);
    Tap().updateTapData();
    EXPECT_EQ(Tap().haveTapPoint(), 10);
    EXPECT_EQ(Tap().maxTapGauge(), 200);
}

TEST_F(TapSkills, MissingRowsAnswerZeroWithALogLine) {
    platform::LogCapture log;
    // No tables' rows in the levels yet: no special level.
    EXPECT_EQ(Tap().getSkillLv(3), 0);
    EXPECT_TRUE(log.containsSubstr("getSkillLv: no level of tap skill 3"));
    EXPECT_FLOAT_EQ(Tap().getSpSkillVal(1), 0.f);
    EXPECT_TRUE(log.containsSubstr("TapSpSk _nIDX Data Is Null 1"));

    Tap().set_TapData();
    EXPECT_FLOAT_EQ(Tap().getSpSkillVal(9), 0.f);
    EXPECT_TRUE(log.containsSubstr("TapSpSkillTableData _nIDX Data Is Null 9"));
    EXPECT_FLOAT_EQ(Tap().getSpSkillVal(1), 200.f);
}

TEST_F(TapSkills, ACostOfZeroGivesMultipleZeroAndCountZero) {
    TapTableData* attack = TableDataManager::instance().Dic_TapTableData.find(1);
    ASSERT_NE(attack, nullptr);
    const int32_t useVal = attack->UseVal;
    attack->UseVal = 0;
    UserMain::instance().playerLv(30);
    Tap().set_TapData(JsonValue::parse(R"({"TapInfo": [[1, 10]]})"));
    Tap().initStageTapData();
    EXPECT_EQ(Tap().m_nTapAtkMultiple, 0);
    EXPECT_EQ(Tap().getAtkCnt(), 0);
    EXPECT_EQ(Tap().getHealCnt(), 160 / 20);
    attack->UseVal = useVal;
}

TEST_F(TapSkills, TheGaugeStartsAndRefillsByTheKindOfBattle) {
    UserMain::instance().playerLv(30);
    Tap().set_TapData();
    struct Case {
        const char* kind;
        MainState state;
        int32_t start;
        int32_t perKill;
    };
    const Case cases[] = {
        {"story", MainState::Game, 160, 5},
        {"five-unit arena", MainState::UserBattle, 0, 0},
        {"three-lane PvP", MainState::ThreeUserBattle, 0, 0},
        {"fifteen-unit arena", MainState::RankBattle15, 0, 0},
        {"league", MainState::ColosseumOfBloodBattle, 0, 0},
        {"relay tower", MainState::ElbaBattle, 0, 5},
        {"challenge tower", MainState::ChallengeTowerBattle, 160, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Main::instance().mainState = c.state;
        Tap().m_nGameTapGauge = 77;  // left from an earlier battle
        Tap().initStageTapData();
        EXPECT_EQ(Tap().nowTapGauge(), c.start);
        Tap().setUnitKill();
        Tap().setUnitKill();
        EXPECT_EQ(Tap().nowTapGauge(), std::min(160, c.start + 2 * c.perKill));
    }
    // However many kills, never past the maximum.
    Main::instance().mainState = MainState::ElbaBattle;
    Tap().initStageTapData();
    for (int i = 0; i < 40; ++i) Tap().setUnitKill();
    EXPECT_EQ(Tap().nowTapGauge(), 160);
    // 35 points held with costs 10 and 20 pay for three attacks and one heal; the special's 30 too.
    Tap().m_nGameTapGauge = 35;
    EXPECT_EQ(Tap().getAtkCnt(), 3);
    EXPECT_EQ(Tap().getHealCnt(), 1);
    EXPECT_TRUE(Tap().isSpSkillOn());
    Tap().m_nGameTapGauge = 29;
    EXPECT_FALSE(Tap().isSpSkillOn());
}

}  // namespace
