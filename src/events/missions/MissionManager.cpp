#include "events/missions/MissionManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/rows/MissionTables.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "net/NetManager.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/UILobbyToDoList.h"
#include "screens/lobby/tutorial/TutoManager.h"

namespace {

int32_t Cell(const JsonValue& row, size_t i) {
    int32_t value = 0;
    if (row.is_array() && i < row.size()) JsonDecode::TryToInt(row[i], value);
    return value;
}

// The "Data" list inside a list wrapper of the reply; none when absent or not a list.
const JsonValue* WrappedList(const JsonValue& data, const char* key) {
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    if (it == data.end() || !it->is_object()) return nullptr;
    const auto list = it->find("Data");
    if (list == it->end() || !list->is_array()) return nullptr;
    return &*list;
}

int32_t StateRank(MissionSta state) {
    const auto i = static_cast<size_t>(state);
    return i < MissionManager::SortValue.size() ? MissionManager::SortValue[i] : 4;
}

bool IsSoulStoneReward(const MissionData& m) {
    return m.table() && m.table()->moneyType() == MoneyType::SoStn;
}

// Days locked until enough whole days have passed since the account was created.
bool LockDays(std::vector<MissionData>& list, int32_t daysSinceJoin) {
    bool claimable = false;
    for (MissionData& m : list) {
        if ((m.sta() == MissionSta::Open || m.sta() == MissionSta::Clear) &&
            MissionIndex::mainOf(m.idx()) > daysSinceJoin + 1)
            m.sta(MissionSta::Close);
        if (m.sta() == MissionSta::Clear) claimable = true;
    }
    return claimable;
}

}  // namespace

namespace {
GameContext::Member<MissionManager> g_member("MissionManager");
}  // namespace

namespace {
// Mission progress rides on successful replies.
const ReplyKeys::Registration kMissionReplyKey(ReplyKey::MsnLst,
                                               [](const JsonValue& list) { MissionManager::instance().updateMissionData(list); });
}  // namespace

MissionManager& MissionManager::instance() { return g_member.get(); }

void MissionManager::reset() {
    m_dailyEventRequests = 0;
    m_DailyEventMissionUpdateDel = nullptr;
    endAlertPopCalls = 0;
    m_AlramDelegate = nullptr;
    missionDataUpdates.clear();
    m_DialyMissionList.clear();
    m_TotalMissionList.clear();
    m_LoginMissionList.clear();
    m_DailyEventMissionList.clear();
    m_SpecialMissionList.clear();
    m_Challenge7MissionList.clear();
    m_ComeBackUserMsnMissionList.clear();
    m_bChallenge7Alram = false;
    m_bComeBackUserAlram = false;
    EventPopupType.clear();
    m_MissionSpDungeonDic.clear();
    spDungeonEnters.clear();
    AllMissionReciveDay = 0;
    m_LoadEndDel = nullptr;
    ToDoListUI = nullptr;
    SelectMissionData.reset();
    termMissionMoves.clear();
}

const std::vector<MissionData>& MissionManager::get_MissionList(MissionType type) const {
    static const std::vector<MissionData> kNone;
    const std::vector<MissionData>* list = m_DialyMissionList.find(type);
    return list ? *list : kNone;
}

void MissionManager::reciveMissionReward(const JsonValue& data) {
    if (data.is_object() && data.contains("ItTp")) {
        const auto kind = MoneyType(JsonDecode::toInt("ItTp", data));
        UserMain::instance().updateSeverPoint(kind, JsonDecode::toInt("ItIdx", data), JsonDecode::toLong("ItNum", data));
    }
    if (SelectMissionData) {
        const int32_t idx = SelectMissionData->idx();
        auto mark = [idx](std::vector<MissionData>& list) {
            for (MissionData& m : list)
                if (m.idx() == idx) m.sta(MissionSta::Complete);
        };
        for (auto& [type, list] : m_DialyMissionList) mark(list);
        mark(m_SpecialMissionList);
    }
    if (UILobbyToDoList* panel = ToDoListUI) panel->RefreshMissionInfo();
    // A reward may have brought a level or the pieces of a first evolution.
    TutoManager& tuto = TutoManager::instance();
    tuto.LevelLvUpTutoPlayCheck();
    tuto.Check_UnitFirstEvolution();
}

std::string MissionManager::SpDungeonFlagKey() { return std::to_string(UserMain::instance().UserID()) + "SpcDgnFlg"; }

void MissionManager::get_AllEventData(std::function<void()> del) {
    // The gauges survive a full load: their used-today day must not be forgotten.
    m_DialyMissionList.clear();
    m_TotalMissionList.clear();
    m_LoginMissionList.clear();
    m_DailyEventMissionList.clear();
    m_Challenge7MissionList.clear();
    m_ComeBackUserMsnMissionList.clear();
    m_SpecialMissionList.clear();
    m_DialyMissionList.set(MissionType::Daily, {});
    m_DialyMissionList.set(MissionType::Week, {});
    m_DialyMissionList.set(MissionType::Month, {});

    m_LoadEndDel = std::move(del);
    AllMissionReciveDay = TimeManager::GameNow().day();
    NetManager::instance().GetAllMissionData([this](const JsonValue& data) { ReceiveAllMissionData(data); });
}

void MissionManager::updateLoginMission(std::function<void()> del) {
    m_DailyEventMissionUpdateDel = std::move(del);
    NetManager::instance().GetMissionData(MissionType::LogInMission,
                                          [this](const JsonValue& data) { ReceiveLoginMissionData(data); });
}

