#pragma once
// Deliveries that reach units wherever they stand: once or on a beat by the lines' target rules,
// or the lowest-HP units of the caster's side at once.
#include "battle/skills/BaseSkillControl.h"

// One line-rule delivery at the window start, then its follow-up delivery where it stands.
class WorldOnceSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    bool m_bSendSkillData = false;
};

// A line-rule delivery on every beat inside the window, each with a visual copy of its follow-up
// resource. A zone line's time value sets window and lifetime, even a 0 one; a cleansing totem
// ends with its caster.
class WorldLoopSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    float m_nLoopTime = 0.f;
    float m_nCheckLoopTime = 1.f;
    bool m_bCheckOwner = false;
};

// At set-up: the MemberCount live units of the caster's side with the lowest HP (equal HP in list
// order) get the touched-object delivery; then it is released.
class WorldOnceHpLowNNum : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    int MemberCount = 0;
};
