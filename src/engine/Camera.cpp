#include "engine/Camera.h"

#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"

namespace eng {

namespace {
Vector2 ScreenPixels() {
    const Vector2 s = Input::instance().screenSize();
    return {s.x > 0.f ? s.x : 1.f, s.y > 0.f ? s.y : 1.f};
}
}  // namespace

float Camera::aspect() const {
    const Vector2 s = ScreenPixels();
    return s.x / s.y;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 p = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's own plane has no place on the screen; it is put at the centre.
    const float z = std::fabs(p.z) > 1e-6f ? p.z : 1e-6f;
    const float nx = p.x / (z * tanHalf * aspect());
    const float ny = p.y / (z * tanHalf);
    return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Vector2 s = ScreenPixels();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float z = viewport.z;
    const Vector3 local{(viewport.x * 2.f - 1.f) * z * tanHalf * aspect(), (viewport.y * 2.f - 1.f) * z * tanHalf, z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 s = ScreenPixels();
    return ViewportToWorldPoint({screen.x / s.x, screen.y / s.y, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector2 s = ScreenPixels();
    return ViewportPointToRay({screen.x / s.x, screen.y / s.y});
}

namespace {
// Every camera alive, in the order made: main() is asked every time a floating number starts.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->object()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace eng
