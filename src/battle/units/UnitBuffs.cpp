// The unit's buff and debuff entry points: the line forms with their skip rules, the command-kind
// tables that turn an effect line into buff entries, binding, berserk, dispel, shield removal,
// cleanse, the attack bonus under control and the controller re-initialised at death.
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/units/UnitPresenter.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/OverTimeComponents.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/StateLooks.h"
#include "data/CsMath.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "player/heroes/UnitData.h"

namespace {

// Flag masks over SkillDamageType. A type may carry AD and AP bits together, in which case both
// IsAd and IsAp hold and the callers below add two entries.
constexpr int32_t kAdMask = 0x6;   // ADPer | ADFixed
constexpr int32_t kApMask = 0x18;  // APPer | APFixed

bool IsAd(SkillDamageType t) { return (static_cast<int32_t>(t) & kAdMask) != 0; }
bool IsAp(SkillDamageType t) { return (static_cast<int32_t>(t) & kApMask) != 0; }
// The rows that split by a whole damage type, not by its flags.
bool IsExactlyAd(SkillDamageType t) { return t == SkillDamageType::ADFixed || t == SkillDamageType::ADPer; }

// Skill values come as floats; this cuts the fraction off, so 2.9 gives 2.
int32_t Trunc(float v) { return cs::TruncToInt32(v); }

}  // namespace

BuffController* ComponentController::buffController() const {
    return get_Component<BuffController>(ComponentType::BuffControllerComponent);
}

// 0x14 picks the fixed bit of each mask, 0x4 from AD and 0x10 from AP. One fixed bit is enough:
// 0x12 (a per-cent AD bit with a fixed AP bit) gives Fixed, 0xA gives Per.
BuffStatType ComponentController::get_BuffStatType(SkillDamageType damageType) {
    return (static_cast<int32_t>(damageType) & 0x14) != 0 ? BuffStatType::Fixed : BuffStatType::Per;
}

// A unit without a buff controller counts as having no cutoff.
bool ComponentController::IsExistBuffCutoff() const {
    const BuffController* buffs = buffController();
    return buffs && buffs->IsExistBuffCutoff();
}

// The entry point the other buff paths end in. False means just one thing, that a cutoff refused a
// Buff; a tower unit, or a unit with no controller, gets true although nothing was stored.
bool ComponentController::add_Buff(int32_t skillID, BuffSkillType kind, BuffType type, BuffStatType statType,
                                   float value, float seconds) {
    // Tested before the tower rule, so a tower under a cutoff reports false too. Entries of
    // another BuffType pass the cutoff.
    if (type == BuffType::Buff && IsExistBuffCutoff()) return false;
    if (m_bTowerUnit) return true;
    if (BuffController* buffs = buffController()) buffs->add_BuffData(skillID, kind, type, statType, value, seconds);
    return true;
}

