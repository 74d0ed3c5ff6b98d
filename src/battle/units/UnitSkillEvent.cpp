// The one place where an effect line acts on a unit: the life gate, the side of the line, the
// dodge and hit checks of hostile lines, then the operation of the line's command kind.
#include <cstdint>

#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/StandInLog.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/OverTimeComponents.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "player/heroes/UnitData.h"

namespace {

using C = SkillCommandType;

// Transformation kinds.
constexpr int32_t kChangeFrog = 1;
constexpr int32_t kChangeJangsi = 2;
// The aura of a ReplaceDamage line takes the whole hit.
constexpr float kReplaceDamageValue = 100.f;
// The taunt of Aggressive_Unbeatable_Shild is given in tenths of a second.
constexpr float kTenth = 0.1f;

int32_t Trunc(float v) { return cs::TruncToInt32(v); }

// Normalised, then laid flat (the length of the flat part is kept as it is).
eng::Vector3 Flat(eng::Vector3 v) {
    // The order matters: flattening after normalising makes a steep direction shorter. For (3, 4,
    // 0) the unit vector is (0.6, 0.8, 0) and the result (0.6, 0, 0), of length 0.6. A zero y
    // keeps pushes on the ground plane.
    v = v.normalized();
    v.y = 0.f;
    return v;
}

// These kinds need nothing but add_Buff, and the dispatch returns right after it. A kind that
// pairs a buff with another step must stay out of this list, or its case in the switch would no
// longer be reached.
bool IsBuff(C c) {
    switch (c) {
        case C::Buff_Cri: case C::Buff_AtkSpeed: case C::Buff_Dodge: case C::Buff_Move: case C::Buff_MaxHp:
        case C::Buff_Atk: case C::Buff_Def: case C::Buff_AtkVamp: case C::Buff_Dual_AP: case C::Buff_Dual_Util:
        case C::Buff_ReduceDef: case C::Buff_Dual_AD: case C::buff_ReduceDmg: case C::Buff_Atk_ReduceDmg:
        case C::Buff_Move_ReduceDmg:
            return true;
        default: return false;
    }
}

// The same split for debuffs: a kind listed here gets add_deBuff with true as its last argument
// and skips the switch. Swamp passes false there and so has its own case.
bool IsDebuff(C c) {
    switch (c) {
        case C::Debuff_Cri: case C::Debuff_AtkSpeed: case C::Debuff_Dodge: case C::Debuff_Move: case C::Debuff_Atk:
        case C::Debuff_Def: case C::DeBuff_ReduceDef: case C::Totem_debuff: case C::Debuff_Dual:
        case C::Debuff_AtkMoveSpd: case C::Debuff_DefAll: case C::Debuff_IncreaseHitDamage:
            return true;
        default: return false;
    }
}

}  // namespace

