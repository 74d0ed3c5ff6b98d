/*
 * Moves a unit's model through a special move by a small state machine: Wait until the start
 * frame, Action while it moves, AtkWait between legs, End, then removal on the next Update.
 * Construction picks the target and the fixed points, and the clip speed then turns frames into
 * seconds. Update dispatches by the move's kind, and most kinds interpolate from startPos to
 * targetPos and put the result on the walkable area. Two clocks run: checkTime since creation,
 * compared with the clip times, and playTime within the current leg.
 */
#include "battle/units/SpecialMoves.h"

#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/MoveTrace.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace {
constexpr float kFrameSeconds = 0.0333f;
// Walkable area 0 only.
constexpr int kAreaMask = 1;
// The widening look-ups of a mesh step: agent radius + 0 .. 4.
constexpr int kMeshTries = 5;
// Share of the two radii summed at which a Bounds move counts as close: radii 0.6 and 0.4 give
// 0.7.
constexpr float kBoundsReach = 0.7f;
// Caps the random part of a TargetDash's distance, however long the unit's range is.
constexpr float kTargetDashRange = 10.f;

float FrameTime() { return eng::Engine::instance().deltaTime(); }

bool Alive(const ComponentController* unit) { return unit && unit->check_UnitLive(); }

// The dash leg of the two return dashes: straight ahead by the move's length, ending when the
// return is due.
void StartDashLeg(SPAComponent& spa) {
    spa.m_spaState = SPAComponent::SpaState::Action;
    spa.startPos = spa.objTr->position();
    spa.targetPos = spa.startPos + spa.objTr->forward() * spa.m_fMoveLen;
    // totalTime is a moment on checkTime here, while moveTime is the leg's duration that playTime
    // is divided by. With start 0.2 and return 0.6 the leg lasts 0.4 s and ends at 0.6.
    spa.totalTime = spa.returnTime;
    spa.moveTime = spa.returnTime - spa.startTime;
}
}  // namespace

SPAComponent::SPAComponent(ComponentController* owner, SpaData* data, float aniSpeed, int32_t skillID)
    : ComponentBase(owner), m_pSpaData(data), m_nSkillID(skillID) {
    // init comes first because it zeroes totalTime, which set_SPASpeed then fills. A move without
    // data or target is already at End here and is removed by its first Update.
    init();
    set_SPASpeed(aniSpeed);
}

void SPAComponent::init() {
    checkTime = totalTime = playTime = 0.f;
    m_spaState = SpaState::Wait;
    m_ComponentType = ComponentType::SPAComponent;
    if (!m_Controller || !m_pSpaData) {
        m_spaState = SpaState::End;
        return;
    }
    objTr = m_Controller->get_transform();
    m_navAgent = m_Controller->get_NavAgent();
    const SPAType kind = m_pSpaData->spaType;
    m_fMoveLen = m_pSpaData->spaMoveLen;
    m_Controller->set_NavEnabled(kind == SPAType::Bounds);
    switch (kind) {
        case SPAType::Teleport:
        case SPAType::TargetDash:
        // For these three kinds the two radii replace the data's length; a unit that finds only
        // itself as target has no move to make.
        case SPAType::TargetCenterDash:
            find_Target();
            if (m_targetUnit && m_targetUnit != m_Controller)
                m_fMoveLen = m_Controller->get_Radius() + m_targetUnit->get_Radius();
            else
                m_spaState = SpaState::End;
            break;
        case SPAType::Bounds:
            find_Target();
            if (m_targetUnit)
                m_nRadius = (m_Controller->get_Radius() + m_targetUnit->get_Radius()) * kBoundsReach;
            else
                m_spaState = SpaState::End;
            break;
        case SPAType::TelStartPos: {
            CastleManager& castle = CastleManager::instance();
            const BattleRound round = BattleManager::instance().battleRound;
            // The point is looked up at creation, so a later change of round or slot does not move
            // it.
            const int32_t slot = m_Controller->roundStartPos();
            targetPos = m_Controller->get_TeamType() == TeamType::Monster ? castle.getMonsterStartPos(round, slot)
                                                                          : castle.getHeroStartPos(round, slot);
            break;
        }
        case SPAType::AngelaDash: {
            find_Target();
            if (!m_targetUnit || !objTr) {
                m_spaState = SpaState::End;
                break;
            }
            const eng::Vector3 p = m_targetUnit->get_Pos();
            // The facing is taken once, so the four points stay put even if the target walks or
            // the unit turns. With a length of 3, each of the first three lies 3 from the target's
            // position.
            const eng::Quaternion facing = objTr->rotation();
            // To the unit's right of the target, beyond it, to its left; then home.
            for (int i = 0; i < 3; ++i) {
                const eng::Quaternion turn = eng::Quaternion::Euler(0.f, 90.f - 90.f * float(i), 0.f);
                m_angelaBasePos[std::size_t(i)] = p + (turn * facing * eng::Vector3::forward()) * m_fMoveLen;
            }
            m_angelaBasePos[3] = objTr->position();
            break;
        }
        default: break;
    }
    if (BattleTrace::on())
        BattleTrace::Event("spa", {m_Controller->traceKey(), int64_t(kind), m_targetUnit ? m_targetUnit->traceKey() : -1});
}

