#pragma once
// Finds what a play script names on the screen. A name is looked for in the top popup, then the
// top screen, then everything else shown (bars, overlays, the title), and the first place where it
// is shown wins:
//   StageStart            an object of that name
//   Buttons/Btn_Ok        narrowed: an ancestor named "Buttons" (in that order; a screen's root
//                         also answers to its kind's name, a popup's to its kind's name)
//   Hero_1#2              the second shown match in draw order (list rows), counted from 1
//   btn_OK|btn_Close      the first of these that is shown
// A control for a touch is an object with a touch item, or whose child "Collider" has one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {
class Object;
}
namespace tk {
class TouchItem;
}
class PopupControl;

namespace clientdriver {

struct ControlName {
    struct Choice {
        std::vector<std::string> path;  // ancestors first, the control's own name last
        int nth = 0;                    // 0: the one shown; n: the n-th shown
    };
    std::vector<Choice> choices;
    std::string text;  // as written
};

// False and a reason for a malformed name ("a|", "x#0", "a//b").
bool ParseControlName(std::string_view text, ControlName& out, std::string& error);

enum class ControlKind {
    Touch,  // tap, drag, hold, answer, type
    Text,   // wait text
    Scene,  // tap3d: a scene object with a collider, through the main camera
};

enum class Where {
    Anywhere,  // the top popup, the top screen, then the rest
    TopPopup,  // the top popup only (answer)
};

struct FoundControl {
    eng::Object* object = nullptr;
    tk::TouchItem* touch = nullptr;  // Touch kind: the item a tap reaches
    eng::Vector2 screen;             // Touch: the item's centre; Scene: the collider's; in pixels
    // Empty when the control can be used now; otherwise why not ("no such control", "hidden",
    // "several: a/b, c/b", "outside the view", "input off", "under popup NormalPop" ...).
    std::string problem;
    // Shown (found and active), whatever the problem of using it.
    bool shown = false;
};

// Looks the control up; for the touch kind also checks that a tap at its centre would reach it,
// for the scene kind that its collider's centre is in the main camera's view.
FoundControl FindControl(const ControlName& name, ControlKind kind, Where where);

// The touch item a tap on `o` reaches: its own, or its child "Collider"'s.
tk::TouchItem* TouchOf(eng::Object* o);
// The object's centre in screen pixels through the GUI camera.
eng::Vector2 ScreenPointOf(const eng::Object& o);

// A world point in screen pixels through the main camera; false when there is none or the point
// is behind it or outside the view.
bool MainCameraPoint(const eng::Vector3& world, eng::Vector2& screen);

// "<parent>/<name>" of an object, the way a script can write it.
std::string ShortPath(const eng::Object& o);

// What is on screen for a failure report: the top screen and the top popup, each with the names
// of its shown touch items ("screen 31 NormalStageInfoEnter (BackBtn, StageStart); popup none").
std::string DescribeScreen();

}  // namespace clientdriver
