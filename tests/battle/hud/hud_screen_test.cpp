/*
 * Checks what a player sees and presses on the battle HUD: which buttons each screen shows, what
 * they change in the battle and in saved settings, how the timer and texts run, and how the icon
 * rows are laid out. A test usually grants stage stars, opens one kind of HUD, then drives it
 * through button presses, facade calls or fields written straight into the battle object, and
 * reads the widgets back by path. Anything animated or followed from frame to frame needs frames
 * run before it is read. The small fixtures add readers for the timer label and the icon row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "battle/flow/WaveMonData.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/HudParts.h"
#include "data/DungeonType.h"
#include "data/rows/StageData.h"
#include "data/text/TextData.h"
#include "player/records/GameData.h"
#include "battle/hud/HudFixture.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"
#include "ui/TransManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "data/DefineClass.h"

namespace {
using K = UI_InfoType;
using S = BattleState;

// Adds nothing to the shared fixture; it gives the button tests a suite of their own.
struct HudButtons : HudFixture {};

// Who sees the auto, pause and speed buttons, by screen and by the first two stages' stars.
TEST_F(HudButtons, AutoPauseAndSpeedFollowTheFirstStagesStars) {
    struct Case {
        const char* name;
        K kind;
        bool star65, star66;
        bool autoShown, pauseShown, speedShown;
    };
    // On the stage HUD, stage 65 opens auto and pause together and stage 66 opens speed. Other
    // screens have rules of their own: the two raids and the world boss allow pause without stars,
    // rank 15 and the colosseum hide auto even with them, and three lanes hides speed even with
    // them.
    const Case cases[] = {
        {"stage, no stars", K::InGameUI, false, false, false, false, false},
        {"stage, 1-1 only", K::InGameUI, true, false, true, true, false},
        {"stage, 1-1 and 1-2", K::InGameUI, true, true, true, true, true},
        {"boss stage, no stars", K::InGameBossUI, false, false, true, false, true},
        {"elba, no stars", K::InGameElbaUI, false, false, true, false, true},
        {"rank 5, no stars", K::InGamePvpUI, false, false, true, false, true},
        {"rank 15, no stars", K::InGameRankBattle15UI, false, false, false, false, true},
        {"rank 15, stars", K::InGameRankBattle15UI, true, true, false, true, true},
        {"tower, no stars", K::InGameChallengeTowerUI, false, false, true, false, true},
        {"rebirth, no stars", K::InGameRebirthUI, false, false, true, false, true},
        {"colosseum, stars", K::InGameColosseumUI, true, true, false, true, true},
        {"guild raid, no stars", K::InGameRaidUI, false, false, true, true, true},
        {"real raid, no stars", K::InGameRealRaidUI, false, false, true, true, false},
        {"world boss, no stars", K::InGameServerWorldBossUI, false, false, true, true, true},
        {"three lanes, stars", K::InGameThreeBattleUI, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from a fresh context, so stars and open screens do not carry over. The
        // time manager and the UI manager have to be set up again before a HUD is opened.
        GameContext::current().Fresh();
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        UIManager::instance();
        Stars(65, c.star65 ? 3 : 0);
        Stars(66, c.star66 ? 3 : 0);
        ASSERT_NE(Open(c.kind), nullptr);
        EXPECT_EQ(Shown("AutoBtn"), c.autoShown);
        EXPECT_EQ(Shown("PauseBtn"), c.pauseShown);
        EXPECT_EQ(Shown("SpeedBtn"), c.speedShown);
    }
}

TEST_F(HudButtons, SpeedCyclesThroughThreeLevelsWithLabelSpriteAndTimeScale) {
    Stars(65, 3);
    Stars(66, 3);
    // The level is held twice, in the battle and in the player's data. Both are set to the same
    // start so the first label does not depend on which one the HUD reads.
    BM().nSpeedUp = 1;
    GameData::nSpeedUp = 1;
    ASSERT_NE(Open(K::InGameUI), nullptr);
    EXPECT_EQ(Text("SpeedBtn/Num"), "x1");
    EXPECT_EQ(SpriteName("SpeedBtn/Label"), "Ingame_X1.5_off");
    struct Step {
        int level;
        const char* label;
        const char* sprite;
        float scale;
    };
    // The level goes 1, 2, 3 and back to 1. The label gives the level and not the real time scale:
    // "x2" runs at 1.2 and "x3" at 2. The sprite knows just two looks, off at level 1 and on above
    // it.
    const Step steps[] = {{2, "x2", "Ingame_X1.5_on", 1.2f}, {3, "x3", "Ingame_X1.5_on", 2.f}, {1, "x1", "Ingame_X1.5_off", 1.f}};
    for (const Step& s : steps) {
        ASSERT_TRUE(Press("SpeedBtn"));
        EXPECT_EQ(BM().nSpeedUp, s.level);
        EXPECT_EQ(GameData::nSpeedUp, s.level);
        EXPECT_EQ(Text("SpeedBtn/Num"), s.label);
        EXPECT_EQ(SpriteName("SpeedBtn/Label"), s.sprite);
        EXPECT_FLOAT_EQ(eng::Engine::instance().timeScale(), s.scale);
    }
}

TEST_F(HudButtons, AutoToggleReachesTheBattleAndIsKept) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    ASSERT_TRUE(Press("AutoBtn"));
    EXPECT_TRUE(BM().bAuto);
    EXPECT_TRUE(GameData::bBattleAuto);
    // The second press shows that the button flips the value, and that the kept copy follows it in
    // both directions.
    ASSERT_TRUE(Press("AutoBtn"));
    EXPECT_FALSE(BM().bAuto);
    EXPECT_FALSE(GameData::bBattleAuto);
}

TEST_F(HudButtons, ChallengeTowerPausesButItsAutoToggleDoesNothing) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameChallengeTowerUI, S::initChallengeTowerBattle), nullptr);
    BM().battleState = S::ChallengeTowerBattle;
    // The button is shown on this screen and the press goes through, so the unchanged flag means
    // the battle ignored it.
    ASSERT_TRUE(Press("AutoBtn"));
    EXPECT_FALSE(BM().bAuto);
    ASSERT_TRUE(Press("PauseBtn"));
    EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::GamePause);
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    EXPECT_EQ(PopupRecord::Current().requests()[0].popup, PopUpUI::GamePausePopup);
}

TEST_F(HudButtons, RealTimeRaidNeitherPausesNorTogglesAuto) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameRealRaidUI, S::InitRealRaidBattle), nullptr);
    BM().battleState = S::RealRaidBattle;
    ASSERT_TRUE(Press("AutoBtn"));
    EXPECT_FALSE(BM().bAuto);
    ASSERT_TRUE(Press("PauseBtn"));
    // Pausing would leave two traces, the time state and a popup request. Both are checked, since
    // a popup over a running battle would be as wrong as a silent stop.
    EXPECT_NE(TimeManager::instance()->timeState(), TimeState::GamePause);
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
}

TEST_F(HudButtons, SurrenderAsksFirstAndOnlyYesGivesUp) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGamePvpUI, S::InitUserBattle), nullptr);
    BM().battleState = S::UserBattle;
    // On this screen the pause button carries another sprite and acts as the surrender button.
    EXPECT_EQ(SpriteName("PauseBtn/Label"), "Ingame_04");
    // Plants a known text so that the popup's message can be traced to this entry of the table.
    TextData::StageUIText.set(64, "Give up?");
    ASSERT_TRUE(Press("PauseBtn"));
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    EXPECT_EQ(PopupRecord::Current().requests()[0].popup, PopUpUI::NormalPop);
    ASSERT_TRUE(PopupRecord::Current().requests()[0].data.has_value());
    EXPECT_EQ(PopupRecord::Current().requests()[0].data->oriType(), PopupType::Choise);
    EXPECT_EQ(PopupRecord::Current().requests()[0].data->subtext(), "Give up?");
    // Requests are kept in the order they were made and answered by index. "No" leaves the battle
    // without a result, so the next press adds request 1 while request 0 stays in the list.
    PopupRecord::Current().answer(0, PopResult::No);
    EXPECT_EQ(BM().battleResult, BattleResult::None);
    ASSERT_TRUE(Press("PauseBtn"));
    PopupRecord::Current().answer(1, PopResult::Yes);
    EXPECT_EQ(BM().battleResult, BattleResult::Lose);
}

TEST_F(HudButtons, SkillCameraButtonIsSavedAndReadByTheNextBattle) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    EXPECT_EQ(SpriteName("SkillEffectOnBtn/Label"), "Ingame_47_on");
    ASSERT_TRUE(Press("SkillEffectOnBtn"));
    EXPECT_TRUE(BM().bSkillCameraEffectOff());
    // The fallback of -1 differs from both stored values, so a switch that was not saved cannot
    // pass for on or off.
    EXPECT_EQ(platform::Settings::instance().GetInt(TextData::SkillCameraKey, -1), 1);
    EXPECT_EQ(SpriteName("SkillEffectOnBtn/Label"), "Ingame_47_off");

    // The next battle: a fresh battle object, its HUD reads the saved switch.
    BM().set_bSkillCameraEffectOff(false);
    UIManager::instance().release_AllUI();
    Frames(1);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    EXPECT_TRUE(BM().bSkillCameraEffectOff());
    EXPECT_EQ(SpriteName("SkillEffectOnBtn/Label"), "Ingame_47_off");
    ASSERT_TRUE(Press("SkillEffectOnBtn"));
    EXPECT_EQ(platform::Settings::instance().GetInt(TextData::SkillCameraKey, -1), 0);

    // Once the battle has a result the button does nothing.
    BM().battleState = S::WaitResult;
    ASSERT_TRUE(Press("SkillEffectOnBtn"));
    // The press before this one left the switch at false, so a press that still worked would have
    // turned it to true.
    EXPECT_FALSE(BM().bSkillCameraEffectOff());
}

TEST_F(HudButtons, SkillCameraButtonGivesWayToChatInBossBattles) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI, S::StgBossBattle), nullptr);
    EXPECT_FALSE(Shown("SkillEffectOnBtn"));
    // The hidden button is still in the layout and can be asked for its position; chat has moved
    // into its place.
    EXPECT_FLOAT_EQ(Widget("ChatBtn")->transform().localPosition().x, Widget("SkillEffectOnBtn")->transform().localPosition().x);
}

// Readers for the remaining-time label. They follow the widget pointer without a check, so a HUD
// that has this label must be open.
struct HudTimer : HudFixture {
    float TimerScale() const { return Widget("TopUI/TimeInfo/LeftTime")->transform().localScale().x; }
    eng::Color TimerColor() const {
        return Widget("TopUI/TimeInfo/LeftTime")->GetComponent<tk::TextMesh>()->color();
    }
};

TEST_F(HudTimer, PopsAtThirtyAndFromNineDownTurnsRedAtTenWhiteAtRoundStart) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    struct Tick {
        float left;
        bool pops;
        bool red;
    };
    // The time is cut to whole seconds, so 30.5 counts as 30 and pops while 31.5 does not. Ten is
    // the odd one: 10.5 turns the label red without a pop, and from 9.5 down it does both.
    const Tick ticks[] = {{31.5f, false, false}, {30.5f, true, false}, {11.5f, false, false}, {10.5f, false, true},
                          {9.5f, true, true},    {5.2f, true, true},   {0.4f, true, true}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.left);
        // Long enough at the previous second for the scale to have settled.
        Frames(30);
        ASSERT_NEAR(TimerScale(), 1.f, 1e-3f);
        BM().roundPlayTime = t.left;
        Frames(1);
        // The pop is at its largest right after the second changes, so one frame is enough to see
        // it well above 1.5.
        if (t.pops) EXPECT_GT(TimerScale(), 1.5f);
        else EXPECT_NEAR(TimerScale(), 1.f, 1e-3f);
        EXPECT_EQ(TimerColor() == eng::Color::red(), t.red);
        EXPECT_EQ(Text("TopUI/TimeInfo/LeftTime"), TimeManager::get_BattleTimeText(int(t.left)));
    }
    // The last tick left the label red, so the white seen here was set by the round start, and
    // without waiting for a frame.
    Facade().set_RoundStart();
    EXPECT_EQ(TimerColor(), eng::Color::white());
}

TEST_F(HudTimer, DailyWavePercentCountsOnFromTheValueShown) {
    Stars(65, 3);
    // The dungeon type is set before the HUD opens, which then shows a percentage and no timer.
    GameData::SelectStage = StageData(DungeonType::Daily, 1, 1);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    Frames(20);
    EXPECT_EQ(Text("TopUI/RoundText"), "0%");
    EXPECT_FALSE(Shown("TopUI/TimeInfo"));
    Facade().set_WavePerText(50);
    Frames(5, 0.05f);  // 0.25 s: half way to 50
    EXPECT_EQ(Text("TopUI/RoundText"), "25%");
    // A count takes half a second whatever the distance. From 25 to 100 is 75, so a quarter of a
    // second later the value is 25 + 37.5 = 62.5, shown as 62%.
    Facade().set_WavePerText(100);  // on from 25, not from 50
    Frames(5, 0.05f);
    EXPECT_EQ(Text("TopUI/RoundText"), "62%");
    Frames(5, 0.05f);
    EXPECT_EQ(Text("TopUI/RoundText"), "100%");
    // Daily dungeons show no round.
    Facade().remove_RoundMon(BattleRound::Round2);
    // On the normal stage HUD the same call would write "2 / 3" over the text.
    EXPECT_EQ(Text("TopUI/RoundText"), "100%");
}

TEST_F(HudTimer, RoundTextOnTheStageHudOnly) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    Facade().remove_RoundMon(BattleRound::Round2);
    EXPECT_EQ(Text("TopUI/RoundText"), "2 / 3");
    Facade().set_ItemText(MoneyType::Gold, 120);
    Facade().set_ItemText(MoneyType::SoStn, 4);
    EXPECT_EQ(Text("TopUI/GoldNum"), "120");
    EXPECT_EQ(Text("TopUI/ItemNum"), "4");

    UIManager::instance().release_AllUI();
    Frames(1);
    ASSERT_NE(Open(K::InGameBossUI), nullptr);
    Facade().remove_RoundMon(BattleRound::Round3);
    Facade().set_ItemText(MoneyType::Gold, 99);
    // The boss HUD has these labels too but takes neither update: the texts stay as they were on
    // opening instead of "3 / 3" and "99".
    EXPECT_EQ(Text("TopUI/RoundText"), "1 / 3");
    EXPECT_EQ(Text("TopUI/GoldNum"), "0");
}

struct HudIcons : HudFixture {
    // Every entry gets the same upgrade, so two entries with one id are alike and the removal has
    // to choose between them.
    static WaveMonData Wave(int id) {
        WaveMonData w;
        w.tableID = id;
        w.upgrade = 2;
        return w;
    }
    // Returns a copy of the list as plain pointers. It does not follow later changes, so it must
    // be fetched again after an icon is removed.
    std::vector<InGameBackupUnitIconObj*> EnterIcons() const {
        std::vector<InGameBackupUnitIconObj*> out;
        for (auto& r : Facade().inGameUI()->m_EnterMonIconList) out.push_back(r.get());
        return out;
    }
};

TEST_F(HudIcons, RemovingARepeatedMonsterTakesTheFirstAndTheRestCloseUpStaggered) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    for (int id : {301, 302, 301, 303}) Facade().set_EnterMonIcon(Wave(id));
    std::vector<InGameBackupUnitIconObj*> icons = EnterIcons();
    ASSERT_EQ(icons.size(), 4u);
    // Icon k stands 15 units further right than the one before and one step further in depth; the
    // fourth is at (45, 0, 3).
    for (size_t k = 0; k < icons.size(); ++k)
        EXPECT_EQ(icons[k]->object()->transform().localPosition(), eng::Vector3(15.f * k, 0.f, float(k)));
    // 301 is in the row twice. The first one goes, leaving 302, 301, 303; taking the last would
    // leave 301, 302, 303, and taking both would leave two icons.
    Facade().remove_EnterMonIcon(Wave(301));
    icons = EnterIcons();
    ASSERT_EQ(icons.size(), 3u);
    std::vector<int> ids;
    for (auto* i : icons) ids.push_back(i->tableID());
    EXPECT_EQ(ids, (std::vector<int>{302, 301, 303}));
    for (size_t k = 0; k < icons.size(); ++k) {
        Trans* t = TransManager::instance()->GetTransData(icons[k]->object());
        ASSERT_NE(t, nullptr);
        // Read before any frame runs, while the full delay is still there. The three icons start
        // 0, 0.05 and 0.1 seconds after the removal, so they close up one after another.
        EXPECT_FLOAT_EQ(t->position()->delayTimer(), 0.05f * k);
    }
    // After the longest delay and the slide every icon stands at its new place.
    Frames(12);
    for (size_t k = 0; k < icons.size(); ++k)
        EXPECT_EQ(icons[k]->object()->transform().localPosition(), eng::Vector3(15.f * k, 0.f, float(k)));
    Facade().init_EnterMonIcon();
    EXPECT_TRUE(EnterIcons().empty());
}

TEST_F(HudIcons, GuildBuffRowsSkipGoldAndExperience) {
    Stars(65, 3);
    InGameUI* ui = Open(K::InGameUI);
    ASSERT_NE(ui, nullptr);
    eng::Object* mine = Widget("GuildBuffMy");
    eng::Object* theirs = Widget("GuildBuffEnemy");
    OrderedMap<StageEventType, float> onlyLoot;
    onlyLoot.set(StageEventType::StageGold, 10.f);
    onlyLoot.set(StageEventType::StageExp, 20.f);
    // With nothing but skipped kinds in the map, no child is made at all, not even an empty
    // placeholder.
    ui->make_GuildBuffIcon(mine, &onlyLoot, true, false);
    EXPECT_EQ(mine->childCount(), 0);

    OrderedMap<StageEventType, float> mixed;
    mixed.set(StageEventType::StageGold, 10.f);
    mixed.set(StageEventType::AD, 5.f);
    mixed.set(StageEventType::AttackSpeed, 3.f);
    ui->make_GuildBuffIcon(theirs, &mixed, false, true);
    ASSERT_EQ(theirs->childCount(), 2);
    // Places are counted over the icons made and not over the map's entries: the skipped gold
    // leaves no gap, so the first icon is at x 0 and the second at -50.
    EXPECT_EQ(theirs->GetChild(0)->transform().localPosition(), eng::Vector3(0.f, -48.f, 0.f));
    EXPECT_EQ(theirs->GetChild(1)->transform().localPosition(), eng::Vector3(-50.f, -48.f, 0.f));
    auto* icon = theirs->GetChild(1)->GetComponent<InGameGuildBuffIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->type, StageEventType::AttackSpeed);
    EXPECT_EQ(icon->object()->Find("Icon")->GetComponent<tk::Sprite>()->spriteName(), "GuildBuff_9");
}

TEST_F(HudIcons, LootIconsPunchOnTheStageHudOnly) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    eng::Object* gold = Widget("TopUI/GoldIcon");
    Facade().getItemEffect(MoneyType::Gold);
    Frames(3);
    // Three frames in, the punch is visible; after 20 more the icon must be back at its exact
    // size, so repeated pickups do not make it grow.
    EXPECT_GT(gold->transform().localScale().x, 1.01f);
    Frames(20);
    EXPECT_EQ(gold->transform().localScale(), eng::Vector3::one());

    UIManager::instance().release_AllUI();
    Frames(1);
    ASSERT_NE(Open(K::InGamePvpUI), nullptr);
    eng::Object* box = Widget("TopUI/BoxIcon");
    Facade().getItemEffect(MoneyType::SoStn);
    Frames(3);
    // The icon exists on this HUD as well, so an unchanged scale means the effect was held back
    // and not that there was nothing to scale.
    EXPECT_EQ(box->transform().localScale(), eng::Vector3::one());
}

TEST_F(HudIcons, PortraitIsMadeOnceAtThreeQuartersAndHiddenAtRoundStart) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    // The facade holds the portrait, not the HUD. The pointer is remembered here to compare it
    // after the HUD has been closed and opened again.
    Unit_IconObj* portrait = Facade().m_monSelect.get();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->object()->transform().localScale(), DefineClass::g0_75Vector);
    EXPECT_FALSE(portrait->object()->activeSelf());
    UIManager::instance().release_AllUI();
    Frames(1);
    // Makes sure the old HUD is really gone, so that finding the same portrait afterwards shows it
    // outlived that HUD and was not made a second time.
    EXPECT_EQ(Facade().inGameUI(), nullptr);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    EXPECT_EQ(Facade().m_monSelect.get(), portrait);
}

}  // namespace
