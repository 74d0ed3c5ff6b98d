#pragma once
// Deliveries timed by the frames of an attack animation (30 to the second, 0.0333 s a frame): shots
// made at listed frames, hits struck at listed frames, and the random chain that jumps from one
// drawn enemy to the next. At most one shot or hit comes per frame, so times a long frame skips
// over still come one after another. Template components: the class names; frame and name lists
// are ';'-separated (see ShooterLayout.h).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/skills/BaseSkillControl.h"

// Seconds of an animation frame.
inline constexpr float kSkillFrameTime = 0.0333f;

// One follow-up (linkEffectName) at each listed frame, from the shooter's position with the
// caster's facing. A normal attack's frames follow the caster's attack speed; a skill's do not.
struct NNumShotValues {
    // Shot frames in the resource; seconds once set up.
    std::vector<float> m_damageTime;
    int32_t nShotCount = 0;
};

class NNumShotSkillControll : public DeliveryValues<NNumShotSkillControll, BaseSkillControl, NNumShotValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// As above, with a follow-up name per shot (an empty one is linkEffectName); it stays for its
// lifetime after the last shot.
struct NNumShotMakeValues {
    std::vector<float> m_damageTime;
    std::vector<std::string> m_linkEffectNames;
    int32_t nShotCount = 0;
};

class NNumShotSkillMakeControl : public DeliveryValues<NNumShotSkillMakeControl, BaseSkillControl, NNumShotMakeValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// Strikes the caster's target (as it was at set-up) at each listed frame; every damage line
// counts one hit per listed frame, so the damage is shared out over them.
struct NNumDmgValues {
    std::vector<float> m_damageTime;
    ComponentController* m_targetUnit = nullptr;
    int32_t nShotCount = 0;
};

class NNumDmgSkillControl : public DeliveryValues<NNumDmgSkillControl, BaseSkillControl, NNumDmgValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// One link of a random chain: it strikes the command's target (drawn among the living enemies
// when there is none) at its window start, then, while the command's hit count is below the chain
// length, clears the target and makes the next link where it stands.
struct NNumDmgRandomValues {
    int32_t RandomTargetSelectCnt = 1;
    float rotationArr[4] = {0.f, 90.f, 180.f, 270.f};
    bool isSendDamage = false;
};

class NNumDmgRandomSkillControl
    : public DeliveryValues<NNumDmgRandomSkillControl, BaseSkillControl, NNumDmgRandomValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};