// Runs one line of the command on this unit. The gates come in a fixed order (life, side, dodge,
// hit) and each can end the call. The limit matters only to DamageAndDot and
// LR_KnockBack_DamageAndDot, whose damage and lasting part can be delivered separately.
void ComponentController::eventDelegate(UnitSkillCmdData* cmd, int lineIndex, EventLimitType limit) {
    if (!cmd || !cmd->unitSkillDataList() || lineIndex < 0 ||
        static_cast<std::size_t>(lineIndex) >= cmd->unitSkillDataList()->size())
        return;
    // Points into the command's own list rather than to a copy, so the list must stay as it is
    // while the line is being carried out.
    UnitSkillData* line = &(*cmd->unitSkillDataList())[static_cast<std::size_t>(lineIndex)];
    const C c = line->cmdType();
    // 1: the fallen take only revivals and summons.
    if (get_UnitHpInt() <= 0) {
        // Passing this gate is not yet acceptance: a revival or summon still goes through the
        // side, dodge and hit checks below.
        if (c != C::Revival && c != C::Summon) return;
    } else if (!check_UnitLive()) {
        // Health is left but the unit does not count as live: nothing lands, not even a revival.
        return;
    }
    // 2
    const bool friendly = cmd->m_bHeroSkill == (m_TeamType == TeamType::Hero);
    // 3: a resisted hostile line still deals its damage.
    if (!friendly) {
        // The side comes from the command's hero flag, not from the caster's team: flag true on a
        // unit outside the Hero team is hostile, flag false on the same unit is friendly. A full
        // dodge ends the line here, damage included, and so differs from a resist.
        if (check_AllDodge()) {
            set_StateImgEffect(StateTextType::Avoid);
            return;
        }
        if (!getSkillHit(line)) {
            // Raid bosses and towers fail the hit check for nearly every checked kind, so the
            // resist text is left out for them.
            if (!isTowerUnit() && !isRaidBoss()) set_StateImgEffect(StateTextType::Resist);
            // Only the damage part survives a resist. The operation of the command kind itself,
            // such as a stun or a grab, is skipped by the return.
            set_Damage(line);
            return;
        }
    }
    // 4
    ComponentController* caster = cmd->con();
    // A trap's skill has no caster: its side is the one its hero flag names.
    const bool casterSide = caster ? caster->get_TeamType() == m_TeamType : friendly;
    if (IsBuff(c)) {
        add_Buff(line, false);
        return;
    }
    if (IsDebuff(c)) {
        add_deBuff(caster, line, true);
        return;
    }
    switch (c) {
        case C::Damage: case C::Damage_Zone: case C::HpPerDmg: case C::Totem_Dmg: case C::UseNowHp:
        case C::ChargeMagicDmg:
            set_Damage(line);
            break;
        case C::Dot_Damage: add_Dot(line); break;
        case C::Unbeatable_Gold: case C::Unbeatable_Shild:
            set_StateImgEffect(StateTextType::Unbeatable);
            set_Heal(line->get_Damage(), true, true);
            add_Unbeatable(line);
            break;
        // The last argument is the index of the skill value that holds the extra life steal: 1
        // here, 2 for DotBleeding_DamageVamp, whose line also feeds add_Dot.
        case C::Damage_Vamp: set_VampDamage(cmd, line, 1); break;
        case C::Stun: case C::Airborn: case C::Frozen: case C::AirbornStun: set_StunOrAirBone(line); break;
        case C::Silence: add_Silence(line); break;
        case C::Binding: set_Binding(line); break;
        case C::Grab: case C::Push: case C::PushEndStun: case C::GrabStun: case C::GrabBinding: case C::GrabKnockBack:
            add_Interrupt(c, cmd, line, true);
            break;
        case C::Blind: set_Blind(line); break;
        case C::KnockBack: set_KnockBack(line, get_KnockBackDir(cmd, line)); break;
        case C::Fear: case C::Traite: add_Mez(caster, line); break;
        case C::Aggressive: add_Angry(caster, line); break;
        case C::Hax: add_ChangeUnit(line, kChangeFrog); break;
        case C::AD_Shild: case C::AP_Shild: case C::AllDmg_Shild: case C::Recovery_Shild:
            add_Shield(c, get_ShieldAmount(cmd, line), 0.f);
            break;
        case C::AntiMagic_Shild: add_antiMagicShild(line); break;
        case C::Blood_Shild:
            // A unit holds one blood shield at a time. A second line changes nothing while the
            // first is present: it neither refreshes nor stacks.
            if (!check_Component(ComponentType::BloodShieldComponent))
                add_ComponentInGame(
                    std::make_unique<BloodShieldComponent>(this, line->get_SkillValue(0), line->get_SkillValue(1)));
            break;
        case C::Heal: case C::Totem_Heal: set_Heal(get_HealAmount(cmd, line), true, true); break;
        case C::Dot_Heal: add_DotHeal(line); break;
        case C::Revival: set_SelfRevial(line); break;
        case C::Petrifying:
            set_Damage(line);
            setPetrifying(line);
            break;
        case C::Copy: set_CopyUnit(cmd->skillPos(), line); break;
        case C::Chain_Damage: set_ChainDamage(line, cmd->boundCount()); break;
        case C::immolation: add_Immolation(line); break;
        case C::Zhonya:
            // Three outcomes: the caster itself changes its look, a unit of the other side is
            // provoked by the caster, and the caster's other team mates are left alone.
            if (caster == this)
                set_TextureChange(line);
            else if (!casterSide)
                add_Angry(caster, line);
            break;
        case C::Change_Pos: set_changePosition(cmd->m_bHeroSkill, line); break;
        case C::Dispel:
            // The dispel comes before the damage, so the hit meets the unit after its effects were
            // dispelled.
            set_Dispell(line);
            set_Damage(line);
            break;
        case C::Berserk: set_Berserk(line); break;
        case C::Reduce_CoolTime: case C::Add_CoolTime:
            set_StateImgEffect(c == C::Reduce_CoolTime ? StateTextType::Reduce_CoolTime : StateTextType::Add_CoolTime);
            // This overload also deals the line's damage and takes the sign of the time from the
            // command kind.
            add_SkillCoolTime(line);
            break;
        case C::RovuvSatellite: add_Satellite(line); break;
        case C::Summon: case C::Summon_Various: case C::Summon_RaidMap: case C::Summon_Time:
            makeSummonUnit(line, cmd->skillPos());
            break;
        case C::Invisibility:
            set_StateImgEffect(StateTextType::Invisibility);
            add_InvisibleBuff(line);
            break;
        case C::NorAtkChange: set_norAtkChange(line); break;
        case C::Return_Dmg: add_returnDamage(line); break;
        case C::Overheating:
            add_Buff(line, false);
            set_TextureChange(line);
            break;
        case C::BossShield:
            add_Shild(line);
            set_TextureChange(line);
            break;
        case C::ChainHeal: {
            const int32_t d = line->get_Damage();
            // Each earlier bound takes a tenth off the heal: 250 after 3 bounds loses 250 * 3 * 10
            // / 100 = 75 and heals 175. The 64-bit product keeps large heals from overflowing, and
            // the integer division rounds the cut down, so 255 after one bound loses 25.
            const int64_t cut = static_cast<int64_t>(d) * cmd->boundCount() * 10 / 100;
            set_Heal(static_cast<int32_t>(d - cut), true, true);
            break;
        }
        case C::AllDmgAllHeal:
            // Decided by the caster's team, not by the hero flag. The two differ for a charmed
            // caster, whose flag is turned round: its own team is then hostile in the checks
            // above, yet is still healed here.
            if (casterSide)
                set_Heal(line->get_Damage(), true, true);
            else
                set_Damage(line);
            break;
        case C::Clean: case C::Totem_Clean: set_CleanUnit(line); break;
        case C::DmgAfterSec: add_TimeBombController(line); break;
        case C::Share_Damage: add_ShareShield(line); break;
        case C::Buff_EnemyKillApUp:
            // As with the blood shield, a component that is already there is kept and the new line
            // is dropped.
            if (!check_Component(ComponentType::EnemyKillGiantComponet))
                add_ComponentInGame(std::make_unique<EnemyKillGiantComponet>(
                    this, line->tableID(), line->damageType(), line->get_SkillValue(1), Trunc(line->get_SkillValue(2))));
            break;
        case C::Aggressive_ReduceDmg:
            UnitManager::instance().setEnemyTeamAllAngry(this, line->timeValue());
            add_Buff(line, false);
            break;
        case C::Aggressive_AllDmgShild:
            UnitManager::instance().setEnemyTeamAllAngry(this, line->timeValue());
            add_Shild(line);
            break;
        case C::Asura_Shild:
            set_StateImgEffect(StateTextType::Unbeatable);
            add_Unbeatable(line);
            if (AnimationComponent* ani = aniComponent()) ani->setAniLoopTime(line->timeValue());
            break;
        case C::Jangsi: add_ChangeUnit(line, kChangeJangsi); break;
        case C::Suicide_AddCool:
            // The caster pays with set_Suicide while units of the other side take the damage. Team
            // mates, and lines without a caster, get nothing.
            if (caster == this)
                set_Suicide(line);
            else if (caster && !casterSide)
                set_Damage(line);
            break;
        case C::Aggressive_Unbeatable_Shild:
            // Value 1 is scaled before use: 35 becomes a taunt of 3.5 seconds. The other two
            // taunting kinds take the line's time as it is.
            UnitManager::instance().setEnemyTeamAllAngry(this, line->get_SkillValue(1) * kTenth);
            set_StateImgEffect(StateTextType::Unbeatable);
            add_Unbeatable(line);
            break;
        case C::SwampMon_Attache: set_AttacheMon(line, caster, line->get_SkillValue(1)); break;
        case C::Swamp: add_deBuff(caster, line, false); break;
        case C::DotHeal_AtkSpeed:
            add_DotHeal(line);
            add_Buff(line, false);
            break;
        case C::GrabSilence:
            add_Silence(line);
            add_Interrupt(c, cmd, line, false);
            break;
        case C::Buff_AntiMagicShield_MaxHpUp:
            add_Buff(line, false);
            add_antiMagicShild(line);
            break;
        case C::DotBleeding_DamageVamp:
            add_Dot(line);
            set_VampDamage(cmd, line, 2);
            break;
        case C::Dispel_Stun:
            set_Dispell(line);
            set_StunOrAirBone(line);
            break;
        case C::DamageAndDot:
            // OnlyDot skips the hit, OnlyDamage stops after it, and any other limit does both,
            // with the hit first.
            if (limit != EventLimitType::OnlyDot) {
                set_Damage(line);
                if (limit == EventLimitType::OnlyDamage) break;
            }
            add_DamageAndDot(line);
            break;
        case C::Buff_Atk_Unbeatable_Shild:
            set_StateImgEffect(StateTextType::Unbeatable);
            add_Unbeatable(line);
            add_Buff(line, false);
            break;
        case C::Frozen_Removeshield:
            set_RemoveShield(line);
            set_StunOrAirBone(line);
            break;
        case C::LR_KnockBack_DamageAndDot:
            if (limit != EventLimitType::OnlyDot) set_Damage(line);
            if (limit != EventLimitType::OnlyDamage) add_DamageAndDot(line);
            // The push does not depend on the limit, so a damage-only and a dot-only delivery both
            // push. A unit without a knock-back component is not moved.
            if (auto* push = get_Component<KnockBackComponent>(ComponentType::KnockBackComponent))
                push->set_KnockBack(get_SideDir(cmd));
            break;
        case C::RemoveShield:
            // The shield goes first, so that the damage after it falls on a unit already stripped
            // of it.
            set_RemoveShield(line);
            set_Damage(line);
            break;
        case C::Zedo_Damage:
            // Hostile units take the hit. On the friendly side only the unit with the ZEDO_BOOM_ID
            // table row reacts, by starting its own main skill; other friendly units ignore the
            // line.
            if (!friendly) {
                set_Damage(line);
            } else if (const UnitTableData* row = get_UnitTable(); row && row->tableID == DefineClass::ZEDO_BOOM_ID) {
                run_MainSkill(false);
            }
            break;
        case C::ReplaceDamage:
            // The strength is the fixed 100, not a value of the line. Skill value 2 gives the
            // range, cut to a whole number.
            set_InGameMyAuraData(line->tableID(), C::ReplaceDamage, kReplaceDamageValue, Trunc(line->get_SkillValue(2)),
                                 line->timeValue());
            break;
        case C::Tei_Dash: set_DashDamage(cmd, line); break;
        case C::ShildTogether: {
            const int32_t amount = get_ShieldAmount(cmd, line);
            add_Shield(C::AllDmg_Shild, amount, 0.f);
            // The amount is worked out once and shared by both. The test against this unit keeps a
            // caster who is also the target from being shielded twice, and a fallen caster gets
            // none.
            if (caster && caster != this && caster->check_UnitLive()) caster->add_Shield(C::AllDmg_Shild, amount, 0.f);
            break;
        }
        case C::All_Dodge: add_AllDodge(line); break;
        default: break;  // the kinds that act elsewhere (passives, auras, deliveries)
    }
}

