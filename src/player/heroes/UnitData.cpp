// Construction of the hero record in all its forms, and the record helpers they share.
#include "player/heroes/UnitData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "player/heroes/RebirthStageMonData.h"
#include "ui/UtilMain.h"

namespace {

// The member as a list, only when present (an absent or null member gives none silently; a member
// of another kind is logged by the strict reader).
const JsonValue* PresentList(const JsonValue& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) return nullptr;
    return JsonDecode::toList(key, data);
}

// The index must lie inside the list; the callers stop at its size.
int32_t ListInt(const JsonValue& list, size_t index) {
    int32_t v = 0;
    JsonDecode::TryToInt(list[index], v);
    return v;
}

}  // namespace

// ---- construction forms ----

UnitData::UnitData(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel,
                   int32_t _nUpgradeNum, SkillLevelArray _skillLevelArr, int32_t _equipGradeValue,
                   int64_t _equipUpgradeValue, int32_t _polishing, const std::vector<int32_t>* _spSkillList) {
    // Sets the table id and looks up the row first, because the equipment ids and the open skill
    // slots below depend on it.
    initNumbers(_nTableID, _nEvolution, _nLv, _transcendLevel, std::move(_skillLevelArr), _equipGradeValue,
                _equipUpgradeValue);
    if (_spSkillList) {
        // Surplus ids are dropped, and slots the list does not reach keep their default.
        const size_t n = std::min(_spSkillList->size(), m_aSpSkillIdx.size());
        for (size_t i = 0; i < n; ++i) m_aSpSkillIdx[i] = (*_spSkillList)[i];
    }
    // Here polishing is only a number of stars, as reset_ChallengeTowerPolishingData uses it. The
    // dictionary made on the next line stays all zeros.
    m_nPolishing = _polishing;
    initUnitPolishingDic();
    fillEquipmentGradedSlots();
    // Must be set before reset_UnitData, because the equipment layer checks each item against it.
    m_nUpgradeNum = _nUpgradeNum;
    haveSkillNum = get_UseSkillNum();
    reset_UnitData(false, true, false, TribeType::None, nullptr, nullptr, false);
}

UnitData::UnitData(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel,
                   int32_t _nUpgradeNum, SkillLevelArray _skillLevelArr, int32_t _equipGradeValue,
                   int64_t _equipUpgradeValue, int32_t _pmtMtrGrds, const std::vector<int32_t>* _polList,
                   int32_t _nSkinNum, int32_t _nSknNumLst, const std::vector<int32_t>& _aSvSpSkillIdx) {
    initNumbers(_nTableID, _nEvolution, _nLv, _transcendLevel, std::move(_skillLevelArr), _equipGradeValue,
                _equipUpgradeValue);
    ApySknNum = _nSkinNum;
    SknNumLst = _nSknNumLst;
    initUnitPolishingDic();
    // This form takes the polished values themselves as one flat list; without a list they all
    // stay 0.
    if (_polList && !_polList->empty()) updateUnitPolishingData(*_polList);
    const size_t n = std::min(_aSvSpSkillIdx.size(), m_aSpSkillIdx.size());
    for (size_t i = 0; i < n; ++i) m_aSpSkillIdx[i] = _aSvSpSkillIdx[i];
    fillEquipmentGradedSlots();
    m_nUpgradeNum = _nUpgradeNum;
    m_nUpgradeUnitMatValue = _pmtMtrGrds;
    // The recipe is chosen by m_nUpgradeNum and the set materials come from
    // m_nUpgradeUnitMatValue, so both have to be assigned first.
    if (m_nUpgradeNum > 0) fillUpgradeUnitMat(false);
    setDefaultSpeeds();
    haveSkillNum = get_UseSkillNum();
    reset_UnitData(false, true, false, TribeType::None, nullptr, nullptr, false);
}

// A light record for a hero known by id and piece count: the skill levels and polishing get their
// starting values, but no stats are computed.
UnitData::UnitData(int32_t _tableID, int32_t _nPieceCount) {
    m_nTableID = _tableID;
    lookUpRow();
    m_nPiece = _nPieceCount;
    initSkillLv();
    initUnitPolishingDic();
}

UnitData::UnitData(const JsonValue& _data) { init_Data(_data); }

