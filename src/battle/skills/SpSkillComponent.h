#pragma once
// A hero's special skills: up to five, one per special slot that the hero's level has opened.
// They have no cast: when their moment comes they send a one-line command straight to the skill
// manager. The time-checked kinds are asked every 0.5 s of a fight, the on-hit kinds after each
// normal-attack hit, the round-start buffs at a round's start and the death kinds at the unit's
// death (with the release of a magic-charge skill the hero holds).
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/skills/UnitSkillData.h"
#include "battle/units/ComponentBase.h"
#include "data/rows/SkillEnums.h"

class AttackData;
class SkillTableData;

// The trigger of one special skill.
class SpSkillTypeControl {
public:
    SpSkillTypeControl(int32_t skillID, ComponentController* con, const SkillTableData& row);
    virtual ~SpSkillTypeControl() = default;
    SpSkillTypeControl(const SpSkillTypeControl&) = delete;
    SpSkillTypeControl& operator=(const SpSkillTypeControl&) = delete;

    // The remaining cool time drops by the frame time, not below 0.
    virtual void Update();
    virtual void initRound_Skill() { reset_Skill(true); }
    virtual void reset_Skill(bool bCancel) { (void)bCancel; }
    // The cool time starts.
    virtual void run_Skill() { SkillDelayTime = skillDelay; }
    virtual bool isAvailableSkill() { return false; }

    int32_t skillID() const { return m_nSkillID; }
    SkillMainType skillMainType() const { return m_skillMainType; }
    int32_t runCount() const { return m_nRunCount; }
    bool timeCheckSkill() const { return m_bTimeCheck; }
    float remainCoolTime() const { return SkillDelayTime; }

protected:
    int32_t m_nSkillID;
    ComponentController* m_pCon;
    std::unique_ptr<UnitSkillData> m_pUnitSkillData;
    int32_t m_nRunCount = 1;
    SkillMainType m_skillMainType;
    float skillDelay;
    float SkillDelayTime = 0.f;
    bool m_bTimeCheck = false;
};

class SpSkillComponent : public ComponentBase {
public:
    static constexpr float MaxCheckTime = 0.5f;

    explicit SpSkillComponent(ComponentController* owner);
    ~SpSkillComponent() override;

    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override;

    // Sends the special skill at the target (the unit's own target when none is given).
    void run_Skill(int32_t skillID, ComponentController* target);
    void run_FirstSkill();
    // A revived unit's blood shields come back.
    void run_RevivalSpSkill();
    void run_DeathSkill(ComponentController* killer);
    void run_NorAtkAddSkill(ComponentController* target);
    bool check_LastChance() const;
    bool run_LastSkill();
    void addSpSkillTypeControl(int32_t skillID, const SkillTableData* row);

    const std::vector<int32_t>& skillIDList() const { return m_skillIDList; }
    const std::vector<int32_t>& firstBuffSkills() const { return m_nFirstBuffSkillIdx; }
    const std::vector<int32_t>& deathSkills() const { return m_nDeathSkillIdx; }
    const std::vector<int32_t>& norAtkSkills() const { return m_nNorAtkSkillIdx; }
    SpSkillTypeControl* control(int32_t skillID) const;
    int32_t runSkillID() const { return m_nRunSkillID; }

private:
    std::vector<int32_t> m_skillIDList;
    std::vector<std::unique_ptr<SpSkillTypeControl>> m_skillContList;
    std::vector<int32_t> m_nFirstBuffSkillIdx;
    std::vector<int32_t> m_nDeathSkillIdx;
    std::vector<int32_t> m_nNorAtkSkillIdx;
    int32_t m_nRunSkillID = 0;
    TeamType m_TeamType = TeamType::Monster;
    AttackData* chargeDmgAttackData = nullptr;
    float m_nCheckTime = 0.f;
};
