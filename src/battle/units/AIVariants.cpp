// The per-mode AI variants: the skill preview's units, the three-lane match's own heroes with
// their revival countdown, the connected opponent's units that play out its records and the real-
// time raid's heroes.
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/skills/SkillComponent.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/RaidPacketData.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "ui/TransAni.h"

namespace {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// A record's turn and place: the yaw is taken the short way round and set at once; the position
// is reached over a fixed time, so the unit glides between the peer's reports.
void ApplyPose(ComponentController* u, const RaidPacketData& record, float moveTime) {
    eng::Object* model = u->get_Obj();
    if (!model) return;
    RaidPacketData turned = record;
    turned.RotationCheck(model);
    model->transform().setLocalEulerAngles(turned.m_localEulerAngles);
    if (PositionTrans* move = TransAni::position(model)) move->set(record.m_localPosition, moveTime);
}

// A record's skill index that names a skill the unit holds; 0 when the record starts none (no
// index, the one already playing) or names one the unit does not hold (logged).
int32_t RecordSkill(ComponentController* u, const RaidPacketData& record) {
    const int32_t id = record.m_nSkillIndex;
    if (id == 0 || id == u->realRaidSkillIndex()) return 0;
    const SkillComponent* skills = u->skillComponent();
    if (!skills || !skills->get_Control(id)) {
        platform::Log::Warning("unit record " + std::to_string(record.m_nUniqueID) + ": skill " + std::to_string(id) +
                               " is none the unit holds; the skill is skipped");
        return 0;
    }
    return id;
}

// The state part of a record: a record SKILL alone starts nothing (skills come by index); an
// ATTACK repeated while the last attack clip has ended starts the next attack.
void ApplyState(AIComponent& ai, ComponentController* u, AIState state) {
    if (state == ai.m_aiState) {
        if (state == AIState::ATTACK && u->get_AniState() == AniState::IDLE) u->set_NormalAttack();
        return;
    }
    if (state == AIState::SKILL) return;
    if (ai.m_aiState == AIState::SKILL) u->Reset_Skill(false);
    if (state == AIState::ATTACK)
        u->set_NormalAttack();
    else
        ai.set_AIState(state);
}

}  // namespace

void AIComponent::ReceiveGameData(const PvpPacketData& packet) {
    ReceiveGameData(static_cast<const RaidPacketData&>(packet));
}

// ---- the skill preview ----

void UI_AIComponent::Update() {
    ComponentController* u = m_Controller;
    switch (m_aiState) {
        case AIState::HIT:
            if (u->get_AniState() != AniState::HIT) set_AIState(AIState::IDLE);
            break;
        case AIState::ATTACK:
            if (u->get_AniState() != m_stateRunAni) {
                u->reset_Attack();
                set_AIState(AIState::IDLE);
            } else if (m_targetUnitCon) {
                LookAtTarget(m_targetUnitCon->get_Pos());
            }
            break;
        case AIState::SKILL:
            if (u->get_AniState() != m_stateRunAni) {
                u->Reset_Skill(false);
                set_AIState(AIState::IDLE);
            } else if (m_targetUnitCon && !u->check_Component(ComponentType::SPAComponent)) {
                LookAtTarget(m_targetUnitCon->get_Pos());
            }
            break;
        case AIState::DIE: AIComponent::Update(); break;
        default: break;
    }
}

// ---- three-lane PvP: the own side ----

void ThreeBattleAIComponent::set_AIState(AIState state) {
    const AIState before = m_aiState;
    AIComponent::set_AIState(state);
    ComponentController* u = m_Controller;
    if (m_aiState != AIState::TombStone) {
        m_bUpdateOn = false;
        return;
    }
    if (before == AIState::TombStone) return;  // still the same fall
    m_bUpdateOn = !u->isTowerUnit() && u->unitOwnerType() == UNIT_OWNER::Player;
    if (!m_bUpdateOn) return;
    m_nRevivalCool = float(DefineClass::ThreeBattleRevival_COOL);
    // The fallen hero waits where its side enters the round.
    CastleManager& castle = CastleManager::instance();
    const BattleRound round = BattleManager::instance().battleRound;
    const int32_t slot = u->roundStartPos();
    u->set_Pos(BattleModes::current().threeLaneZone(u->get_TeamType()) != 0 ? castle.getMonsterStartPos(round, slot)
                                                                              : castle.getHeroStartPos(round, slot));
}

