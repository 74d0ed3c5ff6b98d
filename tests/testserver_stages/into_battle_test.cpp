// From the party screen's start into the battle over the local game server: the start reply's
// waves, the saved screen stack, the loading states, the battle's first state with the party, the
// start counter, and a refused start.
#include <algorithm>
#include <cmath>

#include "StageScreenHarness.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/StageManager.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "platform/Log.h"

namespace {

using K = UI_InfoType;
constexpr int32_t kNormal1_2 = 66;  // its start reply: delayed entries in rounds 1 and 2
constexpr int32_t kDaily1_1 = 8257;  // its start reply: eight timed entries

}  // namespace

class IntoBattle : public StageScreenE2E {
protected:
    void OpenParty(int32_t stage) {
        OpenStage(stage);
        ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
        ASSERT_TRUE(dynamic_cast<UI_NormalStgEnterSetParty*>(UI().NowUiBase()));
    }
    // Start with the saved party (three of the ten heroes): the few-heroes question, then Yes.
    void StartWithSavedParty() {
        ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
        ASSERT_EQ(PopupText(), "Start with fewer heroes?");
        ASSERT_TRUE(Click("btn_Yes"));
    }
    bool Entered(MainState s) const { return std::find(mainStates.begin(), mainStates.end(), s) != mainStates.end(); }
};

TEST_F(IntoBattle, TheStartReplyLoadsTheWavesReleasesTheScreensAndEntersTheBattle) {
    LogIn();
    const int64_t stamina = UserMain::instance().playerPoint(MoneyType::WtBell);
    ASSERT_EQ(stamina, 41);
    OpenParty(kNormal1_2);
    StartWithSavedParty();
    ASSERT_TRUE(RunUntil([&] { return Entered(MainState::Game); })) << "the battle was not entered";

    // The reply: the stamina total, the gold bonus event, the waves by round.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::WtBell), 35);
    EXPECT_EQ(GameData::StageEventData.AddGoldPer, 10);
    EXPECT_TRUE(GameData::StageEventData.bAddGoldEvent);
    StageManager& stage = StageManager::instance();
    EXPECT_FALSE(stage.WaveList(BattleRound::Round1).empty());
    EXPECT_FALSE(stage.WaveList(BattleRound::Round2).empty());
    EXPECT_FALSE(stage.bCounterAttackBoss());

    // The screens: the stack saved for the way back (the lobby survives a battle, the stage
    // screens do not), every screen released and the battle's own HUD opened, the loading view up.
    EXPECT_EQ(UI().saveStack(), std::vector<K>{K::Lobby_Menu});
    EXPECT_EQ(UI().GetBaseLitCount(), 1);
    EXPECT_TRUE(dynamic_cast<InGameUI*>(UI().NowUiBase()));
    EXPECT_TRUE(UI().GetLoadingUIActive());
    // Main: the loading state first, the battle state once the stage's map is in.
    const auto load = std::find(mainStates.begin(), mainStates.end(), MainState::LoadGame);
    const auto game = std::find(mainStates.begin(), mainStates.end(), MainState::Game);
    ASSERT_NE(load, mainStates.end());
    EXPECT_LT(load, game);
    EXPECT_EQ(CastleManager::instance().nowMapID(), TableDataManager::instance().get_StageTableData(kNormal1_2)->mapID());
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::LoadUnit);
    // The party handed to the battle in slot order, the power-up flag decided.
    ASSERT_TRUE(GameData::battlePartyList.has_value());
    EXPECT_EQ(*GameData::battlePartyList, (std::vector<int32_t>{2, 1, 5}));
    EXPECT_EQ(GameData::nAutoRetryCount, 1);
    EXPECT_EQ(server->lastStageParty(1001), std::optional<std::string>("[2,1,5]"));

    // Once the models are in, the heroes stand on the map slots a party of three takes.
    ASSERT_TRUE(RunUntil([] { return BattleManager::instance().battleState != BattleState::LoadUnit; }));
    EXPECT_EQ(Main::instance().mainState, MainState::Game) << "the battle gave up";
    std::vector<int32_t> slots, heroes;
    for (const auto& hero : UnitManager::instance().heroUnitList) {
        slots.push_back(hero->roundStartPos());
        heroes.push_back(hero->get_UnitTable()->tableID);
        const eng::Vector3 at = CastleManager::instance().getHeroStartPos(BattleRound::Start, hero->roundStartPos());
        EXPECT_LT(std::hypot(hero->get_Pos().x - at.x, hero->get_Pos().z - at.z), 0.5f) << "hero " << heroes.back();
    }
    EXPECT_EQ(heroes, (std::vector<int32_t>{2, 1, 5}));
    EXPECT_EQ(slots, (std::vector<int32_t>{3, 0, 4}));
}

TEST_F(IntoBattle, ADailyDungeonsWavesAreAllTimed) {
    LogIn();
    // The daily dungeon list's reply leaves the world's record with the day's entries (2).
    JsonValue list;
    ASSERT_TRUE(JsonParse(R"({"ComStgLst": [[8256, 0, 16777215, 5, 0, 0, "", "", "Gold Mine", "Gold every day.", "world/d1.png", 2]]})", list));
    UserMain::instance().set_DungeonData(list);
    ASSERT_EQ(UserMain::instance().get_DungeonEnterCount(8256), 2);
    OpenParty(kDaily1_1);
    ASSERT_TRUE(Tap(TopPart("ListScroll/List/Hero_1")));  // no daily party saved yet
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return Entered(MainState::LoadGame); }));
    StageManager& stage = StageManager::instance();
    EXPECT_EQ(stage.waveTimeList()->size(), 8u);
}

