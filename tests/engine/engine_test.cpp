/*
 * Steps the engine by hand and checks what a frame does with time, stage slots, posted work and
 * component calls. Callbacks append to a local vector, and the finished sequence is compared
 * whole. Tests that create objects use the shared Engine::instance(), so they Reset it first and
 * must leave nothing behind that refers to their locals.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"

using eng::Engine;

TEST(Engine, ScaledAndUnscaledTime) {
    Engine e;
    e.setTimeScale(0.5f);
    e.Step(0.1f);
    EXPECT_FLOAT_EQ(e.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(e.unscaledDeltaTime(), 0.1f);
    // Frames still count at scale 0: real time reaches 0.1 + 0.1 = 0.2, while scaled time stays at
    // 0.1 * 0.5 = 0.05.
    e.setTimeScale(0.f);
    e.Step(0.1f);
    EXPECT_FLOAT_EQ(e.deltaTime(), 0.f);
    EXPECT_NEAR(e.time(), 0.05, 1e-6);
    EXPECT_NEAR(e.realtimeSinceStartup(), 0.2, 1e-6);
    EXPECT_EQ(e.frameCount(), 2);
}

TEST(Engine, HooksRunInOrderAndMayRemoveThemselves) {
    Engine e;
    std::vector<int> order;
    int second = 0;
    e.AddToStage(eng::Stage::WebClient, [&] { order.push_back(1); });
    // The id is assigned only after the lambda is built, so it is captured by reference and read
    // when the hook runs.
    second = e.AddToStage(eng::Stage::WebClient, [&] {
        order.push_back(2);
        e.RemoveFromStage(second);
    });
    e.AddToStage(eng::Stage::WebClient, [&] { order.push_back(3); });
    // Hook 2 removes itself during frame one, which must not make that frame skip hook 3.
    e.RunFrames(2, 1.f / 30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
    int frames = 0;
    EXPECT_TRUE(e.RunUntil([&] { return ++frames > 3; }, 10, 1.f / 30));
}

namespace {
// Every slot-taking stage records its name; the engine's own ones show through a component.
struct Recorder : eng::Component {
    // Set after AddComponent returns, so an Awake or OnEnable override could not use it yet.
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};
}  // namespace

TEST(Engine, StagesRunInTheTableOrderAndSlotsByTheirOrderValue) {
    Engine& e = Engine::instance();
    e.Reset();
    std::vector<std::string> log;
    std::vector<int> ids;
    // Taken in reverse, so only the table can put them in order.
    for (auto stage : {eng::Stage::SceneLoads, eng::Stage::PlatformServices, eng::Stage::WebClient,
                       eng::Stage::TouchDispatch})
        ids.push_back(e.AddToStage(stage, [&log, stage] {
            log.emplace_back(eng::kStageNames[static_cast<std::size_t>(stage)]);
        }));
    // Added last, but its order value of -1 puts it ahead of the slot already in this stage.
    ids.push_back(e.AddToStage(eng::Stage::PlatformServices, [&log] { log.emplace_back("PlatformServices-early"); }, -1));
    e.Post([&log] { log.emplace_back("MainThreadQueue"); });
    eng::Object::Create("r")->AddComponent<Recorder>()->log = &log;
    e.Step(1.f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"TouchDispatch", "WebClient", "MainThreadQueue", "PlatformServices-early",
                                             "PlatformServices", "SceneLoads", "Start", "Update", "LateUpdate"}));
    // A reset clears the scene and keeps the slots.
    e.Reset();
    // The next frame lacks MainThreadQueue because posted work runs once, and the component calls
    // because the reset removed the Recorder.
    log.clear();
    e.Step(1.f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"TouchDispatch", "WebClient", "PlatformServices-early", "PlatformServices",
                                             "SceneLoads"}));
    // These slots survive Reset and hold references to the local log, so they must go before it
    // does.
    for (int id : ids) e.RemoveFromStage(id);
    log.clear();
    e.Step(1.f / 30);
    EXPECT_TRUE(log.empty());
}

TEST(Engine, PostedWorkFromAnotherThreadRunsOnTheMainThreadInPostingOrder) {
    Engine e;
    std::vector<int> ran;
    std::thread::id where;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) e.Post([&ran, &where, i] {
            ran.push_back(i);
            where = std::this_thread::get_id();
        });
    });
    // Joining first makes reading ran race-free and puts the worker's three posts ahead of the one
    // below.
    worker.join();
    EXPECT_TRUE(ran.empty());  // nothing runs outside a frame
    // Work posted while the queue drains waits for the next frame.
    e.Post([&] { e.Post([&ran] { ran.push_back(9); }); });
    e.Step(1.f / 30);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(where, std::this_thread::get_id());
    e.Step(1.f / 30);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9}));
}

TEST(Engine, ComponentsGoByExecutionOrderThenByMaking) {
    Engine& e = Engine::instance();
    e.Reset();
    struct Early : Recorder {
        int executionOrder() const override { return -5; }
        void Update() override { log->push_back("early"); }
    };
    std::vector<std::string> log;
    eng::Object::Create("late")->AddComponent<Recorder>()->log = &log;
    // Made second, yet its order of -5 puts its Update first. Both Starts log the same text, so
    // their mutual order is not checked.
    eng::Object::Create("early")->AddComponent<Early>()->log = &log;
    e.Step(1.f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "Start", "early", "Update", "LateUpdate", "LateUpdate"}));
    e.Reset();
}
