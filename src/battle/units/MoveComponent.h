#pragma once
// A unit's movement. So far what the unit reaches of it: the navigation agent, switching
// navigation on and off (recorded) and the radius; walking comes with the unit's movement.
#include <vector>

#include "battle/units/ComponentBase.h"

namespace eng {
class NavMeshAgent;
}

class MoveComponent : public ComponentBase {
public:
    explicit MoveComponent(ComponentController* owner) : ComponentBase(owner) {}

    void Update() override {}
    void init() override { m_ComponentType = ComponentType::MoveComponent; }
    void destroy() override {}
    void InitRound() override {}

    eng::NavMeshAgent* get_NavAgent() const { return nav; }
    void set_NavEnabled(bool use) { m_NavEnabledCalls.push_back(use); }
    // The agent's radius × the model's x scale; the UnitRadius stat without an agent.
    float get_Radius() const;

    eng::NavMeshAgent* nav = nullptr;
    std::vector<bool> m_NavEnabledCalls;
};