// The second parameter is not used; it only selects this form over the one that calls init_Data.
UnitData::UnitData(const JsonValue& _data, int32_t /*num*/) {
    m_nTableID = JsonDecode::toInt(JsonKey::MonIdx, _data);
    lookUpRow();
    m_nUpgradeNum = JsonDecode::toInt(JsonKey::PmtRare, _data);
    m_nEvolutionNum = JsonDecode::toInt(JsonKey::EvIdx, _data);
    m_nLevel = JsonDecode::toInt(JsonKey::MonLv, _data);
    transcendCount = 0;
    JsonDecode::CheckDecode(transcendCount, JsonKey::TrdCnt, _data);
    if (const JsonValue* levels = PresentList(_data, JsonKey::SkLv)) {
        readSkillLevels(*levels);
    } else {
        // Without a level list all slots are 0 here, unlike initSkillLv, which starts them at 1
        // except the last.
        m_aSkillLevel = std::make_shared<std::vector<int32_t>>(DefineClass::MAX_SKILL_NUM, 0);
    }
    initUnitPolishingDic();
    if (const JsonValue* pol = PresentList(_data, JsonKey::MonPol)) updateUnitPolishingData(*pol);
    JsonDecode::CheckDecode(ApySknNum, JsonKey::ApySknNum, _data);
    JsonDecode::CheckDecode(SknNumLst, JsonKey::SknNumLst, _data);
    // The upgrade levels are read only together with the grades, so a record without equipment
    // keeps the default for both.
    if (_data.is_object() && _data.contains(JsonKey::EquiGrds)) {
        m_nEquipValue = JsonDecode::toInt(JsonKey::EquiGrds, _data);
        m_lEquipUpgradeValue = JsonDecode::toLong(JsonKey::EquiRefs, _data);
    }
    // Another player's record may carry grades beyond the highest equipment grade.
    fillEquipmentAllSlots(static_cast<int32_t>(EquipmentGrade::Legend), nullptr);
    JsonDecode::CheckDecode(m_nUpgradeUnitMatValue, JsonKey::PmtMtrGrds, _data);
    fillUpgradeUnitMat(false);
    setDefaultSpeeds();
    haveSkillNum = get_UseSkillNum();
    SetSvSpcLst(_data);
    reset_UnitData();
}

UnitData::UnitData(int32_t _tableID, const RebirthStageMonData& _rebStgMonData) {
    const RebirthStageMonData& m = _rebStgMonData;
    m_nTableID = _tableID;
    lookUpRow();
    m_nLevel = m.monLv;
    bRebithEnemy = true;
    // Each full five levels above MAX_UNITLEVEL count as one transcend step: 12 levels above give
    // 2, and 4 above give 0. Below the maximum the default stays.
    if (m_nLevel >= DefineClass::MAX_UNITLEVEL) transcendCount = (m_nLevel - DefineClass::MAX_UNITLEVEL) / 5;
    haveSkillNum = get_UseSkillNum();
    m_nEvolutionNum = m.evolutionNum;
    m_nUpgradeNum = m.upgradeNum;
    m_nEquipValue = m.equipmentGradeValue;
    m_lEquipUpgradeValue = m.equipmentUpgradeValue;

    // The row has levels for the first slots only; the slots it does not cover stay at 0.
    m_aSkillLevel = std::make_shared<std::vector<int32_t>>(DefineClass::MAX_SKILL_NUM, 0);
    const size_t skillCount = std::min(m.skillLv.size(), m_aSkillLevel->size());
    for (size_t i = 0; i < skillCount; ++i) (*m_aSkillLevel)[i] = m.skillLv[i];
    const size_t spCount = std::min(m.spSkillIndex.size(), m_aSpSkillIdx.size());
    for (size_t i = 0; i < spCount; ++i) m_aSpSkillIdx[i] = m.spSkillIndex[i];

    // The enemy's polishing is a percent of each option's maximum, one percent per star.
    initUnitPolishingDic();
    if (m_pUnitTableData) {
        const int32_t first = DefineClass::SUnitPolishingStar;
        // Stars the enemy has not reached by its evolution keep zero polishing, even if the row
        // lists a percent for them.
        for (int32_t n = first; n <= DefineClass::MAX_UNIT_EVOLUTION_NUM && n <= m_nEvolutionNum; ++n) {
            // The percent list starts at the first polishing star, so that star uses entry 0.
            const size_t perIndex = static_cast<size_t>(n - first);
            if (perIndex >= m.polishingPer.size()) continue;
            const int32_t per = m.polishingPer[perIndex];
            const UnitPolishingTableData* row =
                TableDataManager::instance().get_unitPolishingData(m_pUnitTableData->growType, n);
            std::vector<int32_t>* values = m_UnitPolishingDic.find(n);
            if (!row || !values) continue;
            const size_t count = std::min({values->size(), row->optionMaxList.size()});
            // Each value is the percent of the option's maximum, cut to a whole number: 50 percent
            // of 75 is 37.5 and becomes 37.
            for (size_t i = 0; i < count; ++i) {
                (*values)[i] = ToInt(static_cast<float>(per * row->optionMaxList[i]) / 100.f);
            }
        }
    }
    // The row has no column for promotion materials, so all of them are marked as set.
    if (m_nUpgradeNum > 0) fillUpgradeUnitMat(true);
    fillEquipmentAllSlots(0, nullptr);
    setDefaultSpeeds();
    // The options of all stones are copied into one list owned by this unit. It has to be filled
    // before reset_UnitData so that the stats and power can include them.
    m_AlchemyOptionList = std::make_shared<std::vector<AlchemyOptionData>>();
    for (const auto& stone : m.alchemyDataList) {
        if (!stone) continue;
        m_AlchemyOptionList->insert(m_AlchemyOptionList->end(), stone->OptionList().begin(), stone->OptionList().end());
    }
    reset_UnitData();
}

