/*
 * Turns a skill-table row and a level into the values an effect needs: a damage record, a duration
 * and a shield amount. A use starts with initDamage, which fills the record from the line's own
 * row, adds the main-skill-up row's share and then reads duration and shield from the effective
 * row. The hit roll and get_Damage read that record afterwards, so they depend on it having been
 * set. The remaining getters look the effective row up on each call and fall back to an empty
 * value when there is none.
 */
#include "battle/skills/UnitSkillData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/units/ComponentController.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Random.h"
#include "player/heroes/UnitData.h"

namespace {

constexpr int32_t kAdMask = 0x27;      // TargetMaxHpPer, ADPer, ADFixed, ADTargetHpPer
constexpr int32_t kUpAdMask = 0x26;    // the same without TargetMaxHpPer
constexpr int32_t kApMask = 0x58;      // APPer, APFixed, APTargetHpPer
// Both bits also lie in the masks above, 0x20 in kAdMask and 0x40 in kApMask, so a row flagged
// here gets its AD or AP worked out as well as its damage type changed.
constexpr int32_t kHpPerMask = 0x60;   // ADTargetHpPer, APTargetHpPer
constexpr int32_t kMaxHpPerFlag = 0x01;
constexpr int32_t kUnbreakableShield = std::numeric_limits<int32_t>::max();

// As an integer the flags can be tested by mask, since one row may combine several: 0x22 meets
// both kAdMask and kHpPerMask.
int32_t Flags(const SkillTableData* row) { return static_cast<int32_t>(row->damageType); }

}  // namespace

UnitSkillData::UnitSkillData(int32_t tableID, int32_t skillLv) : m_nTableID(tableID), m_nSkillLv(skillLv) {}

void UnitSkillData::setMainUpData(int32_t tableID, int32_t skillLv) {
    // The id alone switches the effective row: with 0 or less, the line reads its own row and
    // level again.
    m_nMainUpTableID = tableID;
    m_nMainUpSkillLv = std::max(skillLv, 1);
}

const SkillTableData* UnitSkillData::skilTable() const {
    return TableDataManager::instance().get_SkillTableData(m_nTableID);
}

const SkillTableData* UnitSkillData::tableData() const {
    // The choice goes by id, not by whether the row exists: a main-up id without a row gives null
    // and does not fall back to the own row.
    return m_nMainUpTableID > 0 ? TableDataManager::instance().get_SkillTableData(m_nMainUpTableID) : skilTable();
}

void UnitSkillData::set_skillLv(int32_t lv) {
    // Writes the same level that skillLv() reads, so the own level stays untouched while a main-up
    // row is set.
    if (m_nMainUpTableID > 0)
        m_nMainUpSkillLv = lv;
    else
        m_nSkillLv = lv;
}

DamageData& UnitSkillData::setRecord(const DamageData& value) {
    // Overwriting is allowed only for a sole holder. If another line or anyone else holds the
    // record too, this line moves to a new one and the others keep the old values.
    if (m_pDamageData && m_pDamageData.use_count() == 1)
        *m_pDamageData = value;
    else
        m_pDamageData = std::make_shared<DamageData>(value);
    return *m_pDamageData;
}

