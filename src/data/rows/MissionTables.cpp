/*
 * Builds mission, condition text and achievement rows by column position, unpacking the mission
 * index while reading. A mission holds only the code of its condition, so its display text is
 * joined with the condition row on first request, which needs the condition table to be loaded by
 * then.
 */
#include "data/rows/MissionTables.h"

#include <nlohmann/json.hpp>

#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"

// ---- MissionTableData ----

MissionTableData::MissionTableData(RowReader& r) {
    m_nMsnIdx = r.Int(0);
    // Index 8581 = 1 × 8192 + 3 × 128 + 5 gives type 1 (Week) and main category 3.
    m_type = MissionIndex::typeOf(m_nMsnIdx);
    m_nMainCategory = MissionIndex::mainOf(m_nMsnIdx);
    m_nMsnCd = r.Int(1);
    m_nBfMsnIdx = r.Int(2);
    m_nGlCnt = r.Int(3);
    m_nItTp = static_cast<MoneyType>(r.Int(4));
    m_nItIdx = r.Int(5);
    m_nItNum = r.Int(6);
    m_bUIShow = r.Int(7) == 1;
    m_nDoubleVipLv = r.Int(8);
}

const std::string* MissionTableData::missionText() const {
    if (m_infoText) return &*m_infoText;
    const MissionCodeTable* condition = TableDataManager::instance().get_MissionCodeTable(m_nMsnCd);
    if (!condition) return nullptr;
    m_infoText = TextData::getMissionText(condition->text(), condition->replaceIndex(), m_nGlCnt);
    return &*m_infoText;
}

// ---- MissionCodeTable ----

MissionCodeTable::MissionCodeTable(RowReader& r) {
    m_nMsnCodeIdx = r.Int(0);
    m_sText = r.Str(1);
    m_nReplaceIndex = TextData::getMissionReplaceIDX(m_sText);
}

// ---- AchieveTableData ----

namespace {
AchieveData ReadAchieveData(RowReader& r) {
    // Locals fix the reading order; call arguments would be evaluated in unspecified order.
    const int32_t index = r.Int(0);
    const int32_t stars = r.Int(1);
    return AchieveData(index, stars);
}
}  // namespace

AchieveTableData::AchieveTableData(RowReader& r) : m_AchieveData(ReadAchieveData(r)) {
    m_MoneyType = static_cast<MoneyType>(r.Int(2));
    m_nItemID = r.Int(3);
    m_nItemCount = r.Int(4);
}
