/*
 * Carries a component's requests for routines and delayed calls to the engine's world, and pairs
 * OnEnable with OnDisable as it is switched on and off. The free routine functions use the same
 * world but start routines with no owner. BeginWait fills in the wait record of a routine's
 * promise.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

Component::~Component() = default;

// Needs an owner, so it must not be called from a constructor, where m_object is still null.
Transform& Component::transform() const { return m_object->transform(); }

void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    // The world is told before the checks below, so it hears of the enabling even when no callback
    // is due yet.
    if (on) Engine::instance().world().NoteEnabled(this);
    if (!m_object || m_destroyed || !m_awoken || !m_object->activeInHierarchy()) return;
    if (on && !m_onEnableCalled) {
        // The flag changes before the callback, so an OnEnable that disables its own component
        // still gets the matching OnDisable.
        m_onEnableCalled = true;
        OnEnable();
    } else if (!on && m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
}

// Back in the lists of those that run, as an enabling puts it (at once when it runs now).
void Component::WakeUpdates() {
    if (!m_noUpdate) return;
    m_noUpdate = false;
    Engine::instance().world().NoteEnabled(this);
}

RoutineId Component::StartRoutine(Routine r) { return Engine::instance().world().StartRoutine(this, std::move(r)); }

void Component::StopRoutine(RoutineId id) { Engine::instance().world().StopRoutine(id); }

void Component::StopAllRoutines() { Engine::instance().world().StopRoutinesOf(this); }

void Component::Invoke(std::function<void()> fn, float delay, float repeatRate) {
    Engine::instance().world().AddInvoke(this, std::move(fn), delay, repeatRate);
}

void Component::renewHandles() { Engine::instance().world().RenewHandles(this); }

void Component::CancelInvoke() { Engine::instance().world().CancelInvokesOf(this); }

bool Component::IsInvoking() const { return Engine::instance().world().IsInvoking(this); }

RoutineId StartRoutine(Routine r) { return Engine::instance().world().StartRoutine(nullptr, std::move(r)); }

void StopRoutine(RoutineId id) { Engine::instance().world().StopRoutine(id); }

bool IsRoutineRunning(RoutineId id) { return Engine::instance().world().IsRoutineRunning(id); }

// An exception that leaves a routine's body ends the program, so routines must catch their own.
void Routine::promise_type::unhandled_exception() { std::terminate(); }

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double until, std::function<bool()> pred) {
    Engine& e = Engine::instance();
    p.wait.kind = kind;
    p.wait.until = until;
    p.wait.pred = std::move(pred);
    // The frame and the end-of-frame state record when the wait began, beside what it waits for.
    p.wait.frame = e.frameCount();
    p.wait.setDuringEndOfFrame = e.world().inEndOfFrame();
}
double ScaledNow() { return Engine::instance().time(); }
double RealNow() { return Engine::instance().realtimeSinceStartup(); }
}  // namespace detail

}  // namespace eng
