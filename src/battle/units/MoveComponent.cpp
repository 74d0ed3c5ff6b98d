/*
 * Turns walk orders into navigation agent settings and reads the agent back to tell whether the
 * unit has arrived. init finds or adds the model's agent and obstacle and settles whether the unit
 * can walk at all. set_Move switches the agent on, snaps the target to a walkable point and stores
 * it in targetPos, which pauseUnit and checkMoveArrived use later. stop_Move hands the unit's
 * place over to the obstacle, and the next accepted order takes it back. bStopMove is false only
 * between an accepted order with a speed and the next stop.
 */
#include "battle/units/MoveComponent.h"

#include <bit>
#include <cstdint>

#include "battle/skills/BreakerControl.h"
#include "battle/units/ComponentController.h"
#include "engine/Navigation.h"
#include "engine/Object.h"

namespace {

// Compares bit patterns, not values: 0 and -0 count as different, while a NaN equals itself. A
// false mismatch only costs one more mesh look-up.
bool SameBits(const eng::Vector3& a, const eng::Vector3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// The walkable area.
constexpr int kWalkableMask = 1;
// How far a target, and a tower's place, may be from the walkable area.
constexpr float kTargetSnap = 200.f;
constexpr float kTowerSnap = 10.f;
// A standing unit's obstacle never cuts more than this radius out of the world.
constexpr float kMaxObstacleWorldRadius = 5.f;
constexpr float kSetUpAcceleration = 1000.f;
constexpr float kWalkAcceleration = 10000.f;
// Round walk: a destination farther than this from the target is set again.
constexpr float kRoundDestinationDrift = 10.f;
// Round walk: a unit farther than this from its target is not there, whatever the agent says.
constexpr float kRoundFarAway = 100.f;
// The distance a repaired (warped) agent counts as.
constexpr float kWarpedDistance = 999.f;

}  // namespace

MoveComponent::MoveComponent(ComponentController* owner) : ComponentBase(owner) { m_bRunsEachFrame = false; }

MoveComponent::~MoveComponent() = default;

bool MoveComponent::canDrive() const {
    eng::Object* model = m_Controller->get_Obj();
    if (!model || !model->activeInHierarchy()) return false;
    const AIState ai = m_Controller->get_AIState();
    return ai != AIState::DIE && ai != AIState::TombStone;
}

void MoveComponent::init() {
    // For these units the agent is never looked up, so nav stays null and the nav checks in the
    // other methods turn them away.
    bNotMoveUnit = m_Controller->isRaidBoss() || m_Controller->NoMove();
    eng::Object* model = m_Controller->get_Obj();
    if (!bNotMoveUnit && model) {
        nav = model->GetComponentInChildren<eng::NavMeshAgent>(true);
        if (nav) nav->setEnabled(false);
        navObstacle = model->GetComponentInChildren<eng::NavMeshObstacle>(true);
        if (!navObstacle) {
            navObstacle = model->AddComponent<eng::NavMeshObstacle>();
            navObstacle->shape = eng::NavMeshObstacleShape::Capsule;
            navObstacle->setCarving(true);
        }
        if (nav) {
            // The obstacle radius is local, so the cap is scaled back. An agent radius of 2 at
            // scale 4 is 8 in the world; 2 * 5 / 8 = 1.25 is set, which the scale brings back to
            // 5.
            const float worldRadius = nav->radius * model->transform().lossyScale().x;
            navObstacle->setRadius(
                worldRadius > kMaxObstacleWorldRadius ? nav->radius * kMaxObstacleWorldRadius / worldRadius : nav->radius);
        }
        if (m_Controller->isTowerUnit()) {
            eng::NavMeshHit hit;
            if (eng::NavMesh::SamplePosition(model->transform().position(), hit, kTowerSnap, kWalkableMask))
                model->transform().setPosition(hit.position);
            // Must come before bNotMoveUnit is set, because set_NavEnabled returns at once for a
            // unit that does not move. From then on the flag also keeps that method from switching
            // the tower's obstacle off.
            set_NavEnabled(false);
            setNavObstacle(true);
            bNotMoveUnit = true;
            m_BreakerCon = model->GetComponentInChildren<BreakerControl>(true);
            if (m_BreakerCon) m_BreakerCon->init(m_Controller);
        } else {
            navObstacle->setEnabled(false);
            if (nav) {
                nav->autoBraking = true;
                nav->acceleration = kSetUpAcceleration;
                navHeight = nav->height;
                // A virtual call: in MoveViwerComponent it ends with the agent off.
                set_NavEnabled(true);
            }
        }
    }
    bStopMove = true;
    m_ComponentType = ComponentType::MoveComponent;
}

void MoveComponent::set_Move(const eng::Vector3& target, float speed) {
    if (!canDrive() || bNotMoveUnit || !nav) return;
    // Runs before the pending check, so even an order dropped there has already switched the
    // obstacle off and the agent on.
    set_NavEnabled(true);
    // The agent is still working out the previous order.
    if (nav->pathPending()) return;
    // Orders repeat the same target frame after frame; its snapped point only changes with it or
    // with the carved discs near enough to it.
    const eng::NavMesh& mesh = eng::NavMesh::instance();
    const uint64_t version = mesh.carvingVersion();
    const bool sameTarget = SameBits(target, m_snapAsked);
    // The carving changed, but not within reach of this target: the kept point still holds and
    // only its version is moved up, which saves a new look-up.
    if (sameTarget && version != m_snapVersion && mesh.CarvingSameNear(m_snapVersion, target, m_snapReach)) m_snapVersion = version;
    if (version != m_snapVersion || !sameTarget) {
        eng::Vector3 point = target;
        eng::NavMeshHit hit;
        const bool found = eng::NavMesh::SamplePosition(point, hit, kTargetSnap, kWalkableMask);
        if (found) point = hit.position;
        m_snapAsked = target;
        m_snapPoint = point;
        m_snapVersion = version;
        // When nothing walkable was found, the raw target is kept, and a carving change anywhere
        // within the full search distance asks again.
        m_snapReach = found ? hit.distance : kTargetSnap;
    }
    targetPos = m_snapPoint;
    nav->speed = speed;
    if (speed != 0.f) {
        // stop_Move and pauseUnit leave the agent with no acceleration and its updates off, so
        // each order has to restore all of these, not just the destination.
        nav->acceleration = kWalkAcceleration;
        nav->isStopped = false;
        nav->updatePosition = true;
        nav->updateRotation = true;
        nav->SetDestination(targetPos);
        m_Controller->showRunParticle(true);
        bStopMove = false;
    } else {
        // With speed 0 the agent stays on but no longer moves the model; bStopMove keeps its
        // former value.
        nav->updatePosition = false;
    }
}

void MoveComponent::stop_Move() {
    if (bStopMove) return;
    if (nav && nav->enabled()) nav->isStopped = true;
    bStopMove = true;
    if (nav) {
        nav->setVelocity(eng::Vector3::zero());
        nav->acceleration = 0.f;
        nav->updateRotation = false;
    }
    // Switches the agent off as well, so the agent is halted and its velocity cleared before this.
    setNavObstacle(true);
    m_Controller->showRunParticle(false);
}

void MoveComponent::reset_MoveSpeed(float speed) {
    if (!canDrive() || bNotMoveUnit || !nav) return;
    nav->speed = speed;
    if (speed == 0.f) nav->updatePosition = false;
}

void MoveComponent::pauseUnit(bool bPause) {
    // Pausing changes neither bStopMove nor the speed, so the resume call passes this same check.
    // A unit that was standing is left alone both times.
    if (!nav || bStopMove || nav->speed <= 0.f) return;
    if (bPause) {
        if (nav->enabled()) nav->isStopped = true;
        nav->setVelocity(eng::Vector3::zero());
        nav->acceleration = 0.f;
        nav->updateRotation = false;
        nav->updatePosition = false;
    } else {
        nav->acceleration = kWalkAcceleration;
        nav->isStopped = false;
        nav->updatePosition = true;
        nav->updateRotation = true;
        nav->SetDestination(targetPos);
    }
}

void MoveComponent::set_NavEnabled(bool use) {
    if (bNotMoveUnit || !nav) return;
    if (navObstacle) navObstacle->setEnabled(false);
    if (nav->enabled() != use) {
        if (nav->enabled()) nav->isStopped = true;
        nav->setEnabled(use);
    }
}

void MoveComponent::setNavObstacle(bool enable) {
    if (!navObstacle || navObstacle->enabled() == enable) return;
    if (enable && nav) nav->setEnabled(false);
    navObstacle->setEnabled(enable);
}

bool MoveComponent::checkMoveArrived(bool isRoundMove) {
    if (!nav) return false;
    const eng::Vector3 pos = m_Controller->get_Pos();
    float distance;
    if (!nav->enabled() || nav->pathPending()) {
        // Without a finished path the agent has no useful remaining distance, so the straight line
        // to the target stands in.
        distance = eng::Vector3::Distance(pos, targetPos);
    } else if (nav->pathStatus() == eng::NavMeshPathStatus::PathInvalid || nav->isOnOffMeshLink()) {
        // A broken path is repaired by putting the agent where it was going.
        nav->Warp(targetPos);
        // Any value but 0 would do: the call that warps answers false, and arrival is found by a
        // later call.
        distance = kWarpedDistance;
    } else {
        distance = nav->remainingDistance();
    }
    if (isRoundMove && eng::Vector3::Distance(nav->destination(), targetPos) > kRoundDestinationDrift)
        nav->SetDestination(targetPos);
    if (distance != 0.f) return false;
    if (isRoundMove && eng::Vector3::Distance(pos, targetPos) > kRoundFarAway) {
        // Zero distance this far away is no arrival. The order is given again only if the agent
        // stands still, so a moving one is not made to plan its path anew.
        if (nav->velocity() == eng::Vector3::zero()) nav->SetDestination(targetPos);
        return false;
    }
    return nav->pathStatus() != eng::NavMeshPathStatus::PathInvalid;
}

void MoveViwerComponent::set_NavEnabled(bool use) {
    (void)use;
    MoveComponent::set_NavEnabled(false);
}
