#pragma once
#include <string>
#include <vector>

#include "data/wire/Json.h"

// The mission service. For now it counts the refreshes it is asked for; the missions, their
// requests and replies come with the events and missions service.
class MissionManager {
public:
    static MissionManager& instance();

    // Asks the server for the missions of the daily event kind; the reply re-arms the game clock's
    // daily event check.
    void updateDailyEventMission() { ++m_dailyEventRequests; }

    int dailyEventRequests() const { return m_dailyEventRequests; }
    void reset() {
        m_dailyEventRequests = 0;
        missionDataUpdates.clear();
    }

    // ---- stand-in until the missions land: progress rows [mission index, value] that the server
    // piggy-backs on a reply, recorded as JSON text ----
    void updateMissionData(const JsonValue& list) { missionDataUpdates.push_back(JsonDump(list)); }
    std::vector<std::string> missionDataUpdates;

private:
    int m_dailyEventRequests = 0;
};
