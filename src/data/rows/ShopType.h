#pragma once
// Keys of the shop system table. Besides the shops themselves it names the repeatable purchases
// whose price climbs with the number already bought (resets, skill points). The values travel in
// requests and table rows, so they are fixed; gaps in the numbering have no member.
#include <cstdint>

enum class ShopType : int32_t {
    None = 0,
    NormalShop = 1,
    GuildShop = 4,
    ElbaShop = 5,
    RankShop = 6,
    SoStnShop = 7,
    GoGsShop = 8,
    WtBellShop = 9,
    SkP = 10,                     // skill-point purchase
    RsElCnt = 11,                 // elite stage reset
    RsRkCnt = 12,                 // rank battle reset
    VIPSpecialShop = 13,
    VIPShop = 14,
    GuildBattleResetMoney = 16,
    Guild_Cnt_Reset = 17,
    RsRk15Cnt = 18,               // 15-unit rank battle reset
    CaptureDungeonReset = 19,
    ColosseumReset = 20,
};
