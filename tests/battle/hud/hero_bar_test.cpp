// The hero bar of a battle HUD opened over real heroes: which widgets each battle gets and where,
// the skill button's tap, hold, death and selection, and the left portrait's tap heal and drag.
#include "screens/lobby/tutorial/TutoTargets.h"
#include "battle/units/UnitBuildFixture.h"

#include <optional>
#include <set>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/flow/hud/InGameUI.h"
#include "data/DefineClass.h"
#include "data/rows/StageTables.h"
#include "data/text/TextData.h"
#include "player/records/GameData.h"
#include "player/records/RaidUserData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ValueAnim.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/skills/SkillComponent.h"
#include "battle/skills/SkillTypeControl.h"
#include "modes/tap/TapManager.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TutoFixture.h"
#include "engine/Input.h"
#include "test_support/ScreenTap.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;
using S = BattleState;

// Opens battle HUDs over five heroes made through the unit registry and checks the hero bar: its
// buttons, portraits and icons, and how they answer taps, holds, drags, HP updates and kills.
// Tests of the bar make the heroes first, open the HUD in a set-up state, and change to a fighting
// state when a tap is meant to act. Touches go in at a widget's place on the screen and take
// effect over stepped frames. The battle state, tutorial targets and selected stage live in
// singletons or statics, so tests that run several cases set them again for each one.
class HeroBar : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        if (!TimeManager::instance()) eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        AddGuiCamera();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }

    // Five heroes of the fixture on the field (those with models), then the HUD opened over them.
    std::vector<ComponentController*> FiveHeroes() {
        std::vector<UnitData*> records;
        // The ids skip 4 and 6, so a list index is not a table id: heroes[3] has id 5 and
        // heroes[4] has id 7.
        for (int32_t id : {1, 2, 3, 5, 7}) records.push_back(MakeRecord(id));
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a list.
        EXPECT_TRUE(LoadPool(records));
        std::vector<ComponentController*> out;
        for (UnitData* r : records) out.push_back(reg().make_HeroUnit(r, {}, {0.f, 0.f, 50.f}, 0, false, false));
        return out;
    }
    HeroInfoObjUI* Open(K kind, S state) {
        // Set before the menu is made, since the bar's set-up depends on the battle state as well
        // as on the kind of HUD.
        BM().battleState = state;
        UIManager::instance().newUIMenu(UI_Type::GameUI, kind);
        GameUIControl& hud = *UIManager::instance().GameUiCont();
        hud.init_InGameUI();
        InGameUI* ui = hud.inGameUI();
        // No HUD, no child of that name or no component on it all give null, which the tests
        // assert against before using the bar.
        if (!ui) return nullptr;
        eng::Object* bar = ui->object()->Find("HeroInfoObjUI");
        return bar ? bar->GetComponent<HeroInfoObjUI>() : nullptr;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().Step(kStep);
    }
    static eng::Vector2 Screen(eng::Object* o) {
        tk::GUICamera* cam = tk::GUICamera::Main();
        const eng::Vector3 w = o->transform().position();
        return cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
    }
    // Goes by the whole chain of parents, so a widget switched on under a hidden parent counts as
    // hidden, and so does null.
    static bool Shows(eng::Object* o) { return o && o->activeInHierarchy(); }
    // A tap where the GUI camera shows the widget, landed; false when the player cannot reach it.
    static bool Tap(eng::Object* o) {
        const std::optional<eng::Vector2> at = ReachableAt(o);
        if (!at) return false;
        eng::Input::instance().Tap(*at);
        // The frames let the touch be handled before the caller looks. True means only that the
        // tap was delivered, so tests expect true even where the button must refuse to act.
        Frames(2);
        return true;
    }
};

}  // namespace

