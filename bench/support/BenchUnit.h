#pragma once
// What every battle benchmark's unit carries before its own parts: its data on the given rows at
// full health, an idle AI and a buff controller.
#include <cstdint>
#include <memory>

#include "battle/units/AIComponent.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"

inline DataComponent* AddCoreComponents(ComponentController* u, UnitData* record, UnitTableData* table, int32_t hp) {
    u->init_ComponentDic();
    auto data = std::make_unique<DataComponent>(u);
    data->set_UnitData(record, table);
    data->m_nCurrentHp = data->m_nMaxHp = hp;
    DataComponent* d = data.get();
    u->add_Component(ComponentType::DataComponent, std::move(data));
    auto ai = std::make_unique<AIComponent>(u);
    ai->init();
    ai->m_aiState = AIState::IDLE;
    u->add_Component(ComponentType::AIComponent, std::move(ai));
    auto buffs = std::make_unique<BuffController>(u);
    buffs->init();
    u->add_Component(ComponentType::BuffControllerComponent, std::move(buffs));
    return d;
}