// Turns one command into one or more buff entries. Which of value1 and value2 feeds which stat
// differs from command to command, so check the case before changing a skill row.
void ComponentController::add_Buff(int32_t skillID, SkillCommandType cmdType, SkillDamageType damageType,
                                   BuffStatType statType, float seconds, float value1, float value2) {
    // In an escort floor of the challenge tower the escorted target takes no buff from this form;
    // it leaves before the effect is shown.
    if (BattleManager::instance().battleState == BattleState::ChallengeTowerBattle) {
        const ChallengeTowerConceptData* tower = BattleModes::current().towerFloor();
        if (tower && tower->Mode() == ChallengeTowerMode::ESCORT && challengeWaveData &&
            challengeWaveData->IsModeTarget())
            return;
    }
    // Shown ahead of the table, so it appears even when a cutoff then refuses the entry or the
    // command has no case below.
    m_presenter->commandEffect(cmdType, *this, UnitEffPos::Ground);
    const auto add = [&](BuffSkillType kind, BuffStatType stat, float value) {
        add_Buff(skillID, kind, BuffType::Buff, stat, value, seconds);
    };
    // Raises maximum HP and heals by what was really gained, so the new part of the bar is not
    // left empty. Going from 1000 to 1200 heals 200; a refused buff leaves the maximum as it was,
    // gains 0 and heals nothing.
    const auto addMaxHp = [&](float value) {
        const int32_t before = cs::TruncToInt32(get_UnitData(StatType::MaxHp));
        add(BuffSkillType::Buff_MaxHpUp, statType, value);
        const int32_t gained = cs::TruncToInt32(get_UnitData(StatType::MaxHp)) - before;
        if (gained > 0) set_Heal(gained, false, false);
    };
    using C = SkillCommandType;
    using K = BuffSkillType;
    switch (cmdType) {
        case C::Buff_Cri: add(K::Buff_CriUp, statType, value1); break;
        case C::Buff_AtkSpeed:
        case C::DotHeal_AtkSpeed: add(K::Buff_AttackSpeedUp, statType, value1); break;
        // Two separate tests, not an either-or: a damage type with both flags raises both avoid
        // stats by the same value1.
        case C::Buff_Dodge:
            if (IsAd(damageType)) add(K::Buff_AdAvoidUp, statType, value1);
            if (IsAp(damageType)) add(K::Buff_ApAvoidUp, statType, value1);
            break;
        case C::Buff_Move: add(K::Buff_MoveSpeedUp, statType, value1); break;
        case C::Buff_MaxHp: addMaxHp(value1); break;
        // The HP share of this command is its second value; value1 is not used here.
        case C::Buff_AntiMagicShield_MaxHpUp: addMaxHp(value2); break;
        case C::Buff_Atk:
        case C::Overheating:
        case C::Buff_Atk_Unbeatable_Shild:
            if (IsAd(damageType)) add(K::Buff_AdUp, statType, value1);
            if (IsAp(damageType)) add(K::Buff_ApUp, statType, value1);
            break;
        case C::Buff_Def:
            if (IsAd(damageType)) add(K::Buff_AdDefenseUp, statType, value1);
            if (IsAp(damageType)) add(K::Buff_ApDefenseUp, statType, value1);
            break;
        case C::Buff_AtkVamp: add(K::Buff_LifeSteal, statType, value1); break;
        // The dual commands give value2 to the first stat and value1 to the second. With values 10
        // and 30, AP rises by 30 and AP avoid by 10.
        case C::Buff_Dual_AP:
            add(K::Buff_ApUp, statType, value2);
            add(K::Buff_ApAvoidUp, statType, value1);
            break;
        case C::Buff_Dual_Util:
            add(K::Buff_AttackSpeedUp, statType, value2);
            add(K::Buff_MoveSpeedUp, statType, value1);
            break;
        // Just the speed half of berserk, per cent whatever the line's own type says. The defence
        // loss is in the Berserk case of add_deBuff.
        case C::Berserk:
            add(K::Buff_AttackSpeedUp, BuffStatType::Per, value2);
            add(K::Buff_MoveSpeedUp, BuffStatType::Per, value2);
            break;
        // Compares the whole type, so a combination of flags counts as AP here, unlike in the
        // cases that use IsAd and IsAp.
        case C::Buff_ReduceDef:
            add(IsExactlyAd(damageType) ? K::Buff_ReduceAdDefUp : K::Buff_ReduceApDefUp, statType, value1);
            break;
        case C::Buff_Dual_AD:
            add(K::Buff_AdUp, statType, value2);
            add(K::Buff_AttackSpeedUp, statType, value1);
            break;
        // Damage reduction is entered as a percentage even when the line's damage type is a fixed
        // one.
        case C::buff_ReduceDmg:
        case C::Aggressive_ReduceDmg: add(K::Buff_ReduceDmg, BuffStatType::Per, value1); break;
        case C::Buff_Atk_ReduceDmg:
            if (IsAd(damageType)) add(K::Buff_AdUp, statType, value1);
            if (IsAp(damageType)) add(K::Buff_ApUp, statType, value1);
            add(K::Buff_ReduceDmg, BuffStatType::Per, value2);
            break;
        case C::Buff_Move_ReduceDmg:
            add(K::Buff_MoveSpeedUp, BuffStatType::Per, value1);
            add(K::Buff_ReduceDmg, BuffStatType::Per, value2);
            break;
        default: break;
    }
}

