#pragma once
// A unit's skills: one trigger control per held skill, in slot order, which is also the order in
// which the first available skill is chosen. It decides nothing on its own: the unit's entry
// points ask it to start a skill (by choice, at a round's start, at death, from the HUD) and to
// charge the main skill. Special skills (ids from 50000) are not held here.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/skills/SkillTypeControl.h"
#include "battle/units/ComponentBase.h"

class AttackData;
class UnitAttackData;
class SkillTableData;

class SkillComponent : public ComponentBase {
public:
    explicit SkillComponent(ComponentController* owner);
    ~SkillComponent() override;

    // ---- component operations ----
    // The controls' frame, only while the battle fights.
    void Update() override;
    // Which skills become active; see the factory.
    void init() override;
    void destroy() override;
    void InitRound() override;
    float get_SkillCoolGaugeValue() const override;
    float get_SkillCoolTimeGaugeValue() const override { return get_SkillCoolGaugeValue(); }
    float get_SkillCoolTime(bool bMax) const override;

    // ---- own operations ----
    // Starts casting a held skill: the seed from the clock, the special move, facing the skill's
    // target, the together and sub-add skills with the same seed, the extra cast sound.
    void run_Skill(int32_t skillID, bool bGuildBattleChange = false);
    // Starts the first available skill in slot order; its id, or 0. With the state check only the
    // kinds that need no target in range are asked.
    int32_t run_AvailableSkillID(bool bStateCheck);
    // The round-start buff (no cast) and the round-start skill; true when the latter started.
    bool run_FirstSkill();
    bool run_DeathSkill();
    // Consumes the death control's single use when it answers true.
    bool isAvailable_DeathSkill();
    void remove_DeathSkill() { m_nDeathSkillIdx = 0; }
    bool run_MainSkill(bool bGuildBattleChange);
    bool run_UIBattleSkill(int32_t skillID);
    // Ends (or with the flag cancels) the running cast.
    void reset_Skill(bool bCancel);
    // Charges the main skill by the seconds (negative: discharges); nothing without one.
    void add_skillCoolTime(float seconds);
    AttackData* get_SkillAttackData(int32_t skillID) const;
    AttackData* runSkillAttackData() const { return get_SkillAttackData(m_nRunSkillID); }
    const std::map<int32_t, int32_t>& subTogetherIdx() const { return m_nSubTogetherIdx; }

    // ---- reads ----
    SkillTypeControl* get_Control(int32_t skillID) const;
    SkillTypeControl* mainControl() const { return m_nMainSkillIdx > 0 ? get_Control(m_nMainSkillIdx) : nullptr; }
    int32_t runSkillID() const { return m_nRunSkillID; }
    int32_t mainSkillID() const { return m_nMainSkillIdx; }
    int32_t deathSkillID() const { return m_nDeathSkillIdx; }
    int32_t firstSkillID() const { return m_nFirstSkillIdx; }
    int32_t firstBuffSkillID() const { return m_nFirstBuffSkillIdx; }
    const std::vector<int32_t>& skillIDList() const { return m_skillIDList; }
    const std::vector<int32_t>& mainTogetherIdx() const { return m_nMainTogetherIdx; }

    // ---- fields, in the game's order but for the controls a frame runs, first beside the table
    // pointer ----
    std::vector<std::unique_ptr<SkillTypeControl>> m_skillContList;
    int32_t m_nUnitTableID = 0;
    UnitAttackData* m_pUnitAtkData = nullptr;
    std::vector<int32_t> m_skillIDList;
    int32_t m_nMainSkillIdx = 0;
    std::vector<int32_t> m_nMainTogetherIdx;
    std::map<int32_t, int32_t> m_nSubTogetherIdx;
    int32_t m_nFirstSkillIdx = 0;
    int32_t m_nFirstBuffSkillIdx = 0;
    int32_t m_nDeathSkillIdx = 0;
    int32_t m_nRunSkillID = 0;
    TeamType m_TeamType = TeamType::Monster;
    // The last round-start buff's command: the lines it delivered stay valid while effects hold them.
    std::shared_ptr<UnitSkillCmdData> m_firstBuffCmd;

    // The factory: a control for the row by its main type, or the row's effect on the main skill.
    void addSkillTypeControl(const SkillTableData* row);

private:
    int32_t skillLevel(int32_t skillID) const;
    // Turns the unit to the target the skill's row picks.
    void setLookSkillTaget(const SkillTableData* row);
    template <class T>
    SkillTypeControl* makeControl(int32_t skillID);
};
