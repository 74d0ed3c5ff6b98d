/*
 * Moves a local position by a per-second speed scaled with the frame time, and turns round once
 * all three axes have passed the end being approached.
 */
#include "ui/MovePosition.h"

#include "engine/Engine.h"

void MovePosition::set_Pos(const eng::Vector3& start, const eng::Vector3& end, float runTime) {
    StartPos = start;
    EndPos = end;
    RunTime = runTime;
}

void MovePosition::Start() {
    m_Trans = &transform();
    // Worked out once, so set_Pos must come before Start with a RunTime other than zero: 100 units
    // in 2 seconds give 50.
    Speed = (EndPos - StartPos) / RunTime;
    updateFlag = true;
}

void MovePosition::Update() {
    speedVector = Speed * eng::Engine::instance().deltaTime();
    if (updateFlag) {
        eng::Vector3 p = m_Trans->localPosition() + speedVector;
        m_Trans->setLocalPosition(p);
        if (p.x >= EndPos.x && p.y >= EndPos.y && p.z >= EndPos.z) updateFlag = false;
    }
    // Not an else: the turning frame also takes one step back.
    if (!updateFlag) {
        eng::Vector3 p = m_Trans->localPosition() - speedVector;
        m_Trans->setLocalPosition(p);
        if (p.x <= StartPos.x && p.y <= StartPos.y && p.z <= StartPos.z) updateFlag = true;
    }
}
