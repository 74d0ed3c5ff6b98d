#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

// Character-collision capsule: its shape and stepping values (no simulation).
class CharacterController : public Component {
public:
    float slopeLimit = 45.f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    Vector3 center;
    float height = 2.f;
    float radius = 0.5f;
};

}  // namespace eng
