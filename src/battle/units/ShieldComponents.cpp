/*
 * Keeps the shields and protective states attached to a battle unit, from absorbing and sharing
 * hits to reflecting damage, invisibility and holding off death. A hit passes through as a
 * DamageData whose AD and AP are lowered in place, and what remains goes on to the caller. Timed
 * states count down in Update; when their time is up they mark themselves ended and ask the
 * controller to remove them through queueRemoval. The destroy methods take back what a component
 * put on the unit, such as effects, bars, shaders and blocked actions, so they have to stay in
 * step with the code that sets these up.
 */
#include "battle/units/ShieldComponents.h"

#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "battle/units/UnitPresenter.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace {

using C = SkillCommandType;

// The raid boss whose shields show the kind's own look.
constexpr int32_t kDiabloTableID = 1025;
// Seconds between the repeated aggro resets of a fresh invisibility.
constexpr float kInvisibleCheckEvery = 1.f;
constexpr float kInvisibleAlpha = 0.1f;

float FrameTime() { return eng::Engine::instance().deltaTime(); }

int32_t TraceKey(const ComponentController* unit) { return unit ? unit->traceKey() : -1; }

void TraceShield(const ComponentController* unit, bool gained, C kind, int32_t amount) {
    if (!BattleTrace::on()) return;
    if (gained)
        BattleTrace::Event("shield+", {TraceKey(unit), static_cast<int64_t>(kind), amount});
    else
        BattleTrace::Event("shield-", {TraceKey(unit), static_cast<int64_t>(kind)});
}

}  // namespace

// ---- shared ----

void ShieldStatusComponent::queueRemoval() {
    // The End state makes a second request do nothing, so several paths may end the same
    // component.
    if (m_State == CompState::End) return;
    // Asks for removal only while the controller still holds this very component under its type;
    // otherwise a newer one of the same type would be removed in its place.
    if (m_Controller && m_Controller->get_Component(m_ComponentType) == this)
        m_Controller->remove_ComponentInGame(m_ComponentType);
    m_State = CompState::End;
}

void ShieldStatusComponent::showEffect(SkillCommandType type, UnitEffPos pos) {
    // Destroys the old effect first, because overwriting the handle would leave that object in the
    // scene with nothing here to remove it.
    destroyEffect();
    if (m_Controller) m_EffectObj = m_Controller->presenter().keptCommandEffect(type, *m_Controller, pos);
}

void ShieldStatusComponent::destroyEffect() {
    if (eng::Object* fx = m_EffectObj.get()) eng::Object::Destroy(fx);
    m_EffectObj.reset();
}

void ShieldStatusComponent::traceState(bool begin, int32_t kind) const {
    if (!BattleTrace::on()) return;
    BattleTrace::Event(begin ? "immune+" : "immune-",
                       {TraceKey(m_Controller), static_cast<int64_t>(m_ComponentType), kind});
}

// ---- timed states ----

TimedShieldComponent::TimedShieldComponent(ComponentController* owner, ComponentType type, float time)
    : ShieldStatusComponent(owner, type), m_fEndTime(time) {
    init();
    // Set after init(), so the first Update finds Init whatever init() leaves behind. The effect
    // waits for that Update because a virtual call from this constructor would not reach the
    // derived class's startEffect.
    m_State = CompState::Init;
}

// The first call starts the effect and takes no time off. With 0.05 s and frames of 0.02 s, the
// next calls leave 0.03, 0.01 and -0.01, so the fourth call ends the state. While finite() is
// false the time runs on below zero and the state stays.
void TimedShieldComponent::Update() {
    if (m_State == CompState::Init) {
        startEffect();
        m_State = CompState::Run;
        // A state can return to Init, as AntiMagicComponent::update_Shild shows; the flag keeps
        // its beginning from being traced twice.
        if (!m_bTraced) traceState(true, traceKind());
        m_bTraced = true;
        return;
    }
    if (m_State != CompState::Run) return;
    m_fEndTime -= FrameTime();
    if (m_fEndTime < 0.f && finite()) set_End();
}

