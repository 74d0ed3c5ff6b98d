// What the battle state machine does to the units of the registry.
#include "UnitBuildFixture.h"

#include "battle/flow/BattleManager.h"
#include "battle/units/UnitManager.h"

namespace {
class BattleFlowUnits : public UnitBuildFixture {
protected:
    static UnitManager& reg() { return UnitManager::instance(); }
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
