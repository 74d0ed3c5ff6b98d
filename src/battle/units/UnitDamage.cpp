// The damage pipeline of a unit: every hit, whatever delivered it, ends here. The order of the
// steps is the game's and matters (an avoided hit charges nothing, a shield sees the converted
// percentage, the critical roll comes before defence), as does the arithmetic: products in 32-bit
// floats, then a cut toward zero, except where a ceiling is taken.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainState.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/DieComponent.h"
#include "battle/units/OverTimeComponents.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "ui/Tutorial.h"

namespace {

// In a running tutorial on this stage the hit roll is forced to 0.
constexpr int32_t kTutorialStage = 36993;
// Shared by the avoid and the critical test: the stat difference plus the roll must exceed it.
// With a difference of 0 the roll has to be at least 91.
constexpr float kAvoidThreshold = 90.f;
constexpr float kDefenceConstant = 3000.f;
constexpr float kDefenceFactor = 2.5f;
// Multiple of the attacker's own AD or AP that a percentage hit on a raid boss may reach.
constexpr int32_t kRaidBossCap = 5;
constexpr float kKnockBackBehind = 10.f;
constexpr float kHitSoundVolume = 0.2f;

int32_t Trunc(float v) { return cs::TruncToInt32(v); }
int32_t Ceil(float v) { return cs::TruncToInt32(std::ceil(v)); }

TribeType TribeOf(const ComponentController* unit) {
    const UnitTableData* table = unit ? unit->get_UnitTable() : nullptr;
    return table ? table->tribeType : TribeType::None;
}

// Unlike TribeOf, this needs a real unit; a unit without a table row counts as Normal.
MonGroupType GroupOf(const ComponentController* unit) {
    const UnitTableData* table = unit->get_UnitTable();
    return table ? table->monGroupType : MonGroupType::Normal;
}

// Whether debuffs may be put on the unit.
bool Debuffable(const ComponentController* unit) {
    // Towers and raid bosses refuse debuffs whatever their table says. For other units a missing
    // row means that debuffs are allowed.
    if (unit->isTowerUnit() || unit->isRaidBoss()) return false;
    const UnitTableData* table = unit->get_UnitTable();
    return !table || table->aiCCType != AICCType::Debuff;
}

}  // namespace

// ---- entry points ----

void ComponentController::set_Damage(UnitSkillData* line) {
    if (!line || !line->damageData()) return;
    // The pipeline rewrites AD and AP in its record, so a fresh one is built for the hit and the
    // skill line keeps its own numbers for the next.
    DamageData use(*line->damageData(), line->tableID());
    set_Damage(use, false);
}

void ComponentController::set_ChainDamage(UnitSkillData* line, int32_t boundCnt) {
    if (!line || !line->damageData()) return;
    DamageData bounced(*line->damageData(), boundCnt, line->tableID());
    set_Damage(bounced, false);
}

// The caller's record is worked on directly. Afterwards its AD and AP may hold scaled, converted
// or critical values, so it should not be reused as if untouched.
void ComponentController::set_Damage(DamageData& data) { set_Damage(data, false); }

