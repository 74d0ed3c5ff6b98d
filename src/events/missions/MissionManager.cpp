/*
 * Holds the player's missions in one list per group of types and keeps their order, the claimable
 * badge and the completion banners in step with server replies. A full load empties the lists,
 * asks the server and refills them through setMissionData; later replies go through applyProgress,
 * which changes single records, and finishProgress, which sorts and refreshes the badge once per
 * batch. Claiming a reward removes the mission and feeds its successor through the same progress
 * path. The lists hold records by value, so pointers handed out by the getters last only until the
 * list next changes.
 */
#include "events/missions/MissionManager.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/rows/MissionTables.h"
#include "data/wire/JsonDecode.h"
#include "data/rows/GetItemData.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "net/NetManager.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/WorldUIData.h"
#include "social/guild/GuildManager.h"
#include "social/town/TownManager.h"
#include "ui/TopUIControl.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {

int32_t Cell(const JsonValue& row, size_t i) {
    int32_t value = 0;
    if (row.is_array() && i < row.size()) JsonDecode::TryToInt(row[i], value);
    return value;
}

// The "Data" list inside a list wrapper of the reply; none when absent or not a list.
const JsonValue* WrappedList(const JsonValue& data, const char* key) {
    // Each level is checked before it is entered, so a reply of another shape gives null. The
    // result points into the reply and must not outlive it.
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    if (it == data.end() || !it->is_object()) return nullptr;
    const auto list = it->find("Data");
    if (list == it->end() || !list->is_array()) return nullptr;
    return &*list;
}

// A reply member, only when present and readable.
bool ReadInt(const JsonValue& data, const char* key, int32_t& out) {
    // The return value tells an absent member from a real 0, so callers can leave the player's
    // present value alone when the reply says nothing about it.
    const JsonValue* v = JsonDecode::member(data, key);
    return v && JsonDecode::TryToInt(*v, out);
}
bool ReadLong(const JsonValue& data, const char* key, int64_t& out) {
    const JsonValue* v = JsonDecode::member(data, key);
    return v && JsonDecode::TryToLong(*v, out);
}

// Whether every member of a row or entry is an integer (the server sends nothing else).
bool IntegerRow(const JsonValue& row, size_t least) {
    // Elements past the required ones are allowed but must be integers too: with least 3, [5, 1,
    // 0, 9] passes, while [5, 1] and [5, 1, "0"] fail.
    if (!row.is_array() || row.size() < least) return false;
    for (const JsonValue& v : row)
        if (!v.is_number_integer() && !v.is_number_unsigned()) return false;
    return true;
}

// At most `most` elements of an outside list are read; the rest go with one log line.
size_t Capped(const JsonValue& list, size_t most, const char* what) {
    // Callers loop up to the returned count, not the list's size, so an oversized reply costs
    // bounded work and a single log line.
    if (list.size() <= most) return list.size();
    platform::Log::Warning(std::string(what) + ": " + std::to_string(list.size()) + " entries, only the first " +
                           std::to_string(most) + " are read");
    return most;
}

// Returns the first match as a pointer into the vector. Adding, erasing or sorting can make it
// point elsewhere or nowhere, so use it at once.
MissionData* FindIn(std::vector<MissionData>& list, int32_t index) {
    for (MissionData& m : list)
        if (m.idx() == index) return &m;
    return nullptr;
}

const MissionData* FindIn(const std::vector<MissionData>& list, int32_t index) {
    for (const MissionData& m : list)
        if (m.idx() == index) return &m;
    return nullptr;
}

bool AnyClear(const std::vector<MissionData>& list) {
    return std::any_of(list.begin(), list.end(), [](const MissionData& m) { return m.sta() == MissionSta::Clear; });
}

// Lower ranks sort first. A state beyond the table ranks 4, and a negative one does too, because
// the cast to size_t turns it into a huge number.
int32_t StateRank(MissionSta state) {
    const auto i = static_cast<size_t>(state);
    return i < MissionManager::SortValue.size() ? MissionManager::SortValue[i] : 4;
}

bool IsSoulStoneReward(const MissionData& m) {
    return m.table() && m.table()->moneyType() == MoneyType::SoStn;
}

