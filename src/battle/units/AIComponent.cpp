/*
 * Drives a unit through its AI states, one step per frame. Update looks at the current state,
 * often by asking whether the clip it started is still playing, and either waits, moves to the
 * next state or runs a decision step. That step, play_AIUpdate, keeps or searches a target, then
 * check_Attack picks attack, wait, skill or walk. The guarded set_AIState runs a state's entry
 * actions through enterState; the overload with a position starts ordered walks and skips the
 * guards. A few transitions write m_aiState directly, where the entry actions or guards would get
 * in the way.
 */
#include "battle/units/AIComponent.h"

#include <bit>
#include <cstdint>

#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/DataComponent.h"
#include "battle/units/SpawnComponent.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "data/rows/HeroTables.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// The slot of the round the map's monster start positions are read from.
constexpr int32_t kMonsterLookSlot = 3;

// Used by both Update and check_AvailableMove: a held unit can't be moved, and its whole state
// step is skipped.
bool HeldStill(const ComponentController* u) {
    return u->check_Component(ComponentType::StunComponent) || u->check_Component(ComponentType::AttachMonComponent);
}

// Compares bits, not values: 0 and -0 count as different, and a NaN equals an identical NaN, which
// a float comparison would turn round.
bool SameBits(const eng::Quaternion& a, const eng::Quaternion& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
           std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}

// Transform::LookAt, step for step, except that a turn which would leave the stored rotation as it
// is, bit for bit, is not made: a unit standing at its target faces it every frame, and every
// turn forgets the kept world values of the model's whole hierarchy (and has the navigation read
// the unit's carved disc again) for nothing.
void FaceTowards(eng::Transform& t, const eng::Vector3& point) {
    const eng::Vector3 dir = point - t.position();
    // Closer than a millionth of a unit (1e-6 squared is 1e-12) there is no usable direction, so
    // the unit keeps its present rotation.
    if (dir.sqrMagnitude() < 1e-12f) return;
    const eng::Quaternion q = eng::Quaternion::LookRotation(dir, eng::Vector3::up());
    const eng::Transform* par = t.parent();
    // The stored rotation is relative to the parent, so the wanted world rotation is converted
    // before comparing. With a parent turned 90 degrees about the up axis and a wanted 120, the
    // local value is 30.
    const eng::Quaternion local = par ? (eng::Quaternion::Inverse(par->rotation()) * q).normalized() : q.normalized();
    if (SameBits(local, t.localRotation())) return;
    t.setRotation(q);
}

}  // namespace

AIComponent::AIComponent(ComponentController* owner) : ComponentBase(owner) { SEARCH_AI_COOL = kSearchAiCool; }

void AIComponent::init() {
    m_ComponentType = ComponentType::AIComponent;
    m_aiState = AIState::None;
    m_targetUnitCon = nullptr;
    m_ControlTargetUnitCon = nullptr;
    m_myTeamType = m_Controller->get_TeamType();
    // Any team other than Hero fights Hero, so a value that is neither Hero nor Monster is treated
    // like a monster.
    m_enemyTeamType = m_myTeamType == TeamType::Hero ? TeamType::Monster : TeamType::Hero;
    // Radius and range are copies taken here, and check_TargetAttackRange works with them; the
    // target's radius is read anew at each test.
    m_nUnitRadius = m_Controller->get_UnitData(StatType::UnitRadius);
    m_nUnitAttackRange = m_Controller->get_UnitData(StatType::Range);
    const UnitTableData* row = m_Controller->get_UnitTable();
    // A unit without a table row searches by the Normal rule, the nearest enemy.
    m_AiType = row ? row->aiType : AIType::Normal;
    m_bRaidBossAI = m_Controller->isRaidBoss();
    m_nSearchAiCool = 0.f;
}

// ---- state changes ----

