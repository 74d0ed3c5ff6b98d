#pragma once
// The start signal of the two-sided battles: an effect and a sound, gone after one second.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

class CountUI : public eng::Component {
public:
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/CountUI";
    static constexpr const char* kEffectName = "Ranking_Start";
    static constexpr float kLifeTime = 1.f;

    void Start() override;
    void Update() override;

    float m_fRunTime = 0.f;
    eng::Ref<eng::Object> m_StartEffect;
};
