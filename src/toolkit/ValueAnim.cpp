/*
 * Animates an object's local scale, rotation or position over time, with one component type per
 * kind of motion. Play stores the motion and marks it running; Update then advances the clock by
 * the frame's delta time and writes an interpolated or swinging value, and at the end sets the
 * final value, stops and calls the end callback if there is one. The punches, ScaleTo and
 * SpringMove reuse the component on the object, so a second Play replaces the first; Tween adds a
 * component per call, so several can run side by side.
 */
#include "toolkit/ValueAnim.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace tk {

namespace {

constexpr float kPi = 3.14159265358979f;

// Reuses the object's component or adds one; a null object gives null, which Play hands on to its
// caller.
template <class T>
T* Get(eng::Object* obj) {
    if (!obj) return nullptr;
    T* c = obj->GetComponent<T>();
    return c ? c : obj->AddComponent<T>();
}

float Step() { return eng::Engine::instance().deltaTime(); }

}  // namespace

// Maps a time fraction to a progress fraction. t is clamped first, but the result can pass 1:
// Spring at 0.5 gives about 1.05.
float EvaluateCurve(ValueCurve curve, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (curve) {
        case ValueCurve::Linear:
            return t;
        case ValueCurve::Spring:
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
        case ValueCurve::EaseInOutExpo:
            // The formula alone gives about 0.0005 at 0 and 0.9995 at 1, so both ends are pinned.
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case ValueCurve::EaseOutQuad:
            return -t * (t - 2.f);
        // Computes a bounce that settles at 1 and reads it backwards through u. At t = 0.5, u
        // falls in the second arc, b is about 0.766 and the result about 0.234.
        case ValueCurve::EaseInBounce: {
            float u = 1.f - t, b;
            if (u < 1.f / 2.75f) b = 7.5625f * u * u;
            else if (u < 2.f / 2.75f) { u -= 1.5f / 2.75f; b = 7.5625f * u * u + 0.75f; }
            else if (u < 2.5f / 2.75f) { u -= 2.25f / 2.75f; b = 7.5625f * u * u + 0.9375f; }
            else { u -= 2.625f / 2.75f; b = 7.5625f * u * u + 0.984375f; }
            return 1.f - b;
        }
    }
    return t;
}

// ---- punch ----

PunchScale* PunchScale::Play(eng::Object* obj, const eng::Vector3& amount, float duration, float delay,
                             std::function<void()> onStart, std::function<void()> onEnd) {
    PunchScale* p = Get<PunchScale>(obj);
    if (!p) return nullptr;
    // A punch started over a running one swings around the resting scale, not a swung one.
    if (!p->m_running) p->m_base = obj->transform().localScale();
    else obj->transform().setLocalScale(p->m_base);
    p->m_amount = amount;
    p->m_duration = std::max(duration, 0.f);
    p->m_delay = std::max(delay, 0.f);
    p->m_time = 0.f;
    p->m_running = true;
    p->m_started = false;
    p->m_onStart = std::move(onStart);
    // Replaces the callback of a punch still running, whose end is then never reported.
    p->m_onEnd = std::move(onEnd);
    return p;
}

void PunchScale::Update() {
    if (!m_running) return;
    float dt = Step();
    if (m_delay > 0.f) {
        m_delay -= dt;
        if (m_delay > 0.f) return;
        // The part of the frame past the delay counts toward the punch: with 0.1 s left and a step
        // of 0.25 s, it starts 0.15 s in.
        dt = -m_delay;
        m_delay = 0.f;
    }
    if (!m_started) {
        m_started = true;
        if (m_onStart) m_onStart();
    }
    m_time += dt;
    eng::Transform& tr = object()->transform();
    // Tested before the division below, so a zero duration ends at once and never divides by zero.
    if (m_time >= m_duration) {
        // The scale is back at rest and m_running is off before the callback, so a Play from
        // inside it takes the right base. The callback is moved to a local because that Play
        // stores a new m_onEnd.
        tr.setLocalScale(m_base);
        m_running = false;
        if (auto end = std::move(m_onEnd)) end();
        return;
    }
    const float t = m_time / m_duration;
    // Three half swings that fade out: about 0.83 of the amount at t = 1/6, -0.5 at 1/2 and 0.17
    // at 5/6, with 0 at both ends.
    const float swing = std::sin(t * kPi * 3.f) * (1.f - t);
    tr.setLocalScale(m_base + m_amount * swing);
}

// ---- punch of the rotation ----

