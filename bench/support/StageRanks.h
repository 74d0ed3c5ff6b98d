#pragma once
// Two sides of a crowd benchmark in ranks on the stage world's walkable area (StageWorld.h): the
// heroes at one end, the monsters at the other, each facing the other side's rank slot, idle. Ranks
// run across x a spacing apart, every second rank shifted by half a spacing.
#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "StageWorld.h"
#include "battle/units/ComponentController.h"
#include "engine/Navigation.h"

namespace stageworld {

struct Bounds {
    float minX = std::numeric_limits<float>::max(), maxX = -std::numeric_limits<float>::max();
    float minZ = std::numeric_limits<float>::max(), maxZ = -std::numeric_limits<float>::max();
};

inline Bounds WalkableBounds() {
    Bounds b;
    for (const eng::NavPolygon& poly : eng::NavMesh::instance().polygons())
        for (const eng::Vector3& p : poly.points) {
            b.minX = std::min(b.minX, p.x);
            b.maxX = std::max(b.maxX, p.x);
            b.minZ = std::min(b.minZ, p.z);
            b.maxZ = std::max(b.maxZ, p.z);
        }
    return b;
}

// The place of rank slot i of a side, filled from the side's end of the area towards the middle.
inline eng::Vector3 RankSlot(const Bounds& b, float spacing, int i, bool farEnd) {
    const int perRank = std::max(1, int((b.maxX - b.minX - 2.f) / spacing));
    const float x = b.minX + 1.f + spacing * float(i % perRank) + (i / perRank % 2 ? spacing * 0.5f : 0.f);
    const float back = 1.f + spacing * float(i / perRank);
    return {x, 0.f, farEnd ? b.maxZ - back : b.minZ + back};
}

// A unit of a loaded asset beyond the pool's first copy waits for its own model: frames run
// (untimed) until it is made.
template <class Make>
ComponentController* Made(Make make) {
    ComponentController* u = make();
    for (int i = 0; !u && i < 120; ++i) {
        eng::Engine::instance().Step(kStep);
        u = make();
    }
    return u;
}

struct Ranks {
    float spacing = 1.2f;
    Bounds bounds;
    // Hero and monster records by turns, then the extra ones (loaded, not fielded).
    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<ComponentController*> heroes, monsters;
    eng::Vector3 slot(int i, bool farEnd) const { return RankSlot(bounds, spacing, i, farEnd); }
};

// Loads the models of perSide heroes and monsters (the rows taken in turn) and of the extra rows,
// all at the level, then fields both sides. False with the error when a model or unit fails.
inline bool FieldRanks(Ranks& out, int perSide, std::span<const int32_t> heroRows, std::span<const int32_t> monsterRows,
                       std::span<const int32_t> extraRows, int32_t level, std::string& error) {
    auto record = [level](int32_t row) {
        return std::make_unique<UnitData>(row, 1, level, 0, 1, nullptr, 0, 0, 0, nullptr);
    };
    for (int i = 0; i < perSide; ++i) {
        out.records.push_back(record(heroRows[size_t(i) % heroRows.size()]));
        out.records.push_back(record(monsterRows[size_t(i) % monsterRows.size()]));
    }
    for (int32_t row : extraRows) out.records.push_back(record(row));
    UnitPoolManager& pool = UnitPoolManager::instance();
    pool.init_UnitAsset();
    for (const auto& r : out.records) pool.makePool(r->assetID());
    pool.loadUnitAsset();
    if (!eng::Engine::instance().RunUntil([&] { return pool.loadComplete(); }, 120, kStep)) {
        error = "the unit models did not load";
        return false;
    }
    out.bounds = WalkableBounds();
    if (out.bounds.minX > out.bounds.maxX) {
        error = "the map has no walkable area";
        return false;
    }
    UnitManager& units = UnitManager::instance();
    for (int i = 0; i < perSide; ++i) {
        const eng::Vector3 heroAt = out.slot(i, false), monAt = out.slot(i, true);
        UnitData* hero = out.records[size_t(2 * i)].get();
        UnitData* mon = out.records[size_t(2 * i + 1)].get();
        ComponentController* h = Made([&] { return units.make_HeroUnit(hero, heroAt, monAt, i, false, false); });
        ComponentController* m = Made([&] { return units.make_MonUnit(mon, monAt, heroAt, i, false, false); });
        if (!h || !m) {
            error = "unit " + std::to_string(i) + " was not made";
            return false;
        }
        h->set_AIState(AIState::IDLE);
        m->set_AIState(AIState::IDLE);
        out.heroes.push_back(h);
        out.monsters.push_back(m);
    }
    return true;
}

}  // namespace stageworld
