#pragma once
// One game server of the server-list answer: what the title screen shows and what the web and
// socket clients connect to.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"

class ServerData {
public:
    ServerData() = default;
    // Reads one element of the answer. Missing required members read as 0 or ""; the optional
    // ones keep their defaults. Anything but an object gives an empty entry.
    explicit ServerData(const JsonValue& entry);
    // The servers of a decoded answer: one per element of its array, none for anything else.
    static std::vector<ServerData> ListOf(const JsonValue& answer);

    int32_t Index = 0;
    std::string Name;
    int32_t JoinOnOff = 0;   // above 0: may be chosen automatically
    int32_t Status = 0;      // 0 normal, 1/4 warning colours, 2 maintenance, 3 new
    std::string WebUrl;
    std::string SocketIP;
    int32_t SocketPort = 0;
    int32_t SortNo = 9999;
    std::string Msg;         // maintenance message (status 2 only)
    eng::DateTime EndTime;   // end of maintenance (status 2 with "Len" only)
    std::vector<int32_t> ChID;

    bool isNewServer() const { return Status == 3; }

    // What the server screens show, in the status's colour (yellow 1, grey 2, red 4, green
    // otherwise): the name, the status text and a character level ("Lv.{0}").
    std::string serverText() const;
    std::string statusText() const;
    std::string statusLvText(int32_t level) const;
    // The text in this server's status colour.
    std::string StatusColored(std::string_view text) const;
};
