/*
 * Turns a script's control name into one object of the live scene and tells whether it can be used
 * right now. ParseControlName splits the text into choices; FindControl walks the scene tree once,
 * lets Collect sort a choice's matches into popup, screen and rest, and takes the first place with
 * a shown match. CheckTouch then probes a touch control with a hit test at its centre, and
 * DescribeScreen reuses that probe to list what can be tapped. Popup, screen and tree are read
 * anew on each call, and results hold raw pointers, so a result is good only until the scene
 * changes.
 */
#include "ControlFinder.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace clientdriver {

namespace {

// The count is checked first, so the last popup is asked for only when one is open; without a live
// manager the answer is simply no popup.
PopupControl* TopPopup() {
    PopUpManager* popups = PopUpManager::live();
    return popups && popups->get_PopNum() > 0 ? popups->getLastPopUp() : nullptr;
}

UIBase* TopScreen() { return UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr; }

// The root counts as within itself, so a popup's or screen's own root object is sorted into its
// place.
bool IsWithin(const eng::Object* o, const eng::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// An ancestor answers to its own name, a screen's root also to its kind, a popup's to its kind.
bool Answers(const eng::Object& o, std::string_view name) {
    if (o.name() == name) return true;
    if (auto* screen = o.GetComponent<UIBase>(); screen && UI_InfoTypeName(screen->uiInfoType()) == name) return true;
    if (auto* popup = o.GetComponent<PopupControl>(); popup && PopUpManager::KindName(popup->popupID()) == name)
        return true;
    return false;
}

// Matches from the control upward. The last segment must equal the object's own name, a kind's
// name does not count there; each earlier segment takes the nearest ancestor that answers to it.
// Levels may be skipped: "A/B/C" fits A/X/B/Y/C, with B found past Y and A past X.
bool PathMatches(const eng::Object& o, const std::vector<std::string>& path) {
    if (path.empty() || o.name() != path.back()) return false;
    const eng::Object* at = o.parent();
    // The decrement happens in the test: three segments visit index 1, then 0, and a single
    // segment skips the loop.
    for (size_t i = path.size() - 1; i-- > 0;) {
        while (at && !Answers(*at, path[i])) at = at->parent();
        if (!at) return false;
        // Moves past the ancestor just used, so one object cannot stand for two segments:
        // "List/List/Row" needs two of them.
        at = at->parent();
    }
    return true;
}

// Looks only at components, not at whether the object is shown. That is left to Usable, which lets
// a control that exists but is off be reported as "hidden" instead of "no such control".
bool HasKind(eng::Object* o, ControlKind kind) {
    switch (kind) {
        case ControlKind::Touch: return TouchOf(o) != nullptr;
        case ControlKind::Text: return o->GetComponent<tk::TextMesh>() != nullptr;
        case ControlKind::Scene: return o->GetComponentInChildren<eng::Collider>(true) != nullptr;
    }
    return false;
}

// An active object is not enough for a touch: its item may be disabled, or sit on an inactive
// "Collider" child, and then the control counts as hidden.
bool Usable(eng::Object* o, ControlKind kind) {
    if (!o->activeInHierarchy()) return false;
    if (kind == ControlKind::Touch) {
        tk::TouchItem* t = TouchOf(o);
        return t && t->isActiveAndEnabled();
    }
    if (kind == ControlKind::Scene) return o->GetComponentInChildren<eng::Collider>() != nullptr;
    return true;
}

// Every object in draw order: the scene's roots in order, each depth first.
void Walk(eng::Object* o, std::vector<eng::Object*>& out) {
    out.push_back(o);
    for (eng::Object* child : o->children()) Walk(child, out);
}

// Walks start at parentless objects only, since children are reached through their parents;
// starting anywhere else would list objects twice and make a single control look like several. A
// root awaiting destruction is left out with its whole subtree.
std::vector<eng::Object*> AllInDrawOrder() {
    std::vector<eng::Object*> out;
    for (eng::Object* o : eng::AllObjects())
        if (!o->parent() && !o->pendingDestroy()) Walk(o, out);
    return out;
}

struct Matches {
    std::vector<eng::Object*> shown;
    bool hidden = false;  // matches that are not shown
};

// The matches of one choice, by place: 0 the top popup, 1 the top screen, 2 the rest.
void Collect(const ControlName::Choice& choice, ControlKind kind, Where where, const std::vector<eng::Object*>& all,
             Matches (&places)[3]) {
    PopupControl* popup = TopPopup();
    const eng::Object* popupRoot = popup ? popup->object() : nullptr;
    UIBase* screen = TopScreen();
    const eng::Object* screenRoot = screen ? screen->object() : nullptr;
    for (eng::Object* o : all) {
        if (!PathMatches(*o, choice.path) || !HasKind(o, kind)) continue;
        int place = 2;
        // The popup is tested first, so a popup that hangs below the screen's root still counts as
        // the popup.
        if (popupRoot && IsWithin(o, popupRoot)) place = 0;
        else if (screenRoot && IsWithin(o, screenRoot)) place = 1;
        // Skipped before the hidden flag can be set, so a hidden match outside the popup does not
        // turn "no such control in the top popup" into "hidden in the top popup".
        if (where == Where::TopPopup && place != 0) continue;
        if (Usable(o, kind)) places[place].shown.push_back(o);
        else places[place].hidden = true;
    }
}

std::string Listed(const std::vector<eng::Object*>& objects) {
    std::string text;
    for (const eng::Object* o : objects) text += (text.empty() ? "" : ", ") + ShortPath(*o);
    return text;
}

// Whether a tap at the control's centre reaches it (with `inputSwitch`, also that input is on).
void CheckTouch(FoundControl& found, bool inputSwitch = true) {
    eng::Input& input = eng::Input::instance();
    const eng::Vector2 size = input.screenSize();
    const eng::Vector2 p = found.screen;
    // The far edges are excluded: on a view 1280 wide, x 1279.5 passes and 1280 does not.
    if (p.x < 0.f || p.y < 0.f || p.x >= size.x || p.y >= size.y) {
        found.problem = "outside the view";
        return;
    }
    if (inputSwitch && !input.enabled()) {
        found.problem = "input off";
        return;
    }
    tk::TouchItem* reached = tk::UIInput::ItemAt(p);
    // An item nested inside the named control is accepted as well as the control's own.
    if (reached == found.touch || (reached && IsWithin(reached->object(), found.object))) return;
    PopupControl* popup = TopPopup();
    // Reached only after the hit test has missed. A control outside the open popup is blamed on
    // that popup, whichever item was hit; otherwise the covering item is named.
    if (popup && !IsWithin(found.object, popup->object())) {
        found.problem = "under popup " + std::string(PopUpManager::KindName(popup->popupID()));
        return;
    }
    found.problem = reached ? "covered by " + ShortPath(*reached->object()) : "not touchable at its centre";
}

}  // namespace

// "A/B#2|C" gives two choices: path {A, B} with nth 2, and path {C} with nth 0. On failure `out`
// may already hold the choices read before the bad one.
bool ParseControlName(std::string_view text, ControlName& out, std::string& error) {
    out = ControlName{};
    out.text = std::string(text);
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        std::string_view part = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        ControlName::Choice choice;
        // The row number is cut off before the path is split, so it belongs to the whole choice;
        // "A#2/B" fails because "2/B" is not all digits.
        if (const size_t hash = part.rfind('#'); hash != std::string_view::npos) {
            const std::string_view digits = part.substr(hash + 1);
            int n = 0;
            // Six digits keep n at 999999 or less, well within an int.
            bool ok = !digits.empty() && digits.size() <= 6;
            for (char c : digits) {
                if (c < '0' || c > '9') ok = false;
                else n = n * 10 + (c - '0');
            }
            if (!ok || n < 1) {
                error = "bad row number in \"" + std::string(part) + "\" (#1 is the first)";
                return false;
            }
            choice.nth = n;
            part = part.substr(0, hash);
        }
        size_t s = 0;
        for (;;) {
            const size_t slash = part.find('/', s);
            const std::string_view seg = part.substr(s, slash == std::string_view::npos ? std::string_view::npos : slash - s);
            // "a|" ends up here too: the start then equals the text's length, which yields an
            // empty part.
            if (seg.empty()) {
                error = "empty name in \"" + std::string(text) + "\"";
                return false;
            }
            choice.path.emplace_back(seg);
            if (slash == std::string_view::npos) break;
            s = slash + 1;
        }
        out.choices.push_back(std::move(choice));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return true;
}

// The object's own item wins over a child's, and only direct children are looked at.
tk::TouchItem* TouchOf(eng::Object* o) {
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<tk::TouchItem>()) return t;
    for (eng::Object* child : o->children())
        if (child->name() == "Collider")
            if (auto* t = child->GetComponent<tk::TouchItem>()) return t;
    return nullptr;
}

