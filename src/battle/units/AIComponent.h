#pragma once
// A unit's AI. So far the state the unit's liveness tests read, settable; decisions and the
// guarded state changes come with the unit AI.
#include "battle/units/ComponentBase.h"

class AIComponent : public ComponentBase {
public:
    explicit AIComponent(ComponentController* owner) : ComponentBase(owner) {}

    void Update() override {}
    void init() override { m_ComponentType = ComponentType::AIComponent; }
    void destroy() override {}
    void InitRound() override {}
    AIState get_AIState() const override { return m_aiState; }
    ComponentController* get_TargetUnit() const override { return m_TargetUnit; }
    bool check_AvailableMove() const override { return m_bAvailableMove; }

    virtual RaidAIType get_RaidAIType() const { return RaidAIType::None; }
    void set_AIState(AIState state) { m_aiState = state; }

    AIState m_aiState = AIState::None;
    ComponentController* m_TargetUnit = nullptr;
    bool m_bAvailableMove = true;
};
