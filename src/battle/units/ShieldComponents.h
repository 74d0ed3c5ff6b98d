#pragma once
// The protective states of a unit: the damage shield with its five kinds, the blood shield that
// fills from the damage the unit deals, the shared shield, unbeatable, all-dodge, return damage,
// invisibility and the undying state (the anti-magic shield has its own header). Each is a
// run-time component made or refreshed by the unit's entry points (UnitShields.cpp); the damage
// pipeline, dispel, shield removal and round start reach them through the operations below.
//
// A component that ends queues its own removal only while it is the one in the map, so a newcomer
// waiting in the change list is never taken away. Cleansing ends none of them.
#include <cstdint>
#include <map>

#include "battle/units/ComponentBase.h"
#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

// What the shield components share: the effect object, ending by queuing their own removal, and
// their lines in the battle trace.
class ShieldStatusComponent : public ComponentBase {
public:
    void init() override { m_ComponentType = m_type; }

    eng::Object* effectObj() const { return m_EffectObj.get(); }

protected:
    ShieldStatusComponent(ComponentController* owner, ComponentType type) : ComponentBase(owner), m_type(type) {}
    // Removal queued (while this is the component in the map) and state End; nothing once ended.
    void queueRemoval();
    // The state effect of the kind at the unit's point, replacing a shown one.
    void showEffect(SkillCommandType type, UnitEffPos pos);
    void destroyEffect();
    // The begin and end of the state in the battle trace ("immune+" / "immune-", type and kind).
    void traceState(bool begin, int32_t kind) const;

    eng::Ref<eng::Object> m_EffectObj;

private:
    ComponentType m_type;
};

// The timed protective states: the effect is made on the first frame (Init → Run, no countdown
// in that frame), the time falls by the frame time while running, and below 0 it is set to 0
// and the state ends. Pause keeps the state aside; round start ends the state.
class TimedShieldComponent : public ShieldStatusComponent {
public:
    void Update() override;
    void destroy() override;
    void InitRound() override { set_End(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }

    // Time 0, effect destroyed, removal queued, End; nothing once ended.
    void set_End();

    float m_fEndTime;

protected:
    TimedShieldComponent(ComponentController* owner, ComponentType type, float time);
    // The first frame's effect.
    virtual void startEffect() = 0;
    // Whether running out of time ends the state.
    virtual bool finite() const { return true; }
    // The kind the trace names.
    virtual int32_t traceKind() const { return 0; }

private:
    bool m_bTraced = false;
};

// One remaining amount per shield kind (AD_Shild, AP_Shild, AllDmg_Shild, Recovery_Shild,
// BossShield); no duration.
class DamageShildComponent : public ShieldStatusComponent {
public:
    // Made for a first kind: the refresh runs at once.
    DamageShildComponent(ComponentController* owner, SkillCommandType kind, int32_t amount);

    void Update() override {}
    // Bars hidden, effects destroyed, both maps emptied; the component stays until replaced.
    void destroy() override;
    void InitRound() override { destroy(); }

    // A new kind gets its effect, its bar and the amount; a held kind keeps a remaining amount
    // at least as large, else takes the new one (amounts are never added).
    void update_ShildDamage(SkillCommandType kind, int32_t amount);
    // Absorbs from the hit in place (recovery, all-damage or boss, physical, magic).
    DamageData* getDamageData(DamageData& data);
    void updateDispell() { destroy(); }
    void updateRemoveShield() { destroy(); }

    // The remaining amount of a kind, 0 when absent.
    int32_t amountOf(SkillCommandType kind) const;
    bool hasKind(SkillCommandType kind) const { return m_dicShildDmg.count(kind) != 0; }
    bool empty() const { return m_dicShildDmg.empty(); }

    std::map<SkillCommandType, int32_t> m_dicShildDmg;
    std::map<SkillCommandType, eng::Ref<eng::Object>> m_dicEffectObj;

private:
    // The kind takes the covered damage, by no more than it holds, and breaks below 1; answers
    // how far its amount fell.
    int32_t absorb(SkillCommandType kind, int32_t covered);
    void removeShild(SkillCommandType kind);
    void showBar(SkillCommandType kind, int32_t maximum);
    void hideBar(SkillCommandType kind);
    void updateBar(SkillCommandType kind, int32_t now);
};

// A shield filled by a share of the damage its unit deals, up to a cap; no duration, kept
// through dispel and round starts.
class BloodShieldComponent : public ShieldStatusComponent {
public:
    // percent: whole percent of dealt damage; cap: the largest amount (cut to an integer).
    BloodShieldComponent(ComponentController* owner, float percent, float cap);