void ComponentController::set_Damage(DamageData& record, bool isPoisonDamage) {
    // D starts at the caller's record, but a shield may hand back a different one in step 13. From
    // there on the code must read through D, not record. An empty hit or a dead unit ends the call
    // without a text or a number.
    DamageData* D = &record;
    // 1
    if (cs::WrapAdd(D->AD, D->AP) == 0 || !check_UnitLive()) return;
    // 2
    if (check_AllDodge()) {
        set_StateImgEffect(StateTextType::Avoid);
        return;
    }
    // 3: another unit takes the hit in this one's place, from the start.
    if (ComponentController* replace = get_ReplaceDmgCon(); replace && replace != this) {
        // The replacement goes through every step with its own dodge, immunity and shields.
        // Nothing has been scaled yet, so no bonus is applied twice. The comparison with this
        // keeps a unit that names itself from calling itself endlessly.
        replace->set_Damage(*D, isPoisonDamage);
        return;
    }
    // 4
    if (GroupOf(this) == MonGroupType::Breaker && check_BreakerDamageReturn(*D)) return;
    // 5: the time buff of guild battles and the server world boss.
    {
        const MainState main = Main::instance().mainState;
        const BattleState battle = BattleManager::instance().battleState;
        const int32_t per = BattleManager::instance().guildBattleTimeBuffAtkPer;
        const bool guild = main == MainState::GuildBattle && battle == BattleState::GuildBattle && per > 0;
        // The world boss buff leaves monsters' incoming damage alone, while the guild buff applies
        // to a victim of either team.
        const bool worldBoss = main == MainState::ServerWorldBossBattle &&
                               battle == BattleState::ServerWorldBossBattle && per > 0 &&
                               m_TeamType != TeamType::Monster;
        if (guild || worldBoss) {
            // A buff of 50 gives the factor 1.5, so an AD of 101 becomes 151 after the cut. For a
            // percentage hit it is the percentage that grows, since step 10 converts it later.
            const float f = static_cast<float>(per + 100) / 100.f;
            D->AD = Trunc(f * static_cast<float>(D->AD));
            D->AP = Trunc(f * static_cast<float>(D->AP));
        }
    }
    ComponentController* attacker = D->attaker();
    // 6: units only one tribe can hurt.
    if (const UnitTableData* table = get_UnitTable();
        table && table->aiDmgType != TribeType::None && attacker && table->aiDmgType != TribeOf(attacker)) {
        // The attacker's tribe has to match the one the table names. A hit without an attacker is
        // let through, and a refused one shows a 0.
        showDamage(0, false, D->effectType, TribeDamageType::None);
        return;
    }
    // 7
    if (check_Unbeatable(true)) {
        // The argument true makes even a dispellable shield block the hit.
        showDamage(0, false, D->effectType, TribeDamageType::None);
        return;
    }
    // 8
    if (D->bBlind) {
        // Tested after the immunities, so a blinded attacker hitting an unbeatable unit produces a
        // 0 and not a miss.
        set_StateImgEffect(StateTextType::Miss);
        return;
    }
    // 9
    int32_t r = eng::Random::instance().Range(1, 101);
    // With a roll of 0, an avoid or a critical needs a stat difference above 90 by itself.
    if (Tutorial::instance().IsPlay() && GameData::SelectStage && GameData::SelectStage->stageIndex() == kTutorialStage)
        r = 0;
    // One roll serves both the avoid test and the critical test. It is drawn after the early exits
    // above, so hits that end there use up no draw; moving it would shift the battle's random
    // sequence.
    const float roll = static_cast<float>(r);
    // 10
    bool percentHit = false;
    // Here AD and AP arrive as percentages of the victim's HP and leave as amounts. With 2055 HP,
    // an AD of 10 gives 205.5, rounded up to 206.
    if (D->damageType == DamageData::DamageType::TargetHpPer || D->damageType == DamageData::DamageType::TargetMaxHpPer) {
        const float s = get_UnitData(D->damageType == DamageData::DamageType::TargetHpPer ? StatType::Hp : StatType::MaxHp);
        D->AD = Ceil(s * static_cast<float>(D->AD) * 0.01f);
        D->AP = Ceil(s * static_cast<float>(D->AP) * 0.01f);
        if (isRaidBoss() && BattleManager::instance().isRaidBossBattle() && attacker) {
            const float ad = attacker->get_UnitData(StatType::AD);
            const float ap = attacker->get_UnitData(StatType::AP);
            // An attacker with 300 AD can take at most 1500 this way. The comparison uses the
            // uncut stat and the assignment the cut one: at 300.7 the limit tested is 1503.5 and
            // the value set is 1500.
            if (ad * static_cast<float>(kRaidBossCap) < static_cast<float>(D->AD)) D->AD = cs::WrapMul(Trunc(ad), kRaidBossCap);
            if (ap * static_cast<float>(kRaidBossCap) < static_cast<float>(D->AP)) D->AP = cs::WrapMul(Trunc(ap), kRaidBossCap);
        }
        percentHit = true;
    }
    // 11: the attacker's on-hit effects.
    if (attacker && attacker->check_UnitLive()) {
        // The effects in this block come before the avoid test, so a hit avoided in step 12 can
        // still leave its debuffs behind.
        const bool debuffable = Debuffable(this);
        auto* buffs = get_Component<BuffController>(ComponentType::BuffControllerComponent);
        const UnitData* hero = attacker->get_UnitData();
        const float stun = attacker->get_UnitData(StatType::StunUnitAdDmg);
        // The component alone is not enough, as it also carries other kinds of control;
        // m_bStunState confirms the stun. A bonus of 25 on an AD of 101 adds 25.25, rounded up to
        // 26, giving 127.
        if (check_Component(ComponentType::StunComponent) && m_bStunState && stun > 0.f) {
            // A part below 1 gets no bonus, so a pure magic hit keeps its AD below 1, which later
            // steps use to recognise it.
            if (D->AD >= 1) D->AD = cs::WrapAdd(D->AD, Ceil(stun * static_cast<float>(D->AD) * 0.01f));
            if (D->AP >= 1) D->AP = cs::WrapAdd(D->AP, Ceil(stun * static_cast<float>(D->AP) * 0.01f));
        }
        if (buffs && debuffable && isExistDotType(DotType::Bleeding) &&
            attacker->get_UnitData(StatType::BleedingAddReduceDef) > 0.f)
            buffs->add_BuffData(hero ? hero->bleedingAddReduceDefSkillID : 0, BuffSkillType::Debuff_AdDefenseDown,
                                BuffType::Debuff, BuffStatType::Fixed,
                                attacker->get_UnitData(StatType::BleedingAddReduceDef),
                                attacker->get_UnitData(StatType::BleedingAddReduceDefTime));
        // The buff cutoff applies once the victim's HP percentage has fallen to the passive value
        // or below it.
        if (buffs && debuffable && hero && hero->SpPassiveType() == SkillCommandType::Incapacitation_Buff_Cutoff &&
            get_UnitData(StatType::HpPer) <= hero->SpPassiveValue())
            buffs->add_BuffData(hero->SpPassiveSkillID(), BuffSkillType::DeBuff_BuffCutoff, BuffType::Debuff,
                                BuffStatType::Per, 0.f, hero->SpPassiveTime());
        const float incapacitation = attacker->get_UnitData(StatType::Incapacitation);
        if (buffs && debuffable && incapacitation > 0.f) {
            // The three debuffs that follow share this skill id and the same duration; without
            // hero data the id is 0.
            const int32_t id = hero ? hero->incapacitationSkillID : 0;
            const float t = attacker->get_UnitData(StatType::IncapacitationTime);
            buffs->add_BuffData(id, BuffSkillType::Debuff_AdDefenseDown, BuffType::Debuff, BuffStatType::Per,
                                incapacitation, t);
            buffs->add_BuffData(id, BuffSkillType::Debuff_ApDefenseDown, BuffType::Debuff, BuffStatType::Per,
                                incapacitation, t);
            buffs->add_BuffData(id, BuffSkillType::DeBuff_BuffCutoff, BuffType::Debuff, BuffStatType::Per, 0.f, t);
        }
    }
    // 12: avoid, against the kind of the hit that counts.
    if (!isTowerUnit()) {
        // A hit counts as magic when it has no AD, so one with both parts is tested against the
        // physical avoid stat.
        const bool magic = D->AD < 1;
        const float a = get_UnitData(magic ? StatType::ApAvoidPer : StatType::AdAvoidPer);
        const float p = magic ? D->subDamageData().apAvoidPer : D->subDamageData().adAvoidPer;
        // With 20 avoid against 5 on the record, a roll of 76 makes 91 and avoids, while 75 makes
        // exactly 90 and does not. Towers skip the test.
        if (a - p + roll > kAvoidThreshold) {
            set_StateImgEffect(StateTextType::Avoid);
            return;
        }
    }
    // 13: the shields, each handing on the record that goes on.
    if (D->damageType != DamageData::DamageType::ReflectDamage && !isPoisonDamage)
        if (auto* share = get_Component<ShareShieldComponent>(ComponentType::ShareShieldComponent))
            D = share->shareDamageData(*D);
    // The order matters, as this shield receives what the sharing step left and the next one
    // receives what this step returns. If nothing remains, the hit ends without cooldown gain or
    // damage number.
    if (auto* blood = get_Component<BloodShieldComponent>(ComponentType::BloodShieldComponent))
        D = blood->getDamageData(*D);
    if (auto* shield = get_Component<DamageShildComponent>(ComponentType::DamageShildComponent))
        D = shield->getDamageData(*D);
    // 14
    if (cs::WrapAdd(D->AD, D->AP) == 0) return;
    // 15
    if (D->damageType != DamageData::DamageType::ReflectDamage && !isTowerUnit() && GroupOf(this) != MonGroupType::CTBoss)
        add_SkillCoolTime(DefineClass::UnitHitCoolTime);
    // 16
    if (percentHit) {
        // Only one part of a percentage hit counts, AD if it is positive and AP otherwise.
        // Returning here skips the critical, the defence and the attacker's run_NorSpSkill.
        applyDamage(D->AD > 0 ? D->AD : D->AP, false, isPoisonDamage, *D);
        return;
    }
    // True and reflected damage skip both the critical roll and the defence.
    const bool trueHit =
        D->damageType == DamageData::DamageType::True || D->damageType == DamageData::DamageType::ReflectDamage;
    bool critical = false;
    // With 30 on the record against the victim's 10, a roll of 71 makes 91 and is critical, while
    // 70 is not.
    if (!isPoisonDamage && !trueHit && D->subDamageData().criPer - get_UnitData(StatType::CriPer) + roll > kAvoidThreshold) {
        D->AD = Trunc(static_cast<float>(D->AD) * DefineClass::CRI_DAMAGE);
        D->AP = Trunc(static_cast<float>(D->AP) * DefineClass::CRI_DAMAGE);
        critical = true;
    }
    if (trueHit) {
        // Here both parts are added together, unlike the defended path, which uses just one of
        // them.
        applyDamage(cs::WrapAdd(D->AD, D->AP), critical, isPoisonDamage, *D);
        return;
    }
    // Decided again because a shield may have changed the record since step 12. With AD 100 and AP
    // 50 the hit is physical and its raw value is 100; the AP part adds nothing.
    const bool magic = D->AD < 1;
    const float raw = static_cast<float>(magic ? D->AP : D->AD);
    const float def = get_UnitData(magic ? StatType::ApDefence : StatType::AdDefence);
    const float red = magic ? D->subDamageData().reduceApDefencePer : D->subDamageData().reduceAdDefencePer;
    // The reduction is multiplied as a fraction, not as a percentage: 0.25 turns a defence of 1600
    // into 1200.
    const float defLeft = def - def * red;
    // The share that defence takes away rises with the defence left but stays below 1. At 1200 it
    // is 1 - 3000 / (3000 + 3000) = 0.5, so a raw 1000 deals 500; at 0 nothing is cut.
    const float cut = 1.f - kDefenceConstant / (kDefenceFactor * defLeft + kDefenceConstant);
    applyDamage(Trunc(raw - cut * raw), critical, isPoisonDamage, *D);
    // Follows the damage, and is reached just by normal attacks that went through the defence
    // formula.
    if (attacker && D->bNormalAttack) attacker->run_NorSpSkill(this);
}

