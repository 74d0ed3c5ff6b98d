// The transformation asked of the unit.
#include <memory>

#include "battle/skills/UnitSkillData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/Transformations.h"

void ComponentController::add_ChangeUnit(UnitSkillData* line, int32_t changeType) {
    recordStatus("add_ChangeUnit", line, nullptr, 0.f, eng::Vector3::zero(), changeType);
    if (!line) return;
    // The line's damage lands first: a unit it kills is not transformed, and one that resists the
    // change has still been hurt.
    set_Damage(line);
    if (!check_UnitLive()) return;
    if (check_AntiMagic()) {
        set_StateImgEffect(StateTextType::Resist);
        return;
    }
    SetAddBuffAdAtk();
    const auto type = static_cast<ChangeType>(changeType);
    // A unit already transformed keeps its component, which gets the new type and time instead of
    // a second one.
    if (auto* form = get_Component<ChangeComponent>(ComponentType::ChangeComponent))
        form->reset_EndTime(type, line->timeValue());
    else
        add_ComponentInGame(std::make_unique<ChangeComponent>(this, type, line->timeValue()));
}
