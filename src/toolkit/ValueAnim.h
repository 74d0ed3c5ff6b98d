#pragma once
// The small value-animation package of the UI toolkit: a punch of an object's scale (with a delay
// and start and end callbacks) or of its rotation, a from-to scale on a curve and a spring move of
// the local position.
// Each is a component on the animated object, stepped by the engine once a frame on the scaled
// frame time like every other component; starting one again on the same object restarts it.
// `Tween` is the exception: each start adds its own, so several run on one object at once.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class Object;
}

namespace tk {

// Curves of the from-to scale and the spring move; each maps a time fraction 0…1 to a fraction of
// the way (spring overshoots and settles on 1).
enum class ValueCurve { Linear, Spring, EaseOutQuad, EaseInBounce, EaseInOutExpo };
float EvaluateCurve(ValueCurve curve, float t);

// Punch: the scale swings around its value at the start by `amount` and comes back to it,
// the swing dying out over `duration` seconds.
class PunchScale : public eng::Component {
public:
    static PunchScale* Play(eng::Object* obj, const eng::Vector3& amount, float duration, float delay = 0.f,
                            std::function<void()> onStart = {}, std::function<void()> onEnd = {});
    void Update() override;
    bool running() const { return m_running; }
    const eng::Vector3& baseScale() const { return m_base; }

private:
    eng::Vector3 m_base, m_amount;
    float m_duration = 0.f, m_delay = 0.f, m_time = 0.f;
    bool m_running = false, m_started = false;
    std::function<void()> m_onStart, m_onEnd;
};

// Punch of the local rotation: the Euler angles swing around those at the start by `amount`
// degrees and come back to them, the swing dying out over `duration` seconds.
class PunchRotation : public eng::Component {
public:
    static PunchRotation* Play(eng::Object* obj, const eng::Vector3& amount, float duration);
    void Update() override;
    bool running() const { return m_running; }

private:
    eng::Quaternion m_base;
    eng::Vector3 m_amount;
    float m_duration = 0.f, m_time = 0.f;
    bool m_running = false;
};

// From-to scale along a curve over `duration` seconds; the object holds `to` at the end.
class ScaleTo : public eng::Component {
public:
    static ScaleTo* Play(eng::Object* obj, const eng::Vector3& from, const eng::Vector3& to, float duration,
                         ValueCurve curve = ValueCurve::Linear, std::function<void()> onEnd = {});
    void Update() override;
    bool running() const { return m_running; }

private:
    eng::Vector3 m_from, m_to;
    float m_duration = 0.f, m_time = 0.f;
    ValueCurve m_curve = ValueCurve::Linear;
    bool m_running = false;
    std::function<void()> m_onEnd;
};

// Spring move of the local position from where it is to `target` over `duration` seconds.
class SpringMove : public eng::Component {
public:
    static SpringMove* Play(eng::Object* obj, const eng::Vector3& target, float duration,
                            std::function<void()> onEnd = {});
    void Update() override;
    bool running() const { return m_running; }

private:
    eng::Vector3 m_from, m_to;
    float m_duration = 0.f, m_time = 0.f;
    bool m_running = false;
    std::function<void()> m_onEnd;
};

// A from-to tween of the local scale, position or rotation (Euler degrees, so a turn of 360 is
// a whole spin) over `duration` seconds, starting after `delay`. Each start is a component of its
// own: a scale tween delayed past another's end takes over from there, and tweens of different
// values run side by side. A tween writes its value only from its start on; it calls `onStart`
// as it begins and `onEnd` once it holds `to`, then stays idle on the object.
class Tween : public eng::Component {
public:
    enum class Target { Scale, Position, Rotation };
    struct Motion {
        Target target = Target::Scale;
        eng::Vector3 from{}, to{};
        float duration = 0.f;
        float delay = 0.f;
        ValueCurve curve = ValueCurve::Linear;
        std::function<void()> onStart{};
        std::function<void()> onEnd{};
    };
    static Tween* Play(eng::Object* obj, Motion motion);
    void Update() override;
    bool running() const { return m_running; }
    bool started() const { return m_started; }
    Target target() const { return m_motion.target; }

private:
    void Apply(float fraction);
    Motion m_motion;
    float m_time = 0.f;
    bool m_running = false, m_started = false;
};

}  // namespace tk
