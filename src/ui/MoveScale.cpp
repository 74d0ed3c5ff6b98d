/*
 * Adds or takes away an equal x and y scale step each frame, turning when both axes have reached
 * the limit being approached.
 */
#include "ui/MoveScale.h"

#include "engine/Engine.h"

void MoveScale::set_Scale(float min, float max, float runTime) {
    Min_Scale = min;
    Max_Scale = max;
    RunTime = runTime;
}

void MoveScale::Start() {
    m_Trans = &transform();
    m_Trans->setLocalScale({Min_Scale, Min_Scale, 1.f});
    // Fixed from here on, so set_Scale must come first with a RunTime other than zero: 1 to 1.5 in
    // half a second gives 1 per second.
    Speed = (Max_Scale - Min_Scale) / RunTime;
    updateFlag = true;
}

void MoveScale::Update() {
    float step = Speed * eng::Engine::instance().deltaTime();
    speedVector = {step, step, 0.f};
    if (updateFlag) {
        eng::Vector3 s = m_Trans->localScale() + speedVector;
        m_Trans->setLocalScale(s);
        if (s.x >= Max_Scale && s.y >= Max_Scale) updateFlag = false;
    }
    // Not an else: the turning frame also shrinks by one step.
    if (!updateFlag) {
        eng::Vector3 s = m_Trans->localScale() - speedVector;
        m_Trans->setLocalScale(s);
        if (s.x <= Min_Scale && s.y <= Min_Scale) updateFlag = true;
    }
}
