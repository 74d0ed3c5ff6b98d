// What the effect dispatch asks of summons, copies, looks and auras: each call is recorded with
// its arguments (tests read them back) and then carried out.
#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/flow/BattleManager.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AuraComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/StandInLog.h"
#include "battle/units/StateLooks.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitTimedBodies.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "engine/Random.h"
#include "player/heroes/UnitData.h"

void ComponentController::recordStatus(const char* op, const UnitSkillData* line, ComponentController* other,
                                       float value, const eng::Vector3& dir, int32_t kind) {
    // The operations in this file record before they test their arguments, so calls that end up
    // doing nothing can be read back too.
    if (StandInLog::on) m_statusCalls.push_back({op, line, other, value, dir, kind});
}
void ComponentController::set_TextureChange(UnitSkillData* line) {
    recordStatus("set_TextureChange", line);
    if (!line) return;
    const SkillCommandType kind = line->cmdType();
    // A unit that already has the component gets the new look added to it as a further command;
    // only the first one creates the component.
    if (auto* look = get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent))
        look->add_Cmd(kind, line->timeValue(), line->get_SkillValue(2));
    else
        add_ComponentInGame(std::make_unique<TextureChangeComponent>(this, kind, line->timeValue(), line->get_SkillValue(2)));
}
void ComponentController::add_Satellite(UnitSkillData* line) {
    recordStatus("add_Satellite", line);
    if (!line) return;
    // No check for an existing satellite is made here, unlike the texture change above.
    add_ComponentInGame(std::make_unique<SatelliteComponet>(this, line));
}
void ComponentController::add_TimeBombController(UnitSkillData* line) {
    recordStatus("add_TimeBombController", line);
    // The bomb needs the damage record of the cast, so a line without one plants nothing.
    if (!line || !line->damageData()) return;
    add_ComponentInGame(std::make_unique<TimeBombComponent>(this, line->timeValue(), line->damageData()));
}

void ComponentController::set_CopyUnit(const eng::Vector3& pos, UnitSkillData* line) {
    recordStatus("set_CopyUnit", line, nullptr, 0.f, pos);
    const UnitData* data = get_UnitData();
    if (!line || !data) return;
    // At least one copy is made: a value of 0 gives 1, a value of 3 gives 3.
    const int32_t count = std::max(int32_t(line->get_SkillValue(2)), 1);
    const ComponentController* target = get_TargetUnit();
    // Without a target the copies are given the zero position to walk to.
    const eng::Vector3 walkTo = target ? target->get_Pos() : eng::Vector3::zero();
    UnitManager& units = UnitManager::instance();
    for (int32_t i = 0; i < count; ++i) {
        // Each copy gets its own record, built from this unit's present level, upgrades and skill
        // levels. The unit manager takes ownership, and the plain pointer it returns is what the
        // copy is made with.
        UnitData* record = units.keepRecord(std::make_unique<UnitData>(
            data->unitTableID(), data->evolutionNum(), data->level(), data->TranscendCount(), line->get_SkillValue(1),
            data->upgradeNum(), data->skillLevelArr()));
        // One draw per copy from the battle's own generator, so the trace follows where they stand.
        const eng::Vector3 at = pos + eng::Vector3(eng::Random::instance().Range(-10.f, 10.f), 0.f, 0.f);
        ComponentController* copy = units.make_CopyUnit(this, m_TeamType, record, at, walkTo, line->timeValue());
        // No copy may come back, so the pointer is tested before its key is read. Positions are
        // traced as whole hundredths: 1.25 is written as 125.
        if (copy && BattleTrace::on())
            BattleTrace::Event("copy", {traceKey(), copy->traceKey(), int64_t(std::lround(at.x * 100.f)),
                                        int64_t(std::lround(at.z * 100.f))});
    }
}

void ComponentController::makeSummonUnit(UnitSkillData* line, const eng::Vector3& pos) {
    recordStatus("makeSummonUnit", line, nullptr, 0.f, pos);
    if (!line) return;
    const SkillCommandType kind = line->cmdType();
    // Skill values are floats and are cut towards zero for ids, levels and counts, so 3.9 would be
    // read as 3.
    const int32_t tableID = cs::TruncToInt32(line->get_SkillValue(0));
    const int32_t level = cs::TruncToInt32(line->get_SkillValue(1));
    const int32_t value2 = cs::TruncToInt32(line->get_SkillValue(2));
    BattleManager& battle = BattleManager::instance();
    if (kind == SkillCommandType::Summon || kind == SkillCommandType::Summon_Time) {
        // Only the bomb hits with the caster's strength at the casting moment.
        const DamageData* damage = tableID == DefineClass::ZEDO_BOOM_ID ? line->damageData().get() : nullptr;
        float lifetime = 0.f;
        if (kind == SkillCommandType::Summon_Time)
            if (const SkillTableData* row = TableDataManager::instance().get_SkillTableData(line->tableID()))
                lifetime = float(row->skillDamage) * 0.1f;
        // For Summon_Time the lifetime is the table row's skillDamage read in tenths: 150 gives
        // 15. Plain Summon, or a missing row, passes 0. The damage pointer is null except for the
        // bomb and is borrowed from the line, which keeps ownership.
        battle.makeSummonUnit(value2, this, tableID, level, 0, pos, damage, lifetime);
        return;
    }
    // The line's level for the first skill, none for the other six.
    auto levels = std::make_shared<std::vector<int32_t>>(7, 0);
    (*levels)[0] = line->skillLv();
    // The other summon kinds pass the command kind along and do not use the position, which is
    // only recorded for them. The level list is handed over as shared data.
    battle.makeVariousSummonUnit(kind, this, tableID, level, 0, value2, std::move(levels));
}

void ComponentController::set_InGameMyAuraData(int32_t tableID, SkillCommandType type, float value, int32_t range,
                                               float time) {
    // Read back as: kind the command, value, dir (table id, range, time).
    recordStatus("set_InGameMyAuraData", nullptr, nullptr, value,
                 eng::Vector3(static_cast<float>(tableID), static_cast<float>(range), time), static_cast<int32_t>(type));
    // Only a unit that already has an aura component takes the change. None is created here, so
    // for other units the call is recorded and has no further effect.
    if (auto* aura = get_Component<AuraComponent>(ComponentType::AuraComponent))
        aura->set_InGameMyAuraData(tableID, type, value, range, time);
}
