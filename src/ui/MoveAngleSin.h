#pragma once
#include "engine/Object.h"

// Swings its object along its own up axis around the world position it had when enabled.
class MoveAngleSin : public eng::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    eng::Transform* m_Trans = nullptr;
    eng::Vector3 m_Pos;
    float speed = 10.f;
    float _time = 0.f;
    float Frequency = 1.f;
};
