/*
 * Each run resets the local rotation, starts one shake about z and schedules the next run, so no
 * tilt carries over from one shake to another.
 */
#include "ui/ObjShake.h"

#include "engine/Shake.h"

void ObjShake::set_Shake(float angle, int count, float delay, float runTime) {
    m_shakeAngle = angle;
    m_shakeCnt = count;
    m_shakeDelay = delay;
    m_shakeRunTime = runTime;
}

void ObjShake::Start() {
    m_Trans = &transform();
    runShakeAni();
}

void ObjShake::runShakeAni() {
    m_Trans->setLocalRotation(eng::Quaternion::identity());
    eng::RotationShake::Shake(object(), {0.f, 0.f, m_shakeAngle}, m_shakeCnt, m_shakeRunTime, 0.f);
    Invoke([this] { runShakeAni(); }, m_shakeDelay);
}
