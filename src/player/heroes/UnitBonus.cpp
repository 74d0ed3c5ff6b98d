// The bonus layers of the stat computation: equipment options, polishing, passive skills, party
// combinations, percent additions and stage-event buffs. Each layer reads the stats through their
// properties (or get_UnitData) and writes them through set_UnitStatData, so int stats are
// truncated at every write and each write of the cool-time reduction moves the main skill delay.
#include "player/heroes/UnitData.h"

#include <algorithm>
#include <cstddef>

#include "battle/flow/WaveMonData.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"

namespace {

// Gives the enum as a plain number, so that a row's damage type can be compared whole with == or
// tested bit by bit with Has().
int32_t Flags(SkillDamageType d) { return static_cast<int32_t>(d); }

// True as soon as the flag's bit is set, whatever other bits are there. A row carrying both
// ADFixed and APFixed passes this test for each of them but fails every == test against a single
// flag, and set_PassiveSkill relies on that difference.
bool Has(int32_t d, SkillDamageType flag) { return (d & Flags(flag)) != 0; }

}  // namespace

// ---- equipment options ----

void UnitData::reset_EquipmentData() {
    // A slot can be empty, since the graded fill skips grade 0, or hold table id 0, which the
    // all-slots fill gives when there is no hero row and the grade is 0 or 1. Both cases, and an
    // id without a table row, are passed over before table() is used.
    for (const std::optional<EquipmentData>& slot : m_aEquipData) {
        if (!slot || slot->tableID() == 0 || !slot->table()) continue;
        // An item that fails the unlock check for the unit's m_nUpgradeNum adds nothing but stays
        // in its slot. m_nUpgradeNum must therefore be set before the stats are computed.
        if (!check_UnLockEquipment(static_cast<int32_t>(slot->table()->equipmentType), m_nUpgradeNum)) continue;
        const int32_t n = slot->get_OptionLength();
        for (int32_t i = 0; i < n; ++i) {
            const StatType t = slot->get_OptionStatType(i);
            const float v = slot->get_OptionNum(i);
            const int32_t k = static_cast<int32_t>(t);
            if (k == 0) continue;
            // The ranges compare the numeric values of StatType, so reordering that enum would
            // silently change which options count. A kind outside both ranges, such as 11, adds
            // nothing unless it is AddMaxHp.
            if ((k >= 1 && k <= 10) || (k >= 12 && k <= 15)) {
                // Each option is written on its own, so fractions are not carried over on an int
                // stat: two options of 0.6 on 100 leave 100, where a single 1.2 would give 101.
                set_UnitStatData(t, get_UnitData(t) + v);
            } else if (t == StatType::AddMaxHp) {
                // AddMaxHp is only an option kind: its flat amount goes into the MaxHp stat
                // itself.
                set_UnitStatData(StatType::MaxHp, static_cast<float>(m_nMaxHp) + v);
            }
        }
    }
}

// ---- polishing ----

void UnitData::reset_PolishingData() {
    // The polishing rows are looked up by the hero's grow type, so without a hero row there is
    // nothing to read.
    if (!m_pUnitTableData) return;
    const TableDataManager& tables = TableDataManager::instance();
    const int32_t optionNum = DefineClass::UnitPolishingStatNum;
    // Stars are the keys of both the table rows and m_UnitPolishingDic, and both ends of the range
    // count. A star missing from either one is skipped and the later stars still apply.
    for (int32_t star = DefineClass::SUnitPolishingStar; star <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++star) {
        const UnitPolishingTableData* row = tables.get_unitPolishingData(m_pUnitTableData->growType, star);
        if (!row) continue;
        const std::vector<int32_t>* values = m_UnitPolishingDic.find(star);
        if (!values) continue;
        for (int32_t i = 0; i < optionNum; ++i) {
            const size_t at = static_cast<size_t>(i);
            // A row listing fewer stats than the option count has nothing to raise at that index.
            if (at >= values->size() || at >= row->statTypeList.size()) break;
            // The amount comes from the hero's own values; the row only says which stat the same
            // index raises. Zero and negative amounts add nothing.
            const int32_t n = (*values)[at];
            if (n > 0) AddPolishingStatValue(row->statTypeList[at], n);
        }
    }
}