// Builds the full unit through the first form, stats included, and only then scales the finished
// stats down.
UnitData::UnitData(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel, float _nAttPer,
                   int32_t _nUpgradeNum, SkillLevelArray _skillLevelArr)
    : UnitData(_nTableID, _nEvolution, _nLv, _transcendLevel, _nUpgradeNum, std::move(_skillLevelArr), 0, 0, 0,
               nullptr) {
    CopyUnitAttper = static_cast<uint8_t>(ToInt(_nAttPer));
    // The percent becomes a factor: 50 gives 0.5. The factor is limited inside applyCopyUnitData.
    applyCopyUnitData(_nAttPer * 0.01f);
}

// For a unit whose power is already known: _nPower is stored as given, and neither stats nor
// equipment are built.
UnitData::UnitData(int32_t _nTableID, int32_t _nLevel, int32_t _transcendLevel, int32_t _nPower,
                   int32_t _nUpgradeNum, int32_t _nEvolNum) {
    m_nTableID = _nTableID;
    if (m_nTableID != 0) lookUpRow();
    m_nLevel = _nLevel;
    transcendCount = _transcendLevel;
    m_nPower = _nPower;
    m_nUpgradeNum = _nUpgradeNum;
    m_nEvolutionNum = _nEvolNum;
}

// Holds the id, level and experience only. The table row is not looked up, so lookUpRow must run
// before anything that needs it.
UnitData::UnitData(int32_t _tableID, int32_t _exp, int32_t _level) {
    m_nLevel = _level;
    m_nTableID = _tableID;
    m_nExp = _exp;
}

// The unused bool only tells this form apart from the one with three ints, where the numbers mean
// something else.
UnitData::UnitData(int32_t _tableID, int32_t _upgrade, int32_t _evolution, bool /*_display*/) {
    m_nTableID = _tableID;
    m_nUpgradeNum = _upgrade;
    m_nEvolutionNum = _evolution;
    lookUpRow();
    initSkillLv();
    initUnitPolishingDic();
}

UnitData::~UnitData() = default;

// ---- the server dictionary ----

