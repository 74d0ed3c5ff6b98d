#pragma once
// The 3D camera of the engine stand-in: a perspective view along its object's forward (+z) axis.
// The vertical field of view, the near and far planes and the aspect of the camera's part of the
// screen make the projection; nothing is rendered, but points convert the way the drawn picture
// would place them:
//   viewport  x, y in 0..1 from the bottom-left corner of the camera's rectangle, z = depth in
//             front of the camera along its forward axis (world units);
//   screen    pixels of the whole screen (Input's screen size) from its bottom-left corner.
// A camera draws the render layers of its culling mask (bit n: layer n) into its rectangle only;
// cameras draw in depth order, so one can draw a part of the screen over another.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A part of the screen: x, y of its bottom-left corner and its size, in fractions of the screen.
struct ScreenRect {
    float x = 0.f;
    float y = 0.f;
    float width = 1.f;
    float height = 1.f;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    Color backgroundColor = Color::black();
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    int cullingMask = -1;
    // Drawing order among cameras: a higher depth draws over a lower one.
    float depth = 0.f;
    // The part of the screen drawn into (the whole screen by default).
    ScreenRect rect;

    // `rect` cut to the screen, in pixels; zero-sized when it lies off the screen.
    ScreenRect pixelRect() const;
    // Width over height of the drawn part of the screen.
    float aspect() const;
    // Whether the screen pixel lies in the part of the screen this camera draws into.
    bool DrawsScreenPoint(Vector2 screen) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The point at the viewport position whose depth in front of the camera is z.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // The active, enabled camera tagged "MainCamera"; else the first active, enabled camera; or null.
    static Camera* main();
    // The active, enabled cameras in drawing order: by depth, equal depths in the order made.
    static std::vector<Camera*> allDrawing();
};

}  // namespace eng