// Works like reset_PolishingData, but takes each option at the table's maximum instead of from the
// hero's own values. m_nPolishing is the number of polishing stars to count: 2 gives the full
// options of the first two stars, and m_UnitPolishingDic is not read.
void UnitData::reset_ChallengeTowerPolishingData() {
    if (!m_pUnitTableData) return;
    const TableDataManager& tables = TableDataManager::instance();
    const int32_t optionNum = DefineClass::UnitPolishingStatNum;
    const int32_t first = DefineClass::SUnitPolishingStar;
    // One step per polishing star: a count past the last star would only walk missing rows.
    const int32_t steps = std::min(m_nPolishing, WaveMonData::PolishingStepCeiling());
    // A count of zero or below runs no step at all, so such a unit gets no polishing here.
    for (int32_t step = 0; step < steps; ++step) {
        const int32_t star = first + step;
        const UnitPolishingTableData* row = tables.get_unitPolishingData(m_pUnitTableData->growType, star);
        if (!row) continue;
        for (int32_t i = 0; i < optionNum; ++i) {
            const size_t at = static_cast<size_t>(i);
            if (at >= row->optionMaxList.size() || at >= row->statTypeList.size()) break;
            // The table maximum stands in for the value a player would have polished, so
            // statTypeList and optionMaxList have to be in the same order.
            const int32_t n = row->optionMaxList[at];
            if (n > 0) AddPolishingStatValue(row->statTypeList[at], n);
        }
    }
}

// Shared end of both polishing passes: the stat kind decides whether the whole number is added as
// it is, divided by 100 or sent to MaxHp. A kind that is not listed is ignored.
void UnitData::AddPolishingStatValue(StatType tempStatType, int32_t tempStatNum) {
    const float n = static_cast<float>(tempStatNum);
    switch (tempStatType) {
        case StatType::AD:
        case StatType::AP:
        case StatType::AdDefence:
        case StatType::ApDefence:
        case StatType::AttackSpeed:
        case StatType::Cri:
        case StatType::AdAvoid:
        case StatType::ApAvoid:
        case StatType::RegenHp:
        case StatType::ReduceAdDefence:
        case StatType::ReduceApDefence:
            // Cri, AdAvoid and ApAvoid go to the flat stats here. The party combinations and stage
            // events send the same names to CriPer, AdAvoidPer and ApAvoidPer instead, so the
            // cases cannot be merged.
            set_UnitStatData(tempStatType, get_UnitData(tempStatType) + n);
            break;
        // These three are kept in hundredths in the polishing values.
        case StatType::ReduceCoolTime:
        case StatType::Reflect:
        case StatType::LifeSteal:
            // A polishing value of 250 raises the stat by 2.5. The division is done in float,
            // because an integer division would drop the half.
            set_UnitStatData(tempStatType, n / 100.f + get_UnitData(tempStatType));
            break;
        case StatType::AddMaxHp:
            set_UnitStatData(StatType::MaxHp, get_UnitData(StatType::MaxHp) + n);
            break;
        default:
            break;
    }
}

// ---- passive skills ----

void UnitData::reset_PassiveSkillData() {
    if (!m_pUnitTableData) return;
    const TableDataManager& tables = TableDataManager::instance();
    // Only slots already open count, so a passive in a closed slot gives nothing. The number
    // depends on the level and the hero row, which must both be set by now.
    const int32_t open = get_UseSkillNum();
    for (int32_t i = 0; i < open; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (at >= m_pUnitTableData->aSkill.size()) break;
        const int32_t skillId = m_pUnitTableData->aSkill[at];
        if (skillId <= 0) continue;
        // The level array can be absent or shorter than the open slots, because readSkillLevels
        // sizes it by the list it is given. A slot without a level is skipped.
        if (!m_aSkillLevel || at >= m_aSkillLevel->size()) continue;
        const int32_t level = (*m_aSkillLevel)[at];
        const SkillTableData* skill = tables.get_SkillTableData(skillId);
        // Skills of another main type change no stat here, even when their slot is open.
        if (!skill || skill->mainType != SkillMainType::Passive) continue;
        // The three values are taken at the slot's level; what each one means is decided by the
        // skill's command in set_PassiveSkill.
        set_PassiveSkill(*skill, skill->get_SkillValue(0, level), skill->get_SkillValue(1, level),
                         skill->get_SkillValue(2, level));
    }
}

