// Damage and healing over time and the immolation: the unit's entry points and the three
// components.
#include <cmath>
#include <string_view>

#include "battle/flow/BattleManager.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/OverTimeComponents.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/CsMath.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Random.h"

namespace {

// Seconds between two pulses. The damage entries, the heal entries and the immolation all count by
// it.
constexpr float kPulse = 1.f;
// Heal numbers land this far around the unit's text anchor.
constexpr float kHealScatter = 5.f;
// How much farther the bosses' immolation reaches.
constexpr float kWorldBossReach = 2.f;
constexpr float kStageBossReach = 1.3f;
// A dispelled heal's effect lingers this long.
constexpr float kHealEffectLinger = 1.f;

// Looked up by Index(type), so the order here must follow the values of DotType. The names go only
// to the battle trace.
constexpr std::string_view kDotNames[] = {"PoisonDamage", "Difaus", "Damage", "Fire", "Bleeding", "Burn"};

int32_t Trunc(float v) { return cs::TruncToInt32(v); }

// An ended component of the type counts as absent: a new one is queued instead.
template <class T>
T* Running(const ComponentController* unit, ComponentType type) {
    // The state is checked because an ended component can still be found by its type, and entries
    // added to it would never be stepped.
    T* com = unit->get_Component<T>(type);
    return com && com->state() != CompState::End ? com : nullptr;
}

}  // namespace

// ---- the unit's entry points ----

void ComponentController::add_Dot(UnitSkillData* line) {
    recordStatus("add_Dot", line);
    if (!line || !line->damageData()) return;
    // Skill value 1 picks the kind. The range check comes before the cast because the kind is
    // later used as an index into the per-kind arrays and kDotNames.
    const int32_t type = Trunc(line->get_SkillValue(1));
    if (type < 0 || type >= static_cast<int32_t>(DotType::Max)) return;
    // Either branch hits the unit at once: add_Dot does so on the running component, and a new
    // component calls add_Dot from its constructor, before it is queued.
    if (auto* dot = Running<DotComponent>(this, ComponentType::DotComponent))
        dot->add_Dot(DotType(type), line->damageData(), line->timeValue());
    else
        add_ComponentInGame(std::make_unique<DotComponent>(this, DotType(type), line->damageData(), line->timeValue()));
}

void ComponentController::add_DamageAndDot(UnitSkillData* line) {
    recordStatus("add_DamageAndDot", line);
    if (!line || !line->damageData()) return;
    const int32_t type = Trunc(line->get_SkillValue(1));
    if (type < 0 || type >= static_cast<int32_t>(DotType::Max)) return;
    // The pulses carry a share of the caster's attack, not the line's own amounts.
    auto pulse = std::make_shared<DamageData>(*line->damageData());
    // The percentage loses its fraction first, then the result does: a value of 35.9 counts as 35,
    // so a caster with 200 AD gives pulses of 200 * 35 / 100 = 70. The amounts are written into
    // the copy, which leaves the line's own record as it was for other receivers.
    const float share = static_cast<float>(Trunc(line->get_SkillValue(2)));
    // AD wins when both amounts are set, and AP then keeps the line's value. Without a caster, or
    // with both amounts below 1, the copied amounts stand.
    if (const ComponentController* caster = pulse->attaker()) {
        if (pulse->AD >= 1)
            pulse->AD = Trunc(caster->get_UnitData(StatType::AD) * share / 100.f);
        else if (pulse->AP >= 1)
            pulse->AP = Trunc(caster->get_UnitData(StatType::AP) * share / 100.f);
    }
    if (auto* dot = Running<DotComponent>(this, ComponentType::DotComponent))
        dot->add_Dot(DotType(type), std::move(pulse), line->timeValue());
    else
        add_ComponentInGame(std::make_unique<DotComponent>(this, DotType(type), std::move(pulse), line->timeValue()));
}

