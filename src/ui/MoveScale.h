#pragma once
#include "engine/Object.h"

// Pulses its object's x and y scale between Min_Scale and Max_Scale, RunTime seconds each way.
// Starts from (Min_Scale, Min_Scale, 1); z is left alone afterwards.
class MoveScale : public eng::Component {
public:
    void set_Scale(float min, float max, float runTime);
    void Start() override;
    void Update() override;

    float Min_Scale = 0.f;
    float Max_Scale = 0.f;
    float RunTime = 0.f;
    float Speed = 0.f;
    eng::Transform* m_Trans = nullptr;
    bool updateFlag = false;
    eng::Vector3 speedVector;
};
