/*
 * Keeps a unit's working stats apart from the record they came from, so that a buff can overwrite
 * one and get_OriData can still supply the base. set_UnitData fills the stats, while init needs
 * the controller's model and takes the collider, radius and centre from it. Later changes to a
 * single stat go through reset_InGameUnitData, which also refreshes what is derived from it and
 * informs the controller or the move component. HP has its own paths: set_Hp refreshes the gauge,
 * whereas set_MinHp and set_AddHp only return the new value. The packet handlers end in set_Hp.
 */
#include "battle/units/DataComponent.h"

#include <algorithm>
#include <utility>

#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/RaidPacketData.h"
#include "data/CsMath.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextDataShared.h"
#include "engine/BlobShadow.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "ui/UtilMain.h"

namespace {

// Ceiling for speeds set during battle through reset_InGameUnitData; the speed copied from the
// record is not cut to it.
constexpr float kMaxAttackSpeed = 4000.f;

}  // namespace

DataComponent::DataComponent(ComponentController* owner) : ComponentBase(owner) { m_bRunsEachFrame = false; }

DataComponent::~DataComponent() = default;

// A null unit still replaces both pointers but leaves the working values as they were.
void DataComponent::set_UnitData(UnitData* unit, const UnitTableData* table) {
    m_UnitData = unit;
    m_UnitTable = table;
    if (!unit) return;
    m_nCurrentHp = unit->maxHp();
    m_nMaxHp = unit->maxHp();
    m_fMoveSpeed = unit->moveSpeed();
    m_fAttackDelay = unit->attackDelay();
    m_fAttackSpeed = unit->attackSpeed();
    // AD and AP go through their setters, not straight into the fields, because the setters
    // advance the shared write counter by which cached attack orders are known to be out of date.
    AD(static_cast<float>(unit->AD()));
    AP(static_cast<float>(unit->AP()));
    m_fAdDefence = static_cast<float>(unit->AdDefence());
    m_fApDefence = static_cast<float>(unit->ApDefence());
    m_fReduceAdDefence = static_cast<float>(unit->reduceAdDefence());
    m_fReduceApDefence = static_cast<float>(unit->reduceApDefence());
    m_fReflect = unit->reflectDamage();
    m_fLifeSteal = unit->lifeSteal();
    // A flat rating is turned into a share and the direct bonus added on top. get_OriData repeats
    // these three sums; keep both in step, or a stat recomputed at a buff's end will differ from
    // the one the unit started with.
    m_fAdAvoidPer = UtilMain::get_PerData(unit->adAvoid()) + unit->adAvoidPer();
    m_fApAvoidPer = UtilMain::get_PerData(unit->apAvoid()) + unit->apAvoidPer();
    m_fCriPer = UtilMain::get_CriPerData(unit->cri()) + unit->criPer();
    // These read the two working fields assigned above, so they must come after them.
    m_fReduceAdDefencePer = UtilMain::get_ReducePerData(m_fReduceAdDefence);
    m_fReduceApDefencePer = UtilMain::get_ReducePerData(m_fReduceApDefence);
    m_nRegenHp = unit->regenHp();
    m_fReduceDmg = unit->reduceDmg();
    m_fIncreaseHitDamage = unit->increaseHitDamage();
}

void DataComponent::init() {
    m_ComponentType = ComponentType::DataComponent;
    eng::Object* model = m_Controller->get_Obj();
    if (!model) return;
    eng::CharacterController* capsule = model->GetComponentInChildren<eng::CharacterController>(true);
    if (!capsule) {
        platform::Log::Error("unit model " + model->name() + " has no capsule");
        m_nAtkCnt = 1;
        return;
    }
    // A shadow carried elsewhere in the model takes the collider onto its own object, so that
    // both follow the same bone.
    if (auto* shadow = model->GetComponentInChildren<eng::BlobShadow>(true)) {
        // No copy is needed when the capsule already sits on the shadow's object or is its direct
        // child. Otherwise the copy is made first, since it reads the old capsule, and only then
        // is the old one destroyed; from here on the code must use the copy.
        if (shadow->object() != capsule->object() && capsule->object()->parent() != shadow->object()) {
            eng::CharacterController* copy = UtilMain::CopyCharacter(capsule, shadow->object());
            eng::Object::Destroy(capsule);
            capsule = copy;
        }
    }
    m_CharCon = capsule;
    capsule->object()->setTag(m_Controller->get_TeamType() == TeamType::Hero ? TextDataShared::HERO
                                                                             : TextDataShared::MONSTER);
    const eng::Vector3 scale = model->transform().localScale();
    // The capsule's sizes are brought to the model's scale: a radius of 0.5 under an x scale of 2
    // gives 1. The centre uses the y scale for all its axes.
    m_nUnitRadius = capsule->radius * scale.x;
    m_Controller->CenterAddPos = capsule->center * scale.y;
    m_nAtkCnt = 1;
}