void ComponentController::add_DotHeal(UnitSkillData* line) {
    recordStatus("add_DotHeal", line);
    if (!line || !line->damageData()) return;
    // Unlike damage, a heal does nothing on arrival; its first amount comes with the first pulse.
    if (auto* heal = Running<DotHealComponent>(this, ComponentType::DotHealComponent))
        heal->add_DotHeal(line->damageData(), line->timeValue());
    else
        add_ComponentInGame(std::make_unique<DotHealComponent>(this, line->damageData(), line->timeValue()));
}

void ComponentController::add_Immolation(UnitSkillData* line) {
    recordStatus("add_Immolation", line);
    // Immunity is settled here, once, for the unit that would carry the immolation. No running one
    // is looked for: each accepted line queues its own component.
    if (!line || check_SkillImmune(line->cmdType()) || !line->damageData()) return;
    add_ComponentInGame(std::make_unique<ImmolComponent>(this, line));
}

bool ComponentController::isExistDotType(DotType type) const {
    // The state need not be checked here: the component clears the flags of all kinds before it
    // ends, so an ended one answers false.
    const auto* dot = get_Component<DotComponent>(ComponentType::DotComponent);
    return dot && dot->isExistDotType(type);
}

void ComponentController::remove_Dot() {
    // Only the burn is taken away; other kinds go on. If the burn was the last one, the component
    // finds nothing left in its next running Update and ends itself.
    if (auto* dot = get_Component<DotComponent>(ComponentType::DotComponent)) dot->destroy(DotType::Burn);
}

// ---- one entry ----

DotData::DotData(std::shared_ptr<DamageData> damage, float seconds)
    : m_pDamage(std::move(damage)), m_nEndCnt(Trunc(seconds / kPulse)), m_fCheckTime(kPulse) {}

// Returns true on the frame a pulse falls due, the last one included, so callers must apply the
// pulse before they drop an ended entry. The timer restarts from zero: with frames of 0.4 s the
// pulse comes at 1.2 s and the next at 2.4 s, and one long frame gives a single pulse. The count
// is the whole seconds, 3 for 3.5 s, but an entry shorter than one pulse still gets one.
bool DotData::Step(float dt) {
    if (state == State::End) return false;
    m_fDamageTime += dt;
    if (m_fDamageTime < m_fCheckTime) return false;
    m_fDamageTime = 0.f;
    ++m_nRunCnt;
    if (m_nRunCnt >= m_nEndCnt) state = State::End;
    return true;
}

// ---- damage over time ----

DotComponent::DotComponent(ComponentController* owner, DotType type, std::shared_ptr<DamageData> damage,
                           float seconds)
    : ComponentBase(owner) {
    init();
    // The state is set before this call because the first hit lands inside it.
    DotComponent::add_Dot(type, std::move(damage), seconds);
}

void DotComponent::init() {
    m_ComponentType = ComponentType::DotComponent;
    m_State = CompState::Run;
}

void DotComponent::add_Dot(DotType type, std::shared_ptr<DamageData> damage, float seconds) {
    const std::size_t i = Index(type);
    // Null records stop here, which lets Update dereference each stored record without a check.
    if (i >= m_dotDic.size() || !damage) return;
    // m_bShown means the kind has been started and its effect asked for, so stacked lines share
    // one effect. m_bHas follows only after the first hit, so isExistDotType does not yet report a
    // new kind while that hit is being dealt.
    if (!m_bShown[i]) {
        m_bShown[i] = true;
        const UnitEffPos at = type == DotType::Difaus ? UnitEffPos::Ground : UnitEffPos::Head;
        if (m_Controller) m_EffectObj[i] = m_Controller->presenter().dotEffect(type, *m_Controller, at);
        if (type == DotType::Burn) m_dotDic[i].clear();
    } else {
        // A running bleed or plain damage is neither stacked, refreshed nor hit again.
        if (type == DotType::Damage || type == DotType::Bleeding) return;
        // A new burn replaces the running one. The remaining kinds stack: two poison lines of 3 s
        // keep two entries, each with its own timer and hits.
        if (type == DotType::Burn) m_dotDic[i].clear();
    }
    // The arrival hit is extra to the pulses, so a 3 s line can hit four times: now and at about
    // 1, 2 and 3 s. It must come before the record is moved into the list below.
    hit(type, *damage);
    m_bHas[i] = true;
    m_dotDic[i].emplace_back(std::move(damage), seconds);
}

