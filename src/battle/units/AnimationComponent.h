#pragma once
// Plays a unit's animation clips. The AI, attack and skill code ask for an animation state; the
// component maps it to the model's clip (falling back to a nearby clip the model has), plays or
// cross-fades it with the state's speed and wrap mode, and returns finished one-shot clips to
// IDLE, or after a death clip to DESTROY. It also keeps the per-state speeds the attack timing
// sets, freezes and resumes the clip when the unit is paused, and plays a raid boss's appearance
// effects while it spawns.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/ComponentBase.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
class RaidBossData;

class AnimationComponent : public ComponentBase {
public:
    explicit AnimationComponent(ComponentController* owner);
    ~AnimationComponent() override;

    // ---- component base ----
    void Update() override;
    void init() override;
    // Shows the unit's own render object again when a transformation still hides it.
    void destroy() override;
    void InitRound() override {}
    AniState get_AniState() const override { return m_AniState; }
    void set_Animation(AniState state) override;
    // Pausing freezes the clip (speed 0); resuming restores its speed unless the unit is held
    // as a statue (Zhonya, Petrifying).
    void pauseUnit(bool bPause) override;

    bool isExistAni(const std::string& clipName) const;
    // Length of the state's clip; 0 when the model lacks it.
    float get_AniPlayTime(AniState state) const;
    // Seconds since the current state's clip started.
    float get_AniPlayCnt() const { return aniPlayTime; }
    void set_AniSpeed(AniState state, float speed);
    float get_AniSpeed(AniState state) const;
    // Holds the current clip in a loop for the given seconds, then IDLE.
    void setAniLoopTime(float seconds);
    // Jumps the current clip past its end and shows the end pose at once.
    void set_EndAni();
    // A transformation model shows instead of the unit's own (none: the unit's own again).
    void set_UnitChange(eng::Object* model);
    void updateSpwanEffect();

    AniState aniState() const { return m_AniState; }
    // The clip name of a state.
    static std::string ClipName(AniState state);

    // ---- fields; those every frame reads first, next to the table pointer ----
    eng::Animation* ani = nullptr;
    AniState m_AniState = AniState::None;
    float aniPlayTime = 0.f;
    float m_nLoopTime = 0.f;
    std::map<std::string, float> m_AniPlayTimeDic;
    std::map<AniState, float> m_AniPlaySpeedDic;
    // The clip most recently started by any unit.
    static std::string aniName;
    bool m_bAniLock = false;
    eng::Object* m_pUnitRender = nullptr;
    RaidBossData* m_pRaidBossData = nullptr;
    bool m_bSpwanEffOn = false;
    std::vector<float> m_nSpwanEffectTime;
    int m_nEffectRunIndex = 0;
    float m_nPauseAniSpeed = 0.f;
    std::optional<std::string> m_PauseAniName;
};
