#pragma once
#include "app/SupportLanguage.h"

// The application object. So far it holds the current language; the state machine, the back key
// and the restart come with the application shell.
class Main {
public:
    static Main& instance();

    SupportLanguage language = SupportLanguage::en;
    SupportLanguage supportLanguage() const { return language; }
};
