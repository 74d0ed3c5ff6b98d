#pragma once
// The live-event service. For now it holds only the server's system-operated constants (timed
// sales, bonuses and all-open switches) and answers which of them is running; the event lists,
// their requests and replies come with the events and missions service.
#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"

// What a system-operated constant's index means.
enum class ConType : int32_t {
    NORMAL = 0,     // the index names a content switch or bonus
    SKIN_SALE = 1,  // the index is a skin index (unit id << 4 | skin number); the value a percent off
};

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

    // Forgets every held constant (restart).
    void reset();

    // The constant of that kind and index while its window is open; nullptr when none is held or
    // its window is closed. The pointer stays valid until the constants change.
    const SysOpConEvtData* get_SysOpConEvtData(ConType kind, int32_t index) const;

    // Files a constant under its kind and index; a later one of the same kind and index replaces
    // the earlier one. The reply handler uses it, and tests set up sales with it.
    void set_SysOpConEvtData(const SysOpConEvtData& data);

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
};
