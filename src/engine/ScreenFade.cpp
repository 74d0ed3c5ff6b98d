#include "engine/ScreenFade.h"

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {


ScreenFade* ScreenFade::FadeScreen(float delay, float duration, Color from, Color to,
                                   std::function<void()> onComplete) {
    auto* fade = Object::Create("ScreenFade")->AddComponent<ScreenFade>();
    fade->m_delay = delay < 0.f ? 0.f : delay;
    fade->m_duration = duration < 0.f ? 0.f : duration;
    fade->m_from = from;
    fade->m_to = to;
    fade->m_color = from;
    fade->m_onComplete = std::move(onComplete);
    return fade;
}

ScreenFade* ScreenFade::current() {
    auto fades = FindObjectsOfType<ScreenFade>();
    return fades.empty() ? nullptr : fades.back();
}

void ScreenFade::Update() {
    if (m_finished) return;
    m_elapsed += Engine::instance().deltaTime();
    // Frame steps of 1/30 s add up with rounding error; a micro-second of slack keeps a 3 s + 1 s
    // fade from ending one frame late.
    constexpr double kSlack = 1e-6;
    const double into = m_elapsed - m_delay;
    if (into <= 0.0) return;
    const float t = m_duration > 0.f ? float(into / m_duration) : 1.f;
    const float k = Mathf::Clamp01(t);
    m_color = Color(Mathf::Lerp(m_from.r, m_to.r, k), Mathf::Lerp(m_from.g, m_to.g, k),
                    Mathf::Lerp(m_from.b, m_to.b, k), Mathf::Lerp(m_from.a, m_to.a, k));
    if (into + kSlack < m_duration) return;
    m_color = m_to;
    m_finished = true;
    // The completion may replace the scene; nothing of this object is touched after it.
    if (auto done = std::move(m_onComplete)) done();
}

}  // namespace eng
