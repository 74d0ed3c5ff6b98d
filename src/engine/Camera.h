#pragma once
// The 3D camera of the engine stand-in: a perspective view along its object's forward (+z) axis.
// The vertical field of view, the near and far planes and the aspect of the screen (Input's
// screen size) make the projection; nothing is rendered, but points convert the way the drawn
// picture would place them:
//   viewport  x, y in 0..1 from the bottom-left corner of the screen, z = depth in front of the
//             camera along its forward axis (world units);
//   screen    the same in pixels.
// A camera draws the render layers of its culling mask (bit n: layer n).
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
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

    // Screen width over height.
    float aspect() const;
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
};

}  // namespace eng
