#pragma once
// The trigger controls of a unit's skills: one per held skill, chosen by the skill row's main
// type. A control answers whether its skill may start now (a cool-down, an HP threshold, a count
// of attacks or deaths ...) and, once started, plays the cast frame by frame: the ready effect,
// the extra ready effects, the cast sound and the moment the command goes to the unit's use_Skill.
// A control stays in RunSkill after its command is sent; only reset_Skill returns it to Wait.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentType.h"
#include "battle/units/UnitAttackData.h"
#include "data/rows/SkillEnums.h"
#include "data/rows/StatType.h"
#include "engine/Ref.h"

namespace eng {
class Transform;
}

class ComponentController;
class AttackData;
class BaseSkillControl;
class SkillTableData;

enum class SkillState : int32_t {
    Wait = 0,
    RunSkill = 1,
};

// What every frame reads of a control comes first, beside its table pointer: each unit's skills are
// stepped every frame, and in a large battle each line a frame touches is a wait on memory.
class SkillTypeControl {
public:
    // Layout frames become seconds at this many seconds a frame (not 1/30).
    static constexpr float kFrameTime = 0.0333f;
    static constexpr float kCastSoundVolume = 0.8f;

    SkillTypeControl(int32_t skillID, ComponentController* con, AttackData* atk);
    virtual ~SkillTypeControl();
    SkillTypeControl(const SkillTypeControl&) = delete;
    SkillTypeControl& operator=(const SkillTypeControl&) = delete;

    // ---- slot order ----
    // One more effect line of that skill at that level; its id becomes the sound id.
    virtual void addSkillID(int32_t skillID, int32_t level);
    // The casting step, then the control's own counting.
    virtual void Update();
    virtual void initRound_Skill();
    virtual void reset_Skill(bool bCancel);
    virtual void run_Skill(bool bGuildBattleChange, int32_t seed);
    virtual bool isAvailableSkill();
    virtual void addSkillCoolTime(float seconds);

    // The first line takes the upgrade row; the sound id becomes that skill's.
    void upgradeSkillMainSkill(int32_t skillID, int32_t level);
    void check_UseFX();
    bool check_ReadyFrame(float t) const;
    bool check_AddReadyFrame(float t, int index) const;
    bool check_FxFrame(float t) const;
    bool check_SkillFrame(float t) const;

    int32_t skillID() const { return m_nSkillID; }
    SkillMainType skillMainType() const { return m_skillMainType; }
    int32_t RndSeed() const { return m_nRndSeed; }
    void set_useFxSkillID(int32_t id) { m_nUseFxSkillID = id; }
    int32_t useFxSkillID() const { return m_nUseFxSkillID; }
    AttackData* get_SkillAttackData() const { return m_pSkillAtkData; }
    float get_SkillCoolTime(bool bMax) const { return bMax ? skillDelay : SkillDelayTime; }
    float coolTimeGaugeValue() const;
    SkillState skillState() const { return state; }
    bool commandSent() const { return bUseSkill; }
    const UnitSkillDataListPtr& skillLines() const { return m_aUnitSkillDataList; }
    BaseSkillControl* lastDelivery() const { return m_pSkillCont.get(); }

    // ---- fields; those every frame reads first, next to the table pointer ----
    SkillState state = SkillState::Wait;
    // The main skill's close-up runs (MainSkillTypeControl's): kept here, beside the state its
    // frame reads with it, not past the end of these fields, a line or two further on.
    bool m_bFocusStop = true;  // no close-up running
    float SkillFrameTime = 0.f;
    float skillDelay = 0.f;
    float SkillDelayTime = 0.f;
    int32_t m_nRndSeed = 0;
    int32_t m_nSkillID = 0;
    ComponentController* m_pCon = nullptr;
    AttackData* m_pSkillAtkData = nullptr;
    bool bUseSkill = false;
    bool bUseReadyEffect = false;
    bool bUseFx = false;
    float makeSkillEffectTime = 0.f;
    float makeReadyEffectTime = 0.f;
    std::vector<float> addReadyEffectTime;
    std::vector<bool> useAddReadyEffect;
    UnitSkillDataListPtr m_aUnitSkillDataList;
    eng::Ref<BaseSkillControl> m_pSkillCont;
    bool m_bAddReadyEff = false;
    int32_t m_nUseFxSkillID = 0;
    SkillMainType m_skillMainType = SkillMainType::Main;

protected:
    // The control's own step after the casting step; the frame time is the scaled one.
    virtual void updateCount(float dt) { (void)dt; }
    // Remaining delay down by the frame time; with a floor at 0 when asked.
    void countDown(float dt, bool floorAtZero);
    const SkillTableData* row() const;
    // The hero's level of a skill (1 without a hero record).
    int32_t skillLevel(int32_t skillID) const;
    // The row's cool time at the hero's level of the skill.
    float levelCoolTime() const;
    int32_t refValue() const;
    float stat(StatType type) const;
    static float frameDt();

private:
    void castStep(float dt);
    void makeReady(ReadyEffectType type, const std::string& name, eng::Transform* pos);
};

// A control whose delay simply runs down with the frame time, below zero too.
class TimedSkillTypeCont : public SkillTypeControl {
public:
    using SkillTypeControl::SkillTypeControl;

protected:
    void updateCount(float dt) override { countDown(dt, false); }
};

// The main skill: charged from outside, its cool-down shown on the HUD.
class MainSkillTypeControl : public SkillTypeControl {
public:
    MainSkillTypeControl(int32_t skillID, ComponentController* con, AttackData* atk);
    void reset_Skill(bool bCancel) override;
    void run_Skill(bool bGuildBattleChange, int32_t seed) override;
    bool isAvailableSkill() override;
    // remaining := clamp(remaining − t, 0, full); a negative t discharges.
    void addSkillCoolTime(float seconds) override;

