#pragma once
// The lobby shop is the shop subsystem's own screen (shop/shops/screens/UI_LobbyShop): the
// navigation's shop button opens it on the shop it names through this, which the shop's file puts
// in place when the library is loaded (null: the shop opens on its first open tab).
#include "data/rows/ShopType.h"

struct LobbyShopLink {
    // Opens the lobby shop on `shop`; the screens below are already closed.
    static inline void (*open)(ShopType shop) = nullptr;
};
