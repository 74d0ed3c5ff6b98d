#pragma once
// Deliveries that reach units wherever they stand: once or on a beat by the lines' target rules,
// or the lowest-HP units of the caster's side at once.
#include "battle/skills/BaseSkillControl.h"

// One line-rule delivery at the window start, then its follow-up delivery where it stands.
struct WorldOnceValues {
    bool m_bSendSkillData = false;
};

class WorldOnceSkillControl : public DeliveryValues<WorldOnceSkillControl, BaseSkillControl, WorldOnceValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
};

// A line-rule delivery on every beat inside the window, each with a visual copy of its follow-up
// resource. A zone line's time value sets window and lifetime, even a 0 one; a cleansing totem
// ends with its caster.
struct WorldLoopValues {
    float m_nLoopTime = 0.f;
    float m_nCheckLoopTime = 1.f;
    bool m_bCheckOwner = false;
};

class WorldLoopSkillControl : public DeliveryValues<WorldLoopSkillControl, BaseSkillControl, WorldLoopValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// At set-up: the MemberCount live units of the caster's side with the lowest HP (equal HP in list
// order) get the touched-object delivery; then it is released.
struct WorldOnceHpLowNNumValues {
    int MemberCount = 0;
};

class WorldOnceHpLowNNum : public DeliveryValues<WorldOnceHpLowNNum, BaseSkillControl, WorldOnceHpLowNNumValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void applyLayout(const eng::TemplateComponent& c) override;
};
