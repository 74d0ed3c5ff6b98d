#pragma once
// The line marker of a unit while the player directs it by touch: a marker under the unit, and in
// the line modes a line to its target or to a touched point with a marker at the end (a ground
// marker, or an enemy marker when the line ends on an enemy). It follows its owner and target each
// frame and hides itself once either is gone.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class ComponentController;
namespace eng {
class LineRenderer;
class Object;
class Transform;
}  // namespace eng

enum class TargetLineMode : int32_t {
    None = 0,
    Target = 1,
    Move = 2,
    Select = 3,
    MoveLine = 4,
};

class TargetUnitLine : public eng::Component {
public:
    static constexpr float kLineWidth = 3.f;
    // The layout's parts, by name under the line's object.
    static constexpr const char* kLine = "Line";
    static constexpr const char* kStart = "StartMarker";
    static constexpr const char* kEnd = "EndMarker";
    static constexpr const char* kEndEnemy = "EndEnemyMarker";

    void Awake() override;
    void Start() override;
    void Update() override;

    // The base form: mode, owner and target; shows or hides the markers by mode, and in the line
    // modes draws the line in the colour.
    void set_LineRender(TargetLineMode mode, ComponentController* owner, ComponentController* target,
                        const eng::Color& color);
    // Without target, white.
    void set_LineRender(TargetLineMode mode, ComponentController* owner);
    // Without target, yellow, toward the point.
    void set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point);
    // Toward the point and the target: red for a live target, yellow otherwise.
    void set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point,
                        ComponentController* target);
    void set_Show(bool show, const eng::Color& color);

    eng::Ref<eng::LineRenderer> lineRender;
    eng::Ref<eng::Object> m_pStartObj, m_pEndObj, m_pEndEnemyObj;
    eng::Transform* m_pStartTrans = nullptr;
    eng::Transform* m_pEndTrans = nullptr;
    eng::Transform* m_pEndEnemyTrans = nullptr;
    // Plain references the unit registry owns: read only while it still lists them.
    ComponentController* myCon = nullptr;
    ComponentController* targetCon = nullptr;
    bool bShow = false;
    TargetLineMode m_mode = TargetLineMode::None;
    eng::Vector3 m_targetPos;

private:
    void Bind();
    void Hide();
    bool m_bBound = false;
};
