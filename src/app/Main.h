#pragma once
#include "app/MainState.h"
#include "app/SupportLanguage.h"

// The application object. So far it holds the current language; the state machine, the back key
// and the restart come with the application shell.
class Main {
public:
    static Main& instance();

    SupportLanguage language = SupportLanguage::en;
    MainState mainState = MainState::Init;
    SupportLanguage supportLanguage() const { return language; }

    // Quits the application. For now it only records the request (the shell's quit comes with the
    // application object), so a run can see that the player was sent out.
    void ApplicationQuit() { applicationQuitRequested = true; }
    bool applicationQuitRequested = false;
};
