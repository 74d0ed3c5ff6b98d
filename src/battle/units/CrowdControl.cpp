/*
 * Runs the crowd-control statuses and forced moves of a battle unit as small state machines.
 * Status components start in Init, and their first Update shows the effect and changes the unit's
 * target or AI state before the countdown takes over; push and grab start directly in Run and move
 * the transform themselves. Ending takes two steps: set_Destroy queues the removal and marks End,
 * and destroy later undoes what the component did to the unit. Skill and move blocks are raised
 * during construction and lowered in destroy, so a unit is already blocked before the first
 * Update. Push and grab can hand over to a stun, a binding or a knock-back when they end.
 */
#include "battle/units/CrowdControl.h"

#include <algorithm>

#include "battle/units/UnitPresenter.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/MoveTrace.h"
#include "battle/units/UnitComponents.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// Gives -1 for a missing unit, so a trace line can still be written.
int32_t TraceKey(const ComponentController* unit) { return unit ? unit->traceKey() : -1; }

// Does nothing for a null unit or one without an AI component.
void ToAIState(ComponentController* unit, AIState state) {
    if (AIComponent* ai = unit ? unit->aiComponent() : nullptr) ai->set_AIState(state);
}

// A null unit counts as not alive, so this check also serves as the null guard for code after it.
bool Alive(const ComponentController* unit) { return unit && unit->check_UnitLive(); }

// Forced moves keep to the walkable area (area 0).
constexpr int kWalkable = 1;
// How far from a forced-move step the walkable area may lie before the move is stopped. A
// knock-back pull uses the much larger reach below, and only for its landing.
constexpr float kForcedMoveSnap = 1.f;
constexpr float kGrabLandReach = 100.f;
constexpr float kGrabTime = 0.2f;
constexpr float kPushTime = 0.5f;
constexpr float kPushSpeed = 350.f;
// Share of the push speed lost per second, applied as a Lerp factor of dt * 5 each frame.
constexpr float kPushEase = 5.f;
constexpr float kPushStopSpeed = 5.f;

// The stun kinds that set a stun time (the others are only remembered).
bool IsStunKind(SkillCommandType t) {
    using C = SkillCommandType;
    return t == C::Stun || t == C::Frozen || t == C::Dispel_Stun || t == C::Frozen_Removeshield;
}

}  // namespace

// ---- shared ----

void ControlComponent::set_Destroy() {
    // Makes repeated calls harmless: several paths (time up, death, cleanse, round start) may end
    // the same component.
    if (m_State == CompState::End) return;
    // Only the component in the map may queue the removal of its type: a newcomer still waiting
    // in the change list must not take the present one away.
    if (m_Controller && m_Controller->get_Component(m_ComponentType) == this)
        m_Controller->remove_ComponentInGame(m_ComponentType);
    destroyEffect();
    m_State = CompState::End;
}

// The old effect goes first, because overwriting the pointer would leave it in the scene with
// nothing to remove it. Without a controller no effect is shown.
void ControlComponent::showEffect(SkillCommandType type, UnitEffPos pos) {
    destroyEffect();
    if (m_Controller) m_EffectObj = m_Controller->presenter().keptCommandEffect(type, *m_Controller, pos);
}

// Clearing the pointer lets set_Destroy and destroy both call this without destroying the object
// twice.
void ControlComponent::destroyEffect() {
    if (m_EffectObj) eng::Object::Destroy(m_EffectObj);
    m_EffectObj = nullptr;
}

// Writing m_State directly during a pause would wake the component early, so the new state is
// parked in m_pauseState instead.
void ControlComponent::setRunState(CompState state) {
    if (m_State == CompState::Pause)
        m_pauseState = state;
    else
        m_State = state;
}

// The two flags record what this component itself has raised. A second call raises nothing more,
// and lowerBlocks takes back just that share.
void ControlComponent::raiseBlocks(bool skill, bool move) {
    if (!m_Controller) return;
    if (skill && !m_bSkillBlock) {
        m_Controller->set_SkillCondiFail(true);
        m_bSkillBlock = true;
    }
    if (move && !m_bMoveBlock) {
        m_Controller->set_MoveCondiFail(true);
        m_bMoveBlock = true;
    }
}

