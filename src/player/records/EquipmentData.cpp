/*
 * Keeps a piece's table id together with a pointer to its table row, and works out option values
 * from that row and the reinforcement level. The option getters check the index against the row's
 * option count, which is 0 without a row, so a missing row and a bad index take the same exit.
 */
#include "player/records/EquipmentData.h"

#include "data/tables/TableDataManager.h"

EquipmentData::EquipmentData(int32_t idx, int32_t tableID) : EquipmentData(idx, tableID, 0, 0) {}

EquipmentData::EquipmentData(int32_t idx, int32_t tableID, int32_t nRefNum, int32_t nRefExp)
    : m_nIdx(idx),
      m_nTableID(tableID),
      m_pEquipmentTable(TableDataManager::instance().get_EquipmentTableData(tableID)),
      m_nEquipUpgradeNum(nRefNum),
      m_nEquipExp(nRefExp) {}

void EquipmentData::setUpgrade(int32_t tableID) {
    m_nTableID = tableID;
    // Must change along with the id, because option values and the level limit are read through
    // this pointer.
    m_pEquipmentTable = TableDataManager::instance().get_EquipmentTableData(tableID);
}

void EquipmentData::set_UpgradeEquipment(int32_t upgradeNum, int32_t exp) {
    m_nEquipUpgradeNum = upgradeNum;
    m_nEquipExp = exp;
}

int32_t EquipmentData::get_OptionLength() const {
    return m_pEquipmentTable ? static_cast<int32_t>(m_pEquipmentTable->aOption.size()) : 0;
}

const float* EquipmentData::baseOptionNum(int32_t index) const {
    if (index < 0 || index >= get_OptionLength()) return nullptr;
    return &m_pEquipmentTable->aOption[static_cast<size_t>(index)].statNum;
}

StatType EquipmentData::get_OptionStatType(int32_t index) const {
    if (index < 0 || index >= get_OptionLength()) return StatType::None;
    return m_pEquipmentTable->aOption[static_cast<size_t>(index)].statType;
}

float EquipmentData::get_OptionNum(int32_t index) const {
    const float* base = baseOptionNum(index);
    if (!base) return 0.f;
    if (m_nEquipUpgradeNum < 1) return *base;
    // The row is known to exist here, since baseOptionNum returned a value from it. The bonus is a
    // percentage of the base: 200 with 15 percent gives 230, and get_RefOptionNum then returns 30.
    // A level without an upgrade row adds nothing.
    const EquipmentUpgradeTableData* step =
        TableDataManager::instance().get_EquipmentUpgradeTableData(m_pEquipmentTable->grade, m_nEquipUpgradeNum);
    const float per = step ? static_cast<float>(step->addOptionPer) : 0.f;
    return *base + per * *base / 100.f;
}

float EquipmentData::get_RefOptionNum(int32_t index) const {
    const float* base = baseOptionNum(index);
    if (!base) return 0.f;
    return get_OptionNum(index) - *base;
}

int32_t EquipmentData::get_MaxUpgradeNum() const {
    if (!m_pEquipmentTable) return -1;
    const int32_t* max = TableDataManager::instance().EquipmentMaxGrade.find(m_pEquipmentTable->grade);
    return max ? *max : -1;
}
