#pragma once
// The one bare assembly of a battle unit for tests and benchmarks that do without the real
// construction (no model, no pool): the component table, its data on the given rows at full
// health, an idle AI (the given one, else the plain AI) and a buffs controller, in the order the
// construction adds them. Whatever else a case needs it adds after.
#include <cstdint>
#include <memory>

#include "battle/units/AIComponent.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"

inline DataComponent* AddCoreComponents(ComponentController* u, UnitData* record, UnitTableData* table, int32_t hp,
                                        std::unique_ptr<AIComponent> ai = nullptr) {
    u->init_ComponentDic();
    auto data = std::make_unique<DataComponent>(u);
    data->set_UnitData(record, table);
    data->m_nCurrentHp = data->m_nMaxHp = hp;
    DataComponent* d = data.get();
    u->add_Component(ComponentType::DataComponent, std::move(data));
    if (!ai) ai = std::make_unique<AIComponent>(u);
    ai->init();
    ai->m_aiState = AIState::IDLE;
    u->add_Component(ComponentType::AIComponent, std::move(ai));
    auto buffs = std::make_unique<BuffController>(u);
    buffs->init();
    u->add_Component(ComponentType::BuffControllerComponent, std::move(buffs));
    return d;
}
