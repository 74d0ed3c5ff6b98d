#pragma once
// Town work rooms. For now it counts the resets a restart asks for.
#include "data/wire/Json.h"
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
        receiveTownCount = 0;
        townUIOpenReplies = 0;
    }

    // ---- stand-in until the town lands: the check time the login fill sets ----
    eng::DateTime townCheckTime = eng::DateTime::MinValue;
    // ---- end of login-fill stand-in ----

    // ---- stand-in until the town lands: a work room is done (the lobby's badge; settable) ----
    bool townLevelDone = false;
    bool check_TownLevel() const { return townLevelDone; }
    // ---- end of work-room stand-in ----
    // ---- stand-in until the town lands: the 1200 replies the lobby hands over, counted ----
    void Receive_Town(const JsonValue& reply) {
        (void)reply;
        ++receiveTownCount;
    }
    int receiveTownCount = 0;
    // ---- stand-in until the town lands: the 1200 replies of a mission's go button, which open
    // the town screen, counted ----
    void Receive_TownUIOpen(const JsonValue& reply) {
        (void)reply;
        ++townUIOpenReplies;
    }
    int townUIOpenReplies = 0;

private:
    int m_initCount = 0;
};
