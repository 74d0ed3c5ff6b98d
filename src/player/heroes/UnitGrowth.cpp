// Growth operations that the server's replies apply to a built hero, and the readiness checks the
// hero screens and the hero list's badge ask of it. The operations store the server's values as
// they are; most end with a full recomputation.
#include "player/heroes/UnitData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "battle/flow/WaveMonData.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

// Every slot gets the unit's base piece: grade 1, not reinforced. The grade and upgrade values of
// the record are left as they are.
void ResetBaseEquipment(UnitData& unit) {
    // The row is found by m_nTableID, not through m_pUnitTableData, and an id without a row leaves
    // the worn pieces as they are.
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(unit.m_nTableID);
    if (!row) return;
    for (int32_t s = 0; s < UnitData::kEquipSlotNum; ++s)
        unit.m_aEquipData[static_cast<size_t>(s)].emplace(s, row->aEquipmentID[static_cast<size_t>(s)]);
}

}  // namespace

// ---- growth steps ----

void UnitData::setUpdateExp(int32_t _level, int32_t _exp) {
    // This must be compared before the new level is stored. No stat is computed from experience,
    // so a gain within the same level returns early and skips the recomputation.
    const bool levelChanged = m_nLevel != _level;
    m_nLevel = _level;
    m_nExp = _exp;
    if (!levelChanged) return;
    // haveSkillNum has to be current before the recomputation, because reset_BattlePoint leaves
    // out the skill weights from that slot on. With haveSkillNum at 3, SkillLevel4 and SkillLevel5
    // add no power.
    haveSkillNum = get_UseSkillNum();
    reset_UnitData();
}

void UnitData::setUpgradeUnit(int32_t _nUpgrade) {
    m_nUpgradeNum = _nUpgrade;
    // The material slots follow the recipe of the new grade. Without a table row or a recipe,
    // every slot ends up empty.
    const UpgradeUnitMatRecipeTableData* recipe =
        m_pUnitTableData
            ? TableDataManager::instance().get_UpgradeUnitMatRecipeTableData(m_pUnitTableData->growType, _nUpgrade)
            : nullptr;
    for (size_t i = 0; i < m_aUpgradeUnitMat.size(); ++i) {
        if (recipe) {
            // A new slot starts at None even where the old one was SET, so the previous grade's
            // materials stop adding attributes. The recomputation below then raises the slots the
            // account can fill to HAVE.
            m_aUpgradeUnitMat[i].emplace(recipe->aMatID[i], UpgradeMatState::None, 1);
        } else {
            m_aUpgradeUnitMat[i].reset();
        }
    }
    reset_UnitData();
}

void UnitData::setEvolutionUnit(int32_t _nEvol, int32_t _nPiece) {
    // Reaching the first star (a unit newly owned) puts on the base equipment.
    if (_nEvol == 1) ResetBaseEquipment(*this);
    // Both values are stored before the recomputation, since it reads the star for the evolution
    // bonus and compares the pieces with the need of the next star.
    m_nEvolutionNum = _nEvol;
    m_nPiece = _nPiece;
    reset_UnitData();
}

void UnitData::set_Unit(const JsonValue& tempMonDic) {
    const int32_t pieces = JsonDecode::toInt(JsonKey::SoStn, tempMonDic);
    const int32_t grade = JsonDecode::toInt(JsonKey::PmtRare, tempMonDic);
    const int32_t evolution = JsonDecode::toInt(JsonKey::EvIdx, tempMonDic);
    const int32_t level = JsonDecode::toInt(JsonKey::MonLv, tempMonDic);
    const int32_t exp = JsonDecode::toInt(JsonKey::MonExp, tempMonDic);
    // Each step can recompute on its own, so the first two may work with a mix of new and old
    // values. The last one always recomputes and sees the new grade, level, star and pieces
    // together.
    setUpgradeUnit(grade);
    setUpdateExp(level, exp);
    setEvolutionUnit(evolution, pieces);
}

void UnitData::set_NewUnit(int32_t /*_tableID*/, int32_t _evolutionNum) {
    // The record keeps its own table id: the caller found it by that id.
    setUpgradeUnit(1);
    setUpdateExp(1, 0);
    ResetBaseEquipment(*this);
    // A new array of seven: the entry a record was built with may be shorter (a short "SkLv"),
    // and a new unit has every slot at level 1.
    m_aSkillLevel = std::make_shared<std::vector<int32_t>>(static_cast<size_t>(DefineClass::MAX_SKILL_NUM), 1);
    // The star is stored directly, not through setEvolutionUnit, so m_nPiece keeps its value.
    m_nEvolutionNum = _evolutionNum;
    // The recomputations above ran before the base equipment, the skill levels and the star were
    // in place; this one covers them all.
    reset_UnitData();
}

// No stat depends on the piece count, so nothing is recomputed. m_bActiveAction does depend on it
// and keeps its last value until check_ActiveAction runs again.
void UnitData::setUnitPiece(int32_t _piece) { m_nPiece = _piece; }

