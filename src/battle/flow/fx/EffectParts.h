#pragma once
// Components the effect manager makes and starts. EffectShake is the effect manager's own; the
// pooled floating numbers and texts are in FloatingNumbers.h, the scrolling text and the growing
// area in ScrollingTexts.h, the casting effects with the skills, the boss name banner in
// BossEffect.h. The soul orb flies and charges; the time-bomb display's count is set by its bomb
// (UnitTimedBodies.cpp) or by the raid boss casting one (RaidBossAI.cpp).
#include <cstdint>
#include <string>

#include "battle/flow/fx/FloatingNumbers.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "battle/skills/ReadyEffects.h"
#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/Math.h"
#include "engine/Particles.h"

class ComponentController;
enum class TeamType : int32_t;
namespace tk {
class TextMesh;
}

// Shakes the camera once, `delay` seconds after it starts.
class EffectShake : public eng::Component {
public:
    float shake = 0.f;
    float shakeAmount = 0.7f;
    float delay = 0.f;
    bool isSend = false;
    void Update() override;
};

// The soul orb a kill sends: it flies in the HUD camera's space along a curve for one second of
// scaled time to the killer's icon and charges the killer's main skill on arrival. The town
// variant flies between two given points and charges nothing.
class SkillCoollTimeSoulControl : public eng::Component {
public:
    // Seconds of main-skill charge an orb brings is the kill's cool time (DefineClass).
    void Awake() override;
    void Update() override;
    void set_Soul(const eng::Vector3& start, ComponentController* unit);
    void set_TownSoul(const eng::Vector3& start, const eng::Vector3& end);
    void sendEvent();
    void Release();

    // The trail: the orb's particle system, found when it wakes.
    eng::ParticleSystem* m_TrailRender = nullptr;
    float m_nRunTime = 0.f;
    ComponentController* m_pCon = nullptr;
    eng::Vector3 m_startPos;
    eng::Vector3 m_midPos{-2000.f, 700.f, 0.f};
    eng::Vector3 m_endPos;
    // Set with the flight: the orb does not move before.
    eng::Transform* m_Trans = nullptr;

private:
    void startFlight();
};

// The countdown over a time bomb's carrier: whole seconds left, plus one, punched as they change,
// always turned to the camera.
class TimeBombControl : public eng::Component {
public:
    static constexpr int32_t kFontSize = 40;
    void Start() override;
    void LateUpdate() override;
    // Shows trunc(max(t, 0) + 1); nothing changes while the number stays.
    void setTime(float t);
    eng::Transform* m_Trans = nullptr;
    tk::TextMesh* m_countText = nullptr;
    int32_t nCnt = 0;
};

// The magic charge's glow: how full the charge is shows as the particle count and their fall.
class ChargeDmgEffect : public eng::Component {
public:
    // The share of the shown range (the charge ÷ the view maximum); the object is active above 0.
    void set_Per(float value);
    float nowValue = 0.f;
    eng::ParticleSystem* m_ParticleSystem = nullptr;
    float minParticles = 0.f, maxParticles = 5.f;
    float minGravity = 0.f, maxGravity = -0.5f;
};

// The aura's ground effect: its transform is scaled to the aura's reach (a plain factor).
class AuraEffect : public eng::Component {
public:
    void set_Scale(float range) {
        eng::Transform* tr = m_EffectTr ? m_EffectTr : &transform();
        tr->setLocalScale({range, range, range});
    }
    eng::Transform* m_EffectTr = nullptr;
};

