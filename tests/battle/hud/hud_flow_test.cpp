// What the battle hands the HUD through the facade: HP and skill-blocked marks to the hero bars and
// player panels, the time-tower debuff, hiding the HUD, the chat button and the start signal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Main.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/CountUI.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/hud/HudFixture.h"
#include "battle/units/ComponentController.h"
#include "engine/Input.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TutoFixture.h"
#include "toolkit/Layouts.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "test_support/TowerFloor.h"
#include "data/rows/ModeTables.h"
#include "data/rows/RowReader.h"
#include "data/wire/Json.h"
#include <nlohmann/json.hpp>

namespace {
using K = UI_InfoType;
using S = BattleState;

// Adds ownership of made-up units to the fixture. Each unit sits behind its own unique_ptr, so the
// raw pointers handed to the bars stay valid when the vector grows, and the units live until the
// test object itself is destroyed.
struct HudFlow : HudFixture {
    ComponentController* Unit(TeamType team, UNIT_OWNER owner = UNIT_OWNER::Player) {
        units.push_back(std::make_unique<ComponentController>());
        ComponentController* u = units.back().get();
        u->m_TeamType = team;
        u->m_UnitOwner = owner;
        return u;
    }
    // Looks the widget up on each call rather than keeping it, because tests close one HUD and
    // open another and an old pointer would not follow. Gives null when the widget or its
    // component is absent, so callers assert before using it.
    HeroInfoObjUI* Bar(const char* path = "HeroInfoObjUI") const {
        eng::Object* o = Widget(path);
        return o ? o->GetComponent<HeroInfoObjUI>() : nullptr;
    }
    // Index 0 picks the first panel and any other value the second. Null means the open HUD has no
    // such panel, which the HP test takes as nothing to check.
    PvPPlayerInfo* Panel(int i) const {
        eng::Object* o = Widget(i == 0 ? "PvPPlayerInfo0" : "PvPPlayerInfo1");
        return o ? o->GetComponent<PvPPlayerInfo>() : nullptr;
    }
    std::vector<std::unique_ptr<ComponentController>> units;
};

// Two filters are told apart here. The hero bar goes by team, so a summon on the hero side still
// updates its portrait. The panels also go by owner, so the same summon leaves both panels alone,
// while the player's own hero reaches panel 1 and the enemy's own unit panel 0.
TEST_F(HudFlow, HpGoesToTheHeroBarAndToThePanelOfItsSideForOwnUnitsOnly) {
    struct Case {
        const char* name;
        K kind;
        TeamType team;
        UNIT_OWNER owner;
        bool onBar;
        int panel;  // -1: none
    };
    const Case cases[] = {
        {"stage hero", K::InGameUI, TeamType::Hero, UNIT_OWNER::Player, true, -1},
        {"stage monster", K::InGameUI, TeamType::Monster, UNIT_OWNER::Player, false, -1},
        {"pvp hero", K::InGamePvpUI, TeamType::Hero, UNIT_OWNER::Player, true, 1},
        {"pvp enemy", K::InGamePvpUI, TeamType::Monster, UNIT_OWNER::Player, false, 0},
        {"pvp summon", K::InGamePvpUI, TeamType::Hero, UNIT_OWNER::SummonUnit, true, -1},
        {"three lanes copy", K::InGameThreeBattleUI, TeamType::Monster, UNIT_OWNER::UnitCopy, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a HUD of its own: the previous one is released and a frame passes before
        // the next Open, so portraits and panel timers from an earlier row cannot satisfy this
        // one.
        UIManager::instance().release_AllUI();
        Frames(1);
        ASSERT_NE(Open(c.kind), nullptr);
        ComponentController* u = Unit(c.team, c.owner);
        ASSERT_NE(Bar(), nullptr);
        Bar()->add_HeroIcon(u, true);  // a portrait for the unit, whatever its side
        InGameLeftUnitIconObj* portrait = Bar()->portrait(u);
        ASSERT_NE(portrait, nullptr);
        u->Update_HpGauge(120);  // through the unit's own port, the game's
        // A portrait starts at 0 HP, so 0 for a monster means the update did not arrive, even
        // though the monster was given a portrait on this very bar.
        EXPECT_EQ(portrait->m_fCurrentHp, c.onBar ? 120.f : 0.f);
        // A positive update time is the trace an HP change leaves on a panel. For "pvp hero" panel
        // 1 must have it and panel 0 must not; with -1 neither index matches, so every panel
        // present must still be untouched.
        for (int i = 0; i < 2; ++i)
            if (PvPPlayerInfo* p = Panel(i)) { EXPECT_EQ(p->m_nUpdateTime > 0.f, i == c.panel) << i; }
    }
}

TEST_F(HudFlow, RankBattleFifteenFeedsTheEnemyBarAndMarksTheFallen) {
    ASSERT_NE(Open(K::InGameRankBattle15UI, S::InitRankBattle15), nullptr);
    HeroInfoObjUI* mine = Bar();
    HeroInfoObjUI* theirs = Bar("EnemyInfoObjUI");
    ASSERT_NE(theirs, nullptr);
    ComponentController* hero = Unit(TeamType::Hero);
    ComponentController* enemy = Unit(TeamType::Monster);
    mine->add_HeroIcon(hero, false);
    theirs->add_HeroIcon(enemy, false);
    // The enemy falls first, while the hero is checked to be still standing. Sending both updates
    // before looking would hide a call that marks both bars at once.
    Facade().update_Hp(0.f, enemy);
    EXPECT_TRUE(theirs->button(enemy)->m_bDie);
    EXPECT_FALSE(mine->button(hero)->m_bDie);
    Facade().update_Hp(0.f, hero);
    EXPECT_TRUE(mine->button(hero)->m_bDie);

    // Skill-blocked marks reach the enemy bar too while the fifteen-unit battle runs.
    Main::instance().mainState = MainState::RankBattle15;
    // Both units are already marked dead by now, yet the enemy's mark must still appear: the
    // blocked mark does not depend on the unit being alive.
    Facade().set_SkillCondiFailActive(true, enemy);
    EXPECT_TRUE(theirs->button(enemy)->m_CondiFailUI->m_failObj->activeSelf());
    EXPECT_FALSE(mine->button(hero)->m_CondiFailUI->m_failObj->activeSelf());

    // A new round clears both bars.
    Facade().reset_RankBattle15();
    EXPECT_TRUE(mine->heroIconObjList().empty());
    EXPECT_TRUE(theirs->heroIconObjList().empty());
    EXPECT_TRUE(mine->heroConList().empty());
}

// Both units get an icon on the same bar, so the enemy's missing mark comes from its team and not
// from a missing button.
TEST_F(HudFlow, SkillBlockedMarksOutsideTheRankBattleAreForHeroesOnly) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    ComponentController* hero = Unit(TeamType::Hero);
    ComponentController* enemy = Unit(TeamType::Monster);
    Bar()->add_HeroIcon(hero, true);
    Bar()->add_HeroIcon(enemy, true);
    // Fetches the button afresh on each call and follows its pointers without a check, so the unit
    // must have been added to the bar first.
    auto mark = [this](ComponentController* u) { return Bar()->button(u)->m_CondiFailUI->m_failObj->activeSelf(); };
    Facade().set_SkillCondiFailActive(true, enemy);
    EXPECT_FALSE(mark(enemy));
    Facade().set_SkillCondiFailActive(true, hero);
    EXPECT_TRUE(mark(hero));
    Facade().set_SkillCondiFailActive(false, hero);
    EXPECT_FALSE(mark(hero));
}

// The unit counts its blocks and the bar shows whether the count is above zero. Two blocks give 2,
// the first release leaves 1 with the mark still on, and the second brings it to 0, which clears
// the mark and lets check_SkillCondi pass again. A plain on/off flag would lose the stun as soon
// as the silence ended.
TEST_F(HudFlow, SkillBlocksKeepTheUnitsMarkOnUntilTheLastOneEnds) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    ComponentController* hero = Unit(TeamType::Hero);
    ComponentController* summon = Unit(TeamType::Hero, UNIT_OWNER::SummonUnit);
    Bar()->add_HeroIcon(hero, true);
    Bar()->add_HeroIcon(summon, true);
    auto mark = [this](ComponentController* u) { return Bar()->button(u)->m_CondiFailUI->m_failObj->activeSelf(); };
    hero->set_SkillCondiFail(true);  // a stun
    hero->set_SkillCondiFail(true);  // then a silence
    EXPECT_EQ(hero->m_nSkillCondiFailCount, 2);
    EXPECT_TRUE(mark(hero));
    hero->set_SkillCondiFail(false);
    EXPECT_TRUE(mark(hero));
    hero->set_SkillCondiFail(false);
    EXPECT_FALSE(mark(hero));
    EXPECT_TRUE(hero->check_SkillCondi());
    // Summons keep no count and show no mark.
    summon->set_SkillCondiFail(true);
    // The summon has an icon on the bar just as the hero has, so the mark stays off because of its
    // owner type.
    EXPECT_EQ(summon->m_nSkillCondiFailCount, 0);
    EXPECT_FALSE(mark(summon));
}