void TimedShieldComponent::set_End() {
    if (m_State == CompState::End) return;
    m_fEndTime = 0.f;
    destroyEffect();
    // Sets the End state itself. Setting it earlier in this method would make queueRemoval return
    // at once without asking the controller.
    queueRemoval();
}

void TimedShieldComponent::destroy() {
    destroyEffect();
    // Traces an end only for a state whose beginning was traced, so one removed before its first
    // Update leaves no unmatched entry.
    if (m_bTraced) traceState(false, traceKind());
    m_bTraced = false;
}

// ---- damage shield ----

DamageShildComponent::DamageShildComponent(ComponentController* owner, SkillCommandType kind, int32_t amount)
    : ShieldStatusComponent(owner, ComponentType::DamageShildComponent) {
    init();
    m_State = CompState::Run;
    update_ShildDamage(kind, amount);
}

// Holds one amount per kind, and a new grant replaces it only when larger than what is left;
// amounts are not added up. A shield of 1000 worn down to 200 rises to 500 on a grant of 500, with
// 500 as the bar's new maximum, while a grant of 150 is ignored.
void DamageShildComponent::update_ShildDamage(SkillCommandType kind, int32_t amount) {
    auto held = m_dicShildDmg.find(kind);
    if (held == m_dicShildDmg.end()) {
        eng::Ref<eng::Object> fx;
        // On a raid boss, kinds other than BossShield get the boss look and no bar.
        if (m_Controller && m_Controller->isRaidBoss() && kind != C::BossShield) {
            const UnitTableData* row = m_Controller->get_UnitTable();
            fx = m_Controller->presenter().raidBossShield(kind, *m_Controller, row && row->tableID == kDiabloTableID);
        } else {
            if (m_Controller) fx = m_Controller->presenter().keptCommandEffect(kind, *m_Controller, UnitEffPos::Bot);
            showBar(kind, amount);
        }
        m_dicEffectObj[kind] = fx;
        m_dicShildDmg[kind] = amount;
        TraceShield(m_Controller, true, kind, amount);
        return;
    }
    if (held->second >= amount) return;
    held->second = amount;
    if (!m_Controller || !m_Controller->isRaidBoss() || kind == C::BossShield) showBar(kind, amount);
    TraceShield(m_Controller, true, kind, amount);
}

int32_t DamageShildComponent::amountOf(SkillCommandType kind) const {
    // Looks up with find, since operator[] would add an empty entry and keep getDamageData from
    // seeing that the shields are used up.
    auto it = m_dicShildDmg.find(kind);
    return it == m_dicShildDmg.end() ? 0 : it->second;
}

// The first matching shield takes the whole hit, even when less than that is left in it: with 100
// left, a hit of 300 breaks the shield and nothing carries over. Since AD and AP are then 0, the
// later kinds are not worn down by the same hit.
DamageData* DamageShildComponent::getDamageData(DamageData& data) {
    // (a) recovery, healing by what it took.
    if (cs::WrapAdd(data.AD, data.AP) > 0 && hasKind(C::Recovery_Shild)) {
        // Heals by what the shield lost, not by the size of the hit: 100 left against a hit of 300
        // heals 100.
        const int32_t fell = absorb(C::Recovery_Shild, cs::WrapAdd(data.AD, data.AP));
        data.AD = data.AP = 0;
        if (m_Controller) m_Controller->set_Heal(fell, true, true);
    }
    // (b) all-damage, else the boss kind.
    if (cs::WrapAdd(data.AD, data.AP) > 0) {
        // BossShield is the fallback when no AllDmg_Shild is held, so the kind still has to be
        // looked up before absorb, which would otherwise create an entry for it.
        const C kind = hasKind(C::AllDmg_Shild) ? C::AllDmg_Shild : C::BossShield;
        if (hasKind(kind)) {
            absorb(kind, cs::WrapAdd(data.AD, data.AP));
            data.AD = data.AP = 0;
        }
    }
    // (c) physical, (d) magic.
    if (data.AD > 0 && hasKind(C::AD_Shild)) {
        // Takes the physical part and leaves AP for the magic shield below, so one hit can wear
        // down both.
        absorb(C::AD_Shild, data.AD);
        data.AD = 0;
    }
    if (data.AP >= 1 && hasKind(C::AP_Shild)) {
        absorb(C::AP_Shild, data.AP);
        data.AP = 0;
    }
    if (m_dicShildDmg.empty()) queueRemoval();
    return &data;
}