// Takes the total after defence and turns it into one hit's final number, then handles reflection,
// life steal, credit, HP and death. Reflection can come back into set_Damage for the attacker
// before this unit has lost any HP.
void ComponentController::applyDamage(int32_t n, bool bCritical, bool isPoisonDamage, DamageData& D) {
    ComponentController* attacker = D.attaker();
    BattleModes& modes = BattleModes::current();
    // 1
    if (const float s = get_UnitData(StatType::IncreaseHitDamage); s > 0.f)
        n = cs::WrapAdd(n, Trunc(s * static_cast<float>(n) * 0.01f));
    // The reduction works on the already increased number: 1000 with 20 more becomes 1200, and 10
    // less of that gives 1080.
    if (const float s = get_UnitData(StatType::ReduceDmg); s > 0.f)
        n = cs::WrapSub(n, Trunc(s * static_cast<float>(n) * 0.01f));
    // 2: a record that claims no hits counts as one (there is nothing to divide by).
    const int32_t hits = D.maxAtkCnt == 0 ? 1 : D.maxAtkCnt;
    // The division drops the remainder, so 1000 over 3 hits deals 333 each. It is done in 64 bits
    // because the lowest 32-bit value divided by -1 would overflow.
    int32_t d = static_cast<int32_t>(static_cast<int64_t>(n) / hits);
    // 3: the attacker's normal-attack passives.
    if (attacker && D.bNormalAttack) {
        if (const UnitData* hero = attacker->get_UnitData()) {
            if (hero->SpPassiveType() == SkillCommandType::BurnExplosion && isExistDotType(DotType::Burn)) {
                // The burn is used up by the explosion, so another one needs a new burn on the
                // unit.
                remove_Dot();
                addMez(MezType::Fear, hero->SpPassiveTime(), attacker);
                m_presenter->oneShot(TextDataShared::BurnExplosionPath, get_Pos(), this, UnitEffPos::Head);
                // The passive value is a percentage of this hit's share: 50 on a d of 200 makes
                // 300.
                d = cs::WrapAdd(d, Trunc(hero->SpPassiveValue() * static_cast<float>(d) / 100.f));
            } else if (hero->SpPassiveType() == SkillCommandType::Debuff_IncreaseHitDamage && Debuffable(this)) {
                // IncreaseHitDamage was already read in step 1, so this debuff cannot raise the
                // hit that places it.
                add_deBuff(hero->SpPassiveSkillID(), SkillCommandType::Debuff_IncreaseHitDamage, SkillDamageType::ADPer,
                           BuffType::Debuff, BuffStatType::Per, hero->SpPassiveTime(), hero->SpPassiveValue(), 0.f);
            }
        }
    }
    // 4: tribe advantage.
    TribeDamageType relation = TribeDamageType::None;
    if (attacker) {
        const TribeType mine = TribeOf(this);
        const TribeType theirs = TribeOf(attacker);
        // The relation depends on direction: the victim's tribe goes first, the attacker's second.
        // If either is None, no tribe adjustment is made.
        if (mine != TribeType::None && theirs != TribeType::None) relation = GetTribeDamageType(mine, theirs);
        if (relation == TribeDamageType::Add) {
            // The two stats are percentages and the constant is a fraction. Stats of 10 and 5 add
            // 0.05 to the constant, and the victim's stat can shrink the advantage.
            const float up = (attacker->get_UnitData(StatType::CounterDamageUp) -
                              get_UnitData(StatType::ReversCounterReduceDamage)) *
                                 0.01f +
                             DefineClass::TRIBE_TYPE_ADD_DMG;
            d = cs::WrapAdd(d, Trunc(up * static_cast<float>(d)));
        } else if (relation == TribeDamageType::Min) {
            // Mirrors the branch above with the constant subtracted. A negative result lowers d,
            // and the attacker's stat works against the loss.
            const float down = (attacker->get_UnitData(StatType::ReversCounterDamageUp) -
                                get_UnitData(StatType::CounterReduceDamage)) *
                                   0.01f -
                               DefineClass::TRIBE_TYPE_MIN_DMG;
            d = cs::WrapAdd(d, Trunc(down * static_cast<float>(d)));
        }
    }
    // 5
    const int32_t base = std::max(d, 1);
    // 6: alchemy bonuses of normal attacks, spread over the hits.
    int32_t extra = 0;
    if (D.bNormalAttack) {
        // Both sides look up a bonus against the other's tribe, and a missing attacker gives 0 on
        // both. With 100 against 40 over 4 hits, each hit gains 25 - 10 = 15.
        float plus = attacker ? static_cast<float>(attacker->GetUnitAlchemyAddDmg(TribeOf(this))) : 0.f;
        float minus = static_cast<float>(GetUnitAlchemyAddDef(TribeOf(attacker)));
        if (D.maxAtkCnt >= 1) {
            plus /= static_cast<float>(D.maxAtkCnt);
            minus /= static_cast<float>(D.maxAtkCnt);
        }
        extra = Trunc(plus - minus);
    }
    // The victim's alchemy can pull this below 1 even though base is at least 1. Reflection and
    // life steal work from this value; the floor for the HP loss comes in step 9.
    const int32_t dealt = cs::WrapAdd(base, extra);
    // 7: reflection; a reflected hit is never reflected again.
    if (attacker && D.damageType != DamageData::DamageType::ReflectDamage && !isPoisonDamage) {
        int32_t q = 0;
        // A reflect stat of 10 on 250 dealt returns 25, to which the return component may add its
        // own amount.
        if (const float s = get_UnitData(StatType::Reflect); s > 0.f) q = Trunc(s * static_cast<float>(dealt) / 100.f);
        if (auto* ret = get_Component<ReturnDamageComponent>(ComponentType::ReturnDmgComponent))
            q = cs::WrapAdd(q, ret->setDamageData(dealt));
        if (q >= 1) {
            // The record names this unit as the attacker and carries its own stats. The
            // ReflectDamage type ends the exchange: the nested call skips this block and cannot
            // bounce back. The attacker may die in that call, so life steal checks again that it
            // is alive.
            DamageData back(this, 0, q, false, false, get_SubDamageData(), std::string(), 1,
                            DamageData::DamageType::ReflectDamage, 0, false);
            attacker->set_Damage(back, false);
        }
    }
    // 8: life steal.
    if (D.damageType != DamageData::DamageType::ReflectDamage && attacker && attacker->check_UnitLive())
        if (const float s = attacker->get_UnitData(StatType::LifeSteal); s > 0.f)
            attacker->set_Heal(std::max(Trunc(s * static_cast<float>(dealt) / 100.f), 1), false, true);
    // 9
    const int32_t final = std::max(dealt, 1);
    // 10: the magic charge of the attacking side.
    if (BattleManager::instance().isBattleState() && D.AP > 0 && !D.bNoCharge && attacker &&
        attacker->get_TeamType() != m_TeamType)
        UnitManager::instance().add_APChargeDmg(m_TeamType, final);
    // 11: meters, and the credit (a summon's goes to its player-owned summoner).
    if (attacker) {
        if (m_TeamType == TeamType::Monster) modes.creditDamage(*attacker, final);
        // A summon without a summoner keeps its own credit. If its summoner is not owned by a
        // player, nobody's meter is raised, though creditDamage above has still seen a hit on a
        // monster.
        if (attacker->unitOwnerType() == UNIT_OWNER::Player || !attacker->summonOwner())
            attacker->setAtkDamgae(final);
        else if (attacker->summonOwner()->unitOwnerType() == UNIT_OWNER::Player)
            attacker->summonOwner()->setAtkDamgae(final);
    }
    if (BattleTrace::on()) BattleTrace::Hit(attacker ? attacker->traceKey() : -1, traceKey(), final, bCritical);
    // 12
    showDamage(final, bCritical, D.effectType, relation);
    // 13
    if (D.bNormalAttack && D.damageType != DamageData::DamageType::ReflectDamage && attacker)
        if (const UnitTableData* table = attacker->get_UnitTable(); table && table->hitSnd())
            m_presenter->sound(*table->hitSnd(), kHitSoundVolume);
    // 14: the HP, by who keeps it in the real-time modes.
    int32_t h = 1;
    // h begins at 1, so KeepAlive leaves both the HP and the unit as they are. ApplyAndReport adds
    // to the network total and then falls through to take the HP locally. A unit without a data
    // component ends at 0 and dies.
    DataComponent* data = dataComponent();
    switch (modes.hitHp(*this)) {
        case BattleModes::HitHp::ApplyAndReport:
            m_nNetDamage = cs::WrapAdd(m_nNetDamage, final);
            [[fallthrough]];
        case BattleModes::HitHp::Apply:
            h = data ? data->set_MinHp(final) : 0;
            Update_HpGauge(get_UnitHpInt());
            break;
        // The HP is read without being lowered, so death follows here only if it was already below
        // 1.
        case BattleModes::HitHp::Unchanged: h = get_UnitHpInt(); break;
        case BattleModes::HitHp::KeepAlive: break;
    }
    // 15
    AIComponent* ai = aiComponent();
    if (h >= 1) {
        if (ai) ai->set_AIState(AIState::HIT);
        return;
    }
    // 16: death.
    if (auto* sp = get_Component<SpSkillComponent>(ComponentType::SpSkillComponent)) sp->run_DeathSkill(attacker);
    // The death skill has run by now, ahead of the DIE state and set_UnitDie; keep that order if
    // it needs the unit as it was.
    if (ai) ai->set_AIState(AIState::DIE);
    // Only player-owned units on the monster side count as kills, so their summons raise no kill
    // count and drop no orb.
    if (m_TeamType == TeamType::Monster && m_UnitOwner == UNIT_OWNER::Player) {
        modes.setUnitKill();
        if (attacker) {
            // A summon's kill sends the orb to its summoner, while m_LastAttacker keeps the summon
            // itself.
            m_presenter->coolTimeOrb(get_Pos(), attacker->summonOwner() ? attacker->summonOwner() : attacker);
            m_LastAttacker = attacker;
        }
    }
    if (BattleTrace::on()) BattleTrace::Death(traceKey());
    set_UnitDie();
    // Towers, raid bosses and summons get no DieComponent, nor does a unit already held by a
    // DieKnockBackComponent.
    if (!isTowerUnit() && !isRaidBoss() && m_UnitOwner != UNIT_OWNER::SummonUnit &&
        !check_Component(ComponentType::DieKnockBackComponent)) {
        // Without an attacker the origin is a point 10 in front of the unit, or along the world's
        // forward axis if it has no object.
        const eng::Vector3 origin =
            attacker ? attacker->get_Pos()
                     : get_Pos() + (m_pObj ? m_pObj->transform().forward() : eng::Vector3::forward()) * kKnockBackBehind;
        add_ComponentInGame(std::make_unique<DieComponent>(this, origin));
    }
}