void ThreeBattleAIComponent::Update() {
    AIComponent::Update();
    if (!m_bUpdateOn || m_aiState != AIState::TombStone || m_nRevivalCool <= 0.f) return;
    m_nRevivalCool -= FrameTime();
    if (m_nRevivalCool <= 0.f) BattleManager::instance().revival_Unit(m_Controller, 100.f);
}

// ---- three-lane PvP: a connected opponent's units ----

void PvpUnitAIComponent::set_AIState(AIState state) {
    if (state == AIState::ControlHero) m_Controller->play_Ani(AniState::RUN);
    AIComponent::set_AIState(state);
}

void PvpUnitAIComponent::Update() {
    if (m_aiState == AIState::ControlHero) return;
    AIComponent::Update();
}

void PvpUnitAIComponent::ReceiveGameData(const PvpPacketData& packet) {
    ComponentController* u = m_Controller;
    ApplyPose(u, packet, kPacketMoveTime);
    if (packet.m_nTargetUniqueID > 0) {
        UnitManager& units = UnitManager::instance();
        const int32_t team = packet.m_nTargetUnitTargetTeam;
        if (ComponentController* target = units.getPvpTargetUnit(team, packet.m_nTargetUniqueID))
            set_TargetUnit(target);
        else if (!units.get_NetHero(team == 0 ? TeamType::Hero : TeamType::Monster, packet.m_nTargetUniqueID))
            platform::Log::Warning("unit record " + std::to_string(packet.m_nUniqueID) + ": target " +
                                   std::to_string(packet.m_nTargetUniqueID) + " names no unit; the target stays");
    }
    if (const int32_t skill = RecordSkill(u, packet)) {
        u->run_SkillRaidView(skill);
        set_AIState(AIState::SKILL);
        return;
    }
    ApplyState(*this, u, packet.m_AiState);
}

// ---- the real-time raid's heroes ----

void RaidHeroAIComponent::set_AIState(AIState state) {
    if (state == AIState::ControlHero && m_RaidAIType != RaidAIType::My) m_Controller->play_Ani(AniState::RUN);
    AIComponent::set_AIState(state);
}

void RaidHeroAIComponent::Update() {
    if (m_RaidAIType != RaidAIType::My && m_aiState == AIState::ControlHero) return;
    AIComponent::Update();
}

void RaidHeroAIComponent::play_AIUpdate() {
    switch (m_RaidAIType) {
        case RaidAIType::My: AIComponent::play_AIUpdate(); break;
        case RaidAIType::HeroAI:
            if (BattleModes::current().raidRoomMaster()) AIComponent::play_AIUpdate();
            break;
        default: break;
    }
}

void RaidHeroAIComponent::ReceiveGameData(const RaidPacketData& packet) {
    ComponentController* u = m_Controller;
    ApplyPose(u, packet, PvpUnitAIComponent::kPacketMoveTime);
    if (const int32_t skill = RecordSkill(u, packet)) {
        u->run_SkillRaidView(skill);
        set_AIState(AIState::SKILL);
        return;
    }
    const AIState state = packet.m_AiState;
    if (state == m_aiState) {
        if (state == AIState::ATTACK && u->get_AniState() == AniState::IDLE) u->set_NormalAttack();
        return;
    }
    if (state == AIState::SKILL) return;
    if (state == AIState::ATTACK) {
        // Every raid hero fights the boss.
        const auto& monsters = UnitManager::instance().monUnitList;
        if (!monsters.empty() && monsters.front()) set_TargetUnit(monsters.front().get());
    }
    if (m_aiState == AIState::SKILL) u->Reset_Skill(false);
    if (state == AIState::ATTACK) {
        u->set_NormalAttack();
    } else if (m_aiState == AIState::TombStone) {
        // Standing again on its owner's client: back here too (the record's HP follows).
        u->revival_Unit(100.f);
    } else {
        set_AIState(state);
    }
}