TEST_F(HeroBar, WidgetsPositionsAndNamesByBattle) {
    struct Case {
        const char* name;
        K kind;
        S state;
        bool portraits;
        // The y distance from one portrait to the next: with -70 hero 4 stands at -280, with -58
        // at -232. It is not read where the battle has no portraits.
        float leftStep;
    };
    const Case cases[] = {
        {"stage", K::InGameUI, S::InitBattle, true, -70.f},
        {"stage, set up again while fighting", K::InGameUI, S::Battle, true, -70.f},
        {"rank battle of fifteen", K::InGameRankBattle15UI, S::InitRankBattle15, false, 0.f},
        {"elba", K::InGamePvpUI, S::InitElbaBattle, true, -70.f},
        {"colosseum", K::InGameColosseumUI, S::InitColosseumOfBloodBattle, false, 0.f},
        {"challenge tower", K::InGameChallengeTowerUI, S::initChallengeTowerBattle, true, -58.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Units and screens of the earlier case go before new heroes are made, so the bar's hero
        // list can be compared with this case's heroes alone.
        reg().release_Unit();
        UIManager::instance().release_AllUI();
        Frames(1);
        // Registrations name buttons by handle: the earlier case's go first.
        TutoManager::instance().TutoObject.clear();
        const std::vector<ComponentController*> heroes = FiveHeroes();
        HeroInfoObjUI* bar = Open(c.kind, c.state);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->heroConList(), heroes);
        ASSERT_EQ(bar->heroIconObjList().size(), 5u);
        EXPECT_EQ(bar->leftHeroIconObjList().size(), c.portraits ? 5u : 0u);
        for (int k = 0; k < 5; ++k) {
            // Entry 0 is hero 4, named with suffix 4 at x -400, and entry 4 is hero 0 at x 0. Code
            // that walks the list must not take an entry's index for the hero's.
            const int i = 4 - k;  // built from the last hero to the first
            InGameBotUnitIconObj* b = bar->heroIconObjList()[size_t(k)].get();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->con(), heroes[size_t(i)]);
            EXPECT_EQ(b->object()->name(), "InGameBotUnitIconObj" + std::to_string(i));
            EXPECT_FLOAT_EQ(b->object()->transform().localPosition().x, -100.f * float(i));
            // The portrait list is empty in these battles, so going on would index past its end.
            if (!c.portraits) continue;
            InGameLeftUnitIconObj* p = bar->leftHeroIconObjList()[size_t(k)].get();
            EXPECT_EQ(p->con(), heroes[size_t(i)]);
            EXPECT_EQ(p->object()->name(), "InGameLeftUnitIconObj" + std::to_string(i));
            EXPECT_FLOAT_EQ(p->object()->transform().localPosition().y, c.leftStep * float(i));
        }
        // Tutorial targets of each button: 9500 + i and 9000 + the hero's table id.
        for (int k = 0; k < 5; ++k) {
            eng::Object* button = bar->heroIconObjList()[size_t(k)]->object();
            // Collects all ids that point at this button, so a surplus registration fails as well
            // as a missing one. Entry 0 is hero 4 with table id 7 and must own exactly 9504 and
            // 9007.
            std::set<int> targets;
            for (const auto& [id, target] : TutoManager::instance().TutoObject)
                if (target.Obj.get() == button) targets.insert(id);
            EXPECT_EQ(targets, (std::set<int>{9500 + 4 - k, 9000 + heroes[size_t(4 - k)]->get_UnitTable()->tableID})) << k;
        }
    }
}

TEST_F(HeroBar, TheSkillButtonFiresOnlyWhenReadyInAFightAndADeadHeroNeverTurnsReady) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    ComponentController* hero = heroes[0];
    InGameBotUnitIconObj* b = bar->button(hero);
    ASSERT_NE(b, nullptr);
    auto* main = static_cast<MainSkillTypeControl*>(hero->skillComponent()->mainControl());
    ASSERT_NE(main, nullptr);
    // With no delay left the skill is ready; the frames after this let the button notice it.
    main->SkillDelayTime = 0.f;
    Frames(5);
    EXPECT_TRUE(Shows(b->m_ReadyImgObj.get()));  // no delay left: ready
    // Later checks compare with this count, so they measure what a tap adds and not how many calls
    // there were before.
    const size_t before = hero->standInCalls().mainSkills.size();
    EXPECT_TRUE(Tap(b->object()));  // not a fighting state yet
    EXPECT_EQ(hero->standInCalls().mainSkills.size(), before);
    BM().battleState = S::Battle;
    EXPECT_TRUE(Tap(b->object()));
    ASSERT_EQ(hero->standInCalls().mainSkills.size(), before + 1);
    EXPECT_FALSE(hero->standInCalls().mainSkills.back());

    // Death: the dead mark, the button not ready, taps ignored, and it stays so while dead.
    UIManager::instance().GameUiCont()->update_Hp(0.f, hero);
    // The test has not touched the hero's own HP, yet the mark shows: in a stage the bar believes
    // the HP it is handed. The colosseum follows another rule, tested further down.
    EXPECT_TRUE(Shows(b->m_DieImg->object()));
    EXPECT_FALSE(b->m_bReadySkill);
    // Ten frames give the button's own update the chance to turn it ready again, which it must not
    // do for a dead hero.
    Frames(10);
    EXPECT_FALSE(b->m_bReadySkill);
    EXPECT_TRUE(Tap(b->object()));
    EXPECT_EQ(hero->standInCalls().mainSkills.size(), before + 1);
    InGameLeftUnitIconObj* p = bar->portrait(hero);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Shows(p->m_DieObj.get()));
    // HP above 0 again: shown alive.
    UIManager::instance().GameUiCont()->update_Hp(40.f, hero);
    // The same call with 40 must undo both marks, so death on the bar is a state that follows the
    // HP and not a one-way switch.
    EXPECT_FALSE(Shows(p->m_DieObj.get()));
    EXPECT_FALSE(Shows(b->m_DieImg->object()));
}

TEST_F(HeroBar, SelectingAHeroRaisesItsButton) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    InGameBotUnitIconObj* b = bar->button(heroes[2]);
    InGameBotUnitIconObj* other = bar->button(heroes[3]);
    UIManager::instance().GameUiCont()->set_selectHero(true, heroes[2]);
    // Read before a frame has run, so the lift is immediate. It moves an inner transform by 10 and
    // leaves the other heroes' buttons at 0.
    EXPECT_FLOAT_EQ(b->m_selectMoveTrans->transform().localPosition().y, 10.f);
    EXPECT_FLOAT_EQ(other->m_selectMoveTrans->transform().localPosition().y, 0.f);
    Frames(6);
    // Whatever selection does to the button's scale must have settled at 1 within six frames.
    EXPECT_EQ(b->object()->transform().localScale(), eng::Vector3::one());
}