// ---- what the pipeline asks ----

ComponentController* ComponentController::get_ReplaceDmgCon() const {
    // A dead unit hands its hits to nobody, and neither does one without an aura.
    if (!check_UnitLive()) return nullptr;
    const ComponentBase* aura = get_Component(ComponentType::AuraComponent);
    return aura ? aura->get_ReplaceDmgCon() : nullptr;
}

// True means that the breaker turns the hit away. Only normal attacks from units with an attack
// range of 29 or less get through: a range of 30, a skill or a missing attacker is refused.
bool ComponentController::check_BreakerDamageReturn(const DamageData& data) const {
    const ComponentController* attacker = data.attaker();
    const UnitTableData* table = attacker ? attacker->get_UnitTable() : nullptr;
    return !(table && table->attackRange <= 29 && data.bNormalAttack);
}

// Casts a ray from this unit to the target and reports whether a live breaker of another team
// stands between them. The hits and the breaker found stay in members, overwritten by the next
// call.
bool ComponentController::Check_Breaker(ComponentController* target) {
    tempBreakerCon = nullptr;
    if (!target) return false;
    const eng::Vector3 from = get_Pos();
    const eng::Vector3 to = target->get_Pos() - from;
    float distance = to.magnitude();
    // Two units on the same spot would give a ray of length 0, so a tiny positive length is used.
    if (distance <= 0.f) distance = 0.0001f;
    m_RayCastHitArr = eng::Physics::instance().RaycastAll(from, to.normalized(), distance);
    for (const eng::RaycastHit& hit : m_RayCastHitArr) {
        if (!hit.collider || !hit.collider->object()->CompareTag(TextDataShared::BREAKER)) continue;
        auto* breaker = hit.collider->object()->GetComponent<BreakerControl>();
        if (!breaker) continue;
        // Set before the team and life test, so after a false result it may still point to an own
        // or dead breaker.
        tempBreakerCon = breaker;
        if (breaker->teamType() != m_TeamType && breaker->isLive()) return true;
    }
    return false;
}

