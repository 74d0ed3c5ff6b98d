#pragma once
// The base of the hero main screen's tab panels. The screen drives every panel through these five
// operations only, at fixed moments: Initialize when the panel becomes the current tab (with the
// screen's redraw callback, which the panel calls after a change of its own), Refresh on each
// redraw, Release when the screen closes, Check_BackKeyEvent when the back key reaches the screen
// (false keeps the screen open) and set_UnitMainObj with the hero view block. A panel reads its
// hero from GameData::SelectedUnit, which the screen keeps equal to the hero shown.
#include <functional>

#include "engine/Component.h"

namespace eng {
class Object;
}

using Delegate_Void = std::function<void()>;

class UI_UnitMainBase : public eng::Component {
public:
    virtual void Initialize(Delegate_Void refresh) { (void)refresh; }
    virtual void Release() {}
    virtual void Refresh() {}
    virtual bool Check_BackKeyEvent() { return true; }
    virtual void set_UnitMainObj(eng::Object* unitMainObj) { (void)unitMainObj; }
};
