#pragma once
// The numbered step handlers a script may name in its "Start", "Update" and "End" columns.
#include <map>
#include <string>
#include <vector>

class TutoManager;

// Fills the engine's handler table (TutoEvent), replacing earlier entries.
void RegisterTutoHandlers(TutoManager& manager);

// Until the handlers' own work lands, each registered number records its calls: "start 7",
// "end 9058" (the full number the script wrote); updates are counted per number.
struct TutoHandlerLog {
    static std::vector<std::string>& calls();
    static std::map<int, int>& updates();
    static void clear();
};