void AIComponent::set_AIState(AIState state) {
    // The order of these guards gives the life cycle: DESTROY is final, DIE leads only to
    // TombStone, and a tomb stone can only cast or revive. DIE to Revival is therefore refused
    // until the tomb stone has been reached.
    if (m_aiState == AIState::DESTROY) return;
    if (m_aiState == AIState::DIE && state != AIState::TombStone) return;
    if (m_aiState == AIState::TombStone && state != AIState::SKILL && state != AIState::Revival) return;
    // A unit that walks, attacks or casts takes the hit without a reaction, so hits can't hold up
    // what it is doing.
    if (state == AIState::HIT && !check_HitAbleState()) return;
    if (m_aiState == AIState::ATTACK && state != AIState::ATTACK) m_Controller->reset_Attack();
    // This calls the overload with a position, so it doesn't come back here. It also returns
    // before m_beforAIState is written, which leaves the last state entered the guarded way on
    // record.
    if (m_bControllMove && (state == AIState::IDLE || state == AIState::MOVE || state == AIState::ATTACK ||
                            state == AIState::WAITATTACK)) {
        // Under the hold-position order every ordinary state is the walk back.
        set_AIState(AIState::CONTROLPOS, m_vControllPos);
        return;
    }
    if (BattleTrace::on() && state != m_aiState) BattleTrace::Event("ai", {m_Controller->traceKey(), int64_t(state)});
    // Must be saved before the overwrite: Update returns a petrified unit to this state.
    m_beforAIState = m_aiState;
    m_aiState = state;
    enterState(state);
    // Tests the requested state, not m_aiState, because the Revival entry has already changed that
    // to IDLE. A unit rising from its tomb stone thus gets its capsule back here.
    if (state != AIState::DIE && state != AIState::TombStone && state != AIState::DESTROY && !m_bCharactorController)
        setCapsule(true);
}

// The flag is kept even for a unit that has no capsule, so set_AIState doesn't ask again on every
// state change.
void AIComponent::setCapsule(bool on) {
    m_bCharactorController = on;
    if (eng::CharacterController* capsule = m_Controller->get_UnitCapsule()) capsule->setEnabled(on);
}