void DotComponent::hit(DotType type, const DamageData& damage) {
    if (!m_Controller) return;
    BattleTrace::Dot(m_Controller->traceKey(), kDotNames[Index(type)], cs::WrapAdd(damage.AD, damage.AP));
    // The stored record serves later pulses too, so set_Damage works on a copy and whatever it
    // changes there does not carry over.
    DamageData use(damage);
    m_Controller->set_Damage(use, true);
}

void DotComponent::dotUpdateEvent(DotType type, const DamageData& damage) {
    // Outside a fighting state the pulse is spent without a hit.
    if (!BattleManager::instance().isBattleState()) return;
    hit(type, damage);
}

void DotComponent::Update() {
    // While paused no timer advances, so the remaining pulses are put off, not lost.
    if (m_State != CompState::Run) return;
    const float dt = eng::Engine::instance().deltaTime();
    bool any = false;
    for (int t = 0; t < kTypes; ++t) {
        if (!m_bHas[t]) continue;
        std::vector<DotData>& list = m_dotDic[t];
        // Walking from the back lets an entry be erased without shifting those still to visit. An
        // entry added by a pulse lands at the end and waits for the next frame.
        for (std::size_t k = list.size(); k-- > 0;) {
            // The pulse may end the type (a burn explosion) or the whole component (a death).
            if (list[k].Step(dt)) {
                // This second owner keeps the record alive if the hit clears the list it came
                // from.
                const std::shared_ptr<DamageData> record = list[k].m_pDamage;
                dotUpdateEvent(DotType(t), *record);
                if (m_State != CompState::Run) return;
                // The list shrank during the hit, so index k no longer names an entry. The loop
                // counts down until it is in range again or done.
                if (k >= list.size()) continue;
            }
            if (list[k].state == DotData::State::End) list.erase(list.begin() + std::ptrdiff_t(k));
        }
        // Covers both a list whose last entry ran out and one emptied by a hit. The effect and the
        // flags go with it.
        if (list.empty()) {
            destroy(DotType(t));
            continue;
        }
        any = true;
    }
    // Once the state is End, Running() no longer returns this component, and a later line queues a
    // new one.
    if (!any) {
        if (m_Controller) m_Controller->remove_ComponentInGame(ComponentType::DotComponent);
        m_State = CompState::End;
    }
}

bool DotComponent::isExistDotType(DotType type) const {
    const std::size_t i = Index(type);
    return i < m_bHas.size() && m_bHas[i];
}

void DotComponent::destroy(DotType type) {
    const std::size_t i = Index(type);
    if (i >= m_dotDic.size()) return;
    m_dotDic[i].clear();
    // Both flags must fall together: with m_bShown left set, the next plain damage or bleed would
    // be refused as already running, and other kinds would come back without an effect.
    m_bHas[i] = false;
    m_bShown[i] = false;
    if (eng::Object* fx = m_EffectObj[i].get()) eng::Object::Destroy(fx);
    m_EffectObj[i] = {};
}

void DotComponent::destroy() {
    for (int t = 0; t < kTypes; ++t) destroy(DotType(t));
}

// Ends all kinds at once, with no last pulse, whatever time they had left.
void DotComponent::InitRound() {
    destroy();
    if (m_Controller) m_Controller->remove_ComponentInGame(ComponentType::DotComponent);
    m_State = CompState::End;
}

void DotComponent::pauseUnit(bool bPause) {
    // Without this check, lifting a pause would set an ended component running again.
    if (m_State == CompState::End) return;
    m_State = bPause ? CompState::Pause : CompState::Run;
}

// ---- heal over time ----