PunchRotation* PunchRotation::Play(eng::Object* obj, const eng::Vector3& amount, float duration) {
    PunchRotation* p = Get<PunchRotation>(obj);
    if (!p) return nullptr;
    // As with the scale: a punch over a running one swings around the resting rotation.
    if (!p->m_running) p->m_base = obj->transform().localRotation();
    else obj->transform().setLocalRotation(p->m_base);
    p->m_amount = amount;
    p->m_duration = std::max(duration, 0.f);
    p->m_time = 0.f;
    p->m_running = true;
    return p;
}

void PunchRotation::Update() {
    if (!m_running) return;
    m_time += Step();
    eng::Transform& tr = object()->transform();
    if (m_time >= m_duration) {
        tr.setLocalRotation(m_base);
        m_running = false;
        return;
    }
    const float t = m_time / m_duration;
    const float swing = std::sin(t * kPi * 3.f) * (1.f - t);
    tr.setLocalRotation(m_base * eng::Quaternion::Euler(m_amount * swing));
}

// ---- from-to scale ----

ScaleTo* ScaleTo::Play(eng::Object* obj, const eng::Vector3& from, const eng::Vector3& to, float duration,
                       ValueCurve curve, std::function<void()> onEnd) {
    ScaleTo* s = Get<ScaleTo>(obj);
    if (!s) return nullptr;
    s->m_from = from;
    s->m_to = to;
    s->m_duration = std::max(duration, 0.f);
    s->m_time = 0.f;
    s->m_curve = curve;
    s->m_running = true;
    s->m_onEnd = std::move(onEnd);
    // Applied at once, so the object does not keep its old scale until the first Update.
    obj->transform().setLocalScale(from);
    return s;
}

void ScaleTo::Update() {
    if (!m_running) return;
    m_time += Step();
    eng::Transform& tr = object()->transform();
    if (m_time >= m_duration) {
        tr.setLocalScale(m_to);
        m_running = false;
        if (auto end = std::move(m_onEnd)) end();
        return;
    }
    const float f = EvaluateCurve(m_curve, m_time / m_duration);
    tr.setLocalScale(m_from + (m_to - m_from) * f);
}

// ---- spring move ----

SpringMove* SpringMove::Play(eng::Object* obj, const eng::Vector3& target, float duration, std::function<void()> onEnd) {
    SpringMove* s = Get<SpringMove>(obj);
    if (!s) return nullptr;
    // Starts from wherever the object is now, so a move restarted midway goes on from there
    // without a jump.
    s->m_from = obj->transform().localPosition();
    s->m_to = target;
    s->m_duration = std::max(duration, 0.f);
    s->m_time = 0.f;
    s->m_running = true;
    s->m_onEnd = std::move(onEnd);
    return s;
}

void SpringMove::Update() {
    if (!m_running) return;
    m_time += Step();
    eng::Transform& tr = object()->transform();
    if (m_time >= m_duration) {
        tr.setLocalPosition(m_to);
        m_running = false;
        if (auto end = std::move(m_onEnd)) end();
        return;
    }
    const float f = EvaluateCurve(ValueCurve::Spring, m_time / m_duration);
    tr.setLocalPosition(m_from + (m_to - m_from) * f);
}

// ---- from-to tween ----

Tween* Tween::Play(eng::Object* obj, Motion motion) {
    if (!obj) return nullptr;
    Tween* t = obj->AddComponent<Tween>();
    motion.duration = std::max(motion.duration, 0.f);
    motion.delay = std::max(motion.delay, 0.f);
    t->m_motion = std::move(motion);
    // The delay is negative time: 0.5 s with steps of 0.2 s runs -0.3, -0.1, 0.1, and the motion
    // begins 0.1 s in. Until then the transform is left alone; not even the from value is applied.
    t->m_time = -t->m_motion.delay;
    t->m_running = true;
    return t;
}

void Tween::Apply(float fraction) {
    const eng::Vector3 v = m_motion.from + (m_motion.to - m_motion.from) * fraction;
    eng::Transform& tr = object()->transform();
    switch (m_motion.target) {
        case Target::Scale: tr.setLocalScale(v); break;
        case Target::Position: tr.setLocalPosition(v); break;
        case Target::Rotation: tr.setLocalRotation(eng::Quaternion::Euler(v)); break;
    }
}

void Tween::Update() {
    if (!m_running) return;
    m_time += Step();
    if (m_time < 0.f) return;
    if (!m_started) {
        m_started = true;
        if (auto start = std::move(m_motion.onStart)) start();
        // The start may have destroyed the object.
        if (!object() || !m_running) return;
    }
    if (m_time >= m_motion.duration) {
        m_running = false;
        Apply(1.f);
        if (auto end = std::move(m_motion.onEnd)) end();
        return;
    }
    Apply(EvaluateCurve(m_motion.curve, m_time / m_motion.duration));
}

}  // namespace tk
