/*
 * Runs the game frame by frame: Step advances the clocks, then walks the stages in enum order.
 * Some stages go to the world, one drains the posted work, and the rest run their registered
 * slots. Adding or removing a slot while its stage runs is put off until the slot loop ends, so
 * the loop's indices stay valid. Only the posted queue is guarded by a mutex; clocks and slots are
 * touched without a lock.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/World.h"
#include "platform/HugePageHeap.h"
#include "platform/MainThread.h"

namespace eng {

// m_world is declared last, so the other members are already initialised when the world receives
// this reference.
Engine::Engine() : m_world(std::make_unique<detail::World>(*this)) {}

// Defaulted here rather than in the header, because unique_ptr needs the complete World type to
// delete it.
Engine::~Engine() = default;

Engine& Engine::instance() {
    static Engine engine;
    // The phone's services reach the frame through these two, handed in once.
    static const bool wired = [] {
        platform::MainThread::SetFrameCounter([] { return engine.frameCount(); });
        platform::MainThread::SetPoster([](platform::MainThread::Work work) { engine.Post(std::move(work)); });
        return true;
    }();
    (void)wired;
    return engine;
}

void Engine::Step(float unscaledDt) {
    // A negative delta counts as zero, so the clocks do not run backwards.
    if (unscaledDt < 0.f) unscaledDt = 0.f;
    m_unscaledDeltaTime = unscaledDt;
    // With a time scale of 0.5, a step of 0.04 s adds 0.02 to m_time and 0.04 to m_realtime.
    m_deltaTime = unscaledDt * m_timeScale;
    m_time += m_deltaTime;
    m_realtime += unscaledDt;
    // Raised before any stage runs, so all work in this frame sees the same new number.
    ++m_frameCount;
    // What the last frame grew of the heap goes onto huge pages before this one fills it.
    platform::HugePageHeap::Keep();
    for (std::size_t i = 0; i < m_stages.size(); ++i) {
        const auto stage = static_cast<Stage>(i);
        switch (stage) {
            case Stage::Input:
                // Must come before the slots, which would otherwise read last frame's input.
                Input::instance().BeginFrame();
                RunStage(stage);
                break;
            case Stage::TouchDispatch:
                RunStage(stage);
                Input::instance().RunListeners();
                break;
            case Stage::MainThreadQueue: DrainPosted(); break;
            case Stage::Start: m_world->RunStart(); break;
            case Stage::Update: m_world->RunUpdate(); break;
            case Stage::Routines: m_world->RunRoutines(); break;
            case Stage::Invokes: m_world->RunInvokes(); break;
            case Stage::LateUpdate: m_world->RunLateUpdate(); break;
            case Stage::EndOfFrame: m_world->RunEndOfFrame(); break;
            case Stage::Destroys: m_world->RunDestroys(); break;
            default: RunStage(stage); break;
        }
    }
}

void Engine::RunStage(Stage stage) {
    StageSlots& s = m_stages[static_cast<std::size_t>(stage)];
    if (s.slots.empty() && s.joining.empty()) return;
    if (s.running) return;  // a nested Step inside this stage's work
    s.running = true;
    // The size can be read once: while `running` is set, additions go to `joining` and removals
    // only clear `live`.
    for (std::size_t i = 0, n = s.slots.size(); i < n; ++i) {
        Slot* slot = s.slots[i].get();
        if (slot->live) slot->fn();
    }
    s.running = false;
    if (s.dirty) {
        s.slots.erase(std::remove_if(s.slots.begin(), s.slots.end(), [](const auto& p) { return !p->live; }),
                      s.slots.end());
        s.dirty = false;
    }
    // Inserted only after the loop, since placing a lower order mid-run would shift the slots and
    // run one of them twice.
    for (auto& slot : s.joining) Place(s, std::move(slot));
    s.joining.clear();
}

void Engine::DrainPosted() {
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        if (m_posted.empty()) return;
        // The swap empties the queue under the lock and the work runs outside it, so a work item
        // can itself call Post without deadlock.
        m_draining.swap(m_posted);
    }
    for (StageWork& w : m_draining) w();
    m_draining.clear();
}

void Engine::Post(StageWork work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(m_postMutex);
    m_posted.push_back(std::move(work));
}

// Needs `slots` sorted by order. upper_bound lands after equal values, which keeps registration
// order: a new 0 among 0, 0, 5 goes to index 2.
void Engine::Place(StageSlots& s, std::unique_ptr<Slot> slot) {
    auto at = std::upper_bound(s.slots.begin(), s.slots.end(), slot->order,
                               [](int order, const std::unique_ptr<Slot>& p) { return order < p->order; });
    s.slots.insert(at, std::move(slot));
}

int Engine::AddToStage(Stage stage, StageWork work, int order) {
    // 0 means refused; real ids start at 1, and RemoveFromStage ignores 0.
    if (stage >= Stage::Count || !work) return 0;
    StageSlots& s = m_stages[static_cast<std::size_t>(stage)];
    auto slot = std::make_unique<Slot>();
    slot->id = m_nextSlotId++;
    slot->order = order;
    slot->fn = std::move(work);
    // Read before the moves below empty `slot`.
    const int id = slot->id;
    if (s.running)
        s.joining.push_back(std::move(slot));
    else
        Place(s, std::move(slot));
    return id;
}

void Engine::RemoveFromStage(int id) {
    if (id <= 0) return;
    for (StageSlots& s : m_stages) {
        // A joining slot has not run yet, so it can be erased even while the stage is running.
        if (std::erase_if(s.joining, [id](const auto& p) { return p->id == id; }) > 0) return;
        for (std::size_t i = 0; i < s.slots.size(); ++i) {
            if (s.slots[i]->id != id) continue;
            if (s.running) {
                // Its work may be the one running: keep it whole until the stage ends.
                s.slots[i]->live = false;
                s.dirty = true;
            } else {
                s.slots.erase(s.slots.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
}

void Engine::SendApplicationPause(bool paused) { m_world->SendApplicationPause(paused); }

void Engine::SendApplicationFocus(bool focused) { m_world->SendApplicationFocus(focused); }

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

// The predicate is tested before each step and once after the last: maxFrames 3 gives up to 3
// steps and 4 tests.
bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    return predicate();
}

void Engine::Reset() {
    // Cleared first, while the clocks still hold their old values.
    m_world->Clear();
    Input::instance().Reset();
    m_deltaTime = m_unscaledDeltaTime = 0.f;
    m_timeScale = 1.f;
    m_time = m_realtime = 0.0;
    m_frameCount = 0;
}

// Going through instance() builds the engine on first use, so the initialisation order of source
// files does not matter. Nothing removes the slot on destruction.
FrameStage::FrameStage(Stage stage, Engine::StageWork work, int order)
    : id(Engine::instance().AddToStage(stage, std::move(work), order)) {}

}  // namespace eng