// True means the line takes full effect, false that it is resisted. The checks run from the kind's
// own entry through the unit's fixed immunities to the level-based check, so an immune unit never
// reaches the last one. A null line counts as a hit.
bool ComponentController::getSkillHit(const UnitSkillData* line) const {
    if (!line) return true;
    const C c = line->cmdType();
    const auto index = static_cast<std::size_t>(c);
    const UnitTableData* row = get_UnitTable();
    const MonGroupType group = row ? row->monGroupType : MonGroupType::Normal;
    // Kinds outside the table, or whose entry is not 1, cannot be resisted. The sign test covers
    // negative kinds, which the cast to an unsigned index would turn into huge numbers. Dispel
    // passes on a ServerWorldBoss whatever the table says.
    if (static_cast<int32_t>(c) < 0 || index >= DefineClass::gSkillTypeHitCheck.size() ||
        DefineClass::gSkillTypeHitCheck[index] != 1 || (group == MonGroupType::ServerWorldBoss && c == C::Dispel))
        return true;
    if (isRaidBoss() || isTowerUnit()) return false;
    // The lines that end a dispellable unbeatable state are not stopped by one.
    const bool ends = c == C::Dispel || c == C::Frozen_Removeshield || c == C::RemoveShield;
    if (check_Unbeatable(!ends)) return false;
    const AICCType cc = row ? row->aiCCType : AICCType::None;
    // Immunities from the unit's table row are narrow: AngryBlind stops Blind and Aggressive, and
    // Stun stops only the plain Stun kind, not Airborn, Frozen or AirbornStun.
    if (cc == AICCType::AngryBlind && (c == C::Blind || c == C::Aggressive)) return false;
    if (cc == AICCType::Stun && c == C::Stun) return false;
    const UnitData* hero = get_UnitData();
    // A unit without a data record is checked as level 0.
    return line->checkSkillHit(hero ? hero->level() : 0);
}

