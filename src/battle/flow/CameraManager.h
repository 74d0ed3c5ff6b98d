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
    void reset() { m_rotateCount = m_freeCompanyCount = 0; }

private:
    int m_rotateCount = 0, m_freeCompanyCount = 0;
};
