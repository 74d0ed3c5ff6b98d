#pragma once
// A component of a fixed type with no behaviour of its own: what a test puts in a unit's map to
// stand for a state (an unbeatable or dodging unit) or to answer one slot its own way.
#include "battle/units/ComponentBase.h"

// Common body: a component of a fixed type that does nothing of its own each frame.
class StatusStandIn : public ComponentBase {
public:
    StatusStandIn(ComponentController* owner, ComponentType type) : ComponentBase(owner), m_type(type) { init(); }
    void Update() override {}
    void init() override { m_ComponentType = m_type; }
    void destroy() override {}
    void InitRound() override {}

private:
    ComponentType m_type;
};