// Turns one passive into stat changes. Flat amounts are written to the stats at once, while
// percent amounts are only collected by set_AddPerData and take effect when reset_AddPerData runs.
// A percent therefore also multiplies the flat bonuses written before that moment, including those
// of later slots.
void UnitData::set_PassiveSkill(const SkillTableData& _tempSkillTable, float _passiveValue0, float _passiveValue1,
                                float _passiveValue2) {
    const float a = _passiveValue0;
    const float b = _passiveValue1;
    const float c = _passiveValue2;
    const int32_t d = Flags(_tempSkillTable.damageType);
    const int32_t skillId = _tempSkillTable.idx;

    // Only a row that names exactly one of the two flags counts as that kind.
    const auto maxHp = [&](float value) {
        if (d == Flags(SkillDamageType::APFixed) || d == Flags(SkillDamageType::ADFixed)) {
            set_UnitStatData(StatType::MaxHp, static_cast<float>(m_nMaxHp) + value);
        } else {
            // The percent is filed under AddMaxHp, the key that reset_AddPerData turns into a
            // scaling of MaxHp. A row with both fixed flags, or with none, ends up here too.
            set_AddPerData(StatType::AddMaxHp, value);
        }
    };
    // Flat and percent bonuses to a physical / magic stat pair, each flag on its own, in this order.
    const auto pair = [&](StatType adType, StatType apType, float value) {
        // The four tests are independent, so one row can act several times. With ADFixed and APPer
        // set and a value of 30, the physical stat rises by 30 at once and the magic stat gets 30
        // percent later.
        if (Has(d, SkillDamageType::ADFixed)) set_UnitStatData(adType, get_UnitData(adType) + value);
        if (Has(d, SkillDamageType::ADPer)) set_AddPerData(adType, value);
        if (Has(d, SkillDamageType::APFixed)) set_UnitStatData(apType, get_UnitData(apType) + value);
        if (Has(d, SkillDamageType::APPer)) set_AddPerData(apType, value);
    };
    // A unit has one special passive: the last applied wins.
    const auto special = [&](SkillCommandType type, float time, float value) {
        // The four fields are written together so that type, skill id, time and value all come
        // from the same skill.
        m_SpPassiveType = type;
        m_SpPassiveSkillID = skillId;
        m_SpPassiveTime = time;
        m_SpPassiveValue = value;
    };

    // The command decides which of a, b and c are used and in what unit. A command without a case
    // changes nothing.
    switch (_tempSkillTable.cmdType) {
        case SkillCommandType::Buff_Cri:
            set_UnitStatData(StatType::CriPer, m_fCriPer + b);
            break;
        case SkillCommandType::Buff_AtkSpeed:
            set_AddPerData(StatType::AttackSpeed, b);
            break;
        case SkillCommandType::Buff_Dodge:
            // Only a row whose damage type is exactly one of the two physical flags raises the
            // physical dodge; any other combination, or none, raises the magic one.
            if (d == Flags(SkillDamageType::ADFixed) || d == Flags(SkillDamageType::ADPer)) {
                set_UnitStatData(StatType::AdAvoidPer, m_fAdAvoidPer + b);
            } else {
                set_UnitStatData(StatType::ApAvoidPer, m_fApAvoidPer + b);
            }
            break;
        case SkillCommandType::Buff_Move:
            set_AddPerData(StatType::MoveSpeed, b);
            break;
        case SkillCommandType::Buff_MaxHp:
            maxHp(b);
            break;
        case SkillCommandType::Buff_Atk:
            pair(StatType::AD, StatType::AP, b);
            break;
        case SkillCommandType::Buff_Def:
            pair(StatType::AdDefence, StatType::ApDefence, b);
            break;
        case SkillCommandType::Buff_AtkVamp:
            set_UnitStatData(StatType::LifeSteal, m_fLifeSteal + b);
            break;
        case SkillCommandType::Buff_Dual_AP:
            // The percent form needs exactly one percent flag; everything else is taken as flat.
            // In both forms b belongs to the magic defence and c to the magic attack.
            if (d == Flags(SkillDamageType::APPer) || d == Flags(SkillDamageType::ADPer)) {
                set_AddPerData(StatType::ApDefence, b);
                set_AddPerData(StatType::AP, c);
            } else {
                set_UnitStatData(StatType::ApDefence, static_cast<float>(m_nApDefence) + b);
                set_UnitStatData(StatType::AP, static_cast<float>(m_nAP) + c);
            }
            break;
        case SkillCommandType::Buff_Dual_Util:
            set_AddPerData(StatType::MoveSpeed, b);
            set_AddPerData(StatType::AttackSpeed, c);
            break;
        case SkillCommandType::Buff_ReduceDef:
            pair(StatType::ReduceAdDefence, StatType::ReduceApDefence, b);
            break;
        case SkillCommandType::Passive_SkCool:
            set_UnitStatData(StatType::ReduceCoolTime, m_fReduceCoolTime + b);
            break;
        case SkillCommandType::Buff_StunUnitAdDmg:
            // b is cut to a whole number before the sum, so the addition itself is done on
            // integers.
            set_UnitStatData(StatType::StunUnitAdDmg, static_cast<float>(m_nStunUnitAdDmg + ToInt(b)));
            break;
        case SkillCommandType::buff_ReduceDmg:
            // The value is assigned and not added, so when several passives set ReduceDmg the one
            // in the last open slot stands.
            set_UnitStatData(StatType::ReduceDmg, b);
            break;
        case SkillCommandType::Buff_AtkSpdVamp:
            // The same b is used twice in different units: added as it is to the life steal, and
            // collected as a percent for the attack speed.
            set_UnitStatData(StatType::LifeSteal, m_fLifeSteal + b);
            set_AddPerData(StatType::AttackSpeed, b);
            break;
        case SkillCommandType::Pass_MaxHpSkCool:
            // b follows the flat-or-percent choice of the damage type, while c is added to the
            // cool-time reduction whatever the flags are.
            maxHp(b);
            set_UnitStatData(StatType::ReduceCoolTime, m_fReduceCoolTime + c);
            break;
        case SkillCommandType::Buff_Atk_ReduceDmg:
            pair(StatType::AD, StatType::AP, b);
            set_UnitStatData(StatType::ReduceDmg, c);
            break;
        case SkillCommandType::Buff_AntiMagicShield_MaxHpUp:
            maxHp(b);
            // The id is appended, so the list has to be empty when a new computation starts, or
            // the same skill would be listed twice.
            passiveBuffSkillList.push_back(skillId);
            break;
        case SkillCommandType::Buff_BleedingAddReduceDef:
            // This time is kept in tenths in the skill row: 30 is stored as 3. The times of the
            // other commands are stored unscaled.
            set_UnitStatData(StatType::BleedingAddReduceDefTime, a * 0.1f);
            set_UnitStatData(StatType::BleedingAddReduceDef, b);
            bleedingAddReduceDefSkillID = skillId;
            break;
        case SkillCommandType::Buff_AntiMagicShield_buff_ReduceDmg:
            passiveBuffSkillList.push_back(skillId);
            set_UnitStatData(StatType::ReduceDmg, b);
            break;
        case SkillCommandType::Incapacitation_DeBuff_Def_Buff_Cutoff:
            set_UnitStatData(StatType::IncapacitationTime, a);
            set_UnitStatData(StatType::Incapacitation, b);
            incapacitationSkillID = skillId;
            break;
        case SkillCommandType::Buff_AtkSpeed_Max:
            // b is the step and c its ceiling, kept as two separate stats; the attack speed itself
            // is not changed here.
            set_UnitStatData(StatType::BuffAtkSpeedMaxPer, b);
            set_UnitStatData(StatType::BuffAtkSpeedMaxPerMax, c);
            buffAtkSpeedSkillID = skillId;
            break;
        case SkillCommandType::Buff_Ad_Atk_Max:
            set_UnitStatData(StatType::BuffAdAtkMaxTime, a);
            set_UnitStatData(StatType::BuffAdAtkMaxPer, b);
            set_UnitStatData(StatType::BuffAdAtkMaxPerMax, c);
            buffAdAtkSkillID = skillId;
            break;
        case SkillCommandType::BurnExplosion:
            // The burn keeps whatever skill id an earlier special passive left.
            m_SpPassiveType = SkillCommandType::BurnExplosion;
            m_SpPassiveTime = a;
            m_SpPassiveValue = b;
            break;
        case SkillCommandType::Aura:
            m_AuraSkillID = skillId;
            // For an aura, a is not an amount but the number of another skill command, b is the
            // value that goes with it and c is the range, cut to a whole number. The aura has its
            // own fields, so it can stand beside a special passive.
            m_AuraType = static_cast<SkillCommandType>(ToInt(a));
            m_AuraValue = b;
            m_AuraRange = ToInt(c);
            break;
        case SkillCommandType::Passive_IncreaseHitDamage:
            // The battle applies it as the hit-damage debuff on the target.
            special(SkillCommandType::Debuff_IncreaseHitDamage, a, b);
            break;
        case SkillCommandType::Passive_MezReduceDmgBuff:
            special(SkillCommandType::Passive_MezReduceDmgBuff, a, b);
            break;
        case SkillCommandType::Incapacitation_Buff_Cutoff:
            special(SkillCommandType::Incapacitation_Buff_Cutoff, a, b);
            break;
        default:
            break;
    }
}

