// The application object, driven as the player and the platform drive it: the scene "Game" loads,
// the language and low mode are chosen, states run their entry actions, the back key follows its
// rules, and a restart releases the managers.
#include "app/shell/ShellHarness.h"

#include "modes/tap/TapManager.h"
#include "engine/Bundles.h"
#include "platform/Log.h"
#include "test_support/FixtureWorld.h"
#include "test_support/NetRecorder.h"
#include "test_support/TestData.h"

namespace {

using eng::SystemLanguage;

// The language, the saved keys and the memory size are read while booting, so the tests set them
// before the boot. Tests that boot once per case rebuild the world first, as the managers are
// shared objects that would carry one case's state into the next.
class MainShell : public ShellHarness {
protected:
    // The lobby's touch effects the effect manager has made.
    static std::vector<eng::Object*> TouchEffects() {
        std::vector<eng::Object*> out;
        for (eng::Object* o : EffectManager::instance().object()->children())
            if (o->name() == EffectManager::kTouchEffect) out.push_back(o);
        return out;
    }
};

TEST_F(MainShell, WakesWithSavedOrSystemLanguageAndLoadsItsTexts) {
    struct Case {
        const char* name;
        int saved;  // -1: no saved key
        SystemLanguage system;
        const char* country;
        SupportLanguage expected;
        const char* folder;
    };
    // A saved value counts only when it is a supported language: 4 gives ja although the system is
    // German, while 42 falls through to the system's Thai. Without a saved key the system's own
    // language decides, and one outside the list ends at en.
    const Case cases[] = {
        {"traditional chinese by country", -1, SystemLanguage::ChineseTraditional, "TW", SupportLanguage::zh_tw, "zh_tw"},
        {"chinese elsewhere", -1, SystemLanguage::Chinese, "cn", SupportLanguage::zh_cn, "zh_cn"},
        {"korean device", -1, SystemLanguage::Korean, "", SupportLanguage::ko, "ko"},
        {"unlisted language", -1, SystemLanguage::Other, "", SupportLanguage::en, "en"},
        {"saved wins over system", 4, SystemLanguage::German, "", SupportLanguage::ja, "ja"},
        {"unsupported saved value", 42, SystemLanguage::Thai, "", SupportLanguage::th, "th"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        RegisterGameScene();
        platform::Settings::instance().DeleteAll();
        if (c.saved >= 0) platform::Settings::instance().SetInt("LggCd", c.saved);
        eng::SystemInfo::systemLanguage = c.system;
        NativeBinding::s_country = c.country;
        // The folder's name is written into its own texts, so for ko the popup reads "Quit ko?"
        // and shows which folder was loaded. The files must be there before Boot().
        WriteTexts(c.system, c.folder, std::string(" ") + c.folder);
        Boot();
        EXPECT_EQ(Main::instance().language, c.expected);
        // The choice is saved back whatever its source, so the unusable 42 is replaced by the
        // number of th.
        EXPECT_EQ(platform::Settings::instance().GetInt("LggCd", -1), int(c.expected));
        EXPECT_EQ(TextData::PopUpText.get(5), std::string("Quit ") + c.folder + "?");
        EXPECT_EQ(AssetManager::instance().textSpriteRequests(), std::vector<SupportLanguage>{c.expected});
    }
}

TEST_F(MainShell, InitIsReachedOnlyThroughTheTextSpriteCallback) {
    // With the sprites held back the boot stays at CheckLang through the three frames, and the
    // title music hasn't begun.
    AssetManager::instance().holdTextSprites = true;
    ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
    Step(3);
    EXPECT_EQ(Main::instance().mainState, MainState::CheckLang);
    EXPECT_EQ(SoundManager::instance().currentBGM(), SoundIndex::NONE);

    // One callback was waiting. It runs Init inside this call: the checks below pass with no frame
    // in between.
    EXPECT_EQ(AssetManager::instance().completeTextSprites(), 1);
    EXPECT_EQ(Main::instance().mainState, MainState::Init);
    EXPECT_EQ(SoundManager::instance().currentBGM(), SoundIndex::BGM_Title);
    EXPECT_EQ(NativeListener::instance().initCount(), 1);
    EXPECT_EQ(eng::Engine::instance().targetFrameRate(), 30);

    Step(1);  // the title flow starts on the frame after Init
    EXPECT_EQ(Main::instance().mainState, MainState::Title);
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::PlatformLogin);
    EXPECT_FALSE(eng::SystemInfo::screenSleepAllowed);
}

TEST_F(MainShell, LowModeBySavedKeyOrByMemory) {
    struct Case {
        const char* name;
        int saved;  // -1: never saved
        int memoryMb;
        bool low;
        int keyAfter;  // -1: still absent
    };
    // A saved key wins over the memory size both ways. Without one the memory decides, and only
    // low mode is written down, so the 4096 MB device has no key afterwards and its memory would
    // decide again at the next start.
    const Case cases[] = {
        {"2048 MB, never saved: on and saved", -1, 2048, true, 1},
        {"4096 MB, never saved: off, nothing saved", -1, 4096, false, -1},
        {"saved 0 on a small device stays off", 0, 2048, false, 0},
        {"saved 1 on a big device is on", 1, 4096, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        RegisterGameScene();
        platform::Settings::instance().DeleteAll();
        if (c.saved >= 0) platform::Settings::instance().SetInt("LowMode", c.saved);
        eng::SystemInfo::systemMemorySize = c.memoryMb;
        BootToLobby();
        EXPECT_EQ(Main::instance().isLowModeOption(), c.low);
        // Saving the switch for the first time asks the lobby to rebuild its view.
        EXPECT_EQ(LobbyManager::instance().ChangeFlag, c.saved < 0 && c.low);
        EXPECT_EQ(platform::Settings::instance().HasKey("LowMode") ? platform::Settings::instance().GetInt("LowMode") : -1,
                  c.keyAfter);
        // What the player notices: a tap in the lobby shows the touch effect only outside low mode,
        // and always clicks.
        eng::Input::instance().Tap({640.f, 400.f});
        Step(2);
        EXPECT_EQ(TouchEffects().size(), c.low ? 0u : 1u);
        EXPECT_EQ(SoundManager::instance().playedSounds(), std::vector<SoundIndex>{SoundIndex::Menu_button});
    }
}

TEST_F(MainShell, TouchEffectLandsOnTheGuiCameraWorldPoint) {
    BootToLobby();
    // The tap is 100 pixels right of and 50 below the middle (640, 400). At 640 / 800 = 0.8 units
    // a pixel that is 80 and -40 from the camera, which stands at x = -2000.
    eng::Input::instance().Tap({640.f + 100.f, 400.f - 50.f});
    Step(2);
    const std::vector<eng::Object*> made = TouchEffects();
    ASSERT_EQ(made.size(), 1u);
    const eng::Vector3 p = made[0]->transform().position();
    EXPECT_FLOAT_EQ(p.x, -2000.f + 80.f);  // 640 units over 800 pixels
    EXPECT_FLOAT_EQ(p.y, -40.f);
    EXPECT_FLOAT_EQ(p.z, -2000.f);
}

TEST_F(MainShell, StateEntryActions) {
    NetRecorder net;  // the web client, answered by hand
    const auto challengerLists = [&net] {
        size_t n = 0;
        for (const auto& r : net.requests()) n += r.type == NetRequest::BloodsChallengersLst;
        return n;
    };
    BootToLobby();
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack(), std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu});
    // The lobby state asked for the league's top players (the boot answered them).
    EXPECT_TRUE(ColosseumOfBloodManager::instance().IsCheckReset());
    EXPECT_EQ(challengerLists(), 0u);
    EXPECT_EQ(GameData::loadPlayerPrefsCount, 1);

