#pragma once
// The cash shop screen (kind 71). Until the shop lands it opens as its placeholder screen; the jump
// to its gem page is recorded so the bars' shortcut can be seen to take it.
#include <cstdint>


class CashShopUI {
public:
    // ---- stand-in until the shop lands: jumps to the gem page, counted ----
    static void goToGoBellShop() { ++goBellShopJumps; }
    inline static int32_t goBellShopJumps = 0;
    static void reset() { goBellShopJumps = 0; }
};
