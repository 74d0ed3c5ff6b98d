#pragma once
// The touch-target table: under which id each screen registers which control with the tutorial
// (`TutoManager::BtnAdd`). A script names these ids in its touch and arrow rows, so a control
// registered under another id, or not at all, leaves a tutorial pointing at nothing. The check
// compares a screen's registrations with its rows. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
}
class TutoManager;

struct TutoTargetRow {
    // The id, or the base of a computed family (the screen adds a number to it).
    int id = 0;
    bool family = false;
    // Who registers it: the screen, bar, popup or widget class.
    const char* owner = "";
    // The control's path under the owner's object; in a family "{n}" stands for the number, and a
    // segment "*" for any one name.
    const char* path = "";
};

// Every row of the screens built so far, in id order.
const std::vector<TutoTargetRow>& TutoTouchTargets();

// The path of `obj` under `root` ("a/b/c"); empty when it is not under it (or is root itself).
std::string TutoTargetPath(const eng::Object* obj, const eng::Object* root);

// The owner's fixed rows against its registrations: one line per id that is missing, whose control
// is gone, or that sits on another control than its row names. Empty when they all agree.
std::vector<std::string> CheckTutoTargets(TutoManager& tuto, std::string_view owner, const eng::Object* root);

// The owner's family row of `base` for the numbers the screen shows now (each id base + n).
std::vector<std::string> CheckTutoTargetFamily(TutoManager& tuto, std::string_view owner, int base,
                                               const eng::Object* root, const std::vector<int>& numbers);
