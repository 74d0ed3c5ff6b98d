#pragma once
// The cameras. The GUI camera's hit test is real (a point over a touchable interface item); the
// battle and tap-boss camera moves are counted for now.
#include "engine/Math.h"

class CameraManager {
public:
    static CameraManager& instance();

    // A press at the screen point lands on the interface.
    bool checkUIEvent(eng::Vector2 screenPoint) const;
    void updateRotateCamera() { ++m_rotateCount; }
    void updateFreeCompanyCamera() { ++m_freeCompanyCount; }
    int rotateCount() const { return m_rotateCount; }
    int freeCompanyCount() const { return m_freeCompanyCount; }
    void reset() {
        m_rotateCount = m_freeCompanyCount = 0;
        m_mainCameraRot = eng::Quaternion::identity();
    }
    // Whether the camera manager has been made (the battle scene's one, for now the first asked).
    static bool exists();
    // The battle camera rig's world rotation; settable until the battle camera lands.
    eng::Quaternion mainCameraRot() const { return m_mainCameraRot; }
    void set_mainCameraRot(const eng::Quaternion& rot) { m_mainCameraRot = rot; }

private:
    int m_rotateCount = 0, m_freeCompanyCount = 0;
    eng::Quaternion m_mainCameraRot = eng::Quaternion::identity();
};
