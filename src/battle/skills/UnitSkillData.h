#pragma once
// One effect line of a skill: a skill-table row at a level, with what the effect dispatch needs
// already worked out for the current use (the damage record, the duration value, the shield
// amount) and the hit roll against a target's level.
//
// Lines belong to whatever made them (a trigger control, a special skill, a trap, a tap skill) and
// are shared by every use of that skill: each new command works their values out again in place,
// so a delivery still travelling from an earlier use reads the newest values.
//
// The effective row is the main-skill-up row once one is set, else the line's own row; the
// effective level goes with it. A line whose id has no row reads as empty (0, None, false) and
// gets no values: the dispatch has nothing to apply.
//
// A line keeps its row ids, not pointers: the skill table is filled by several tables, and a row
// added by a later one may move the rows already there. Every read looks the row up.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/DamageData.h"
#include "data/rows/SkillCommandType.h"
#include "data/rows/SkillEnums.h"

class ComponentController;
class SkillTableData;

class UnitSkillData {
public:
    UnitSkillData(int32_t tableID, int32_t skillLv);

    // The main-skill-up row replacing the line's row; its level is at least 1.
    void setMainUpData(int32_t tableID, int32_t skillLv);
    // The line's values for one use by the caster (none for traps and tap skills).
    void initDamage(ComponentController* caster, bool bBlind, bool bNormalAttack, const std::string& effType,
                    int32_t nMaxAtkCnt, int32_t nAtkCnt);
    // The hit roll against a target of that hero level; draws from the shared generator only when
    // the level gap leaves it open.
    bool checkSkillHit(int32_t nUnitLv) const;

    // ---- properties (effective row and level unless said otherwise) ----
    int32_t tableID() const { return m_nMainUpTableID > 0 ? m_nMainUpTableID : m_nTableID; }
    int32_t skillLv() const { return m_nMainUpTableID > 0 ? m_nMainUpSkillLv : m_nSkillLv; }
    void set_skillLv(int32_t lv);
    const SkillTableData* tableData() const;
    // The own row, always.
    const SkillTableData* skilTable() const;
    const std::shared_ptr<DamageData>& damageData() const { return m_pDamageData; }
    void set_damageData(std::shared_ptr<DamageData> data) { m_pDamageData = std::move(data); }
    float coolTime() const;
    float timeValue() const { return m_fTimeValue; }
    int32_t shildDamage() const { return m_nShildDamage; }
    void set_shildDamage(int32_t v) { m_nShildDamage = v; }
    SkillCommandType cmdType() const;
    SkillDamageType damageType() const;
    // The row's damage value is above 0.
    bool isDmgHeal() const;
    float get_SkillValue(int32_t index) const;
    float get_SkillArea() const;
    SkillTargetCondi targetCondi() const;
    SkillTarget target() const;
    // The record's AD for an own row flagged exactly ADPer or ADFixed, its AP for exactly APPer or
    // APFixed, else 0 (also for combinations); the heal amount of the healing commands.
    int32_t get_Damage() const;

    int32_t m_nTableID = 0;
    int32_t m_nSkillLv = 0;
    std::shared_ptr<DamageData> m_pDamageData;
    float m_fTimeValue = 0.f;
    int32_t m_nShildDamage = 0;
    int32_t m_nMainUpTableID = 0;
    int32_t m_nMainUpSkillLv = 1;

private:
    // Puts the value in the line's record: in place when the line alone holds one (no allocation
    // per use), else as a record of its own.
    DamageData& setRecord(const DamageData& value);
};