TEST_F(HeroBar, AHeldButtonDescribesItsSkillRightOfTheEdgeAndTheReleaseHidesIt) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    eng::Object* box = bar->m_SkillInfoBack->object();
    ASSERT_FALSE(Shows(box));
    // The two ends of the row: hero 0 at x 0 and hero 4 at x -400. The far left button is the one
    // whose description could run over the left edge.
    for (ComponentController* hero : {heroes[0], heroes[4]}) {
        InGameBotUnitIconObj* b = bar->button(hero);
        Frames(3);
        // Looked up again for each hero, since the press must land where that button can be
        // reached now.
        const std::optional<eng::Vector2> press = ReachableAt(b->object());
        ASSERT_TRUE(press);
        eng::Input::instance().Press(*press);
        Frames(2);  // the press lands, then under 0.1 s
        EXPECT_FALSE(Shows(box));
        // Five frames in all since the press, by which time the hold must have been recognised.
        Frames(3);
        if (!Shows(box)) {
            ADD_FAILURE() << "no description after the hold";
            continue;
        }
        const eng::Vector3 at = box->transform().position();
        const eng::Vector3 want = b->object()->transform().position() + bar->testPos;
        // The height must match the button's position plus testPos exactly. Sideways the box may
        // be shifted, so only its left side, m_InfoWid left of its position, is held to the edge,
        // with 0.01 for rounding.
        EXPECT_FLOAT_EQ(at.y, want.y);
        EXPECT_GE(at.x - HeroInfoObjUI::m_InfoWid, HeroInfoObjUI::kLeftEdge - 0.01f);
        eng::Input::instance().Release(*press);
        // One frame after the release the box must be gone, which also leaves a hidden box for the
        // next hero's first check.
        Frames(1);
        EXPECT_FALSE(Shows(box));
    }
}

TEST_F(HeroBar, APortraitTapHealsAndASidewaysDragMovesTheHeroInstead) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    BM().battleState = S::Battle;
    ComponentController* hero = heroes[1];
    InGameLeftUnitIconObj* p = bar->portrait(hero);
    ASSERT_NE(p, nullptr);
    TapManager& tap = TapManager::instance();
    // A heal costs 10 of the gauge's 25, so one heal leaves 15. The drag and the dead hero's tap
    // below must leave it at 15.
    tap.m_nTapHealGauge = 10;
    tap.m_TapValueList.set(2, 50.f);
    tap.m_nGameTapGauge = 25;
    hero->aiComponent()->set_AIState(AIState::IDLE);  // standing on the field, alive
    // HP starts at 100, so a higher value after the tap shows that the heal arrived.
    hero->set_Hp(100);
    Frames(2);

    // A tap where the portrait shows: healed, the cost spent.
    const std::optional<eng::Vector2> shown = ReachableAt(p->m_btn->object());
    ASSERT_TRUE(shown);
    const eng::Vector2 at = *shown;
    eng::Input& in = eng::Input::instance();
    in.Press(at);
    // Kept short on purpose: a touch that lasts longer than 0.2 s while moving is taken for a
    // drag.
    Frames(3);
    in.Release(at);
    Frames(1);
    EXPECT_EQ(tap.m_nGameTapGauge, 15);
    EXPECT_GT(hero->get_UnitHpInt(), 100);

    // A drag: more than 0.2 s of moving touch, then the field's drag has the hero; no heal.
    in.Press(at);
    Frames(1);
    // Ten moves of 4 to the right, 40 in all at one height, are handed in before the eleven frames
    // run. The release comes at the last point, so it adds no movement of its own.
    for (int i = 1; i <= 10; ++i) in.Move({at.x + 4.f * float(i), at.y});
    Frames(11);
    in.Release({at.x + 40.f, at.y});
    Frames(2);
    EXPECT_EQ(tap.m_nGameTapGauge, 15);
    // The unchanged gauge alone could also mean that the touch was ignored; this flag shows it was
    // taken as a move.
    EXPECT_TRUE(p->m_bMove);

    // A dead hero's portrait neither heals nor drags.
    UIManager::instance().GameUiCont()->update_Hp(0.f, hero);
    // The HUD has been told of the death and now the unit itself is at 0, so both agree before the
    // portrait is pressed.
    hero->set_Hp(0);
    in.Press(at);
    Frames(3);
    in.Release(at);
    Frames(1);
    EXPECT_EQ(tap.m_nGameTapGauge, 15);
}