    struct MapCase {
        MainState state;
        int map;
    };
    // Each of these states has a map number of its own. The loader gets it as a name such as
    // "map_504", the castle manager as the plain number, and both are checked since the two have
    // to agree.
    const MapCase maps[] = {{MainState::LoadUserBattle, 504},      {MainState::LoadElbaBattle, 503},
                            {MainState::LoadGuildBattle, 505},     {MainState::LoadThreeUserBattle, 509},
                            {MainState::LoadRankBattle15, 511},    {MainState::ServerWorldBoss, 606},
                            {MainState::LoadColosseumOfBloodBattle, 512}, {MainState::LoadChallengeTower, 608},
                            {MainState::LoadRebirthBattle, 609}};
    for (const MapCase& c : maps) {
        Main::instance().set_State(c.state);
        EXPECT_EQ(AssetManager::instance().loadMapName(), "map_" + std::to_string(c.map)) << MainStateName(c.state);
        EXPECT_EQ(CastleManager::instance().nowMapID(), c.map);
    }
    // Held in a signed 16-bit number, 40000 would turn into -25536 and the name into "map_-25536".
    // The id has to be in place before set_State(), which builds the name from it at once.
    RaidManager::instance().MapTableID = 40000;  // beyond the signed 16-bit range
    Main::instance().set_State(MainState::LoadRealRaid);
    EXPECT_EQ(AssetManager::instance().loadMapName(), "map_40000");