void UnitData::init_Data(const JsonValue& _data) {
    m_nTableID = JsonDecode::toInt(JsonKey::MonIdx, _data);
    // The row comes first because the open skill slots, equipment ids, materials and default
    // speeds below all read it.
    lookUpRow();
    JsonDecode::CheckDecode(m_nPiece, JsonKey::SoStn, _data);
    m_nUpgradeNum = JsonDecode::toInt(JsonKey::PmtRare, _data);
    m_nLevel = JsonDecode::toInt(JsonKey::MonLv, _data);
    JsonDecode::CheckDecode(transcendCount, JsonKey::TrdCnt, _data);
    // Can be computed only once both the row and the level are in place.
    haveSkillNum = get_UseSkillNum();
    m_nEvolutionNum = JsonDecode::toInt(JsonKey::EvIdx, _data);
    JsonDecode::CheckDecode(SknNumLst, JsonKey::SknNumLst, _data);
    ApySknNum = JsonDecode::toInt(JsonKey::ApySknNum, _data);
    if (const JsonValue* levels = PresentList(_data, JsonKey::SkLv)) {
        // When the list is absent, an existing level array is kept, so reading a second dictionary
        // without levels does not reset them.
        readSkillLevels(*levels);
    } else if (!m_aSkillLevel) {
        m_aSkillLevel = std::make_shared<std::vector<int32_t>>(DefineClass::MAX_SKILL_NUM, 0);
    }
    initUnitPolishingDic();
    if (const JsonValue* pol = PresentList(_data, JsonKey::MonPol)) updateUnitPolishingData(*pol);
    m_nEquipValue = JsonDecode::toInt(JsonKey::EquiGrds, _data);
    m_lEquipUpgradeValue = JsonDecode::toLong(JsonKey::EquiRefs, _data);
    std::vector<int32_t> upgradeExp;
    if (const JsonValue* expList = PresentList(_data, JsonKey::EquiRefExp)) {
        upgradeExp.reserve(expList->size());
        // One entry per equipment slot in slot order; a slot past the end of the list gets
        // experience 0.
        for (size_t i = 0; i < expList->size(); ++i) upgradeExp.push_back(ListInt(*expList, i));
    }
    fillEquipmentAllSlots(0, &upgradeExp);
    m_nUpgradeUnitMatValue = JsonDecode::toInt(JsonKey::PmtMtrGrds, _data);
    if (m_nUpgradeNum > 0) fillUpgradeUnitMat(false);
    JsonDecode::CheckDecode(m_nExp, JsonKey::MonExp, _data);
    SetSvSpcLst(_data);
    setDefaultSpeeds();
    JsonDecode::CheckDecode(m_RebirthCnt, JsonKey::ReinCnt, _data);
    JsonDecode::CheckDecode(m_ClearRebirthStgIdx, JsonKey::ReinStgIdx, _data);
    reset_UnitData();
}

// ---- record helpers ----

void UnitData::initSkillLv() {
    // Each slot starts at level 1 except the last, which starts at 0.
    m_aSkillLevel = std::make_shared<std::vector<int32_t>>(DefineClass::MAX_SKILL_NUM, 1);
    m_aSkillLevel->back() = 0;
}

// Gives each polishing star a list of zeros. It must run before values are loaded, because the
// loaders fill only the lists they find and add none.
void UnitData::initUnitPolishingDic() {
    m_UnitPolishingDic.clear();
    const size_t statNum = static_cast<size_t>(std::max(0, DefineClass::UnitPolishingStatNum));
    for (int32_t n = DefineClass::SUnitPolishingStar; n <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++n) {
        m_UnitPolishingDic.set(n, std::vector<int32_t>(statNum, 0));
    }
}

// Flattens the JSON list and hands it to the vector form; anything but an array leaves the present
// values alone.
void UnitData::updateUnitPolishingData(const JsonValue& _polishingData) {
    if (!_polishingData.is_array()) return;
    std::vector<int32_t> flat;
    flat.reserve(_polishingData.size());
    for (size_t i = 0; i < _polishingData.size(); ++i) flat.push_back(ListInt(_polishingData, i));
    updateUnitPolishingData(flat);
}

void UnitData::updateUnitPolishingData(const std::vector<int32_t>& _polishingData) {
    const int32_t statNum = std::max(0, DefineClass::UnitPolishingStatNum);
    for (int32_t n = DefineClass::SUnitPolishingStar; n <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++n) {
        std::vector<int32_t>* values = m_UnitPolishingDic.find(n);
        if (!values) continue;
        for (int32_t j = 0; j < statNum && static_cast<size_t>(j) < values->size(); ++j) {
            // The flat list runs star by star. With 3 stats per star, the second stat of the
            // second star is at 1 * 3 + 1 = 4. A list that ends early leaves the remaining values
            // as they were.
            const size_t k = static_cast<size_t>((n - DefineClass::SUnitPolishingStar) * statNum + j);
            if (k < _polishingData.size()) (*values)[static_cast<size_t>(j)] = _polishingData[k];
        }
    }
}

// Reads two independent lists. An absent list keeps its slots, while a present one clears them
// first, so a short list leaves zeros and no old ids behind.
void UnitData::SetSvSpcLst(const JsonValue& _data) {
    auto apply = [&_data](const char* key, std::array<int32_t, kSpSkillSlotNum>& dst) {
        const JsonValue* list = PresentList(_data, key);
        if (!list) return;
        dst.fill(0);
        const size_t n = std::min(list->size(), dst.size());
        for (size_t i = 0; i < n; ++i) dst[i] = ListInt(*list, i);
    };
    apply(JsonKey::SpcLst, m_aSpSkillIdx);
    apply(JsonKey::SvSpcLst, m_aSvSpSkillIdx);
}