void DataComponent::InitRound() {
    m_nAtkCnt = 1;
    m_nTotalDmg = 0;
}

float DataComponent::skillLevel(int index) const {
    // maxSkillNum bounds the read of aSkill: with four skills, index 4 (SkillLevel5) gives 1. A
    // unit without a table row or record also reads as level 1.
    if (!m_UnitTable || m_UnitTable->maxSkillNum <= index || !m_UnitData) return 1.f;
    return static_cast<float>(m_UnitData->getSkillLv(m_UnitTable->aSkill[static_cast<size_t>(index)]));
}

// Works in two passes. The first answers from the working values, which buffs may have changed,
// and mostly needs no record; the second reads bonuses that exist only in the record and so comes
// after the null check. Stats of the second pass cannot be overwritten through
// reset_InGameUnitData.
float DataComponent::get_UnitData(StatType type) const {
    const UnitData* u = m_UnitData;
    switch (type) {
        case StatType::AD: return m_fAD;
        case StatType::AP: return m_fAP;
        case StatType::AdDefence: return m_fAdDefence;
        case StatType::ApDefence: return m_fApDefence;
        case StatType::AttackSpeed: return m_fAttackSpeed;
        case StatType::Reflect: return m_fReflect;
        case StatType::RegenHp: return static_cast<float>(m_nRegenHp);
        case StatType::LifeSteal: return m_fLifeSteal;
        case StatType::ReduceAdDefence: return m_fReduceAdDefence;
        case StatType::ReduceApDefence: return m_fReduceApDefence;
        case StatType::Hp: return static_cast<float>(m_nCurrentHp);
        case StatType::MaxHp: return static_cast<float>(m_nMaxHp);
        case StatType::Range: return u ? u->attackRange() : 0.f;
        case StatType::MoveSpeed: return m_fMoveSpeed;
        case StatType::UnitRadius: return m_nUnitRadius;
        case StatType::AtkCount: return static_cast<float>(m_nAtkCnt);
        case StatType::MainSkillDelay: return u ? u->mainSkillDelay() : 0.f;
        case StatType::AttackDelay: return m_fAttackDelay;
        case StatType::AdAvoidPer: return m_fAdAvoidPer;
        case StatType::ApAvoidPer: return m_fApAvoidPer;
        case StatType::CriPer: return m_fCriPer;
        case StatType::ReduceAdDefencePer: return m_fReduceAdDefencePer;
        case StatType::ReduceApDefencePer: return m_fReduceApDefencePer;
        case StatType::SkillLevel1:
        case StatType::SkillLevel2:
        case StatType::SkillLevel3:
        case StatType::SkillLevel4:
        case StatType::SkillLevel5:
        case StatType::SkillLevel6:
            // The subtraction gives the skill-list index only while the six SkillLevel enumerators
            // stay consecutive and in order.
            return skillLevel(static_cast<int>(type) - static_cast<int>(StatType::SkillLevel1));
        // Both sides are cast before the division, since whole numbers would cut the fraction
        // away: 50 of 200 HP gives 25.
        case StatType::HpPer: return static_cast<float>(m_nCurrentHp) / static_cast<float>(m_nMaxHp) * 100.f;
        case StatType::TotalDmg: return static_cast<float>(m_nTotalDmg);
        case StatType::ReduceDmg: return m_fReduceDmg;
        case StatType::IncreaseHitDamage: return m_fIncreaseHitDamage;
        default: break;
    }
    if (!u) return 0.f;
    switch (type) {
        case StatType::StunUnitAdDmg: return static_cast<float>(u->stunUnitAddDmg());
        case StatType::ManAddDmg: return static_cast<float>(u->ManAddDmg());
        case StatType::WomanAddDmg: return static_cast<float>(u->WomanAddDmg());
        case StatType::MonAddDmg: return static_cast<float>(u->MonAddDmg());
        case StatType::DevilAddDmg: return static_cast<float>(u->DevilAddDmg());
        case StatType::ManAddDef: return static_cast<float>(u->ManAddDef());
        case StatType::WomanAddDef: return static_cast<float>(u->WomanAddDef());
        case StatType::MonAddDef: return static_cast<float>(u->MonAddDef());
        case StatType::DevilAddDef: return static_cast<float>(u->DevilAddDef());
        case StatType::BleedingAddReduceDefTime: return u->BleedingAddReduceDefTime();
        case StatType::BleedingAddReduceDef: return static_cast<float>(u->BleedingAddReduceDef());
        case StatType::IncapacitationTime: return u->IncapacitationTime();
        case StatType::Incapacitation: return u->Incapacitation();
        case StatType::BuffAtkSpeedMaxPer: return u->BuffAtkSpeedMaxPer();
        case StatType::BuffAtkSpeedMaxPerMax: return u->BuffAtkSpeedMaxPerMax();
        case StatType::BuffAdAtkMaxTime: return u->BuffAdAtkMaxTime();
        case StatType::BuffAdAtkMaxPer: return u->BuffAdAtkMaxPer();
        case StatType::BuffAdAtkMaxPerMax: return u->BuffAdAtkMaxPerMax();
        case StatType::CounterDamageUp: return u->counterDamageUp();
        case StatType::ReversCounterDamageUp: return u->reversCounterDamageUp();
        case StatType::CounterReduceDamage: return u->counterReduceDamage();
        case StatType::ReversCounterReduceDamage: return u->reversCounterReduceDamage();
        default: return 0.f;
    }
}