void ComponentController::CheckPassiveAtkSpeedUp() {
    const float v = get_UnitData(StatType::BuffAtkSpeedMaxPer);
    // The limit is tested before adding. With steps of 5 and a limit of 20 the fifth call does
    // nothing, while steps of 8 stop at 24.
    if (v <= 0.f || addBuffAtkSpeedValue >= get_UnitData(StatType::BuffAtkSpeedMaxPerMax)) return;
    // Counted even if the unit has no buff controller, so the total can grow without a buff being
    // added.
    addBuffAtkSpeedValue += v;
    if (auto* buffs = get_Component<BuffController>(ComponentType::BuffControllerComponent)) {
        const UnitData* hero = get_UnitData();
        buffs->add_BuffData(hero ? hero->buffAtkSpeedSkillID : 0, BuffSkillType::Buff_AttackSpeedUp, BuffType::Buff,
                            BuffStatType::Per, v, 9999.f);
    }
}

// Flat damage this unit adds against a victim of the given tribe, cut toward zero; a tribe without
// a case gives 0.
int32_t ComponentController::GetUnitAlchemyAddDmg(TribeType tribe) const {
    switch (tribe) {
        case TribeType::HumanFemale: return Trunc(get_UnitData(StatType::WomanAddDmg));
        case TribeType::HumanMale: return Trunc(get_UnitData(StatType::ManAddDmg));
        case TribeType::Monster: return Trunc(get_UnitData(StatType::MonAddDmg));
        case TribeType::Devil: return Trunc(get_UnitData(StatType::DevilAddDmg));
        default: return 0;
    }
}

