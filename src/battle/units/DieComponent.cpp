/*
 * Runs the death slide as a small state machine. The constructor fixes the direction away from the
 * origin, the first Update turns the unit and sets both end points, and later ones move it between
 * them by elapsed time. A missing agent or transform ends it at once. When the time is used up the
 * state stays Downing and Update has nothing left to do.
 */
#include "battle/units/DieComponent.h"

#include "battle/units/ComponentController.h"
#include "battle/units/SlideState.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace {
// Walkable area 0 only.
constexpr int kAreaMask = 1;
}  // namespace

DieComponent::DieComponent(ComponentController* owner, const eng::Vector3& origin)
    : ComponentBase(owner), m_origin(origin) {
    init();
    m_ObjTr = owner->get_transform();
    m_navAgent = owner->get_NavAgent();
    if (!m_navAgent || !m_ObjTr) {
        m_KnockBackState = State::End;
        return;
    }
    // Height is dropped after normalizing, so the vector may be shorter than 1; only its direction
    // is used.
    eng::Vector3 dir = -(origin - m_ObjTr->position()).normalized();
    dir.y = 0.f;
    m_vKnockBackDir_x = dir.x;
    m_vKnockBackDir_y = dir.y;
    m_vKnockBackDir_z = dir.z;
    m_KnockBackState = State::Init;
}

void DieComponent::init() { m_ComponentType = ComponentType::DieKnockBackComponent; }

void DieComponent::Update() {
    if (m_KnockBackState == State::End) return;
    if (m_Controller->get_AIState() != AIState::DIE) {
        m_KnockBackState = State::End;
        return;
    }
    if (m_KnockBackState == State::Init) {
        const eng::Vector3 dir{m_vKnockBackDir_x, m_vKnockBackDir_y, m_vKnockBackDir_z};
        // A unit standing right on the origin has no direction and keeps its own facing.
        if (dir != eng::Vector3::zero()) m_ObjTr->setRotation(eng::Quaternion::LookRotation(-dir));
        const eng::Vector3 start = m_ObjTr->position();
        // The length is negative, so the unit moves backwards while facing the origin.
        const eng::Vector3 target = start + m_ObjTr->forward() * m_knockBackLen;
        startPos_x = start.x, startPos_y = start.y, startPos_z = start.z;
        targetPos_x = target.x, targetPos_y = target.y, targetPos_z = target.z;
        m_KnockBackState = State::Downing;
        return;
    }
    if (m_KnockBackState != State::Downing || playTime >= totalTime) return;
    // Time runs on even when the step below is refused: at 0.15 s the point is 12.5 units along,
    // wherever the unit stands.
    playTime += eng::Engine::instance().deltaTime();
    const eng::Vector3 p = eng::Vector3::Lerp({startPos_x, startPos_y, startPos_z},
                                             {targetPos_x, targetPos_y, targetPos_z}, playTime / totalTime);
    // Off the walkable area the unit waits for a step that lands on it.
    if (!eng::NavMesh::SamplePosition(p, hit, m_navAgent->radius, kAreaMask) || !hit.hit) return;
    // A live agent would put the model back where it stands: it is moved with it.
    if (m_navAgent->isActiveAndEnabled())
        m_navAgent->Warp(hit.position);
    else
        m_ObjTr->setPosition(hit.position);
}

void DieComponent::pauseUnit(bool bPause) { PauseSlide(bPause, m_KnockBackState, m_PreState); }
