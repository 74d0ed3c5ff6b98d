#pragma once
// A battle unit built by hand the way unit construction builds one: a model, a map with the core
// components the accessors reach, settable through the stand-in components.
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
        unit = std::make_unique<ComponentController>();
        unit->m_pObj = eng::Object::Create("Unit");
        unit->m_transform = &unit->m_pObj->transform();
        auto* player = unit->m_pObj->AddComponent<eng::Animation>();
        player->AddClip("Idle", 1.f);
        player->AddClip("Run", 1.f);
        unit->m_pObj->AddComponent<eng::NavMeshAgent>()->radius = 3.f;
        record = std::make_unique<UnitData>(0, 0);
        unit->init_ComponentDic();
        auto data = std::make_unique<DataComponent>(unit.get());
        data->init();
        data->set_UnitData(record.get(), nullptr);
        data->m_nCurrentHp = 100;
        dataCom = data.get();
        unit->add_Component(ComponentType::DataComponent, std::move(data));
        auto ani = std::make_unique<AnimationComponent>(unit.get());
        ani->init();
        aniCom = ani.get();
        unit->add_Component(ComponentType::AniComponent, std::move(ani));
        auto move = std::make_unique<MoveComponent>(unit.get());
        move->init();
        moveCom = move.get();
        unit->add_Component(ComponentType::MoveComponent, std::move(move));
        auto ai = std::make_unique<AIComponent>(unit.get());
        ai->init();
        ai->m_aiState = AIState::IDLE;
        aiCom = ai.get();
        unit->add_Component(ComponentType::AIComponent, std::move(ai));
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
