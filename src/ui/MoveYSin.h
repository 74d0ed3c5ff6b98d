#pragma once
#include "engine/Object.h"

// Bobs its object's local y around where it started: y = start + sin(t · Frequency) · Magnitude.
// A negative frequency moves down first.
class MoveYSin : public eng::Component {
public:
    void Start() override;
    void Update() override;

    float Frequency = 1.f;
    float Magnitude = 10.f;
    float _startY = 0.f;
    float _time = 0.f;
};
