/*
 * Gives a component its owner and id, and runs the timed status life cycle, in which Update starts
 * the effect, counts the time down and calls set_Destroy, which queues the removal with the unit.
 */
#include "battle/units/ComponentBase.h"

#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "engine/Engine.h"

ComponentBase::ComponentBase(ComponentController* owner)
    : m_Controller(owner), m_nUniqueID(owner ? owner->get_UniqueID() : 0) {}

ComponentBase::~ComponentBase() = default;

TimedStatusComponent::TimedStatusComponent(ComponentController* owner, ComponentType type, float duration)
    : ComponentBase(owner), m_type(type), m_fRemainTime(duration) {
    init();
}

void TimedStatusComponent::init() {
    m_ComponentType = m_type;
    m_State = CompState::Init;
}

void TimedStatusComponent::Update() {
    if (m_State == CompState::End || m_State == CompState::Pause) return;
    if (m_State == CompState::Init) {
        startEffect();
        m_State = CompState::Run;
        // With 1.0 s and a 0.1 s frame, the starting frame leaves 0.9 if it counts, else 1.0.
        if (!countsFirstFrame()) return;
    }
    // Tested before the battle check, so a dead unit's effect ends outside fighting too.
    if (endsWithUnit() && m_Controller && !m_Controller->check_UnitLive()) {
        set_Destroy();
        return;
    }
    if (countsOnlyInBattle() && !BattleManager::instance().isBattleState()) return;
    m_fRemainTime -= eng::Engine::instance().deltaTime();
    if (expired()) set_Destroy();
}

void TimedStatusComponent::set_Destroy() {
    // Without this guard a second call would run endEffect twice.
    if (m_State == CompState::End) return;
    if (m_Controller) m_Controller->remove_ComponentInGame(m_ComponentType);
    endEffect();
    m_State = CompState::End;
}
