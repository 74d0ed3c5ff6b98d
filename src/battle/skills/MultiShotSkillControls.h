#pragma once
// Shooters: deliveries that never fly themselves but make follow-up deliveries (usually
// projectiles) from anchors of their resource or at chosen units, all carrying the shooter's own
// command, so the follow-ups share its lines, side and target. A follow-up whose resource is
// missing is simply not made and gets no further step; the shooter carries on.
#include <cstdint>
#include <vector>

#include "battle/skills/BaseSkillControl.h"
#include "battle/units/UnitManager.h"

// One follow-up per anchor, all at set-up (interval 0) or one per interval, the first in the
// first frame. With division, every hit of the shots deals its share of the damage.
class MultiShotSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    std::vector<eng::Transform*> multiShotArr;
    float m_nDelayTime = 0.f;
    bool isDivisionDmg = false;
    int32_t m_nArrIdx = 0;

private:
    void ShotAt(const eng::Transform* anchor);
};

// Triples of anchors (start, control point, end): one curved projectile per whole triple, made at
// set-up; the shooter goes the next frame.
class MultiCurveShotSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    std::vector<eng::Transform*> multiShotArr;
};

// Every 0.1 s one follow-up at the next living enemy in list order (round-robin from where the
// last shot left off); a turn that finds nobody still counts as a shot.
class MultiTargetShotSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    int32_t MaxShotCount = 1;
    float m_nDelayTime = 0.1f;
    int32_t nShotCount = 0;
    int32_t nTargetIndex = 0;
    float m_nLoopTime = 0.f;
    eng::Vector3 m_TargetPos;
    // The registry's enemy list of the command's side, read live at every shot.
    UnitManager::UnitList* targetUnitList = nullptr;

private:
    void Shot();
};

// Shots at the command's target every interval while it lives; the count runs on after it dies.
class TargetMultiShotSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    int32_t MaxShotCount = 1;
    float m_nDelayTime = 0.1f;
    int32_t nShotCount = 0;
    float m_nLoopTime = 0.f;
    eng::Vector3 m_TargetPos;
    ComponentController* m_TargetUnit = nullptr;
};

// All at set-up: the caster's current target is struck at once with the plain damage; then line 0
// hits twice as hard and one projectile each goes to the ShotCount living other enemies with the
// lowest HP.
class MultiShotSpCondiTargetControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;

    int32_t ShotCount = 1;

private:
    // Kept between uses so a pooled shooter does not allocate again.
    std::vector<ComponentController*> m_candidates;
};

// Answers everyone of the other side who has the caster as its target: one follow-up at each,
// facing as that unit faces, in the first frame.
class TargetMeTargetSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

    TeamType m_targetTeam = TeamType::Hero;
    std::vector<ComponentController*> m_targetTrans;
};
