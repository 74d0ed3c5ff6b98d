#pragma once
#include "engine/Object.h"

// Ping-pongs its object's local position between StartPos and EndPos, RunTime seconds each way.
// The object is not moved to StartPos first; the turn tests assume EndPos >= StartPos on every axis.
class MovePosition : public eng::Component {
public:
    void set_Pos(const eng::Vector3& start, const eng::Vector3& end, float runTime);
    void Start() override;
    void Update() override;

    eng::Vector3 StartPos;
    eng::Vector3 EndPos;
    float RunTime = 0.f;
    eng::Vector3 Speed;
    eng::Transform* m_Trans = nullptr;
    bool updateFlag = false;
    eng::Vector3 speedVector;
};
