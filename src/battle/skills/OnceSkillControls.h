#pragma once
// Deliveries that act once: the bombardment that drops arcing bombs on anchors drawn from the
// command's seed, the single application of every line by its target rules, the caster's own
// buff and the summons of the lines. Template components: the class names; the bombardment's
// anchors are a list of child paths (see ShooterLayout.h).
#include <cstdint>
#include <vector>

#include "battle/skills/BaseSkillControl.h"

class FixTimeShotBombSkillControl;

// Draws m_nSelectNum landing anchors without replacement from the command's seed (every client of
// a real-time battle draws the same ones, in the same order) and, inside its window, throws one
// bomb from the command's origin at each.
struct FixRandomAreaShotBombValues {
    std::vector<eng::Transform*> m_RandTr;
    int32_t m_nSelectNum = 1;
    std::vector<int32_t> m_RandList;
    std::vector<int32_t> m_SelectList;
    // The last bomb thrown (good for the frame it was thrown in only).
    FixTimeShotBombSkillControl* tempBase = nullptr;
};

class FixRandomAreaShotBombControl
    : public DeliveryValues<FixRandomAreaShotBombControl, BaseSkillControl, FixRandomAreaShotBombValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// Every line by its target rules, once, at its window start; nothing without a command target.
struct SingleOnceValues {
    ComponentController* m_Target = nullptr;
    bool m_bSendDamage = false;
};

class SingleOnceSkillControl : public DeliveryValues<SingleOnceSkillControl, BaseSkillControl, SingleOnceValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
};

// The command reaches its caster, once, at the window start.
struct SelfBuffValues {
    bool m_bSent = false;  // delivered this use
};

class SelfBuffSkillControl : public DeliveryValues<SelfBuffSkillControl, BaseSkillControl, SelfBuffValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
};

// The caster summons by each line where the delivery stands, at set-up.
struct SummonValues {};

class SummonSkillControl : public DeliveryValues<SummonSkillControl, BaseSkillControl, SummonValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
};
