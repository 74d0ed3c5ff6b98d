#pragma once
// The live-event service: the event lists loaded at login, the server's system-operated constants
// (timed sales, bonuses and all-open switches) and which of them is running. Claims, alarms,
// popups and the VIP shop lists come with the event screens.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventRecords.h"
#include "toolkit/TextMesh.h"

// What a system-operated constant's index means.
enum class ConType : int32_t {
    NORMAL = 0,     // the index names a content switch or bonus
    SKIN_SALE = 1,  // the index is a skin index (unit id << 4 | skin number); the value a percent off
};

namespace eng {
class Object;
}

// One system-operated constant: a value that holds for one kind and index inside a time window.
struct SysOpConEvtData {
    ConType conTp = ConType::NORMAL;
    int32_t conIdx = 0;
    int32_t conVal = 0;
    eng::DateTime Event_STime;
    eng::DateTime Event_ETime;

    // True strictly inside the window on the game clock: false at the start and end instants.
    bool Chk_EventTime() const;
};

class EventManager {
public:
    static EventManager& instance();

    // Empties the title, login, mission, buy-cash, shop, trade, buff and package event lists and
    // the constants; growth events, attendance values and the first-purchase record stay.
    void initEvent();
    // Asks for every event list; `del` (may be empty) runs once the lists have been read, before
    // the constants, the attendance draw and the first-purchase record of the same reply.
    void set_EventData(std::function<void()> del);

    // Back to just created (restart, tests).
    void reset();

    // ---- event lists ----
    std::vector<EventTitleData> m_EventTItleList;
    std::vector<LoginEventData> m_LoginEventList;
    std::vector<MissionEventData> m_MissionEventList;
    std::vector<BuyCashEventData> m_BuyCashEventList;
    std::vector<ShopEventData> m_ShopEventList;
    std::vector<TradeEventData> m_TradeEventList;
    std::vector<BuffEventData> m_BuffEventList;
    eng::DateTime m_RefreshTime;  // game clock time of the last full event request
    eng::DateTime refreshTime() const { return m_RefreshTime; }
    int32_t atdEvListIdx = -1;  // attendance draw event; -1 or 0 = none
    int64_t atdStartTime = 0;
    int64_t atdEndTime = 0;
    int32_t AtdEvListIdx() const { return atdEvListIdx; }
    void AtdEvListIdx(int32_t value) { atdEvListIdx = value; }

    // First match in list order; none without one.
    const EventTitleData* get_EventTitleData(int32_t code) const;
    MissionEventData* get_MissionEventData(int32_t index);

    // ---- stand-ins until the package sale records land: the first-purchase package object of the
    // full event reply, and the package sale rows of the package reply, kept as JSON text ----
    std::optional<std::string> firstBuyPackageRecord;
    std::vector<std::string> packageEventRows;
    // ---- end of package stand-in ----

    // The constant of that kind and index while its window is open; nullptr when none is held or
    // its window is closed. The pointer stays valid until the constants change.
    const SysOpConEvtData* get_SysOpConEvtData(ConType kind, int32_t index) const;

    // Files a constant under its kind and index; a later one of the same kind and index replaces
    // the earlier one. The reply handler uses it, and tests set up sales with it.
    void set_SysOpConEvtData(const SysOpConEvtData& data);

    // Reply of the full event request (the reply's "Data").
    void EventAllReceive(const JsonValue& data);
    // Asks for the mission event progress and the package sale events.
    void update_MissionEventData();
    // Reply of the mission event progress: rows [event index, count, state].
    void ReceiveMissionEventData(const JsonValue& data);

