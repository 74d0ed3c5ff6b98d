/*
 * Builds mission records from a server row or a bare index and judges their progress and reward
 * against the table row bound at construction. The reward gauges combine a count, an enter switch
 * and the day of the month.
 */
#include "events/missions/MissionData.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "net/ThirdPartyManager.h"
#include "player/account/UserMain.h"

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
    // Looked up in the body because m_pMissionTable is declared before m_nIDX, so an initializer
    // would run before the index is set.
    m_pMissionTable = Lookup(m_nIDX);
}

MissionData::MissionData(int32_t index) : MissionData(index, MissionSta::Open) {}

MissionData::MissionData(int32_t index, MissionSta state) : m_nIDX(index), m_state(state) {
    m_pMissionTable = Lookup(m_nIDX);
}

// The count replaces the old one. With a goal of 10, a count of 10 on an Open mission returns
// true; a later 12 returns false but reports the achievement again.
bool MissionData::upDateMissionCount(int32_t count) {
    m_nCount = count;
    if (!m_pMissionTable || count < m_pMissionTable->GlCount()) return false;
    const MissionSta before = m_state;
    m_state = MissionSta::Clear;
    if (const std::string* achievement = TableDataManager::instance().getAchievementID(m_nIDX))
        ThirdPartyManager::instance().sendAchievementCom(*achievement);
    return before == MissionSta::Open;
}

int64_t MissionData::rewardAmount() const {
    if (!m_pMissionTable) return 0;
    if (m_pMissionTable->type() == MissionType::DailyEvent && m_pMissionTable->code() == kClearTicketCode) {
        const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
        return vip ? vip->maxClrTk() : 0;
    }
    return m_pMissionTable->rewardNum();
}

MissionSpDungeonData::MissionSpDungeonData(SpDungeonType type, int32_t total, int32_t now, bool enterOn)
    : m_nTotalCnt(total < 1 ? 1 : total), m_nNowCnt(now), m_bEnterOn(enterOn), m_DungeonType(type) {}

// A m_nComDay of 0 matches no day of the month, so an unused gauge passes that test.
bool MissionSpDungeonData::isEnterEnable() const {
    return m_bEnterOn && m_nNowCnt >= m_nTotalCnt && m_nComDay != TodayOfMonth();
}
