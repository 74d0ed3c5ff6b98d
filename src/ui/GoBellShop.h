#pragma once
// The premium currency shop: the cash shop (71) switched to its premium tab when it is on top,
// else every screen closed and the cash shop opened; a toast (PopUpText 39) while in-app purchases
// are off. The top bar's premium button and the screens' own premium buttons go through it.
void OpenGoBellShop();
// How the cash shop on top switches to its premium tab; the shop's screen puts it in place when
// the library is loaded.
void InstallGoBellShopTab(void (*toPremiumTab)());
