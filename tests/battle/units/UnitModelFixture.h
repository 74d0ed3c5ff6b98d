#pragma once
// A battle unit on a small model of the shape unit models have (root with a navigation agent, a
// capsule on a body object, a blob shadow on its own object, an animation player on the render
// object), with a hero or monster record of the fixture world, built the way unit construction
// builds one: Data, Ani, Move, AI; on the flat fixture arena (x from -100 to 100, z from -100).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/context/GameContext.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/MoveComponent.h"
#include "battle/units/UnitAttackData.h"
#include "engine/Animation.h"
#include "engine/BlobShadow.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "test_support/BareUnit.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TestData.h"

struct ModelShape {
    float scale = 1.f;
    float capsuleRadius = 2.f;
    eng::Vector3 capsuleCenter{0.f, 5.f, 0.f};
    float capsuleHeight = 10.f;
    bool shadow = true;
    bool agent = true;
    float agentRadius = 2.f;
    float agentHeight = 8.f;
    // Clip name and length; the default set lacks "Appearance", "Move", "KnockDown" and "NoTouchDie".
    std::vector<std::pair<std::string, float>> clips = {
        {"Idle", 1.f},    {"Atk1", 0.5f},    {"Hit", 0.3f},    {"Die", 1.f},     {"Run", 0.8f},
        {"Victory", 2.f}, {"Skill1", 1.2f}, {"Revival", 0.6f}, {"DieIng", 1.f},
    };
};

// How a unit is made.
struct UnitOptions {
    TeamType team = TeamType::Hero;
    UNIT_OWNER owner = UNIT_OWNER::Player;
    bool raidBoss = false;
    bool tower = false;
    bool noMove = false;
    bool viewer = false;        // the other player's unit in three-lane PvP
    bool fixtureModel = false;  // the record's model from the fixture expansion, not a ModelShape
    eng::Vector3 pos = eng::Vector3::zero();
};

class UnitModelFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 30.f;

    void SetUp() override {
        GameContext::current().Fresh();
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
        RegisterUnitModelTemplates();
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << r.error;
        // The flat arena map: three round areas with their slots and walkable floor.
        CastleManager::instance().LoadMap(111);
        ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return CastleManager::instance().isMapInfo(); }, 30, kStep));
        // The battle loads its effect templates before it makes units.
        EffectManager::instance().load_InGameEffect();
    }
    void TearDown() override {
        units.clear();
        records.clear();
        GameContext::current().Fresh();
    }

    // The model alone.
    static eng::Object* MakeModel(const ModelShape& shape, const eng::Vector3& pos = {}) {
        eng::Object* root = eng::Object::Create("UnitModel");
        root->transform().setLocalScale({shape.scale, shape.scale, shape.scale});
        root->transform().setPosition(pos);
        eng::Object* body = eng::Object::Create("Body", root);
        auto* capsule = body->AddComponent<eng::CharacterController>();
        capsule->radius = shape.capsuleRadius;
        capsule->center = shape.capsuleCenter;
        capsule->height = shape.capsuleHeight;
        capsule->slopeLimit = 30.f;
        capsule->stepOffset = 0.5f;
        if (shape.shadow) eng::Object::Create("Shadow", root)->AddComponent<eng::BlobShadow>();
        eng::Object* render = eng::Object::Create("Render", root);
        auto* ani = render->AddComponent<eng::Animation>();
        for (const auto& [name, length] : shape.clips) ani->AddClip(name, length);
        if (shape.agent) {
            auto* agent = root->AddComponent<eng::NavMeshAgent>();
            agent->radius = shape.agentRadius;
            agent->height = shape.agentHeight;
        }
        return root;
    }

    // The fixture model of an asset (testdata/expansion/unitdata), from its bundle.
    static eng::Object* LoadModel(int32_t assetId) {
        auto req = eng::BundleStore::instance().Fetch("file://" + eng::ExpansionFiles::mainPath() + "/unitdata/" +
                                                      std::to_string(assetId));
        eng::Engine::instance().RunUntil([&] { return req->isDone(); }, 10, kStep);
        if (!req->bundle()) return nullptr;
        const eng::BundleAsset* main = req->bundle()->mainAsset();
        if (!main || !main->prefab) return nullptr;
        return eng::InstantiateTemplate(*main->prefab, nullptr, req->bundle());
    }

    // A hero record of the fixture world (hero 1 unless given), stats as the record computes them.
    UnitData* MakeRecord(int32_t tableId = 1, UnitData::SkillLevelArray levels = nullptr) {
        records.push_back(std::make_unique<UnitData>(tableId, 1, 10, 0, 1, std::move(levels), 0, 0, 0, nullptr));
        return records.back().get();
    }

    // The unit: record copied, then every core component initialised in construction order.
    ComponentController* MakeUnit(UnitData* record, const ModelShape& shape = {}, const UnitOptions& o = UnitOptions()) {
        eng::Object* model = nullptr;
        if (o.fixtureModel) {
            model = LoadModel(record->assetID());
            EXPECT_NE(model, nullptr) << record->assetID();
            if (!model) model = eng::Object::Create("Missing");
            model->transform().setPosition(o.pos);
        } else {
            model = MakeModel(shape, o.pos);
        }
        units.push_back(UnitShell({.model = model, .team = o.team}));
        ComponentController* unit = units.back().get();
        unit->m_UnitOwner = o.owner;
        unit->m_bRaidBossUnit = o.raidBoss;
        unit->m_bTowerUnit = o.tower;
        unit->noMove = o.noMove;
        // Standing, as its first frame would leave it.
        AddCoreComponents(unit, record, record ? record->unitTableData() : nullptr,
                          {.body = true, .viewer = o.viewer, .buffs = false, .initData = true});
        unit->m_bInit = true;
        unit->m_bUpdateOn = true;
        return unit;
    }

    static DataComponent* Data(ComponentController* u) { return u->dataComponent(); }
    static AnimationComponent* Ani(ComponentController* u) { return u->aniComponent(); }
    static MoveComponent* Move(ComponentController* u) { return u->moveComponent(); }
    static AIComponent* AI(ComponentController* u) { return u->aiComponent(); }

    // One battle frame: the engine (animation players, navigation), then the unit.
    void Frame(ComponentController* u) {
        eng::Engine::instance().Step(kStep);
        u->Update();
    }

    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<std::unique_ptr<ComponentController>> units;
};