TEST_F(HeroBar, TheCoolDownShowsWholeSecondsLeftAndTheReadyMarkAtZero) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    ComponentController* hero = heroes[0];
    SkillComponent* skills = hero->skillComponent();
    ASSERT_NE(skills, nullptr);
    auto* main = static_cast<MainSkillTypeControl*>(skills->mainControl());
    ASSERT_NE(main, nullptr);
    // The full delay is the divisor of the fill: 3.2 s left gives 0.32 and 0.4 s gives 0.04.
    main->skillDelay = 10.f;
    InGameBotUnitIconObj* b = bar->button(hero);
    struct Step {
        float left;
        const char* seconds;
        bool ready;
    };
    // A second that has begun counts as a whole one, so 3.2 reads 4 and 0.4 reads 1. With nothing
    // left there is no number to check, hence the null.
    for (const Step& s : {Step{3.2f, "4", false}, Step{0.4f, "1", false}, Step{0.f, nullptr, true}}) {
        SCOPED_TRACE(s.left);
        main->SkillDelayTime = s.left;
        Frames(4);
        EXPECT_EQ(b->m_bReadySkill, s.ready);
        EXPECT_EQ(Shows(b->m_ReadyImgObj.get()), s.ready);
        // The cool-down's background and the ready mark exclude each other: one of them shows in
        // each step.
        EXPECT_EQ(Shows(b->m_gaugeBack.get()), !s.ready);
        if (s.seconds) {
            EXPECT_EQ(b->m_coolTiemText->text(), s.seconds);
            // Compared with the value set four frames earlier, so the delay must not run down by
            // itself while the battle is still in its opening state.
            EXPECT_FLOAT_EQ(b->m_fGaugeFill, s.left / 10.f);
        }
    }
    // Not ready: a tap in a fight starts nothing.
    BM().battleState = S::Battle;
    // The battle is already in a fight here, so a refused tap can only be put down to the 5 s
    // left.
    main->SkillDelayTime = 5.f;
    Frames(4);
    const size_t before = hero->standInCalls().mainSkills.size();
    EXPECT_TRUE(Tap(b->object()));
    EXPECT_EQ(hero->standInCalls().mainSkills.size(), before);
    // A silenced hero's tap when ready shows the blocked mark.
    main->SkillDelayTime = 0.f;
    Frames(4);
    hero->set_SkillCondiFail(true);
    EXPECT_TRUE(Shows(b->m_CondiFailUI->m_failObj.get()));  // the silence's own mark
    // Hides the mark but does not lift the silence. Without this the last check would pass on the
    // mark shown by the silence, whatever the tap did.
    b->active_Condifail(false);
    EXPECT_TRUE(Tap(b->object()));  // refused under the block: the mark again
    EXPECT_TRUE(Shows(b->m_CondiFailUI->m_failObj.get()));
}

TEST_F(HeroBar, TheRealTimeRaidBarLeadsWithTheOwnHeroAndRanksEveryPlayer) {
    RaidManager& raid = RaidManager::instance();
    // The player sits in room slot 2, so hero 2 must lead the bar although it is made third.
    raid.MyUnitIndex = 2;
    const char* nicks[] = {"Ann", "Bo", "Cid", nullptr, "Eve"};  // slot 3 is empty
    for (int k = 0; k < 5; ++k) {
        // The empty slot gets no user record, but a hero is still made for it, so its portrait has
        // to cope with a missing player.
        if (!nicks[k]) continue;
        raid.RoomUser[size_t(k)] = std::make_shared<RaidUserData>();
        raid.RoomUser[size_t(k)]->m_NickName = nicks[k];
    }
    // The raid's heroes, one per room slot, made while the raid is being set up.
    BM().battleState = S::InitRealRaidBattle;
    std::vector<UnitData*> records;
    for (int32_t id : {1, 2, 3, 5, 7}) records.push_back(MakeRecord(id));
    ASSERT_TRUE(LoadPool(records));
    std::vector<ComponentController*> heroes;
    // The loop index serves as the room slot. The names are looked up below by netUnitKey, so the
    // two must agree.
    for (int k = 0; k < 5; ++k)
        heroes.push_back(reg().make_RealRaidHeroUnit(records[size_t(k)], {}, {0.f, 0.f, 50.f}, k, k, false));
    HeroInfoObjUI* bar = Open(K::InGameRealRaidUI, S::InitRealRaidBattle);
    ASSERT_NE(bar, nullptr);

    // The own hero moves to the front and the others keep their slot order: 2, 0, 1, 3, 4.
    const std::vector<ComponentController*> order{heroes[2], heroes[0], heroes[1], heroes[3], heroes[4]};
    ASSERT_EQ(bar->heroConList(), order);
    ASSERT_EQ(bar->heroIconObjList().size(), 5u);
    // The list keeps one entry per hero, built from last to first, but only the own hero gets a
    // button. The other entries are null, so code that walks the list in a raid must check each
    // one.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(bar->heroIconObjList()[size_t(k)].get(), nullptr) << k;
    InGameBotUnitIconObj* own = bar->heroIconObjList()[4].get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->con(), heroes[2]);
    EXPECT_EQ(own->object()->name(), "InGameBotUnitIconObj0");
    ASSERT_EQ(bar->leftHeroIconObjList().size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const int i = 4 - k;
        SCOPED_TRACE(i);
        auto* p = dynamic_cast<InGameRealRaidRightUnitIcon*>(bar->leftHeroIconObjList()[size_t(k)].get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->con(), order[size_t(i)]);
        // The name belongs to the room slot and not to the place on the bar: place 1 holds hero 0
        // and so reads "Ann". Slot 3 has no player and must give an empty name.
        const char* nick = nicks[order[size_t(i)]->netUnitKey()];
        EXPECT_EQ(p->m_nick, nick ? nick : "");
        // Before any damage is ranked, the rank is just the place on the bar, so the own hero
        // starts as 1.
        EXPECT_EQ(p->m_rank, i + 1);
        // Portraits stand 72 apart, with 16 more below the first to set the own hero off: places
        // 0, 1 and 4 are at y 0, -88 and -304.
        EXPECT_FLOAT_EQ(p->object()->transform().localPosition().y, -72.f * float(i) - (i > 0 ? 16.f : 0.f));
    }
    // Once started, the own hero's portrait stands out.
    Frames(1);
    EXPECT_EQ(bar->portrait(heroes[2])->object()->transform().localScale(), DefineClass::gCri_Scale);
    EXPECT_NE(bar->portrait(heroes[0])->object()->transform().localScale(), DefineClass::gCri_Scale);

    // The damage ranking reaches the portrait of that room slot only.
    bar->set_DamageRank(3, 1, 45.f);
    // Hero 3 started at rank 4 by its place and moves to 1 with 45 percent, while hero 4 in the
    // next slot keeps its 0.
    auto* third = dynamic_cast<InGameRealRaidRightUnitIcon*>(bar->portrait(heroes[3]));
    EXPECT_EQ(third->m_rank, 1);
    EXPECT_FLOAT_EQ(third->m_damagePer, 45.f);
    EXPECT_FLOAT_EQ(dynamic_cast<InGameRealRaidRightUnitIcon*>(bar->portrait(heroes[4]))->m_damagePer, 0.f);

    // In the fight the own hero's button fires its main skill; it stops answering once the
    // room names another slot as the player's.
    auto* main = static_cast<MainSkillTypeControl*>(heroes[2]->skillComponent()->mainControl());
    ASSERT_NE(main, nullptr);
    main->SkillDelayTime = 0.f;
    Frames(4);
    BM().battleState = S::RealRaidBattle;
    const size_t before = heroes[2]->standInCalls().mainSkills.size();
    EXPECT_TRUE(Tap(own->object()));
    EXPECT_EQ(heroes[2]->standInCalls().mainSkills.size(), before + 1);
    // The button stays bound to hero 2 and only the room's index changes, so ownership is checked
    // when the tap comes and not once when the bar is built.
    raid.MyUnitIndex = 0;
    EXPECT_TRUE(Tap(own->object()));
    EXPECT_EQ(heroes[2]->standInCalls().mainSkills.size(), before + 1);
}

