#pragma once
#include "engine/Object.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
}

// Marks an area to keep out of: the sprite pulses between half and full opacity (one second per
// cycle, scaled time) while the object turns by m_vRotateVec degrees every frame.
class AvoidAreaAni : public eng::Component {
public:
    void Start() override;
    void Update() override;

    eng::Ref<tk::Sprite> m_AvoidAreaSp;
    int m_AlphaDir = 1;
    float m_fAlpha = 0.f;
    eng::Vector3 m_vRotateVec{0.f, 0.f, 1.f};
    eng::Color AvoidAreaSpColor = eng::Color::white();
};
