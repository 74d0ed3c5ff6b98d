/*
 * Keeps a unit's own aura and turns the auras it receives into short buffs. init takes the own
 * aura from the unit's data, and set_InGameMyAuraData puts one with a time limit in its place. The
 * first Update after either makes the ground effect, and later ones count a timed aura down until
 * set_DestoryTimeAura removes it. Received auras come in through set_AuraData, which accepts a
 * skill id once until reset_AuraDataDic clears the list for the next pass.
 */
#include "battle/units/AuraComponent.h"

#include <algorithm>

#include "battle/units/ComponentController.h"
#include "battle/units/UnitPresenter.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/heroes/UnitData.h"

namespace {

using C = SkillCommandType;
using B = BuffSkillType;

// The row's damage-type flags that make a fixed aura, an AD one and an AP one.
constexpr int32_t kFixedMask = 0x14;
// The masks share bits with kFixedMask, so one flag can settle both questions: 0x4 is AD and
// fixed, 0x2 AD and percentage, 0x10 AP and fixed, 0x8 AP and percentage.
constexpr int32_t kAdMask = 0x6;
constexpr int32_t kApMask = 0x18;

}  // namespace

AuraComponent::AuraComponent(ComponentController* owner) : ComponentBase(owner) { m_ComponentType = ComponentType::AuraComponent; }

void AuraComponent::init() {
    m_ComponentType = ComponentType::AuraComponent;
    m_State = CompState::Init;
    reset_AuraDataDic();
    const UnitData* hero = m_Controller ? m_Controller->get_UnitData() : nullptr;
    if (hero && hero->AuraCmdType() != C::Not)
        set_MyAura(hero->AuraSkillID(), hero->AuraCmdType(), hero->AuraValue(), hero->AuraRange());
}

void AuraComponent::set_MyAura(int32_t skillID, SkillCommandType type, float value, int32_t range) {
    // The 0 is no expiry: Update counts the time down only while m_bMyTimeAura is set.
    m_MyAuraData = std::make_unique<AuraData>(skillID, type, value, range, 0.f);
}

void AuraComponent::set_InGameMyAuraData(int32_t skillID, SkillCommandType type, float value, int32_t range,
                                         float seconds) {
    m_MyAuraData = std::make_unique<AuraData>(skillID, type, value, range, seconds);
    // Back to Init, so that the next Update makes the ground effect if there is none.
    m_State = CompState::Init;
    m_bMyTimeAura = true;
}

void AuraComponent::set_DestoryTimeAura() {
    if (!m_bMyTimeAura) return;
    m_MyAuraData.reset();
    m_bMyTimeAura = false;
    if (eng::Object* fx = m_EffectObj.get()) eng::Object::Destroy(fx);
    m_EffectObj = {};
}

bool AuraComponent::received(int32_t skillID) const {
    return std::find(m_AuraDic.begin(), m_AuraDic.end(), skillID) != m_AuraDic.end();
}

void AuraComponent::reset_AuraDataDic() {
    // Forgetting the ids lets the same skills give again in the next pass. Buffs already given are
    // not taken back here; they run out by themselves after auraBuffTime.
    m_AuraDic.clear();
    m_AuraBuffDic.clear();
    m_ReplaceDmgCon = nullptr;
}

void AuraComponent::set_AuraData(AuraData* data, ComponentController* owner) {
    // The first giver wins: a second unit with the same aura skill adds nothing in this pass,
    // whatever its value.
    if (!data || !m_Controller || received(data->auraSkillID())) return;
    // Noted before the row is looked up, so an id without a row also counts as received.
    m_AuraDic.push_back(data->auraSkillID());
    const SkillTableData* row = TableDataManager::instance().get_SkillTableData(data->auraSkillID());
    if (!row) return;
    const int32_t flags = static_cast<int32_t>(row->damageType);
    // One fixed bit makes the whole aura fixed. Flags 0x6 give a fixed AD buff; flags 0xA give a
    // percentage buff to both AD and AP.
    const BuffStatType stat = flags & kFixedMask ? BuffStatType::Fixed : BuffStatType::Per;
    const bool ad = flags & kAdMask;
    const bool ap = flags & kApMask;
    const int32_t id = data->auraSkillID();
    const float value = data->auraValue();
    auto give = [&](BuffSkillType kind) {
        m_Controller->add_Buff(id, kind, BuffType::Buff, stat, value, auraBuffTime);
    };
    switch (data->auraCmdType()) {
        case C::Buff_Cri: give(B::Buff_CriUp); break;
        case C::Buff_AtkSpeed: give(B::Buff_AttackSpeedUp); break;
        case C::Buff_Dodge:
            if (ad) give(B::Buff_AdAvoidUp);
            if (ap) give(B::Buff_ApAvoidUp);
            break;
        case C::Buff_Move: give(B::Buff_MoveSpeedUp); break;
        case C::Buff_Atk:
            if (ad) give(B::Buff_AdUp);
            if (ap) give(B::Buff_ApUp);
            break;
        case C::Buff_Def:
            if (ad) give(B::Buff_AdDefenseUp);
            if (ap) give(B::Buff_ApDefenseUp);
            break;
        case C::Buff_AtkVamp: give(B::Buff_LifeSteal); break;
        case C::Buff_ReduceDef:
            if (ad) give(B::Buff_ReduceAdDefUp);
            if (ap) give(B::Buff_ReduceApDefUp);
            break;
        case C::buff_ReduceDmg: give(B::Buff_ReduceDmg); break;
        // A borrowed pointer, held until the next reset_AuraDataDic.
        case C::ReplaceDamage: m_ReplaceDmgCon = owner; break;
        default: break;
    }
}

void AuraComponent::Update() {
    if (m_State == CompState::Init) {
        if (!m_EffectObj.get() && m_MyAuraData && m_Controller)
            m_EffectObj = m_Controller->presenter().auraEffect(m_MyAuraData->auraCmdType(), *m_Controller,
                                                               UnitEffPos::Ground,
                                                               static_cast<float>(m_MyAuraData->auraRange()));
        m_State = CompState::Run;
        // The frame that makes the effect takes nothing off a timed aura; its countdown starts
        // with the next Update.
        return;
    }
    if (m_State != CompState::Run || !m_bMyTimeAura || !m_MyAuraData) return;
    m_MyAuraData->set_auraTime(m_MyAuraData->auraTime() - eng::Engine::instance().deltaTime());
    // This frees m_MyAuraData, so nothing may read it afterwards.
    if (m_MyAuraData->auraTime() <= 0.f) set_DestoryTimeAura();
}

void AuraComponent::destroy() {
    if (eng::Object* fx = m_EffectObj.get()) eng::Object::Destroy(fx);
    m_EffectObj = {};
    m_State = CompState::End;
    reset_AuraDataDic();
}
