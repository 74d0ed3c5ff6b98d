#include "battle/flow/TargetUnitLine.h"

#include "battle/units/ComponentController.h"

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner, ComponentController* target,
                                    const eng::Color& color) {
    m_mode = mode;
    myCon = owner;
    targetCon = target;
    bShow = mode != TargetLineMode::None;
    m_color = color;
    ++setCount;
}

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner) {
    set_LineRender(mode, owner, nullptr, eng::Color::white());
}

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point) {
    set_LineRender(mode, owner, nullptr, eng::Color::yellow());
    m_targetPos = point;
}

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point,
                                    ComponentController* target) {
    const bool live = target && target->check_UnitLive();
    set_LineRender(mode, owner, target, live ? eng::Color::red() : eng::Color::yellow());
    m_targetPos = point;
}