// The counterpart on the victim's side, so the tribe passed in is the attacker's.
int32_t ComponentController::GetUnitAlchemyAddDef(TribeType tribe) const {
    switch (tribe) {
        case TribeType::HumanFemale: return Trunc(get_UnitData(StatType::WomanAddDef));
        case TribeType::HumanMale: return Trunc(get_UnitData(StatType::ManAddDef));
        case TribeType::Monster: return Trunc(get_UnitData(StatType::MonAddDef));
        case TribeType::Devil: return Trunc(get_UnitData(StatType::DevilAddDef));
        default: return 0;
    }
}

// Packs this unit's current stats for a hit it deals. When reflecting, the victim is the one
// dealing it, so its own values go on the record.
SubDamageData ComponentController::get_SubDamageData() const {
    return SubDamageData(get_UnitData(StatType::ReduceAdDefence), get_UnitData(StatType::ReduceApDefence),
                         get_UnitData(StatType::AdAvoidPer), get_UnitData(StatType::ApAvoidPer),
                         get_UnitData(StatType::CriPer));
}

void ComponentController::setAtkDamgae(int32_t damage) {
    // Damage dealt goes to the meter and, separately, to the dealer's own blood shield if it has
    // one.
    if (DataComponent* data = dataComponent()) data->set_AddDamageMeter(damage);
    if (auto* blood = get_Component<BloodShieldComponent>(ComponentType::BloodShieldComponent))
        blood->update_ShildDamage(damage);
}