void UnitSkillData::initDamage(ComponentController* caster, bool bBlind, bool bNormalAttack, const std::string& effType,
                               int32_t nMaxAtkCnt, int32_t nAtkCnt) {
    const SkillTableData* own = skilTable();
    if (!own) return;
    // This is the effective level and serves both rows: a line at level 5 with a main-up level of
    // 3 reads its own row at level 3 too.
    const int32_t level = skillLv();
    const int32_t ownFlags = Flags(own);
    using Type = DamageData::DamageType;

    if (!caster) {
        // Traps and tap skills: true damage that nothing avoids, from a base of 1.
        const SubDamageData snapshot(0.f, 0.f, 99999.f, 99999.f, 0.f);
        DamageData& rec = setRecord(
            DamageData(nullptr, 0, 0, bBlind, bNormalAttack, snapshot, effType, nMaxAtkCnt, Type::True, nAtkCnt, false));
        if (ownFlags & kAdMask) rec.AD = own->get_ADSkillDamage(1, level);
        if (ownFlags & kApMask) rec.AP = own->get_APSkillDamage(1, level);
        if (ownFlags & kHpPerMask) rec.damageType = Type::TargetHpPer;
        // Comes last so that it wins: flags 0x21 first give TargetHpPer and end as TargetMaxHpPer.
        // The caster's branch keeps the same order.
        if (ownFlags & kMaxHpPerFlag) rec.damageType = Type::TargetMaxHpPer;
    } else {
        const int32_t casterAD = cs::TruncToInt32(caster->get_UnitData(StatType::AD));
        const int32_t casterAP = cs::TruncToInt32(caster->get_UnitData(StatType::AP));
        auto fresh = [&]() -> DamageData& {
            return setRecord(DamageData(caster, 0, 0, bBlind, bNormalAttack, caster->get_SubDamageData(), effType,
                                        nMaxAtkCnt, Type::Normal, 0, false));
        };
        bool made = false;
        // A row without damage makes no record here; the main-up row below can still make one.
        if (own->skillDamage >= 1) {
            DamageData& rec = fresh();
            made = true;
            if (own->cmdType == SkillCommandType::HpPerDmg) rec.damageType = Type::TargetHpPer;
            if (ownFlags & kAdMask) rec.AD = own->get_ADSkillDamage(casterAD, level);
            if (ownFlags & kApMask) rec.AP = own->get_APSkillDamage(casterAP, level);
            if (ownFlags & kHpPerMask) rec.damageType = Type::TargetHpPer;
            if (ownFlags & kMaxHpPerFlag) rec.damageType = Type::TargetMaxHpPer;
        }
        const SkillTableData* up =
            m_nMainUpTableID > 0 ? TableDataManager::instance().get_SkillTableData(m_nMainUpTableID) : nullptr;
        if (up && up->skillDamage >= 1) {
            // A record left from an earlier use is never added to.
            DamageData& rec = made ? *m_pDamageData : fresh();
            const int32_t upFlags = Flags(up);
            if (up->cmdType == SkillCommandType::HpPerDmg) rec.damageType = Type::TargetHpPer;
            // Adds to what the own row gave: 100 AD there and 50 here make 150. A main-up row
            // flagged only 0x01 adds no AD but still changes the damage type below.
            if (upFlags & kUpAdMask) rec.AD = cs::WrapAdd(rec.AD, up->get_ADSkillDamage(casterAD, level));
            if (upFlags & kApMask) rec.AP = cs::WrapAdd(rec.AP, up->get_APSkillDamage(casterAP, level));
            if (upFlags & kHpPerMask) rec.damageType = Type::TargetHpPer;
            if (upFlags & kMaxHpPerFlag) rec.damageType = Type::TargetMaxHpPer;
        }
        // Must follow the steps above, because a charge of 1 or more replaces their record instead
        // of adding to it. The charge is spent here, when the command is built, not when the hit
        // lands.
        if (own->cmdType == SkillCommandType::ChargeMagicDmg) {
            const int32_t charge = caster->get_ApChargeDmg();
            if (charge >= 1) {
                setRecord(DamageData(caster, 0, charge, false, false, caster->get_SubDamageData(), effType, nMaxAtkCnt,
                                     Type::Normal, 0, true));
                caster->reset_ApChargeDmg();
            }
        }
    }

    const SkillTableData* eff = tableData();
    if (!eff) return;
    // Value 0 is stored as the duration for every command type, even those that also use it as a
    // shield amount.
    m_fTimeValue = eff->get_SkillValue(0, level);
    switch (eff->cmdType) {
        case SkillCommandType::AD_Shild:
        case SkillCommandType::AP_Shild:
            // The amount is read from the own row, while value 1 of the effective row decides
            // whether it becomes unbreakable: 1 or more does, 0.9 truncates to 0 and keeps the
            // amount.
            m_nShildDamage = cs::TruncToInt32(own->get_SkillValue(0, level));
            if (cs::TruncToInt32(eff->get_SkillValue(1, level)) >= 1) m_nShildDamage = kUnbreakableShield;
            break;
        case SkillCommandType::AllDmg_Shild:
        case SkillCommandType::Recovery_Shild:
        case SkillCommandType::BossShield:
            m_nShildDamage = cs::TruncToInt32(eff->get_SkillValue(0, level));
            break;
        case SkillCommandType::Aggressive_AllDmgShild:
            m_nShildDamage = cs::TruncToInt32(eff->get_SkillValue(1, level));
            break;
        default: break;
    }
}