DotHealComponent::DotHealComponent(ComponentController* owner, const std::shared_ptr<DamageData>& damage,
                                   float seconds)
    : ComponentBase(owner) {
    init();
    add_DotHeal(damage, seconds);
}

void DotHealComponent::init() {
    m_ComponentType = ComponentType::DotHealComponent;
    m_State = CompState::Run;
}

void DotHealComponent::add_DotHeal(const std::shared_ptr<DamageData>& damage, float seconds) {
    if (!damage) return;
    std::shared_ptr<DamageData> record = damage;
    // The percentage becomes a fixed amount now, so later changes of maximum HP do not alter it.
    // With 2000 maximum HP, AD 5 and AP 0, each pulse heals 2000 * 5 / 100 = 100.
    if (damage->damageType == DamageData::DamageType::TargetMaxHpPer && m_Controller) {
        // A share of this unit's own maximum HP: every receiver of the line gets its own amount.
        record = std::make_shared<DamageData>(*damage);
        record->AD =
            Trunc(m_Controller->get_UnitData(StatType::MaxHp) * static_cast<float>(cs::WrapAdd(damage->AD, damage->AP)) /
                  100.f);
        // dotUpdateEvent adds AD and AP; a percentage left in AP would be healed on top as plain
        // points.
        record->AP = 0;
    }
    dotList.emplace_back(std::move(record), seconds);
    // Stacked heals share one effect, which is kept until destroy().
    if (!m_pEffect.get() && m_Controller)
        m_pEffect = m_Controller->presenter().keptCommandEffect(SkillCommandType::Dot_Heal, *m_Controller,
                                                                UnitEffPos::Center);
}

void DotHealComponent::dotUpdateEvent(const DamageData& damage) {
    // There is no test for a fighting state here, unlike the damage pulses: heals also work
    // between fights.
    if (!m_Controller) return;
    const int32_t amount = cs::WrapAdd(damage.AD, damage.AP);
    BattleTrace::Dot(m_Controller->traceKey(), "Heal", amount);
    m_Controller->set_Heal(amount, false, false);
    // Where the number shows is presentation: its scatter must not move the battle's draws.
    m_Controller->presenter().number(
        m_Controller->get_DamageTextPos() + eng::Random::presentation().insideUnitSphere() * kHealScatter, false,
        amount, false, true, false, TribeDamageType::None);
}

void DotHealComponent::Update() {
    if (m_State != CompState::Run) return;
    const float dt = eng::Engine::instance().deltaTime();
    // Same backward walk as in DotComponent::Update, with the same checks after the pulse, since
    // healing calls into the unit and may change this list or the state.
    for (std::size_t k = dotList.size(); k-- > 0;) {
        if (dotList[k].Step(dt)) {
            const std::shared_ptr<DamageData> record = dotList[k].m_pDamage;
            dotUpdateEvent(*record);
            if (m_State != CompState::Run) return;
            if (k >= dotList.size()) continue;
        }
        if (dotList[k].state == DotData::State::End) dotList.erase(dotList.begin() + std::ptrdiff_t(k));
    }
    if (dotList.empty()) {
        if (m_Controller) m_Controller->remove_ComponentInGame(ComponentType::DotHealComponent);
        m_State = CompState::End;
    }
}

void DotHealComponent::destroy() {
    dotList.clear();
    if (eng::Object* fx = m_pEffect.get()) eng::Object::Destroy(fx, kHealEffectLinger);
    m_pEffect = {};
}

void DotHealComponent::pauseUnit(bool bPause) {
    if (m_State == CompState::End) return;
    m_State = bPause ? CompState::Pause : CompState::Run;
}

// ---- immolation ----