eng::Vector2 ScreenPointOf(const eng::Object& o) {
    const eng::Vector3 w = o.transform().position();
    tk::GUICamera* cam = tk::GUICamera::Main();
    // Without a GUI camera the world x and y are taken as pixels unchanged.
    return cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
}

bool MainCameraPoint(const eng::Vector3& world, eng::Vector2& screen) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Vector3 p = cam->WorldToScreenPoint(world);
    const eng::Vector2 size = eng::Input::instance().screenSize();
    // Written before the range test, so the caller gets the point even when the result is false;
    // without a camera it stays as it was.
    screen = {p.x, p.y};
    return p.z > 0.f && p.x >= 0.f && p.y >= 0.f && p.x < size.x && p.y < size.y;
}

std::string ShortPath(const eng::Object& o) {
    return o.parent() ? o.parent()->name() + "/" + o.name() : o.name();
}

FoundControl FindControl(const ControlName& name, ControlKind kind, Where where) {
    FoundControl found;
    const std::vector<eng::Object*> all = AllInDrawOrder();
    std::string firstProblem;
    for (const ControlName::Choice& choice : name.choices) {
        Matches places[3];
        Collect(choice, kind, where, all, places);
        const Matches* at = nullptr;
        // Places are not mixed: with two matches in the popup and three on the screen, "#3" fails
        // for this choice.
        for (const Matches& m : places)
            if (!m.shown.empty()) {
                at = &m;
                break;
            }
        if (!at) {
            const bool hidden = std::any_of(std::begin(places), std::end(places), [](const Matches& m) { return m.hidden; });
            // The first failed choice gives the reason, and later choices do not overwrite it.
            if (firstProblem.empty()) {
                const std::string what = where == Where::TopPopup ? " in the top popup" : "";
                firstProblem = (hidden ? "hidden" : "no such control") + what;
            }
            continue;
        }
        eng::Object* o = nullptr;
        if (choice.nth > 0) {
            // Draw order: the farther (greater world z) first, then the order of the tree.
            std::vector<eng::Object*> rows = at->shown;
            // The stable sort keeps tree order among equal depths: z values 5, 2, 5 give first,
            // third, second, so "#2" is the third match.
            std::stable_sort(rows.begin(), rows.end(), [](const eng::Object* a, const eng::Object* b) {
                return a->transform().position().z > b->transform().position().z;
            });
            if (size_t(choice.nth) > at->shown.size()) {
                if (firstProblem.empty())
                    firstProblem = "row " + std::to_string(choice.nth) + " asked, " + std::to_string(at->shown.size()) + " shown";
                continue;
            }
            o = rows[size_t(choice.nth - 1)];
        } else if (at->shown.size() > 1) {
            // An ambiguous name ends the search at once, without trying later choices; `object`
            // stays null although `shown` is true.
            found.shown = true;
            found.problem = "several: " + Listed(at->shown);
            return found;
        } else {
            o = at->shown.front();
        }
        found.object = o;
        found.shown = true;
        if (kind == ControlKind::Touch) {
            found.touch = TouchOf(o);
            // Usable has already required a touch item, so it is not null here. The point is the
            // item's own centre, which may belong to the "Collider" child.
            found.screen = ScreenPointOf(*found.touch->object());
            CheckTouch(found);
        } else if (kind == ControlKind::Scene) {
            const eng::Vector3 centre = o->GetComponentInChildren<eng::Collider>()->bounds().center;
            if (!MainCameraPoint(centre, found.screen)) found.problem = "outside the view";
            else if (!eng::Input::instance().enabled()) found.problem = "input off";
        }
        return found;
    }
    found.problem = firstProblem.empty() ? "no such control" : firstProblem;
    return found;
}

