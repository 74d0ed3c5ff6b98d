/*
 * The unit's side of its attacks: calls are passed to whichever component does the work, and a
 * missing component means no action, or a null or false answer. set_NormalAttack starts an attack
 * and puts the AI into ATTACK, set_AttackDelay gives one speed factor to the parts that have to
 * keep the same pace, and setNormalAttack delivers the strike as damage to the target.
 */
#include "battle/skills/SkillComponent.h"
#include "battle/skills/UnitSkillData.h"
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
    // Without a record, or with a negative skill id, nothing starts and the AI state stays as it
    // was.
    if (!current || current->skillID < 0) return;
    attack->set_Attack();
    if (AIComponent* ai = aiComponent()) ai->set_AIState(AIState::ATTACK);
}

// The limit itself is not short: a range of 29 is melee, 30 is not. A missing row counts as not
// short, so such a unit's strikes are checked for breakers.
bool ComponentController::isShortRange(const UnitTableData* row) { return row && row->attackRange < kShortRange; }

void ComponentController::set_AttackDelay(float delay) {
    const float clip = get_AniTime(AniState::ATTACK);
    // The clip is sped up to fit a short delay but never slowed for a long one: a 1 s clip plays
    // at 2 for a 0.5 s delay, and at 1 for a 2 s delay.
    m_unitAniSpeed = delay >= clip ? 1.f : clip / delay;
    if (AnimationComponent* ani = aniComponent()) ani->set_AniSpeed(AniState::ATTACK, m_unitAniSpeed);
    // The attack component gets the delay as well as the factor, since a factor of 1 no longer
    // tells how long the delay is.
    if (AttackComponent* attack = attackComponent()) attack->set_AttackSpeed(m_unitAniSpeed, delay);
    // Takes the same factor, so that it stays in step with the sped-up clip.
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
    // Null without an attack component, so callers have to check the record before reading it.
    return attack ? attack->get_NormalAttackData() : nullptr;
}

void ComponentController::add_AttackCount(int32_t n) {
    if (DataComponent* data = dataComponent()) data->set_AddAtkCnt(n);
}

int32_t ComponentController::get_NormalDamage(StatType stat) const { return UnitData::ToInt(get_UnitData(stat)); }

void ComponentController::set_norAtkChange(UnitSkillData* line) {
    if (!line) return;
    // The state word shows even if the unit has no attack component to change.
    set_StateImgEffect(StateTextType::NorAtkChange);
    set_ChangeNormalAttackData(line->timeValue(), line->skillLv());
}

AttackData* ComponentController::get_RunSkillAttackData() const {
    const auto* skills = get_Component<SkillComponent>(ComponentType::SkillComponent);
    // Null when the unit has no skill component; the lookup by id below answers the same way.
    return skills ? skills->runSkillAttackData() : nullptr;
}

AttackData* ComponentController::get_SkillAttackData(int32_t skillID) const {
    const auto* skills = get_Component<SkillComponent>(ComponentType::SkillComponent);
    return skills ? skills->get_SkillAttackData(skillID) : nullptr;
}

void ComponentController::setNormalAttack(int32_t AD, bool bBlind, bool bNormalAttack, const SubDamageData& subDamage,
                                          const std::string& effectName, int32_t maxAtkCnt, int32_t atkIndex) {
    // The target is read when the strike lands, not when the attack began. If it is gone by then,
    // the strike is dropped and does no damage.
    ComponentController* target = get_TargetUnit();
    if (!target) return;
    // Melee strikes past a breaker; a shot stops at it.
    if (!isShortRange(get_UnitTable()) && Check_Breaker(target)) return;
    target->set_Damage(DamageData(this, AD, 0, bBlind, bNormalAttack, subDamage, effectName, maxAtkCnt,
                                  DamageData::DamageType::Normal, atkIndex, false),
                       false);
}
