// What the registry's side-wide operations reach of each unit: the aura forwarders and the
// real-time records' appliers (the AI variants apply the rest, AIVariants.cpp). The orders and
// targets are the AI's (UnitAI.cpp).
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/RaidPacketData.h"
#include "battle/skills/SkillComponent.h"

AuraData* ComponentController::get_MyAura() const {
    const ComponentBase* aura = get_Component(ComponentType::AuraComponent);
    return aura ? aura->get_MyAuraData() : nullptr;
}

void ComponentController::reset_AuraDataDic() {
    if (ComponentBase* aura = get_Component(ComponentType::AuraComponent)) aura->reset_AuraDataDic();
}

void ComponentController::set_AuraData(AuraData* aura, ComponentController* owner) {
    if (ComponentBase* com = get_Component(ComponentType::AuraComponent)) com->set_AuraData(aura, owner);
}

void ComponentController::set_AuraDataInBuffCon() {
    const ComponentBase* aura = get_Component(ComponentType::AuraComponent);
    ComponentBase* buffs = get_Component(ComponentType::BuffControllerComponent);
    const std::map<BuffSkillType, float>* dic = aura ? aura->get_AuraBuffDataDic() : nullptr;
    if (dic && buffs) buffs->update_BuffConAuraDic(*dic);
}

void ComponentController::ReceivePvpHpData(const PvpEnemyInfoPacket& packet) {
    if (DataComponent* data = dataComponent()) data->ReceivePvpHpData(packet);
}

// ---- real-time records ----

namespace {
// Three-lane heroes carry net keys below this; towers, summons and copies do not come back.
constexpr int32_t kPvpHeroKeys = 32;
}  // namespace

void ComponentController::ReceiveRaidData(const RaidPacketData& packet) {
    ++m_registryStandIns.raidPackets;
    if (AIComponent* ai = aiComponent()) ai->ReceiveGameData(packet);
    if (DataComponent* data = dataComponent()) data->ReceiveRaidData(packet);
    Update_HpGauge();
}

void ComponentController::ReceivePvpData(const PvpPacketData& packet) {
    if (packet.m_nUniqueID < kPvpHeroKeys && !check_UnitLive() && get_AIState() == AIState::TombStone &&
        packet.m_nCurrentHp >= 1 && packet.m_AiState != AIState::TombStone && packet.m_AiState != AIState::Revival) {
        revival_Unit(100.f);
        return;
    }
    if (AIComponent* ai = aiComponent()) ai->ReceiveGameData(packet);
}

void ComponentController::run_SkillRaidView(int32_t skillID) {
    m_nRealRaidSkillIndex = skillID;
    if (SkillComponent* skills = skillComponent()) skills->run_Skill(skillID);
}
