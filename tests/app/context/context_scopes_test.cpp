// The game context's two scopes over the game's own managers: the restart table in the game's
// order with everything else listed as kept, what a restart keeps, and a fresh start that makes
// everything new — safe to run as the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "app/TitleManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "net/NetManager.h"
#include "net/PacketForm.h"
#include "net/URLData.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"

namespace {

class ContextScopes : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(ContextScopes, EveryRegisteredNameIsInTheRestartTableOrKeptAcrossIt) {
    const GameContext& context = GameContext::current();
    ASSERT_FALSE(context.restartTable().empty());
    EXPECT_GE(context.registered().size(), 40u);
    for (const std::string& name : context.unlisted()) ADD_FAILURE() << name << " is neither restarted nor kept";
    // A kept entry names something registered, and says why.
    for (const GameContext::Kept& kept : context.keptAcrossRestart()) {
        bool known = false;
        for (const auto& [name, kind] : context.registered()) known = known || name == kept.name;
        EXPECT_TRUE(known) << kept.name << " is kept but never registered";
        EXPECT_NE(std::string(kept.why), "") << kept.name;
    }
}

TEST_F(ContextScopes, TheRestartRunsTheGamesCleanUpInItsOrder) {
    std::vector<std::string> order;
    for (const GameContext::RestartStep& step : GameContext::current().restartTable()) order.push_back(step.name);
    const std::vector<std::string> expected = {
        "GameData",    "NetSockets",   "Main",         "UIManager",           "PopUpManager",
        "BattleManager", "TableDataManager", "TapManager", "UserMain",         "TutoManager",
        "UITalkManager", "GameData",    "ElbaManager",  "LobbyManager", "TownManager",         "FreeCompanyManager_2",
        "AccountManager", "LevelPackageManager", "EventManager", "AssetManager"};
    EXPECT_EQ(order, expected);
}

TEST_F(ContextScopes, ARestartReleasesTheAccountAndTablesAndKeepsTheRest) {
    UserMain::instance().UserID(1001);
    TableDataManager::instance().Dic_GuildBuffTableData.set(1, GuildBuffTableData(1, StageEventType::AD, 5));
    TitleManager::instance().isReloadData = true;
    DefineClass::MAX_BATTLETIME = 123;
    URLData::PNID = "device";
    GameData::OpenNaverCafe = true;
    const int32_t seq = PacketForm::gNSeqIndex;
    GameContext::current().Restart();
    EXPECT_EQ(UserMain::instance().UserID(), 0);
    EXPECT_EQ(GameData::OpenNaverCafe, false);
    // The table store is made anew; the title manager, the constants, the device id and the
    // sequence number are what the restart keeps.
    EXPECT_EQ(TableDataManager::instance().Dic_GuildBuffTableData.size(), 0u);
    EXPECT_TRUE(TitleManager::instance().isReloadData);
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, 123);
    EXPECT_EQ(URLData::PNID, "device");
    EXPECT_EQ(PacketForm::gNSeqIndex, seq);
}

TEST_F(ContextScopes, AFreshStartMakesEverythingNew) {
    UserMain::instance().UserID(1001);
    TitleManager::instance();
    const int32_t battleTime = DefineClass::MAX_BATTLETIME;
    DefineClass::MAX_BATTLETIME = battleTime + 1;
    URLData::PNID = "device";
    GameData::MonthPayRewardNum = 7;
    PacketForm::gNSeqIndex = 40;
    TextData::TitleText.set(3, "kept?");
    eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
    ASSERT_NE(TimeManager::instance(), nullptr);

    GameContext::current().Fresh();
    EXPECT_TRUE(GameContext::current().madeMembers().empty());
    EXPECT_EQ(TimeManager::instance(), nullptr);
    EXPECT_EQ(UserMain::instance().UserID(), 0);
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, battleTime);
    EXPECT_EQ(URLData::PNID, "");
    EXPECT_EQ(GameData::MonthPayRewardNum, 100);
    EXPECT_EQ(PacketForm::gNSeqIndex, 1);
    EXPECT_EQ(TextData::TitleText.get(3), "");
}

// The program's end: a fresh start releases everything while the stand-in layers still live, and
// what the statics destroy afterwards finds nothing of the game left to reach.
TEST(ContextAtExit, AFreshStartAtTheProgramsEndExitsCleanly) {
    // A child of its own (not a fork of this process, which may run the web client's thread).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RegisterGameScene();
            eng::SceneManager::instance().LoadScene("Game");
            eng::Engine::instance().RunFrames(3, 1.f / 30.f);
            NetManager::instance();
            UserMain::instance().UserID(5);
            GameContext::current().Fresh();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