    // ---- stage-reward events ----
    // The stage-reward event constant of a dungeon type (Normal 6, Elite 7, CaptureDungeon 8,
    // Equip 9, Daily 10, TimeTower 11); 0 for the other types.
    static int32_t get_SysOpStgRwdIdx(DungeonType type);
    // The event badge of a system-operated event: made from "UI_RH/ListItem/EventIconObj" under
    // `parent` when no badge is given, shown while the constant (NORMAL, eventIndex) is inside its
    // time window and hidden otherwise. Returns the badge (null when none could be made).
    eng::Object* set_SysOpEventIcon(int32_t eventIndex, eng::Object* badge, eng::Object* parent,
                                    const eng::Vector3& localPos, const eng::Vector3& scale);
    static constexpr const char* EventIconPath = "UI_RH/ListItem/EventIconObj";
    static constexpr const char* EventImgIconPath = "UI_RH/ListItem/EventimgIconObj";

    // A screen's event badges, by the content event that made them.
    using EventBadgeMap = OrderedMap<Con_Nomal_Idx, eng::Ref<eng::Object>>;
    // True while any of the listed constants (NORMAL) is inside its time window.
    bool check_SysOpEvent(const std::vector<Con_Nomal_Idx>& kinds) const;
    // One badge for a screen, kept under key NONE of `badges`: made from EventIconPath under
    // `parent` the first time one of `kinds` runs, then shown only while one does. An anchor other
    // than middle-centre measures `localPos` from that point of the 2D view.
    void set_SysOpEventDicIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges, eng::Object* parent,
                               const eng::Vector3& localPos, tk::TextAnchor anchor, const eng::Vector3& scale);
    // A picture badge kept under the first of `kinds`: made from EventImgIconPath under `parent`
    // the first time one of `kinds` runs, then shown only while one does.
    void set_SysOpEventDicImgIcon(const std::vector<Con_Nomal_Idx>& kinds, EventBadgeMap& badges, eng::Object* parent,
                                  const eng::Vector3& localPos, tk::TextAnchor anchor, const eng::Vector3& scale);

    // The constants by kind, then by index.
    OrderedMap<ConType, OrderedMap<int32_t, SysOpConEvtData>> Dic_SysOpConEvData;

    // ---- stand-in until the event lists land: mission-event progress rows [index, count] that
    // the server piggy-backs on a reply, recorded as JSON text (tests clear it) ----
    void update_MissionEventCount(const JsonValue& list) { missionEventCountUpdates.push_back(JsonDump(list)); }
    std::vector<std::string> missionEventCountUpdates;

    // ---- stand-in until the grow events land: the level-event records of the user record, one per
    // main category ((MsnIdx >> 7) & 63), each kept as the JSON text it came as; a later one of the
    // same category replaces the earlier. A value that is not a dictionary is logged and skipped ----
    void set_LevelEventData(const JsonValue& dictionary);
    OrderedMap<int32_t, std::string> levelEventRecords;
    // ---- end of grow-event stand-in ----

    // ---- stand-ins until the event screens land: the lobby's badges and checks (settable; reset
    // clears them; the due popups open their screen once) ----
    bool newEvent = false;         // a login, mission or trade reward waits or a cash-buy event is new
    bool eventRunning = false;     // any event running
    bool levelEventAlarm = false;  // a grow-event mission reward waits
    bool packageEventPopDue = false;
    bool firstBuyPackageDue = false;
    int updateEventDataCount = 0;
    bool check_NewEvent() const { return newEvent; }
    bool check_EventCount() const { return eventRunning; }
    bool check_LevelEventAlarm() const { return levelEventAlarm; }
    // Asks for the event lists again (counted).
    void update_EventData() { ++updateEventDataCount; }
    const std::vector<std::string>& packageEventList() const { return packageEventRows; }
    // Opens the package sale screen (161) when due and answers whether it did.
    bool check_PackageEventPop();
    // Opens the first-purchase package screen (187) when due and answers whether it did.
    bool check_FirstBuyPackage();
    // ---- end of event-screen stand-ins ----

    // The attendance draw can be taken: its index is above 0 and today (game clock) as the number
    // year × 10000 + month × 100 + day lies within its start and end numbers.
    bool IsPossibleXMasGacha() const;

private:
    std::function<void()> m_LoadEndDel;
};