TEST_F(HeroBar, PortraitsLoadFromTheCollectionOfTheirAssetAndGiveItBack) {
    UIManager::instance();  // the interface's layouts
    TableDataManager& tm = TableDataManager::instance();
    struct Case {
        int32_t assetID;
        const char* collection;
    };
    int32_t id = 7001;
    // The collections change between asset ids 1219 and 1220, so both sides of the limit are
    // tried. The picture's number is the asset id divided by 10 without the rest: 1219 gives 121
    // and 1220 gives 122.
    for (const Case& c : {Case{10, "unit_1"}, Case{1219, "unit_1"}, Case{1220, "unit_2"}, Case{8960, "unit_2"}}) {
        SCOPED_TRACE(c.assetID);
        AddRow(id, MonGroupType::Normal);
        // A copy of the new row gets the asset id and is written back under the same id, and this
        // must come before the icon reads the table. Each case uses an id of its own, from 7001
        // up.
        UnitTableData row = *tm.get_UnitTable(id);
        row.assetID = c.assetID;
        tm.Dic_UnitTable.set(id, row);
        eng::Object* o = tk::Layouts::Instantiate(InGameUI::kEnterMonIconPath);
        ASSERT_NE(o, nullptr);
        auto* icon = o->GetComponent<InGameBackupUnitIconObj>();
        // The second value is the grade, which picks the frame sprite with suffix 4.
        icon->set_EnterMonUnitIcon(id, 4);
        InGameUnitIcon* portrait = icon->m_UnitIcon.get();
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(icon->tableID(), id);
        EXPECT_EQ(portrait->m_UpgradeImg->spriteName(), "Hero_thumbnail_4");
        EXPECT_EQ(portrait->imgName(), c.collection);
        EXPECT_EQ(portrait->iconSpriteID(), c.assetID / 10);
        // Other widgets may hold the same collection, so the test compares with the count read
        // here and does not expect it to fall to 0.
        const int32_t held = AssetManager::instance().refCount(c.collection);
        EXPECT_GE(held, 1);
        icon->Release();
        // Release must give back exactly one reference and forget the collection's name. Giving
        // back none would keep the collection loaded, and giving back two would take it from
        // another holder.
        EXPECT_EQ(AssetManager::instance().refCount(c.collection), held - 1);
        EXPECT_EQ(portrait->imgName(), "");
        eng::Object::Destroy(o);
        ++id;
    }
}

TEST_F(HeroBar, AReserveHeroShowsItsPortraitGradeAndJob) {
    UIManager::instance();  // the interface's layouts
    const std::vector<ComponentController*> heroes = FiveHeroes();
    ComponentController* hero = heroes[1];
    eng::Object* o = tk::Layouts::Instantiate(InGameUI::kEnterMonIconPath);
    ASSERT_NE(o, nullptr);
    auto* icon = o->GetComponent<InGameBackupUnitIconObj>();
    icon->set_InGameBackupUnitIcon(hero);
    const UnitTableData* row = hero->get_UnitTable();
    EXPECT_EQ(icon->con(), hero);
    EXPECT_EQ(icon->tableID(), row->tableID);
    // The suffix is the number of the attack type from the hero's table row, with the prefix used
    // when no team is given.
    EXPECT_EQ(icon->m_JobIcon->m_JobIconSp->spriteName(), "JobType_" + std::to_string(int(row->attackType)));
    InGameUnitIcon* portrait = icon->m_UnitIcon.get();
    EXPECT_EQ(portrait->m_UpgradeImg->spriteName(), "Hero_thumbnail_" + std::to_string(hero->get_UnitData()->upgradeNum()));
    // Hidden until its collection has arrived, then the hero's own picture.
    EXPECT_FALSE(Shows(portrait->m_UnitIcon->object()));
    // The collection arrives some frames after it is asked for, so the picture is awaited for up
    // to 60 frames. Reading the atlas and sprite names comes only after that.
    ASSERT_TRUE(eng::Engine::instance().RunUntil([&] { return Shows(portrait->m_UnitIcon->object()); }, 60, kStep));
    EXPECT_EQ(portrait->m_UnitIcon->atlasName(), "unit_1");
    EXPECT_EQ(portrait->m_UnitIcon->spriteName(), std::to_string(row->assetID / 10));
    eng::Object::Destroy(o);
}

