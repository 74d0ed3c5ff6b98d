#pragma once
// A battle unit of the one bare assembly: a model with an animation player and an agent, and the
// data, animation, move and AI parts the accessors reach; status parts are queued by the cases.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/context/GameContext.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/MoveComponent.h"
#include "player/heroes/UnitData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "test_support/BareUnit.h"

// What happened to each test component, by unique id.
struct ComLog {
    std::map<int, int> updates, destroys, pauses;
    std::vector<std::string> order;  // "u<id>" / "d<id>" in call order
    void clear() { *this = ComLog(); }
};
inline ComLog& Log() {
    static ComLog log;
    return log;
}

// A timed status component of any type that logs its calls.
class TestTimed : public TimedStatusComponent {
public:
    TestTimed(ComponentController* owner, ComponentType type, float duration)
        : TimedStatusComponent(owner, type, duration) {}
    void Update() override {
        ++Log().updates[uniqueID()];
        Log().order.push_back("u" + std::to_string(uniqueID()));
        TimedStatusComponent::Update();
    }
    void destroy() override {
        ++Log().destroys[uniqueID()];
        Log().order.push_back("d" + std::to_string(uniqueID()));
        if (onDestroy) onDestroy();
    }
    void pauseUnit(bool bPause) override {
        ++Log().pauses[uniqueID()];
        TimedStatusComponent::pauseUnit(bPause);
    }
    std::function<void()> onDestroy;
};

// A run-time component that runs a callback in its frame.
class Injector : public ComponentBase {
public:
    Injector(ComponentController* owner, ComponentType type) : ComponentBase(owner) { m_ComponentType = type; }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void init() override {}
    void destroy() override {}
    void InitRound() override {}
    std::function<void()> onUpdate;
};

struct UnitFixture : ::testing::Test {
    static constexpr float kStep = 1.f / 30.f;

    void SetUp() override {
        GameContext::current().Fresh();
        Log().clear();
        unit = UnitShell();
        auto* player = unit->m_pObj->AddComponent<eng::Animation>();
        player->AddClip("Idle", 1.f);
        player->AddClip("Run", 1.f);
        unit->m_pObj->AddComponent<eng::NavMeshAgent>()->radius = 3.f;
        record = std::make_unique<UnitData>(0, 0);
        dataCom = AddCoreComponents(unit.get(), record.get(), nullptr, {.body = true, .buffs = false, .hp = 100});
        aniCom = unit->aniComponent();
        moveCom = unit->moveComponent();
        aiCom = unit->aiComponent();
        unit->m_bUpdateOn = true;
    }
    void TearDown() override {
        unit.reset();
        record.reset();
        GameContext::current().Fresh();
    }

    // Queues a new timed component and returns it (owned by the change list, then the map).
    TestTimed* Queue(ComponentType type, float duration) {
        auto c = std::make_unique<TestTimed>(unit.get(), type, duration);
        TestTimed* raw = c.get();
        unit->add_ComponentInGame(std::move(c));
        return raw;
    }
    Injector* QueueInjector(ComponentType type) {
        auto c = std::make_unique<Injector>(unit.get(), type);
        Injector* raw = c.get();
        unit->add_ComponentInGame(std::move(c));
        return raw;
    }
    void Frame() {
        eng::Engine::instance().Step(kStep);
        unit->Update();
    }
    std::vector<ComponentType> Order() const { return unit->componentDic->TypesInOrder(); }

    std::unique_ptr<UnitData> record;
    std::unique_ptr<ComponentController> unit;
    DataComponent* dataCom = nullptr;
    AnimationComponent* aniCom = nullptr;
    MoveComponent* moveCom = nullptr;
    AIComponent* aiCom = nullptr;
};
