// What the effect dispatch asks of summons, copies, looks and auras: each call
// is recorded with its arguments; the timed aura is handed to the aura component, the others do
// nothing else until their parts come.
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AuraComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/StandInLog.h"

void ComponentController::recordStatus(const char* op, const UnitSkillData* line, ComponentController* other,
                                       float value, const eng::Vector3& dir, int32_t kind) {
    if (StandInLog::on) m_statusCalls.push_back({op, line, other, value, dir, kind});
}
void ComponentController::set_TextureChange(UnitSkillData* line) { recordStatus("set_TextureChange", line); }
void ComponentController::add_Satellite(UnitSkillData* line) { recordStatus("add_Satellite", line); }
void ComponentController::add_TimeBombController(UnitSkillData* line) { recordStatus("add_TimeBombController", line); }

void ComponentController::set_CopyUnit(const eng::Vector3& pos, UnitSkillData* line) {
    recordStatus("set_CopyUnit", line, nullptr, 0.f, pos);
}

void ComponentController::makeSummonUnit(UnitSkillData* line, const eng::Vector3& pos) {
    recordStatus("makeSummonUnit", line, nullptr, 0.f, pos);
}

void ComponentController::set_InGameMyAuraData(int32_t tableID, SkillCommandType type, float value, int32_t range,
                                               float time) {
    // Read back as: kind the command, value, dir (table id, range, time).
    recordStatus("set_InGameMyAuraData", nullptr, nullptr, value,
                 eng::Vector3(static_cast<float>(tableID), static_cast<float>(range), time), static_cast<int32_t>(type));
    if (auto* aura = get_Component<AuraComponent>(ComponentType::AuraComponent))
        aura->set_InGameMyAuraData(tableID, type, value, range, time);
}