TEST_F(HeroBar, JobIconsNameTheirSpriteByTeamAndAttackType) {
    eng::Object* o = eng::Object::Create("Job");
    o->AddComponent<tk::Sprite>();
    auto* job = o->AddComponent<JobIcon>();
    // Team 1 takes the hero sprites and team 2 the monster sprites; the call without a team takes
    // a third set. The suffix is the attack type's number in all three.
    job->set_JobIcon(1, AttackType::LongDealer);
    EXPECT_EQ(job->m_JobIconSp->spriteName(), "HeroJob_" + std::to_string(int(AttackType::LongDealer)));
    job->set_JobIcon(2, AttackType::Healer);
    EXPECT_EQ(job->m_JobIconSp->spriteName(), "MonJob_" + std::to_string(int(AttackType::Healer)));
    job->set_JobIcon(AttackType::Tanker);
    EXPECT_EQ(job->m_JobIconSp->spriteName(), "JobType_" + std::to_string(int(AttackType::Tanker)));
    eng::Object::Destroy(o);
}

TEST_F(HeroBar, InTheColosseumAButtonShowsDeadOnlyOnceItsHeroHasFallen) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameColosseumUI, S::InitColosseumOfBloodBattle);
    ASSERT_NE(bar, nullptr);
    // There are no portraits in this battle, so the button alone has to show a hero's death.
    ASSERT_TRUE(bar->leftHeroIconObjList().empty());
    BM().battleState = S::ColosseumOfBloodBattle;
    ComponentController* hero = heroes[3];
    // Put in a living state first, since the bar asks the hero whether it is alive.
    hero->aiComponent()->set_AIState(AIState::IDLE);
    InGameBotUnitIconObj* b = bar->button(hero);
    // The colosseum reads the hero's life, not the HP it is handed.
    UIManager::instance().GameUiCont()->update_Hp(0.f, hero);
    EXPECT_FALSE(Shows(b->m_DieImg->object()));
    // No call to the facade follows: setting the unit's HP must bring the update to the HUD by
    // itself.
    hero->set_Hp(0);  // the fall reaches the HUD as an HP update
    EXPECT_FALSE(hero->check_UnitLive());
    EXPECT_TRUE(Shows(b->m_DieImg->object()));
    // A neighbour's button stays clean, so the mark goes to the fallen hero only.
    EXPECT_FALSE(Shows(bar->button(heroes[2])->m_DieImg->object()));
}

TEST_F(HeroBar, TutorialStepsHoldTheSkillButtonAndLetThePortraitHealOutsideTheFight) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    ComponentController* hero = heroes[0];
    hero->aiComponent()->set_AIState(AIState::IDLE);
    auto* main = static_cast<MainSkillTypeControl*>(hero->skillComponent()->mainControl());
    main->SkillDelayTime = 0.f;
    Frames(4);
    InGameBotUnitIconObj* b = bar->button(hero);
    InGameLeftUnitIconObj* p = bar->portrait(hero);
    TapManager& tap = TapManager::instance();
    // Each case starts with a gauge of 25, so a heal at a cost of 10 shows as 15 and a refusal as
    // 25.
    tap.m_nTapHealGauge = 10;
    tap.m_TapValueList.set(2, 50.f);
    TutoManager& tuto = TutoManager::instance();
    struct Case {
        const char* name;
        bool tutorial;
        int32_t step;
        S state;
        bool fires, heals;
    };
    // Fighting normally allows both the skill and the heal. Step 42 takes away the skill alone,
    // and step 35 allows the heal alone although no fight is on; a step with neither rule leaves
    // the normal refusal outside a fight.
    const Case cases[] = {
        {"no tutorial, fighting", false, 0, S::Battle, true, true},
        {"no tutorial, not fighting", false, 0, S::InitBattle, false, false},
        {"step 42 holds the skill button", true, 42, S::Battle, false, true},
        {"step 35 heals before the fight", true, 35, S::InitBattle, false, true},
        {"another step, not fighting", true, 12, S::InitBattle, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFixtureTutorial(c.tutorial);
        // There is a current step only while a tutorial runs, so the cases without one leave the
        // number unwritten.
        if (TutoData* step = tuto.TutoNowData()) step->DelUpdateIndex = c.step;
        BM().battleState = c.state;
        // A heal in one case would spoil the next, so HP and gauge go back to their starting
        // values each time.
        hero->set_Hp(100);
        tap.m_nGameTapGauge = 25;
        const size_t before = hero->standInCalls().mainSkills.size();
        EXPECT_TRUE(Tap(b->object()));
        EXPECT_EQ(hero->standInCalls().mainSkills.size(), before + (c.fires ? 1 : 0));
        const std::optional<eng::Vector2> at = ReachableAt(p->m_btn->object());
        ASSERT_TRUE(at);
        eng::Input::instance().Press(*at);
        // A press this short counts as a tap and not as the start of a drag.
        Frames(2);
        eng::Input::instance().Release(*at);
        Frames(1);
        EXPECT_EQ(tap.m_nGameTapGauge, c.heals ? 15 : 25);
        EXPECT_EQ(hero->get_UnitHpInt() > 100, c.heals);
    }
    // The tutorial lives in a singleton, so it is switched off again for whatever runs next.
    SetFixtureTutorial(false);
}

