#include "battle/units/AnimationComponent.h"

float AnimationComponent::get_AniPlayTime(AniState state) const {
    auto it = m_PlayTimes.find(state);
    return it == m_PlayTimes.end() ? 0.f : it->second;
}

float AnimationComponent::get_AniSpeed(AniState state) const {
    auto it = m_Speeds.find(state);
    return it == m_Speeds.end() ? 0.f : it->second;
}