// Runs when m_aiState already holds the new state, so whatever is called from here sees the unit
// in it.
void AIComponent::enterState(AIState state) {
    ComponentController* u = m_Controller;
    switch (state) {
        case AIState::IDLE:
        case AIState::ControIdle:
            u->set_realRaidSkillIndex(0);
            u->set_MoveStop();
            u->play_Ani(AniState::IDLE);
            break;
        case AIState::SPAWN: {
            u->play_Ani(AniState::SPAWN);
            const eng::Object* model = u->get_Obj();
            // The ready effects are optional: a model without the component, or with an empty
            // frame list, spawns with its clip alone.
            const AddReadyEff* ready = model ? model->GetComponent<AddReadyEff>() : nullptr;
            if (ready && !ready->readyEffectFrame.empty())
                u->add_ComponentInGame(std::make_unique<SpawnComponent>(u, ready));
            break;
        }
        case AIState::MOVE: u->play_Ani(AniState::RUN); break;
        case AIState::HIT:
            u->play_Ani(AniState::HIT);
            u->set_MoveStop();
            break;
        case AIState::ATTACK: {
            // The attack delay restarts when the attack begins, not when its clip ends.
            u->reset_AttackDelay();
            const AttackData* atk = u->get_NormalAttackData();
            // Update compares this clip with the one playing to tell when the attack is over, so
            // it must name the clip started on the next line.
            m_stateRunAni = atk ? atk->m_aniState : AniState::ATTACK;
            u->play_Ani(m_stateRunAni);
            u->set_MoveStop();
            break;
        }
        case AIState::WAITATTACK:
            u->play_Ani(AniState::IDLE);
            u->set_MoveStop();
            break;
        case AIState::SKILL: {
            const AttackData* atk = u->get_RunSkillAttackData();
            // Without attack data no clip starts and None is remembered. Update then sees a
            // different clip playing and ends the skill on its next step.
            m_stateRunAni = atk ? atk->m_aniState : AniState::None;
            if (atk) u->play_Ani(m_stateRunAni);
            u->set_MoveStop();
            // A cast replaces a running normal attack and makes the next one wait its full delay.
            u->reset_Attack();
            u->reset_AttackDelay();
            break;
        }
        case AIState::DIE:
            // Goes through the virtual setter, so a variant may keep its target even in death.
            set_TargetUnit(nullptr);
            // A form's body locks the clips: the unit shows itself again to play its fall, or it
            // would never reach its tomb stone and the round would never end.
            if (AnimationComponent* ani = u->aniComponent()) ani->set_UnitChange(nullptr);
            u->play_Ani(u->bNoTouch() ? AniState::NoTouchDie : AniState::DIE);
            u->set_MoveStop();
            u->set_HideHpGage(true);
            u->set_NavEnabled(false);
            u->reset_Attack();
            u->Reset_Skill(true);
            u->release_IngameComponent();
            u->init_BuffCon();
            setCapsule(false);
            break;
        case AIState::TombStone:
            u->set_UnitTombStone();
            setCapsule(false);
            break;
        case AIState::DESTROY: setCapsule(false); break;
        case AIState::WIN:
            // Only a unit on the move is stopped here. The others finish their clip, and Update
            // starts the WIN clip once the animation state is IDLE.
            if (u->get_AniState() == AniState::Move || u->get_AniState() == AniState::RUN) {
                u->set_MoveStop();
                u->play_Ani(AniState::IDLE);
            }
            break;
        // Entered this way, these states only change the clip; the walk itself is started by the
        // overload that takes a position.
        case AIState::MovePoint:
        case AIState::CONTROLPOS:
        case AIState::ControlHero: u->play_Ani(AniState::Move); break;
        case AIState::Revival:
            u->m_bRevival = true;
            u->set_MoveStop();
            u->release_IngameComponent();
            u->play_Ani(AniState::Revival);
            // Revived units stand at once, without the idle entry.
            m_aiState = AIState::IDLE;
            break;
        // Target, walk, attack and cast are all dropped. Update does nothing in these two states,
        // so the unit stays in them until something else changes its state.
        case AIState::ChageMez:
        case AIState::Fear:
            u->resetTargetUnit();
            u->set_MoveStop();
            u->reset_Attack();
            u->Reset_Skill(true);
            if (state == AIState::Fear) u->play_Ani(AniState::RUN);
            break;
        // The clip freezes where it is; Update releases it when the matching condition ends.
        case AIState::Zhonya:
        case AIState::Petrifying: u->pause_Ani(true); break;
        case AIState::Attach:
            u->set_MoveStop();
            u->reset_Attack();
            u->Reset_Skill(true);
            u->play_Ani(AniState::Attach);
            break;
        case AIState::KnockBack:
            u->set_MoveStop();
            u->reset_Attack();
            u->Reset_Skill(true);
            u->play_Ani(AniState::KnockDown);
            break;
        case AIState::SPAWNCheck:
        case AIState::None: break;
    }
}

void AIComponent::set_AIState(AIState state, const eng::Vector3& pos) {
    if (BattleTrace::on() && state != m_aiState) BattleTrace::Event("ai@", {m_Controller->traceKey(), int64_t(state)});
    // Written before the pause test on purpose: pauseUnit finds an order given during a pause by
    // comparing this state with the one saved when the pause began.
    m_aiState = state;
    if (m_bPause) {
        // Replayed on resume.
        m_StatePos = pos;
        return;
    }
    ComponentController* u = m_Controller;
    switch (state) {
        case AIState::SPAWNCheck:
        case AIState::CONTROLPOS:
            // Update measures the arrival of a CONTROLPOS walk against this point.
            m_targetPos = pos;
            u->play_Ani(AniState::RUN);
            u->reset_Attack();
            u->set_Move(pos, u->get_UnitData(StatType::MoveSpeed));
            // Remembered as the held position, so later redirects from the guarded set_AIState
            // lead back to the same place.
            if (state == AIState::CONTROLPOS) m_vControllPos = pos;
            break;
        case AIState::ControlHero:
            // The player's order breaks off everything first: the old walk, the attack and the
            // cast. The new walk has to be set last, or the stop would cancel it.
            u->set_MoveStop();
            u->set_LookAtTarget(pos);
            u->play_Ani(AniState::RUN);
            u->reset_Attack();
            u->Reset_Skill(true);
            u->set_Move(pos, u->get_UnitData(StatType::MoveSpeed));
            break;
        // Any other state is only recorded, without entry actions.
        default: break;
    }
}

