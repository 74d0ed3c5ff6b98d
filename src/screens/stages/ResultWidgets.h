#pragma once
// The small widgets the result screens share: the party hero icon (StageClear_IconObj.h) and the
// punching title (ResultTextEffect.h), with the layouts of the card gamble and the damage ranking.
#include "screens/stages/ResultTextEffect.h"
#include "screens/stages/StageClear_IconObj.h"

// Registers the layouts "UI_RH/ResultUI/StageClear_IconObj", the card gamble's and the damage
// ranking's unless layouts are registered there already.
void RegisterResultWidgetLayouts();
