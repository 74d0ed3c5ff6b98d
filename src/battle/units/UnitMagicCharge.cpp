// The magic charge: the unit's forwarders and the charge component with its glow.
#include <algorithm>

#include "battle/flow/fx/EffectParts.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/CsMath.h"
#include "engine/Object.h"

// The call goes through the base pointer, so the charge component's own override does the work. A
// unit without that component ignores the damage.
void ComponentController::add_ApChargeDmg(int32_t damage) {
    if (ComponentBase* charge = get_Component(ComponentType::APChargeComponent)) charge->add_ApChargeDmg(damage);
}

int32_t ComponentController::get_ApChargeDmg() const {
    const auto* charge = get_Component<APChargeComponent>(ComponentType::APChargeComponent);
    return charge ? charge->get_ApChargeDmg() : 0;
}

void ComponentController::reset_ApChargeDmg() {
    if (auto* charge = get_Component<APChargeComponent>(ComponentType::APChargeComponent)) charge->reset_ApChargeDmg();
}

void UnitManager::add_APChargeDmg(TeamType hitTeam, int32_t damage) {
    // The charge goes to the side opposite the one hit: a hit on Hero charges the monster list.
    // The no-touch list gains nothing.
    UnitList& side = hitTeam == TeamType::Hero ? monUnitList : heroUnitList;
    for (const auto& unit : side)
        if (unit && unit->check_UnitLive()) unit->add_ApChargeDmg(damage);
}

// The percentage becomes a factor once, here: 25 gives 0.25, so 200 damage later adds 50.
APChargeComponent::APChargeComponent(ComponentController* owner, float chargePercent)
    : ComponentBase(owner), m_fChargePer(chargePercent / 100.f) {
    // Nothing to do in a frame: the walk passes it by.
    m_bRunsEachFrame = false;
    init();
}

void APChargeComponent::init() {
    m_ComponentType = ComponentType::APChargeComponent;
    nowCharge = 0.f;
    // Init can run again on a component that already glows, so the old effect is destroyed before
    // its handle is cleared; otherwise nothing here could reach it any more.
    if (eng::Object* fx = effectObject()) eng::Object::Destroy(fx);
    m_ChargeDmgEffect = {};
    refresh_ChargePer();
}

void APChargeComponent::destroy() {
    if (eng::Object* fx = effectObject()) eng::Object::Destroy(fx);
    m_ChargeDmgEffect = {};
    nowCharge = 0.f;
}

eng::Object* APChargeComponent::effectObject() const {
    ChargeDmgEffect* glow = m_ChargeDmgEffect.get();
    return glow ? glow->object() : nullptr;
}

void APChargeComponent::add_ApChargeDmg(int32_t damage) {
    // The sum stays a float and is cut only when read. At a factor of 0.25, two hits of 10 make
    // 2.5 + 2.5 = 5, where cutting each hit would leave 4.
    nowCharge = std::min(nowCharge + m_fChargePer * static_cast<float>(damage), maxCharge);
    // The glow is made on the first charge and reused afterwards; if its handle has gone empty,
    // the next charge makes a new one. Without a controller or an effect the charge still counts.
    if (!m_ChargeDmgEffect.get() && m_Controller) {
        eng::Object* fx =
            m_Controller->presenter().keptCommandEffect(SkillCommandType::ChargeMagicDmg, *m_Controller, UnitEffPos::Bot);
        if (fx) {
            fx->transform().setLocalScale(eng::Vector3(1.f, 1.f, 1.f));
            fx->transform().setLocalPosition(eng::Vector3::zero());
            m_ChargeDmgEffect = fx->GetComponent<ChargeDmgEffect>();
            // An effect without its script shows nothing of the charge: it is not kept.
            if (!m_ChargeDmgEffect.get()) eng::Object::Destroy(fx);
        }
    }
    // Runs after the creation above, so a new glow shows the current charge at once.
    refresh_ChargePer();
}

int32_t APChargeComponent::get_ApChargeDmg() const { return cs::TruncToInt32(nowCharge); }

// Only the amount is dropped. The glow stays and is set to 0, ready for the next charge.
void APChargeComponent::reset_ApChargeDmg() {
    nowCharge = 0.f;
    refresh_ChargePer();
}

void APChargeComponent::refresh_ChargePer() {
    // The glow's fill is measured against viewMaxValue, while the charge itself is capped by
    // maxCharge.
    if (ChargeDmgEffect* glow = m_ChargeDmgEffect.get()) glow->set_Per(nowCharge / viewMaxValue);
}
