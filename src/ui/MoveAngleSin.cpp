/*
 * Each frame rebuilds the position from the stored start plus a sine offset, so frame steps never
 * add up.
 */
#include "ui/MoveAngleSin.h"

#include <cmath>

#include "engine/Engine.h"

void MoveAngleSin::Awake() { m_Trans = &transform(); }

void MoveAngleSin::OnEnable() { m_Pos = m_Trans->position(); }

void MoveAngleSin::Update() {
    _time += eng::Engine::instance().deltaTime() * Frequency;
    m_Trans->setPosition(m_Pos + m_Trans->up() * (std::sin(_time) * speed));
}