TEST_F(HeroBar, TheTribeMarkWeakensHeroesOfAnotherTribeInATribeBuffDungeon) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    TableDataManager& tm = TableDataManager::instance();
    struct Case {
        const char* name;
        DungeonType dungeon;
        TribeType worldTribe;
        bool input;
        MainState main;
        bool marks;
    };
    const Case cases[] = {
        {"capture dungeon of a tribe", DungeonType::CaptureDungeon, TribeType(2), true, MainState::Game, true},
        {"time tower of a tribe", DungeonType::TimeTower, TribeType(1), true, MainState::Game, true},
        {"input off", DungeonType::CaptureDungeon, TribeType(2), false, MainState::Game, false},
        {"Elba loading", DungeonType::CaptureDungeon, TribeType(2), true, MainState::LoadElbaBattle, false},
        {"Elba", DungeonType::CaptureDungeon, TribeType(2), true, MainState::ElbaBattle, false},
        {"a world without a tribe", DungeonType::CaptureDungeon, TribeType::None, true, MainState::Game, false},
        {"not a tribe-buff dungeon", DungeonType::Normal, TribeType(2), true, MainState::Game, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StageData stage(c.dungeon, 5, 1);
        WorldTableData world;
        world.m_Tribe = c.worldTribe;
        // Stored under the index the stage itself reports, so a lookup by the selected stage finds
        // this case's tribe.
        tm.Dic_WorldTableData.set(stage.worldIndex(), world);
        GameData::SelectStage = stage;
        Main::instance().mainState = c.main;
        // The old icons go first, since the icons are built anew for each case and the count of
        // five below must not include earlier ones.
        bar->remove_HeroIcon();
        bar->set_HeroIcon(heroes, c.input);
        ASSERT_EQ(bar->leftHeroIconObjList().size(), 5u);
        for (ComponentController* hero : heroes) {
            // A hero of the world's own tribe is never marked. Where the world has no tribe,
            // heroes that have one do differ from it, yet the case still expects no marks.
            const bool other = hero->get_UnitTable()->tribeType != c.worldTribe;
            EXPECT_EQ(Shows(bar->portrait(hero)->m_TribeDebuffObj.get()), c.marks && other)
                << hero->get_UnitTable()->tableID;
        }
    }
    // Without a stage nothing is marked.
    GameData::SelectStage.reset();
    // Main state and input are as in the cases that do mark, so the missing stage is the only
    // reason left for no marks.
    Main::instance().mainState = MainState::Game;
    bar->remove_HeroIcon();
    bar->set_HeroIcon(heroes, true);
    for (ComponentController* hero : heroes) EXPECT_FALSE(Shows(bar->portrait(hero)->m_TribeDebuffObj.get()));
}

TEST_F(HeroBar, AKillShowsTheCountWithAOneSecondPunch) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    InGameBotUnitIconObj* b = bar->button(heroes[1]);
    eng::Object* info = b->m_KillInfoObj.get();
    ASSERT_FALSE(Shows(info));
    GameUIControl& hud = *UIManager::instance().GameUiCont();
    // The second kill shows that the count carries on to 2 and that the punch runs again after
    // coming to rest.
    for (int kills = 1; kills <= 2; ++kills) {
        SCOPED_TRACE(kills);
        // The victim comes first and the killer second; the counter belongs to the killer's
        // button. It is shown here in an ordinary stage HUD.
        hud.set_GuildBattleKillInfo(heroes[4], heroes[1]);
        EXPECT_TRUE(Shows(info));
        EXPECT_EQ(b->m_KillCount->text(), std::to_string(kills));
        // The punch swings around scale 1 by up to its size and rests at 1 after a second.
        float widest = 0.f;
        int frames = 0;
        auto* punch = info->GetComponent<tk::PunchScale>();
        ASSERT_NE(punch, nullptr);
        // Steps until the punch says it is over, counting frames to measure its length; the limit
        // of 60 stops the loop if it never ends.
        while (punch->running() && frames < 60) {
            Frames(1);
            ++frames;
            // Keeps the largest distance from scale 1 in either direction. It is sampled once a
            // frame and can miss the exact peak, so the checks below use a range.
            widest = std::max(widest, std::abs(info->transform().localScale().x - 1.f));
        }
        EXPECT_NEAR(frames * kStep, 1.f, 2.f * kStep);
        EXPECT_GT(widest, 0.5f);
        EXPECT_LE(widest, 1.f);
        // It must come back to exactly 1, or repeated kills would leave the counter a little
        // larger or smaller each time.
        EXPECT_EQ(info->transform().localScale(), eng::Vector3::one());
    }
    // A fall hides the counter.
    UIManager::instance().GameUiCont()->update_Hp(0.f, heroes[1]);
    EXPECT_FALSE(Shows(info));
}

