#pragma once
// What fills the screen behind and above a scene's own drawing: the camera's clear colour and a
// full-screen colour overlay that fades from one colour to another.
//
//   ScreenFade::FadeScreen(3.f, 1.f, Color::clear(), Color::black(), [] { ... });
//
// The fade object is a root of the current scene (it goes with the scene). It waits `delay`
// seconds of game time, moves its colour from `from` to `to` over `duration` seconds, then calls
// the completion once and keeps showing `to`.
#include <functional>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class ScreenFade : public Component {
public:
    static ScreenFade* FadeScreen(float delay, float duration, Color from, Color to,
                                  std::function<void()> onComplete = {});
    // The newest live fade, or null.
    static ScreenFade* current();

    void Update() override;

    Color color() const { return m_color; }
    float delay() const { return m_delay; }
    float duration() const { return m_duration; }
    double elapsed() const { return m_elapsed; }
    bool finished() const { return m_finished; }

private:
    float m_delay = 0.f;
    float m_duration = 0.f;
    Color m_from, m_to, m_color;
    double m_elapsed = 0.0;
    bool m_finished = false;
    std::function<void()> m_onComplete;
};

}  // namespace eng
