/*
 * Plays the extra ready effects of a spawn on its own clock. The constructor turns the settings'
 * frames into seconds; Update adds the frame time and hands each effect that has come due to the
 * presenter, one flag per effect preventing a second start. When the unit's AI state is no longer
 * SPAWN, removal is queued and effects not yet due are dropped.
 */
#include "battle/units/SpawnComponent.h"

#include "battle/units/UnitPresenter.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitAttackData.h"
#include "engine/Engine.h"

namespace {
// Seconds per frame of the content's frame lists.
constexpr float kFrameSeconds = 0.0333f;
}  // namespace

SpawnComponent::SpawnComponent(ComponentController* owner, const AddReadyEff* settings)
    : ComponentBase(owner), m_pAddReadyEff(settings) {
    // Frame 30 comes due at 30 × 0.0333 = 0.999 s. Null settings leave the list empty.
    if (settings)
        for (float frame : settings->readyEffectFrame) addReadyEffectTime.push_back(frame * kFrameSeconds);
    useAddReadyEffect.assign(addReadyEffectTime.size(), false);
    init();
}

void SpawnComponent::init() {
    m_ComponentType = ComponentType::SpawnComponent;
    m_State = CompState::Run;
}

void SpawnComponent::end() {
    if (m_State == CompState::End) return;
    m_Controller->remove_ComponentInGame(ComponentType::SpawnComponent);
    m_State = CompState::End;
}

void SpawnComponent::InitRound() { m_Controller->remove_ComponentInGame(ComponentType::SpawnComponent); }

void SpawnComponent::Update() {
    if (m_State != CompState::Run) return;
    if (m_Controller->get_AIState() != AIState::SPAWN) {
        end();
        return;
    }
    EffectFrameTime += eng::Engine::instance().deltaTime();
    const AddReadyEff* fx = m_pAddReadyEff;
    for (std::size_t i = 0; fx && i < addReadyEffectTime.size(); ++i) {
        if (useAddReadyEffect[i] || addReadyEffectTime[i] > EffectFrameTime) continue;
        useAddReadyEffect[i] = true;
        // The parallel lists may be shorter than the frame list: a gap gives type None, an empty
        // name or no transform, and the effect is still sent.
        const ReadyEffectType type = i < fx->readyEffectType.size() ? fx->readyEffectType[i] : ReadyEffectType::None;
        const std::string name = i < fx->readyEffectName.size() ? fx->readyEffectName[i] : std::string();
        eng::Transform* at = i < fx->readyEffectPos.size() ? fx->readyEffectPos[i] : nullptr;
        m_Controller->presenter().readyEffect(*m_Controller, m_Controller->get_Obj(), type, name, at);
    }
}
