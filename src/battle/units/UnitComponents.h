#pragma once
// The core components every unit is built with beyond data, animation, movement, attack and AI,
// and the few components some units carry from their start. The special skills, the aura and the
// magic charge act (their own files); the others keep what construction and the round start hand
// them and count the calls they get until their parts come, with nothing to do in a frame.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/skills/SpSkillComponent.h"
#include "battle/units/AttackComponent.h"
#include "battle/units/AuraComponent.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentBase.h"
#include "battle/units/ForcedMoves.h"
#include "battle/units/SpecialMoves.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/StandInLog.h"
#include "battle/units/StatusEnums.h"
#include "battle/units/UnitAttackData.h"
#include "data/rows/SkillEnums.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class RecordingComponent : public ComponentBase {
public:
    RecordingComponent(ComponentController* owner, ComponentType type) : ComponentBase(owner), m_type(type) {
        m_bRunsEachFrame = false;
    }
    void Update() override {}
    void init() override {
        m_ComponentType = m_type;
        ++inits;
    }
    void destroy() override { ++destroys; }
    void InitRound() override { ++initRounds; }

    int inits = 0, destroys = 0, initRounds = 0;

private:
    ComponentType m_type;
};

// Grows its unit with every enemy death it sees while it waits to attack, up to a count: a buff
// per death and a fifth more of its base scale.
class EnemyKillGiantComponet : public ComponentBase {
public:
    EnemyKillGiantComponet(ComponentController* owner, int32_t skillID, SkillDamageType damageType, float step,
                           int32_t maxCount);
    void Update() override;
    void init() override {
        m_ComponentType = ComponentType::EnemyKillGiantComponet;
        m_State = CompState::Run;
    }
    // The base scale back once it grew.
    void destroy() override;
    // New round: the enemies now standing are the baseline; what was counted stays.
    void InitRound() override;
    void pauseUnit(bool bPause) override;
    // Dispel ends the growth.
    void setRelease();

    SkillDamageType m_dmgType;
    float m_nAddBuff;
    int32_t m_nMaxCnt;
    int32_t m_nUseCnt = 0;
    int32_t m_nEnemyNum = 0;
    TeamType m_enemyTeam;
    BuffSkillType m_buffType;
    BuffStatType m_buffStatType;
    eng::Vector3 m_resultScale;
    int32_t m_nSkillID;
    static constexpr float kBuffSeconds = 999.f;
};
class ChargeDmgEffect;

// Charges a share of the magic damage its side deals, up to a cap; a glow under the unit, made on
// the first charge, shows how full the charge is.
class APChargeComponent : public ComponentBase {
public:
    // The percentage as the skill row gives it (30.5 charges 0.305 of each hit).
    APChargeComponent(ComponentController* owner, float chargePercent);
    void Update() override {}
    void init() override;
    void destroy() override;
    // The charge carries over between rounds.
    void InitRound() override {}

    float chargePer() const { return m_fChargePer; }
    static constexpr float maxCharge = 100000000.f;
    static constexpr float viewMaxValue = 200000.f;
    float nowCharge = 0.f;
    void add_ApChargeDmg(int32_t damage) override;
    int32_t get_ApChargeDmg() const;
    void reset_ApChargeDmg();
    void refresh_ChargePer();
    // The glow's object, none before the first charge.
    eng::Object* effectObject() const;
    ChargeDmgEffect* effect() const { return m_ChargeDmgEffect.get(); }

private:
    float m_fChargePer;
    eng::Ref<ChargeDmgEffect> m_ChargeDmgEffect;
};

// A summon's life time, counted from the first fighting frame it sees; the round start ends it
// with its summon, so a timed summon never lives into the next round.
class SummonTimeComponent : public ComponentBase {
public:
    SummonTimeComponent(ComponentController* owner, ComponentController* summoner, float summonTime)
        : ComponentBase(owner), m_nRunTime(summonTime) {
        (void)summoner;  // the unit's summonOwner, which the registry clears when the caster goes
    }
    void Update() override;
    void init() override {
        m_ComponentType = ComponentType::SummonTimeComponent;
        m_State = CompState::Init;
    }
    void destroy() override {}
    void InitRound() override;
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }
    float summonTime() const { return m_nRunTime; }

    float m_nRunTime;

private:
    void die();
    void end();
};

// A tower of several summons: after its time in battle it fires its main skill once, then falls as
// soon as the cast is over.
class TimeSkillComponent : public ComponentBase {
public:
    TimeSkillComponent(ComponentController* owner, float time) : ComponentBase(owner), m_fEndTime(time) {
        m_ComponentType = ComponentType::TimeSkillComponent;
        m_State = CompState::Run;
    }
    void Update() override;
    void init() override {}
    void destroy() override {}
    void InitRound() override {}
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }

    float m_fEndTime;
};