std::string DescribeScreen() {
    auto tappable = [](eng::Object* root) {
        std::vector<std::string> names;
        for (tk::TouchItem* t : root->GetComponentsInChildren<tk::TouchItem>()) {
            if (!t->isActiveAndEnabled()) continue;
            // What a tap at its centre would reach (a popup covers the screen under it).
            FoundControl probe;
            probe.object = t->object();
            probe.touch = t;
            probe.screen = ScreenPointOf(*t->object());
            // The input switch is ignored here because the report states it once at its start;
            // otherwise an "input off" report would list nothing as tappable.
            CheckTouch(probe, false);
            if (!probe.problem.empty()) continue;
            // A child "Collider" is its parent's touch: the control a script names.
            const eng::Object* o = t->object();
            const std::string& name = o->name() == "Collider" && o->parent() ? o->parent()->name() : o->name();
            // Equal names are listed once, so list rows sharing a name appear as one entry.
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
        return " (tappable: " + (text.empty() ? std::string("none") : text) + ")";
    };
    std::string text = eng::Input::instance().enabled() ? "top screen " : "input off; top screen ";
    if (UIBase* screen = TopScreen(); screen && screen->object()) {
        text += std::to_string(int(screen->uiInfoType())) + " " + std::string(UI_InfoTypeName(screen->uiInfoType()));
        text += tappable(screen->object());
    } else {
        text += "none";
    }
    text += "; popup ";
    if (PopupControl* popup = TopPopup(); popup && popup->object()) {
        text += std::to_string(int(popup->popupID())) + " " + std::string(PopUpManager::KindName(popup->popupID()));
        text += tappable(popup->object());
    } else {
        text += "none";
    }
    return text;
}

}  // namespace clientdriver
