#pragma once
// Town work rooms. For now it counts the resets a restart asks for.
#include "engine/DateTime.h"

class TownManager {
public:
    static TownManager& instance();
    void init_Town() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() {
        m_initCount = 0;
        townCheckTime = eng::DateTime::MinValue;
        townLevelDone = false;
    }

    // ---- stand-in until the town lands: the check time the login fill sets ----
    eng::DateTime townCheckTime = eng::DateTime::MinValue;
    // ---- end of login-fill stand-in ----

    // ---- stand-in until the town lands: a work room is done (the lobby's badge; settable) ----
    bool townLevelDone = false;
    bool check_TownLevel() const { return townLevelDone; }
    // ---- end of work-room stand-in ----

private:
    int m_initCount = 0;
};
