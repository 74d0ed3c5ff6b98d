// What the registry's side-wide operations reach of each unit: the aura forwarders; and, until
// their parts come, the real-time records, recorded. The orders and targets are the
// AI's (UnitAI.cpp).
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/RaidPacketData.h"
#include "battle/units/StandInLog.h"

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

// ---- stand-ins ----

void ComponentController::ReceiveRaidData(const RaidPacketData& packet) {
    ++m_registryStandIns.raidPackets;
    if (AIComponent* ai = aiComponent()) ai->ReceiveGameData(packet);
    if (DataComponent* data = dataComponent()) data->ReceiveRaidData(packet);
}

void ComponentController::ReceiveRaidBossData(bool master, int32_t targetSlot, const RaidBossPacket& packet) {
    // Movement, target and skills follow the boss's network AI; until it comes the boss takes the HP.
    (void)master;
    (void)targetSlot;
    ++m_registryStandIns.raidBossPackets;
    if (DataComponent* data = dataComponent()) data->ReceiveRaidBossData(packet);
}

void ComponentController::ReceivePvpData(const PvpPacketData& packet) {
    (void)packet;
    ++m_registryStandIns.pvpPackets;
}
