#include "events/missions/MissionData.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"

namespace {

int32_t Cell(const JsonValue& row, size_t i) {
    int32_t value = 0;
    if (row.is_array() && i < row.size()) JsonDecode::TryToInt(row[i], value);
    return value;
}

const MissionTableData* Lookup(int32_t index) { return TableDataManager::instance().get_MissionTableData(index); }

int TodayOfMonth() { return TimeManager::GameNow().day(); }

}  // namespace

MissionData::MissionData(const JsonValue& row)
    : m_nIDX(Cell(row, 0)), m_nCount(Cell(row, 1)), m_state(static_cast<MissionSta>(Cell(row, 2))) {
    m_pMissionTable = Lookup(m_nIDX);
}

MissionData::MissionData(int32_t index) : MissionData(index, MissionSta::Open) {}

MissionData::MissionData(int32_t index, MissionSta state) : m_nIDX(index), m_state(state) {
    m_pMissionTable = Lookup(m_nIDX);
}

MissionSpDungeonData::MissionSpDungeonData(SpDungeonType type, int32_t total, int32_t now, bool enterOn)
    : m_nTotalCnt(total < 1 ? 1 : total), m_nNowCnt(now), m_bEnterOn(enterOn), m_DungeonType(type) {}

bool MissionSpDungeonData::isEnterEnable() const {
    return m_bEnterOn && m_nNowCnt >= m_nTotalCnt && m_nComDay != TodayOfMonth();
}
