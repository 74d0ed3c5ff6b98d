/*
 * Applies the frame's turn before the two drift steps, so both follow the new heading and a steady
 * drift bends into a curve.
 */
#include "ui/ObjMoveRotate.h"

#include "engine/Engine.h"

void ObjMoveRotate::Start() { m_Trans = &transform(); }

void ObjMoveRotate::Update() {
    float dt = eng::Engine::instance().deltaTime();
    m_Trans->setLocalRotation(m_Trans->localRotation() * eng::Quaternion::Euler(rotationSpeed * dt));
    m_Trans->setLocalPosition(m_Trans->localPosition() + m_Trans->forward() * moveForwardSpeed);
    m_Trans->setLocalPosition(m_Trans->localPosition() + m_Trans->right() * moveRightSpeed);
}