int32_t DamageShildComponent::absorb(SkillCommandType kind, int32_t covered) {
    // A reference into the map, which dies when removeShild erases the entry. It must not be used
    // after that, which is why the result is returned from the separate copy in `fell`.
    int32_t& left = m_dicShildDmg[kind];
    const int32_t fell = std::min(std::max(covered, 0), std::max(left, 0));
    left -= fell;
    if (m_Controller) m_Controller->set_StateImgEffect(StateTextType::Shield);
    if (left < 1) {
        hideBar(kind);
        if (kind == C::BossShield && m_Controller) m_Controller->remove_BossShield();
        removeShild(kind);
    } else {
        updateBar(kind, left);
    }
    return fell;
}

// Effects and amounts sit in two maps under the same kind; both entries go together so that no
// effect outlives its shield.
void DamageShildComponent::removeShild(SkillCommandType kind) {
    if (auto fx = m_dicEffectObj.find(kind); fx != m_dicEffectObj.end()) {
        if (eng::Object* obj = fx->second.get()) eng::Object::Destroy(obj);
        m_dicEffectObj.erase(fx);
    }
    m_dicShildDmg.erase(kind);
    TraceShield(m_Controller, false, kind, 0);
}

void DamageShildComponent::destroy() {
    // Bars are hidden while the amounts are still there to ask about, so this has to come before
    // the maps are cleared.
    if (hasKind(C::AllDmg_Shild)) hideBar(C::AllDmg_Shild);
    if (hasKind(C::BossShield)) hideBar(C::BossShield);
    for (auto& [kind, fx] : m_dicEffectObj)
        if (eng::Object* obj = fx.get()) eng::Object::Destroy(obj);
    // Kinds broken earlier were traced in removeShild and are gone from the map, so no loss is
    // recorded twice.
    for (const auto& [kind, amount] : m_dicShildDmg) TraceShield(m_Controller, false, kind, 0);
    m_dicEffectObj.clear();
    m_dicShildDmg.clear();
}

// Two kinds have a bar: BossShield on the battle's boss display and AllDmg_Shild on the unit's own
// view. Other kinds pass through here and in hideBar and updateBar without effect.
void DamageShildComponent::showBar(SkillCommandType kind, int32_t maximum) {
    if (kind == C::BossShield) {
        BattleManager::instance().setRaidBossShildHpBar(true, maximum);
    } else if (kind == C::AllDmg_Shild && m_Controller) {
        if (UnitEventHandler* view = m_Controller->get_UnitEventHandler()) view->setShildHpBar(true, maximum);
    }
}

void DamageShildComponent::hideBar(SkillCommandType kind) {
    if (kind == C::BossShield) {
        BattleManager::instance().setRaidBossShildHpBar(false, 0);
    } else if (kind == C::AllDmg_Shild && m_Controller) {
        if (UnitEventHandler* view = m_Controller->get_UnitEventHandler()) view->setShildHpBar(false, 0);
    }
}

void DamageShildComponent::updateBar(SkillCommandType kind, int32_t now) {
    if (kind == C::BossShield) {
        BattleManager::instance().upDateRaidBossShieldHp(now);
    } else if (kind == C::AllDmg_Shild && m_Controller) {
        if (UnitEventHandler* view = m_Controller->get_UnitEventHandler()) view->upDateShieldHp(now);
    }
}

// ---- blood shield ----