TEST_F(HudFlow, TimeTowerDebuffPunchesTheShownMarksOnceAndPutsASkullOnTheirUnits) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    HeroInfoObjUI* bar = Bar();
    ComponentController* marked = Unit(TeamType::Hero);
    ComponentController* plain = Unit(TeamType::Hero);
    bar->add_HeroIcon(marked, true);
    bar->add_HeroIcon(plain, true);
    // The debuff call acts on marks that are already showing, so one portrait has to show its mark
    // beforehand. The other keeps its mark object, but inactive, and serves as the control.
    bar->portrait(marked)->showTribeDebuff(true);
    eng::Object* shown = bar->portrait(marked)->m_TribeDebuffObj.get();
    eng::Object* hidden = bar->portrait(plain)->m_TribeDebuffObj.get();
    ASSERT_TRUE(shown && hidden);
    ASSERT_FALSE(hidden->activeSelf());
    // Counts by name among the direct children of the effect manager's object; an effect parented
    // deeper down would not be counted.
    auto skulls = [] {
        int n = 0;
        for (eng::Object* o : EffectManager::instance().object()->children()) n += o->name() == "skull_purple" ? 1 : 0;
        return n;
    };
    Facade().set_TimeTowerDebuff();
    // Three frames catch the punch while the scale is still raised. The 40 frames further down let
    // it run out, after which the scale must be back at exactly one.
    Frames(3);
    EXPECT_GT(shown->transform().localScale().x, 1.05f);
    EXPECT_EQ(hidden->transform().localScale(), eng::Vector3::one());
    EXPECT_EQ(skulls(), 1);
    Frames(40);
    EXPECT_EQ(shown->transform().localScale(), eng::Vector3::one());
    Facade().set_TimeTowerDebuff();  // once per screen
    EXPECT_EQ(skulls(), 1);
}