// ---- party combinations ----

void UnitData::reset_CombieBuffData() {
    // The extra main-skill level is summed with += below, so it must start from zero, or each new
    // computation would add the same combinations again.
    m_AddMainSkillLevel = 0;
    const TableDataManager& tables = TableDataManager::instance();
    for (const int32_t combieId : UserMain::instance().partyCombieList()) {
        const PartyCombieTableData* row = tables.get_PartyCombieData(combieId);
        // A combination changes only the units it names; an id without a row is ignored.
        if (!row || !row->isPartyUnit(m_nTableID)) continue;
        const float value = row->value;
        switch (row->statType) {
            case StatType::ReduceCoolTime:
                set_UnitStatData(StatType::ReduceCoolTime, m_fReduceCoolTime + value);
                break;
            case StatType::Cri:
                set_UnitStatData(StatType::CriPer, m_fCriPer + value);
                // The row says Cri, but the amount goes to the percent stat CriPer. The two avoid
                // kinds below are redirected in the same way.
                break;
            case StatType::Reflect:
                set_UnitStatData(StatType::Reflect, m_fReflect + value);
                break;
            case StatType::AdAvoid:
                set_UnitStatData(StatType::AdAvoidPer, m_fAdAvoidPer + value);
                break;
            case StatType::ApAvoid:
                set_UnitStatData(StatType::ApAvoidPer, m_fApAvoidPer + value);
                break;
            case StatType::RegenHp:
                set_UnitStatData(StatType::RegenHp, static_cast<float>(m_nRegenHp) + value);
                break;
            case StatType::LifeSteal:
                set_UnitStatData(StatType::LifeSteal, m_fLifeSteal + value);
                break;
            case StatType::AD:
            case StatType::AP:
            case StatType::AdDefence:
            case StatType::ApDefence:
            case StatType::AttackSpeed:
            case StatType::AddMaxHp:
            case StatType::ReduceAdDefence:
            case StatType::ReduceApDefence:
                // These go into the same sums as the passives' percents, so they count only if
                // reset_AddPerData runs afterwards. A passive of +10 AD and a combination of +15
                // AD make one factor of 1.25.
                set_AddPerData(row->statType, value);
                break;
            case StatType::MainSkLvUP:
                // Each row's value is cut to a whole number before it is added, so two rows of 1.5
                // give 2 levels, not 3.
                m_AddMainSkillLevel += ToInt(value);
                break;
            default:
                break;
        }
    }
}