BloodShieldComponent::BloodShieldComponent(ComponentController* owner, float percent, float cap)
    : ShieldStatusComponent(owner, ComponentType::BloodShieldComponent),
      m_nMaxShildDmg(cs::TruncToInt32(cap)),
      m_nDamagePer(percent * 0.01f) {
    init();
    m_State = CompState::Run;
    showEffect(C::Blood_Shild, UnitEffPos::Bot);
    showWhileFilled();
    TraceShield(m_Controller, true, C::Blood_Shild, m_nMaxShildDmg);
}

void BloodShieldComponent::showWhileFilled() {
    // The effect object is kept and switched on and off as the pool fills and empties. It shows
    // from 2 points upward.
    if (eng::Object* fx = m_EffectObj.get()) fx->SetActive(m_nShildDmg > 1);
}

// Adds a share of the damage to the pool, at least 1 point, up to the cap. At 50 percent a damage
// of 250 adds 125; with a cap of 1000 and 950 already held, the pool stops at 1000.
void BloodShieldComponent::update_ShildDamage(int32_t damage) {
    const int32_t add = std::max(1, cs::TruncToInt32(static_cast<float>(damage) * m_nDamagePer));
    m_nShildDmg = std::min(m_nMaxShildDmg, cs::WrapAdd(m_nShildDmg, add));
    showWhileFilled();
}

// Unlike DamageShildComponent, lets the excess through. A pool of 100 against 70 AD and 60 AP
// takes all the AD, then 30 of the AP, leaving 30 AP and an empty pool. The component stays when
// empty and can be filled again.
DamageData* BloodShieldComponent::getDamageData(DamageData& data) {
    const int32_t total = cs::WrapAdd(data.AD, data.AP);
    if (total < 1) return &data;
    if (total < m_nShildDmg) {
        data.AD = data.AP = 0;
        m_nShildDmg -= total;
        if (m_Controller) m_Controller->set_StateImgEffect(StateTextType::Shield);
    } else if (m_nShildDmg > 0) {
        // The enclosing test keeps the upper bound above 0, as std::clamp requires, and a negative
        // AD takes nothing from the pool.
        const int32_t fromAd = std::clamp(data.AD, 0, m_nShildDmg);
        data.AD -= fromAd;
        m_nShildDmg -= fromAd;
        if (m_nShildDmg > 0 && data.AP >= 1) {
            const int32_t fromAp = std::min(data.AP, m_nShildDmg);
            data.AP -= fromAp;
            m_nShildDmg -= fromAp;
        }
    }
    m_nShildDmg = std::max(m_nShildDmg, 0);
    showWhileFilled();
    return &data;
}

void BloodShieldComponent::updateRemoveShield() {
    m_nShildDmg = 0;
    showWhileFilled();
}

void BloodShieldComponent::destroy() {
    destroyEffect();
    m_nShildDmg = 0;
}

// ---- shared shield ----

ShareShieldComponent::ShareShieldComponent(ComponentController* owner, float time, float percent)
    : TimedShieldComponent(owner, ComponentType::ShareShieldComponent, time), m_fSharePer(percent) {}

void ShareShieldComponent::startEffect() { showEffect(C::Share_Damage, UnitEffPos::Bot); }

// Replaces both values outright, even with a shorter time or a smaller share.
void ShareShieldComponent::update_Shild(float time, float percent) {
    m_fEndTime = time;
    m_fSharePer = percent;
}

// Moves a percentage of the hit to the living teammates in equal parts. With 200 AD, 30 percent
// and three teammates, 60 is taken off, the owner keeps 140 and each teammate's part is 20.
DamageData* ShareShieldComponent::shareDamageData(DamageData& data) {
    if (!m_Controller) return &data;
    UnitManager& units = UnitManager::instance();
    const int32_t n = units.get_TeamLiveUnitNum(m_Controller->get_TeamType()) - 1;
    // With no living teammate the owner keeps the full hit; this also keeps the divisions below
    // from dividing by zero.
    if (n <= 0) return &data;
    int32_t shareAD = 0, shareAP = 0;
    if (data.AD >= 1) {
        shareAD = cs::TruncToInt32(m_fSharePer * static_cast<float>(data.AD) * 0.01f);
        data.AD -= shareAD;
    }
    if (data.AP >= 1) {
        shareAP = cs::TruncToInt32(m_fSharePer * static_cast<float>(data.AP) * 0.01f);
        data.AP -= shareAP;
    }
    // A share too small to reach anyone is lost, as is the remainder of the division.
    if (shareAD / n != 0 || shareAP / n != 0) units.set_ShareDamage(m_Controller, data, shareAD / n, shareAP / n);
    return &data;
}

