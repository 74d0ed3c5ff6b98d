#pragma once
// Units built the way the battle builds them: fixture models loaded into the unit pool, units made
// through the registry on them. Extra unit-table rows (bosses, towers, special ids) are copies of a
// fixture stage boss row with another id and monster group, on the boss's model.
#include "UnitModelFixture.h"

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "modes/raid/RaidManager.h"
#include "modes/realtime/ThreeBattleManager.h"

class UnitBuildFixture : public UnitModelFixture {
protected:
    static constexpr int32_t kBossRow = 256;  // a stage boss of the fixture, model 2560
    static constexpr int32_t kMonsterRow = 128;

    void SetUp() override { UnitModelFixture::SetUp(); }
    void TearDown() override {
        UnitManager::instance().release_Unit();
        if (UnitPoolManager::exists()) UnitPoolManager::instance().releasePool();
        AssetManager::reset();
        UnitModelFixture::TearDown();
    }

    // A unit-table row under a new id: the boss row's values, the given group.
    static void AddRow(int32_t id, MonGroupType group, int32_t baseRow = kBossRow) {
        TableDataManager& tm = TableDataManager::instance();
        UnitTableData row = *tm.get_UnitTable(baseRow);
        row.tableID = id;
        row.monGroupType = group;
        tm.Dic_UnitTable.set(id, row);
    }

    // Announces and loads the models of the records, then waits for the pool.
    static bool LoadPool(const std::vector<UnitData*>& records) {
        UnitPoolManager& pool = UnitPoolManager::instance();
        pool.init_UnitAsset();
        for (UnitData* r : records) pool.makePool(r->assetID());
        pool.loadUnitAsset();
        return eng::Engine::instance().RunUntil([&] { return pool.loadComplete(); }, 120, kStep);
    }

    // The pooled model's own scale (the first entry of the asset).
    static eng::Vector3 PooledScale(int32_t assetId) {
        for (const auto& e : UnitPoolManager::instance().unitList)
            if (e->assetID() == assetId && e->obj) return e->m_oriLocalScale;
        return {};
    }

    // A further unit of a loaded asset waits for its own copy of the model; it starts idle.
    template <class Make>
    static ComponentController* Made(Make make) {
        ComponentController* u = make();
        for (int i = 0; !u && i < 60; ++i) {
            eng::Engine::instance().Step(kStep);
            u = make();
        }
        EXPECT_NE(u, nullptr);
        if (u) u->set_AIState(AIState::IDLE);
        return u;
    }

    static std::vector<ComponentType> Types(ComponentController* u) { return u->componentDic->TypesInOrder(); }
};
