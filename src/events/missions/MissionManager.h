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
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/missions/MissionData.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

class MissionScreen;

// The mission service: the player's missions by list and the special reward gauges, loaded in full
// at login, the progress
// that rides on replies, the claims, the badge and the go shortcuts.
class MissionManager {
public:
    static MissionManager& instance();

    // Forgets every mission, notes today's date on the game clock and asks for every mission
    // list; `del` (may be empty) runs once the reply has been applied.
    void get_AllEventData(std::function<void()> del);

    // Reloads the daily event missions (404 of their type); the reply re-arms the game clock's
    // daily event check.
    void updateDailyEventMission();
    void ReceiveMissionData(const JsonValue& data);

    // Reloads the login missions (404 of their type); `del` (may be empty) runs once they are in.
    void updateLoginMission(std::function<void()> del);
    void ReceiveLoginMissionData(const JsonValue& data);
    // The login calendar's mission: the first login mission of main category 2 or 3; none without.
    const MissionData* getLoginDayMissionData() const;

    // Back to just created (tests, restart).
    void reset();

    // ---- progress ----
    // Progress entries [mission index, count] that ride on a reply, banners allowed. The lists are
    // re-sorted and the badge listener told once, after the last entry.
    void updateMissionData(const JsonValue& list);
    // One progress entry.
    void updateMissionData(int32_t index, int32_t count, bool allowBanner);

    // ---- the badge ----
    // Recomputes the tab flags; true when any mission waits to be claimed.
    bool check_MissionAlramState();
    // Tabs daily (with the daily events), weekly, monthly, permanent (with the special chain).
    std::array<bool, 4> isComMissionTypes{};
    // The badge's listener: the first one given is kept until the next full load (later ones
    // are ignored) and told the current state at once.
    void addAlramDelegate(std::function<void(bool)> del);
    void updateAlramState();

    // ---- completion banners ----
    // Holds a banner back until a result screen or the draw result releases it.
    void addUIEndAlertPop(PopupData data);
    // Opens every held-back banner, in order, and forgets them.
    void showUIEndAlertPop();
    // Survives full loads.
    std::vector<PopupData> UICompletePopList;

    // ---- the special reward gauges ----
    // The gauge's reward taken: the daily gauge is also marked used for today, in the settings.
    void missionSpDungeonEnter(int32_t spType);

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

    // The list that holds a kind (the permanent list for OneTime, so kinds 0 to 3 are the mission
    // screen's four tabs); an empty one for OpenEvent and kinds outside the table.
    const std::vector<MissionData>& get_MissionList(MissionType type) const;
    const MissionData* getDialyMissionData(MissionType type, int32_t index) const;
    const MissionData* getDialyEvtMissionData(int32_t index) const;
    const MissionData* getTotalMissionData(int32_t index) const;
    const MissionData* getChallengeMissionData(int32_t index) const;
    const MissionData* getSpecialMissionData(int32_t index) const;
    // The current mission of the special chain, when there is one.
    const MissionData* get_SpecialMission() const {
        return m_SpecialMissionList.empty() ? nullptr : &m_SpecialMissionList.front();
    }
    const MissionData* SpecialMission() const { return get_SpecialMission(); }
    // The last stage of a normal world; 0 when the world has none.
    static int32_t get_WorldLastStageIndex(int32_t worldNum);
    // Drops a claimed mission from its list and tells the badge listener.
    void removeMission(const MissionData& mission);

    // ---- claims ----
    // The mission screen while it lives.
    eng::Ref<MissionScreen> MsnMainUI;
    // Set by the lobby's to-do panel that started the claim in flight: run (and dropped) once the
    // claim's reply is applied; empty when no claim of the panel is out.
    std::function<void()> ToDoListRefresh;
    std::optional<MissionData> SelectMissionData;
    // The standard 406 reply: notice, removal, the chain's next mission, the account's totals,
    // gauges and progress, then the screens that show missions.
    void reciveMissionReward(const JsonValue& data);

    // The go button of a mission, by mission code: the screen where it is played.
    void moveTermMissionUI(int32_t code);

    // Most rows one list reply or progress entries one reply may bring; the rest are dropped.
    static constexpr size_t kMaxRows = 2000;
    static constexpr size_t kMaxProgress = 1000;

private:
    void ReceiveAllMissionData(const JsonValue& data);
    void sortDailyLists();
    void sortTotalList();
    // One entry without the re-sort and the listener; says which of them it needs.
    struct Touched {
        bool daily = false;
        bool total = false;
        bool alram = false;
    };
    void applyProgress(int32_t index, int32_t count, bool allowBanner, Touched& touched);
    void finishProgress(const Touched& touched);
    void raiseBanner(int32_t index);
    void runMissionTriggers(int32_t index);

    std::function<void()> m_LoadEndDel;
    std::function<void(bool)> m_AlramDelegate;
};

// What the manager and the tutorial ask of the mission screen, which lives with the screens.
class MissionScreen : public UIBase {
public:
    virtual int32_t SelectMenuIndex() const = 0;
    // Draws a tab again (after a claim, or the reload after a refused one).
    virtual void MissionTypeChange(int32_t tab) = 0;
    // Scrolls the list so that the mission's row shows.
    virtual void TutoScroll(int32_t missionIndex) = 0;
};

// Whether a daily mission is done or not offered, for the automatic runs.
enum class AutoMsnLst : int32_t { Gold_Change = 1409, GOLD_DRAWITEM = 897, DailyDunGeaon = 385, TOWN_MISSION = 1153 };

class AutoMission : public eng::Component {
public:
    static AutoMission& instance();
    // True when the daily mission is absent from the daily list or its count reached its goal.
    bool CheckMission(int32_t index) const;
    bool CheckMission(const MissionData* mission) const;
    bool CheckMission(AutoMsnLst mission) const { return CheckMission(static_cast<int32_t>(mission)); }
};