void UnitData::set_UnitSkillLevel(int32_t _skillIndex, int32_t _skillLevel) {
    if (!m_aSkillLevel || _skillIndex < 0 || static_cast<size_t>(_skillIndex) >= m_aSkillLevel->size()) {
        platform::Log::Warning("set_UnitSkillLevel: unit " + std::to_string(m_nTableID) + " has no skill slot " +
                               std::to_string(_skillIndex));
        return;
    }
    (*m_aSkillLevel)[static_cast<size_t>(_skillIndex)] = _skillLevel;
    // Battle power weighs the skill levels, so a changed level has to go through the recomputation
    // to show in m_nPower.
    reset_UnitData();
}

// The piece is matched by its idx(), not by its position in the array, and an unknown index
// changes nothing. There is no recomputation here: the stats show the new piece only after the
// next reset_UnitData.
void UnitData::setUpgradeEquipment(int32_t nIDX, int32_t _nNextTableID) {
    for (std::optional<EquipmentData>& slot : m_aEquipData) {
        if (slot && slot->idx() == nIDX) {
            slot->setUpgrade(_nNextTableID);
            return;
        }
    }
}

// The number is a bit mask in which bit n stands for skin n: 6 (binary 110) means skins 1 and 2
// are owned. Attribute bonuses of newly owned skins arrive with the next reset_UnitData.
void UnitData::updateSkin(int32_t _nSknNumLst) { SknNumLst = _nSknNumLst; }

// This overrides the computed maximum, so it must come after any reset_UnitData, which would write
// the derived value back. Passing through float rounds large values: 16,777,217 becomes
// 16,777,216.
void UnitData::setRaidBossHP(int32_t _nMapHp) { set_UnitStatData(StatType::MaxHp, static_cast<float>(_nMapHp)); }

// Drops are appended to m_DropItemDataList and the list is not cleared first, so applying the same
// wave monster twice lists its drops twice.
void UnitData::set_DropItem(const WaveMonData* _waveMonData) {
    if (!_waveMonData) return;
    const WaveMonData& w = *_waveMonData;
    for (const auto& [itemId, count] : w.dropEtcDic) {
        if (itemId >= 0) m_DropItemDataList.emplace_back(MoneyType::EtcIt, itemId, count, -1);
    }
    // The meaning of this value depends on the drop type. For Gold and ClrTicket it is the amount,
    // with item id 0; for the materials and pieces it is the item id, with an amount of 1.
    const int32_t v = w.dropItemValue;
    switch (w.dropItemType) {
        case DropItemType::Gold: m_DropItemDataList.emplace_back(MoneyType::Gold, 0, v, -1); break;
        case DropItemType::UpgradeMat: m_DropItemDataList.emplace_back(MoneyType::PmtMtr, v, 1, -1); break;
        case DropItemType::EquipMat: m_DropItemDataList.emplace_back(MoneyType::UpMtr, v, 1, -1); break;
        case DropItemType::Piece: m_DropItemDataList.emplace_back(MoneyType::SoStn, v, 1, -1); break;
        case DropItemType::ClrTicket: m_DropItemDataList.emplace_back(MoneyType::ClrTk, 0, v, -1); break;
        default: break;
    }
}

// ---- queries ----

int32_t UnitData::getSkillLv(int32_t _nSkillIdx) const {
    // Without a table row the answer is 1, the same as for a skill that is not among the hero's
    // own.
    if (!m_pUnitTableData) return 1;
    const auto& skills = m_pUnitTableData->aSkill;
    for (size_t i = 0; i < skills.size(); ++i) {
        if (skills[i] != _nSkillIdx) continue;
        // A slot the level array does not reach has not been learned.
        int32_t level = m_aSkillLevel && i < m_aSkillLevel->size() ? (*m_aSkillLevel)[i] : 0;
        // Only the main skill in slot 0 takes the extra levels: stored level 3 with an addition of
        // 2 gives 5. get_UnitData(SkillLevel1) still returns the stored 3.
        if (i == 0) level += m_AddMainSkillLevel;
        return level;
    }
    return 1;
}

bool UnitData::haveSkinNum(int32_t _nSkinNo) const {
    if (_nSkinNo == 0) return true;
    // The mask keeps the shift within 0 to 31, and the unsigned cast makes the test of bit 31 a
    // plain logical shift.
    return ((static_cast<uint32_t>(SknNumLst) >> (_nSkinNo & 31)) & 1u) != 0;
}

int32_t UnitData::getUnitPolishingData(int32_t _nStar, int32_t nOpIndex) const {
    // A star without an entry and an option index outside its values both read as 0, so callers
    // need no check of their own.
    const std::vector<int32_t>* values = m_UnitPolishingDic.find(_nStar);
    if (!values || nOpIndex < 0 || static_cast<size_t>(nOpIndex) >= values->size()) return 0;
    return (*values)[static_cast<size_t>(nOpIndex)];
}

