// The battle's pause popup over a stage battle of a player logged in to the local game server: opened from the HUD button and the back key, the sound switch, continuing at the
// speed in force, and leaving the battle (the help-request end request, the lobby restored).
#include <memory>

#include "StageScreenHarness.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/GamePausePopControl.h"
#include "battle/flow/hud/InGameUI.h"
#include "data/text/TextData.h"
#include "social/requests/RequestData.h"
#include "toolkit/Sprite.h"

namespace {

using K = UI_InfoType;
constexpr int32_t kNormal1_2 = 66;

}  // namespace

class PausePopup : public StageScreenE2E {
protected:
    // Logged in, the stage started with the saved party, the battle fighting its first round.
    void IntoTheFight() {
        LogIn();
        // The speed button and the back key's pause come with the first stages cleared.
        for (int32_t s : TableDataManager::instance().get_WorldStageList(DungeonType::Normal, 1))
            UserMain::instance().set_StageStarNum(s, 3);
        TextData::InGameText.set(5, "Leave");
        TextData::InGameText.set(6, "Sound {0}");
        TextData::InGameText.set(7, "Continue");
        TextData::InGameText.set(8, "on");
        TextData::InGameText.set(9, "off");
        // The battle as the party screen hands it over: the stack saved, the screens released, the
        // HUD set up, the round fighting. (The fixture's saved party has no models to load a whole
        // fight with; the round is held open by its team counts.)
        GameData::SelectStage = StageData(kNormal1_2);
        UI().save_UI();
        UI().release_AllUI();
        BattleManager& bm = BattleManager::instance();
        bm.battleState = BattleState::InitBattle;
        UI().newUIMenu(UI_Type::GameUI, K::InGameUI);
        ASSERT_NE(UI().GameUiCont(), nullptr);
        UI().GameUiCont()->init_InGameUI();
        bm.m_nMyTeamCount = 1;
        bm.m_nEnemyTeamCount = 1;
        bm.m_fRoundPlayTime = 300.f;
        bm.battleState = BattleState::Battle;
        Main::instance().mainState = MainState::Game;
        Step(2);
        ASSERT_EQ(bm.battleState, BattleState::Battle);
        server->clearRequests();
    }

    static GamePausePopControl* Pause() {
        return dynamic_cast<GamePausePopControl*>(PopUpManager::instance().getLastPopUp());
    }
    static std::string PausePart(const char* path) {
        GamePausePopControl* p = Pause();
        eng::Object* o = p ? p->object()->Find(path) : nullptr;
        if (!o) return "<none>";
        if (auto* m = o->GetComponent<tk::TextMesh>()) return m->text();
        if (auto* s = o->GetComponent<tk::Sprite>()) return s->spriteName();
        return "<none>";
    }
    static float Scale() { return eng::Engine::instance().timeScale(); }
    static bool Music() { return SoundManager::instance().BgSoundOn; }
    static bool Effects() { return SoundManager::instance().EffSoundOn; }
    static int Saved(const char* key) { return platform::Settings::instance().GetInt(key, -1); }
};