// Clearing the flags afterwards makes a second call do nothing, so blocks held by other components
// are not lowered by mistake.
void ControlComponent::lowerBlocks() {
    if (!m_Controller) return;
    if (m_bSkillBlock) m_Controller->set_SkillCondiFail(false);
    if (m_bMoveBlock) m_Controller->set_MoveCondiFail(false);
    m_bSkillBlock = m_bMoveBlock = false;
}

void ControlComponent::traceBegin(int32_t kind) const {
    if (BattleTrace::on())
        BattleTrace::Event("cc+", {TraceKey(m_Controller), static_cast<int64_t>(m_ComponentType), kind});
}

void ControlComponent::traceEnd(int32_t kind) const {
    if (BattleTrace::on())
        BattleTrace::Event("cc-", {TraceKey(m_Controller), static_cast<int64_t>(m_ComponentType), kind});
}

// ---- stun, airborne, frozen ----

StunComponent::StunComponent(ComponentController* owner, SkillCommandType type, float seconds)
    : ControlComponent(owner) {
    // Must run before applyCommand: an airborne command does not set the state and relies on the
    // Init left here.
    init();
    applyCommand(type, seconds);
}

void StunComponent::init() {
    m_ComponentType = ComponentType::StunComponent;
    m_State = CompState::Init;
    raiseBlocks(true, true);
}

// Used both for a new component and for a command arriving on a running one. An airborne command
// restarts the jump but leaves the stun time alone, so a unit can be stunned and airborne
// together.
void StunComponent::applyCommand(SkillCommandType type, float seconds) {
    if (type == SkillCommandType::Airborn) {
        setJumpState(1);
        m_airPos = eng::Vector3::zero();
        gravity = jump_speed;
        if (!m_unitTrans) findLiftedChild();
    } else if (IsStunKind(type)) {
        // The same kind with its effect already showing stays in Run and only gets a new time. A
        // different kind, or no effect yet, goes back to Init so that the next Update shows the
        // right effect and calls set_Stun again.
        CompState next = CompState::Run;
        if (!m_EffectObj) {
            next = CompState::Init;
        } else if (type != m_cmdType) {
            destroyEffect();
            next = CompState::Init;
        }
        setRunState(next);
        // The new time replaces the old one even when shorter: with 3 s left, a 1 s stun leaves 1
        // s. Fear, charm, silence and blind keep the longer time instead.
        m_fStunEndTime = seconds;
    }
    // Stored last, since the branch above compares the new kind with the previous one.
    m_cmdType = type;
}

void StunComponent::setJumpState(int32_t phase) { m_nAirDirection = phase; }

// When no separate child is found, m_unitTrans stays null; the jump then still runs its full time,
// without any visible lift.
void StunComponent::findLiftedChild() {
    // The animated child is lifted, never the model itself (its position belongs to navigation).
    const AnimationComponent* ani = m_Controller ? m_Controller->aniComponent() : nullptr;
    if (ani && ani->ani && ani->ani->object() && &ani->ani->transform() != m_Controller->get_transform())
        m_unitTrans = &ani->ani->transform();
}

void StunComponent::placeChild() {
    if (m_unitTrans) m_unitTrans->setLocalPosition(eng::Vector3(0.f, m_airPos.y, 0.f));
}

// Phase 1 rises, phase 2 falls and 0 means on the ground. The field gravity holds the current
// vertical speed, not an acceleration. The constants are per frame at 60 frames a second, and k
// scales them to the real frame time (k = 2 at 30). At k = 1 the speed drops from 0.25 by 0.01 a
// frame, so the unit climbs for about 25 frames to a height near 3.25 and takes about as long to
// come down.
void StunComponent::JumpProcess() {
    const float k = FrameTime() * 60.f;
    if (m_nAirDirection == 1) {
        m_airPos.y += gravity * k;
        gravity -= jump_accell * k;
        if (gravity <= 0.f) setJumpState(2);
    } else if (m_nAirDirection == 2) {
        m_airPos.y -= gravity * k;
        gravity += jump_accell * k;
        if (m_airPos.y <= 0.f) {
            setJumpState(0);
            // The last falling step usually overshoots the ground, so the height is put back to
            // exactly 0 before the child is placed.
            m_airPos.y = 0.f;
        }
    }
    placeChild();
}

