#pragma once
// The camera of the 2D interface: an orthographic view centred on its object, showing `viewHeight`
// world units from the bottom of the screen to the top whatever the screen's pixel size. It turns
// screen points (pixels, origin bottom-left) into world points and back.
#include "engine/Component.h"
#include "engine/Math.h"

namespace tk {

class GUICamera : public eng::Component {
public:
    GUICamera();
    ~GUICamera() override;

    float viewHeight = 640.f;

    eng::Vector3 ScreenToWorldPoint(eng::Vector2 screen) const;
    eng::Vector2 WorldToScreenPoint(const eng::Vector3& world) const;
    // Viewport points: x, y in 0..1 from the bottom-left corner; z is carried through unchanged
    // (the orthographic view has no depth of its own).
    eng::Vector3 WorldToViewportPoint(const eng::Vector3& world) const;
    eng::Vector3 ViewportToWorldPoint(const eng::Vector3& viewport) const;

    // The first live camera (active or not), or null.
    static GUICamera* Main();

protected:
    void OnDestroy() override;

private:
    void Forget();
    float UnitsPerPixel() const;
};

}  // namespace tk