// ---- the dispatch's helpers ----

ComponentController* ComponentController::get_AmountRefUnit(UnitSkillCmdData* cmd, UnitSkillData* line) const {
    // Finds the unit whose maximum health measures a percentage shield or heal. With CurrentTarget
    // that is the caster for a MyTeam line, else the caster's current target; other conditions let
    // the unit manager choose. The result can be null, so callers must check it.
    ComponentController* caster = cmd->con();
    if (line->targetCondi() == SkillTargetCondi::CurrentTarget)
        return line->target() == SkillTarget::MyTeam ? caster : (caster ? caster->get_TargetUnit() : nullptr);
    UnitManager& reg = UnitManager::instance();
    return reg.get_SkillTypeCondiUnit(UnitManager::get_SkillSendTeamType(cmd->m_bHeroSkill, line->target()),
                                      line->targetCondi(), eng::Vector3::zero(), nullptr);
}

// Starts from the line's own shield amount and replaces it only for TargetMaxHpPer with a
// reference unit found. Without one the line's amount stands, whereas get_HealAmount returns 0 in
// that case.
int32_t ComponentController::get_ShieldAmount(UnitSkillCmdData* cmd, UnitSkillData* line) const {
    int32_t amount = line->shildDamage();
    if (line->damageType() == SkillDamageType::TargetMaxHpPer)
        if (ComponentController* ref = get_AmountRefUnit(cmd, line)) {
            const SkillTableData* row = line->tableData();
            const float per = row ? row->get_SkillValue(0, line->skillLv()) : 0.f;
            // At 2500 maximum health and a value of 12 the shield is 2500 * 12 / 100 = 300. A
            // missing table row leaves the percentage, and so the shield, at 0.
            amount = Trunc(ref->get_UnitData(StatType::MaxHp) * per / 100.f);
        }
    return amount;
}