void StunComponent::Update() {
    if (m_State == CompState::End || m_State == CompState::Pause) return;
    if (m_State == CompState::Init) {
        // Airborne shows no effect. A plain stun is shown over the head, the other kinds on the
        // ground.
        if (m_cmdType != SkillCommandType::Airborn)
            showEffect(m_cmdType, m_cmdType == SkillCommandType::Stun ? UnitEffPos::Head : UnitEffPos::Ground);
        traceBegin(static_cast<int32_t>(m_cmdType));
        if (m_Controller) m_Controller->set_Stun(m_cmdType);
        m_State = CompState::Run;
    }
    if (!Alive(m_Controller)) {
        set_Destroy();
        return;
    }
    if (m_fStunEndTime > 0.f) m_fStunEndTime -= FrameTime();
    if (m_nAirDirection > 0) JumpProcess();
    // Both the stun time and the jump must be finished. A pure airborne has a stun time of 0 and
    // so ends on landing, while a stun that runs out in mid-air waits for the landing.
    if (m_fStunEndTime <= 0.f && m_nAirDirection == 0) set_Destroy();
}

void StunComponent::cleanUnit() {
    if (m_cmdType != SkillCommandType::Airborn) set_Destroy();
}

void StunComponent::set_Destroy() {
    m_fStunEndTime = 0.f;
    ControlComponent::set_Destroy();
}

void StunComponent::destroy() {
    destroyEffect();
    lowerBlocks();
    m_airPos = eng::Vector3::zero();
    // A removal in the middle of a jump would otherwise leave the model hanging above its unit.
    if (m_unitTrans) m_unitTrans->setLocalPosition(eng::Vector3::zero());
    m_unitTrans = nullptr;
    traceEnd(static_cast<int32_t>(m_cmdType));
}

// ---- fear and charm ----

MezComponent::MezComponent(ComponentController* owner, MezType type, float seconds)
    : ControlComponent(owner), m_MezType(type), m_fEndTime(seconds) {}

// Called from the constructors of the derived classes, because a virtual call made in this class's
// own constructor would not reach FearComponent::init.
void MezComponent::init() {
    m_ComponentType = ComponentType::MezComponent;
    if (m_Controller) {
        m_Controller->Reset_Skill(true);
        m_Controller->reset_Attack();
    }
    m_State = CompState::Init;
    raiseBlocks(true, true);
}

// Never shortens the control: with 2 s left, 1 s changes nothing and 5 s gives 5 s.
void MezComponent::reset_EndTime(float seconds) { m_fEndTime = std::max(m_fEndTime, seconds); }

bool MezComponent::start() {
    const bool fear = m_MezType == MezType::Fear;
    showEffect(fear ? SkillCommandType::Fear : SkillCommandType::Traite, UnitEffPos::Head);
    traceBegin(static_cast<int32_t>(m_MezType));
    // Set before the alive check, as set_Destroy may put the state to End and that must not be
    // overwritten.
    m_State = CompState::Run;
    // Also rejects a null controller, which is why the code below and the later updates use
    // m_Controller unchecked.
    if (!Alive(m_Controller)) {
        set_Destroy();
        return false;
    }
    if (fear) {
        ToAIState(m_Controller, AIState::Fear);
    } else {
        m_Controller->resetTargetUnit();
        m_Controller->set_MoveStop();
        m_Controller->reset_Attack();
        m_Controller->Reset_Skill(true);
    }
    return true;
}

void MezComponent::destroy() {
    destroyEffect();
    lowerBlocks();
    traceEnd(static_cast<int32_t>(m_MezType));
}

FearComponent::FearComponent(ComponentController* owner, float seconds) : MezComponent(owner, MezType::Fear, seconds) {
    init();
}

void FearComponent::init() {
    MezComponent::init();
    if (m_Controller) m_Controller->set_NavEnabled(false);
}

