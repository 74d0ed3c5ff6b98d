#pragma once
// The core components every unit is built with beyond data, animation, movement, attack and AI,
// and the few components some units carry from their start. Their behaviour comes with the skill,
// buff, displacement, aura and status effects; for now each keeps what construction and the
// round start hand it and counts the calls it gets. None has anything to do in a frame yet, so none
// is called each frame.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/units/AttackComponent.h"
#include "battle/units/AuraData.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentBase.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/StandInLog.h"
#include "battle/units/StatusEnums.h"
#include "battle/units/UnitAttackData.h"
#include "data/rows/SkillEnums.h"
#include "engine/Math.h"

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

class SpSkillComponent : public RecordingComponent {
public:
    explicit SpSkillComponent(ComponentController* owner) : RecordingComponent(owner, ComponentType::SpSkillComponent) {}

    // ---- death skills (stand-in until the special skills land: the killers asked, recorded) ----
    void run_DeathSkill(ComponentController* killer) {
        if (StandInLog::on) deathSkillKillers.push_back(killer);
    }
    std::vector<ComponentController*> deathSkillKillers;
    // ---- end of death skills ----
    // ---- round-start special skills (stand-in until the special skills land: counted) ----
    void run_FirstSkill() { ++firstSkills; }
    int firstSkills = 0;
    // ---- on-hit special skills (stand-in until the special skills land: the targets, recorded) ----
    void run_NorAtkAddSkill(ComponentController* target) {
        if (StandInLog::on) norAtkAddTargets.push_back(target);
    }
    std::vector<ComponentController*> norAtkAddTargets;
};
class KnockBackComponent : public RecordingComponent {
public:
    explicit KnockBackComponent(ComponentController* owner)
        : RecordingComponent(owner, ComponentType::KnockBackComponent) {}
    // A push in the direction (stand-in until displacement lands: the directions asked, recorded).
    void set_KnockBack(const eng::Vector3& dir) {
        if (StandInLog::on) knockBacks.push_back(dir);
    }
    // Ends a knock-back in progress (a push or grab starting does); counted.
    void end_KnockBack() { ++knockBackEnds; }
    std::vector<eng::Vector3> knockBacks;
    int knockBackEnds = 0;
};
// Grows its unit with every enemy it kills, up to a count; keeps what it is made with until the
// summons and bodies land.
class EnemyKillGiantComponet : public RecordingComponent {
public:
    EnemyKillGiantComponet(ComponentController* owner, int32_t skillID, SkillDamageType damageType, float step,
                           int32_t maxCount)
        : RecordingComponent(owner, ComponentType::EnemyKillGiantComponet), m_nSkillID(skillID),
          m_damageType(damageType), m_fStep(step), m_nMaxCount(maxCount) {
        init();
    }
    int32_t m_nSkillID;
    SkillDamageType m_damageType;
    float m_fStep;
    int32_t m_nMaxCount;
    // Dispel ends the growth (counted until the summons land).
    void setRelease() { ++releases; }
    int releases = 0;
};
// The unit's own aura (settable) and the auras it received in the current pass, counted; the
// buff entries received auras make come with the auras.
class AuraComponent : public RecordingComponent {
public:
    explicit AuraComponent(ComponentController* owner) : RecordingComponent(owner, ComponentType::AuraComponent) {}
    void set_AuraData(AuraData* data, ComponentController* owner) override {
        (void)data;
        lastAuraOwner = owner;
        ++received;
    }
    void reset_AuraDataDic() override {
        received = 0;
        lastAuraOwner = nullptr;
        ++resets;
    }
    AuraData* get_MyAuraData() const override { return m_MyAuraData.get(); }
    // Dispel ends a timed own aura (counted until the auras land).
    void updateDispell() { ++dispels; }
    int dispels = 0;
    const std::map<BuffSkillType, float>* get_AuraBuffDataDic() const override { return &m_AuraBuffDic; }

    std::unique_ptr<AuraData> m_MyAuraData;
    std::map<BuffSkillType, float> m_AuraBuffDic;  // nothing fills it
    int received = 0, resets = 0;
    ComponentController* lastAuraOwner = nullptr;
};

class SpaData;

// A special move while an attack plays; keeps what it was made with and the speeds it is given.
class SPAComponent : public RecordingComponent {
public:
    SPAComponent(ComponentController* owner, SpaData* data, float aniSpeed, int32_t skillID)
        : RecordingComponent(owner, ComponentType::SPAComponent), m_pSpaData(data), m_fAniSpeed(aniSpeed),
          m_nSkillID(skillID) {
        init();
    }
    void set_SPASpeed(float speed) { speeds.push_back(speed); }
    SpaData* m_pSpaData;
    float m_fAniSpeed;
    int32_t m_nSkillID;
    std::vector<float> speeds;
};

// Charges magic damage from hits, up to a share of the unit's HP.
class APChargeComponent : public RecordingComponent {
public:
    APChargeComponent(ComponentController* owner, int32_t chargePer)
        : RecordingComponent(owner, ComponentType::APChargeComponent), m_nChargePer(chargePer) {}
    int32_t chargePer() const { return m_nChargePer; }

    // ---- the charge (its effect comes with the magic charge) ----
    static constexpr float kMaxCharge = 100000000.f;
    float nowCharge = 0.f;
    void add_ApChargeDmg(int32_t damage) override;
    int32_t get_ApChargeDmg() const;
    void reset_ApChargeDmg() { nowCharge = 0.f; }
    // ---- end of the charge ----

private:
    int32_t m_nChargePer;
};

// A summon's life time.
class SummonTimeComponent : public RecordingComponent {
public:
    SummonTimeComponent(ComponentController* owner, ComponentController* summoner, float summonTime)
        : RecordingComponent(owner, ComponentType::SummonTimeComponent), m_summoner(summoner), m_fTime(summonTime) {}
    ComponentController* summoner() const { return m_summoner; }
    float summonTime() const { return m_fTime; }

private:
    ComponentController* m_summoner;
    float m_fTime;
};

// A copy's life time.
class CopyComponent : public RecordingComponent {
public:
    CopyComponent(ComponentController* owner, ComponentController* original, float runTime)
        : RecordingComponent(owner, ComponentType::CopyComponent), m_original(original), m_fRunTime(runTime) {}
    ComponentController* original() const { return m_original; }
    float runTime() const { return m_fRunTime; }

private:
    ComponentController* m_original;
    float m_fRunTime;
};