int32_t ComponentController::get_HealAmount(UnitSkillCmdData* cmd, UnitSkillData* line) const {
    if (line->damageType() != SkillDamageType::TargetMaxHpPer) return line->get_Damage();
    ComponentController* ref = get_AmountRefUnit(cmd, line);
    const SkillTableData* row = line->tableData();
    if (!ref || !row) return 0;
    // The percentage comes from get_SkillPowerPer at the line's skill level, not from skill value
    // 0 as for shields.
    return Trunc(ref->get_UnitData(StatType::MaxHp) * static_cast<float>(row->get_SkillPowerPer(line->skillLv())) / 100.f);
}

eng::Vector3 ComponentController::get_SideDir(UnitSkillCmdData* cmd) const {
    const ComponentController* caster = cmd->con();
    if (!caster || !caster->get_Obj() || !caster->get_transform()) return eng::Vector3::zero();
    const eng::Vector3 forward = caster->get_transform()->forward();
    const eng::Vector3 a = get_Pos() - cmd->skillPos();
    // The sign of the cross product tells on which side of the caster's facing the unit stands, so
    // it is pushed further out on that side. Facing (0, 0, 1) with the unit at (1, 0, 0) from the
    // skill gives y = 1 and a turn of 90, towards +x. A unit exactly in line gets -90.
    const float turn = eng::Vector3::Cross(forward, a).y <= 0.f ? -90.f : 90.f;
    return Flat(eng::Quaternion::AngleAxis(turn, eng::Vector3::up()) * forward);
}

