#include "engine/Engine.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/World.h"

namespace eng {

Engine::Engine() : m_world(std::make_unique<detail::World>(*this)) {}

Engine::~Engine() = default;

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

void Engine::Step(float unscaledDt) {
    if (unscaledDt < 0.f) unscaledDt = 0.f;
    m_unscaledDeltaTime = unscaledDt;
    m_deltaTime = unscaledDt * m_timeScale;
    m_time += m_deltaTime;
    m_realtime += unscaledDt;
    ++m_frameCount;
    Input::instance().BeginFrame();
    Input::instance().RunListeners();
    // Hooks may add or remove hooks; run over a snapshot of the ids registered before this frame.
    std::vector<int> ids;
    ids.reserve(m_hooks.size());
    for (const auto& h : m_hooks) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; });
        if (it == m_hooks.end()) continue;
        FrameHook fn = it->fn;  // the hook may remove itself while running
        fn();
    }
    m_world->RunStart();
    m_world->RunUpdate();
    m_world->RunRoutines();
    m_world->RunInvokes();
    m_world->RunLateUpdate();
    m_world->RunEndOfFrame();
    m_world->RunDestroys();
}

void Engine::SendApplicationPause(bool paused) { m_world->SendApplicationPause(paused); }

void Engine::SendApplicationFocus(bool focused) { m_world->SendApplicationFocus(focused); }

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    return predicate();
}

int Engine::AddFrameHook(FrameHook hook) {
    int id = m_nextHookId++;
    m_hooks.push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; }),
                  m_hooks.end());
}

void Engine::Reset() {
    m_world->Clear();
    m_hooks.clear();
    Input::instance().Reset();
    m_deltaTime = m_unscaledDeltaTime = 0.f;
    m_timeScale = 1.f;
    m_time = m_realtime = 0.0;
    m_frameCount = 0;
}

}  // namespace eng
