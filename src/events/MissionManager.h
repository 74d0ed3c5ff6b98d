#pragma once

// The mission service. For now it counts the refreshes it is asked for; the missions, their
// requests and replies come with the events and missions service.
class MissionManager {
public:
    static MissionManager& instance();

    // Asks the server for the missions of the daily event kind; the reply re-arms the game clock's
    // daily event check.
    void updateDailyEventMission() { ++m_dailyEventRequests; }

    int dailyEventRequests() const { return m_dailyEventRequests; }
    void reset() { m_dailyEventRequests = 0; }

private:
    int m_dailyEventRequests = 0;
};