eng::Vector3 ComponentController::get_KnockBackDir(UnitSkillCmdData* cmd, UnitSkillData* line) const {
    const ComponentController* caster = cmd->con();
    eng::Vector3 source = cmd->skillPos();
    // A skill position of exactly zero is read as not given, and the caster's position stands in
    // for it.
    if (source == eng::Vector3::zero() && caster) source = caster->get_Pos();
    // Skill value 2 equal to 1 asks for a sideways push. It needs a caster with an object;
    // otherwise the unit is pushed straight away from the source.
    if (Trunc(line->get_SkillValue(2)) == 1 && caster && caster->get_Obj()) return get_SideDir(cmd);
    if (!m_pObj) return eng::Vector3::zero();
    return Flat(get_Pos() - source);
}

void ComponentController::set_VampDamage(UnitSkillCmdData* cmd, UnitSkillData* line, int32_t valueIndex) {
    ComponentController* caster = cmd->con();
    DataComponent* data = caster ? caster->dataComponent() : nullptr;
    // With no caster data to raise, the hit still lands as plain damage.
    if (!data) {
        set_Damage(line);
        return;
    }
    // The raised life steal lasts for this hit only.
    const float before = data->get_UnitData(StatType::LifeSteal);
    // The value written is a total, not an increment: life steal 5 with a skill value of 20 is set
    // to 25 for the hit and back to 5 after it. The damage call has to stay between the two
    // writes.
    data->reset_InGameUnitData(StatType::LifeSteal, before + line->get_SkillValue(valueIndex));
    set_Damage(line);
    data->reset_InGameUnitData(StatType::LifeSteal, before);
}

void ComponentController::set_DashDamage(UnitSkillCmdData* cmd, UnitSkillData* line) {
    ComponentController* caster = cmd->con();
    eng::Vector3 source = cmd->skillPos();
    if (source == eng::Vector3::zero() && caster) source = caster->get_Pos();
    const bool aimed = caster && caster->get_TargetUnit() == this;
    if (const auto& record = line->damageData()) {
        // Works on a separate record so that halving does not change the one held by the line,
        // which other units hit by the same line still read.
        DamageData use(*record, record->skillTableID());
        if (!aimed) {
            // Units the dash merely passes take half, rounded towards zero: 75 becomes 37.
            use.AD = Trunc(0.5f * static_cast<float>(use.AD));
            use.AP = Trunc(0.5f * static_cast<float>(use.AP));
        }
        set_Damage(use, false);
    }
    // The caster's own target is driven straight back, the others aside. With no caster the
    // sideways direction is zero. The push follows even when the line carries no damage record.
    const eng::Vector3 dir = aimed ? Flat(get_Pos() - source) : get_SideDir(cmd);
    if (auto* push = get_Component<KnockBackComponent>(ComponentType::KnockBackComponent)) push->set_KnockBack(dir);
}
