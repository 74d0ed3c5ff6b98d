#pragma once
// The relay tower. For now it counts the resets a restart asks for.
#include <cstdint>

class ElbaManager {
public:
    static ElbaManager& instance();
    void init_Elba() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() {
        m_initCount = 0;
        elbaLeftResetCount = 0;
    }

    // ---- stand-in until the relay tower lands: the resets left, which the login fill sets ----
    int32_t elbaLeftResetCount = 0;
    // ---- end of login-fill stand-in ----

private:
    int m_initCount = 0;
};