void FearComponent::Update() {
    if (m_State == CompState::End || m_State == CompState::Pause) return;
    if (m_State == CompState::Init) {
        // The first update only starts the control; the time begins to count on the next one.
        start();
        return;
    }
    const float dt = FrameTime();
    m_fEndTime -= dt;
    m_nPosTime -= dt;
    if (m_fEndTime < 0.f) {
        set_Destroy();
        return;
    }
    // m_nPosTime starts at 0, so the first flight point is picked on the first counted frame and
    // later ones every half second. Death is checked only at these moments, not on each frame.
    if (m_nPosTime > 0.f) return;
    if (m_Controller->get_AIState() == AIState::DIE) {
        set_Destroy();
        return;
    }
    m_nPosTime = kFlightEvery;
    eng::Random& rnd = eng::Random::instance();
    // The point lies in a square of 10 units to each side of the unit's current position, not on a
    // circle. If no walkable spot is within 1 unit of it, no new move is ordered until the next
    // pick, because the timer has already been reset.
    const float dx = rnd.Range(-kFlightRange, kFlightRange);
    const float dz = rnd.Range(-kFlightRange, kFlightRange);
    movePos = m_Controller->get_Pos() + eng::Vector3(dx, 0.f, dz);
    if (eng::NavMesh::SamplePosition(movePos, hit, kFlightSnap, kWalkable))
        m_Controller->set_Move(hit.position, kFlightSpeed);
}

void FearComponent::destroy() {
    MezComponent::destroy();
    // Only a unit still in the Fear state goes back to idle; one that has died or changed state
    // meanwhile keeps its state.
    if (m_Controller && m_Controller->get_AIState() == AIState::Fear) ToAIState(m_Controller, AIState::IDLE);
}

CharmComponent::CharmComponent(ComponentController* owner, float seconds)
    : MezComponent(owner, MezType::Charm, seconds) {
    init();
}

void CharmComponent::Update() {
    if (m_State == CompState::End || m_State == CompState::Pause) return;
    if (m_State == CompState::Init) {
        start();
        return;
    }
    m_fEndTime -= FrameTime();
    if (m_fEndTime < 0.f) {
        // Drops any target the unit holds when the charm runs out, so that it does not carry over.
        m_Controller->resetTargetUnit();
        set_Destroy();
    }
}

// ---- silence ----

SilenceComponent::SilenceComponent(ComponentController* owner, float seconds)
    : ControlComponent(owner), m_fEndTime(std::max(seconds, 0.f)) {
    init();
}

void SilenceComponent::init() {
    m_ComponentType = ComponentType::SilenceComponent;
    m_State = CompState::Init;
    // Only skills are blocked; the unit can still move.
    raiseBlocks(true, false);
}

void SilenceComponent::update_Time(float seconds) { m_fEndTime = std::max(m_fEndTime, seconds); }

void SilenceComponent::Update() {
    if (m_State == CompState::End || m_State == CompState::Pause) return;
    if (m_State == CompState::Init) {
        showEffect(SkillCommandType::Silence, UnitEffPos::Head);
        traceBegin(0);
        // Cuts off a skill already under way, as the block raised in init is a separate condition
        // flag.
        if (m_Controller) m_Controller->Reset_Skill(true);
        m_State = CompState::Run;
        return;
    }
    m_fEndTime -= FrameTime();
    if (m_fEndTime < 0.f) {
        m_fEndTime = 0.f;
        set_Destroy();
    }
}

void SilenceComponent::destroy() {
    destroyEffect();
    lowerBlocks();
    traceEnd(0);
}

// ---- blind ----

BlindComponent::BlindComponent(ComponentController* owner, float seconds) : ControlComponent(owner), m_fEndTime(seconds) {
    init();
}

// Raises no blocks, so destroy has none to lower.
void BlindComponent::init() {
    m_ComponentType = ComponentType::BlindComponent;
    m_State = CompState::Init;
}

void BlindComponent::reset_EndTime(float seconds) { m_fEndTime = std::max(m_fEndTime, seconds); }

void BlindComponent::Update() {
    if (m_State == CompState::End || m_State == CompState::Pause) return;
    if (m_State == CompState::Init) {
        showEffect(SkillCommandType::Blind, UnitEffPos::Head);
        traceBegin(0);
        m_State = CompState::Run;
    }
    // Unlike fear and charm, blind goes on from its start into this check and the countdown within
    // the same update.
    if (!Alive(m_Controller)) {
        set_Destroy();
        return;
    }
    m_fEndTime -= FrameTime();
    if (m_fEndTime <= 0.f) set_Destroy();
}

void BlindComponent::destroy() {
    destroyEffect();
    traceEnd(0);
}

// ---- taunt ----

AngryComponent::AngryComponent(ComponentController* owner, ComponentController* taunter, float seconds)
    : ControlComponent(owner) {
    init();
    m_fEndTime = seconds;
    m_TargetUnit = taunter;
    if (m_Controller) {
        m_Controller->Reset_Skill(true);
        m_Controller->reset_Attack();
    }
}