void ComponentController::showDamage(int32_t damage, bool bCritical, const std::string& effectType,
                                     TribeDamageType tribe) {
    // Only the number is skipped for a destroyed unit; the damage itself is handled by the caller.
    if (bDestroy) return;
    // The scatter only places the number: it comes from the presentation stream, so showing or
    // not showing numbers changes no battle draw.
    eng::Vector3 scatter = eng::Random::presentation().insideUnitSphere() * (isRaidBoss() ? DmgBossRan : DmgNorRan);
    scatter.z = 0.f;
    // Missing transforms fall back to the unit's position and to no rotation, so the number can
    // still be placed.
    const eng::Vector3 anchor = m_DamageEffectTr ? m_DamageEffectTr->position() : get_Pos();
    const eng::Quaternion rot = m_transform ? m_transform->rotation() : eng::Quaternion::identity();
    m_presenter->hitNumber(anchor + scatter, get_DamageTextPos(), rot, m_TeamType == TeamType::Hero, damage, bCritical,
                           effectType, isRaidBoss(), tribe);
}

eng::Vector3 ComponentController::get_DamageTextPos() const {
    // Without a text transform the result is the world origin, not the unit's position.
    if (!m_DamageTextTr) return eng::Vector3::zero();
    // For the server world boss the offset is the local position scaled by x and added to the
    // unit's position, which leaves the rotation out.
    if (isRaidBoss() && GroupOf(this) == MonGroupType::ServerWorldBoss)
        return get_Pos() + m_DamageTextTr->localPosition() * m_DamageTextTr->lossyScale().x;
    return m_DamageTextTr->position();
}

