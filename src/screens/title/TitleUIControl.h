#pragma once
// The title screen: while the flow waits for the sign-in it offers the guest button and moves the
// flow on as soon as the platform reports a sign-in; once the server list is in it shows the
// chosen server and the start button.
#include "ui/UIBase.h"

namespace eng {
class Object;
}

// Registers the title screen's layout under the TitleUI kind's path (replacing the placeholder).
void RegisterTitleLayouts();

class TitleUIControl : public UIBase {
public:
    void Awake() override;
    void Update() override;
    // The back key on the title belongs to the quit rule, not to the screen stack.
    bool Check_BackKeyEvent() override { return false; }

    // The guest button: asks for confirmation, then signs in as a guest.
    void TouchGuestButton();
    // The start button: starts the chosen server (refused while it is in maintenance).
    void TouchStartButton();

    static constexpr const char* kGuestButton = "btn_Guest";
    static constexpr const char* kStartButton = "btn_Start";

private:
    void refreshButtons();
};
