/*
 * Holds a unit's timed modifiers and writes their combined effect into its stats. add_BuffData
 * refreshes or appends an entry, Update ages the entries, and those that expire or are dispelled
 * leave through endAt, which keeps the list, the counts per kind and the icon callbacks in step.
 * Adding and ending both finish in reset_BuffData, which works the stat out anew from its base.
 * The binding and berserk effects have timers of their own in the same Update.
 */
#include "battle/units/BuffComponent.h"

#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "battle/units/UnitPresenter.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "data/DefineClass.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace {

bool NoOverlap(int32_t skillID) {
    const auto& ids = DefineClass::NoOverlapBuff;
    return std::find(ids.begin(), ids.end(), skillID) != ids.end();
}

int32_t TraceKey(const ComponentController* unit) { return unit ? unit->traceKey() : -1; }

}  // namespace

BuffController::BuffController(ComponentController* owner) : ComponentBase(owner) {
    m_ComponentType = ComponentType::BuffControllerComponent;
    m_State = CompState::Run;
}

BuffController::~BuffController() = default;

// Both kinds of a pair give the same stat, so reset_BuffData can be called with either. Kinds that
// fall to None, such as DeBuff_BuffCutoff, are counted and timed like the others but change no
// stat.
StatType BuffController::statOf(BuffSkillType kind) {
    switch (kind) {
        case BuffSkillType::Buff_AdUp:
        case BuffSkillType::Debuff_AdDown: return StatType::AD;
        case BuffSkillType::Buff_ApUp:
        case BuffSkillType::Debuff_ApDown: return StatType::AP;
        case BuffSkillType::Buff_AdDefenseUp:
        case BuffSkillType::Debuff_AdDefenseDown: return StatType::AdDefence;
        case BuffSkillType::Buff_ApDefenseUp:
        case BuffSkillType::Debuff_ApDefenseDown: return StatType::ApDefence;
        case BuffSkillType::Buff_AttackSpeedUp:
        case BuffSkillType::Debuff_AttackSpeedDown: return StatType::AttackSpeed;
        case BuffSkillType::Buff_CriUp:
        case BuffSkillType::Debuff_CriDown: return StatType::CriPer;
        case BuffSkillType::Buff_AdAvoidUp:
        case BuffSkillType::Debuff_AdAvoidDown: return StatType::AdAvoidPer;
        case BuffSkillType::Buff_ApAvoidUp:
        case BuffSkillType::Debuff_ApAvoidDown: return StatType::ApAvoidPer;
        case BuffSkillType::Buff_MoveSpeedUp:
        case BuffSkillType::Debuff_MoveSpeedDown: return StatType::MoveSpeed;
        case BuffSkillType::Buff_ReduceAdDefUp:
        case BuffSkillType::Debuff_ReduceAdDefDown: return StatType::ReduceAdDefence;
        case BuffSkillType::Buff_ReduceApDefUp:
        case BuffSkillType::Debuff_ReduceApDefDown: return StatType::ReduceApDefence;
        case BuffSkillType::Buff_MaxHpUp: return StatType::MaxHp;
        case BuffSkillType::Buff_LifeSteal: return StatType::LifeSteal;
        case BuffSkillType::Buff_ReduceDmg: return StatType::ReduceDmg;
        case BuffSkillType::Debuff_IncreaseHitDamage: return StatType::IncreaseHitDamage;
        default: return StatType::None;
    }
}

// Relies on the enum's numbering: kinds 1 to 22 are pairs, the raising one odd and the lowering
// one the even number after it. Kinds 7 and 8 both give 7 here and 8 from downOf. Kinds 23, 24, 25
// and 27 have no partner and stand for themselves.
BuffSkillType BuffController::upOf(BuffSkillType kind) {
    const int k = static_cast<int>(kind);
    if (k >= 1 && k <= 22) return static_cast<BuffSkillType>(k % 2 == 1 ? k : k - 1);
    if (k == 23 || k == 24 || k == 25 || k == 27) return kind;
    return BuffSkillType::End;
}