// ---- percent additions ----

void UnitData::set_AddPerData(StatType _type, float _value) { m_AddPerData[_type] += _value; }

// Has to run after the passives and party combinations have filled m_AddPerData. The sums stay in
// the map, so a second run on the same stats would scale them again: 200 AD with +50 becomes 300
// and then 450.
void UnitData::reset_AddPerData() {
    // All additions of one kind are summed first and applied once: two +10 make one ×1.2.
    for (const auto& [type, percent] : m_AddPerData) {
        // Turns the summed percent into a factor: +25 gives 1.25, -20 gives 0.8 and 0 leaves the
        // stat as it is.
        const float f = (percent + PER100) * DIV100;
        switch (type) {
            case StatType::AD:
            case StatType::AP:
            case StatType::AdDefence:
            case StatType::ApDefence:
            case StatType::ReduceAdDefence:
            case StatType::ReduceApDefence:
                set_UnitStatData(type, get_UnitData(type) * f);
                break;
            case StatType::AttackSpeed:
                // Goes through set_AttackSpeed so that the attack delay follows the new speed.
                set_AttackSpeed(m_fAttackSpeed * f);
                break;
            case StatType::AddMaxHp:
                set_UnitStatData(StatType::MaxHp, static_cast<float>(m_nMaxHp) * f);
                break;
            case StatType::MoveSpeed:
                set_UnitStatData(StatType::MoveSpeed, m_fMoveSpeed * f);
                break;
            case StatType::ReduceDmg:
                set_UnitStatData(StatType::ReduceDmg, m_fReduceDmg * f);
                break;
            case StatType::IncreaseHitDamage:
                set_UnitStatData(StatType::IncreaseHitDamage, m_fIncreaseHitDamage * f);
                break;
            default:
                break;
        }
    }
}