// Speed and delay are two forms of one value, so both are written together here and in
// set_AttackDelay. Writing one field alone would let them drift apart.
void UnitData::set_AttackSpeed(float _attackSpeed) {
    m_fAttackSpeed = _attackSpeed;
    m_fAttackDelay = get_AttackDelay(_attackSpeed);
}

void UnitData::set_AttackDelay(float _attackDelay) {
    m_fAttackDelay = _attackDelay;
    m_fAttackSpeed = get_AttackSpeed(_attackDelay);
}

// The speed is in thousandths of an attack per unit of time: 1250 gives a delay of 1 / 1.25 = 0.8.
// A speed of zero or less is replaced by the hero row's default.
float UnitData::get_AttackDelay(float _attackSpeed) const {
    float speed = _attackSpeed;
    if (speed <= 0.f) speed = m_pUnitTableData ? static_cast<float>(m_pUnitTableData->DefAtkSpd) : 0.f;
    return 1.f / (speed * 0.001f);
}

// The inverse of get_AttackDelay: 0.8 gives 1250. A delay of zero or less gives the default speed
// and avoids a division by zero.
float UnitData::get_AttackSpeed(float _attackDelay) const {
    if (_attackDelay <= 0.f) return m_pUnitTableData ? static_cast<float>(m_pUnitTableData->DefAtkSpd) : 0.f;
    return 1.f / _attackDelay / 0.001f;
}

// Counts the slots open at the current level and relies on SKILL_OPEN_LV being in ascending order.
// With thresholds 1, 10 and 20, level 10 opens two slots, since a slot opens on its own level.
// Raid bosses have six whatever their level.
int32_t UnitData::get_UseSkillNum() const {
    if (m_pUnitTableData && UtilMain::Check_RaidBossType(m_pUnitTableData->monGroupType)) return 6;
    const auto& open = DefineClass::SKILL_OPEN_LV;
    for (size_t i = 0; i < open.size(); ++i)
        if (open[i] > m_nLevel) return static_cast<int32_t>(i);
    return static_cast<int32_t>(open.size());
}

// Expects a factor, not a percent, and limits it to 0.1 at the least; 1 or more leaves the unit
// unchanged. Health, attack, defence and avoidance shrink, while speeds, critical and cool-time
// values stay at full strength.
void UnitData::applyCopyUnitData(float _nPer) {
    const float f = std::clamp(_nPer, 0.1f, 1.f);
    if (f >= 1.f) return;
    m_nMaxHp = ToInt(f * static_cast<float>(m_nMaxHp));
    m_nAD = ToInt(f * static_cast<float>(m_nAD));
    m_nAP = ToInt(f * static_cast<float>(m_nAP));
    m_nAdDefence = ToInt(f * static_cast<float>(m_nAdDefence));
    m_nApDefence = ToInt(f * static_cast<float>(m_nApDefence));
    m_fAdAvoid *= f;
    m_fApAvoid *= f;
    m_fAdAvoidPer *= f;
    m_fApAvoidPer *= f;
}

// Skins follow the hero's base asset in order, so the applied skin number is simply added; without
// a row the result is 0.
int32_t UnitData::assetID() const { return m_pUnitTableData ? m_pUnitTableData->assetID + ApySknNum : 0; }

// ---- private helpers ----

void UnitData::lookUpRow() { m_pUnitTableData = TableDataManager::instance().get_UnitTable(m_nTableID); }

// Takes one slot's level out of the packed number. With a byte per slot, 0x0305 gives 5 for slot 0
// and 3 for slot 1. The & 63 keeps the shift within the 64-bit width.
int32_t UnitData::EquipUpgradeLevel(int64_t packed, int32_t slot) {
    const int32_t shift = (DefineClass::EquipUpgradeShiftValue * slot) & 63;
    return static_cast<int32_t>((packed >> shift) & static_cast<int64_t>(DefineClass::EquipUpgradeAndValue));
}

