#pragma once
// The counter-attack intro shown once per player on a device before the counter-attack menu.
// Until its texts and fades land it only hands over: its skip button (or Skip) saves who saw it,
// hides the current screen, opens the menu (107) as a bottom-bar screen and removes itself.
#include "engine/Component.h"

class UICounterAttackIntro : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/UICounterAttackIntro";
    static constexpr const char* kSeenKey = "CntAtkIntro";
    // The stand-in layout (a full-screen skip button), unless one is registered already.
    static void RegisterDefaultLayout();
    // Whether the saved key names this player (the intro was seen on this device).
    static bool SeenBy(int64_t userId);

    void SetInit();
    void Skip();

    bool started = false;
};
