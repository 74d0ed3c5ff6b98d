// The unit's buff and debuff entry points: the command-kind tables that turn an effect line into
// buff entries, the attack bonus under control and the controller re-initialised at death.
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "data/CsMath.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "modes/challenge/ChallengeTowerManager.h"
#include "player/heroes/UnitData.h"

namespace {

constexpr int32_t kAdMask = 0x6;   // ADPer | ADFixed
constexpr int32_t kApMask = 0x18;  // APPer | APFixed

bool IsAd(SkillDamageType t) { return (static_cast<int32_t>(t) & kAdMask) != 0; }
bool IsAp(SkillDamageType t) { return (static_cast<int32_t>(t) & kApMask) != 0; }
// The rows that split by a whole damage type, not by its flags.
bool IsExactlyAd(SkillDamageType t) { return t == SkillDamageType::ADFixed || t == SkillDamageType::ADPer; }

}  // namespace

BuffController* ComponentController::buffController() const {
    return get_Component<BuffController>(ComponentType::BuffControllerComponent);
}

BuffStatType ComponentController::get_BuffStatType(SkillDamageType damageType) {
    return (static_cast<int32_t>(damageType) & 0x14) != 0 ? BuffStatType::Fixed : BuffStatType::Per;
}

bool ComponentController::IsExistBuffCutoff() const {
    const BuffController* buffs = buffController();
    return buffs && buffs->IsExistBuffCutoff();
}

bool ComponentController::add_Buff(int32_t skillID, BuffSkillType kind, BuffType type, BuffStatType statType,
                                   float value, float seconds) {
    if (type == BuffType::Buff && IsExistBuffCutoff()) return false;
    if (m_bTowerUnit) return true;
    if (BuffController* buffs = buffController()) buffs->add_BuffData(skillID, kind, type, statType, value, seconds);
    return true;
}

void ComponentController::add_Buff(int32_t skillID, SkillCommandType cmdType, SkillDamageType damageType,
                                   BuffStatType statType, float seconds, float value1, float value2) {
    if (BattleManager::instance().battleState == BattleState::ChallengeTowerBattle) {
        const ChallengeTowerConceptData* tower = ChallengeTowerManager::instance().GetSelectConceptData();
        if (tower && tower->Mode() == ChallengeTowerMode::ESCORT && challengeWaveData &&
            challengeWaveData->IsModeTarget())
            return;
    }
    EffectManager::instance().make_SkCmdEffect(cmdType, this, UnitEffPos::Ground);
    const auto add = [&](BuffSkillType kind, BuffStatType stat, float value) {
        add_Buff(skillID, kind, BuffType::Buff, stat, value, seconds);
    };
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
        case C::Buff_Dodge:
            if (IsAd(damageType)) add(K::Buff_AdAvoidUp, statType, value1);
            if (IsAp(damageType)) add(K::Buff_ApAvoidUp, statType, value1);
            break;
        case C::Buff_Move: add(K::Buff_MoveSpeedUp, statType, value1); break;
        case C::Buff_MaxHp: addMaxHp(value1); break;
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
        case C::Buff_Dual_AP:
            add(K::Buff_ApUp, statType, value2);
            add(K::Buff_ApAvoidUp, statType, value1);
            break;
        case C::Buff_Dual_Util:
            add(K::Buff_AttackSpeedUp, statType, value2);
            add(K::Buff_MoveSpeedUp, statType, value1);
            break;
        case C::Berserk:
            add(K::Buff_AttackSpeedUp, BuffStatType::Per, value2);
            add(K::Buff_MoveSpeedUp, BuffStatType::Per, value2);
            break;
        case C::Buff_ReduceDef:
            add(IsExactlyAd(damageType) ? K::Buff_ReduceAdDefUp : K::Buff_ReduceApDefUp, statType, value1);
            break;
        case C::Buff_Dual_AD:
            add(K::Buff_AdUp, statType, value2);
            add(K::Buff_AttackSpeedUp, statType, value1);
            break;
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

void ComponentController::add_deBuff(int32_t skillID, SkillCommandType cmdType, SkillDamageType damageType,
                                     BuffType buffType, BuffStatType statType, float seconds, float value1,
                                     float value2) {
    BuffController* buffs = buffController();
    if (!buffs) return;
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
        case C::Binding: add(K::Debuff_MoveSpeedDown, BuffType::Debuff, 1000.f); break;
        case C::Berserk: add(K::Debuff_AdDefenseDown, BuffType::Buff, value1); break;
        case C::DeBuff_ReduceDef:
            add(exactAd ? K::Debuff_ReduceAdDefDown : K::Debuff_ReduceApDefDown, buffType, value1);
            break;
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
        case C::Swamp:
            add(K::Debuff_AttackSpeedDown, buffType, value1);
            add(K::Debuff_MoveSpeedDown, buffType, value2);
            break;
        case C::Debuff_IncreaseHitDamage: add(K::Debuff_IncreaseHitDamage, BuffType::Debuff, value1); break;
        default: break;
    }
}

void ComponentController::set_Binding(float seconds, int32_t skillID) {
    if (m_bTowerUnit) return;
    BuffController* buffs = buffController();
    if (!buffs) return;
    buffs->add_BuffData(skillID, BuffSkillType::Debuff_MoveSpeedDown, BuffType::Debuff, BuffStatType::Per, 1000.f,
                        seconds);
    buffs->addBindingEffect(seconds);
}

void ComponentController::SetAddBuffAdAtk() {
    const UnitData* hero = get_UnitData();
    const float maxTime = get_UnitData(StatType::BuffAdAtkMaxTime);
    if (maxTime > 0.f && addBuffAdAtkValue < get_UnitData(StatType::BuffAdAtkMaxPerMax)) {
        if (BuffController* buffs = buffController())
            buffs->add_BuffData(hero ? hero->buffAdAtkSkillID : 0, BuffSkillType::Buff_AdUp, BuffType::Buff,
                                BuffStatType::Per, get_UnitData(StatType::BuffAdAtkMaxPer), maxTime);
        addBuffAdAtkValue = get_UnitData(StatType::BuffAdAtkMaxPerMax);
        addBuffAdAtkValueInitTime = 0.f;
    }
    if (hero && hero->SpPassiveType() == SkillCommandType::Passive_MezReduceDmgBuff)
        add_Buff(hero->SpPassiveSkillID(), BuffSkillType::Buff_ReduceDmg, BuffType::Buff, BuffStatType::Per,
                 hero->SpPassiveValue(), hero->SpPassiveTime());
}

void ComponentController::InitBuffAdAtkMaxTime() { addBuffAdAtkValue = 0.f; }

void ComponentController::init_BuffCon() {
    if (BuffController* buffs = buffController()) buffs->init();
}
