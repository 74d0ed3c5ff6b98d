#pragma once
// Deliveries that act once: the bombardment that drops arcing bombs on anchors drawn from the
// command's seed, the single application of every line by its target rules, the caster's own
// buff and the summons of the lines.
#include <cstdint>
#include <vector>

#include "battle/skills/BaseSkillControl.h"

// Draws m_nSelectNum landing anchors without replacement from the command's seed (every client of
// a real-time battle draws the same ones, in the same order) and, inside its window, throws one
// bomb from the command's origin at each.
class FixRandomAreaShotBombControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    std::vector<eng::Transform*> m_RandTr;
    int32_t m_nSelectNum = 1;
    std::vector<int32_t> m_RandList;
    std::vector<int32_t> m_SelectList;
    BaseSkillControl* tempBase = nullptr;
};

// Every line by its target rules, once, at its window start; nothing without a command target.
class SingleOnceSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    ComponentController* m_Target = nullptr;
    bool m_bSendDamage = false;
};

// The command reaches its caster, once, at the window start.
class SelfBuffSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

private:
    bool m_bSent = false;
};

// The caster summons by each line where the delivery stands, at set-up.
class SummonSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
};