bool UnitSkillData::checkSkillHit(int32_t nUnitLv) const {
    const SkillTableData* own = skilTable();
    if (!own) return false;
    // A skill at its maximum level rates 100 and each missing level costs one: level 5 of 10 rates
    // 95. The line's own level counts here, not the main-up level.
    int32_t rating = m_nSkillLv - own->maxSkillLv + 100;
    // Only a fully levelled skill gains from the hero's levels above 100: a level 103 attacker
    // rates 103. The attacker comes from the record, so a line without one gets no bonus.
    if (rating >= 100 && m_pDamageData && m_pDamageData->attaker())
        if (const UnitData* hero = m_pDamageData->attaker()->get_UnitData())
            rating += std::max(0, hero->level() - 100);
    const int32_t diff = nUnitLv - rating;
    // A target at or below the rating is hit without a draw, so the shared random sequence does
    // not advance.
    if (diff < 1) return true;
    const auto& table = DefineClass::gSkillHitRate;
    if (table.size() < 2) return false;
    // The first row whose gap reaches diff decides, so rows must stand in ascending order of gap.
    // With gaps 3, 6 and 10, a diff of 5 uses the row for 6, and a diff of 11 passes them all and
    // misses.
    for (const auto& row : table) {
        if (row[0] >= diff) return eng::Random::instance().Range(1, 101) <= row[1];
    }
    return false;
}

float UnitSkillData::coolTime() const {
    const SkillTableData* row = tableData();
    return row ? row->get_coolTime(skillLv()) : 0.f;
}

SkillCommandType UnitSkillData::cmdType() const {
    const SkillTableData* row = tableData();
    return row ? row->cmdType : SkillCommandType::Not;
}

SkillDamageType UnitSkillData::damageType() const {
    const SkillTableData* row = tableData();
    return row ? row->damageType : static_cast<SkillDamageType>(0);
}

bool UnitSkillData::isDmgHeal() const {
    const SkillTableData* row = tableData();
    return row && row->skillDamage > 0;
}

float UnitSkillData::get_SkillValue(int32_t index) const {
    const SkillTableData* row = tableData();
    return row ? row->get_SkillValue(index, skillLv()) : 0.f;
}

float UnitSkillData::get_SkillArea() const {
    const SkillTableData* row = tableData();
    return row ? row->skillArea : 0.f;
}

SkillTargetCondi UnitSkillData::targetCondi() const {
    const SkillTableData* row = tableData();
    return row ? row->targetCondi : SkillTargetCondi::None;
}

SkillTarget UnitSkillData::target() const {
    const SkillTableData* row = tableData();
    return row ? row->target : SkillTarget::None;
}

int32_t UnitSkillData::get_Damage() const {
    // Without a record the result is 0 whatever the row says. The own row picks AD or AP, but the
    // amount returned already includes the main-up row's share.
    const SkillTableData* own = m_pDamageData ? skilTable() : nullptr;
    if (!own) return 0;
    switch (static_cast<SkillDamageType>(Flags(own))) {
        case SkillDamageType::ADPer:
        case SkillDamageType::ADFixed: return m_pDamageData->AD;
        case SkillDamageType::APPer:
        case SkillDamageType::APFixed: return m_pDamageData->AP;
        default: return 0;
    }
}
