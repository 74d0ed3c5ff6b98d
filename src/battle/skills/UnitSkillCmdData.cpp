/*
 * Builds one use of a skill in two steps: the constructors first settle where it stands, then
 * prepare its effect lines. One constructor has each line work out its own values from the caster,
 * the other hands every line the same ready-made record. The placement reads the caster's target
 * through its AI at that moment, so a later change of target does not move the command.
 */
#include "battle/skills/UnitSkillCmdData.h"

#include <utility>

#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DamageData.h"
#include "battle/units/UnitAttackData.h"
#include "data/CsMath.h"
#include "engine/Object.h"
#include "engine/Transform.h"

UnitSkillCmdData::UnitSkillCmdData(ComponentController* caster, UnitSkillDataListPtr lines, const AttackData* attackData,
                                   bool bNormalAttack, bool bBlind, int32_t nAtkCnt)
    : m_pCon(caster), m_bBlind(bBlind), m_bNormalAttack(bNormalAttack), m_pSkillDataList(std::move(lines)) {
    if (s_builtCounter) ++*s_builtCounter;
    checkSkillPos(attackData);
    // The number of listed attack frames goes to every line as its hit count: five frames give 5,
    // and no attack data or no frame list gives 1.
    const int32_t nMaxAtkCnt =
        attackData && attackData->m_pNNumAtk ? static_cast<int32_t>(attackData->m_pNNumAtk->attackFrame.size()) : 1;
    m_nAtkCnt = nAtkCnt;
    // Position and attack counter are set by now, so a command without lines still has both.
    if (!m_pSkillDataList) return;
    static const std::string kNoEffect;
    const std::string& effect = attackData ? attackData->damageEffect : kNoEffect;
    for (UnitSkillData& line : *m_pSkillDataList)
        line.initDamage(m_pCon, m_bBlind, m_bNormalAttack, effect, nMaxAtkCnt, m_nAtkCnt);
}

UnitSkillCmdData::UnitSkillCmdData(ComponentController* caster, UnitSkillDataListPtr lines, const AttackData* attackData,
                                   std::shared_ptr<DamageData> damageData)
    : m_pCon(caster), m_bBlind(false), m_bNormalAttack(true), m_pSkillDataList(std::move(lines)) {
    if (s_builtCounter) ++*s_builtCounter;
    checkSkillPos(attackData);
    if (!m_pSkillDataList) return;
    // All lines point at one record, so a change made through one line shows in the others.
    for (UnitSkillData& line : *m_pSkillDataList) line.set_damageData(damageData);
}

void UnitSkillCmdData::checkSkillPos(const AttackData* attackData) {
    m_Pos = m_OriPos = eng::Vector3::zero();
    m_PosType = PosType::MyPos;
    if (!attackData) return;
    m_PosType = static_cast<PosType>(attackData->atk_spawnPosType);
    const AIComponent* ai = m_pCon ? m_pCon->aiComponent() : nullptr;
    ComponentController* target = ai ? ai->get_TargetUnit() : nullptr;
    // A fallback for the cases below that return early. A caster at (0, 0, 0) facing (0, 0, 1)
    // puts the skill at (0, 0, 30); without a caster it stays at zero.
    if (!target && m_pCon) {
        const eng::Transform* t = m_pCon->get_transform();
        const eng::Vector3 forward = t ? t->forward() : eng::Vector3::forward();
        m_Pos = m_OriPos = m_pCon->get_Pos() + forward * kNoTargetDistance;
    }
    eng::Vector3 found;
    switch (m_PosType) {
        case PosType::TargetCenter:
            if (!target) return;
            found = target->get_UnitCenterPos();
            break;
        case PosType::TargetFront: {
            if (!target) return;
            const eng::Transform* t = target->get_transform();
            // Uses the target's facing, not the caster's: the point lies one radius out on the
            // side the target looks to.
            found = target->get_Pos() + (t ? t->forward() : eng::Vector3::forward()) * target->get_Radius();
            break;
        }
        case PosType::TargetPos:
            if (!target) return;
            found = target->get_Pos();
            break;
        // Every kind not listed above takes the attack's spawn position and needs no target.
        default:
            if (!attackData->atk_spwanPos) return;
            found = attackData->atk_spwanPos->position();
            break;
    }
    m_Pos = m_OriPos = found;
}

int32_t UnitSkillCmdData::get_BoundCount() const {
    if (!m_pSkillDataList) return 0;
    for (const UnitSkillData& line : *m_pSkillDataList) {
        const SkillCommandType c = line.cmdType();
        // The first chain line decides and later ones are not read; a value of 3.7 gives a chain
        // of 3.
        if (c == SkillCommandType::Chain_Damage || c == SkillCommandType::ChainHeal)
            return cs::TruncToInt32(line.get_SkillValue(0));
    }
    return 0;
}