TEST_F(HeroBar, AHeroFallingInTheThreeLaneBattleGetsARevivalCountdown) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    struct Case {
        S state;
        bool countdown;
    };
    int k = 0;
    for (const Case& c : {Case{S::ThreeBattle, true}, Case{S::Battle, false}}) {
        SCOPED_TRACE(int(c.state));
        BM().battleState = c.state;
        // Each case takes another hero, because the first one's dead mark already carries a
        // countdown that would be found again.
        ComponentController* hero = heroes[size_t(k++)];
        InGameBotUnitIconObj* b = bar->button(hero);
        UIManager::instance().GameUiCont()->update_Hp(0.f, hero);
        eng::Object* mark = b->m_DieImg->object();
        EXPECT_TRUE(Shows(mark));
        auto* countdown = mark->GetComponentInChildren<PvpRevivalIcon>(true);
        // Checks both ways: the three-lane battle must add a countdown, and the ordinary fight
        // must show the dead mark without one.
        ASSERT_EQ(countdown != nullptr, c.countdown);
        if (!countdown) continue;
        EXPECT_EQ(countdown->m_pCon, hero);
        // The countdown starts one above the table constant, read here before a frame has run.
        EXPECT_FLOAT_EQ(countdown->m_nRevivalCool, float(DefineClass::ThreeBattleRevival_COOL + 1));
        EXPECT_EQ(countdown->object()->transform().localPosition(), DefineClass::gUIZFrontPos);
    }
}

TEST_F(HeroBar, ASoulArrivingAtAButtonPunchesItWithStarsAndASound) {
    // The effect must be registered before the event asks for it; this one is an empty object
    // whose name the test can search for.
    eng::Resources::RegisterPrefab(TextData::UIEffectPath("star_ui_Eff"),
                                   [](eng::Object* parent) { return eng::Object::Create("star_ui_Eff", parent); });
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    Frames(1);
    InGameBotUnitIconObj* b = bar->button(heroes[2]);
    eng::Object* o = b->object();
    // The cool-down fill stands over the button's middle, in front of it.
    const eng::Vector3 fill = b->m_gauge->object()->transform().position();
    EXPECT_FLOAT_EQ(fill.x, o->transform().position().x);
    EXPECT_FLOAT_EQ(fill.y, o->transform().position().y);
    // A smaller z is nearer to the viewer, so the fill is drawn over the button.
    EXPECT_LT(fill.z, o->transform().position().z);

    const std::string sound = std::string(SoundIndexName(SoundIndex::skillGaugeEffectSound));
    tk::Layouts::Register("Sound/FX/" + sound, [sound] {
        eng::Object* s = eng::Object::Create(sound);
        auto* src = s->AddComponent<eng::AudioSource>();
        src->setClip(std::make_shared<eng::AudioClip>(eng::AudioClip{sound, 1.f}));
        // The source plays as soon as it is made, so the play counted below comes from the effect
        // being created.
        src->setPlayOnAwake(true);
        return s;
    });
    SoundManager::instance().EffSoundOn = true;
    // Cleared right before the event, so the log holds no plays from opening the HUD.
    eng::AudioLog::Clear();

    UIManager::instance().GameUiCont()->skillCoolTimeEvent(heroes[2]);
    eng::Object* stars = o->Find("star_ui_Eff");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->transform().localPosition(), eng::Vector3(0.f, 0.f, -5.f));
    // The stars hang under the button of the hero that was named, and a neighbour gets none.
    EXPECT_EQ(bar->button(heroes[1])->object()->Find("star_ui_Eff"), nullptr);
    // A punch of 0.3 around 0.8 for half a second, resting at 0.8.
    float widest = 0.f;
    int frames = 0;
    auto* punch = o->GetComponent<tk::PunchScale>();
    ASSERT_NE(punch, nullptr);
    // Counts the frames until the punch ends, with a limit so that one that never ends cannot hang
    // the test.
    while (punch->running() && frames < 60) {
        Frames(1);
        ++frames;
        widest = std::max(widest, std::abs(o->transform().localScale().x - 0.8f));
    }
    EXPECT_EQ(eng::AudioLog::Count(eng::AudioEvent::Play, sound), 1u);
    EXPECT_NEAR(frames * kStep, 0.5f, 2.f * kStep);
    // The peak may fall between two frames, so more than half of the punch's 0.3 is enough, while
    // going beyond 0.3 is an error.
    EXPECT_GT(widest, 0.15f);
    EXPECT_LE(widest, 0.3f);
    EXPECT_EQ(o->transform().localScale(), DefineClass::g0_8Vectro);
}

TEST_F(HeroBar, TheSkillButtonsAreTheTablesTargetsByIndexAndByHero) {
    // The targets are registered while the bar is built, so entries left by earlier tests must go
    // before the HUD opens.
    TutoManager::instance().TutoObject.clear();
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    std::vector<int> ids;
    // The table ids 1, 2, 3, 5 and 7 make the hero targets 9001, 9002, 9003, 9005 and 9007, while
    // the index targets run from 9500 to 9504 without a gap.
    for (ComponentController* h : heroes) ids.push_back(h->get_UnitTable()->tableID);
    TutoManager& tuto = TutoManager::instance();
    // An empty list is the passing result; comparing with it makes a failure print the entries
    // that were returned.
    EXPECT_EQ(CheckTutoTargetFamily(tuto, "HeroInfoObjUI", 9500, bar->object(), {0, 1, 2, 3, 4}), std::vector<std::string>{});
    EXPECT_EQ(CheckTutoTargetFamily(tuto, "HeroInfoObjUI", 9000, bar->object(), ids), std::vector<std::string>{});
}
