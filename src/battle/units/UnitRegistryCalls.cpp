// What the registry's side-wide operations reach of each unit: the aura forwarders, the
// hold-position order and the AI's targets; and, until their parts come, the
// regeneration tick, shields, the target highlight,
// the target search and the real-time records, recorded.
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

void ComponentController::set_ControllPos(bool on) {
    AIComponent* ai = aiComponent();
    if (!ai) return;
    ai->set_ControllPos(on);
    if (!on && ai->get_AIState() == AIState::CONTROLPOS) ai->set_AIState(AIState::IDLE);
}

void ComponentController::set_ControllPosVec(const eng::Vector3& pos) {
    if (AIComponent* ai = aiComponent()) ai->set_ControllPosVec(pos);
}

void ComponentController::set_AIState(AIState state, const eng::Vector3& pos) {
    if (AIComponent* ai = aiComponent()) ai->set_AIState(state, pos);
}

void ComponentController::set_AngryTarget(ComponentController* target) {
    if (AIComponent* ai = aiComponent()) ai->set_AngryTarget(target);
}

void ComponentController::set_ControlAtk(ComponentController* target) {
    if (AIComponent* ai = aiComponent()) ai->set_ControlTarget(target);
}

ComponentController* ComponentController::get_ControlTargetUnit() const {
    const AIComponent* ai = aiComponent();
    return ai ? ai->get_ControlTarget() : nullptr;
}

void ComponentController::resetTargetUnit() {
    AIComponent* ai = aiComponent();
    if (ai && !ai->isAngry()) ai->m_TargetUnit = nullptr;
}

void ComponentController::ReceivePvpHpData(const PvpEnemyInfoPacket& packet) {
    if (DataComponent* data = dataComponent()) data->ReceivePvpHpData(packet);
}

// ---- stand-ins ----

void ComponentController::add_Shield(SkillCommandType kind, int32_t amount, float time) {
    if (StandInLog::on) m_registryStandIns.shields.push_back({kind, amount, time});
}

void ComponentController::setMonsetSelect(bool on) {
    if (StandInLog::on) m_registryStandIns.monsetSelect.push_back(on);
}

void ComponentController::find_Target() { ++m_registryStandIns.findTargets; }

void ComponentController::ReceiveRaidData(const RaidPacketData& packet) {
    (void)packet;
    ++m_registryStandIns.raidPackets;
}

void ComponentController::ReceivePvpData(const PvpPacketData& packet) {
    (void)packet;
    ++m_registryStandIns.pvpPackets;
}