ImmolComponent::ImmolComponent(ComponentController* owner, UnitSkillData* line) : ComponentBase(owner) {
    // Without a line the time is zero and there is no damage record, so the first Update with time
    // passing ends the component without a hit.
    m_fEndTime = line ? line->timeValue() : 0.f;
    m_pDmgData = line ? line->damageData() : nullptr;
    m_nLenght = line ? line->get_SkillArea() : 0.f;
    if (owner) {
        const UnitTableData* row = owner->get_UnitTable();
        // An area of 3 becomes 6 for a world boss and 3.9 for a stage boss. The same reach serves
        // the breaker search and the hits.
        if (row && row->monGroupType == MonGroupType::WorldBoss) m_nLenght *= kWorldBossReach;
        else if (row && row->monGroupType == MonGroupType::StgBoss) m_nLenght *= kStageBossReach;
        // The side is fixed at the start and decides whom the pulses burn from then on.
        m_teamType = owner->get_TeamType();
    }
    init();
}

void ImmolComponent::init() {
    m_ComponentType = ComponentType::ImmolComponent;
    if (m_Controller)
        m_pEffObj = m_Controller->presenter().keptCommandEffect(SkillCommandType::immolation, *m_Controller,
                                                                UnitEffPos::Center);
    m_State = CompState::Run;
}

void ImmolComponent::Update() {
    if (m_State != CompState::Run) return;
    const float dt = eng::Engine::instance().deltaTime();
    m_fEndTime -= dt;
    m_fLoopTime -= dt;
    // The pulse comes before the end check, so one due in the closing frame still lands.
    if (m_fLoopTime <= 0.f) {
        sendDamage();
        if (m_State != CompState::Run) return;
    }
    if (m_fEndTime < 0.f) set_Destroy();
}

// True when a live breaker of another side is within reach. tempBreakerCon holds the last breaker
// looked at, which after a false result may be a dead one or one of the own side, so only the
// return value tells.
bool ImmolComponent::Check_Breaker() {
    tempBreakerCon = nullptr;
    if (!m_Controller) return false;
    eng::Physics::instance().OverlapSphere(m_Controller->get_Pos(), m_nLenght, m_overlaps);
    for (eng::Collider* c : m_overlaps) {
        if (!c || !c->object()->CompareTag(TextDataShared::BREAKER)) continue;
        auto* breaker = c->object()->GetComponent<BreakerControl>();
        if (!breaker) continue;
        tempBreakerCon = breaker;
        if (breaker->teamType() != m_teamType && breaker->isLive()) return true;
    }
    return false;
}

void ImmolComponent::sendDamage() {
    if (!m_Controller || !m_pDmgData) return;
    // A live enemy breaker in reach puts the immolation out before this pulse hurts anyone.
    if (Check_Breaker()) {
        set_Destroy();
        return;
    }
    UnitManager& units = UnitManager::instance();
    // Any side other than Monster burns the monsters. The list is taken by reference, so the loop
    // sees units added while it runs.
    const auto& targets = m_teamType != TeamType::Monster ? units.monUnitList : units.heroUnitList;
    const eng::Vector3 at = m_Controller->get_Pos();
    // By index: a hit may kill, and a death may add to the list (a summon's revival).
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ComponentController* target = targets[i].get();
        if (!target || !target->check_UnitLive()) continue;
        // The edge is spared: with a reach of 3, a target at 2.9 is hit and one at exactly 3 is
        // not.
        if ((target->get_Pos() - at).magnitude() >= m_nLenght) continue;
        DamageData use(*m_pDmgData);
        target->set_Damage(use, false);
    }
    m_fLoopTime = kPulse;
}

// May be called repeatedly: removal is asked for only the first time. The effect stays until
// destroy().
void ImmolComponent::set_Destroy() {
    m_fEndTime = 0.f;
    if (m_State == CompState::End) return;
    if (m_Controller) m_Controller->remove_ComponentInGame(ComponentType::ImmolComponent);
    m_State = CompState::End;
}

void ImmolComponent::destroy() {
    if (eng::Object* fx = m_pEffObj.get()) eng::Object::Destroy(fx);
    m_pEffObj = {};
}

void ImmolComponent::pauseUnit(bool bPause) {
    if (m_State == CompState::End) return;
    m_State = bPause ? CompState::Pause : CompState::Run;
}