BuffSkillType BuffController::downOf(BuffSkillType kind) {
    const int k = static_cast<int>(kind);
    if (k >= 1 && k <= 22) return static_cast<BuffSkillType>(k % 2 == 0 ? k : k + 1);
    // A kind without a partner has nothing that lowers it, so the sums in reset_BuffData get no
    // down part from it.
    if (k == 23 || k == 24 || k == 25 || k == 27) return BuffSkillType::None;
    return BuffSkillType::End;
}

void BuffController::add_BuffData(int32_t skillID, BuffSkillType kind, BuffType type, BuffStatType statType,
                                  float value, float seconds) {
    const int k = static_cast<int>(kind);
    const bool known = k >= 0 && k < kKinds;
    // The icon rows hear of a kind's first entry even when the call turns out to be a refresh.
    if (known && m_BuffEffectNum[k] == 0)
        for (const IconDel& shown : make_BuffIconDelList)
            if (shown) shown(kind);

    const int32_t tower = getTowerBuffIndex(kind);
    if (tower >= 0) {
        // Only the time restarts; the entry keeps its skill id and value, so the stat needs no
        // recomputing.
        m_BuffList[static_cast<size_t>(tower)].updateSec(seconds);
        return;
    }
    // A listed skill restarts the entries it already has. Any other skill gets a further entry at
    // each call, and their values add up.
    if (NoOverlap(skillID)) {
        bool found = false;
        for (BuffData& e : m_BuffList)
            if (e.m_nBuffSkillID == skillID) {
                e.updateSec(seconds);
                found = true;
            }
        if (found) return;
    }
    // Raised only after the refresh paths have returned, so the count stays equal to the number of
    // entries of the kind.
    if (known) ++m_BuffEffectNum[k];
    BuffData entry;
    entry.m_nBuffSkillID = skillID;
    entry.m_BuffSkillType = kind;
    entry.m_BuffType = type;
    entry.m_BuffStatType = statType;
    entry.m_fBuffValue = value;
    entry.m_fEndTime = seconds;
    entry.m_DestroyBuffEventDel = this;
    // Must come before reset_BuffData, which reads the list. Growing the vector can move the
    // entries, so a BuffData pointer taken earlier is no longer valid.
    m_BuffList.push_back(entry);
    if (BattleTrace::on())
        BattleTrace::Event("buff+", {TraceKey(m_Controller), skillID, k, static_cast<int64_t>(type)});
    reset_BuffData(kind);
}

void BuffController::destroy_Buff(BuffData* entry) {
    if (!entry) return;
    // The entry is found by its address, so the pointer must come from the list as it is now; an
    // address outside the list does nothing.
    for (size_t i = 0; i < m_BuffList.size(); ++i)
        if (&m_BuffList[i] == entry) {
            endAt(i);
            return;
        }
}

void BuffController::endAt(size_t i) {
    // A copy, because erase moves the later entries down over this slot while the kind and skill
    // id are still needed below.
    const BuffData ended = m_BuffList[i];
    const int k = static_cast<int>(ended.m_BuffSkillType);
    // Erased before the stat is recomputed, so that the ended value no longer counts.
    m_BuffList.erase(m_BuffList.begin() + static_cast<std::ptrdiff_t>(i));
    if (k >= 0 && k < kKinds) {
        --m_BuffEffectNum[k];
        if (m_BuffEffectNum[k] < 1)
            for (const IconDel& gone : destroy_BuffIconDelList)
                if (gone) gone(ended.m_BuffSkillType);
    }
    if (BattleTrace::on()) BattleTrace::Event("buff-", {TraceKey(m_Controller), ended.m_nBuffSkillID, k});
    reset_BuffData(ended.m_BuffSkillType);
}

