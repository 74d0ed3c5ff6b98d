#pragma once
// Components the effect manager makes and starts. EffectShake is the effect manager's own; the
// pooled floating numbers and texts are in FloatingNumbers.h, the scrolling text and the growing
// area in ScrollingTexts.h, the casting effects with the skills. The soul orb, the time-bomb display
// and the boss name banner come with their own parts and, until then, keep what they are started with.
#include <cstdint>
#include <string>

#include "battle/flow/fx/FloatingNumbers.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "battle/skills/ReadyEffects.h"
#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"

class ComponentController;
enum class TeamType : int32_t;

// Shakes the camera once, `delay` seconds after it starts.
class EffectShake : public eng::Component {
public:
    float shake = 0.f;
    float shakeAmount = 0.7f;
    float delay = 0.f;
    bool isSend = false;
    void Update() override;
};

class SkillCoollTimeSoulControl : public eng::Component {
public:
    void set_Soul(const eng::Vector3& start, ComponentController* attacker) {
        this->start = start;
        this->attacker = attacker;
    }
    void set_TownSoul(const eng::Vector3& start, const eng::Vector3& end) {
        this->start = start;
        this->end = end;
        town = true;
    }
    eng::Vector3 start, end;
    ComponentController* attacker = nullptr;
    bool town = false;
};

class TimeBombControl : public eng::Component {};

class BossNameEffect : public eng::Component {
public:
    void set_BossAssetID(int32_t id) { assetID = id; }
    int32_t assetID = 0;
};
