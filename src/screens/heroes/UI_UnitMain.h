#pragma once
// The hero main screen (Unit_Main 26, and the read-only viewer UnitViewrUI 185). So far it holds
// the battle-power check that its redraws run; the screens 26 and 185 still open the minimal
// layout.
#include <cstdint>

#include "ui/UIBase.h"

class PowerUpTimePop;
class UnitData;

class UI_UnitMain : public UIBase {
public:
    // Shows the battle-power popup when the same hero's power changed since the last check. The
    // first check of a hero only records it; the viewer neither shows nor records.
    void make_PowerUpPopup(const UnitData& unit);

    PowerUpTimePop* powerUpTimePop = nullptr;
    int32_t save_power = 0;
    int32_t save_monIdx = 0;
};

// The layouts and effects of the hero screens, where nothing holds their paths yet.
void RegisterHeroLayouts();
