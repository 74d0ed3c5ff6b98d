/*
 * Moves units against their will: a knock-back slide, and a hold in which another unit clings to
 * the victim. In both the component's owner is the victim. set_KnockBack arms the slide and
 * switches the AI state; Update then turns, slides and hands the unit back to IDLE. The hold
 * blocks skills and movement from construction until destroy, and in between run keeps the
 * attacher in place and renews the debuffs.
 */
#include "battle/units/ForcedMoves.h"

#include <cmath>

#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/MoveTrace.h"
#include "battle/units/StandInLog.h"
#include "battle/units/StatusEnums.h"
#include "battle/units/SlideState.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace {
// Walkable area 0 only.
constexpr int kAreaMask = 1;

float FrameTime() { return eng::Engine::instance().deltaTime(); }

bool Alive(const ComponentController* unit) { return unit && unit->check_UnitLive(); }

void ToAIState(ComponentController* unit, AIState state) {
    if (AIComponent* ai = unit ? unit->aiComponent() : nullptr) ai->set_AIState(state);
}

int64_t TraceKey(const ComponentController* unit) { return unit ? unit->traceKey() : -1; }
}  // namespace

void TraceMoved(const ComponentController* unit) {
    if (!BattleTrace::on() || !unit) return;
    const eng::Vector3 p = unit->get_Pos();
    // Positions are traced as whole hundredths, so an x of 1.234 is written as 123.
    BattleTrace::Event("moved", {TraceKey(unit), int64_t(std::lround(p.x * 100.f)), int64_t(std::lround(p.z * 100.f))});
}

// ---- knock-back ----

KnockBackComponent::KnockBackComponent(ComponentController* owner) : ComponentBase(owner) {}

void KnockBackComponent::init() { m_ComponentType = ComponentType::KnockBackComponent; }

void KnockBackComponent::set_KnockBack(const eng::Vector3& dir) {
    if (StandInLog::on) knockBacks.push_back(dir);
    // The transform and agent are looked up once and kept for later knock-backs of the same unit.
    if (!m_bTaken && m_Controller) {
        m_ObjTr = m_Controller->get_transform();
        m_navAgent = m_Controller->get_NavAgent();
        m_bTaken = true;
    }
    if (!m_navAgent || !m_ObjTr) {
        m_KnockBackState = State::End;
        return;
    }
    // A zero vector gives no direction to look along, so a small push along z stands in for it.
    m_vKnockBackDir = dir == eng::Vector3::zero() ? eng::Vector3(0.f, 0.f, 0.1f) : dir;
    m_KnockBackState = State::Init;
    if (BattleTrace::on())
        BattleTrace::Event("knockback", {TraceKey(m_Controller), int64_t(m_vKnockBackDir.x * 1000.f),
                                         int64_t(m_vKnockBackDir.z * 1000.f)});
    // Update ends the slide as soon as the AI is in another state, so the slide depends on this
    // switch.
    ToAIState(m_Controller, AIState::KnockBack);
}

void KnockBackComponent::Update() {
    if (m_KnockBackState == State::End || m_KnockBackState == State::Pause) return;
    if (m_Controller->get_AIState() != AIState::KnockBack) {
        m_KnockBackState = State::End;
        return;
    }
    if (m_KnockBackState == State::Init) {
        m_ObjTr->setRotation(eng::Quaternion::LookRotation(-m_vKnockBackDir));
        startPos = m_ObjTr->position();
        targetPos = startPos + m_ObjTr->forward() * m_knockBackLen;
        // The component is reused, so a new knock-back must start its clock again; it begins from
        // wherever the unit stands now.
        playTime = 0.f;
        m_KnockBackState = State::Downing;
        return;
    }
    if (m_KnockBackState != State::Downing) return;
    if (playTime < totalTime) {
        playTime += FrameTime();
        const eng::Vector3 p = eng::Vector3::Lerp(startPos, targetPos, playTime / totalTime);
        // Off the walkable area the unit waits where it is for a step that lands on it.
        if (eng::NavMesh::SamplePosition(p, m_hit, m_navAgent->radius, kAreaMask) && m_hit.hit) {
            if (m_navAgent->isActiveAndEnabled())
                m_navAgent->Warp(m_hit.position);
            else
                m_ObjTr->setPosition(m_hit.position);
        }
    }
    // The animation decides the end, not the clock: after 'totalTime' the unit stays in this state
    // until KnockDown is over, and an animation that leaves earlier cuts the slide short.
    if (m_Controller->get_AniState() != AniState::KnockDown) end_KnockBack();
}