// ---- per frame ----

void AIComponent::Update() {
    ComponentController* u = m_Controller;
    // Nothing below runs for a held unit: no timer counts down and no finished clip is noticed. It
    // picks up in the same state once released.
    if (HeldStill(u)) return;
    BattleManager& battle = BattleManager::instance();
    switch (m_aiState) {
        case AIState::None: set_AIState(AIState::IDLE); break;
        case AIState::IDLE:
            if (!battle.isFirstSkillWait()) play_AIUpdate();
            break;
        case AIState::MOVE:
        case AIState::WAITATTACK: play_AIUpdate(); break;
        case AIState::SPAWN:
            // The spawn lasts as long as its clip; only then does a raid boss switch the camera
            // and the unit become idle.
            if (u->get_AniState() == AniState::SPAWN) break;
            if (m_bRaidBossAI)
                if (CameraManager* camera = CameraManager::instance()) camera->setRaidBattleView();
            set_AIState(AIState::IDLE);
            break;
        case AIState::HIT:
            if (u->get_AniState() == AniState::HIT) {
                // A ready attack cuts the hit reaction short.
                if (check_TargetLive() && check_TargetAttackRange() && check_AvailableAttack()) u->run_UnitAttack();
            } else {
                set_AIState(AIState::IDLE);
            }
            break;
        case AIState::ATTACK:
            // A different clip means the attack has played out. The decision step runs while the
            // state is still ATTACK, and the state it chooses replaces it.
            if (u->get_AniState() != m_stateRunAni) {
                u->reset_Attack();
                play_AIUpdate();
            } else if (m_targetUnitCon && !m_bRaidBossAI) {
                LookAtTarget(m_targetUnitCon->get_Pos());
            }
            break;
        case AIState::SKILL:
            if (u->get_AniState() != m_stateRunAni) {
                // A cast that ran its course is reset with false; the states that break one off
                // pass true.
                u->Reset_Skill(false);
                play_AIUpdate();
            } else if (m_targetUnitCon && !m_bRaidBossAI && !u->check_Component(ComponentType::SPAComponent)) {
                LookAtTarget(m_targetUnitCon->get_Pos());
            }
            break;
        case AIState::DIE:
            if (u->get_AniState() != AniState::DIE) set_AIState(AIState::TombStone);
            break;
        case AIState::WIN:
            if (u->get_AniState() == AniState::IDLE) u->play_Ani(AniState::WIN);
            break;
        case AIState::MovePoint:
            if (u->checkMoveArrived(true)) {
                LookAtTarget(CastleManager::instance().getMonsterStartPos(battle.battleRound, kMonsterLookSlot));
                set_AIState(AIState::IDLE);
                u->set_NavEnabled(false);
            }
            break;
        case AIState::Zhonya:
            if (u->isZhonyaState()) break;
            // The state has to change before play_AIUpdate, since check_AvailableAttack refuses a
            // unit in Zhonya. Writing it directly skips the idle entry and lets the unit decide in
            // this same frame.
            m_aiState = AIState::IDLE;
            u->pause_Ani(false);
            u->Reset_Skill(false);
            play_AIUpdate();
            break;
        case AIState::Petrifying:
            if (u->isPetrifyingState()) break;
            // Restored without entry actions, so the frozen clip goes on from where it stopped. A
            // unit petrified in MOVE is back in MOVE without starting its run again.
            m_aiState = m_beforAIState;
            u->pause_Ani(false);
            break;
        case AIState::Attach:
            // A host that was never set, or that forgetUnit cleared, counts as gone as well.
            if (m_AttachUnitCon && m_AttachUnitCon->check_UnitLive()) break;
            // The host is gone: the clinging unit goes with it.
            m_AttachUnitCon = nullptr;
            u->set_Hp(0);
            u->set_UnitDie();
            break;
        case AIState::SPAWNCheck:
            if (CastleManager::instance().isInRoundCollider(battle.battleRound, u->get_Pos()))
                set_AIState(AIState::IDLE);
            break;
        case AIState::CONTROLPOS:
            // At 7.9 from the point the unit stands, at 8 it still walks. The state stays
            // CONTROLPOS after arrival, so a unit holding its position looks for no target by
            // itself.
            if (eng::Vector3::Distance(u->get_Pos(), m_targetPos) < kControlPosArrive) {
                u->set_MoveStop();
                u->resetTargetUnit();
                u->play_Ani(AniState::IDLE);
            }
            break;
        case AIState::ControlHero:
            if (!u->checkMoveArrived(false)) break;
            // In the real-time raid the hero is free to act at once. Elsewhere it forgets its
            // target and stays near the ordered spot for up to a second.
            if (battle.battleState == BattleState::RealRaidBattle) {
                set_AIState(AIState::IDLE);
            } else {
                set_TargetUnit(nullptr);
                m_nControIdleTime = kControIdleTime;
                set_AIState(AIState::ControIdle);
            }
            break;
        case AIState::ControIdle:
            // During the pause the unit may search and attack, but check_Attack won't let it walk.
            // Any state chosen here, such as WAITATTACK, ends the pause early.
            play_AIUpdate();
            m_nControIdleTime -= FrameTime();
            if (m_nControIdleTime <= 0.f) set_AIState(AIState::IDLE);
            break;
        case AIState::TombStone:
        case AIState::DESTROY:
        case AIState::Revival:
        case AIState::ChageMez:
        case AIState::Fear:
        case AIState::KnockBack: break;
    }
    // For a raid boss LookAtTarget only stores the point, so the turning happens here, a little
    // each frame. The direction stays fixed during a cast.
    if (m_bRaidBossAI && !u->isCtBoss() && m_aiState != AIState::SKILL) turnToLookPoint();
}

