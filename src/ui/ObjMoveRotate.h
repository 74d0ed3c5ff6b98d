#pragma once
#include "engine/Object.h"

// Spins its object by rotationSpeed degrees per second (scaled time) and drifts it along its own
// forward and right axes by a fixed amount per frame.
class ObjMoveRotate : public eng::Component {
public:
    void Start() override;
    void Update() override;

    eng::Vector3 rotationSpeed{0.f, 20.f, 0.f};
    float moveForwardSpeed = 0.f;
    float moveRightSpeed = 0.f;
    eng::Transform* m_Trans = nullptr;
};
