// The hero bar of a battle HUD opened over real heroes: which widgets each battle gets and where,
// the skill button's tap, hold, death and selection, and the left portrait's tap heal and drag.
#include "battle/units/UnitBuildFixture.h"

#include <set>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/skills/SkillComponent.h"
#include "battle/skills/SkillTypeControl.h"
#include "modes/challenge/TapManager.h"
#include "screens/lobby/TutoManager.h"
#include "engine/Input.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;
using S = BattleState;

class HeroBar : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        if (!TimeManager::instance()) eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }

    // Five heroes of the fixture on the field (those with models), then the HUD opened over them.
    std::vector<ComponentController*> FiveHeroes() {
        std::vector<UnitData*> records;
        for (int32_t id : {1, 2, 3, 5, 7}) records.push_back(MakeRecord(id));
        EXPECT_TRUE(LoadPool(records));
        std::vector<ComponentController*> out;
        for (UnitData* r : records) out.push_back(reg().make_HeroUnit(r, {}, {0.f, 0.f, 50.f}, 0, false, false));
        return out;
    }
    HeroInfoObjUI* Open(K kind, S state) {
        BM().battleState = state;
        UIManager::instance().newUIMenu(UI_Type::GameUI, kind);
        GameUIControl& hud = *UIManager::instance().GameUiCont();
        hud.init_InGameUI();
        InGameUI* ui = hud.inGameUI();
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
    static bool Shows(eng::Object* o) { return o && o->activeInHierarchy(); }
};

}  // namespace

TEST_F(HeroBar, WidgetsPositionsAndNamesByBattle) {
    struct Case {
        const char* name;
        K kind;
        S state;
        bool portraits;
        float leftStep;
    };
    const Case cases[] = {
        {"stage", K::InGameUI, S::InitBattle, true, -70.f},
        {"rank battle of fifteen", K::InGameRankBattle15UI, S::InitRankBattle15, false, 0.f},
        {"elba", K::InGamePvpUI, S::InitElbaBattle, true, -70.f},
        {"colosseum", K::InGameColosseumUI, S::InitColosseumOfBloodBattle, false, 0.f},
        {"challenge tower", K::InGameChallengeTowerUI, S::initChallengeTowerBattle, true, -58.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reg().release_Unit();
        UIManager::instance().release_AllUI();
        Frames(1);
        const std::vector<ComponentController*> heroes = FiveHeroes();
        HeroInfoObjUI* bar = Open(c.kind, c.state);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->heroConList(), heroes);
        ASSERT_EQ(bar->heroIconObjList().size(), 5u);
        EXPECT_EQ(bar->leftHeroIconObjList().size(), c.portraits ? 5u : 0u);
        for (int k = 0; k < 5; ++k) {
            const int i = 4 - k;  // built from the last hero to the first
            InGameBotUnitIconObj* b = bar->heroIconObjList()[size_t(k)].get();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->con(), heroes[size_t(i)]);
            EXPECT_EQ(b->object()->name(), "InGameBotUnitIconObj" + std::to_string(i));
            EXPECT_FLOAT_EQ(b->object()->transform().localPosition().x, -100.f * float(i));
            if (!c.portraits) continue;
            InGameLeftUnitIconObj* p = bar->leftHeroIconObjList()[size_t(k)].get();
            EXPECT_EQ(p->con(), heroes[size_t(i)]);
            EXPECT_EQ(p->object()->name(), "InGameLeftUnitIconObj" + std::to_string(i));
            EXPECT_FLOAT_EQ(p->object()->transform().localPosition().y, c.leftStep * float(i));
        }
        // Tutorial targets of each button: 9500 + i and 9000 + the hero's table id.
        for (int k = 0; k < 5; ++k) {
            eng::Object* button = bar->heroIconObjList()[size_t(k)]->object();
            std::set<int> targets;
            for (const auto& r : TutoManager::instance().buttons())
                if (r.button == button) targets.insert(r.index);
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
    main->SkillDelayTime = 0.f;
    Frames(5);
    EXPECT_TRUE(Shows(b->m_ReadyImgObj.get()));  // no delay left: ready
    const size_t before = hero->standInCalls().mainSkills.size();
    b->m_SkillBtn->OnClick();  // not a fighting state yet
    EXPECT_EQ(hero->standInCalls().mainSkills.size(), before);
    BM().battleState = S::Battle;
    b->m_SkillBtn->OnClick();
    ASSERT_EQ(hero->standInCalls().mainSkills.size(), before + 1);
    EXPECT_FALSE(hero->standInCalls().mainSkills.back());

    // Death: the dead mark, the button not ready, taps ignored, and it stays so while dead.
    UIManager::instance().GameUiCont()->update_Hp(0.f, hero);
    EXPECT_TRUE(Shows(b->m_DieImg->object()));
    EXPECT_FALSE(b->m_bReadySkill);
    Frames(10);
    EXPECT_FALSE(b->m_bReadySkill);
    b->m_SkillBtn->OnClick();
    EXPECT_EQ(hero->standInCalls().mainSkills.size(), before + 1);
    InGameLeftUnitIconObj* p = bar->portrait(hero);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Shows(p->m_DieObj.get()));
    // HP above 0 again: shown alive.
    UIManager::instance().GameUiCont()->update_Hp(40.f, hero);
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
    EXPECT_FLOAT_EQ(b->m_selectMoveTrans->transform().localPosition().y, 10.f);
    EXPECT_FLOAT_EQ(other->m_selectMoveTrans->transform().localPosition().y, 0.f);
    Frames(6);
    EXPECT_EQ(b->object()->transform().localScale(), eng::Vector3::one());
}