// Start frame 10 and end frame 20 at speed 2 give 0.1665 s and 0.333 s. A speed of 0 or less keeps
// the times as they were, and so does a loop or return frame of 0 for its own time.
void SPAComponent::set_SPASpeed(float aniSpeed) {
    if (!m_pSpaData || aniSpeed <= 0.f) return;
    const float k = 1.f / aniSpeed;
    startTime = k * float(m_pSpaData->spaStartFrame) * kFrameSeconds;
    endTime = k * float(m_pSpaData->spaEndFrame) * kFrameSeconds;
    if (m_pSpaData->spaLoopFrame > 0) loopTime = k * float(m_pSpaData->spaLoopFrame) * kFrameSeconds;
    if (m_pSpaData->spaReturnFrame > 0) returnTime = k * float(m_pSpaData->spaReturnFrame) * kFrameSeconds;
    totalTime = endTime - startTime;
}

// The skill's row decides first: its current enemy target, searched for once if there is none, or
// a unit picked by its condition. That pick is skipped for an angry unit, and for an enemy skill
// while a control target is held. Whatever leaves no target falls back to the unit's current one,
// so the result can still be null.
void SPAComponent::find_Target() {
    m_targetUnit = nullptr;
    ComponentController* u = m_Controller;
    if (m_nSkillID > 0) {
        if (const SkillTableData* row = TableDataManager::instance().get_SkillTableData(m_nSkillID)) {
            const TeamType side = UnitManager::get_SkillSendTeamType(u->get_TeamType() == TeamType::Hero, row->target);
            if (row->targetCondi == SkillTargetCondi::CurrentTarget) {
                if (row->target == SkillTarget::EnemyTeam) {
                    m_targetUnit = u->get_TargetUnit();
                    if (!m_targetUnit) {
                        u->find_Target();
                        m_targetUnit = u->get_TargetUnit();
                    }
                }
            } else if (!u->isAngry() && (row->target != SkillTarget::EnemyTeam || !u->get_ControlTargetUnit())) {
                m_targetUnit =
                    UnitManager::instance().get_SkillTypeCondiUnit(side, row->targetCondi, eng::Vector3::zero(), u);
            }
        }
    }
    if (!m_targetUnit) m_targetUnit = u->get_TargetUnit();
}

// Removal is queued only while this is the component in the map, so a newer move is left alone.
// State None then stops Update and keeps a repeated call from tracing the move again.
void SPAComponent::set_Destroy() {
    if (m_spaState != SpaState::None) TraceMoved(m_Controller);
    if (m_Controller && m_Controller->get_Component(m_ComponentType) == this)
        m_Controller->remove_ComponentInGame(m_ComponentType);
    m_spaState = SpaState::None;
}

void SPAComponent::pauseUnit(bool bPause) {
    if (bPause) {
        // A second pause must not store Pause as the state to go back to, or the move would never
        // resume.
        if (m_spaState == SpaState::Pause) return;
        pauseState = m_spaState;
        m_spaState = SpaState::Pause;
    } else if (m_spaState == SpaState::Pause) {
        m_spaState = pauseState;
    }
}

void SPAComponent::Update() {
    // Returning before the clock advances freezes checkTime during a pause, so the move resumes
    // where it stood.
    if (m_spaState == SpaState::Pause || m_spaState == SpaState::None) return;
    checkTime += FrameTime();
    // End is handled before the transform check, so a component without a transform can still
    // leave. It also comes before the data is read, as missing data means End.
    if (m_spaState == SpaState::End) {
        set_Destroy();
        return;
    }
    if (!objTr) return;
    switch (m_pSpaData->spaType) {
        case SPAType::Dash:
        case SPAType::BackDash:
        case SPAType::TargetDash:
        case SPAType::TargetCenterDash: update_Dash(); break;
        case SPAType::Teleport: update_Teleport(); break;
        case SPAType::Bounds: update_Bounds(); break;
        case SPAType::TelStartPos: update_TelStartPos(); break;
        case SPAType::AngelaDash: update_AngelaDash(); break;
        case SPAType::DashReturn: update_ReturnDash(); break;
        case SPAType::DashWaitReturn: update_DashWaitReturn(); break;
        case SPAType::None: break;
    }
}