// ---- unbeatable ----

UnbeatableShildComponent::UnbeatableShildComponent(ComponentController* owner, SkillCommandType kind, float time)
    : TimedShieldComponent(owner, ComponentType::UnbeatableComponent, time), m_cmdType(kind) {}

bool UnbeatableShildComponent::isDispelEnable() const {
    return m_cmdType == C::Unbeatable_Shild || m_cmdType == C::Aggressive_Unbeatable_Shild ||
           m_cmdType == C::Buff_Atk_Unbeatable_Shild;
}

void UnbeatableShildComponent::updateDispell() {
    // Ends nothing itself: with the time at 0, the next Update with a positive frame time takes it
    // below zero and ends the state the usual way. A shield still in Init is not affected.
    if (isDispelEnable() && m_State == CompState::Run) m_fEndTime = 0.f;
}

void UnbeatableShildComponent::startEffect() {
    // The three kinds that can be dispelled share one effect, Asura_Shild has its own, and any
    // other kind shows none.
    if (isDispelEnable())
        showEffect(C::Unbeatable_Shild, UnitEffPos::Bot);
    else if (m_cmdType == C::Asura_Shild)
        showEffect(C::Asura_Shild, UnitEffPos::Bot);
}

// ---- all-dodge ----

AllDodgeComponent::AllDodgeComponent(ComponentController* owner, float time)
    : TimedShieldComponent(owner, ComponentType::AllDodgeComponent, time) {}

void AllDodgeComponent::startEffect() { showEffect(C::All_Dodge, UnitEffPos::Bot); }

// ---- return damage ----

ReturnDamageComponent::ReturnDamageComponent(ComponentController* owner, float time, float reflectPer)
    : TimedShieldComponent(owner, ComponentType::ReturnDmgComponent, time), m_fReflect(reflectPer) {}

void ReturnDamageComponent::startEffect() {
    if (m_Controller && m_Controller->isRaidBoss()) {
        // This branch fills the handle without showEffect, so it has to clear the old effect
        // itself.
        destroyEffect();
        m_EffectObj = m_Controller->presenter().bossReturnShield(*m_Controller, UnitEffPos::Ground);
    } else {
        showEffect(C::Return_Dmg, UnitEffPos::Bot);
    }
}

// Works out the damage to send back and leaves the hit alone: 250 at 20 percent gives 50. Before
// the first Update the state is not yet Run, so the result is 0.
int32_t ReturnDamageComponent::setDamageData(int32_t damage) const {
    if (m_State != CompState::Run) return 0;
    return cs::TruncToInt32(m_fReflect * static_cast<float>(damage) * 0.01f);
}

// ---- anti-magic ----

AntiMagicComponent::AntiMagicComponent(ComponentController* owner, float time, bool infinite)
    : TimedShieldComponent(owner, ComponentType::AntiMagicComponent, time > 0.f ? time : 0.f), isInfinite(infinite) {}

void AntiMagicComponent::startEffect() {
    if (!m_EffectObj.get()) showEffect(C::AntiMagic_Shild, UnitEffPos::Bot);
}

// Once infinite, later calls change nothing. Otherwise the longer time wins: with 3 s left, 5 s
// replaces it and 2 s does not. An ended state goes back to Init, so the next Update it gets
// starts the effect again.
void AntiMagicComponent::update_Shild(float time, bool infinite) {
    if (isInfinite) return;
    isInfinite = infinite;
    if (time > m_fEndTime) {
        m_fEndTime = time;
        if (m_State == CompState::End) m_State = CompState::Init;
    }
}

void AntiMagicComponent::updateRemoveShield() {
    if (!isInfinite) set_End();
}

// ---- invisibility ----