    float m_nFocusTime = 0.f;
    float m_fMinFocusTime = 0.6f;

protected:
    void updateCount(float dt) override;
};

// Every N-th attack of a round.
class NAtkPerSkillTypeCont : public SkillTypeControl {
public:
    NAtkPerSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    void run_Skill(bool bGuildBattleChange, int32_t seed) override;
    bool isAvailableSkill() override;

    int32_t m_nAtkCnt = 0;
    int32_t m_nUseCnt = 0;
    float m_fNAtkCoolTime = 0.f;
    float m_fNatkRunCoolTime = 0.f;

protected:
    void updateCount(float dt) override;
};

// Once a round, at its start.
class FirstSkillTypeCont : public SkillTypeControl {
public:
    FirstSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;
};

// The unit's own HP at or below a share, judged only when it changed.
class HPLowSkillTypeCont : public SkillTypeControl {
public:
    HPLowSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;

    int32_t m_nHpPer = 0;
    float m_nHP = 0.f;
    float m_nMaxHp = 0.f;

protected:
    void updateCount(float dt) override { countDown(dt, true); }
};

// The current target's HP at or below a share.
class TargetHPLowSkillTypeCont : public TimedSkillTypeCont {
public:
    TargetHPLowSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override { SkillDelayTime = 0.f; }
    bool isAvailableSkill() override;

    int32_t m_nHpPer = 0;
    float m_nHP = 0.f;
    float m_nMaxHp = 0.f;
};

// Once per unit, when it has fallen; a non-revival one ends in the unit's death.
class DeathSkillTypeCont : public SkillTypeControl {
public:
    DeathSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void reset_Skill(bool bCancel) override;
    bool isAvailableSkill() override;
    // The answer isAvailableSkill would give, without using the single start up.
    bool canStart() const;

    bool m_bSkillEndDieCheck = false;
    bool m_bUse = false;
};

// The own side has fewer units (members and summons) than at the last question.
class DeathTeamSkillTypeCont : public TimedSkillTypeCont {
public:
    DeathTeamSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;

    int32_t m_nTeamCnt = 0;
    TeamType m_teamType = TeamType::Monster;
};

// The other side has fewer members than at the last question.
class DeathEnemySkillTypeCont : public TimedSkillTypeCont {
public:
    DeathEnemySkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;

    int32_t m_nTeamCnt = 0;
    TeamType m_teamType = TeamType::Monster;
};

// At least N enemies aim at the unit.
class TargetMeSkillTypeCont : public TimedSkillTypeCont {
public:
    TargetMeSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;

    TeamType m_targetTeam = TeamType::Monster;
    int32_t m_nTagetMeCnt = 0;
};

// The own side's lowest-HP unit at or below a share.
class TeamHPLowSkillTypeCont : public TimedSkillTypeCont {
public:
    TeamHPLowSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override { SkillDelayTime = 0.f; }
    bool isAvailableSkill() override;

    int32_t m_nHpPer = 0;
};

// A side lost a member and a tombstone stands: the unit turns to it.
class TombStoneSkillTypeCont : public TimedSkillTypeCont {
public:
    TombStoneSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;

    int32_t m_nHeroTeamCnt = 0;
    int32_t m_nMonsterTeamCnt = 0;
};

// An own unit is under crowd control.
class TargetNoControlSkillTypeCont : public TimedSkillTypeCont {
public:
    TargetNoControlSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;

    TeamType m_teamType = TeamType::Monster;
};

// Every period; the first one full period after the battle starts.
class CoolTimeSkillTypeCont : public TimedSkillTypeCont {
public:
    CoolTimeSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    bool isAvailableSkill() override { return SkillDelayTime <= 0.f; }
};

// Every step of damage taken this round.
class TotalDmgSkillTypeCont : public TimedSkillTypeCont {
public:
    TotalDmgSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;

    int32_t m_nUseDamage = 0;
    int32_t m_nRunDamage = 0;
};

// Once per battle: when its period has run out, or at an HP change at or below a share.
class HpLowOrCoolTimeSkillTypeCont : public TimedSkillTypeCont {
public:
    HpLowOrCoolTimeSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    bool isAvailableSkill() override;

    int32_t m_nHpPer = 0;
    float m_nHP = 0.f;
    float m_nMaxHp = 0.f;
    bool m_bRun = false;
};

// The raid boss's N-th attack of a round.
class RaidBossSkillTypeCont : public SkillTypeControl {
public:
    RaidBossSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override;
    bool isAvailableSkill() override;
    // The next attack fires it.
    bool isNextRunSkill() const;

    int32_t m_nAtkCnt = 0;
};

// Never by choice: the raid boss starts it itself.
class RaidBossAddSkTypeCont : public SkillTypeControl {
public:
    using SkillTypeControl::SkillTypeControl;
    void run_Skill(bool bGuildBattleChange, int32_t seed) override;
};

// Starts only with its main skill or with the skill it accompanies.
class MainTogetherTypeCont : public SkillTypeControl {
public:
    using SkillTypeControl::SkillTypeControl;
    void run_Skill(bool bGuildBattleChange, int32_t seed) override;
};

// The world boss's skill, which starts itself each period.
class WorldBossSkillTypeCont : public SkillTypeControl {
public:
    WorldBossSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk);
    void initRound_Skill() override { SkillDelayTime = m_fBossSkillDelay; }
    bool isAvailableSkill() override { return SkillDelayTime <= 0.f; }

    float m_fBossSkillDelay = 0.f;

protected:
    void updateCount(float dt) override;
};