// Points come from the straight line of the leg, not from where the model last stood, so a frame
// that finds no walkable spot loses no progress: the next one tries further along.
void SPAComponent::meshStep(const eng::Vector3& point) {
    nextPos = point;
    if (!m_navAgent) return;
    for (int i = 0; i < kMeshTries; ++i) {
        if (eng::NavMesh::SamplePosition(point, m_hit, m_navAgent->radius + float(i), kAreaMask) && m_hit.hit) {
            objTr->setPosition(m_hit.position);
            return;
        }
    }
}

void SPAComponent::update_Dash() {
    if (m_spaState == SpaState::Wait) {
        if (checkTime < startTime) return;
        m_spaState = SpaState::Action;
        // Start and destination are taken when the start frame is reached, not at creation, so
        // whatever the unit and target moved meanwhile counts.
        startPos = objTr->position();
        switch (m_pSpaData->spaType) {
            case SPAType::TargetDash: {
                // The distance first, then the angle: the battle's generator in that order.
                const float d = std::min(m_Controller->get_UnitData(StatType::Range), kTargetDashRange);
                eng::Random& rnd = eng::Random::instance();
                const float r = rnd.Range(0.f, d);
                const int32_t a = rnd.Range(0, 360);
                // Both radii are added so that the unit lands outside the target's body. With
                // range 14 and radii 0.5 and 0.7, the distance is 1.2 to 11.2.
                const eng::Vector3 out(r + m_targetUnit->get_Radius() + m_Controller->get_Radius(), 0.f, 0.f);
                targetPos = m_targetUnit->get_Pos() + eng::Quaternion::Euler(0.f, float(a), 0.f) * out;
                break;
            }
            case SPAType::TargetCenterDash:
                targetPos = (m_targetUnit->get_Pos() + objTr->position()) * 0.5f;
                break;
            // Dash and BackDash share this line, so only the sign of the length decides between
            // forwards and backwards.
            default: targetPos = objTr->position() + objTr->forward() * m_fMoveLen; break;
        }
        totalTime = endTime - startTime;
    }
    if (m_spaState != SpaState::Action) return;
    playTime += FrameTime();
    if (checkTime >= endTime) {
        m_spaState = SpaState::End;
        return;
    }
    meshStep(eng::Vector3::Lerp(startPos, targetPos, playTime / totalTime));
}

void SPAComponent::update_Teleport() {
    if (!m_targetUnit) {
        m_spaState = SpaState::End;
        set_Destroy();
        return;
    }
    if (m_spaState == SpaState::Wait) {
        if (checkTime < startTime) return;
        // The direction runs from the target to the unit, so the unit lands on the side it came
        // from. Radii summing to 1 and a range of 2 put it 3 away.
        const eng::Vector3 dir = (objTr->position() - m_targetUnit->get_Pos()).normalized();
        targetPos = m_targetUnit->get_Pos() + dir * (m_fMoveLen + m_Controller->get_UnitData(StatType::Range));
        objTr->setPosition(targetPos);
        m_spaState = SpaState::Action;
    } else if (m_spaState == SpaState::Action) {
        m_spaState = SpaState::End;
        // The turn towards the target follows one Update after the jump.
        m_Controller->set_LookAtTarget(m_targetUnit->get_Pos());
    }
}

// Aims one hop. A living target is kept and a dead or missing one is searched for anew; with none
// found the move is destroyed, which callers see as state None.
void SPAComponent::getTargetBoundsPos() {
    if (!Alive(m_targetUnit)) find_Target();
    if (!m_targetUnit) {
        set_Destroy();
        return;
    }
    // The turn precedes the step's computation, which goes along the model's own forward.
    m_Controller->set_LookAtTarget(m_targetUnit->get_Pos());
    startPos = objTr->position();
    eng::Transform* targetTr = m_targetUnit->get_transform();
    const eng::Vector3 front = targetTr ? targetTr->forward() : eng::Vector3::forward();
    // The hop reaches for the point m_nRadius in front of the target, but no further than the
    // move's length: 6 away with a length of 4 gives 4, 2.5 away gives 2.5.
    const float a =
        std::min(eng::Vector3::Distance(startPos, m_targetUnit->get_Pos() + front * m_nRadius), m_fMoveLen);
    targetPos = objTr->position() + objTr->forward() * a;
}

void SPAComponent::update_Bounds() {
    if (m_spaState == SpaState::Wait) {
        if (checkTime < startTime) return;
        // Action is set before aiming, as aiming may set None and must have the last word.
        m_spaState = SpaState::Action;
        getTargetBoundsPos();
        totalTime = endTime - startTime;
        return;
    }
    if (m_spaState != SpaState::Action) return;
    playTime += FrameTime();
    // Within m_nRadius the model stands still, but the hop's time runs on and the next hop is
    // aimed as usual.
    if (m_targetUnit && eng::Vector3::Distance(objTr->position(), m_targetUnit->get_Pos()) > m_nRadius)
        meshStep(eng::Vector3::Lerp(startPos, targetPos, playTime / loopTime));
    if (playTime >= loopTime) {
        getTargetBoundsPos();
        // Without this return the end check below could turn None into End, and the destroyed move
        // would be ended and traced a second time.
        if (m_spaState == SpaState::None) return;
        playTime = 0.f;
    }
    if (checkTime >= endTime) m_spaState = SpaState::End;
}

