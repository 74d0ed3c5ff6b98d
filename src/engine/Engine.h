#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace eng {

namespace detail {
class World;
}

// The frame, stage by stage. Each Step advances the clocks, then runs these stages in this fixed
// order (kStageNames below gives the same order; docs/architecture.md shows the table):
//
//   stage            owner / who takes a slot        what runs
//   Input            engine, then its slots          the next fed input frame (engine/Input.h),
//                                                    then the game's input routing
//   TouchDispatch    toolkit                         press/release/click dispatch, then the input
//                                                    listeners registered before this frame
//   WebClient        net                             the web client's queue, retries, time-outs
//   MainThreadQueue  engine                          work handed in by Post (HTTP completions,
//                                                    the permission answer, later the socket)
//   PlatformServices net                             sign-in time-outs, store checks, promotion
//                                                    images, the first-time window
//   SceneLoads       engine                          background scene loads
//   Start            engine                          Start of new components
//   Contacts         engine (Physics)                the trigger contact pass: begin, stay, exit
//   Update           engine                          component Update (by priority, then making)
//   Routines         engine                          routines and their waits
//   Invokes          engine                          delayed and repeated invokes
//   Navigation       engine (NavMesh)                every navigation agent moved once, in the
//                                                    order the agents were made
//   LateUpdate       engine                          component LateUpdate
//   EndOfFrame       engine                          routines waiting for the end of the frame
//   Destroys         engine                          deferred destroys
//
// A service takes its slot once, when the library starts (FrameStage below), and keeps it for
// the process: Reset clears the scene, never the slots. Within a stage slots run by their order
// value, then by registration. The web client runs before the posted HTTP completions, so a reply
// is handled in the frame after its post and the next request leaves one frame later.
//
// Adding a stage: add its row to Stage and to kStageNames at its place in the frame, describe it
// in the table above and in docs/architecture.md, and let its owner take a slot with FrameStage.
// Stages without slots cost nothing.
//
// Tests step the engine with a fixed delta; the client steps it on the wall clock at the game's
// frame rate. Scene objects live in instance()'s world.
enum class Stage : std::uint8_t {
    Input,
    TouchDispatch,
    WebClient,
    MainThreadQueue,
    PlatformServices,
    SceneLoads,
    Start,
    Contacts,
    Update,
    Routines,
    Invokes,
    Navigation,
    LateUpdate,
    EndOfFrame,
    Destroys,
    Count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Stage::Count)> kStageNames = {
    "Input",    "TouchDispatch", "WebClient",  "MainThreadQueue", "PlatformServices", "SceneLoads", "Start",
    "Contacts", "Update",        "Routines",   "Invokes",         "Navigation",       "LateUpdate", "EndOfFrame",
    "Destroys"};

class Engine {
public:
    using StageWork = std::function<void()>;

    static Engine& instance();

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Step(float unscaledDt);
    void RunFrames(int frames, float dt);
    // Steps until the predicate holds or maxFrames pass; true when it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames, float dt);

    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0.f ? 0.f : scale; }
    double time() const { return m_time; }                    // scaled seconds since start
    double realtimeSinceStartup() const { return m_realtime; }  // unscaled seconds since start
    int64_t frameCount() const { return m_frameCount; }
    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // Per-frame work in a stage; the returned id removes it. Slots taken during a stage's run
    // first run in the next frame; a slot removed during the run does not run again.
    int AddToStage(Stage stage, StageWork work, int order = 0);
    void RemoveFromStage(int id);

    // Any thread: `work` runs on the main thread in the next MainThreadQueue stage, in posting
    // order. Work posted while the queue drains waits for the next frame. Reset keeps the queue.
    void Post(StageWork work);

    // Application pause and focus, delivered to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Destroys every object (with OnDisable/OnDestroy), stops every routine and restarts the
    // clocks; the stage slots and the posted work stay.
    void Reset();

    detail::World& world() { return *m_world; }

private:
    struct Slot {
        int id = 0;
        int order = 0;
        bool live = true;
        StageWork fn;
    };
    struct StageSlots {
        // Heap slots, so a slot runs in place while others are added; never copied per frame.
        std::vector<std::unique_ptr<Slot>> slots;
        std::vector<std::unique_ptr<Slot>> joining;  // taken while the stage ran
        bool running = false;
        bool dirty = false;  // a slot was removed while the stage ran
    };
    void RunStage(Stage stage);
    void DrainPosted();
    static void Place(StageSlots& s, std::unique_ptr<Slot> slot);

    std::array<StageSlots, static_cast<std::size_t>(Stage::Count)> m_stages;
    int m_nextSlotId = 1;
    std::mutex m_postMutex;
    std::vector<StageWork> m_posted;
    std::vector<StageWork> m_draining;
    float m_deltaTime = 0.f;
    float m_unscaledDeltaTime = 0.f;
    float m_timeScale = 1.f;
    double m_time = 0.0;
    double m_realtime = 0.0;
    int64_t m_frameCount = 0;
    int m_targetFrameRate = 30;
    std::unique_ptr<detail::World> m_world;
};

// Takes a stage slot of Engine::instance() when the library starts, from a namespace-scope
// object in the owner's source file:
//   const eng::FrameStage kWebClientStage(eng::Stage::WebClient, [] { NetManager::instance().Update(); });
struct FrameStage {
    FrameStage(Stage stage, Engine::StageWork work, int order = 0);
    int id;
};

}  // namespace eng
