#pragma once
// Bodies a skill line hangs on a unit for a while: the time bomb that strikes its carrier when its
// countdown ends, and the satellite that follows its owner and strikes its owner's target.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AniState.h"
#include "battle/units/ComponentBase.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class Object;
class Transform;
}  // namespace eng
class AttackData;
class DamageData;
class TimeBombControl;
class UnitSkillData;

class TimeBombComponent : public ComponentBase {
public:
    // The countdown of `seconds` and the hit it deals; the display is asked for in init.
    TimeBombComponent(ComponentController* owner, float seconds, std::shared_ptr<DamageData> damage);
    void Update() override;
    void init() override;
    void destroy() override;
    // A new round ends it harmlessly.
    void InitRound() override { end(); }
    // So does a clean.
    void cleanUnit() override { end(); }
    void pauseUnit(bool bPause) override;

    static constexpr float kDisplayStep = 0.1f;
    eng::Ref<TimeBombControl> m_pTimeBomb;
    float m_fEndTime;
    std::shared_ptr<DamageData> m_pDmgData;
    float m_nUpdateTime = 0.f;

private:
    void end();
};

class SatelliteComponet : public ComponentBase {
public:
    static constexpr const char* kModelName = "Rovuv/Rovuv_Sub";
    static constexpr float kFollowDistance = 8.f;
    static constexpr float kArriveDistance = 8.2f;
    static constexpr float kSpeed = 50.f;
    static constexpr float kFrameSeconds = 0.0333f;
    static constexpr int32_t kAttackSkillID = 10;

    SatelliteComponet(ComponentController* owner, UnitSkillData* line);
    void Update() override;
    void init() override;
    void destroy() override { release(); }
    void InitRound() override { release(); }
    void pauseUnit(bool bPause) override;

    enum : int32_t { Ready = 1, Following = 2, Attacking = 3 };

    eng::Ref<eng::Object> m_pUnitObj;
    eng::Transform* m_unitTrans = nullptr;
    eng::Ref<eng::Animation> m_ani;
    AniState m_AniState = AniState::None;
    float m_AttackDelay = 2.f;
    int32_t state = Ready;
    int32_t nUseAttackCount = 0;
    bool bUseReadyEffect = false;
    float AttackDelayTime = 2.f;
    float AttackFrameTime = 0.f;
    std::vector<float> makeAttackEffectTime;
    float makeReadyEffectTime = 0.f;
    AttackData* normalAtkData = nullptr;
    UnitSkillDataListPtr m_aUnitSkillDataList;
    int32_t m_nDmg = 0;

private:
    void play(AniState ani);
    void stepAnimation();
    void stepRun(float dt);
    void hit();
    void release();
};