// ---- stage-event buffs (guild buffs and team skills) ----

void UnitData::add_StageEventBuffData(StageEventType _type, float _value) {
    // Buffs of one kind are summed here and change no stat until set_StageEventBuff applies them.
    // Two AD buffs of 10 make one factor of 1.2, not 1.1 twice.
    m_StageEventBuffAddPerData[_type] += _value;
}

// Applies each sum to the stats as they stand, so the scaled kinds also multiply whatever earlier
// layers added. The sums are kept, so each recomputation must start from fresh stats.
void UnitData::set_StageEventBuff() {
    for (const auto& [type, value] : m_StageEventBuffAddPerData) set_StageEventBuffData(type, value);
}

void UnitData::set_StageEventBuffData(StageEventType _type, float _value) {
    // Only the scaled kinds use the factor; the others add the raw value. A value of 10 multiplies
    // AD by 1.1 but adds 10 to CriPer.
    const float g = (PER100 + _value) * DIV100;
    const auto scale = [&](StatType t) { set_UnitStatData(t, get_UnitData(t) * g); };
    switch (_type) {
        case StageEventType::AD: scale(StatType::AD); break;
        case StageEventType::AP: scale(StatType::AP); break;
        case StageEventType::AdDefence: scale(StatType::AdDefence); break;
        case StageEventType::ApDefence: scale(StatType::ApDefence); break;
        case StageEventType::ReduceAdDefence: scale(StatType::ReduceAdDefence); break;
        case StageEventType::ReduceApDefence: scale(StatType::ReduceApDefence); break;
        case StageEventType::AddMaxHp:
            set_UnitStatData(StatType::MaxHp, static_cast<float>(m_nMaxHp) * g);
            break;
        case StageEventType::MoveSpeed:
            set_UnitStatData(StatType::MoveSpeed, m_fMoveSpeed * g);
            break;
        case StageEventType::AttackSpeed:
            // As with the percent additions, the setter keeps the delay in step with the speed.
            set_AttackSpeed(m_fAttackSpeed * g);
            break;
        case StageEventType::ReduceCoolTime:
            set_UnitStatData(StatType::ReduceCoolTime, m_fReduceCoolTime + _value);
            break;
        case StageEventType::Cri:
            set_UnitStatData(StatType::CriPer, m_fCriPer + _value);
            break;
        case StageEventType::AdAvoid:
            set_UnitStatData(StatType::AdAvoidPer, m_fAdAvoidPer + _value);
            break;
        case StageEventType::ApAvoid:
            set_UnitStatData(StatType::ApAvoidPer, m_fApAvoidPer + _value);
            break;
        case StageEventType::RegenHp:
            set_UnitStatData(StatType::RegenHp, static_cast<float>(m_nRegenHp) + _value);
            break;
        case StageEventType::LifeSteal:
            set_UnitStatData(StatType::LifeSteal, m_fLifeSteal + _value);
            break;
        case StageEventType::ReduceDamage:
            // Added to what is already there, whereas set_PassiveSkill assigns ReduceDmg. If a
            // passive ran after this step, it would wipe out the buff.
            set_UnitStatData(StatType::ReduceDmg, m_fReduceDmg + _value);
            break;
        case StageEventType::CounterDamageUp:
            set_UnitStatData(StatType::CounterDamageUp, m_fCounterDamageUp + _value);
            break;
        case StageEventType::ReversCounterDamageUp:
            set_UnitStatData(StatType::ReversCounterDamageUp, m_fReversCounterDamageUp + _value);
            break;
        case StageEventType::CounterReduceDamage:
            set_UnitStatData(StatType::CounterReduceDamage, m_fCounterReduceDamage + _value);
            break;
        case StageEventType::ReversCounterReduceDamage:
            set_UnitStatData(StatType::ReversCounterReduceDamage, m_fReversCounterReduceDamage + _value);
            break;
        default:
            break;
    }
}
