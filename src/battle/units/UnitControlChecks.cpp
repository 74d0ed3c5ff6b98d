/*
 * Read-only questions about a unit's condition, answered from the components it holds and from its
 * AI state.
 */
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitComponents.h"

bool ComponentController::tagetCheckOn() const {
    if (check_Component(ComponentType::InvisibleComponent)) return false;
    const AIState ai = get_AIState();
    return ai != AIState::Zhonya && ai != AIState::SPAWNCheck;
}

// True means that a control holds the unit; one listed component is enough.
bool ComponentController::check_NoControl() const {
    static constexpr ComponentType kControls[] = {
        ComponentType::StunComponent,   ComponentType::AttachMonComponent, ComponentType::SilenceComponent,
        ComponentType::BlindComponent,  ComponentType::MezComponent,       ComponentType::AngryComponent,
        ComponentType::ChangeComponent, ComponentType::TimeBombComponent,  ComponentType::InterruptComponent,
    };
    for (ComponentType t : kControls)
        if (check_Component(t)) return true;
    // Binding has no entry in the list above because the buff controller tracks it, so a unit
    // without that controller counts as unbound.
    const auto* buffs = get_Component<BuffController>(ComponentType::BuffControllerComponent);
    return buffs && buffs->isBindingState();
}

ComponentController* ComponentController::get_TargetUnit() const {
    const ComponentBase* ai = get_Component(ComponentType::AIComponent);
    return ai ? ai->get_TargetUnit() : nullptr;
}
