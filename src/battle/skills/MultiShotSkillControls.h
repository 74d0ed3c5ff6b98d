#pragma once
// Shooters: deliveries that never fly themselves but make follow-up deliveries (usually
// projectiles) from anchors of their resource or at chosen units, all carrying the shooter's own
// command, so the follow-ups share its lines, side and target. A follow-up whose resource is
// missing is simply not made and gets no further step; the shooter carries on. Template
// components: the class names; anchors are lists of child paths (see ShooterLayout.h).
#include <cstdint>
#include <vector>

#include "battle/skills/BaseSkillControl.h"
#include "battle/units/UnitManager.h"

// One follow-up per anchor, all at set-up (interval 0) or one per interval, the first in the
// first frame. With division, every hit of the shots deals its share of the damage.
struct MultiShotValues {
    std::vector<eng::Transform*> multiShotArr;
    float m_nDelayTime = 0.f;
    bool isDivisionDmg = false;
    int32_t m_nArrIdx = 0;
};

class MultiShotSkillControl : public DeliveryValues<MultiShotSkillControl, BaseSkillControl, MultiShotValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;

private:
    void ShotAt(const eng::Transform* anchor);
};

// Triples of anchors (start, control point, end): one curved projectile per whole triple, made at
// set-up; the shooter goes the next frame.
struct MultiCurveShotValues {
    std::vector<eng::Transform*> multiShotArr;
};

class MultiCurveShotSkillControl
    : public DeliveryValues<MultiCurveShotSkillControl, BaseSkillControl, MultiCurveShotValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// Every 0.1 s one follow-up at the next living enemy in list order (round-robin from where the
// last shot left off); a turn that finds nobody still counts as a shot.
struct MultiTargetShotValues {
    int32_t MaxShotCount = 1;
    float m_nDelayTime = 0.1f;
    int32_t nShotCount = 0;
    int32_t nTargetIndex = 0;
    float m_nLoopTime = 0.f;
    eng::Vector3 m_TargetPos;
    // The registry's enemy list of the command's side, read live at every shot.
    UnitManager::UnitList* targetUnitList = nullptr;
};

class MultiTargetShotSkillControl
    : public DeliveryValues<MultiTargetShotSkillControl, BaseSkillControl, MultiTargetShotValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;

private:
    void Shot();
};

// Shots at the command's target every interval while it lives; the count runs on after it dies.
struct TargetMultiShotValues {
    int32_t MaxShotCount = 1;
    float m_nDelayTime = 0.1f;
    int32_t nShotCount = 0;
    float m_nLoopTime = 0.f;
    eng::Vector3 m_TargetPos;
    ComponentController* m_TargetUnit = nullptr;
};

class TargetMultiShotSkillControl
    : public DeliveryValues<TargetMultiShotSkillControl, BaseSkillControl, TargetMultiShotValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// All at set-up: the caster's current target is struck at once with the plain damage; then line 0
// hits twice as hard and one projectile each goes to the ShotCount living other enemies with the
// lowest HP.
struct MultiShotSpCondiTargetValues {
    int32_t ShotCount = 1;
    // The other living enemies of one use, lowest HP first.
    std::vector<ComponentController*> m_candidates;
};

class MultiShotSpCondiTargetControl
    : public DeliveryValues<MultiShotSpCondiTargetControl, BaseSkillControl, MultiShotSpCondiTargetValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// Answers everyone of the other side who has the caster as its target: one follow-up at each,
// facing as that unit faces, in the first frame.
struct TargetMeTargetValues {
    TeamType m_targetTeam = TeamType::Hero;
    std::vector<ComponentController*> m_targetTrans;
};

class TargetMeTargetSkillControl
    : public DeliveryValues<TargetMeTargetSkillControl, BaseSkillControl, TargetMeTargetValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
};
