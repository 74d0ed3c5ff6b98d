#pragma once
// Options of an alchemy stone: added damage and defence against a tribe, or a primary stat. The
// values are bit positions + 1 in the server's option masks and nibbles of the packed stone value,
// so they are fixed.
#include <cstdint>

enum class AlchemyOption : int32_t {
    NONE = 0,
    MAN_ADD_DAMAGE = 1,
    WOMAN_ADD_DAMAGE = 2,
    MON_ADD_DAMAGE = 3,
    DEVIL_ADD_DAMAGE = 4,
    MAN_ADD_DEF = 5,
    WOMAN_ADD_DEF = 6,
    MON_ADD_DEF = 7,
    DEVIL_ADD_DEF = 8,
    STR_UP = 9,
    DEX_UP = 10,
    INT_UP = 11,
    CON_UP = 12,
    MAX = 13,
};
