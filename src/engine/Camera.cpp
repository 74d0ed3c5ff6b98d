/*
 * Converts points between world, viewport and screen space for a perspective view, and keeps a
 * registry of live cameras. The world conversions work in the camera's own axes, scaled by the
 * tangent of half the vertical field of view. The screen forms go through the viewport forms and
 * pixelRect(), so both directions agree on the same rectangle. Construction and destruction
 * maintain the registry that main() and allDrawing() scan.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"

namespace eng {

namespace {
// A size of zero or less becomes 1, which keeps the division in aspect() finite.
Vector2 ScreenPixels() {
    const Vector2 s = Input::instance().screenSize();
    return {s.x > 0.f ? s.x : 1.f, s.y > 0.f ? s.y : 1.f};
}
}  // namespace

ScreenRect Camera::pixelRect() const {
    const Vector2 s = ScreenPixels();
    // Both edges are clamped before the size is taken, so only the part off the screen is lost: x
    // -0.25 with width 0.5 gives edges 0 and 0.25, a quarter of the screen.
    const float x0 = Mathf::Clamp01(rect.x), x1 = Mathf::Clamp01(rect.x + rect.width);
    const float y0 = Mathf::Clamp01(rect.y), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * s.x, y0 * s.y, std::max(x1 - x0, 0.f) * s.x, std::max(y1 - y0, 0.f) * s.y};
}

float Camera::aspect() const {
    const ScreenRect r = pixelRect();
    if (r.width > 0.f && r.height > 0.f) return r.width / r.height;
    // A camera that draws nothing still converts points, with the screen's shape.
    const Vector2 s = ScreenPixels();
    return s.x / s.y;
}

bool Camera::DrawsScreenPoint(Vector2 screen) const { return pixelRect().Contains(screen); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    // The inverse rotation turns the offset into camera axes, where z is the depth along forward.
    const Vector3 p = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's own plane has no place on the screen; it is put at the centre.
    const float z = std::fabs(p.z) > 1e-6f ? p.z : 1e-6f;
    // Half the view is z * tanHalf high at depth z: at 60 degrees and depth 10 that is about 5.77,
    // so p.y 5.77 gives ny 1, the top edge.
    const float nx = p.x / (z * tanHalf * aspect());
    const float ny = p.y / (z * tanHalf);
    // The depth returned is the real one, so a negative z tells the caller that the point is
    // behind the camera, where x and y come out mirrored.
    return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const ScreenRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float z = viewport.z;
    const Vector3 local{(viewport.x * 2.f - 1.f) * z * tanHalf * aspect(), (viewport.y * 2.f - 1.f) * z * tanHalf, z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

namespace {
// A screen pixel as a viewport point of the rectangle; an empty rectangle has only its centre.
Vector2 ScreenToViewport(const ScreenRect& r, Vector2 screen) {
    return {r.width > 0.f ? (screen.x - r.x) / r.width : 0.5f, r.height > 0.f ? (screen.y - r.y) / r.height : 0.5f};
}
}  // namespace

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 v = ScreenToViewport(pixelRect(), {screen.x, screen.y});
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Two points one unit of depth apart give the direction, which holds even with a near plane of
    // 0.
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return ViewportPointToRay(ScreenToViewport(pixelRect(), screen)); }

namespace {
// Every camera alive, in the order made: main() is asked every time a floating number starts.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

// Without this, the scans below would follow a dangling pointer.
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

std::vector<Camera*> Camera::allDrawing() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort must be stable, or cameras of equal depth could swap places.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace eng
