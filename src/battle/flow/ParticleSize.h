#pragma once
#include "engine/Component.h"

// Scales the particles of an effect object (stand-in until the effects land: keeps the scale asked
// for, so callers can be checked).
class ParticleSize : public eng::Component {
public:
    void SetSize(float scale) {
        size = scale;
        ++setCount;
    }
    float size = 1.f;
    int setCount = 0;
};
