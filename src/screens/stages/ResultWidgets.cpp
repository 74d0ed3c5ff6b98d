/*
 * Registers the hero icon's own layout builder first, then hands over to the gamble and damage
 * ranking registrations.
 */
#include "screens/stages/ResultWidgets.h"

#include "screens/stages/DamageRankingPopUp.h"
#include "screens/stages/Result_Gamble.h"
#include "toolkit/Layouts.h"

void RegisterResultWidgetLayouts() {
    tk::Layouts::RegisterDefault(StageClear_IconObj::LayoutPath, &StageClear_IconObj::BuildLayout);
    RegisterResultGambleLayouts();
    RegisterDamageRankingLayouts();
}