void SPAComponent::update_TelStartPos() {
    if (m_spaState == SpaState::Wait) {
        if (checkTime < startTime) return;
        // The turn comes before the jump: afterwards the unit stands on the point and there is no
        // direction left to face.
        m_Controller->set_LookAtTarget(targetPos);
        objTr->setPosition(targetPos);
        m_spaState = SpaState::Action;
    } else if (m_spaState == SpaState::Action) {
        m_spaState = SpaState::End;
    }
}

// Begins a leg to the current base point, scattered sideways by up to the unit's radius so that it
// rarely lands on the exact spot. The height of the random vector is dropped.
void SPAComponent::get_AngelaMovePos() {
    startPos = objTr->position();
    const eng::Vector3 s = eng::Random::instance().insideUnitSphere();
    targetPos = m_angelaBasePos[std::size_t(m_nMoveIndex)] + eng::Vector3(s.x, 0.f, s.z) * m_Controller->get_Radius();
    playTime = 0.f;
    m_spaState = SpaState::Action;
    m_Controller->set_LookAtTarget(targetPos);
}

void SPAComponent::update_AngelaDash() {
    switch (m_spaState) {
        case SpaState::Wait:
            if (checkTime >= startTime) get_AngelaMovePos();
            break;
        case SpaState::Action:
            playTime += FrameTime();
            meshStep(eng::Vector3::Lerp(startPos, targetPos, playTime / loopTime));
            if (playTime >= loopTime) {
                // The index moves on as a leg ends, so the fourth leg, the way home, makes it 4
                // and ends the move. With four legs and three waits of loopTime each, a loopTime
                // of 0.2 needs about 1.4 s after the start, unless endTime cuts a leg off.
                if (++m_nMoveIndex >= int32_t(m_angelaBasePos.size())) {
                    m_spaState = SpaState::End;
                } else {
                    playTime = 0.f;
                    if (m_targetUnit) m_Controller->set_LookAtTarget(m_targetUnit->get_Pos());
                    m_spaState = SpaState::AtkWait;
                }
            } else if (checkTime >= endTime) {
                m_spaState = SpaState::End;
            }
            break;
        case SpaState::AtkWait:
            playTime += FrameTime();
            if (playTime >= loopTime) get_AngelaMovePos();
            break;
        default: break;
    }
}

// Turns the dash round: from is the moment the way back begins, so the leg lasts endTime - from. A
// return at 0.6 with an end at 1.2 takes 0.6 s.
void SPAComponent::startReturnLeg(bool turn, float from) {
    playTime = 0.f;
    m_bReturn = true;
    m_spaState = SpaState::Action;
    // The old start becomes the destination before startPos is overwritten with the present
    // position.
    targetPos = startPos;
    if (turn) m_Controller->set_LookAtTarget(targetPos);
    startPos = objTr->position();
    totalTime = endTime;
    moveTime = endTime - from;
}

void SPAComponent::update_ReturnDash() {
    if (m_spaState == SpaState::Wait) {
        if (checkTime >= startTime) StartDashLeg(*this);
        return;
    }
    if (m_spaState != SpaState::Action) return;
    playTime += FrameTime();
    meshStep(eng::Vector3::Lerp(startPos, targetPos, playTime / moveTime));
    if (checkTime < totalTime) return;
    // Both legs run through this same code; m_bReturn tells whether the one just finished was the
    // way home.
    if (m_bReturn)
        m_spaState = SpaState::End;
    else
        startReturnLeg(true, returnTime);
}

void SPAComponent::update_DashWaitReturn() {
    switch (m_spaState) {
        case SpaState::Wait:
            if (checkTime >= startTime) StartDashLeg(*this);
            break;
        case SpaState::Action:
            playTime += FrameTime();
            meshStep(eng::Vector3::Lerp(startPos, targetPos, playTime / moveTime));
            if (checkTime < totalTime) return;
            if (m_bReturn) {
                m_spaState = SpaState::End;
            } else {
                m_spaState = SpaState::AtkWait;
                // The wait ends at loopTime on checkTime, counted from creation and not from the
                // start of the wait. With return 0.6 and loop 0.8 the unit stands for 0.2 s.
                totalTime = loopTime;
            }
            break;
        case SpaState::AtkWait:
            // No turn here: the unit goes home still facing the way it dashed.
            if (checkTime >= totalTime) startReturnLeg(false, loopTime);
            break;
        default: break;
    }
}