    struct BattleCase {
        MainState state;
        BattleState battle;
        bool gc;
    };
    // gc marks the entries on which the shell unloads assets itself, besides the unload by the
    // battle's load state: two unloads in all, or one for the guild raid and the real raid.
    const BattleCase battles[] = {
        {MainState::Game, BattleState::LoadUnit, true},
        {MainState::UserBattle, BattleState::LoadUserBattleUnit, true},
        {MainState::ElbaBattle, BattleState::LoadElbaBattleUnit, true},
        {MainState::GuildBattle, BattleState::LoadGuildBattleUnit, true},
        {MainState::GuildRaid, BattleState::LoadGuildRaidUnit, false},
        {MainState::RealRaid, BattleState::LoadRealRaidUnit, false},
        {MainState::ThreeUserBattle, BattleState::LoadThreeBattleUnit, true},
        {MainState::RankBattle15, BattleState::LoadRankBattle15Unit, true},
        {MainState::ServerWorldBossBattle, BattleState::LoadServerWorldBossBattleUnit, true},
        {MainState::CTBossBattle, BattleState::Load_CTBossUnit, true},
        {MainState::ColosseumOfBloodBattle, BattleState::LoadColosseumOfBloodBattleUnit, true},
        {MainState::ChallengeTowerBattle, BattleState::LoadChallengeTowerBattleUnit, true},
        {MainState::RebirthBattle, BattleState::LoadRebirthBattleUnit, true},
    };
    for (const BattleCase& c : battles) {
        SCOPED_TRACE(std::string(MainStateName(c.state)));
        // A stage is set anew for every state, so that the clearing done by RealRaid has something
        // to clear.
        GameData::SelectStage = StageData(1);
        const int gcBefore = AssetManager::instance().unloadCount();
        Main::instance().set_State(c.state);
        EXPECT_EQ(BattleManager::instance().battleState, c.battle);
        // The shell cleans memory on most battle entries, the battle's load state always.
        EXPECT_EQ(AssetManager::instance().unloadCount() - gcBefore, c.gc ? 2 : 1);
        if (c.state == MainState::RealRaid) {
            EXPECT_FALSE(GameData::SelectStage.has_value());
        }
    }

    // Leaving a battle restores the saved screens and reads Menu, without the lobby entry action.
    Main::instance().set_State(MainState::EndGame);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    // The count still covers the whole test, so neither the boot nor the way back through EndGame
    // has asked for this list.
    EXPECT_EQ(challengerLists(), 0u);
    EXPECT_EQ(GameData::savePlayerPrefsCount, 1);
}

TEST_F(MainShell, StateChangesAreLoggedOnlyInDebugAndHideTheTicker) {
    BootToLobby();
    platform::LogCapture log;
    Main::instance().set_State(MainState::LoadUserBattle);
    EXPECT_FALSE(log.containsSubstr("Main set_State:"));
    EXPECT_FALSE(UI().NoticeUiCont()->object()->activeSelf());
    TextData::debug = true;
    Main::instance().set_State(MainState::LoadElbaBattle);
    TextData::debug = false;
    EXPECT_TRUE(log.containsSubstr("Main set_State:LoadElbaBattle"));
}

TEST_F(MainShell, StageBattleWithoutAStageRowLoadsNoMap) {
    BootToLobby();
    GameData::SelectStage = StageData(12345);
    Main::instance().set_State(MainState::LoadGame);
    EXPECT_TRUE(AssetManager::instance().loadMapName().empty());
    // First a stage index without a table row, now no stage at all: both leave the map name empty
    // and nowMapID() at -1, its value with no map.
    GameData::SelectStage.reset();
    Main::instance().set_State(MainState::LoadCTBoss);
    EXPECT_TRUE(AssetManager::instance().loadMapName().empty());
    EXPECT_EQ(CastleManager::instance().nowMapID(), -1);
}

