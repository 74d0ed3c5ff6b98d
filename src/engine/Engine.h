#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

namespace detail {
class World;
}

// The frame loop: each Step advances the clocks, takes the frame's input (engine/Input.h: the next
// fed frame, then the input-update listeners such as the UI toolkit's touch dispatch), runs the
// frame hooks in registration order, then
// the scene (see engine/Object.h): Start of new components, Update, routines and invokes,
// LateUpdate, end-of-frame routines, destroys. Tests step it with a fixed delta; the client steps
// it on the wall clock at the game's frame rate. Scene objects live in instance()'s world.
class Engine {
public:
    using FrameHook = std::function<void()>;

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

    // Per-frame work; the returned id removes it.
    int AddFrameHook(FrameHook hook);
    void RemoveFrameHook(int id);

    // Application pause and focus, delivered to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Destroys every object (with OnDisable/OnDestroy), stops every routine, drops the hooks and
    // restarts the clocks.
    void Reset();

    detail::World& world() { return *m_world; }

private:
    struct Hook {
        int id;
        FrameHook fn;
    };
    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
    float m_deltaTime = 0.f;
    float m_unscaledDeltaTime = 0.f;
    float m_timeScale = 1.f;
    double m_time = 0.0;
    double m_realtime = 0.0;
    int64_t m_frameCount = 0;
    int m_targetFrameRate = 30;
    std::unique_ptr<detail::World> m_world;
};

}  // namespace eng