// Writes straight to the controller instead of going through add_Buff, so neither the buff cutoff
// nor the tower rule is tested here. applyDebuffLine tests towers and immunity before it calls
// this.
void ComponentController::add_deBuff(int32_t skillID, SkillCommandType cmdType, SkillDamageType damageType,
                                     BuffType buffType, BuffStatType statType, float seconds, float value1,
                                     float value2) {
    BuffController* buffs = buffController();
    if (!buffs) return;
    // The type is a parameter because a few commands below file their entry under a type of their
    // own instead of buffType.
    const auto add = [&](BuffSkillType kind, BuffType type, float value) {
        buffs->add_BuffData(skillID, kind, type, statType, value, seconds);
    };
    using C = SkillCommandType;
    using K = BuffSkillType;
    const bool exactAd = IsExactlyAd(damageType);
    switch (cmdType) {
        case C::Debuff_Cri: add(K::Debuff_CriDown, buffType, value1); break;
        case C::Debuff_AtkSpeed: add(K::Debuff_AttackSpeedDown, buffType, value1); break;
        case C::Debuff_Dodge: add(exactAd ? K::Debuff_AdAvoidDown : K::Debuff_ApAvoidDown, buffType, value1); break;
        case C::Debuff_Move: add(K::Debuff_MoveSpeedDown, buffType, value1); break;
        case C::Debuff_Atk:
        case C::Totem_debuff:
            if (IsAd(damageType)) add(K::Debuff_AdDown, buffType, value1);
            if (IsAp(damageType)) add(K::Debuff_ApDown, buffType, value1);
            break;
        case C::Debuff_Def:
            if (IsAd(damageType)) add(K::Debuff_AdDefenseDown, buffType, value1);
            if (IsAp(damageType)) add(K::Debuff_ApDefenseDown, buffType, value1);
            break;
        // Binding is a move speed debuff of a constant 1000, in place of value1; the time still
        // comes from the caller.
        case C::Binding: add(K::Debuff_MoveSpeedDown, BuffType::Debuff, 1000.f); break;
        // The price of berserk, lower AD defence, is filed as a Buff although the kind is a
        // debuff, so it carries the same type as the speed gains that come with it.
        case C::Berserk: add(K::Debuff_AdDefenseDown, BuffType::Buff, value1); break;
        case C::DeBuff_ReduceDef:
            add(exactAd ? K::Debuff_ReduceAdDefDown : K::Debuff_ReduceApDefDown, buffType, value1);
            break;
        // One value lowers both attack and defence, on the AD side for an exact AD type and on the
        // AP side for everything else.
        case C::Debuff_Dual:
            add(exactAd ? K::Debuff_AdDown : K::Debuff_ApDown, buffType, value1);
            add(exactAd ? K::Debuff_AdDefenseDown : K::Debuff_ApDefenseDown, buffType, value1);
            break;
        case C::Debuff_AtkMoveSpd:
            add(K::Debuff_AttackSpeedDown, buffType, value1);
            add(K::Debuff_MoveSpeedDown, buffType, value1);
            break;
        case C::Debuff_DefAll:
            add(K::Debuff_AdDefenseDown, buffType, value1);
            add(K::Debuff_ApDefenseDown, buffType, value1);
            break;
        // The two slows have their own strengths: value1 for attack speed, value2 for movement.
        case C::Swamp:
            add(K::Debuff_AttackSpeedDown, buffType, value1);
            add(K::Debuff_MoveSpeedDown, buffType, value2);
            break;
        case C::Debuff_IncreaseHitDamage: add(K::Debuff_IncreaseHitDamage, BuffType::Debuff, value1); break;
        default: break;
    }
}

// Binds for a given time without a skill line: no damage, no resist check, no status record. The
// slow and its visual get the same seconds so that they end together.
void ComponentController::set_Binding(float seconds, int32_t skillID) {
    if (m_bTowerUnit) return;
    BuffController* buffs = buffController();
    if (!buffs) return;
    buffs->add_BuffData(skillID, BuffSkillType::Debuff_MoveSpeedDown, BuffType::Debuff, BuffStatType::Per, 1000.f,
                        seconds);
    buffs->addBindingEffect(seconds);
}

// Runs two independent passives: the attack bonus, given once until its counter is cleared, and
// the damage reduction, given on every call.
void ComponentController::SetAddBuffAdAtk() {
    const UnitData* hero = get_UnitData();
    const float maxTime = get_UnitData(StatType::BuffAdAtkMaxTime);
    // The counter jumps straight to its cap below, so a second call adds nothing.
    // InitBuffAdAtkMaxTime, a dispel or a new round sets it to 0 and opens the gate again. A cap
    // of 0 keeps it shut, as 0 < 0 fails.
    if (maxTime > 0.f && addBuffAdAtkValue < get_UnitData(StatType::BuffAdAtkMaxPerMax)) {
        if (BuffController* buffs = buffController())
            buffs->add_BuffData(hero ? hero->buffAdAtkSkillID : 0, BuffSkillType::Buff_AdUp, BuffType::Buff,
                                BuffStatType::Per, get_UnitData(StatType::BuffAdAtkMaxPer), maxTime);
        addBuffAdAtkValue = get_UnitData(StatType::BuffAdAtkMaxPerMax);
        addBuffAdAtkValueInitTime = 0.f;
    }
    // Goes through add_Buff, so a buff cutoff or a tower unit blocks it, while the bonus above is
    // written to the controller directly.
    if (hero && hero->SpPassiveType() == SkillCommandType::Passive_MezReduceDmgBuff)
        add_Buff(hero->SpPassiveSkillID(), BuffSkillType::Buff_ReduceDmg, BuffType::Buff, BuffStatType::Per,
                 hero->SpPassiveValue(), hero->SpPassiveTime());
}

