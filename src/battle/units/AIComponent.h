#pragma once
// A unit's AI. So far the state the unit's liveness tests read, the attack target and the raid
// role, all settable, and the target position construction hands it; decisions and the guarded
// state changes come with the unit AI. The per-mode variants differ so far only by their kind.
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

    // The raid role; settable on the plain AI for tests, fixed by the raid variants.
    virtual RaidAIType get_RaidAIType() const { return m_RaidAIType; }
    void set_AIState(AIState state) { m_aiState = state; }
    // Where the unit first walks to.
    void set_TargetPos(const eng::Vector3& pos) { m_TargetPos = pos; }
    const eng::Vector3& targetPos() const { return m_TargetPos; }

    // The state change that carries a position: the state at once; a SPAWNCheck or CONTROLPOS
    // order also becomes the AI target position, CONTROLPOS the held position too. The walk
    // itself comes with the unit AI.
    void set_AIState(AIState state, const eng::Vector3& pos) {
        m_aiState = state;
        if (state == AIState::SPAWNCheck || state == AIState::CONTROLPOS) m_TargetPos = pos;
        if (state == AIState::CONTROLPOS) m_ControllPos = pos;
    }
    // The hold-position order.
    void set_ControllPos(bool on) { m_bControllPos = on; }
    void set_ControllPosVec(const eng::Vector3& pos) { m_ControllPos = pos; }
    // The forced target of a taunt, and the player's target order.
    void set_AngryTarget(ComponentController* target) { m_AngryTarget = target; }
    bool isAngry() const { return m_AngryTarget != nullptr; }
    void set_ControlTarget(ComponentController* target) { m_ControlTarget = target; }
    ComponentController* get_ControlTarget() const { return m_ControlTarget; }

    AIState m_aiState = AIState::None;
    ComponentController* m_TargetUnit = nullptr;
    bool m_bAvailableMove = true;
    eng::Vector3 m_TargetPos;
    bool m_bControllPos = false;
    eng::Vector3 m_ControllPos;
    ComponentController* m_AngryTarget = nullptr;
    ComponentController* m_ControlTarget = nullptr;
    RaidAIType m_RaidAIType = RaidAIType::None;
};

// The skill preview battle's units.
class UI_AIComponent : public AIComponent {
public:
    using AIComponent::AIComponent;
};

// A hero of the real-time raid: the own one, another player's, or one the AI plays.
class RaidHeroAIComponent : public AIComponent {
public:
    RaidHeroAIComponent(ComponentController* owner, RaidAIType kind) : AIComponent(owner), m_kind(kind) {}
    RaidAIType get_RaidAIType() const override { return m_kind; }

private:
    RaidAIType m_kind;
};

// The boss of the real-time raid (and the avoid-mode boss of the challenge tower).
class RaidMonAIComponent : public AIComponent {
public:
    using AIComponent::AIComponent;
    RaidAIType get_RaidAIType() const override { return RaidAIType::Mon; }
};

// Three-lane PvP: the own units, and the opponent's when the AI plays them.
class ThreeBattleAIComponent : public AIComponent {
public:
    using AIComponent::AIComponent;
};

// Three-lane PvP: the units of a connected opponent.
class PvpUnitAIComponent : public AIComponent {
public:
    using AIComponent::AIComponent;
};