void ComponentController::set_StateImgEffect(StateTextType type) {
    m_presenter->stateText(get_DamageTextPos(), type, m_TeamType);
}

bool ComponentController::check_AllDodge() const { return check_Component(ComponentType::AllDodgeComponent); }

// checkAll decides about shields that can be dispelled: with true they protect too, with false
// they do not.
bool ComponentController::check_Unbeatable(bool checkAll) const {
    if (check_BattleImpossible()) return true;
    if (const ComponentBase* held = get_Component(ComponentType::UnbeatableComponent)) {
        // A null cast means the component is not a shield of this class, so there is nothing to
        // dispel and it protects in both modes.
        const auto* shield = dynamic_cast<const UnbeatableShildComponent*>(held);
        if (checkAll || !shield || !shield->isDispelEnable()) return true;
    }
    if (Main::instance().mainState == MainState::ThreeUserBattle && isTowerUnit()) {
        const BattleModes& three = BattleModes::current();
        // In three-user battles this covers just the two main towers, and only while the mode says
        // that the tower's team is protected.
        if ((this == three.threeLaneMainTower(true) || this == three.threeLaneMainTower(false)) &&
            three.mainTowerUnbeatable(m_TeamType))
            return true;
    }
    return false;
}

// Without an AI component the unit reports None.
RaidAIType ComponentController::get_RaidAIType() const {
    const AIComponent* ai = aiComponent();
    return ai ? ai->get_RaidAIType() : RaidAIType::None;
}