TEST_F(PausePopup, TheHudButtonStopsTimeAndContinueResumesTheSpeedInForce) {
    IntoTheFight();
    for (int i = 0; i < 3 && BattleManager::instance().nSpeedUp != 3; ++i) ASSERT_TRUE(Click("SpeedBtn"));
    ASSERT_FLOAT_EQ(Scale(), 2.f);
    SoundManager::instance().BgmOn(true);
    SoundManager::instance().EffectOn(false);

    ASSERT_TRUE(Click("PauseBtn"));
    ASSERT_NE(Pause(), nullptr);
    EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::GamePause);
    EXPECT_FLOAT_EQ(Scale(), 0.f);
    const float timer = BattleManager::instance().m_fRoundPlayTime;
    Step(30);
    EXPECT_FLOAT_EQ(BattleManager::instance().m_fRoundPlayTime, timer) << "the round clock ran while paused";
    EXPECT_EQ(PausePart("EndBtn/Text"), "Leave");
    EXPECT_EQ(PausePart("ContinueBtn/Text"), "Continue");
    EXPECT_EQ(PausePart("SoundBtn/Text"), "Sound on");
    EXPECT_EQ(PausePart("SoundBtn/Icon"), GamePausePopControl::kSoundIconOn);

    // Only the channel that was on when the popup opened follows the switch.
    ASSERT_TRUE(Click("SoundBtn"));
    EXPECT_FALSE(Music());
    EXPECT_FALSE(Effects());
    EXPECT_EQ(PausePart("SoundBtn/Text"), "Sound off");
    EXPECT_EQ(PausePart("SoundBtn/Icon"), GamePausePopControl::kSoundIconOff);
    EXPECT_EQ(Pause()->object()->Find("SoundBtn")->GetComponent<tk::SlicedSprite>()->spriteName(),
              TextData::CommonButton_nOff);
    ASSERT_TRUE(Click("SoundBtn"));
    EXPECT_TRUE(Music());
    EXPECT_FALSE(Effects());

    ASSERT_TRUE(Click("ContinueBtn"));
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::GameResume);
    EXPECT_FLOAT_EQ(Scale(), 2.f);
    EXPECT_EQ(Saved("BGOn"), 1);
    EXPECT_EQ(Saved("FXOn"), 0);
    Step(30);
    EXPECT_LT(BattleManager::instance().m_fRoundPlayTime, timer);
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::Battle);
}

TEST_F(PausePopup, TheBackKeyOpensItAndPressedAgainContinues) {
    IntoTheFight();
    SoundManager::instance().BgmOn(false);
    SoundManager::instance().EffectOn(false);
    Back();
    ASSERT_NE(Pause(), nullptr);
    EXPECT_FLOAT_EQ(Scale(), 0.f);
    // Neither channel on: the switch shows off and turns both on.
    EXPECT_EQ(PausePart("SoundBtn/Text"), "Sound off");
    ASSERT_TRUE(Click("SoundBtn"));
    EXPECT_TRUE(Music());
    EXPECT_TRUE(Effects());
    EXPECT_EQ(PausePart("SoundBtn/Text"), "Sound on");
    Back();
    EXPECT_EQ(Popups(), 0);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_EQ(Saved("BGOn"), 1);
    EXPECT_EQ(Saved("FXOn"), 1);
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::Battle);
}

TEST_F(PausePopup, LeavingEndsInTheLobbyAndOnlyAHelpRequestTellsTheServer) {
    for (const bool help : {true, false}) {
        SCOPED_TRACE(help ? "help request" : "own stage");
        if (!help) Restart();
        IntoTheFight();
        UI().start_AutoRetry(DungeonType::Normal, 1);
        ASSERT_TRUE(GameData::bAutoRetry);
        if (help) GameData::SelRequestData = std::make_shared<RequestData>(7, kNormal1_2, 2002);
        ASSERT_TRUE(Click("PauseBtn"));
        ASSERT_TRUE(Click("EndBtn"));
        EXPECT_EQ(Popups(), 0);
        EXPECT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
        EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
        EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::Normal);
        EXPECT_FLOAT_EQ(Scale(), 1.f);
        EXPECT_FALSE(GameData::bAutoRetry);
        // The end request goes out without waiting: give it time to arrive, then count.
        RunUntil([&] { return !server->requests("StgEnd").empty(); }, 120);
        const std::vector<JsonValue> ends = Payloads("StgEnd");
        if (!help) {
            EXPECT_TRUE(ends.empty());
            continue;
        }
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].at("StgIdx"), kNormal1_2);
        EXPECT_EQ(ends[0].at("StgClr"), 0);
        EXPECT_EQ(ends[0].at("ReqUserID"), 2002);
        EXPECT_EQ(ends[0].at("ReqIdx"), 7);
        Step(30);
        EXPECT_EQ(Payloads("StgEnd").size(), 1u);
    }
}