void BuffController::reset_BuffData(BuffSkillType kind) {
    const StatType stat = statOf(kind);
    if (stat == StatType::None || !m_Controller) return;
    const BuffSkillType up = upOf(kind), down = downOf(kind);
    float b = m_Controller->get_OriData(stat);
    if (stat == StatType::AttackSpeed) {
        float ups = 0.f;
        for (const BuffData& e : m_BuffList)
            if (e.m_BuffSkillType == up) ups += e.m_fBuffValue;
        // The ups are summed, then each down cuts what is left. Base 1.0 with ups of 20 and 30
        // gives 1.5; downs of 20 and 50 then give 1.2 and 0.6.
        b = b + b * ups / 100.f;
        for (const BuffData& e : m_BuffList)
            if (e.m_BuffSkillType == down) b = b * (100.f - e.m_fBuffValue) / 100.f;
    } else if (stat == StatType::LifeSteal || stat == StatType::AdAvoidPer || stat == StatType::ApAvoidPer ||
               stat == StatType::CriPer || stat == StatType::ReduceDmg || stat == StatType::IncreaseHitDamage) {
        float ups = 0.f, downs = 0.f;
        for (const BuffData& e : m_BuffList) {
            if (e.m_BuffSkillType == up) ups += e.m_fBuffValue;
            else if (e.m_BuffSkillType == down) downs += e.m_fBuffValue;
        }
        // These stats move by plain points, and m_BuffStatType is not looked at: base 10, up 15
        // and down 5 give 20.
        b = b + ups - downs;
    } else {
        float perUp = 0.f, perDown = 0.f, flatUp = 0.f, flatDown = 0.f;
        for (const BuffData& e : m_BuffList) {
            const bool per = e.m_BuffStatType == BuffStatType::Per;
            if (e.m_BuffSkillType == up) (per ? perUp : flatUp) += e.m_fBuffValue;
            else if (e.m_BuffSkillType == down) (per ? perDown : flatDown) += e.m_fBuffValue;
        }
        float p = perUp - perDown;
        // At -100 the factor below is 0; any lower and it would turn the stat's sign around.
        if (p < -100.f) p = -100.f;
        // Flat values go in before the percentage, so they are scaled too: base 100, flat +20, up
        // 30% and down 10% give 120 * 1.2 = 144.
        b = (b + flatUp - flatDown) * (p + 100.f) * 0.01f;
    }
    // Flat downs can exceed the base: 50 with a down of 80 would be -30, and for these four stats
    // it becomes 0. The others are passed on as computed.
    if (b < 0.f && (stat == StatType::AD || stat == StatType::AP || stat == StatType::AdDefence ||
                    stat == StatType::ApDefence))
        b = 0.f;
    m_Controller->reset_InGameUnitData(stat, b);
}

void BuffController::updateDispell() {
    // Runs from the back because endAt erases. The index is tested again because endAt also calls
    // the icon callbacks, which could shorten the list. Debuff, Tower and Stage entries stay.
    for (size_t i = m_BuffList.size(); i-- > 0;)
        if (i < m_BuffList.size() && m_BuffList[i].m_BuffType == BuffType::Buff) endAt(i);
    removeBerserkEffect();
}

void BuffController::addBindingEffect(float seconds) {
    if (!m_pBindingEffect && m_Controller)
        m_pBindingEffect =
            m_Controller->presenter().keptCommandEffect(SkillCommandType::Binding, *m_Controller, UnitEffPos::Ground);
    // A shorter binding never cuts a longer one: with 2 seconds left, a call with 1 leaves 2.
    if (seconds > m_fBindingTime) m_fBindingTime = seconds;
}

void BuffController::removeBindingEffect() {
    if (m_pBindingEffect) eng::Object::Destroy(m_pBindingEffect);
    m_pBindingEffect = nullptr;
    m_fBindingTime = 0.f;
}

void BuffController::addBerserkEffect(float seconds) {
    if (m_pBerserkEffects.empty() && m_Controller) m_pBerserkEffects = m_Controller->presenter().berserkEffects(*m_Controller);
    // Unlike binding, the new time replaces the old one even when it is shorter. Effects already
    // shown are kept.
    m_nBerserkTime = seconds;
}