TEST_F(HeroBar, AHeldButtonDescribesItsSkillRightOfTheEdgeAndTheReleaseHidesIt) {
    const std::vector<ComponentController*> heroes = FiveHeroes();
    HeroInfoObjUI* bar = Open(K::InGameUI, S::InitBattle);
    ASSERT_NE(bar, nullptr);
    eng::Object* box = bar->m_SkillInfoBack->object();
    ASSERT_FALSE(Shows(box));
    for (ComponentController* hero : {heroes[0], heroes[4]}) {
        InGameBotUnitIconObj* b = bar->button(hero);
        Frames(3);
        b->m_SkillBtn->OnPress();
        b->skillBtnDown();
        Frames(2);  // under 0.1 s
        EXPECT_FALSE(Shows(box));
        Frames(3);
        if (!Shows(box)) {
            ADD_FAILURE() << "no description after the hold";
            continue;
        }
        const eng::Vector3 at = box->transform().position();
        const eng::Vector3 want = b->object()->transform().position() + bar->testPos;
        EXPECT_FLOAT_EQ(at.y, want.y);
        EXPECT_GE(at.x - HeroInfoObjUI::m_InfoWid, HeroInfoObjUI::kLeftEdge - 0.01f);
        b->skillBtnRelease();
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
    tap.m_nTapHealGauge = 10;
    tap.tapValues[2] = 50.f;
    tap.m_nGameTapGauge = 25;
    hero->aiComponent()->set_AIState(AIState::IDLE);  // standing on the field, alive
    hero->set_Hp(100);
    Frames(2);

    // A tap (the toolkit's press and release on the portrait): healed, the cost spent.
    const eng::Vector2 at = Screen(p->object());
    tk::TouchItem* touch = p->m_btn.get();
    touch->OnPress();
    Frames(2);
    touch->OnRelease();
    EXPECT_EQ(tap.m_nGameTapGauge, 15);
    EXPECT_GT(hero->get_UnitHpInt(), 100);

    // A drag: more than 0.2 s of moving touch, then the field's drag has the hero; no heal.
    eng::Input& in = eng::Input::instance();
    in.Press(at);
    Frames(1);
    touch->OnPress();
    for (int i = 1; i <= 10; ++i) in.Move({at.x + 4.f * float(i), at.y});
    Frames(11);
    touch->OnRelease();
    in.Release({at.x + 40.f, at.y});
    Frames(2);
    EXPECT_EQ(tap.m_nGameTapGauge, 15);
    EXPECT_TRUE(p->m_bMove);

    // A dead hero's portrait neither heals nor drags.
    UIManager::instance().GameUiCont()->update_Hp(0.f, hero);
    hero->set_Hp(0);
    touch->OnPress();
    Frames(2);
    touch->OnRelease();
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
    main->skillDelay = 10.f;
    InGameBotUnitIconObj* b = bar->button(hero);
    struct Step {
        float left;
        const char* seconds;
        bool ready;
    };
    for (const Step& s : {Step{3.2f, "4", false}, Step{0.4f, "1", false}, Step{0.f, nullptr, true}}) {
        SCOPED_TRACE(s.left);
        main->SkillDelayTime = s.left;
        Frames(4);
        EXPECT_EQ(b->m_bReadySkill, s.ready);
        EXPECT_EQ(Shows(b->m_ReadyImgObj.get()), s.ready);
        EXPECT_EQ(Shows(b->m_gaugeBack.get()), !s.ready);
        if (s.seconds) {
            EXPECT_EQ(b->m_coolTiemText->text(), s.seconds);
            EXPECT_FLOAT_EQ(b->m_fGaugeFill, s.left / 10.f);
        }
    }
    // Not ready: a tap in a fight starts nothing.
    BM().battleState = S::Battle;
    main->SkillDelayTime = 5.f;
    Frames(4);
    const size_t before = hero->standInCalls().mainSkills.size();
    b->m_SkillBtn->OnClick();
    EXPECT_EQ(hero->standInCalls().mainSkills.size(), before);
    // A silenced hero's tap when ready shows the blocked mark.
    main->SkillDelayTime = 0.f;
    Frames(4);
    hero->set_SkillCondiFail(true);
    EXPECT_TRUE(Shows(b->m_CondiFailUI->m_failObj.get()));  // the silence's own mark
    b->active_Condifail(false);
    b->m_SkillBtn->OnClick();  // refused under the block: the mark again
    EXPECT_TRUE(Shows(b->m_CondiFailUI->m_failObj.get()));
}
