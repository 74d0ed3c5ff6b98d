// What the battle state machine does to the units of the registry.
#include "UnitBuildFixture.h"

#include <set>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/UnitManager.h"
#include "engine/Render.h"

namespace {
class BattleFlowUnits : public UnitBuildFixture {
protected:
    static UnitManager& reg() { return UnitManager::instance(); }
    static void CollectLayers(eng::Transform& t, std::set<int>& seen) {
        seen.insert(t.object()->layer());
        for (int i = 0; i < t.childCount(); ++i) CollectLayers(*t.GetChild(i), seen);
    }
};
}  // namespace

TEST_F(BattleFlowUnits, TutorialPauseHoldsEveryUnitOfTheThreeListsAndTheClocks) {
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    ComponentController* h = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ComponentController* m = reg().make_MonUnit(monster, {}, {}, 1, false, false);
    ComponentController* still = reg().make_MonUnit(MakeRecord(kMonsterRow), {}, {}, 2, true, false);
    ASSERT_TRUE(h && m && still);
    ASSERT_EQ(reg().noTouchMonList.size(), 1u);
    for (ComponentController* u : {h, m, still}) ASSERT_TRUE(u->m_bUpdateOn);

    BattleManager& bm = BattleManager::instance();
    bm.set_BattleState(BattleState::Battle);
    bm.roundPlayTime = 30.f;
    bm.TutoPause_Battle();
    EXPECT_TRUE(bm.isPauseBattle());
    for (ComponentController* u : {h, m, still}) EXPECT_FALSE(u->m_bUpdateOn);
    eng::Engine::instance().Step(kStep);
    bm.Update_BattleManager();
    EXPECT_FLOAT_EQ(bm.roundPlayTime, 30.f);

    bm.TutoResume_Battle();
    EXPECT_FALSE(bm.isPauseBattle());
    for (ComponentController* u : {h, m, still}) EXPECT_TRUE(u->m_bUpdateOn);
}

// Any unit's main skill puts every hero and monster, with their child objects, on the close-up
// layer; a Hero-team caster with the skill camera on also slows time by the speed level.
TEST_F(BattleFlowUnits, AMainSkillMovesEveryUnitToTheFocusLayerAndAHeroSkillSlowsTime) {
    struct Case {
        TeamType caster;
        bool cameraOff;
        int32_t speed;
        TimeState clock;
        float scale;
    };
    const Case cases[] = {
        {TeamType::Hero, false, 1, TimeState::SkillSlow, 0.8f},
        {TeamType::Hero, false, 2, TimeState::SkillSlow, 0.96f},
        {TeamType::Hero, false, 3, TimeState::SkillSlow, 1.6f},
        {TeamType::Hero, true, 2, TimeState::SpeedUp2, 1.2f},
        {TeamType::Monster, false, 1, TimeState::Normal, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caster team " << int(c.caster) << ", camera off " << c.cameraOff
                                        << ", speed " << c.speed);
        TearDown();
        SetUp();
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        UnitData* hero = MakeRecord(1);
        UnitData* monster = MakeRecord(kMonsterRow);
        ASSERT_TRUE(LoadPool({hero, monster}));
        ComponentController* h = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
        ComponentController* m = reg().make_MonUnit(monster, {}, {}, 1, false, false);
        ASSERT_TRUE(h && m);
        auto layers = [&] {
            std::set<int> seen;
            for (ComponentController* u : {h, m}) CollectLayers(u->get_Obj()->transform(), seen);
            return seen;
        };
        const std::set<int> before = layers();

        BattleManager& bm = BattleManager::instance();
        bm.battleState = BattleState::Battle;
        bm.nSpeedUp = c.speed;
        bm.applySpeedTimeState();
        bm.m_bSkillCameraEffectOff = c.cameraOff;
        ComponentController* caster = c.caster == TeamType::Hero ? h : m;
        bm.HeroUnitMainSkillRun(caster, false);

        const int focus = eng::LayerMask::NameToLayer("Focus");
        ASSERT_GE(focus, 0);
        EXPECT_FALSE(before.count(focus));
        EXPECT_EQ(layers(), std::set<int>{focus});
        EXPECT_EQ(reg().m_pPauseCon, caster);
        EXPECT_EQ(bm.m_pMainSkillUnit, caster);
        EXPECT_EQ(TimeManager::instance()->timeState(), c.clock);
        EXPECT_FLOAT_EQ(eng::Engine::instance().timeScale(), c.scale);
    }
}