TEST_F(HudFlow, HiddenHudStandsOffScreenAndSpringsBack) {
    ASSERT_NE(Open(K::InGameGuildUI, S::InitGuildBattle), nullptr);
    eng::Object* hud = Facade().inGameUI()->object();
    const float width = eng::Input::instance().screenSize().x;
    // With a zero width the hidden and the base position would be the same and the check below
    // would prove nothing.
    ASSERT_GT(width, 0.f);
    Facade().hide_InGameUI(true);
    // Hiding takes effect at once, with no frame run in between. The HUD moves one and a half
    // screen widths to the left of its base place: with a base x of 0 and a width of 1000 it
    // stands at -1500.
    EXPECT_FLOAT_EQ(hud->transform().localPosition().x, Facade().m_baseUIPos.x - 1.5f * width);
    Facade().hide_InGameUI(false);
    // Coming back is animated, unlike hiding, so the position is read after the movement has had
    // time to end.
    Frames(40);
    EXPECT_EQ(hud->transform().localPosition(), eng::Vector3::zero());
}

TEST_F(HudFlow, ChatOpensTheChatScreenUnlessATutorialPlays) {
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    SetFixtureTutorial(true);
    // The press itself succeeds during the tutorial; what is held back is opening the screen.
    ASSERT_TRUE(Press("ChatBtn"));
    EXPECT_NE(UIManager::instance().stack().back(), K::ChattingUI);
    SetFixtureTutorial(false);
    // A non-zero value is planted so that the 0 read afterwards must have been written by the
    // press.
    GameData::LinkChatType = 3;
    ASSERT_TRUE(Press("ChatBtn"));
    EXPECT_EQ(UIManager::instance().stack().back(), K::ChattingUI);
    EXPECT_EQ(GameData::LinkChatType, 0);
}

TEST_F(HudFlow, StartSignalShowsItsEffectAndIsGoneAfterASecond) {
    // The signal removes itself, and this reference then reads as null. It follows the object
    // without keeping it alive, which is what the last check relies on.
    eng::Ref<eng::Object> count(tk::Layouts::Instantiate(CountUI::kLayoutPath));
    ASSERT_NE(count.get(), nullptr);
    Frames(1);
    ASSERT_NE(count.get()->Find(CountUI::kEffectName), nullptr);
    // Together with the first frame this makes 26 frames with the object still there; eight more
    // make 34 and it must be gone. The end of its life has to fall between those two counts.
    Frames(25);
    EXPECT_NE(count.get(), nullptr);
    Frames(8);
    EXPECT_EQ(count.get(), nullptr);
}

}  // namespace