void MissionManager::ReceiveLoginMissionData(const JsonValue& data) {
    m_LoginMissionList.clear();
    if (const JsonValue* rows = WrappedList(data, "InitMsnLst")) {
        // Only login missions join the list a login reload rebuilds.
        JsonValue logins = JsonValue::array();
        for (const JsonValue& row : *rows) {
            const MissionData mission(row);
            if (mission.table() && mission.table()->type() == MissionType::LogInMission) logins.push_back(row);
        }
        setMissionData(logins);
    }
    std::function<void()> done = std::move(m_DailyEventMissionUpdateDel);
    m_DailyEventMissionUpdateDel = nullptr;
    if (done) done();
}

const MissionData* MissionManager::getLoginDayMissionData() const {
    for (const MissionData& m : m_LoginMissionList)
        if (const MissionTableData* t = m.table(); t && (t->mainCategory() == 2 || t->mainCategory() == 3)) return &m;
    return nullptr;
}

void MissionManager::ReceiveAllMissionData(const JsonValue& data) {
    if (const JsonValue* rows = WrappedList(data, "InitMsnLst")) {
        setMissionData(*rows);
    } else {
        platform::Log::Error("ReceiveAllMissionData: no InitMsnLst mission list");
    }
    if (const JsonValue* gauges = WrappedList(data, "ProcMsnLst")) set_MissionSpDungeonData(*gauges);
    if (TimeManager* clock = TimeManager::instance()) clock->reciveDayMissionEventData();
    // Taken out first, so that a callback starting another full load keeps its own.
    std::function<void()> done = std::move(m_LoadEndDel);
    m_LoadEndDel = nullptr;
    if (done) done();
}

void MissionManager::setMissionData(const JsonValue& rows) {
    if (!rows.is_array()) return;
    for (const JsonValue& row : rows) {
        MissionData mission(row);
        const MissionTableData* table = mission.table();
        if (!table) continue;
        const auto type = static_cast<int32_t>(table->type());
        if (type < 0 || type > 14) continue;
        switch (table->type()) {
            case MissionType::Daily:
            case MissionType::Week:
            case MissionType::Month:
                m_DialyMissionList[table->type()].push_back(mission);
                break;
            case MissionType::LogInMission:
                m_LoginMissionList.push_back(mission);
                break;
            case MissionType::Challenge7:
                m_Challenge7MissionList.push_back(mission);
                break;
            case MissionType::ComeBackUserReward:
                m_ComeBackUserMsnMissionList.push_back(mission);
                break;
            case MissionType::DailyEvent:
                if (MissionIndex::mainOf(mission.idx()) != 8) m_DailyEventMissionList.push_back(mission);
                break;
            case MissionType::Special:
            case MissionType::Special_Add:
                m_SpecialMissionList.push_back(mission);
                break;
            case MissionType::OpenEvent: {
                const std::string* text = table->missionText();
                platform::Log::Error("makeOpenMissionList : " + std::to_string(mission.idx()) + " : " +
                                     (text ? *text : std::string()));
                break;
            }
            default:
                m_TotalMissionList.push_back(mission);
                break;
        }
    }
    sortDailyLists();
    sortTotalList();
    updateChallengeDay();
}

void MissionManager::sortDailyLists() {
    for (auto& [type, list] : m_DialyMissionList) {
        std::stable_sort(list.begin(), list.end(), [](const MissionData& a, const MissionData& b) {
            return static_cast<int32_t>(a.sta()) > static_cast<int32_t>(b.sta());
        });
    }
}

void MissionManager::sortTotalList() {
    std::stable_sort(m_TotalMissionList.begin(), m_TotalMissionList.end(),
                     [](const MissionData& a, const MissionData& b) {
                         const int32_t ra = StateRank(a.sta());
                         const int32_t rb = StateRank(b.sta());
                         if (ra != rb) return ra < rb;
                         return IsSoulStoneReward(a) && !IsSoulStoneReward(b);
                     });
}

void MissionManager::updateChallengeDay() {
    const TimeManager* clock = TimeManager::instance();
    const int32_t days = clock ? clock->getJoinAfterDay() : 0;
    m_bChallenge7Alram = LockDays(m_Challenge7MissionList, days);
    m_bComeBackUserAlram = LockDays(m_ComeBackUserMsnMissionList, days);
}

void MissionManager::set_MissionSpDungeonData(const JsonValue& rows) {
    if (!rows.is_array()) return;
    platform::Settings& settings = platform::Settings::instance();
    const std::string key = SpDungeonFlagKey();
    const int today = TimeManager::GameNow().day();
    // The day the daily gauge was used, kept only while it is today.
    auto usedDay = [&]() -> int32_t {
        if (!settings.HasKey(key)) return 0;
        const int saved = settings.GetInt(key);
        if (saved == today) return saved;
        settings.DeleteKey(key);
        return 0;
    };
    for (const JsonValue& row : rows) {
        if (!row.is_array() || row.empty()) continue;
        const int32_t t = Cell(row, 0);
        const auto type = static_cast<SpDungeonType>(t + 1);
        MissionSpDungeonData gauge(type, Cell(row, 1), Cell(row, 2), Cell(row, 3) == 0);
        if (t == 0) gauge.m_nComDay = usedDay();
        if (MissionSpDungeonData* held = m_MissionSpDungeonDic.find(type)) {
            held->m_nTotalCnt = gauge.m_nTotalCnt;
            held->m_nNowCnt = gauge.m_nNowCnt;
            held->m_bEnterOn = gauge.m_bEnterOn;
            if (t == 0) held->m_nComDay = gauge.m_nComDay;
        } else {
            m_MissionSpDungeonDic.set(type, gauge);
        }
    }
}
