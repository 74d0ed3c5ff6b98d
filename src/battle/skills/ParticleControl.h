#pragma once
// A casting particle that destroys itself when its time is up. The skill manager keeps the live
// ones so that a battle's end clears them; a time of 0 or less means it stays until then.
#include <vector>

#include "engine/Component.h"

namespace eng {
class Animation;
class ParticleSystem;
}  // namespace eng

class ParticleControl : public eng::Component {
public:
    static constexpr float kForever = 100000000.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Remaining lifetime in seconds (a layout value).
    float m_nDestroyTime = 0.f;
    std::vector<eng::ParticleSystem*> m_particle;
    std::vector<eng::Animation*> m_ani;

private:
    bool m_bStarted = false;
};