// Gives 0 without a record and for stats not listed. The two defence-reduction shares are among
// those not listed: restore the flat ReduceAdDefence or ReduceApDefence instead, and
// reset_InGameUnitData works the share out again.
float DataComponent::get_OriData(StatType type) const {
    const UnitData* u = m_UnitData;
    if (!u) return 0.f;
    switch (type) {
        case StatType::AD: return static_cast<float>(u->AD());
        case StatType::AP: return static_cast<float>(u->AP());
        case StatType::AdDefence: return static_cast<float>(u->AdDefence());
        case StatType::ApDefence: return static_cast<float>(u->ApDefence());
        case StatType::AttackSpeed: return u->attackSpeed();
        case StatType::Reflect: return u->reflectDamage();
        case StatType::LifeSteal: return u->lifeSteal();
        case StatType::ReduceAdDefence: return static_cast<float>(u->reduceAdDefence());
        case StatType::ReduceApDefence: return static_cast<float>(u->reduceApDefence());
        case StatType::MaxHp: return static_cast<float>(u->maxHp());
        case StatType::MoveSpeed: return u->moveSpeed();
        case StatType::AttackDelay: return u->attackDelay();
        case StatType::ReduceDmg: return u->reduceDmg();
        case StatType::IncreaseHitDamage: return u->increaseHitDamage();
        case StatType::AdAvoidPer: return UtilMain::get_PerData(u->adAvoid()) + u->adAvoidPer();
        case StatType::ApAvoidPer: return UtilMain::get_PerData(u->apAvoid()) + u->apAvoidPer();
        case StatType::CriPer: return UtilMain::get_CriPerData(u->cri()) + u->criPer();
        default: return 0.f;
    }
}

// Reads the working values, so buffs active at this moment are included, and each call makes a new
// object. The shares are computed afresh from the flat reductions, so a value written through
// ReduceAdDefencePer or ReduceApDefencePer does not reach the hit.
std::shared_ptr<SubDamageData> DataComponent::get_SubDamageData() {
    return std::make_shared<SubDamageData>(get_UnitData(StatType::ReduceAdDefence),
                                           get_UnitData(StatType::ReduceApDefence), get_UnitData(StatType::AdAvoidPer),
                                           get_UnitData(StatType::ApAvoidPer), get_UnitData(StatType::CriPer));
}

void DataComponent::set_Hp(int32_t hp) {
    m_nCurrentHp = hp;
    m_Controller->Update_HpGauge(hp);
}

int32_t DataComponent::set_MinHp(int32_t damage) {
    // Counts the whole amount, even beyond the HP that was left: 500 damage to a unit with 300 HP
    // adds 500 here while the HP stops at 0. The preview battle is counted too.
    if (damage > 0) m_nTotalDmg = cs::WrapAdd(m_nTotalDmg, damage);
    if (!BattleManager::instance().isUIBattle()) m_nCurrentHp = std::max(0, cs::WrapSub(m_nCurrentHp, damage));
    return m_nCurrentHp;
}

int32_t DataComponent::set_AddHp(int32_t add) {
    const int32_t raised = cs::WrapAdd(m_nCurrentHp, add);
    // Must run before the HP is overwritten, as the restored part is measured from the old value:
    // healing 300 at 900 of 1000 HP counts 100.
    if (m_Controller->unitOwnerType() == UNIT_OWNER::Player)
        TotalHeal = cs::WrapAdd(TotalHeal, raised > m_nMaxHp ? cs::WrapSub(m_nMaxHp, m_nCurrentHp) : add);
    m_nCurrentHp = std::min(m_nMaxHp, raised);
    return m_nCurrentHp;
}

// The gauge is not refreshed here, unlike in set_Hp.
void DataComponent::set_GuildRaidBossData(int32_t maxHp, int32_t nowHp) {
    if (m_UnitData) m_UnitData->setRaidBossHP(maxHp);
    m_nCurrentHp = nowHp;
    m_nMaxHp = maxHp;
}

