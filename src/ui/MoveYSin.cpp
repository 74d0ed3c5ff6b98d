/*
 * Computes y from the stored start each frame, while x and z are read back and kept as found.
 */
#include "ui/MoveYSin.h"

#include <cmath>

#include "engine/Engine.h"

void MoveYSin::Start() { _startY = transform().localPosition().y; }

void MoveYSin::Update() {
    _time += eng::Engine::instance().deltaTime() * Frequency;
    eng::Vector3 p = transform().localPosition();
    p.y = _startY + std::sin(_time) * Magnitude;
    transform().setLocalPosition(p);
}