void AIComponent::play_AIUpdate() {
    if (!BattleManager::instance().isBattleState()) return;
    // A missing or dead target is replaced at once, whatever the cooldown says; the unit acts on
    // the new one in its next step.
    if (!check_TargetLive()) {
        play_AIFindTarget();
        return;
    }
    m_nSearchAiCool -= FrameTime();
    // With 0.3 seconds between searches and 1/60 second per frame, the target is chosen again
    // about every 18 steps. An idle unit with a live target keeps it, though its timer runs on.
    if (m_nSearchAiCool <= 0.f && m_aiState != AIState::IDLE) play_AIFindTarget();
    if (!m_targetUnitCon) return;
    check_Attack();
    // Tested again because the attack just started may have cleared the target.
    if (m_targetUnitCon) LookAtTarget(m_targetUnitCon->get_Pos());
}

void AIComponent::play_AIFindTarget() {
    find_Target();
    if (m_targetUnitCon) return;
    // The walk must be stopped explicitly, since under the hold-position order the IDLE below
    // becomes a walk back.
    m_Controller->set_MoveStop();
    set_AIState(AIState::IDLE);
}

// Needs a target: the walk below reads its position without a test.
void AIComponent::check_Attack() {
    ComponentController* u = m_Controller;
    if (check_TargetAttackRange()) {
        if (check_AvailableAttack())
            u->run_UnitAttack();
        else
            set_AIState(AIState::WAITATTACK);
        return;
    }
    if (m_aiState == AIState::ControIdle || u->check_Component(ComponentType::InterruptComponent)) return;
    // Out of range, a skill whose condition is met takes the place of this step's walk.
    if (check_AvailableAttack() && u->check_UnitStateSkill()) return;
    // Repeated at each step, so the walk follows a moving target. It must come before the state
    // change: under the hold-position order MOVE turns into CONTROLPOS, whose walk back then
    // replaces this one. The other way round, the unit would leave its post.
    u->set_Move(m_targetUnitCon->get_Pos(), u->get_UnitData(StatType::MoveSpeed));
    set_AIState(AIState::MOVE);
}

// ---- tests ----

bool AIComponent::check_HitAbleState() const {
    return m_aiState == AIState::IDLE || m_aiState == AIState::WAITATTACK || m_aiState == AIState::ControIdle;
}

