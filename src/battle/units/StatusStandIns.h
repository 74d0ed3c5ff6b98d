#pragma once
// The status components the damage pipeline and dispel consult before their own parts land:
// damage and healing over time. Each keeps what it is asked and does only the little a test
// sets up.
#include <functional>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "battle/units/DieComponent.h"
#include "battle/units/DamageData.h"
#include "battle/units/StandInLog.h"
#include "battle/units/StatusEnums.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Math.h"

// Common body: a component of a fixed type that does nothing of its own each frame.
class StatusStandIn : public ComponentBase {
public:
    StatusStandIn(ComponentController* owner, ComponentType type) : ComponentBase(owner), m_type(type) { init(); }
    void Update() override {}
    void init() override { m_ComponentType = m_type; }
    void destroy() override {}
    void InitRound() override {}

private:
    ComponentType m_type;
};

// Heals over time; here only what dispel asks of it (counted).
class DotHealComponent : public StatusStandIn {
public:
    explicit DotHealComponent(ComponentController* owner) : StatusStandIn(owner, ComponentType::DotHealComponent) {}
    void updateDispell() { ++dispels; }
    int dispels = 0;
};

// Poisons, bleeds and burns by kind; here only which kinds the unit holds.
class DotComponent : public StatusStandIn {
public:
    explicit DotComponent(ComponentController* owner) : StatusStandIn(owner, ComponentType::DotComponent) {}
    std::vector<DotType> types;
    bool isExistDotType(DotType type) const;
    // Ends the burn entries.
    void removeBurn();
    int burnRemovals = 0;
};
