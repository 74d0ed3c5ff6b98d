// The unit's entry points of its protective states: they make the shield, immunity, reflection,
// invisibility and undying components or refresh the one the unit holds. A held component that
// has already ended counts as absent: its removal is queued by its id, so refreshing it would
// lose the new state at the end of the frame; a new component is queued instead. Refreshes see
// only held components, never those queued earlier in the same frame.
#include <cmath>
#include <memory>

#include "battle/skills/SpSkillComponent.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/UnitPresenter.h"
#include "data/CsMath.h"
#include "engine/Object.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/AttackComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/UnitManager.h"
#include "battle/units/StateLooks.h"

namespace {

using C = SkillCommandType;

// The held component of the type while it has not ended.
template <class T>
T* LiveShield(const ComponentController* unit, ComponentType type) {
    T* com = unit->get_Component<T>(type);
    return com && com->state() != CompState::End ? com : nullptr;
}

}  // namespace

void ComponentController::add_Shield(SkillCommandType kind, int32_t amount, float time) {
    (void)time;  // a damage shield has no duration
    if (auto* shield = LiveShield<DamageShildComponent>(this, ComponentType::DamageShildComponent))
        shield->update_ShildDamage(kind, amount);
    else
        add_ComponentInGame(std::make_unique<DamageShildComponent>(this, kind, amount));
}

void ComponentController::add_Shild(UnitSkillData* line) {
    recordStatus("add_Shild", line);
    if (!line) return;
    const C kind = line->cmdType() == C::Aggressive_AllDmgShild ? C::AllDmg_Shild : line->cmdType();
    add_Shield(kind, line->shildDamage(), line->timeValue());
}

void ComponentController::add_Unbeatable(UnitSkillData* line) {
    recordStatus("add_Unbeatable", line);
    if (!line) return;
    add_ComponentInGame(std::make_unique<UnbeatableShildComponent>(this, line->cmdType(), line->timeValue()));
    if (line->cmdType() == C::Unbeatable_Gold || line->cmdType() == C::Asura_Shild) set_TextureChange(line);
}

void ComponentController::add_guildChangeUnbeatable(float time) {
    add_ComponentInGame(std::make_unique<UnbeatableShildComponent>(this, C::Unbeatable_Shild, time));
}

void ComponentController::add_AllDodge(UnitSkillData* line) {
    recordStatus("add_AllDodge", line);
    if (!line) return;
    add_ComponentInGame(std::make_unique<AllDodgeComponent>(this, line->timeValue()));
}

void ComponentController::add_antiMagicShild(UnitSkillData* line) {
    recordStatus("add_antiMagicShild", line);
    if (!line) return;
    if (line->isDmgHeal()) set_Heal(line->get_Damage(), true, true);
    if (auto* shield = LiveShield<AntiMagicComponent>(this, ComponentType::AntiMagicComponent))
        shield->update_Shild(line->timeValue(), false);
    else
        add_ComponentInGame(std::make_unique<AntiMagicComponent>(this, line->timeValue(), false));
}

void ComponentController::add_returnDamage(UnitSkillData* line) {
    recordStatus("add_returnDamage", line);
    if (!line) return;
    add_ComponentInGame(std::make_unique<ReturnDamageComponent>(this, line->timeValue(), line->get_SkillValue(1)));
}

void ComponentController::add_ShareShield(UnitSkillData* line) {
    recordStatus("add_ShareShield", line);
    if (!line) return;
    if (auto* shield = LiveShield<ShareShieldComponent>(this, ComponentType::ShareShieldComponent))
        shield->update_Shild(line->timeValue(), line->get_SkillValue(1));
    else
        add_ComponentInGame(
            std::make_unique<ShareShieldComponent>(this, line->timeValue(), line->get_SkillValue(1)));
}

void ComponentController::add_InvisibleBuff(UnitSkillData* line) {
    recordStatus("add_InvisibleBuff", line);
    if (!line) return;
    const float time = line->timeValue();
    if (auto* invisible = LiveShield<InvisibleComponent>(this, ComponentType::InvisibleComponent))
        invisible->add_Time(time);
    else
        add_ComponentInGame(std::make_unique<InvisibleComponent>(this, time));
    add_Buff(line->tableID(), BuffSkillType::Buff_AdUp, BuffType::Buff, BuffStatType::Per, line->get_SkillValue(1),
             time);
    UnitManager::instance().resetAggro(this);
    if (AttackComponent* attack = attackComponent()) attack->ready_AttackDelay();
}

void ComponentController::remove_BossShield() {
    if (auto* look = get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent))
        look->removeBossShield();
}

void ComponentController::set_SelfRevial(UnitSkillData* line) {
    recordStatus("set_SelfRevial", line);
    if (!line) return;
    const float percent = line->get_SkillValue(1);
    if (percent >= 1.f) {
        revival_Unit(percent);
        return;
    }
    if (line->timeValue() > 0.f) add_ComponentInGame(std::make_unique<UndyingComponet>(this, line->timeValue()));
}

void ComponentController::revival_Unit(float hpPer) {
    if (m_pObj) m_pObj->SetActive(true);
    set_NavEnabled(true);
    set_AddHp(cs::TruncToInt32(get_UnitData(StatType::MaxHp) * hpPer * 0.01f));
    set_HideHpGage(false);
    Update_HpGauge(get_UnitHpInt());
    m_presenter->commandEffect(SkillCommandType::Revival, *this, UnitEffPos::None);
    set_StateImgEffect(StateTextType::Revival);
    if (auto* sp = get_Component<SpSkillComponent>(ComponentType::SpSkillComponent)) sp->run_RevivalSpSkill();
    run_PassiveBuffSkill();
    // A caster keeps its cast; the revival state (which clears its timed components) comes after.
    if (get_AIState() != AIState::SKILL) set_AIState(AIState::Revival);
    if (BattleTrace::on()) BattleTrace::Event("revive:", {traceKey(), int64_t(std::lround(hpPer))});
}
