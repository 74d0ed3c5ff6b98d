#pragma once
// The application's hand-off of a web or store address to the system (the phone opens the browser
// or the store app), and the application-wide switches a scene sets as it wakes. The desktop opens
// nothing: it records the addresses it was asked to open.
#include <string>
#include <vector>

namespace eng {

struct Application {
    static void OpenURL(const std::string& url);
    // Every address asked for, in order.
    static std::vector<std::string> openedURLs;

    // More than one finger at a time reaches the input; off, only the first touch counts.
    static bool multiTouchEnabled;
    // The frame rate the application asks of the device (the frame loop's target).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // Whether the screen may dim and sleep (SystemInfo::screenSleepAllowed).
    static bool screenSleepAllowed();
    static void setScreenSleepAllowed(bool allowed);

    static void Reset() {
        openedURLs.clear();
        multiTouchEnabled = true;
    }
};

}  // namespace eng
