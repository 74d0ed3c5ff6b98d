#pragma once
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/MissionType.h"
#include "data/rows/StageEnums.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "events/missions/MissionData.h"

class UILobbyToDoList;

// The mission service: the player's missions by list and the special reward gauges, loaded in full
// at login. Claims, progress banners and the mission screens come later.
class MissionManager {
public:
    static MissionManager& instance();

    // Forgets every mission, notes today's date on the game clock and asks for every mission
    // list; `del` (may be empty) runs once the reply has been applied.
    void get_AllEventData(std::function<void()> del);

    // Asks the server for the missions of the daily event kind; the reply re-arms the game clock's
    // daily event check.
    void updateDailyEventMission() { ++m_dailyEventRequests; }

    // Reloads the login missions (404 of their type); `del` (may be empty) runs once they are in.
    void updateLoginMission(std::function<void()> del);
    void ReceiveLoginMissionData(const JsonValue& data);
    // The login calendar's mission: the first login mission of main category 2 or 3; none without.
    const MissionData* getLoginDayMissionData() const;

    int dailyEventRequests() const { return m_dailyEventRequests; }
    // Back to just created (tests, restart).
    void reset();

    // ---- stand-in until the missions land: progress rows [mission index, value] that the server
    // piggy-backs on a reply, recorded as JSON text ----
    void updateMissionData(const JsonValue& list) { missionDataUpdates.push_back(JsonDump(list)); }
    std::vector<std::string> missionDataUpdates;

    // ---- stand-in until the mission rewards land: whether a mission reward waits (the guide's
    // hint); settable by tests ----
    bool m_bMissionAlramState = false;
    bool check_MissionAlramState() const { return m_bMissionAlramState; }
    // ---- end of mission reward stand-in ----

    // The reward badge's listener: the first one given is kept (later ones are ignored) and told
    // the current state at once.
    void addAlramDelegate(std::function<void(bool)> del) {
        if (!m_AlramDelegate) m_AlramDelegate = std::move(del);
        if (m_AlramDelegate) m_AlramDelegate(m_bMissionAlramState);
    }

    // ---- stand-in until the mission-complete popups land: a result screen's call to show the
    // popups queued during the battle, counted ----
    void showUIEndAlertPop() { ++endAlertPopCalls; }
    int endAlertPopCalls = 0;

    // ---- stand-in until the special-dungeon missions land: each entry of a special dungeon, by
    // the world's special type, recorded ----
    void missionSpDungeonEnter(int32_t spType) { spDungeonEnters.push_back(spType); }
    std::vector<int32_t> spDungeonEnters;

    // ---- the mission lists ----
    // Rank of each state (by state value) in the permanent list: Clear, Open, Close, Complete.
    static constexpr std::array<int32_t, 7> SortValue{1, 0, 3, 2, 4, 4, 4};

    // Daily, Week and Month after every full load.
    OrderedMap<MissionType, std::vector<MissionData>> m_DialyMissionList;
    std::vector<MissionData> m_TotalMissionList;  // OneTime, Always, Active, OneTime_2, OneTime_3
    std::vector<MissionData> m_LoginMissionList;
    std::function<void()> m_DailyEventMissionUpdateDel;  // the pending login reload's callback
    std::vector<MissionData> m_DailyEventMissionList;
    std::vector<MissionData> m_SpecialMissionList;  // Special, Special_Add
    std::vector<MissionData> m_Challenge7MissionList;
    std::vector<MissionData> m_ComeBackUserMsnMissionList;
    bool m_bChallenge7Alram = false;
    bool m_bComeBackUserAlram = false;
    bool onChallengeAlram() const { return m_bChallenge7Alram; }
    bool onComeBackUserAlram() const { return m_bComeBackUserAlram; }
    // The lists the seven-day screen (75) shows next, oldest first: the lobby enqueues the one it
    // opens that screen for.
    std::deque<MissionType> EventPopupType;

    OrderedMap<SpDungeonType, MissionSpDungeonData> m_MissionSpDungeonDic;
    const MissionSpDungeonData* get_MissionSpDungeonData(SpDungeonType type) const {
        return m_MissionSpDungeonDic.find(type);
    }

    // Day of the month (game clock) of the last full load; 0 before the first.
    int32_t AllMissionReciveDay = 0;

    // Appends server rows [index, count, state] to their lists, then re-sorts and re-locks days.
    void setMissionData(const JsonValue& rows);
    // Applies gauge rows [type - 1, total, now, used flag].
    void set_MissionSpDungeonData(const JsonValue& rows);
    // Locks the seven-day and come-back days not yet reached and recomputes their claimable flags.
    void updateChallengeDay();

    // The saved-setting key of the day the daily gauge was used.
    static std::string SpDungeonFlagKey();

    // The missions of a daily-list kind (Daily, Week, Month); empty for any other kind.
    const std::vector<MissionData>& get_MissionList(MissionType type) const;
    // The first special mission, when there is one.
    const MissionData* SpecialMission() const {
        return m_SpecialMissionList.empty() ? nullptr : &m_SpecialMissionList.front();
    }

    // ---- the lobby's to-do panel and the mission it claims (a claim's reply refreshes it) ----
    UILobbyToDoList* ToDoListUI = nullptr;
    std::optional<MissionData> SelectMissionData;

    // ---- stand-in until the mission rewards land: a 406 reply applies the granted total
    // ("ItTp", "ItIdx", "ItNum"), marks the claimed mission Complete and refreshes the to-do panel;
    // no reward popup yet ----
    void reciveMissionReward(const JsonValue& data);
    // ---- stand-in until the mission shortcuts land: each shortcut asked for, by mission code,
    // recorded ----
    void moveTermMissionUI(int32_t code) { termMissionMoves.push_back(code); }
    std::vector<int32_t> termMissionMoves;

private:
    void ReceiveAllMissionData(const JsonValue& data);
    void sortDailyLists();
    void sortTotalList();

    std::function<void()> m_LoadEndDel;
    std::function<void(bool)> m_AlramDelegate;
    int m_dailyEventRequests = 0;
};