void BuffController::removeBerserkEffect() {
    for (eng::Object* o : m_pBerserkEffects)
        if (o) eng::Object::Destroy(o);
    m_pBerserkEffects.clear();
    m_nBerserkTime = 0.f;
}

// The index holds only until the list next changes.
int32_t BuffController::getTowerBuffIndex(BuffSkillType kind) const {
    for (size_t i = m_BuffList.size(); i-- > 0;)
        if (m_BuffList[i].m_BuffSkillType == kind && m_BuffList[i].m_BuffType == BuffType::Tower)
            return static_cast<int32_t>(i);
    return -1;
}

void BuffController::set_BuffIconDel(IconDel shown, IconDel ended) {
    // Callbacks are only ever added here, so whatever they capture must stay valid as long as this
    // controller can call them. An empty one is skipped at the call.
    make_BuffIconDelList.push_back(std::move(shown));
    destroy_BuffIconDelList.push_back(std::move(ended));
}

void BuffController::init() {
    m_ComponentType = ComponentType::BuffControllerComponent;
    while (!m_BuffList.empty()) endAt(m_BuffList.size() - 1);
    // Reached with an empty list: the loop above ends entries one by one, so stats and icons
    // follow. This part runs on the first init only.
    if (!m_bListMade) {
        m_BuffList.clear();
        std::fill(std::begin(m_BuffEffectNum), std::end(m_BuffEffectNum), 0);
        m_bListMade = true;
    }
}

void BuffController::Update() {
    // Outside battle and while paused no timer moves, those of binding and berserk included.
    if (m_State != CompState::Run || !BattleManager::instance().isBattleState()) return;
    const float dt = eng::Engine::instance().deltaTime();
    for (size_t i = m_BuffList.size(); i-- > 0;) {
        if (i >= m_BuffList.size()) continue;
        BuffData& e = m_BuffList[i];
        e.m_fRunTime += dt;
        if (e.m_fRunTime >= e.m_fEndTime) {
            e.m_State = BuffData::State::End;
            // The entry is erased here, so e must not be used after this call.
            endAt(i);
        }
    }
    // The effect is tested as well as the time, so an effect whose time is already 0 is still
    // removed.
    if (m_fBindingTime > 0.f || m_pBindingEffect) {
        m_fBindingTime -= dt;
        if (m_fBindingTime <= 0.f) removeBindingEffect();
    }
    if (m_nBerserkTime > 0.f || !m_pBerserkEffects.empty()) {
        m_nBerserkTime -= dt;
        if (m_nBerserkTime <= 0.f) removeBerserkEffect();
    }
}

void BuffController::InitRound() {
    for (size_t i = m_BuffList.size(); i-- > 0;)
        if (i < m_BuffList.size() && m_BuffList[i].m_BuffType != BuffType::Stage) endAt(i);
    removeBerserkEffect();
    removeBindingEffect();
}

void BuffController::cleanUnit() {
    for (BuffData& e : m_BuffList)
        if (e.m_BuffSkillType == BuffSkillType::Debuff_MoveSpeedDown && e.m_BuffType == BuffType::Debuff) {
            // The entry is not ended here. With its time cut to almost nothing, a following Update
            // ends it the usual way, with stat and icons.
            e.m_fRunTime = 0.f;
            e.m_fEndTime = 0.001f;
        }
    // Below the 0.1 that isBindingState asks for, so the unit counts as free at once; Update then
    // removes the effect.
    m_fBindingTime = 0.001f;
}

void BuffController::pauseUnit(bool bPause) { m_State = bPause ? CompState::Pause : CompState::Run; }

void BuffController::destroy() {
    removeBerserkEffect();
    removeBindingEffect();
    // Stops Update for good unless the state is set again. The entries stay in the list, and the
    // stats are not recomputed.
    m_State = CompState::End;
}