InvisibleComponent::InvisibleComponent(ComponentController* owner, float time)
    : ShieldStatusComponent(owner, ComponentType::InvisibleComponent), runTime(time) {
    // The colour has to be ready before init(), which hands it to the shader.
    InvisibleColor = eng::Color::white();
    InvisibleColor.a = kInvisibleAlpha;
    init();
    traceState(true, 0);
}

void InvisibleComponent::init() {
    ShieldStatusComponent::init();
    m_State = CompState::Run;
    if (m_Controller) m_Controller->set_ChangeShader(TextDataShared::ShaderUndying, InvisibleColor);
}

void InvisibleComponent::Update() {
    if (m_State != CompState::Run) return;
    const float dt = FrameTime();
    runTime -= dt;
    // While checks remain, enemies' aggro on the unit is reset at intervals of
    // kInvisibleCheckEvery; the count limits how often.
    if (nCheckCnt > 0) {
        nCheckTime -= dt;
        if (nCheckTime <= 0.f) {
            UnitManager::instance().resetAggro(m_Controller);
            nCheckTime = kInvisibleCheckEvery;
            --nCheckCnt;
        }
    }
    if (runTime <= 0.f) setRelease();
}

void InvisibleComponent::setRelease() {
    if (m_State == CompState::End) return;
    queueRemoval();
    if (m_Controller) m_Controller->set_BaseShader();
}

void InvisibleComponent::add_Time(float time) {
    // Sets the remaining time and does not add to it; a paused or ended state ignores the call.
    if (m_State == CompState::Run) runTime = time;
}

void InvisibleComponent::pauseUnit(bool bPause) {
    // An ended state must not be set back to Run, or Update would count it down again.
    if (m_State == CompState::End) return;
    m_State = bPause ? CompState::Pause : CompState::Run;
}

void InvisibleComponent::destroy() {
    // Repeats the reset in setRelease, because a component can be destroyed without its time
    // having run out.
    if (m_Controller) m_Controller->set_BaseShader();
    traceState(false, 0);
}

// ---- undying ----

UndyingComponet::UndyingComponet(ComponentController* owner, float time)
    : ShieldStatusComponent(owner, ComponentType::UndyingComponet), m_nRunTime(time) {
    init();
    traceState(true, 0);
}

void UndyingComponet::init() {
    ShieldStatusComponent::init();
    m_State = CompState::Run;
    if (!m_Controller) return;
    m_Controller->set_ChangeShader(TextDataShared::ShaderUndying, eng::Color(0.f, 0.f, 0.f, 0.f));
    // Sets the two blocks once even if init() runs again, so that the single release in destroy()
    // matches them.
    if (!m_bBlocks) {
        m_Controller->set_SkillCondiFail(true);
        m_Controller->set_MoveCondiFail(true);
        m_bBlocks = true;
    }
}

void UndyingComponet::Update() {
    // The time stands still while paused and outside the battle state.
    if (m_State != CompState::Run || !BattleManager::instance().isBattleState()) return;
    m_nRunTime -= FrameTime();
    if (m_nRunTime <= 0.f) setRelease();
}

// Running out of time turns the unit into a tombstone; destroy() alone lifts the blocks without
// doing so.
void UndyingComponet::setRelease() {
    if (m_State == CompState::End) return;
    // Ended first: the tombstone's entry actions may reach the unit's components again.
    queueRemoval();
    if (m_Controller) {
        m_Controller->set_BaseShader();
        m_Controller->set_AIState(AIState::TombStone);
    }
}

void UndyingComponet::pauseUnit(bool bPause) {
    if (m_State == CompState::End) return;
    m_State = bPause ? CompState::Pause : CompState::Run;
}

void UndyingComponet::destroy() {
    // Lifts the blocks only when this component set them, and the cleared flag keeps a second call
    // from lifting them again.
    if (m_Controller && m_bBlocks) {
        m_Controller->set_SkillCondiFail(false);
        m_Controller->set_MoveCondiFail(false);
    }
    m_bBlocks = false;
    traceState(false, 0);
}