void KnockBackComponent::end_KnockBack() {
    // A second call finds the state at End, so the final position is traced once per knock-back.
    if (m_KnockBackState != State::End) TraceMoved(m_Controller);
    m_KnockBackState = State::End;
    // Only a unit still in KnockBack goes to IDLE; a state set by something else meanwhile is
    // kept.
    if (m_Controller && m_Controller->get_AIState() == AIState::KnockBack) ToAIState(m_Controller, AIState::IDLE);
}

void KnockBackComponent::pauseUnit(bool bPause) { PauseSlide(bPause, m_KnockBackState, m_PreState); }

// ---- the swamp monster's hold ----

AttachMonComponent::AttachMonComponent(ComponentController* victim, ComponentController* attacher, float debuffValue,
                                       int32_t skillID)
    : ComponentBase(victim) {
    init();
    m_AttacheCon = attacher;
    m_fDebuffPer = debuffValue;
    m_bDebuff = debuffValue > 0.f;
    m_nAttachMainSkillID = skillID;
}

void AttachMonComponent::init() {
    m_ComponentType = ComponentType::AttachMonComponent;
    m_State = CompState::Init;
    // The flag pairs each block with one release in destroy, so a repeated init does not block
    // twice.
    if (m_Controller && !m_bBlocks) {
        m_Controller->set_SkillCondiFail(true);
        m_Controller->set_MoveCondiFail(true);
        m_bBlocks = true;
    }
}

void AttachMonComponent::Update() {
    // The stun and the link to the attacher wait for the first Update, which then goes straight on
    // into run.
    if (m_State == CompState::Init) {
        m_Controller->set_Stun(SkillCommandType::SwampMon_Attache);
        if (m_AttacheCon) m_AttacheCon->set_AttachCon(m_Controller);
        if (BattleTrace::on()) BattleTrace::Event("attach", {TraceKey(m_Controller), TraceKey(m_AttacheCon)});
        m_State = CompState::Run;
        m_fRunMoveTime = 0.f;
    }
    if (m_State == CompState::Run) run();
}

void AttachMonComponent::run() {
    // The hold lasts only as long as the attacher lives; a null attacher counts as dead.
    if (!Alive(m_AttacheCon)) {
        set_Destroy();
        return;
    }
    if (m_fRunMoveTime >= m_fCheckMoveTime) {
        // Subtracting the interval instead of zeroing the timer carries the surplus of a long
        // frame into the next check.
        m_fRunMoveTime -= m_fCheckMoveTime;
        m_TargetPos = m_Controller->get_Pos();
        m_DirVec = (m_AttacheCon->get_Pos() - m_TargetPos).normalized();
        // The attacher is placed at m_fAttachRange from the victim, on the line towards where it
        // stands now, and is turned only if it had to move.
        m_PrePos = m_TargetPos + m_DirVec * m_fAttachRange;
        if (m_AttacheCon->get_Pos() != m_PrePos) {
            m_AttacheCon->set_Pos(m_PrePos);
            m_AttacheCon->set_LookAtTarget(m_TargetPos);
        }
    }
    if (m_bDebuff && m_fRunBuffTime >= m_fCheckBuffTime) {
        m_fRunBuffTime -= m_fCheckBuffTime;
        // Each debuff lasts exactly one check interval and is added again at the next, so both run
        // out by themselves once the hold ends.
        m_Controller->add_Buff(m_nAttachMainSkillID, BuffSkillType::Debuff_AdDefenseDown, BuffType::Debuff,
                               BuffStatType::Per, m_fDebuffPer, m_fCheckBuffTime);
        m_Controller->add_Buff(m_nAttachMainSkillID, BuffSkillType::Debuff_ApDefenseDown, BuffType::Debuff,
                               BuffStatType::Per, m_fDebuffPer, m_fCheckBuffTime);
    }
    const float dt = FrameTime();
    m_fRunMoveTime += dt;
    m_fRunBuffTime += dt;
}

void AttachMonComponent::set_Destroy() {
    if (m_State == CompState::End) return;
    // The slot is emptied only if it still holds this component, so one that has taken its place
    // is not removed.
    if (m_Controller && m_Controller->get_Component(m_ComponentType) == this)
        m_Controller->remove_ComponentInGame(m_ComponentType);
    m_State = CompState::End;
}

void AttachMonComponent::destroy() {
    if (m_Controller && m_bBlocks) {
        m_Controller->set_SkillCondiFail(false);
        m_Controller->set_MoveCondiFail(false);
        m_bBlocks = false;
    }
    // Only a living attacher has its link cleared; the victim's blocks are released either way.
    if (Alive(m_AttacheCon)) m_AttacheCon->set_AttachCon(nullptr);
    if (BattleTrace::on()) BattleTrace::Event("attach-", {TraceKey(m_Controller)});
}
