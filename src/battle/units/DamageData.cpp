/*
 * Builds the record of one hit and ranks two units' tribes against each other. The main
 * constructor fills a record from the attacker's side, and the other two derive a new record from
 * an existing one without changing it. The attacker's stats are held by value, so a later buff
 * does not alter a hit already made.
 */
#include "battle/units/DamageData.h"

#include <algorithm>
#include <utility>

#include "data/CsMath.h"
#include "ui/UtilMain.h"

SubDamageData::SubDamageData(float reduceAd, float reduceAp, float adAvoid, float apAvoid, float cri)
    : reduceAdDefence(reduceAd),
      reduceApDefence(reduceAp),
      reduceAdDefencePer(UtilMain::get_ReducePerData(reduceAd)),
      reduceApDefencePer(UtilMain::get_ReducePerData(reduceAp)),
      adAvoidPer(adAvoid),
      apAvoidPer(apAvoid),
      criPer(cri) {}

TribeDamageType GetTribeDamageType(TribeType hitUnit, TribeType attacker) {
    // Position of each tribe in the cycle of strength: a tribe beats the one after it.
    auto place = [](TribeType t) {
        switch (t) {
            case TribeType::HumanFemale: return 0;
            case TribeType::Monster: return 1;
            case TribeType::HumanMale: return 2;
            case TribeType::Devil: return 3;
            default: return -1;
        }
    };
    const int h = place(hitUnit);
    const int a = place(attacker);
    if (h < 0 || a < 0) return TribeDamageType::None;
    // The modulo closes the cycle: a Devil attacker (3) gives (3 + 1) % 4 = 0, so it is strong
    // against HumanFemale (0). Equal tribes and tribes two places apart pass neither test.
    if ((a + 1) % 4 == h) return TribeDamageType::Add;
    if ((h + 1) % 4 == a) return TribeDamageType::Min;
    return TribeDamageType::None;
}

DamageData::DamageData(ComponentController* attaker, int32_t ad, int32_t ap, bool blind, bool normalAttack,
                       const SubDamageData& sub, std::string effect, int32_t maxHits, DamageType type, int32_t hitIndex,
                       bool noCharge)
    : damageType(type),
      AD(ad),
      AP(ap),
      bBlind(blind),
      bNormalAttack(normalAttack),
      bNoCharge(noCharge),
      effectType(std::move(effect)),
      maxAtkCnt(maxHits),
      atkCnt(hitIndex),
      m_attaker(attaker),
      m_subDamageData(sub) {}

DamageData::DamageData(const DamageData& source, int32_t skillTableID) : DamageData(source) {
    m_nSkillTableID = skillTableID;
}

// The hit counters and bNoCharge are deliberately absent from the list and keep their defaults of
// 1, 0 and false, whatever place the source had in its attack.
DamageData::DamageData(const DamageData& source, int32_t boundCnt, int32_t skillTableID)
    : damageType(source.damageType),
      bBlind(source.bBlind),
      bNormalAttack(source.bNormalAttack),
      effectType(source.effectType),
      m_attaker(source.m_attaker),
      m_subDamageData(source.m_subDamageData),
      m_nSkillTableID(skillTableID) {
    const int32_t bounces = std::clamp(boundCnt, 0, 9);
    const float factor = 1.f - 0.1f * static_cast<float>(bounces);
    // Two bounces give a factor of 0.8, so an AD of 57 becomes 45 (45.6 cut). Amounts of zero or
    // less become 0.
    AD = source.AD > 0 ? cs::TruncToInt32(factor * static_cast<float>(source.AD)) : 0;
    AP = source.AP > 0 ? cs::TruncToInt32(factor * static_cast<float>(source.AP)) : 0;
}