bool AIComponent::check_AvailableMove() const {
    // Being held and having no move speed both forbid moving, whatever the state.
    if (HeldStill(m_Controller)) return false;
    switch (m_aiState) {
        case AIState::IDLE:
        case AIState::MOVE:
        case AIState::HIT:
        case AIState::ATTACK:
        case AIState::WAITATTACK:
        case AIState::SKILL:
        case AIState::CONTROLPOS:
        case AIState::ControlHero:
        case AIState::ControIdle: return m_Controller->get_UnitData(StatType::MoveSpeed) > 0.f;
        default: return false;
    }
}

bool AIComponent::check_AvailableAttack() const {
    // The state can only forbid an attack; where it doesn't, the controller decides.
    switch (m_aiState) {
        case AIState::DIE:
        case AIState::TombStone:
        case AIState::DESTROY:
        case AIState::ChageMez:
        case AIState::Fear:
        case AIState::Zhonya:
        case AIState::Petrifying:
        case AIState::SPAWNCheck: return false;
        default: return m_Controller->check_AvailableAttack();
    }
}

bool AIComponent::check_AvailableSkill() const {
    // Unlike attacks, skills are also refused in IDLE and ControIdle, so a unit has to have begun
    // walking, waiting or fighting first.
    switch (m_aiState) {
        case AIState::IDLE:
        case AIState::SPAWN:
        case AIState::DIE:
        case AIState::TombStone:
        case AIState::DESTROY:
        case AIState::Zhonya:
        case AIState::Petrifying:
        case AIState::SPAWNCheck:
        case AIState::ControIdle: return false;
        default: return true;
    }
}

bool AIComponent::check_TargetLive() const { return m_targetUnitCon && m_targetUnitCon->check_UnitLive(); }

bool AIComponent::check_TargetAttackRange() const {
    // Comes first, so even a no-touch unit is out of range without a target.
    if (!m_targetUnitCon) return false;
    if (m_Controller->bNoTouch() && BattleManager::instance().battleState != BattleState::ChallengeTowerBattle)
        return true;
    const float distance = eng::Vector3::Distance(m_Controller->get_Pos(), m_targetUnitCon->get_Pos());
    // Measures the gap between the two edges. With centres 10 apart and radii 1.5 and 2 the gap is
    // 6.5: a range of 6.5 reaches, a range of 6 doesn't.
    return distance - m_nUnitRadius - m_targetUnitCon->get_UnitData(StatType::UnitRadius) <= m_nUnitAttackRange;
}

// ---- targets ----

void AIComponent::find_Target() {
    ComponentController* u = m_Controller;
    // Taunt outranks the player's order, charm and the AI type. The cooldown isn't renewed here,
    // so a search follows soon after the taunt ends. If the taunter was forgotten, the flag alone
    // doesn't block the search.
    if (m_bAngry && m_targetUnitCon) return;
    if (m_ControlTargetUnitCon) {
        if (m_ControlTargetUnitCon->check_UnitLive()) {
            set_TargetUnit(m_ControlTargetUnitCon);
            m_nSearchAiCool = SEARCH_AI_COOL;
            return;
        }
        // A dead ordered target is dropped for good, and the search goes on by the unit's own
        // rules.
        m_ControlTargetUnitCon = nullptr;
    }
    UnitManager& units = UnitManager::instance();
    const eng::Vector3 pos = u->get_Pos();
    // A charmed unit turns on its own side: the nearest of its team, never itself.
    if (const auto* mez = u->get_Component<MezComponent>(ComponentType::MezComponent);
        mez && mez->mezType() == MezType::Charm) {
        set_TargetUnit(units.get_NearTargetUnit(m_myTeamType, pos, u));
        m_nSearchAiCool = SEARCH_AI_COOL;
        return;
    }
    const TeamType enemy = m_enemyTeamType;
    ComponentController* found = nullptr;
    switch (m_AiType) {
        case AIType::Normal: found = units.get_NearTargetUnit(enemy, pos); break;
        case AIType::AttackTanker: found = units.get_NearTargetbyAttackType(enemy, AttackType::Tanker, pos); break;
        case AIType::AttackADDealer:
            found = units.get_TargetbyJobHighAttack(enemy, JobType::Dealer, StatType::AD, pos);
            break;
        case AIType::AttackSupporter: found = units.get_NearTargetbyJob(enemy, JobType::Supporter, pos); break;
        case AIType::AttackAPDealer:
            found = units.get_TargetbyJobHighAttack(enemy, JobType::Dealer, StatType::AP, pos);
            break;
        case AIType::AttachMon: found = units.get_NearTargetUnitNotAttachCom(enemy, pos); break;
        default: break;
    }
    // Also stores null when nothing was found or the AI type has no case above, so an old target
    // doesn't survive a failed search.
    set_TargetUnit(found);
    m_nSearchAiCool = SEARCH_AI_COOL;
}

