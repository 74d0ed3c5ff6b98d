/*
 * Numbers the kinds of socket packet and the states of the connection, and declares the lookups
 * that turn both into text. The numbers are written out because the kind's value also serves as
 * the index into the name table.
 */
#pragma once
// The socket protocol's vocabulary: the packet kinds and the connection states.
#include <cstdint>
#include <string>

enum class NETSTATE : int32_t { NONE = 0, START = 1, SERVER_DOWN = 2, SERVER_CONNENTING = 3, CONNECT = 4, CLOSE = 5 };

// The values run from 0 without a gap. A new kind goes at the end, together with its name in
// NetKind.cpp and a higher kNetKindCount; one put in the middle would renumber those after it.
enum class NETKIND : int32_t {
    NONE = 0,
    CON_CHECK = 1,
    LOGIN = 2,
    LOGIN_CHECK = 3,
    SUSPEND = 4,
    RESUME = 5,
    ALLMESSAGESEND = 6,
    CHANEL_MESSAGE = 7,
    CHANEL_MOVE = 8,
    GUILD_MESSAGE = 9,
    GUILD_JOIN = 10,
    GUILD_OUT = 11,
    USER_SECRET_TALK = 12,
    CONNECTLIST_COUNT = 13,
    DEBUG_LOG = 14,
    ERROR = 15,
    BUYCARD_MESSAGE = 16,
    GAME_EXIT = 17,
    INVITE_LIST_CHECK = 18,
    SET_INVITE = 19,
    CALL_SHOUT_MESSAGE = 20,
    SHOUT_MESSAGE = 21,
    MATCH_SET_USER = 22,
    RAID_ROOMJOIN = 23,
    ROOM_OUT = 24,
    GAME_DATA = 25,
    RAID_LOADEND = 26,
    GAME_START = 27,
    GUILD_FORCE_MEMOUT = 28,
    ROOM_STATE_RECRUIT = 29,
    ROOM_STATE_SECRET = 30,
    ROOM_INVITE_FRIEND = 31,
    RAID_CON_USERCOUNT = 32,
    RAID_INVITE_RESULT = 33,
    RAID_SCERET_ROOMCREATE = 34,
    RAID_RESULT = 35,
    RAID_GETITEM = 36,
    RAID_BOSS_TARGET = 37,
    RAID_READY = 38,
    RAID_HEROCHANGE = 39,
    RAID_ROOM_FORCE_OUT = 40,
    RAID_ROOM_CHATTING = 41,
    PVP_MATCH_JOIN = 42,
    PVP_MATCH_RESULT = 43,
    PVP_MATCH_LOADEND = 44,
    PVP_MATCH_GAMEDATA = 45,
    PVP_GAME_RESULT = 46,
    PVP_MATCH_OUT = 47,
    PVP_AIGAME_RESULT = 48,
    PVP_INVITE_FRIEND = 49,
    PVP_INVITE_RESULT = 50,
    PVP_INVITE_SETUNIT = 51,
    NICK_CHANGE = 52,
    PVP_DEBUGMSG = 53,
    GUILD_CONNECT_CHECK = 54,
    PVP_MATCH_GIVEUP = 55,
    CHAT_NTC_SHOUT = 56,
    LOBBY_MOVE = 57,
    GUILD_MEMBER_MOVE = 58,
    LOBBY_CHANEL_MESSAGE = 59,
    LOBBY_CHANEL_MOVE = 60,
    GUILD_LOGIN_LOGOUT = 61,
    DGN_SUPOORT_REQUEST = 62,
};

// One more than the highest kind, 62 + 1. It sizes the name table and is the first value that
// NETKINDName writes as a number.
inline constexpr int32_t kNetKindCount = 63;

// The kind's name; a number outside the table is written as its decimal value.
std::string NETKINDName(NETKIND kind);
// The result is a string literal, so the caller neither frees it nor has to copy it; an unknown
// state gives "?".
const char* NETSTATEName(NETSTATE state);
