#pragma once
// Skills handed to a test's unit the way its skill component makes them: a skill-table row under
// the id, an attack record for it on the unit's model, and the row through the component's
// factory. A unit without a skill component gets one; its model and component table come from the
// bare assembly or the real construction.
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/SkillComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitAttackData.h"
#include "data/rows/RowReader.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/Json.h"

#include <nlohmann/json.hpp>
#include "engine/Object.h"

namespace SkillUnits {

struct SkillSetup {
    SkillMainType type = SkillMainType::CoolTime;
    int32_t refValue = 0;
    float coolTime = 0.f;
    SkillCommandType cmd = SkillCommandType::Damage;
    SkillTarget target = SkillTarget::EnemyTeam;
    SkillTargetCondi condi = SkillTargetCondi::CurrentTarget;
    std::array<float, 3> values = {0.f, 0.f, 0.f};
    float attackFrame = 0.f;  // the cast moment, in layout frames
    std::vector<float> fx = {};  // sound frames (seconds once the record has started)
    float area = 0.f;            // the first line's area (a radius or a tower's reach)
};

// A skill-table row read from its id alone: every other column at its default. Tests set what they
// need and put it in the store.
inline SkillTableData BlankRow(int32_t id) {
    const JsonValue json = JsonValue::parse("[" + std::to_string(id) + "]");
    RowReader reader(json, "SkillTableData");
    return SkillTableData(reader);
}

// The row alone, under the id (replacing one there).
inline const SkillTableData* Row(int32_t id, const SkillSetup& s) {
    SkillTableData row = BlankRow(id);
    row.mainType = s.type;
    row.mainRefValue = s.refValue;
    row.coolTime = s.coolTime;
    row.cmdType = s.cmd;
    row.target = s.target;
    row.targetCondi = s.condi;
    row.aValues = s.values;
    row.skillArea = s.area;
    row.maxSkillLv = 1;
    TableDataManager::instance().Dic_SkillTable.set(id, row);
    return TableDataManager::instance().get_SkillTableData(id);
}

// The record list on the unit's model (a unit of the bare assembly or the real construction), with
// the normal attack first, made when missing.
inline UnitAttackData* Records(ComponentController* u) {
    auto* records = u->m_pUnitAtkData;
    if (!records) {
        records = u->m_pObj->GetComponent<UnitAttackData>();
        if (!records) records = u->m_pObj->AddComponent<UnitAttackData>();
        u->m_pUnitAtkData = records;
    }
    if (records->m_pAtkDataList.empty()) {
        // Element 0 is the normal attack.
        auto* normal = eng::Object::Create("NormalAttack", u->m_pObj)->AddComponent<AttackData>();
        records->m_pAtkDataList.push_back(normal);
    }
    return records;
}

// An attack record for the skill on the unit's model.
inline AttackData* Record(ComponentController* u, int32_t id, float attackFrame = 0.f,
                          const std::vector<float>& fx = {}) {
    UnitAttackData* records = Records(u);
    auto* atk = eng::Object::Create("Skill" + std::to_string(id), u->m_pObj)->AddComponent<AttackData>();
    atk->skillID = id;
    atk->attackFrame = attackFrame;
    atk->FxFrame = fx;
    atk->atk_spwanPos = &atk->object()->transform();
    records->m_pAtkDataList.push_back(atk);
    return atk;
}

// The unit's skill component, made and initialised when missing.
inline SkillComponent* Skills(ComponentController* u) {
    if (!u->check_Component(ComponentType::SkillComponent)) {
        u->add_Component(ComponentType::SkillComponent, std::make_unique<SkillComponent>(u));
        u->get_Component(ComponentType::SkillComponent)->init();
    }
    auto* skills = u->skillComponent();
    skills->m_pUnitAtkData = u->m_pUnitAtkData;
    return skills;
}

// Row, record and control; the control, none when the factory made none.
inline SkillTypeControl* Give(ComponentController* u, int32_t id, const SkillSetup& s) {
    const SkillTableData* row = Row(id, s);
    Record(u, id, s.attackFrame, s.fx);
    SkillComponent* skills = Skills(u);
    skills->addSkillTypeControl(row);
    return skills->get_Control(id);
}

}  // namespace SkillUnits
