#pragma once
// The line marker of a unit: the selected hero, its walk to a touched point, the drag line and the
// line to its target. For now it keeps what it was last told to show; drawing, following the unit
// and its end markers come with the battle presentation.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class ComponentController;

enum class TargetLineMode : int32_t {
    None = 0,
    Target = 1,
    Move = 2,
    Select = 3,
    MoveLine = 4,
};

class TargetUnitLine : public eng::Component {
public:
    // The base form: mode, owner and target; None hides the marker.
    void set_LineRender(TargetLineMode mode, ComponentController* owner, ComponentController* target,
                        const eng::Color& color);
    // Without target, white.
    void set_LineRender(TargetLineMode mode, ComponentController* owner);
    // Without target, yellow, toward the point.
    void set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point);
    // Toward the point and the target: red for a live target, yellow otherwise.
    void set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point,
                        ComponentController* target);

    ComponentController* myCon = nullptr;
    ComponentController* targetCon = nullptr;
    bool bShow = false;
    TargetLineMode m_mode = TargetLineMode::None;
    eng::Vector3 m_targetPos;
    eng::Color m_color;
    int setCount = 0;
};