TEST_F(IntoBattle, EveryStartCountsAndARefusedStartLeavesThePartyScreenAsItWas) {
    LogIn();
    GameData::nAutoRetryCount = 4;  // three starts made under auto retry before
    UI().start_AutoRetry(DungeonType::Normal, 4);
    server->setFault({"StgStart", testserver::FaultKind::ResultCode, 301, 1});
    OpenStage(kNormal1_2);  // auto retry presses start on both screens by itself
    ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty() && Popups() > 0; }));
    EXPECT_EQ(Stack().back(), K::NormalStageSetPartyEnter);
    EXPECT_EQ(UI().GetBaseLitCount(), 3);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(GameData::nAutoRetryCount, 4);
    EXPECT_TRUE(UI().saveStack().empty());

    // The auto-retry button of a fresh screen: starts auto retry and presses start at once.
    Restart();
    LogIn();
    OpenParty(kNormal1_2);
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kAutoRetry));
    EXPECT_TRUE(GameData::bAutoRetry);
    EXPECT_EQ(Popups(), 0);  // no few-heroes question: the start went out
    ASSERT_TRUE(RunUntil([&] { return Entered(MainState::LoadGame); }));
    EXPECT_EQ(server->requests("StgStart").size(), 1u);
    EXPECT_EQ(GameData::nAutoRetryCount, 1);
    EXPECT_TRUE(GameData::bAutoRetry);
}

TEST_F(IntoBattle, AStartReplyWithNoMonsterToFightEndsOnThePopupWithNoBattleAndNoStageEnd) {
    const std::string head = R"({"Data": {"ResultCode": 0, "CnsmGds": 8, "CnsmGdsptn": 35, "BufLst": {"1": 1000, "2": 0}, "BufEvtLst": {"1": 1, "2": 0})";
    const std::pair<const char*, std::string> cases[] = {
        {"missing", head + "}}"},
        {"not a list", head + R"(, "WvLst": {"Rnd": 1, "MonLoc": 1, "MonIdx": 143}}})"},
        {"empty", head + R"(, "WvLst": []}})"},
        {"every record refused", head + R"(, "WvLst": [{"Rnd": 9, "MonLoc": 1, "MonIdx": 143}, {"Rnd": 0, "MonLoc": 2, "MonIdx": 143}]}})"},
        {"no monster named", head + R"(, "WvLst": [{"Rnd": 1, "MonLoc": 1, "MonIdx": 0}]}})"},
    };
    LogIn();
    OpenParty(kNormal1_2);
    size_t starts = 0;
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server->setReply("StgStart", reply);
        platform::LogCapture log;
        StartWithSavedParty();
        ++starts;
        ASSERT_TRUE(RunUntil([&] { return server->requests("StgStart").size() == starts && Popups() > 0; }));
        Step(30);
        EXPECT_TRUE(log.containsSubstr("StgStart: the reply's wave list")) << name;
        // The popup over the party screen as it was: no battle, nothing saved for a way back.
        EXPECT_EQ(Popups(), 1);
        EXPECT_EQ(Stack().back(), K::NormalStageSetPartyEnter);
        EXPECT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_FALSE(Entered(MainState::LoadGame));
        EXPECT_TRUE(UI().saveStack().empty());
        EXPECT_FALSE(UI().GetLoadingUIActive());
        EXPECT_TRUE(server->requests("StgEnd").empty());
        ASSERT_TRUE(Click("btn_OK"));
        EXPECT_EQ(Popups(), 0);
    }
    // A playable reply from the same screen still starts the stage.
    server->clearReplies();
    StartWithSavedParty();
    ASSERT_TRUE(RunUntil([&] { return Entered(MainState::LoadGame); }));
}

TEST_F(IntoBattle, AStageMapThatDoesNotLoadEndsOnThePopupBackInTheLobby) {
    const std::filesystem::path fixtures = TestDataDir() / "expansion";
    // The stage's map file in a copy of the expansion folder: gone (an id no bundle has), not
    // JSON, or a scene without a map descriptor.
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"no bundle", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
        {"broken bundle", [](const std::filesystem::path& file) { std::ofstream(file) << "{\"assets\": [{\"name\""; }},
        {"no descriptor",
         [&](const std::filesystem::path& file) {
             std::filesystem::copy_file(fixtures / "mapdata" / "map_3.json", file,
                                        std::filesystem::copy_options::overwrite_existing);
         }},
    };
    bool first = true;
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        if (!first) Restart();
        first = false;
        const std::filesystem::path copy = m_dir.path() / "expansion";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(fixtures, copy, std::filesystem::copy_options::recursive);
        eng::ExpansionFiles::SetPaths(copy.string());
        LogIn();
        const StageTableData* row = TableDataManager::instance().get_StageTableData(kNormal1_2);
        ASSERT_NE(row, nullptr);
        spoil(copy / "mapdata" / ("map_" + std::to_string(row->mapID()) + ".json"));
        OpenParty(kNormal1_2);
        platform::LogCapture log;
        StartWithSavedParty();
        ASSERT_TRUE(RunUntil([&] { return Entered(MainState::LoadGame); }));
        // Well within the battle's own wait: the failed load ends it.
        int frames = 0;
        ASSERT_TRUE(RunUntil([&] { return ++frames && Entered(MainState::EndGame) && Popups() > 0; }));
        EXPECT_LT(float(frames) * kDt, BattleManager::kWaitLimit);
        Step(30);
        EXPECT_TRUE(log.containsSubstr("CastleManager: map " + std::to_string(row->mapID()))) << name;
        EXPECT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_FALSE(Entered(MainState::Game));
        EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
        EXPECT_EQ(Popups(), 1);
        EXPECT_TRUE(server->requests("StgEnd").empty());
        ASSERT_TRUE(Click("btn_OK"));
    }
}