void ComponentController::InitBuffAdAtkMaxTime() { addBuffAdAtkValue = 0.f; }

void ComponentController::init_BuffCon() {
    if (BuffController* buffs = buffController()) buffs->init();
}

// ---- the line forms ----

void ComponentController::add_Buff(UnitSkillData* line, bool bText) {
    // Recorded before the null test, so a call with no line leaves a trace too. The work sits in
    // applyBuffLine so that set_Berserk can reuse it without a second record.
    recordStatus("add_Buff", line, nullptr, bText ? 1.f : 0.f);
    applyBuffLine(line);
}

void ComponentController::applyBuffLine(UnitSkillData* line) {
    if (!line) return;
    // An immune unit or a tower gets neither the entry nor its effect.
    if (check_SkillImmune(line->cmdType()) || m_bTowerUnit) return;
    const SkillDamageType damageType = line->damageType();
    add_Buff(line->tableID(), line->cmdType(), damageType, get_BuffStatType(damageType), line->timeValue(),
             line->get_SkillValue(1), line->get_SkillValue(2));
}

void ComponentController::add_deBuff(ComponentController* caster, UnitSkillData* line, bool bEffect) {
    recordStatus("add_deBuff", line, caster, bEffect ? 1.f : 0.f);
    applyDebuffLine(caster, line, bEffect);
}

// Shared by the plain debuff, binding and berserk. The caster may be null; then the entry is not
// tower-typed by its sender and nothing scales with the sender's stats.
void ComponentController::applyDebuffLine(ComponentController* caster, UnitSkillData* line, bool bEffect) {
    if (!line) return;
    // Damage comes before the immunity tests on purpose of order: a raid boss or an immune unit
    // escapes the debuff but still takes the line's damage.
    set_Damage(line);
    const SkillCommandType cmdType = line->cmdType();
    const UnitTableData* row = get_UnitTable();
    if (check_SkillImmune(cmdType) || m_bTowerUnit || m_bRaidBossUnit || (row && row->aiCCType == AICCType::Debuff))
        return;
    // Swamp, and whatever a tower casts, is filed as Tower instead of Debuff.
    const BuffType buffType =
        cmdType == SkillCommandType::Swamp || (caster && caster->isTowerUnit()) ? BuffType::Tower : BuffType::Debuff;
    // Binding is left out because set_Binding adds its own timed effect.
    if (bEffect && cmdType != SkillCommandType::Binding)
        m_presenter->commandEffect(cmdType, *this, UnitEffPos::Ground);
    float value1 = line->get_SkillValue(1);
    const float value2 = line->get_SkillValue(2);
    // A defence debuff may scale with the sender's attack or magic.
    if (cmdType == SkillCommandType::Debuff_Def && caster && Trunc(value2) >= 1) {
        // The second value is read as damage type flags here, not as an amount. With value1 20,
        // value2 2 and a sender AD of 500, the debuff becomes 20 * 500 / 100 = 100. AD wins if
        // both bits are set, and a value of 1 matches neither mask and leaves value1 alone.
        const int32_t flags = Trunc(value2);
        if ((flags & kAdMask) != 0)
            value1 = value1 * caster->get_UnitData(StatType::AD) / 100.f;
        else if ((flags & kApMask) != 0)
            value1 = value1 * caster->get_UnitData(StatType::AP) / 100.f;
    }
    const SkillDamageType damageType = line->damageType();
    add_deBuff(line->tableID(), cmdType, damageType, buffType, get_BuffStatType(damageType), line->timeValue(), value1,
               value2);
}

