// The timed components a summoned or skill-struck unit carries: a summon's life time and the
// time-skill tower.
#include "battle/flow/BattleManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitComponents.h"
#include "engine/Engine.h"

namespace {
float FrameTime() { return eng::Engine::instance().deltaTime(); }
}  // namespace

void SummonTimeComponent::Update() {
    if (m_State == CompState::Init) {
        if (BattleManager::instance().isBattleState()) m_State = CompState::Run;
        return;
    }
    if (m_State != CompState::Run) return;
    m_nRunTime -= FrameTime();
    if (m_nRunTime > 0.f) return;
    if (m_Controller->check_UnitLive()) m_Controller->set_UnitDie();
    end();
}

void SummonTimeComponent::InitRound() {
    if (m_State == CompState::End) return;
    m_Controller->set_UnitDie();
    end();
}

void SummonTimeComponent::end() {
    m_State = CompState::End;
    m_Controller->remove_ComponentInGame(m_ComponentType);
}

void TimeSkillComponent::Update() {
    if (m_State == CompState::Run) {
        m_fEndTime -= FrameTime();
        if (m_fEndTime > 0.f || !BattleManager::instance().isBattleState()) return;
        m_Controller->set_NavEnabled(false);
        m_Controller->run_MainSkill(false);
        m_State = CompState::End;
        return;
    }
    if (m_State == CompState::End && m_Controller->get_AIState() != AIState::SKILL)
        m_Controller->set_AIState(AIState::TombStone);
}
