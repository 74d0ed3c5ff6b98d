#pragma once
// The socket server's address: set from the chosen server-list entry before the socket client
// connects. Static values, reset with the game context.
#include <cstdint>
#include <string>

class SocketData {
public:
    SocketData() = delete;

    // The protocol version the socket login carries.
    static constexpr int32_t SocketServerVer = 3;

    // The address (a literal address or a host name) and port of the next socket connection;
    // empty and 0 until a server is chosen.
    static std::string ServerIp;
    static int32_t ServerPort;

    // Both back to the values the client starts with.
    static void ResetValues();
};
