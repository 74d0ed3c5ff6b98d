/*
 * Turns packet kinds and connection states into text. Kinds are looked up in a table by their
 * numeric value and states through a switch, and both lookups accept a number that has no name.
 */
#include "net/NetKind.h"

#include <array>
#include <string_view>

namespace {

// The position is the key: entry n must name the NETKIND whose value is n, so "ERROR" stands at
// index 15. A name left out or put in the wrong place shifts the names after it without a compile
// error, since missing entries at the end become empty strings.
constexpr std::array<std::string_view, kNetKindCount> kKindNames = {
    "NONE",
    "CON_CHECK",
    "LOGIN",
    "LOGIN_CHECK",
    "SUSPEND",
    "RESUME",
    "ALLMESSAGESEND",
    "CHANEL_MESSAGE",
    "CHANEL_MOVE",
    "GUILD_MESSAGE",
    "GUILD_JOIN",
    "GUILD_OUT",
    "USER_SECRET_TALK",
    "CONNECTLIST_COUNT",
    "DEBUG_LOG",
    "ERROR",
    "BUYCARD_MESSAGE",
    "GAME_EXIT",
    "INVITE_LIST_CHECK",
    "SET_INVITE",
    "CALL_SHOUT_MESSAGE",
    "SHOUT_MESSAGE",
    "MATCH_SET_USER",
    "RAID_ROOMJOIN",
    "ROOM_OUT",
    "GAME_DATA",
    "RAID_LOADEND",
    "GAME_START",
    "GUILD_FORCE_MEMOUT",
    "ROOM_STATE_RECRUIT",
    "ROOM_STATE_SECRET",
    "ROOM_INVITE_FRIEND",
    "RAID_CON_USERCOUNT",
    "RAID_INVITE_RESULT",
    "RAID_SCERET_ROOMCREATE",
    "RAID_RESULT",
    "RAID_GETITEM",
    "RAID_BOSS_TARGET",
    "RAID_READY",
    "RAID_HEROCHANGE",
    "RAID_ROOM_FORCE_OUT",
    "RAID_ROOM_CHATTING",
    "PVP_MATCH_JOIN",
    "PVP_MATCH_RESULT",
    "PVP_MATCH_LOADEND",
    "PVP_MATCH_GAMEDATA",
    "PVP_GAME_RESULT",
    "PVP_MATCH_OUT",
    "PVP_AIGAME_RESULT",
    "PVP_INVITE_FRIEND",
    "PVP_INVITE_RESULT",
    "PVP_INVITE_SETUNIT",
    "NICK_CHANGE",
    "PVP_DEBUGMSG",
    "GUILD_CONNECT_CHECK",
    "PVP_MATCH_GIVEUP",
    "CHAT_NTC_SHOUT",
    "LOBBY_MOVE",
    "GUILD_MEMBER_MOVE",
    "LOBBY_CHANEL_MESSAGE",
    "LOBBY_CHANEL_MOVE",
    "GUILD_LOGIN_LOGOUT",
    "DGN_SUPOORT_REQUEST",
};

}  // namespace

std::string NETKINDName(NETKIND kind) {
    // Both ends are tested before the cast to size_t, so a negative kind cannot index the table:
    // 62 gives the last name, 63 gives "63" and -1 gives "-1".
    const auto value = static_cast<int32_t>(kind);
    if (value >= 0 && value < kNetKindCount) return std::string(kKindNames[static_cast<size_t>(value)]);
    return std::to_string(value);
}

const char* NETSTATEName(NETSTATE state) {
    switch (state) {
        case NETSTATE::NONE: return "NONE";
        case NETSTATE::START: return "START";
        case NETSTATE::SERVER_DOWN: return "SERVER_DOWN";
        case NETSTATE::SERVER_CONNENTING: return "SERVER_CONNENTING";
        case NETSTATE::CONNECT: return "CONNECT";
        case NETSTATE::CLOSE: return "CLOSE";
    }
    // Reached by a value cast from a number outside 0 to 5.
    return "?";
}
