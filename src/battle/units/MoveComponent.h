#pragma once
// Walks a unit over the navigation mesh through its model's agent, stops it, pauses it and says
// whether it has arrived. A walking unit is an agent; a standing unit is a carving obstacle, so
// that walking units path around standing ones: agent and obstacle are never both on. Raid
// bosses, units made not to move and tower units never walk.
//
// MoveViwerComponent is the movement of the other player's units in three-lane PvP, whose
// positions come from packets: it never walks and has always arrived.
#include <cstdint>

#include "battle/units/ComponentBase.h"
#include "engine/Math.h"

namespace eng {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace eng
class BreakerControl;

class MoveComponent : public ComponentBase {
public:
    explicit MoveComponent(ComponentController* owner);
    ~MoveComponent() override;

    // ---- component base, slot order ----
    // Nothing a frame (the walking is the agent's): the unit's walk passes it by.
    void Update() override {}
    void init() override;
    void destroy() override {}
    void InitRound() override {}
    void pauseUnit(bool bPause) override;
    void set_Move(const eng::Vector3& targetPos, float speed) override;
    // The speed of the current walk (stats changed).
    void reset_MoveSpeed(float speed) override;
    void stop_Move() override;
    // ---- added ----
    // Agent on or off; the obstacle is switched off either way.
    virtual void set_NavEnabled(bool use);
    // `isRoundMove`: the walk between rounds, which re-aims a drifting agent.
    virtual bool checkMoveArrived(bool isRoundMove);

    // On switches the agent off first.
    void setNavObstacle(bool enable);
    float get_NavHeight() const { return navHeight; }
    eng::NavMeshAgent* get_NavAgent() const { return nav; }
    const eng::Vector3& get_TargetPos() const { return targetPos; }
    bool isStopMove() const { return bStopMove; }
    bool isNotMoveUnit() const { return bNotMoveUnit; }

    // ---- fields ----
    eng::NavMeshAgent* nav = nullptr;
    eng::NavMeshObstacle* navObstacle = nullptr;
    BreakerControl* m_BreakerCon = nullptr;
    eng::Vector3 targetPos;
    bool bStopMove = true;
    bool bNotMoveUnit = false;
    float navHeight = 0.f;

protected:
    // The model is there and active, and the unit neither dying nor a tomb stone.
    bool canDrive() const;

private:
    // The last order's target and the walkable point it was snapped to, kept while the carved
    // discs stay as they were (version 0: nothing kept).
    eng::Vector3 m_snapAsked;
    eng::Vector3 m_snapPoint;
    uint64_t m_snapVersion = 0;
    float m_snapReach = 0.f;  // how far the snapped point lay (the look-up's reach when none)
};

class MoveViwerComponent : public MoveComponent {
public:
    using MoveComponent::MoveComponent;

    void pauseUnit(bool bPause) override { (void)bPause; }
    void set_Move(const eng::Vector3& targetPos, float speed) override {
        (void)targetPos;
        (void)speed;
    }
    // Always off, whatever is asked: the packets place the unit.
    void set_NavEnabled(bool use) override;
    bool checkMoveArrived(bool isRoundMove) override {
        (void)isRoundMove;
        return true;
    }
};