// Stats without a case are ignored silently. A stat with dependants must update them in its own
// case, as attack speed and the defence reductions do.
void DataComponent::reset_InGameUnitData(StatType type, float value) {
    switch (type) {
        case StatType::AD: AD(value); break;
        case StatType::AP: AP(value); break;
        case StatType::AdDefence: m_fAdDefence = value; break;
        case StatType::ApDefence: m_fApDefence = value; break;
        case StatType::AttackSpeed: {
            // A value of 5000 is stored as 4000, and the delay is worked out from that capped
            // speed. It is then set through the AttackDelay case so that the controller receives
            // it as well. Without a record the present delay is simply passed on again.
            m_fAttackSpeed = std::min(value, kMaxAttackSpeed);
            const float delay = m_UnitData ? m_UnitData->get_AttackDelay(m_fAttackSpeed) : m_fAttackDelay;
            reset_InGameUnitData(StatType::AttackDelay, delay);
            break;
        }
        case StatType::Reflect: m_fReflect = value; break;
        case StatType::LifeSteal: m_fLifeSteal = value; break;
        case StatType::ReduceAdDefence:
            m_fReduceAdDefence = value;
            // The share is what a read of ReduceAdDefencePer returns, so it has to change together
            // with the flat value.
            m_fReduceAdDefencePer = UtilMain::get_ReducePerData(value);
            break;
        case StatType::ReduceApDefence:
            m_fReduceApDefence = value;
            m_fReduceApDefencePer = UtilMain::get_ReducePerData(value);
            break;
        // Only the maximum moves; the current HP keeps its number, so HpPer shifts with the new
        // maximum.
        case StatType::MaxHp: m_nMaxHp = UnitData::ToInt(value); break;
        case StatType::MoveSpeed:
            // Compared before the field is overwritten, so the move component hears only of real
            // changes. The limit of 0 applies to what it is told; the stat itself keeps a negative
            // value.
            if (value != m_fMoveSpeed)
                if (ComponentBase* move = m_Controller->get_Component(ComponentType::MoveComponent))
                    move->reset_MoveSpeed(std::max(value, 0.f));  // a flat slow may leave the stat below 0
            m_fMoveSpeed = value;
            break;
        case StatType::AttackDelay:
            m_fAttackDelay = value;
            m_Controller->set_AttackDelay(value);
            break;
        case StatType::AdAvoidPer: m_fAdAvoidPer = value; break;
        case StatType::ApAvoidPer: m_fApAvoidPer = value; break;
        case StatType::CriPer: m_fCriPer = value; break;
        case StatType::ReduceDmg: m_fReduceDmg = value; break;
        case StatType::IncreaseHitDamage: m_fIncreaseHitDamage = value; break;
        default: break;
    }
}

std::vector<GetItemData> DataComponent::get_DropItem() {
    if (!m_UnitData) return {};
    std::vector<GetItemData> drops = std::move(m_UnitData->m_DropItemDataList);
    // A moved-from vector is valid but its contents are unspecified, so the clear is what
    // guarantees that a second call returns nothing.
    m_UnitData->m_DropItemDataList.clear();
    return drops;
}

void DataComponent::ReceiveRaidData(const RaidPacketData& packet) { set_Hp(packet.m_nCurrentHp); }

void DataComponent::ReceiveRaidBossData(const RaidBossPacket& packet) { set_Hp(packet.Hp); }

void DataComponent::ReceivePvpHpData(const PvpEnemyInfoPacket& packet) {
    // The running damage total marks whether a packet brings news: the same total means it is
    // dropped, whatever HP it carries. The total is stored before the HP comparison so that a
    // repeat of this packet stops here.
    if (packet.totalDmg == m_nPvpTotalDmg) return;
    m_nPvpTotalDmg = packet.totalDmg;
    if (packet.currentHp == m_nCurrentHp) return;
    // Read before set_Hp changes the HP, so that death is triggered only for a unit that was alive
    // when the packet came.
    const bool wasLive = m_Controller->check_UnitLive();
    set_Hp(packet.currentHp);
    if (m_nCurrentHp < 1 && wasLive) m_Controller->set_UnitDie();
}

// With null the capsule is cleared but the last radius stays in use. The body centre set by init
// is not recomputed for a new capsule.
void DataComponent::set_Capsule(eng::CharacterController* capsule) {
    m_CharCon = capsule;
    if (!capsule) return;
    capsule->object()->setTag(m_Controller->get_TeamType() == TeamType::Hero ? TextDataShared::HERO
                                                                             : TextDataShared::MONSTER);
    eng::Object* model = m_Controller->get_Obj();
    m_nUnitRadius = capsule->radius * (model ? model->transform().localScale().x : 1.f);
}
