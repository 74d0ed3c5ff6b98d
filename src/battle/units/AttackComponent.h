#pragma once
// Times a unit's normal attack. The AI asks whether an attack is available and starts one; while
// it attacks, the component plays the attack sounds, shows the casting effects and, at each hit
// frame of the attack animation, fires one hit through the unit's use_Skill, at most one sound and
// one hit a frame. The timing comes from the model's attack records (UnitAttackData), turned into
// seconds at the attack animation's speed. A wide normal attack of the model can stand in for the
// normal attack for a while (a buff, or every other attack of a raid boss).
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/ComponentBase.h"

namespace eng {
class Object;
}
class AttackData;
class UnitSkillData;
// The effect lines of an attack, shared with the commands made from it.
using UnitSkillDataListPtr = std::shared_ptr<std::vector<UnitSkillData>>;

class AttackComponent : public ComponentBase {
public:
    enum class State : int32_t {
        Wait = 0,
        Attacking = 1,
    };
    using SkillLineList = UnitSkillDataListPtr;

    explicit AttackComponent(ComponentController* owner);
    ~AttackComponent() override;

    // ---- component base ----
    void Update() override;
    void init() override;
    void destroy() override {}
    // The attack stopped, the normal attack back, and an attack available at once.
    void InitRound() override;

    // ---- operations ----
    // Back to waiting with every counter of the attack cleared; the special move ends.
    void reset_Attack();
    // The normal attack again when the changed one is current.
    void removeAtkChage();
    void ready_AttackDelay() { AttackDelayTime = m_AttackDelay; }
    void reset_AttackDelay() { AttackDelayTime = 0.f; }
    // The changed normal attack for `time` seconds, its first line at the level, when the model
    // has one.
    void change_AttackData(float time, int32_t skillLv);
    // Hit, casting and extra casting times of the attack, in seconds at the current speed.
    void setMakeTime(const AttackData* atk);
    // The attack animation's speed and the delay between attacks.
    void set_AttackSpeed(float speed, float delay);
    // Starts an attack.
    void set_Attack();
    bool check_AvailableAttack() const { return state == State::Wait && check_AttackDelayTime(); }
    bool check_AttackDelayTime() const { return AttackDelayTime >= m_AttackDelay; }
    bool check_FxFrame() const;
    bool check_ReadyEffectFrame() const;
    bool check_AddReadyFrame(std::size_t index) const;
    bool check_AttackFrame() const;
    AttackData* get_NormalAttackData() const { return m_selectAtkData; }
    const SkillLineList* get_SelectSkillData() const { return m_aSelectSkillData; }

    // ---- fields; those every frame reads first (and the AI's ready test), next to the table
    // pointer ----
    State state = State::Wait;
    float m_nAtkChangeTime = 0.f;
    float AttackFrameTime = 0.f;
    int32_t m_nFxPlayCnt = 0;
    bool bUseReadyEffect = false;
    bool m_bAddReadyEff = false;
    float m_AttackDelay = 0.f;
    float AttackDelayTime = 0.f;
    AttackData* m_selectAtkData = nullptr;
    int32_t nUseAttackCount = 0;
    float makeReadyEffectTime = 0.f;
    std::vector<float> makeAttackEffectTime;
    eng::Object* m_Owner = nullptr;
    AttackData* normalAtkData = nullptr;
    SkillLineList m_aUnitSkillDataList;
    AttackData* buffNormalAtkData = nullptr;
    SkillLineList m_aBuffUnitSkillDataList;
    SkillLineList* m_aSelectSkillData = nullptr;
    float attackAniSpeedRatio = 1.f;
    std::vector<float> addReadyEffectTime;
    std::vector<bool> useAddReadyEffect;
    int32_t m_nRaidBossAtkNum = 0;

private:
    // Monsters other than bosses play no attack sound: their counter starts past every sound.
    void resetFxPlayCount();
    void selectNormal();
};