void ComponentController::set_Binding(UnitSkillData* line) {
    recordStatus("set_Binding", line);
    if (!line) return;
    // Anti-magic stops the bind but not the damage. The damage is dealt here because this branch
    // returns before applyDebuffLine, which deals it on the normal path.
    if (check_AntiMagic()) {
        set_Damage(line);
        set_StateImgEffect(StateTextType::Resist);
        return;
    }
    applyDebuffLine(nullptr, line, true);
    if (BuffController* buffs = buffController()) buffs->addBindingEffect(line->timeValue());
}

// Plays one line through both tables. With values 30 and 50 the unit loses 30 AD defence and gains
// 50 per cent attack and move speed.
void ComponentController::set_Berserk(UnitSkillData* line) {
    recordStatus("set_Berserk", line);
    if (!line) return;
    set_StateImgEffect(StateTextType::Berserk);
    // No effect from this half, since applyBuffLine shows the command's effect and it would
    // otherwise appear twice.
    applyDebuffLine(nullptr, line, false);
    applyBuffLine(line);
    if (BuffController* buffs = buffController()) buffs->addBerserkEffect(line->timeValue());
}

// ---- dispel, shield removal, cleanse ----

void ComponentController::set_Dispell(UnitSkillData* line) {
    recordStatus("set_Dispell", line);
    set_Dispell();
}

// Each component is optional and is skipped when the unit lacks it. Anti-magic and blood shields
// are not touched here; set_RemoveShield takes those.
void ComponentController::set_Dispell() {
    if (BuffController* buffs = buffController()) buffs->updateDispell();
    if (auto* look = get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent))
        look->checkRemoveOverheating(true);
    if (auto* giant = get_Component<EnemyKillGiantComponet>(ComponentType::EnemyKillGiantComponet)) giant->setRelease();
    if (auto* shield = get_Component<UnbeatableShildComponent>(ComponentType::UnbeatableComponent))
        shield->updateDispell();
    if (auto* shield = get_Component<DamageShildComponent>(ComponentType::DamageShildComponent))
        shield->updateDispell();
    if (auto* heal = get_Component<DotHealComponent>(ComponentType::DotHealComponent)) heal->updateDispell();
    if (auto* aura = get_Component<AuraComponent>(ComponentType::AuraComponent)) aura->updateDispell();
    // Both passives may trigger again.
    addBuffAtkSpeedValue = 0.f;
    // Below its cap again, the counter lets SetAddBuffAdAtk grant the bonus anew.
    addBuffAdAtkValue = 0.f;
    addBuffAdAtkValueInitTime = -1.f;
}

void ComponentController::set_RemoveShield(UnitSkillData* line) {
    recordStatus("set_RemoveShield", line);
    set_RemoveShield();
}

// Removes four kinds of shield and leaves buffs, heals over time and auras alone. The anti-magic
// shield is asked to go only while check_AntiMagic() holds.
void ComponentController::set_RemoveShield() {
    if (auto* shield = get_Component<DamageShildComponent>(ComponentType::DamageShildComponent))
        shield->updateRemoveShield();
    if (auto* shield = get_Component<UnbeatableShildComponent>(ComponentType::UnbeatableComponent))
        shield->updateRemoveShield();
    if (check_AntiMagic())
        if (auto* shield = get_Component<AntiMagicComponent>(ComponentType::AntiMagicComponent))
            shield->updateRemoveShield();
    if (auto* shield = get_Component<BloodShieldComponent>(ComponentType::BloodShieldComponent))
        shield->updateRemoveShield();
}

void ComponentController::set_CleanUnit(UnitSkillData* line) {
    recordStatus("set_CleanUnit", line);
    // The heal does not depend on the cleanse: it is given even when set_CleanUnit() then finds
    // nothing to do.
    if (line && line->isDmgHeal()) set_Heal(line->get_Damage(), true, true);
    set_CleanUnit();
}

void ComponentController::set_CleanUnit() {
    // Without a state that check_NoControl() reports, the whole cleanse is skipped, its effect
    // included.
    if (!check_NoControl() || !componentDic) return;
    m_presenter->commandEffect(SkillCommandType::Clean, *this, UnitEffPos::Head);
    // Marks a walk over the components. If cleanUnit() leads to destroy_Unit after the model is
    // lost, the components are then parked in m_released instead of being freed while one of them
    // is still running.
    ++m_nWalkDepth;
    for (ComponentBase* c : componentDic->InOrder()) {
        c->cleanUnit();
        // The unit was torn down during the step, so the rest of the list must not be touched.
        if (!componentDic) break;
    }
    --m_nWalkDepth;
    // Just the outermost walk frees the parked components; a nested one leaves them to its caller.
    if (!walking()) m_released.reset();
}
