#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/AttackComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "data/rows/HeroTables.h"
#include "player/heroes/UnitData.h"

namespace {

// Units with a shorter attack range strike in melee, past any breaker.
constexpr int32_t kShortRange = 30;

}  // namespace

AttackComponent* ComponentController::attackComponent() const {
    return get_Component<AttackComponent>(ComponentType::AttackComponent);
}

void ComponentController::set_NormalAttack() {
    AttackComponent* attack = attackComponent();
    if (!attack) return;
    const AttackData* current = attack->get_NormalAttackData();
    if (!current || current->skillID < 0) return;
    attack->set_Attack();
    if (AIComponent* ai = aiComponent()) ai->set_AIState(AIState::ATTACK);
}

bool ComponentController::isShortRange(const UnitTableData* row) { return row && row->attackRange < kShortRange; }

void ComponentController::set_AttackDelay(float delay) {
    const float clip = get_AniTime(AniState::ATTACK);
    m_unitAniSpeed = delay >= clip ? 1.f : clip / delay;
    if (AnimationComponent* ani = aniComponent()) ani->set_AniSpeed(AniState::ATTACK, m_unitAniSpeed);
    if (AttackComponent* attack = attackComponent()) attack->set_AttackSpeed(m_unitAniSpeed, delay);
    if (auto* spa = get_Component<SPAComponent>(ComponentType::SPAComponent)) spa->set_SPASpeed(m_unitAniSpeed);
}

void ComponentController::reset_Attack() {
    if (AttackComponent* attack = attackComponent()) attack->reset_Attack();
}

void ComponentController::reset_AttackDelay() {
    if (AttackComponent* attack = attackComponent()) attack->reset_AttackDelay();
}

void ComponentController::set_ChangeNormalAttackData(float time, int32_t level) {
    if (AttackComponent* attack = attackComponent()) attack->change_AttackData(time, level);
}

bool ComponentController::check_AvailableAttack() const {
    const AttackComponent* attack = attackComponent();
    return attack && attack->check_AvailableAttack();
}

AttackData* ComponentController::get_NormalAttackData() const {
    const AttackComponent* attack = attackComponent();
    return attack ? attack->get_NormalAttackData() : nullptr;
}

void ComponentController::add_AttackCount(int32_t n) {
    if (DataComponent* data = dataComponent()) data->set_AddAtkCnt(n);
}

int32_t ComponentController::get_NormalDamage(StatType stat) const { return UnitData::ToInt(get_UnitData(stat)); }

// ---- stand-ins ----

void ComponentController::use_Skill(AttackData* atk, SkillLineList* lines, bool bNormalAttack, int32_t atkIndex,
                                    int32_t seed) {
    (void)lines;
    const bool blind = bNormalAttack && check_Component(ComponentType::BlindComponent);
    // Every normal attack and every cast moment charges the main skill.
    if (const UnitTableData* row = get_UnitTable()) add_SkillCoolTime(row->DefAtkCool);
    const bool direct = atk && atk->skillID < 1;
    if (StandInLog::on) m_skillUseCalls.push_back({atk, bNormalAttack, atkIndex, seed, blind, direct});
}
