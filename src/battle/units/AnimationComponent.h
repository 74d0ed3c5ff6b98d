#pragma once
// A unit's animation state. So far what the unit's forwarders reach, recorded and settable; the
// clips, speeds and timings come with the unit's animation.
#include <map>
#include <vector>

#include "battle/units/ComponentBase.h"

class AnimationComponent : public ComponentBase {
public:
    explicit AnimationComponent(ComponentController* owner) : ComponentBase(owner) {}

    void Update() override { ++m_nUpdates; }
    void init() override { m_ComponentType = ComponentType::AniComponent; }
    void destroy() override {}
    void InitRound() override {}
    void pauseUnit(bool bPause) override { m_Pauses.push_back(bPause); }
    AniState get_AniState() const override { return m_AniState; }
    void set_Animation(AniState state) override {
        m_AniState = state;
        m_Played.push_back(state);
    }

    float get_AniPlayTime(AniState state) const;
    float get_AniSpeed(AniState state) const;
    void set_EndAni() { ++m_nEndAni; }
    float get_AniPlayCnt() const { return aniPlayTime; }

    // Settable and recorded values.
    AniState m_AniState = AniState::None;
    std::map<AniState, float> m_PlayTimes;
    std::map<AniState, float> m_Speeds;
    float aniPlayTime = 0.f;
    std::vector<AniState> m_Played;
    std::vector<bool> m_Pauses;
    int m_nEndAni = 0;
    int m_nUpdates = 0;
};