// Days locked until enough whole days have passed since the account was created.
bool LockDays(std::vector<MissionData>& list, int32_t daysSinceJoin) {
    // Day n opens once n - 1 days have passed: with daysSinceJoin 1, day 2 stays as it is (2 > 2
    // is false) and day 3 is closed (3 > 2). Complete missions are left alone, and nothing here
    // reopens a closed one.
    bool claimable = false;
    for (MissionData& m : list) {
        if ((m.sta() == MissionSta::Open || m.sta() == MissionSta::Clear) &&
            MissionIndex::mainOf(m.idx()) > daysSinceJoin + 1)
            m.sta(MissionSta::Close);
        // Tested after the lock, so a mission that reached its goal before its day does not count
        // as claimable.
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

// Waiting callbacks are dropped without being run, so whoever waits for a load or a refresh hears
// nothing after a reset.
void MissionManager::reset() {
    m_DailyEventMissionUpdateDel = nullptr;
    m_AlramDelegate = nullptr;
    isComMissionTypes = {};
    UICompletePopList.clear();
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
    AllMissionReciveDay = 0;
    m_LoadEndDel = nullptr;
    ToDoListRefresh = nullptr;
    MsnMainUI.reset();
    SelectMissionData.reset();
}

// Returns the live list, not a copy, so it changes with the next reply. Several types share one
// list: asking for OneTime also yields Always and Active missions, and the caller must filter if
// it wants one type. The static empty list gives the other cases something valid to refer to.
const std::vector<MissionData>& MissionManager::get_MissionList(MissionType type) const {
    static const std::vector<MissionData> kNone;
    switch (type) {
        case MissionType::Daily:
        case MissionType::Week:
        case MissionType::Month: {
            const std::vector<MissionData>* list = m_DialyMissionList.find(type);
            return list ? *list : kNone;
        }
        case MissionType::OneTime:
        case MissionType::Always:
        case MissionType::Active:
        case MissionType::OneTime_2:
        case MissionType::OneTime_3: return m_TotalMissionList;
        case MissionType::LogInMission: return m_LoginMissionList;
        case MissionType::DailyEvent: return m_DailyEventMissionList;
        case MissionType::Challenge7: return m_Challenge7MissionList;
        case MissionType::ComeBackUserReward: return m_ComeBackUserMsnMissionList;
        case MissionType::Special:
        case MissionType::Special_Add: return m_SpecialMissionList;
        case MissionType::OpenEvent: platform::Log::Warning("Get Mission List OpenEvent"); return kNone;
    }
    return kNone;
}

const MissionData* MissionManager::getDialyMissionData(MissionType type, int32_t index) const {
    const auto t = static_cast<int32_t>(type);
    // Only types 0 to 2 have a list in the dictionary; others are refused before the lookup.
    if (t < 0 || t > 2) return nullptr;
    const std::vector<MissionData>* list = m_DialyMissionList.find(type);
    return list ? FindIn(*list, index) : nullptr;
}

const MissionData* MissionManager::getDialyEvtMissionData(int32_t index) const {
    return FindIn(m_DailyEventMissionList, index);
}
const MissionData* MissionManager::getTotalMissionData(int32_t index) const { return FindIn(m_TotalMissionList, index); }
const MissionData* MissionManager::getChallengeMissionData(int32_t index) const {
    return FindIn(m_Challenge7MissionList, index);
}
const MissionData* MissionManager::getSpecialMissionData(int32_t index) const {
    return FindIn(m_SpecialMissionList, index);
}

int32_t MissionManager::get_WorldLastStageIndex(int32_t worldNum) {
    // Takes the last entry as the list orders it; a world without normal stages gives 0.
    const std::vector<int32_t> stages = TableDataManager::instance().get_WorldStageList(DungeonType::Normal, worldNum);
    return stages.empty() ? 0 : stages.back();
}

void MissionManager::removeMission(const MissionData& mission) {
    // The index is copied first because the argument may be an element of the very list it is
    // erased from, and the reference would no longer name it after the erase.
    const int32_t index = mission.idx();
    auto drop = [index](std::vector<MissionData>* list) {
        if (!list) return;
        const auto it = std::find_if(list->begin(), list->end(), [index](const MissionData& m) { return m.idx() == index; });
        if (it != list->end()) list->erase(it);
    };
    // The list is chosen from the type held in the index, so no table row is needed. Login,
    // seven-day and comeback missions are not removed here, but the badge is still refreshed.
    switch (MissionIndex::typeOf(index)) {
        case MissionType::Daily:
        case MissionType::Week:
        case MissionType::Month: drop(m_DialyMissionList.find(MissionIndex::typeOf(index))); break;
        case MissionType::OneTime:
        case MissionType::Always:
        case MissionType::Active:
        case MissionType::OneTime_2:
        case MissionType::OneTime_3: drop(&m_TotalMissionList); break;
        case MissionType::DailyEvent: drop(&m_DailyEventMissionList); break;
        case MissionType::Special:
        case MissionType::Special_Add: drop(&m_SpecialMissionList); break;
        default: break;
    }
    updateAlramState();
}

// The order matters: the popup is built from the selected mission while its record is still at
// hand, the mission then leaves its list, and its successor joins. Player values come next, so
// that the player bar, the mission screen and the tutorial checks at the end work with the new
// state. Each reply member is optional and skipped when absent.
void MissionManager::reciveMissionReward(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    // 1, 2: the notice of what the mission gives.
    if (SelectMissionData && SelectMissionData->table()) {
        const MissionTableData* table = SelectMissionData->table();
        UIManager::instance().make_GetItemPopup(
            GetItemData(table->moneyType(), table->rewardIdx(), SelectMissionData->rewardAmount(), -1));
    }
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    if (SelectMissionData) removeMission(*SelectMissionData);
    // The chain's next mission may already be at its goal: no banner for it.
    int32_t next = 0;
    if (ReadInt(data, "NextMsnIdx", next) && next > 0) {
        // Without an ExeCnt the next mission is entered with a count of 0.
        int32_t count = 0;
        ReadInt(data, "ExeCnt", count);
        updateMissionData(next, count, false);
    }
    bool grew = false;
    int32_t type = 0, item = 0;
    int64_t total = 0;
    if (ReadInt(data, "ItTp", type) && ReadLong(data, "ItNum", total)) {
        ReadInt(data, "ItIdx", item);
        grew = user.updateSeverPoint(MoneyType(type), item, total);
    }
    int64_t wtBell = 0;
    if (ReadLong(data, "WtBell", wtBell)) {
        // The old bell amount must be saved before the update below overwrites it.
        GameData::PreTeamWtBell = int32_t(user.playerPoint(MoneyType::WtBell));
        user.updateSeverPoint(MoneyType::WtBell, wtBell);
    }
    int32_t level = 0, exp = 0;
    const bool hasLevel = ReadInt(data, "UserLv", level);
    const bool hasExp = ReadInt(data, "UserExp", exp);
    // The call takes both values, so the one the reply leaves out is filled with the player's
    // present value. A reply with only UserExp keeps the level.
    if (hasLevel || hasExp) user.updatePlayerLvExp(hasLevel ? level : user.playerLv(), hasExp ? exp : user.playerExp());
    UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    // Run after the level update too, so the check over the units sees both the new item total and
    // the new level.
    if (grew) user.check_ActiveActionAllUnit();
    if (data.is_object()) {
        // Here both lists are handed over directly as arrays, whereas the full load finds them
        // inside a "Data" wrapper. Progress in MsnLst may raise banners, unlike the chained
        // mission above.
        if (const auto it = data.find("ProcMsnLst"); it != data.end()) set_MissionSpDungeonData(*it);
        if (const auto it = data.find("MsnLst"); it != data.end()) updateMissionData(*it);
    }
    // The screen is told to show its current tab again, since the claimed mission has just left
    // the list; nothing happens while no screen is set.
    if (MissionScreen* screen = MsnMainUI.get()) screen->MissionTypeChange(screen->SelectMenuIndex());
    // The callback is swapped out before it runs, so it fires once, and one that registers itself
    // again is not wiped afterwards.
    if (std::function<void()> refresh = std::exchange(ToDoListRefresh, nullptr)) refresh();
    // A reward may have brought a level or the pieces of a first evolution.
    Tutorial& tuto = Tutorial::instance();
    tuto.LevelLvUpTutoPlayCheck();
    tuto.Check_UnitFirstEvolution();
}

// The user id leads the key, so accounts on one device keep separate flags: user 42 gets
// "42SpcDgnFlg".
std::string MissionManager::SpDungeonFlagKey() { return std::to_string(UserMain::instance().UserID()) + "SpcDgnFlg"; }

void MissionManager::get_AllEventData(std::function<void()> del) {
    // The gauges and the held-back banners survive a full load: the used-today day must not be
    // forgotten. The badge's listener registers again when its bar is next shown.
    m_AlramDelegate = nullptr;
    m_DialyMissionList.clear();
    m_TotalMissionList.clear();
    m_LoginMissionList.clear();
    m_DailyEventMissionList.clear();
    m_Challenge7MissionList.clear();
    m_ComeBackUserMsnMissionList.clear();
    m_SpecialMissionList.clear();
    // The three lists are put back empty, so a lookup finds a list for each of them even before
    // the reply arrives.
    m_DialyMissionList.set(MissionType::Daily, {});
    m_DialyMissionList.set(MissionType::Week, {});
    m_DialyMissionList.set(MissionType::Month, {});

    // Stored before the request goes out, so it is in place whenever the reply handler runs. One
    // callback is held at a time: a second load started before the reply replaces it.
    m_LoadEndDel = std::move(del);
    AllMissionReciveDay = TimeManager::GameNow().day();
    // The handler captures this, so the manager has to exist when the reply comes.
    NetManager::instance().GetAllMissionData([this](const JsonValue& data) { ReceiveAllMissionData(data); });
}

void MissionManager::updateLoginMission(std::function<void()> del) {
    // One callback is held here as well; a second call before the reply replaces the first.
    m_DailyEventMissionUpdateDel = std::move(del);
    NetManager::instance().GetMissionData(MissionType::LogInMission,
                                          [this](const JsonValue& data) { ReceiveLoginMissionData(data); });
}

void MissionManager::ReceiveLoginMissionData(const JsonValue& data) {
    m_LoginMissionList.clear();
    if (const JsonValue* rows = WrappedList(data, "InitMsnLst")) {
        // Only login missions join the list a login reload rebuilds.
        JsonValue logins = JsonValue::array();
        // setMissionData appends to whichever list a row's type selects. An unfiltered reply would
        // add a second copy of each daily mission, because only the login list was emptied above.
        for (const JsonValue& row : *rows) {
            const MissionData mission(row);
            if (mission.table() && mission.table()->type() == MissionType::LogInMission) logins.push_back(row);
        }
        setMissionData(logins);
    }
    // Moved out before the call, so a callback that starts another login reload keeps its new one.
    // It runs even when the reply held no list, so the waiting caller is not left hanging.
    std::function<void()> done = std::move(m_DailyEventMissionUpdateDel);
    m_DailyEventMissionUpdateDel = nullptr;
    if (done) done();
}

// Gives the first login mission in main category 2 or 3, in the order the server sent them, or
// null when there is none or the table row is missing.
const MissionData* MissionManager::getLoginDayMissionData() const {
    for (const MissionData& m : m_LoginMissionList)
        if (const MissionTableData* t = m.table(); t && (t->mainCategory() == 2 || t->mainCategory() == 3)) return &m;
    return nullptr;
}

void MissionManager::ReceiveAllMissionData(const JsonValue& data) {
    if (const JsonValue* rows = WrappedList(data, "InitMsnLst")) {
        setMissionData(*rows);
    } else {
        // A missing list is logged but does not stop the load: the clock is still told and the
        // callback still runs, with the lists left empty.
        platform::Log::Error("ReceiveAllMissionData: no InitMsnLst mission list");
    }
    if (const JsonValue* gauges = WrappedList(data, "ProcMsnLst")) set_MissionSpDungeonData(*gauges);
    if (TimeManager* clock = TimeManager::instance()) clock->reciveDayMissionEventData();
    // Taken out first, so that a callback starting another full load keeps its own.
    std::function<void()> done = std::move(m_LoadEndDel);
    m_LoadEndDel = nullptr;
    if (done) done();
}

// Appends without looking for duplicates, so a caller must first empty each list its rows can
// reach. A bad row is skipped alone and the rest are still read. Sorting, badge and day locks
// follow once, after the last row.
void MissionManager::setMissionData(const JsonValue& rows) {
    if (!rows.is_array()) return;
    const size_t count = Capped(rows, kMaxRows, "setMissionData");
    for (size_t i = 0; i < count; ++i) {
        const JsonValue& row = rows[i];
        if (!IntegerRow(row, 3)) {
            platform::Log::Warning("setMissionData: skipped a row that is not three integers: " + JsonDump(row));
            continue;
        }
        MissionData mission(row);
        const MissionTableData* table = mission.table();
        // A mission without a table row has no type or goal, so it is not kept.
        if (!table) continue;
        const auto type = static_cast<int32_t>(table->type());
        // A type outside 0 to 14 would otherwise fall into the default case and join the total
        // list.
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
                // Daily events whose main number is 8 are kept out here, and applyProgress leaves
                // them out in the same way. Both tests must agree, or progress would add back what
                // the load refused.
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
    updateAlramState();
    updateChallengeDay();
}

void MissionManager::sortDailyLists() {
    for (auto& [type, list] : m_DialyMissionList) {
        // Higher states come first: 0, 1, 3, 1 becomes 3, 1, 1, 0. The sort is stable, so missions
        // in the same state keep their earlier order.
        std::stable_sort(list.begin(), list.end(), [](const MissionData& a, const MissionData& b) {
            return static_cast<int32_t>(a.sta()) > static_cast<int32_t>(b.sta());
        });
    }
}

void MissionManager::sortTotalList() {
    std::stable_sort(m_TotalMissionList.begin(), m_TotalMissionList.end(),
                     [](const MissionData& a, const MissionData& b) {
                         // The state's rank decides first; among equal ranks, soul stone rewards
                         // lead. Two soul stone missions compare equal, as a sort comparison
                         // requires, and keep their earlier order.
                         const int32_t ra = StateRank(a.sta());
                         const int32_t rb = StateRank(b.sta());
                         if (ra != rb) return ra < rb;
                         return IsSoulStoneReward(a) && !IsSoulStoneReward(b);
                     });
}

void MissionManager::updateChallengeDay() {
    const TimeManager* clock = TimeManager::instance();
    // Without a clock the days count as 0, which leaves just day 1 unlocked.
    const int32_t days = clock ? clock->getJoinAfterDay() : 0;
    m_bChallenge7Alram = LockDays(m_Challenge7MissionList, days);
    m_bComeBackUserAlram = LockDays(m_ComeBackUserMsnMissionList, days);
}

// Merges the rows into the held gauges and does not clear the rest: a gauge the reply leaves out
// keeps its values. That lets this serve both the full load and the small lists that come with a
// claimed reward.
void MissionManager::set_MissionSpDungeonData(const JsonValue& rows) {
    if (!rows.is_array()) return;
    platform::Settings& settings = platform::Settings::instance();
    const std::string key = SpDungeonFlagKey();
    const int today = TimeManager::GameNow().day();
    // The day the daily gauge was used, kept only while it is today.
    auto usedDay = [&]() -> int32_t {
        if (!settings.HasKey(key)) return 0;
        const int saved = settings.GetInt(key);
        // With 14 saved and today the 15th, the key is deleted and 0 is returned, so the gauge can
        // be used again. With 15 saved, the gauge stays used after a restart.
        if (saved == today) return saved;
        settings.DeleteKey(key);
        return 0;
    };
    const size_t count = Capped(rows, kMaxRows, "set_MissionSpDungeonData");
    for (size_t i = 0; i < count; ++i) {
        const JsonValue& row = rows[i];
        // An empty row is passed over silently; a row with too few or non-integer elements is
        // logged.
        if (!row.is_array() || row.empty()) continue;
        if (!IntegerRow(row, 4)) {
            platform::Log::Warning("set_MissionSpDungeonData: skipped a row that is not four integers: " + JsonDump(row));
            continue;
        }
        const int32_t t = Cell(row, 0);
        if (t < 0 || t > 2) continue;
        // The reply counts gauges from 0 and the enum from 1, so row type 2 becomes value 3. The
        // tests on t below use the reply's number.
        const auto type = static_cast<SpDungeonType>(t + 1);
        // The fourth element is inverted: 0 means the gauge may be entered, any other value that
        // it may not.
        MissionSpDungeonData gauge(type, Cell(row, 1), Cell(row, 2), Cell(row, 3) == 0);
        if (t == 0) gauge.m_nComDay = usedDay();
        if (MissionSpDungeonData* held = m_MissionSpDungeonDic.find(type)) {
            // Fields are copied one by one, so the used day is overwritten only for row type 0,
            // whose day was just read from the settings.
            held->m_nTotalCnt = gauge.m_nTotalCnt;
            held->m_nNowCnt = gauge.m_nNowCnt;
            held->m_bEnterOn = gauge.m_bEnterOn;
            if (t == 0) held->m_nComDay = gauge.m_nComDay;
        } else {
            m_MissionSpDungeonDic.set(type, gauge);
        }
    }
}

void MissionManager::updateDailyEventMission() {
    NetManager::instance().GetMissionData(MissionType::DailyEvent,
                                          [this](const JsonValue& data) { ReceiveMissionData(data); });
}

void MissionManager::ReceiveMissionData(const JsonValue& data) {
    // Emptied even when the reply carries no list, so old events do not linger.
    m_DailyEventMissionList.clear();
    if (const JsonValue* rows = WrappedList(data, "InitMsnLst")) {
        JsonValue events = JsonValue::array();
        const size_t count = Capped(*rows, kMaxRows, "ReceiveMissionData");
        for (size_t i = 0; i < count; ++i)
            if (MissionIndex::typeOf(Cell((*rows)[i], 0)) == MissionType::DailyEvent) events.push_back((*rows)[i]);
        setMissionData(events);
    }
    // Told last, once the daily event list has its new content.
    if (TimeManager* clock = TimeManager::instance()) clock->reciveDayMissionEventData();
}

// ---- progress ----

void MissionManager::updateMissionData(const JsonValue& list) {
    if (!list.is_array()) return;
    // Collects which lists changed across the batch. Ten daily entries lead to one sort and one
    // badge refresh instead of ten.
    Touched touched;
    const size_t count = Capped(list, kMaxProgress, "updateMissionData");
    for (size_t i = 0; i < count; ++i) {
        const JsonValue& entry = list[i];
        // Empty entries are ignored without a log line; other malformed ones are logged and
        // skipped.
        if (entry.is_array() && entry.empty()) continue;
        if (!IntegerRow(entry, 2)) {
            platform::Log::Warning("updateMissionData: skipped an entry that is not two integers: " + JsonDump(entry));
            continue;
        }
        applyProgress(Cell(entry, 0), Cell(entry, 1), true, touched);
    }
    finishProgress(touched);
}

void MissionManager::updateMissionData(int32_t index, int32_t count, bool allowBanner) {
    Touched touched;
    applyProgress(index, count, allowBanner, touched);
    finishProgress(touched);
}

void MissionManager::finishProgress(const Touched& touched) {
    // Sorting waits until the whole batch is applied, as it moves records around. The badge comes
    // last and is refreshed at most once.
    if (touched.daily) sortDailyLists();
    if (touched.total) sortTotalList();
    if (touched.daily || touched.total || touched.alram) updateAlramState();
}

// Finds or adds the record, stores the count and notes in touched what has to be sorted or
// refreshed. Leaving the switch by break goes on to the banner and triggers; a return inside it
// skips both.
void MissionManager::applyProgress(int32_t index, int32_t count, bool allowBanner, Touched& touched) {
    // The type sits in the high bits of the index, so the list can be chosen without a record.
    const int32_t type = index >> MissionIndex::kTypeShift;
    if (type < 0 || type > 14) return;
    // Checked before a record is made, so held does not add a mission without a table row.
    if (!TableDataManager::instance().get_MissionTableData(index)) return;
    // The record in its list, added when it is new (count 0, Open).
    auto held = [index](std::vector<MissionData>& list) -> MissionData& {
        if (MissionData* m = FindIn(list, index)) return *m;
        list.emplace_back(index);
        return list.back();
    };
    bool cleared = false;
    switch (static_cast<MissionType>(type)) {
        case MissionType::Daily:
        case MissionType::Week:
        case MissionType::Month:
            cleared = held(m_DialyMissionList[static_cast<MissionType>(type)]).upDateMissionCount(count);
            touched.daily = true;
            break;
        case MissionType::LogInMission:
        case MissionType::ComeBackUserReward: return;
        case MissionType::DailyEvent:
            if (MissionIndex::mainOf(index) == 8) return;
            cleared = held(m_DailyEventMissionList).upDateMissionCount(count);
            break;
        case MissionType::OpenEvent:
            platform::Log::Error("updateMissionData OpenEvent : " + std::to_string(index));
            return;
        case MissionType::Challenge7:
            // Progress never adds a seven-day mission. The locks are applied again straight away,
            // because storing a count at the goal sets Clear: a day 5 mission finished on day 3
            // goes to Clear and then back to Close.
            if (MissionData* m = FindIn(m_Challenge7MissionList, index)) {
                m->upDateMissionCount(count);
                updateChallengeDay();
            }
            return;
        case MissionType::Special:
        case MissionType::Special_Add:
            if (MissionData* m = FindIn(m_SpecialMissionList, index)) {
                cleared = m->upDateMissionCount(count);
                touched.alram = true;
                break;
            }
            // Only one special mission is current at a time: a new one comes without a banner.
            if (m_SpecialMissionList.empty()) {
                m_SpecialMissionList.emplace_back(index);
                m_SpecialMissionList.back().upDateMissionCount(count);
                touched.alram = true;
            }
            return;
        default:
            cleared = held(m_TotalMissionList).upDateMissionCount(count);
            touched.total = true;
            break;
    }
    // True only on the step from Open to Clear, so a server repeating the same count raises
    // neither a second banner nor a second trigger.
    if (!cleared) return;
    // The triggers below run even when the banner is held back, so a chained mission that starts
    // at its goal still drives the tutorial.
    if (allowBanner && UIManager::instance().NowUiBase()) raiseBanner(index);
    runMissionTriggers(index);
}

void MissionManager::raiseBanner(int32_t index) {
    const UIBase* top = UIManager::instance().NowUiBase();
    if (!top) return;
    PopupData banner{std::string()};
    banner.set_Object(index);
    // The screen on top decides. Over the rank battle entry and the gacha the banner is stored
    // until showUIEndAlertPop; over the total mission list it is dropped; elsewhere it opens at
    // once.
    switch (top->uiInfoType()) {
        case UI_InfoType::RankBattle_GameEnter:
        case UI_InfoType::GachaUI: addUIEndAlertPop(std::move(banner)); return;
        case UI_InfoType::MissionList_TotalMission: return;
        default: PopUpManager::instance().addPopDialog(PopUpUI::MissionComPopup, std::move(banner)); return;
    }
}

void MissionManager::runMissionTriggers(int32_t index) {
    Tutorial& tuto = Tutorial::instance();
    // These two lead their tutorials only once per account.
    auto once = [&tuto](int bit) {
        // A failed check ends the trigger for this mission; a passed check sets the flag before
        // the tutorial is started.
        if (!tuto.Get_TutoFlagCheck(bit)) return false;
        tuto.Set_TutoFlag(bit);
        return true;
    };
    // The index is tested first, so the flag is used up only by its own mission. Other missions
    // skip both lines.
    if (index == 1025 && !once(Tutorial::TUTO_MISSION_1025)) return;
    if (index == 897 && !once(Tutorial::TUTO_MISSION_897)) return;
    const std::string key = "MSNIDX_" + std::to_string(index);
    // Mission 897 takes the level-up check even when no tutorial is playing; other missions do so
    // only during one. Mission 1025 gives the key "MSNIDX_1025".
    if (tuto.IsPlay() || index == 897)
        tuto.TutoLvUpCheck(key);
    else
        tuto.TutoStoryStartCheck(key);
}

// ---- the badge ----

bool MissionManager::check_MissionAlramState() {
    // Rebuilt from nothing on each call, since claiming a reward has to be able to switch a flag
    // off. Flags 0 to 2 follow the daily, weekly and monthly lists, and flag 3 serves both the
    // total and the special missions.
    isComMissionTypes = {};
    for (int t = 0; t <= 2; ++t)
        if (const std::vector<MissionData>* list = m_DialyMissionList.find(static_cast<MissionType>(t)); list && AnyClear(*list))
            isComMissionTypes[size_t(t)] = true;
    // Daily events share flag 0 with the daily missions, so they are searched only if that flag is
    // still off.
    if (!isComMissionTypes[0] && AnyClear(m_DailyEventMissionList)) isComMissionTypes[0] = true;
    if (AnyClear(m_TotalMissionList)) {
        isComMissionTypes[3] = true;
        return true;
    }
    if (isComMissionTypes[0] || isComMissionTypes[1] || isComMissionTypes[2]) return true;
    // Special missions are looked at only when nothing before them is claimable.
    if (AnyClear(m_SpecialMissionList)) {
        isComMissionTypes[3] = true;
        return true;
    }
    return false;
}

void MissionManager::addAlramDelegate(std::function<void(bool)> del) {
    // The first listener stays: a later one is ignored until a reset or a full load clears the
    // slot. The update that follows gives the held listener the present state at once.
    if (!m_AlramDelegate) m_AlramDelegate = std::move(del);
    updateAlramState();
}

void MissionManager::updateAlramState() {
    // Computed even without a listener, because the check also refreshes isComMissionTypes.
    const bool on = check_MissionAlramState();
    if (m_AlramDelegate) m_AlramDelegate(on);
}

// ---- completion banners ----

void MissionManager::addUIEndAlertPop(PopupData data) { UICompletePopList.push_back(std::move(data)); }

void MissionManager::showUIEndAlertPop() {
    // Taken out first: a banner opened here must not find itself held again.
    std::vector<PopupData> held = std::move(UICompletePopList);
    // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly
    // before new banners can be added.
    UICompletePopList.clear();
    for (PopupData& banner : held) PopUpManager::instance().addPopDialog(PopUpUI::MissionComPopup, std::move(banner));
}

// ---- the special reward gauges ----

void MissionManager::missionSpDungeonEnter(int32_t spType) {
    const auto type = static_cast<SpDungeonType>(spType);
    MissionSpDungeonData* gauge = m_MissionSpDungeonDic.find(type);
    if (!gauge) return;
    // Shuts the gauge locally at once; it opens again when a later gauge row carries the switch. A
    // type without a gauge is ignored.
    gauge->m_bEnterOn = false;
    if (type != SpDungeonType::SpDaily) return;
    gauge->m_nComDay = TimeManager::GameNow().day();
    // The day is also saved in the settings, so set_MissionSpDungeonData can restore it after a
    // restart.
    platform::Settings::instance().SetInt(SpDungeonFlagKey(), gauge->m_nComDay);
}

// ---- the go shortcut ----

void MissionManager::moveTermMissionUI(int32_t code) {
    UIManager& ui = UIManager::instance();
    PopUpManager& popups = PopUpManager::instance();
    UserMain& user = UserMain::instance();
    NetManager& net = NetManager::instance();
    auto open = [&ui](UI_InfoType screen) {
        ui.Dismiss_UI();
        ui.addUIMenu(screen);
    };
    switch (code) {
        case 1:
            GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::Scenario, DungeonType::Normal);
            open(UI_InfoType::NormalWorld);
            return;
        case 2:
            // Elite needs at least one star on the last normal stage of world 1; without it a
            // timed notice appears and the present screen stays.
            if (user.get_StageStarNum(get_WorldLastStageIndex(1)) == 0) {
                popups.addTimePopDialog(TextData::StageUIText.get(12));
                return;
            }
            GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::Scenario, DungeonType::Elite);
            open(UI_InfoType::EliteWorld);
            return;
        case 3: open(UI_InfoType::DailyDungeon); return;
        case 4: open(UI_InfoType::EquipDungeon); return;
        case 5:
            net.Send_PvpEnter([](const JsonValue& reply) { RankBattleManager::instance().setRankUserBattleDataOpenUI(reply); });
            return;
        case 6:
        case 13:
        case 21:
            // checkMenuEnter is asked before open, so a refusal leaves the present screen in
            // place.
            if (popups.checkMenuEnter(25, 3)) open(UI_InfoType::ElbaUI);
            return;
        case 7:
        case 16: open(UI_InfoType::GachaUI); return;
        case 8:
        case 10:
            if (user.check_UnitUIOpen(true)) open(UI_InfoType::UnitUI);
            return;
        case 9:
            net.Send_TownEnter([](const JsonValue& reply) { TownManager::instance().Receive_TownUIOpen(reply); });
            return;
        case 11: popups.addPopDialog(PopUpUI::ChargeGoldPopUp, std::nullopt); return;
        case 12:
            // A guild index of 0 leads to the guild list; any other opens the guild's main screen.
            if (popups.checkMenuEnter(20, 13)) open(user.GuildIdx() != 0 ? UI_InfoType::GuildMain : UI_InfoType::GuildList);
            return;
        case 17:
            if (popups.checkMenuEnter(17, 10)) open(UI_InfoType::TimeTowerUI);
            return;
        case 18: net.Send_RankBattle15Enter(&RankBattle15Manager::setRankUserBattle15DataOpenUI); return;
        case 324:
            // With no star on stage 68 the shortcut ends without a notice or a request.
            if (user.get_StageStarNum(68) == 0) return;
            net.Send_FreCmyEnter(false, [](const JsonValue& reply) {
                FreeCompanyManager_2& company = FreeCompanyManager_2::instance();
                // Started only when the reply is accepted; otherwise the player stays on the
                // present screen.
                if (company.Receive_FreeCompanyEnter(reply)) company.startFreeCompany();
            });
            return;
        default: return;
    }
}

// ---- AutoMission ----

namespace {
GameContext::Scene<AutoMission> g_autoMission("AutoMission");
}  // namespace

AutoMission& AutoMission::instance() {
    // An object waiting to be destroyed counts as gone, so a new one is made instead of returning
    // a component about to vanish. The new one is registered for the next call and survives scene
    // loads.
    if (AutoMission* m = g_autoMission.get(); m && !m->object()->pendingDestroy()) return *m;
    eng::Object* object = eng::Object::Create("AutoMission");
    object->DontDestroyOnLoad();
    AutoMission* mission = object->AddComponent<AutoMission>();
    g_autoMission.set(mission);
    return *mission;
}

bool AutoMission::CheckMission(int32_t index) const {
    // A daily mission that was claimed has been removed from its list, so the lookup gives null
    // and the mission counts as done.
    return CheckMission(MissionManager::instance().getDialyMissionData(MissionType::Daily, index));
}

bool AutoMission::CheckMission(const MissionData* mission) const {
    if (!mission) return true;
    const MissionTableData* table = mission->table();
    // Goes by the count, not the state: with a goal of 3, a count of 3 is done whether or not the
    // reward was claimed. A mission without a table row counts as done too.
    return !table || mission->Count() >= table->GlCount();
}