    void Update() override {}
    void destroy() override;
    void InitRound() override {}

    // Damage the unit dealt fills the shield (at least 1 a time).
    void update_ShildDamage(int32_t damage);
    DamageData* getDamageData(DamageData& data);
    // Amount 0, effect hidden; the shield fills again afterwards.
    void updateRemoveShield();

    int32_t m_nShildDmg = 0;
    int32_t m_nMaxShildDmg;
    float m_nDamagePer;

private:
    void showWhileFilled();
};

// Spreads a share of each hit over the unit's living teammates.
class ShareShieldComponent : public TimedShieldComponent {
public:
    ShareShieldComponent(ComponentController* owner, float time, float percent);

    // The hit less the shared parts; each other living teammate takes share / n as a
    // reflect-type hit. Unchanged when the unit is alone on its side.
    DamageData* shareDamageData(DamageData& data);
    // A refresh replaces the time and the percent.
    void update_Shild(float time, float percent);

    float m_fSharePer;

protected:
    void startEffect() override;
};

// No damage reaches the unit; the kind that made it decides its effect and whether dispel and
// shield removal end it.
class UnbeatableShildComponent : public TimedShieldComponent {
public:
    UnbeatableShildComponent(ComponentController* owner, SkillCommandType kind, float time);

    bool isDispelEnable() const;
    bool isRemoveShieldEnable() const { return isDispelEnable(); }
    // A dispellable kind that runs gets time 0: it ends on the next frame.
    void updateDispell();
    void updateRemoveShield() { updateDispell(); }

    SkillCommandType m_cmdType;

protected:
    void startEffect() override;
    int32_t traceKind() const override { return static_cast<int32_t>(m_cmdType); }
};

// Every hit and enemy line is avoided while the unit holds it.
class AllDodgeComponent : public TimedShieldComponent {
public:
    AllDodgeComponent(ComponentController* owner, float time);
    bool isDispelEnable() const { return false; }
    bool isRemoveShieldEnable() const { return false; }

protected:
    void startEffect() override;
};

// Sends a percentage of the damage taken back to the attacker while it runs.
class ReturnDamageComponent : public TimedShieldComponent {
public:
    ReturnDamageComponent(ComponentController* owner, float time, float reflectPer);
    // reflect × damage × 0.01 cut to an integer while running, else 0.
    int32_t setDamageData(int32_t damage) const;

    float m_fReflect;

protected:
    void startEffect() override;
};

// The unit cannot be targeted; it looks translucent. Runs from construction.
class InvisibleComponent : public ShieldStatusComponent {
public:
    InvisibleComponent(ComponentController* owner, float time);

    void Update() override;
    // The translucent look.
    void init() override;
    void destroy() override;
    void InitRound() override { setRelease(); }
    // Pause and back to running, never out of End.
    void pauseUnit(bool bPause) override;

    // End, the base look back, removal queued.
    void setRelease();
    // A running state takes the time (a shorter one too).
    void add_Time(float time);

    float runTime;
    eng::Color InvisibleColor;
    float nCheckTime = 1.f;
    int32_t nCheckCnt = 2;
};

// A unit at zero HP stays up for a while, then becomes a tombstone. Runs from construction;
// counts only in a fighting state.
class UndyingComponet : public ShieldStatusComponent {
public:
    UndyingComponet(ComponentController* owner, float time);

    void Update() override;
    // Running, the undying look, skills and walking blocked.
    void init() override;
    // The blocks lowered.
    void destroy() override;
    void InitRound() override { setRelease(); }
    void pauseUnit(bool bPause) override;

    // The base look back, TombStone, removal queued, End; nothing once ended.
    void setRelease();

    float m_nRunTime;

private:
    bool m_bBlocks = false;
};
