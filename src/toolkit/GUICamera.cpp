#include "toolkit/GUICamera.h"

#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"

namespace tk {

namespace {
// The cameras alive, so the usual case of one is found without a walk over every object: screens
// ask for the interface camera each frame, and the walk casts every component in the world.
std::vector<GUICamera*>& Live() {
    static std::vector<GUICamera*> cameras;
    return cameras;
}
}  // namespace

GUICamera::GUICamera() { Live().push_back(this); }

GUICamera::~GUICamera() { Forget(); }

void GUICamera::OnDestroy() { Forget(); }

void GUICamera::Forget() {
    std::vector<GUICamera*>& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

float GUICamera::UnitsPerPixel() const {
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    return screen.y > 0.f ? viewHeight / screen.y : 1.f;
}

eng::Vector3 GUICamera::ScreenToWorldPoint(eng::Vector2 s) const {
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    const eng::Vector3 c = object() ? transform().position() : eng::Vector3{};
    const float k = UnitsPerPixel();
    return {c.x + (s.x - screen.x * 0.5f) * k, c.y + (s.y - screen.y * 0.5f) * k, c.z};
}

eng::Vector2 GUICamera::WorldToScreenPoint(const eng::Vector3& w) const {
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    const eng::Vector3 c = object() ? transform().position() : eng::Vector3{};
    const float k = UnitsPerPixel();
    return {(w.x - c.x) / k + screen.x * 0.5f, (w.y - c.y) / k + screen.y * 0.5f};
}

eng::Vector3 GUICamera::WorldToViewportPoint(const eng::Vector3& w) const {
    eng::Vector2 screen = eng::Input::instance().screenSize();
    if (screen.x <= 0.f) screen.x = 1.f;
    if (screen.y <= 0.f) screen.y = 1.f;
    const eng::Vector2 s = WorldToScreenPoint(w);
    return {s.x / screen.x, s.y / screen.y, w.z};
}

eng::Vector3 GUICamera::ViewportToWorldPoint(const eng::Vector3& v) const {
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    eng::Vector3 w = ScreenToWorldPoint({v.x * screen.x, v.y * screen.y});
    w.z = v.z;
    return w;
}

GUICamera* GUICamera::Main() {
    const std::vector<GUICamera*>& live = Live();
    if (live.empty()) return nullptr;
    if (live.size() == 1) return live.front()->object() ? live.front() : nullptr;
    // Several: the first in the world's order, as a search finds it.
    return eng::FindObjectOfType<GUICamera>(true);
}

}  // namespace tk
