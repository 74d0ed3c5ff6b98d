#pragma once
#include "engine/Object.h"

// Shakes its object about the view axis (m_shakeAngle degrees, m_shakeCnt swings over
// m_shakeRunTime seconds) and repeats every m_shakeDelay seconds from the start of a shake.
class ObjShake : public eng::Component {
public:
    void set_Shake(float angle, int count, float delay, float runTime);
    void Start() override;
    void runShakeAni();

    float m_shakeAngle = 0.f;
    int m_shakeCnt = 0;
    float m_shakeDelay = 0.f;
    float m_shakeRunTime = 0.f;
    eng::Transform* m_Trans = nullptr;
};