void AngryComponent::init() {
    m_ComponentType = ComponentType::AngryComponent;
    m_State = CompState::Init;
}

// Time and taunter are replaced even when the new time is shorter. This component is already in
// use, so the target is set at once, and the return to Init makes the next Update show the effect
// again and set the target once more.
void AngryComponent::update_Angry(ComponentController* taunter, float seconds) {
    destroyEffect();
    m_fEndTime = seconds;
    m_TargetUnit = taunter;
    setRunState(CompState::Init);
    m_Controller->Reset_Skill(true);
    m_Controller->reset_Attack();
    m_Controller->set_AngryTarget(taunter);
}

void AngryComponent::Update() {
    if (m_State == CompState::End || m_State == CompState::Pause) return;
    if (m_State == CompState::Init) {
        showEffect(SkillCommandType::Aggressive, UnitEffPos::Head);
        if (BattleTrace::on()) traceBegin(TraceKey(m_TargetUnit));
        // Set here, once in the map: a taunt that ended before this one clears the target when
        // its removal runs, which comes first.
        m_Controller->set_AngryTarget(m_TargetUnit);
        m_State = CompState::Run;
    }
    // Checks the taunter, not the taunted unit; a null taunter ends the taunt on its first update.
    if (!Alive(m_TargetUnit)) {
        set_Destroy();
        return;
    }
    m_fEndTime -= FrameTime();
    if (m_fEndTime <= 0.f) set_Destroy();
}

void AngryComponent::destroy() {
    destroyEffect();
    if (m_Controller) m_Controller->set_AngryTarget(nullptr);
    if (BattleTrace::on()) traceEnd(TraceKey(m_TargetUnit));
}

// ---- forced moves ----

InterruptComponent::InterruptComponent(ComponentController* owner) : ControlComponent(owner) {}

// Caches the transform that the moves write to. Without a controller objTr stays null, and the
// updates of push and grab then return at once. The state is left to the derived constructors,
// which set Run.
void InterruptComponent::init() {
    m_ComponentType = ComponentType::InterruptComponent;
    if (!m_Controller) return;
    obj = m_Controller->get_Obj();
    objTr = m_Controller->get_transform();
    m_Character = m_Controller->get_UnitCapsule();
    m_Controller->set_NavEnabled(false);
    m_Controller->remove_ComponentInGame(ComponentType::SPAComponent);
}

void InterruptComponent::destroy() {
    destroyEffect();
    TraceMoved(m_Controller);
    traceEnd(static_cast<int32_t>(m_InterruptType));
}

PushComponent::PushComponent(ComponentController* owner, float stunTime, float powerPer, const eng::Vector3& pushPos,
                             bool isEndStun, const eng::Vector3& pushDir)
    : InterruptComponent(owner), m_PushPos(pushPos), m_vDir(pushDir) {
    // The power is a share of 350 kept between 0.2 and 1: 0.1 gives 70, 0.5 gives 175 and 2 gives
    // 350.
    m_fPushPower = std::clamp(powerPer, 0.2f, 1.f) * kPushSpeed;
    // A zero direction means none was given, so the unit is pushed straight away from pushPos.
    if (m_vDir == eng::Vector3::zero() && owner) m_vDir = (owner->get_Pos() - pushPos).normalized();
    m_nStunBindTime = stunTime;
    m_bIsEndStun = isEndStun;
    m_fPushTime = kPushTime;
    if (owner) owner->set_LookAtTarget(pushPos);
    m_InterruptType = InterruptType::Push;
    m_State = CompState::Run;
    init();
    // Has to follow init, which fills objTr.
    m_ObjTr = objTr;
    traceBegin(static_cast<int32_t>(m_InterruptType));
}

void PushComponent::Update() {
    if (m_State != CompState::Run || !m_ObjTr) return;
    if (m_fPushTime <= 0.f) {
        set_Destroy();
        return;
    }
    const float dt = FrameTime();
    m_fPushTime -= dt;
    m_movePos = m_ObjTr->position() + m_vDir * dt * m_fPushPower;
    // The pushed unit stops at the edge of the walkable area instead of leaving it.
    if (!eng::NavMesh::SamplePosition(m_movePos, m_hit, kForcedMoveSnap, kWalkable) || !m_hit.hit) {
        set_Destroy();
        return;
    }
    m_ObjTr->setPosition(m_movePos);
    // At 60 frames a second the factor is 1/12, so a full push slows 350, 321, 294 and so on. The
    // move ends when its time is up or the speed falls below 5, whichever comes first.
    m_fPushPower = eng::Mathf::Lerp(m_fPushPower, 0.f, dt * kPushEase);
    if (m_fPushPower < kPushStopSpeed) set_Destroy();
}