bool UnitData::isEquipAlchemy() const { return m_AlchemyOptionList && !m_AlchemyOptionList->empty(); }

bool UnitData::check_UnLockEquipment(int32_t _equipType, int32_t _upgradeNum) const {
    const auto& unlock = DefineClass::UnLock_EquipUPGRADE;
    // A type outside the six slots never opens.
    if (_equipType < 0 || static_cast<size_t>(_equipType) >= unlock.size()) return false;
    // Reaching the threshold is enough: a slot that unlocks at grade 3 is open at grade 3.
    return _upgradeNum >= unlock[static_cast<size_t>(_equipType)];
}

bool UnitData::Check_EvolutionHaveSoStn() const {
    // The top star has no next step, so it returns before the lookup. Below it, the need stands in
    // the row of the star to be reached: a hero at star 2 is measured against row 3.
    if (m_nEvolutionNum >= DefineClass::MAX_UNIT_EVOLUTION_NUM) return false;
    const UnitEvolutionTableData* next = TableDataManager::instance().get_UnitEvolutionTableData(m_nEvolutionNum + 1);
    return next && m_nPiece >= next->needPieceNum;
}

// Refreshes the state of the slots not yet filled and tells whether at least one could be filled
// now. It doesn't stop at the first hit, because the remaining slots need their state refreshed
// too.
bool UnitData::reset_UpgradeUnitMatState() {
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& account = UserMain::instance();
    bool ready = false;
    for (std::optional<UpgradeUnitMatData>& slot : m_aUpgradeUnitMat) {
        if (!slot || slot->state() == UpgradeMatState::SET) continue;
        const int32_t id = slot->tableID();
        // A material counts as available when the account holds one or is able to make one.
        const bool available = account.get_UpgradeUnitMatCount(id) > 0 || account.check_MakeUpgradeUnitMat(id);
        const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(id);
        if (available && row) {
            slot->state(UpgradeMatState::HAVE);
            // The level limit affects only the result, not the state: at level 9 with a limit of
            // 10 the slot shows HAVE but does not count as ready.
            if (m_nLevel >= row->limitLevel) ready = true;
        } else {
            slot->state(UpgradeMatState::None);
        }
    }
    return ready;
}

bool UnitData::reset_EquipmentState() {
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& account = UserMain::instance();
    bool ready = false;
    for (size_t i = 0; i < m_aEquipData.size(); ++i) {
        std::optional<EquipmentData>& slot = m_aEquipData[i];
        if (!slot) continue;
        // The position in the array serves as the equipment type here, and the hero's promotion
        // grade decides whether that slot is open.
        if (!check_UnLockEquipment(static_cast<int32_t>(i), m_nUpgradeNum)) continue;
        if (slot->tableID() == 0 || !slot->table()) continue;
        // A next id of 0 marks a piece that has no further step.
        const int32_t nextId = slot->table()->nextTableID;
        if (nextId == 0) continue;
        const EquipmentTableData* next = tables.get_EquipmentTableData(nextId);
        if (!next) continue;
        // The required level is that of the piece to be made, not of the one worn.
        const bool possible = account.check_MakeEvolutionEquipment(nextId) && m_nLevel >= next->needLevel;
        slot->bPossibleEvolution(possible);
        if (possible) ready = true;
    }
    return ready;
}

float UnitData::get_ExpGaugeValue() const {
    if (m_nLevel == 0) return 0.f;
    const ExpTableData* row = TableDataManager::instance().get_ExpTableData(m_nLevel);
    if (!row || row->unitExp == 0) return 0.f;
    // A level that takes no experience has no bar to fill (and must not divide by zero).
    if (row->unitLvUpExp == 0) return 0.f;
    // m_nExp is a running total, so the level's start value comes off first. A total of 250 with a
    // start of 200 and 100 needed for the level gives 50 / 100 = 0.5.
    const int32_t earned = cs::WrapSub(m_nExp, row->unitStartExp);
    return static_cast<float>(earned) / static_cast<float>(row->unitLvUpExp);
}

// Unlike the version above, this one subtracts no start value and divides by unitExp, so 50
// against a unitExp of 200 gives 0.25.
float UnitData::get_ExpGaugeValue(int32_t _nLevel, int32_t _nExp) const {
    const int32_t maxExp = get_MaxExp(_nLevel);
    if (_nExp == 0 || maxExp == 0) return 0.f;
    return static_cast<float>(_nExp) / static_cast<float>(maxExp);
}

int32_t UnitData::get_MaxExp(int32_t _nLevel) const {
    const ExpTableData* row = TableDataManager::instance().get_ExpTableData(_nLevel);
    // An unknown level gives 0, which the gauge above turns into an empty bar instead of dividing
    // by it.
    return row ? row->unitExp : 0;
}