// Fills every slot, even one of grade 0, and replaces what was there. A gradeLimit of 0 means no
// limit, and upgradeExp may be null.
void UnitData::fillEquipmentAllSlots(int32_t gradeLimit, const std::vector<int32_t>* upgradeExp) {
    for (int32_t s = 0; s < kEquipSlotNum; ++s) {
        // Each slot has four bits: 0x21 means grade 1 in slot 0 and grade 2 in slot 1.
        int32_t g = (m_nEquipValue >> (4 * s)) & 15;
        if (gradeLimit > 0 && g > gradeLimit) g = gradeLimit;
        const int32_t base = m_pUnitTableData ? m_pUnitTableData->aEquipmentID[static_cast<size_t>(s)] : 0;
        // Grades are consecutive ids from the hero's base item. Grades 0 and 1 both give the base
        // id, and grade 3 gives base + 2.
        const int32_t tableId = base + (g >= 1 ? g - 1 : 0);
        const int32_t exp =
            (upgradeExp && static_cast<size_t>(s) < upgradeExp->size()) ? (*upgradeExp)[static_cast<size_t>(s)] : 0;
        m_aEquipData[static_cast<size_t>(s)].emplace(s, tableId, equipUpgradeLevel(s), exp);
    }
}

void UnitData::fillEquipmentGradedSlots() {
    for (int32_t s = 0; s < kEquipSlotNum; ++s) {
        const int32_t g = (m_nEquipValue >> (4 * s)) & 15;
        const int32_t base = m_pUnitTableData ? m_pUnitTableData->aEquipmentID[static_cast<size_t>(s)] : 0;
        // Unlike fillEquipmentAllSlots, a slot without a grade or a base item is left untouched,
        // so on a new unit it stays empty.
        if (g == 0 || base == 0) continue;
        m_aEquipData[static_cast<size_t>(s)].emplace(s, base + g - 1, equipUpgradeLevel(s), 0);
    }
}

// Needs the row and m_nUpgradeNum, which select the recipe. If either the row or the recipe is
// missing, the material slots keep what they had.
void UnitData::fillUpgradeUnitMat(bool allSet) {
    if (!m_pUnitTableData) return;
    const UpgradeUnitMatRecipeTableData* recipe =
        TableDataManager::instance().get_UpgradeUnitMatRecipeTableData(m_pUnitTableData->growType, m_nUpgradeNum);
    if (!recipe) return;
    for (int32_t k = 0; k < kUpgradeMatSlotNum; ++k) {
        // A material counts as set when its four bits are not zero; allSet ignores the packed
        // value.
        const bool set = allSet || ((m_nUpgradeUnitMatValue >> (4 * k)) & 15) != 0;
        m_aUpgradeUnitMat[static_cast<size_t>(k)].emplace(recipe->aMatID[static_cast<size_t>(k)],
                                                          set ? UpgradeMatState::SET : UpgradeMatState::None, 1);
    }
}

// Common start of the two full number forms. It does not take m_nUpgradeNum, so each caller has to
// assign that before computing stats.
void UnitData::initNumbers(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel,
                           SkillLevelArray _skillLevelArr, int32_t _equipGradeValue, int64_t _equipUpgradeValue) {
    m_nTableID = _nTableID;
    m_nEvolutionNum = _nEvolution;
    m_nLevel = _nLv;
    transcendCount = _transcendLevel;
    lookUpRow();
    if (_skillLevelArr) {
        // The pointer is taken over, not the contents, so the unit shares the level array with
        // whoever else holds it.
        m_aSkillLevel = std::move(_skillLevelArr);
    } else {
        initSkillLv();
    }
    m_nEquipValue = _equipGradeValue;
    m_lEquipUpgradeValue = _equipUpgradeValue;
}

void UnitData::readSkillLevels(const JsonValue& list) {
    // The array is as long as the list, not MAX_SKILL_NUM, so code that reads a slot has to check
    // the size. Entries past MAX_SKILL_NUM stay 0.
    m_aSkillLevel = std::make_shared<std::vector<int32_t>>(list.size(), 0);
    const size_t n = std::min(list.size(), static_cast<size_t>(DefineClass::MAX_SKILL_NUM));
    for (size_t i = 0; i < n; ++i) (*m_aSkillLevel)[i] = ListInt(list, i);
}

void UnitData::setDefaultSpeeds() {
    if (!m_pUnitTableData) return;
    // Uses the setter so that the delay is ready as well; without a row both speeds keep their
    // present values.
    set_AttackSpeed(static_cast<float>(m_pUnitTableData->DefAtkSpd));
    m_fMoveSpeed = static_cast<float>(m_pUnitTableData->DefMoveSpd);
}