void PushComponent::set_Destroy() {
    // The base has the same check, but it would come too late here: a second call would already
    // have applied the stun again.
    if (m_State == CompState::End) return;
    if (m_bIsEndStun && m_Controller) m_Controller->set_StunOrAirBone(SkillCommandType::Stun, m_nStunBindTime);
    m_fPushTime = 0.f;
    InterruptComponent::set_Destroy();
    if (m_Controller && m_Controller->get_AIState() == AIState::ControlHero) ToAIState(m_Controller, AIState::IDLE);
}

GrabComponent::GrabComponent(ComponentController* owner, const eng::Vector3& targetPos, float time,
                             SkillCommandType cmdType, int32_t skillID)
    : InterruptComponent(owner), m_cmdType(cmdType), m_nSkillID(skillID) {
    m_MoveTargetPos = targetPos;
    m_nStunBindTime = time;
    // Taken now, because at the end of the pull the unit stands close to the target and the
    // difference would give no useful direction. The knock-back thus carries on along the line of
    // the pull.
    if (cmdType == SkillCommandType::GrabKnockBack && owner) m_vKnockBackDir = targetPos - owner->get_Pos();
    m_InterruptType = InterruptType::Grab;
    init();
    if (m_Controller) m_StartPos = m_Controller->get_Pos();
    m_State = CompState::Run;
    m_fRunTime = 0.f;
    m_fEndtime = kGrabTime;
    // The base turned navigation off; the pulled unit keeps its agent on.
    if (m_Controller) m_Controller->set_NavEnabled(true);
    traceBegin(static_cast<int32_t>(m_InterruptType));
}

void GrabComponent::Update() {
    if (m_State != CompState::Run || !objTr) return;
    const bool knockBack = m_cmdType == SkillCommandType::GrabKnockBack;
    // The Lerp starts from the current position, not from the starting point, so the steps build
    // on each other. With frames of 0.05 s the factors 0, 0.25, 0.5 and 0.75 leave 100%, 75%,
    // 37.5% and about 9% of the way. The first step does not move the unit, and long frames can
    // end the pull short of the target.
    m_movePos = eng::Vector3::Lerp(objTr->position(), m_MoveTargetPos, m_fRunTime / m_fEndtime);
    if (!knockBack && (!eng::NavMesh::SamplePosition(m_movePos, m_hit, kForcedMoveSnap, kWalkable) || !m_hit.hit)) {
        set_Destroy();
        return;
    }
    objTr->setPosition(m_movePos);
    m_fRunTime += FrameTime();
    if (m_fRunTime < m_fEndtime) return;
    // A knock-back pull crosses gaps; it lands back on the walkable area, or where the pull left it
    // when none lies near enough.
    if (knockBack && eng::NavMesh::SamplePosition(m_movePos, m_hit, kGrabLandReach, kWalkable) && m_hit.hit)
        objTr->setPosition(m_hit.position);
    set_Destroy();
}

// The follow-up is applied however the pull ends, including when it is stopped at the edge of the
// walkable area or by a round start. Kinds other than the three below simply end.
void GrabComponent::set_Destroy() {
    if (m_State == CompState::End) return;
    if (m_Controller) {
        using C = SkillCommandType;
        if (m_cmdType == C::GrabStun) {
            m_Controller->set_StunOrAirBone(C::Stun, m_nStunBindTime);
        } else if (m_cmdType == C::GrabBinding) {
            m_Controller->set_Binding(m_nStunBindTime, m_nSkillID);
        } else if (m_cmdType == C::GrabKnockBack) {
            eng::Vector3 dir = m_vKnockBackDir;
            // Flattened before normalizing, so a height difference neither tilts nor shortens the
            // horizontal direction.
            dir.y = 0.f;
            m_Controller->set_KnockBack(nullptr, dir.normalized());
        }
    }
    InterruptComponent::set_Destroy();
}
