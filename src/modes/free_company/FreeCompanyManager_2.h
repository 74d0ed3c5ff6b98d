#pragma once
// The tap-boss mode. For now its back action and release are counted.
#include <cstdint>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"

class FreeCompanyManager_2 {
public:
    static FreeCompanyManager_2& instance();
    void back_FreeCompany() { ++m_backCount; }
    void set_CompanyRelease() { ++m_releaseCount; }
    int backCount() const { return m_backCount; }
    int releaseCount() const { return m_releaseCount; }
    void reset() {
        m_backCount = m_releaseCount = 0;
        checkTimeData = eng::DateTime::MinValue;
        freeCompanyAlarm = false;
        enterReplies = startCount = 0;
    }

    // ---- stand-in until the tap-boss mode lands: the check time the login fill sets ----
    eng::DateTime checkTimeData = eng::DateTime::MinValue;
    // ---- end of login-fill stand-in ----

    // ---- stand-in until the tap-boss mode lands: the states the map loader sets ----
    void set_FreeCompanyState(int32_t state) { states.push_back(state); }
    std::vector<int32_t> states;

    // ---- stand-in until the tap-boss mode lands: something waits there (the lobby's badge;
    // settable) ----
    bool freeCompanyAlarm = false;
    bool check_FreeCompanyAlarm() const { return freeCompanyAlarm; }
    // ---- end of badge stand-in ----
    // ---- stand-in until the tap-boss mode lands: the 1206 replies the lobby hands over and the
    // starts it asks for, counted ----
    void Receive_FreeCompanyEnter(const JsonValue& reply) {
        (void)reply;
        ++enterReplies;
    }
    void startFreeCompany() { ++startCount; }
    int enterReplies = 0, startCount = 0;

private:
    int m_backCount = 0, m_releaseCount = 0;
};
