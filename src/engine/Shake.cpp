/*
 * Swings an object's local rotation about a stored base and puts that base back at the end. Shake
 * sets up or reuses the object's one component, Begin captures the base, and Update moves it from
 * delay through running to idle.
 */
#include "engine/Shake.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {

RotationShake* RotationShake::Shake(Object* obj, const Vector3& magnitudeDeg, int count, float duration, float delay,
                                    std::function<void()> onComplete) {
    if (!obj) return nullptr;
    RotationShake* s = obj->GetComponent<RotationShake>();
    if (!s) s = obj->AddComponent<RotationShake>();
    // Without this, Begin would take a half-swung rotation as the new base and repeated shakes
    // would drift.
    if (s->m_state == State::Running) obj->transform().setLocalRotation(s->m_base);
    s->m_magnitude = magnitudeDeg;
    s->m_count = count < 1 ? 1 : count;
    s->m_duration = duration;
    s->m_delay = delay;
    s->m_t = 0.f;
    s->m_onComplete = std::move(onComplete);
    s->m_state = State::Delay;
    if (delay <= 0.f) s->Begin();
    return s;
}

void RotationShake::Begin() {
    m_state = State::Running;
    m_t = 0.f;
    m_base = transform().localRotation();
    ++m_shakesStarted;
}

void RotationShake::Update() {
    float dt = Engine::instance().deltaTime();
    if (m_state == State::Delay) {
        m_t += dt;
        if (m_t < m_delay) return;
        Begin();
        // Time beyond the delay is not carried over; the swing starts with the next Update.
        return;
    }
    if (m_state != State::Running) return;
    m_t += dt;
    // This test also ends a shake of zero duration before the division below.
    if (m_t >= m_duration) {
        transform().setLocalRotation(m_base);
        m_state = State::Idle;
        if (m_onComplete) {
            // Moved out before the call, so the callback can start another shake here with its own
            // completion.
            auto cb = std::move(m_onComplete);
            m_onComplete = {};
            cb();
        }
        return;
    }
    float f = m_t / m_duration;
    // With count 2 and f = 0.125 the sine is 1 and the fade 0.875, so the offset is 0.875 of the
    // magnitude.
    float swing = std::sin(2.f * Mathf::PI * float(m_count) * f) * (1.f - f);
    transform().setLocalRotation(m_base * Quaternion::Euler(m_magnitude * swing));
}

}  // namespace eng