void AIComponent::set_bAngry(ComponentController* unit) {
    // Clearing the flag leaves the taunter as target until the next search picks another.
    m_bAngry = unit != nullptr;
    if (unit) set_TargetUnit(unit);
}

void AIComponent::set_ControlTargetUnit(ComponentController* unit) {
    m_ControlTargetUnitCon = unit;
    m_nSearchAiCool = 0.f;
}

void RaidMonAIComponent::set_TargetUnit(ComponentController* unit) {
    // Outside the challenge tower, null is ignored too, so neither a failed search nor the death
    // entry clears the boss's target.
    if (BattleManager::instance().battleState == BattleState::ChallengeTowerBattle) m_targetUnitCon = unit;
}

// ---- facing ----

void AIComponent::LookAtTarget(const eng::Vector3& point) {
    if (m_bRaidBossAI) {
        targetPos = point;
        return;
    }
    // A tower unit still aims and attacks, but its model isn't turned.
    if (m_Controller->isTowerUnit()) return;
    if (eng::Transform* t = m_Controller->get_transform()) FaceTowards(*t, point);
}

void AIComponent::turnToLookPoint() {
    eng::Transform* t = m_Controller->get_transform();
    if (!t) return;
    const eng::Vector3 dir = targetPos - t->position();
    const eng::Quaternion goal =
        dir.sqrMagnitude() < 1e-12f ? eng::Quaternion::identity() : eng::Quaternion::LookRotation(dir);
    // Covers a share of the remaining angle each frame: at 1/60 second the share is 10/60, so with
    // 90 degrees left the boss turns 15, and less as it closes in.
    t->setRotation(eng::Quaternion::Slerp(t->rotation(), goal, kRaidBossTurnRate * FrameTime()));
}

// ---- pause and round start ----

void AIComponent::pauseUnit(bool bPause) {
    if (bPause) {
        m_bPause = true;
        m_PauseState = m_aiState;
        return;
    }
    m_bPause = false;
    // An order given during the pause is carried out now, with its position. If the guarded
    // overload changed the state instead, its entry actions have already run, and for most states
    // this call does nothing more.
    if (m_aiState != m_PauseState) set_AIState(m_aiState, m_StatePos);
}

void AIComponent::InitRound() {
    ComponentController* u = m_Controller;
    if (u->unitOwnerType() == UNIT_OWNER::SummonUnit) {
        // Summons never live into the next round, and leave without their death skill.
        u->remove_DeathSkill();
        u->set_UnitDie();
    }
    // Reads the state after a summon's death above, so a summon that is now in DIE is settled by
    // that case.
    switch (m_aiState) {
        case AIState::SKILL:
            u->Reset_Skill(true);
            set_TargetUnit(nullptr);
            m_ControlTargetUnitCon = nullptr;
            break;
        case AIState::DIE:
        case AIState::TombStone:
            // The round doesn't wait for an unfinished fall: the tomb stone is set at once.
            if (m_aiState == AIState::DIE) u->set_UnitTombStone();
            // Written directly because the guards in set_AIState refuse the step from TombStone to
            // DESTROY. A player's unit ends in DESTROY, any other stays a tomb stone.
            m_aiState = u->unitOwnerType() == UNIT_OWNER::Player ? AIState::DESTROY : AIState::TombStone;
            u->m_bUpdateOn = false;
            break;
        default:
            // Targets and orders from the last round are dropped, while the state itself is kept.
            set_TargetUnit(nullptr);
            m_ControlTargetUnitCon = nullptr;
            break;
    }
}
