#pragma once
// The socket client. For now only its connection state and the close that a restart asks for.
#include <cstdint>

enum class NETSTATE : int32_t { NONE = 0, START = 1, SERVER_DOWN = 2, SERVER_CONNENTING = 3, CONNECT = 4, CLOSE = 5 };

class NetSockets {
public:
    static NetSockets& instance();

    NETSTATE state = NETSTATE::NONE;
    void CloseSocket() {
        ++m_closeCount;
        state = NETSTATE::CLOSE;
    }
    int closeCount() const { return m_closeCount; }
    void reset() {
        state = NETSTATE::NONE;
        m_closeCount = 0;
    }

private:
    int m_closeCount = 0;
};