namespace {

// The HUD follows battleState from frame to frame, so each state written by hand needs one frame
// before its widgets are read. The skip button belongs to the opening, the top panel to the fight,
// and a state that is neither, such as Story, shows no skip button.
TEST_F(HudFlow, BossHudHidesItsTopPanelUntilTheBossFightAndOffersTheSkip) {
    struct Case {
        const char* name;
        K kind;
        S opening;  // the boss's opening, which the skip ends
        S skipped;  // where the skip leaves the battle
        S bossState;
    };
    const Case cases[] = {{"stage boss", K::InGameBossUI, S::MoveBattle, S::Story, S::StgBossBattle},
                          {"guild raid", K::InGameRaidUI, S::MoveRaidBattle, S::GuildRaid, S::GuildRaid},
                          {"world boss", K::InGameServerWorldBossUI, S::MoveServerWorldBossBattle,
                           S::ServerWorldBossBattle, S::ServerWorldBossBattle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::instance().release_AllUI();
        Frames(1);
        ASSERT_NE(Open(c.kind), nullptr);
        EXPECT_FALSE(Shown("TopUI"));
        EXPECT_TRUE(Shown("SkipBtn"));
        BM().battleState = S::Story;
        Frames(1);
        EXPECT_FALSE(Shown("SkipBtn"));
        BM().battleState = c.opening;
        Frames(1);
        std::vector<S> entered;
        // The hook is static and holds a reference to this row's vector, so it has to be cleared
        // before the vector goes out of scope.
        BattleManager::onStateEntered = [&entered](S s) { entered.push_back(s); };
        ASSERT_TRUE(Press("SkipBtn"));
        BattleManager::onStateEntered = nullptr;
        ASSERT_FALSE(entered.empty());
        // Looks at the first state entered, because entering it may lead on to others. For the
        // stage boss it is Story, not the fight, which is why the fight state is set by hand
        // below.
        EXPECT_EQ(entered.front(), c.skipped) << "the skip ends the opening";
        BM().battleState = c.bossState;
        Frames(1);
        EXPECT_TRUE(Shown("TopUI"));
        EXPECT_FALSE(Shown("SkipBtn"));
    }

    // The counter-attack boss part hides the stage HUD's top panel the same way.
    UIManager::instance().release_AllUI();
    Frames(1);
    Stars(65, 3);
    ASSERT_NE(Open(K::InGameUI), nullptr);
    EXPECT_TRUE(Shown("TopUI"));
    // The panel goes at once, without a frame, and comes back on the first frame in the
    // counter-attack boss state.
    Facade().reset_CtBossGameUI();
    EXPECT_FALSE(Shown("TopUI"));
    BM().battleState = S::Battle_CTBoss;
    Frames(1);
    EXPECT_TRUE(Shown("TopUI"));
}

TEST_F(HudFlow, ChallengeTowerTimerMovesAsideWithoutABossOrAnEscortTarget) {
    struct Case {
        const char* name;
        bool boss;
        bool escortTarget;
        bool moved;
    };
    const Case cases[] = {{"plain floor", false, false, true}, {"boss floor", true, false, false},
                          {"escort floor", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::instance().release_AllUI();
        Frames(1);
        ChallengeTowerManager& tower = ChallengeTowerManager::instance();
        // The tower manager is shared by all rows, so it is reset before a floor is put in and
        // again at the end, leaving no floor for the next row or test.
        tower.reset();
        // A floor row and one wave entry, read as the tables read them.
        const JsonValue floorRow = JsonValue::parse(std::string("[12, ") + (c.escortTarget ? "5" : "3") +
                                                    R"(, 1, 1, 100, 1, 2, 3, 0, 0, 0, "Floor", "Tip"])");
        RowReader floorReader(floorRow, "Test");
        ChallengeTowerConceptData floor(floorReader);
        const JsonValue waveRow = JsonValue::parse(std::string("[12, 4, ") + (c.boss ? "1" : "0") + ", 30512, 60, 0, 1, 1, 0, 0, 0, " +
                                                   (c.escortTarget ? "true" : "false") + ", 1, 1, 1, 1, 1, 1, 0]");
        RowReader waveReader(waveRow, "Test");
        ChallengeTowerWaveData wave(waveReader);
        // Checked before the rows are used, so a row that does not fit its table fails here and
        // not later as a puzzling timer position.
        ASSERT_TRUE(floorReader.ok() && waveReader.ok());
        UseTowerFloor(floor, {wave});
        ASSERT_NE(Open(K::InGameChallengeTowerUI, S::initChallengeTowerBattle), nullptr);
        const eng::Vector3 at = Widget("TopUI/TimeInfo")->transform().localPosition();
        // The moved place is compared exactly. For boss and escort floors the check merely says
        // the timer is not there, without fixing where it stands.
        EXPECT_EQ(at == eng::Vector3(-981.f, -38.f, 0.f), c.moved);
        tower.reset();
    }
}

}  // namespace
