#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Object;

// Rotation shake: the object's local rotation swings about the rotation it had when the shake
// began by magnitude (Euler degrees) times sin(2π · count · t / duration), fading linearly to
// nothing, and ends exactly on the starting rotation. Runs on scaled time; starting a new
// shake on a shaking object replaces the running one.
class RotationShake : public Component {
public:
    static RotationShake* Shake(Object* obj, const Vector3& magnitudeDeg, int count, float duration,
                                float delay = 0.f, std::function<void()> onComplete = {});

    bool isShaking() const { return m_state != State::Idle; }
    const Vector3& magnitude() const { return m_magnitude; }
    int count() const { return m_count; }
    float duration() const { return m_duration; }
    int shakesStarted() const { return m_shakesStarted; }

    void Update() override;

private:
    enum class State { Idle, Delay, Running };
    void Begin();
    State m_state = State::Idle;
    Vector3 m_magnitude;
    int m_count = 1;
    float m_duration = 0.f;
    float m_delay = 0.f;
    float m_t = 0.f;
    Quaternion m_base;
    int m_shakesStarted = 0;
    std::function<void()> m_onComplete;
};

}  // namespace eng
