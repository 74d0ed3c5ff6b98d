// A tower made by the registry on the fixture tower model: its movement set-up binds the model's
// breaker to it, and the breaker stops the heroes' arrows at an enemy behind it until it falls.
#include "battle/units/UnitBuildFixture.h"

#include "battle/skills/BreakerControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/MoveComponent.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitEventHandler.h"
#include "data/rows/SkillTables.h"
#include "platform/Files.h"

namespace {

constexpr int32_t kTowerRow = 768;
constexpr int32_t kTowerAsset = 7680;

class TowerBreaker : public UnitBuildFixture {
protected:
    // The base set-up runs first, then the old resource root is remembered before it is replaced,
    // so TearDown can put it back. The tower's row is copied out, given its own asset ID and
    // written back whole, so it keeps everything else AddRow put there.
    void SetUp() override {
        UnitBuildFixture::SetUp();
        m_oldRes = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        AddRow(kTowerRow, MonGroupType::Tower, kMonsterRow);
        UnitTableData row = *TableDataManager::instance().get_UnitTable(kTowerRow);
        row.assetID = kTowerAsset;
        TableDataManager::instance().Dic_UnitTable.set(kTowerRow, row);
    }
    void TearDown() override {
        // The base fixture is torn down while the resource root still points at the test data; the
        // old root returns last.
        UnitBuildFixture::TearDown();
        platform::LocalResources::SetRoot(m_oldRes);
    }
    std::filesystem::path m_oldRes;
};

TEST_F(TowerBreaker, TheTowersBreakerStopsTheHeroesArrowsUntilTheTowerFalls) {
    UnitData* heroRec = MakeRecord(1);
    UnitData* foeRec = MakeRecord(kMonsterRow);
    UnitData* towerRec = MakeRecord(kTowerRow);
    ASSERT_TRUE(LoadPool({heroRec, foeRec, towerRec}));
    UnitManager& units = UnitManager::instance();
    ComponentController* hero = units.make_HeroUnit(heroRec, {0.f, 0.f, 0.f}, {0.f, 0.f, 100.f}, 0, false, false);
    ComponentController* foe = units.make_MonUnit(foeRec, {0.f, 0.f, 80.f}, {0.f, 0.f, 0.f}, 0, false, false);
    // All three stand on the line x = 0, with the hero at z 0, the tower at 40 and the foe at 80,
    // so a straight shot at the foe has to pass the tower.
    ComponentController* tower = units.make_MonUnit(towerRec, {0.f, 0.f, 40.f}, {0.f, 0.f, 0.f}, 1, false, false);
    ASSERT_TRUE(hero && foe && tower);
    ASSERT_TRUE(tower->isTowerUnit());
    // Standing in the fight, as the battle's start leaves them.
    for (ComponentController* u : {hero, foe, tower}) u->aiComponent()->m_aiState = AIState::IDLE;
    auto* breaker = tower->get_Obj()->GetComponentInChildren<BreakerControl>(true);
    ASSERT_NE(breaker, nullptr);
    EXPECT_EQ(breaker->owner(), tower) << "bound by the tower's movement set-up";
    EXPECT_TRUE(breaker->isLive());

    int reachedFoe = 0;
    foe->get_UnitEventHandler()->setEventDel([&](UnitSkillCmdData*, int, EventLimitType) { ++reachedFoe; });
    AttackData* atk = hero->get_NormalAttackData();
    ASSERT_NE(atk, nullptr);
    atk->attackEffectName = "Arrow";
    atk->atk_spawnPosType = static_cast<int32_t>(PosType::MyPos);
    // Fires three separate shots at the foe and returns how many events its handler received. The
    // counter is cleared on entry, so each call's result stands alone.
    const auto volley = [&] {
        reachedFoe = 0;
        for (int shot = 0; shot < 3; ++shot) {
            auto lines = std::make_shared<UnitSkillDataList>();
            lines->emplace_back(atk->skillID, 1);
            auto cmd = std::make_shared<UnitSkillCmdData>(hero, lines, atk, true, false, 0);
            cmd->m_bHeroSkill = true;
            cmd->m_target = foe;
            SkillManager::instance().runUnitSkill(atk, cmd);
            // Every shot gets 40 engine steps before the next one is fired, so its outcome is
            // counted within the same volley.
            for (int f = 0; f < 40; ++f) eng::Engine::instance().Step(kStep);
        }
        return reachedFoe;
    };
    EXPECT_EQ(volley(), 0) << "every arrow broken at the standing tower";
    // Only the tower's health changes between the two volleys, so the step from 0 hits to 3 comes
    // from its fall. The breaker must read as no longer live at once, with no engine step in
    // between.
    tower->set_Hp(0);
    EXPECT_FALSE(breaker->isLive());
    EXPECT_EQ(volley(), 3);
}

}  // namespace
