#pragma once
// The one bare assembly of a battle unit for tests and benchmarks that do without the real
// construction (no pool, no attack or skill parts unless the case adds them): the shell (UnitShell:
// the controller over its object, where it stands, its side), then the component table,
// the parts asked for in the order the construction adds them (data, animation and move, buffs,
// AI), the record handed over, then every part initialised in that order, as the construction's
// `init_Component` does. The AI stands idle. Whatever else a case needs it adds after.
#include <cstdint>
#include <memory>
#include <optional>

#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/MoveComponent.h"
#include "engine/Math.h"
#include "engine/Object.h"

struct UnitShellOptions {
    const char* name = "Unit";
    eng::Object* model = nullptr;          // the unit's object, else a new empty one named `name`
    std::optional<eng::Vector3> pos = {};  // else where the object stands
    TeamType team = TeamType::Monster;
};

inline std::unique_ptr<ComponentController> UnitShell(const UnitShellOptions& options = {}) {
    auto u = std::make_unique<ComponentController>();
    u->m_pObj = options.model ? options.model : eng::Object::Create(options.name);
    u->m_transform = &u->m_pObj->transform();
    if (options.pos) u->m_transform->setPosition(*options.pos);
    u->m_TeamType = options.team;
    return u;
}

struct BareUnitParts {
    bool body = false;    // the animation and move parts of a unit that plays clips and walks
    bool viewer = false;  // with `body`: the move part only follows what it is told (a watched unit)
    bool buffs = true;
    // The data part's own set-up reads the model's capsule: only for a model that has one.
    bool initData = false;
    std::optional<int32_t> hp = {};         // current and largest HP, else as the record gives them
    std::unique_ptr<AIComponent> ai = {};  // else the plain AI
};

inline DataComponent* AddCoreComponents(ComponentController* u, UnitData* record, const UnitTableData* table,
                                        BareUnitParts parts = {}) {
    u->init_ComponentDic();
    auto data = std::make_unique<DataComponent>(u);
    DataComponent* d = data.get();
    u->add_Component(ComponentType::DataComponent, std::move(data));
    if (parts.body) {
        u->add_Component(ComponentType::AniComponent, std::make_unique<AnimationComponent>(u));
        if (parts.viewer)
            u->add_Component(ComponentType::MoveComponent, std::make_unique<MoveViwerComponent>(u));
        else
            u->add_Component(ComponentType::MoveComponent, std::make_unique<MoveComponent>(u));
    }
    if (parts.buffs) u->add_Component(ComponentType::BuffControllerComponent, std::make_unique<BuffController>(u));
    if (!parts.ai) parts.ai = std::make_unique<AIComponent>(u);
    AIComponent* ai = parts.ai.get();
    u->add_Component(ComponentType::AIComponent, std::move(parts.ai));
    d->set_UnitData(record, table);
    for (ComponentBase* c : u->componentDic->InOrder())
        if (c != d || parts.initData) c->init();
    if (parts.hp) d->m_nCurrentHp = d->m_nMaxHp = *parts.hp;
    ai->m_aiState = AIState::IDLE;
    return d;
}
