#pragma once
// The application's hand-off of a web or store address to the system (the phone opens the browser
// or the store app). The desktop opens nothing: it records the addresses it was asked to open.
#include <string>
#include <vector>

namespace eng {

struct Application {
    static void OpenURL(const std::string& url);
    // Every address asked for, in order.
    static std::vector<std::string> openedURLs;
    static void Reset() { openedURLs.clear(); }
};

}  // namespace eng
