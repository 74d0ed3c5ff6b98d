#pragma once
// One hit and what travels with it: the attacker, the physical and magic amounts, the kind of
// hit, the hit's place in a multi-hit attack, and a snapshot of the attacker's penetration,
// accuracy and critical stats taken when the hit was made. Records are short-lived values: the
// pipeline rewrites the amounts of the record it is handed, so a line's own record is copied
// before each use.
#include <cstdint>
#include <string>

#include "data/rows/UnitEnums.h"

class ComponentController;

// The attacker snapshot a hit carries.
class SubDamageData {
public:
    SubDamageData() = default;
    // The two defence-reduction shares are derived from the flat values here (at most 0.5).
    SubDamageData(float reduceAdDefence, float reduceApDefence, float adAvoidPer, float apAvoidPer, float criPer);

    float reduceAdDefence = 0.f;
    float reduceApDefence = 0.f;
    float reduceAdDefencePer = 0.f;
    float reduceApDefencePer = 0.f;
    float adAvoidPer = 0.f;  // accuracy against the hit unit's avoid
    float apAvoidPer = 0.f;
    float criPer = 0.f;
};

// How the tribes of the hit unit and the attacker stand to each other.
enum class TribeDamageType : int32_t {
    None = 0,
    Add = 1,  // the attacker is strong against the hit unit
    Min = 2,  // the attacker is weak against it
};

// Each tribe is strong against the next of HumanFemale, Monster, HumanMale, Devil (round) and weak
// against the one before; the rest is None, as is any pair with a tribe outside 1..4.
TribeDamageType GetTribeDamageType(TribeType hitUnit, TribeType attacker);

class DamageData {
public:
    enum class DamageType : int32_t {
        Normal = 0,
        TargetHpPer = 1,  // AD and AP are percentages of the hit unit's HP
        True = 2,         // no defence, no critical hit
        ReflectDamage = 3,
        TargetMaxHpPer = 4,  // percentages of its maximum HP
    };

    DamageData(ComponentController* attaker, int32_t AD, int32_t AP, bool bBlind, bool bNormalAttack,
               const SubDamageData& subDamageData, std::string effectType, int32_t maxAtkCnt, DamageType damageType,
               int32_t atkCnt, bool bNoCharge);
    // One use of a line's record: every field, under the skill id.
    DamageData(const DamageData& source, int32_t skillTableID);
    // A bounced hit: 10 % weaker per bounce (0..9 bounces count), one hit of its own.
    DamageData(const DamageData& source, int32_t boundCnt, int32_t skillTableID);
    DamageData(const DamageData&) = default;
    DamageData& operator=(const DamageData&) = default;

    ComponentController* attaker() const { return m_attaker; }
    const SubDamageData& subDamageData() const { return m_subDamageData; }
    int32_t skillTableID() const { return m_nSkillTableID; }

    DamageType damageType = DamageType::Normal;
    int32_t AD = 0;
    int32_t AP = 0;
    bool bBlind = false;
    bool bNormalAttack = false;
    bool bNoCharge = false;
    std::string effectType;
    int32_t maxAtkCnt = 1;
    int32_t atkCnt = 0;

private:
    ComponentController* m_attaker = nullptr;
    SubDamageData m_subDamageData;
    int32_t m_nSkillTableID = 0;
};
