#pragma once
// The numbered step handlers a script may name in its "Start", "Update" and "End" columns: what
// each does to the screens, the battle, the units and the account. Main thread only.
#include <map>
#include <string>
#include <vector>

class TutoManager;

// Fills the engine's handler table (TutoEvent), replacing earlier entries. Numbers of 1000 and more
// reach the handler of their whole thousand with the full number (only 9000 has one).
void RegisterTutoHandlers(TutoManager& manager);

// The handler numbers the table holds, ascending.
const std::vector<int>& TutoHandlerNumbers();

// Every handler the engine ran: "start 7", "end 9058" (the full number the script wrote) in order;
// updates are counted per number.
struct TutoHandlerLog {
    static std::vector<std::string>& calls();
    static std::map<int, int>& updates();
    static void clear();
};
