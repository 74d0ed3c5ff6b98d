#pragma once
// The status components the damage pipeline consults before their own parts land: the three
// shields that take a share of a hit, unbeatable, return damage and damage over time.
// Each keeps what it is asked (while StandInLog is on) and does only the little a test sets up:
// a shield hands the hit back unchanged unless a test gives it an absorber.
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

// A shield that may take part of a hit and hands back the record that goes on.
class HitAbsorberStandIn : public StatusStandIn {
public:
    using Absorber = std::function<DamageData*(DamageData&)>;
    using StatusStandIn::StatusStandIn;
    Absorber absorber;
    // (AD, AP) of each hit offered.
    struct Offered {
        int32_t AD, AP;
    };
    std::vector<Offered> offered;

protected:
    DamageData* offer(DamageData& data) {
        if (StandInLog::on) offered.push_back({data.AD, data.AP});
        return absorber ? absorber(data) : &data;
    }
};

class DamageShildComponent : public HitAbsorberStandIn {
public:
    explicit DamageShildComponent(ComponentController* owner)
        : HitAbsorberStandIn(owner, ComponentType::DamageShildComponent) {}
    DamageData* getDamageData(DamageData& data) { return offer(data); }
    // Dispel and shield removal (counted).
    void updateDispell() { ++dispels; }
    void updateRemoveShield() { ++shieldRemovals; }
    int dispels = 0, shieldRemovals = 0;
};

class BloodShieldComponent : public HitAbsorberStandIn {
public:
    explicit BloodShieldComponent(ComponentController* owner)
        : HitAbsorberStandIn(owner, ComponentType::BloodShieldComponent) {}
    // Fills by a share of the damage its owner deals, up to a maximum.
    BloodShieldComponent(ComponentController* owner, float damagePer, float maxShield)
        : HitAbsorberStandIn(owner, ComponentType::BloodShieldComponent), m_fDamagePer(damagePer),
          m_fMaxShield(maxShield) {}
    float m_fDamagePer = 0.f;
    float m_fMaxShield = 0.f;
    DamageData* getDamageData(DamageData& data) { return offer(data); }
    // Shield removal (counted).
    void updateRemoveShield() { ++shieldRemovals; }
    int shieldRemovals = 0;
    // Damage the owner dealt, which fills the shield.
    void update_ShildDamage(int32_t damage) {
        if (StandInLog::on) dealt.push_back(damage);
    }
    std::vector<int32_t> dealt;
};

class ShareShieldComponent : public HitAbsorberStandIn {
public:
    explicit ShareShieldComponent(ComponentController* owner)
        : HitAbsorberStandIn(owner, ComponentType::ShareShieldComponent) {}
    DamageData* shareDamageData(DamageData& data) { return offer(data); }
};

// Sends a percentage of the damage taken back to the attacker while it runs.
class ReturnDamageComponent : public StatusStandIn {
public:
    ReturnDamageComponent(ComponentController* owner, float reflectPer)
        : StatusStandIn(owner, ComponentType::ReturnDmgComponent), m_fReflect(reflectPer) {
        m_State = CompState::Run;
    }
    int32_t setDamageData(int32_t damage) const;
    float m_fReflect;
};

// No damage reaches the unit; the kind that made it decides whether dispel may end it.
class UnbeatableShildComponent : public StatusStandIn {
public:
    UnbeatableShildComponent(ComponentController* owner, SkillCommandType kind)
        : StatusStandIn(owner, ComponentType::UnbeatableComponent), m_cmdType(kind) {}
    bool isDispelEnable() const {
        return m_cmdType == SkillCommandType::Unbeatable_Shild || m_cmdType == SkillCommandType::Aggressive_Unbeatable_Shild ||
               m_cmdType == SkillCommandType::Buff_Atk_Unbeatable_Shild;
    }
    // Dispel and shield removal (counted).
    void updateDispell() { ++dispels; }
    void updateRemoveShield() { ++shieldRemovals; }
    int dispels = 0, shieldRemovals = 0;
    SkillCommandType m_cmdType;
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