TEST_F(MainShell, LanguageChangeRestartsThroughTheTextSprites) {
    WriteTexts(SystemLanguage::Japanese, "ja", " ja");
    BootToLobby();
    Main::instance().setLanguage(SupportLanguage::ja);
    EXPECT_EQ(platform::Settings::instance().GetInt("LggCd"), int(SupportLanguage::ja));
    // Held before the restart, so that the state between asking for the sprites and Init can be
    // looked at. The argument true sends the restart back through CheckLang and so makes it wait
    // for the sprites again.
    AssetManager::instance().holdTextSprites = true;
    Main::instance().restartGame(true);
    EXPECT_EQ(Main::instance().mainState, MainState::CheckLang);
    EXPECT_EQ(NetManager::instance().releaseNetErrTextCount(), 1);
    // The texts are already Japanese while the sprites are still out, so they are read before
    // Init.
    EXPECT_EQ(TextData::PopUpText.get(5), "Quit ja?");
    AssetManager::instance().completeTextSprites();
    EXPECT_EQ(Main::instance().mainState, MainState::Init);
    // The screen manager was built anew: nothing of the old lobby remains.
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(UI().GetBaseLitCount(), 0);
}

}  // namespace

namespace {
// The fixture expansion's maps and the fixture tables' stages.
void UseFixtureMaps() { eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string()); }
// Loads table 12 from the fixture message. ASSERT_TRUE needs a function returning void, and on
// failure it leaves this helper only, so a caller that needs rows checks for them itself.
void UseFixtureStages() {
    std::string error;
    ASSERT_TRUE(TableDataManager::instance().loadData(12, FixtureWorld::Message(12), &error)) << error;
}
// Runs at most 60 frames of 1/30 s, two seconds of game time, and stops as soon as the castle
// manager has its map. False means that the map didn't come in time.
bool MapArrived() {
    return eng::Engine::instance().RunUntil([] { return CastleManager::instance().isMapInfo(); }, 60, 1.f / 30.f);
}
}  // namespace

TEST_F(MainShell, ALoadedMapMovesALoadingStateOnToItsBattleAndLeavesTheLobbyAsItIs) {
    UseFixtureMaps();
    BootToLobby();
    UseFixtureStages();
    Main::instance().set_State(MainState::LoadUserBattle);
    ASSERT_TRUE(MapArrived());
    EXPECT_EQ(Main::instance().mainState, MainState::UserBattle);
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::LoadUserBattleUnit);

    Main::instance().set_State(MainState::EndGame);
    ASSERT_EQ(Main::instance().mainState, MainState::Menu);
    // 504 is the map LoadUserBattle has just used, but here no loading state is waiting for it. So
    // it is the state, not the map, that decides whether a battle begins.
    CastleManager::instance().LoadMap(504);
    ASSERT_TRUE(MapArrived());
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    // In the lobby a map named after its id puts the lobby camera on its first anchor.
    ASSERT_NE(CameraManager::instance(), nullptr);  // the scene's own
    EXPECT_EQ(CameraManager::instance()->mainCameraTrans()->parent(), CastleManager::instance().MapCameraTrans(0));
}

TEST_F(MainShell, AStageBattleLoadsItsMapEntersGameAndRunsTheBattleEveryFrame) {
    UseFixtureMaps();
    BootToLobby();
    UseFixtureStages();
    const auto& stages = TableDataManager::instance().Dic_StageTableData;
    ASSERT_FALSE(stages.empty());
    // The first row of the table serves as the stage, so the expected map name comes from the same
    // row and no stage number is fixed here.
    const StageTableData& stage = stages.begin()->second;
    GameData::SelectStage = StageData(stage.stageIndex());
    Main::instance().set_State(MainState::LoadGame);
    EXPECT_EQ(AssetManager::instance().loadMapName(), "map_" + std::to_string(stage.mapID()));
    ASSERT_TRUE(MapArrived());
    EXPECT_EQ(Main::instance().mainState, MainState::Game);
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::LoadUnit);
    // The battle may have been updated while the map was arriving, so the count is taken as a
    // difference: five frames, five updates.
    const int before = BattleManager::instance().updateCount();
    Step(5);
    EXPECT_EQ(BattleManager::instance().updateCount(), before + 5);
}
