#pragma once
#include "engine/Component.h"

namespace eng {

// A particle emitter: only its play state and the start values that effects scale.
// Play and Stop act on the systems below it too (withChildren). A non-looping system stops by
// itself once `duration` seconds of scaled time have passed since Play.
class ParticleSystem : public Component {
public:
    float startSize = 1.f;
    float startSpeed = 5.f;
    float gravityModifier = 0.f;
    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return m_playing; }
    bool isStopped() const { return !m_playing; }
    // Seconds since the last Play.
    float time() const { return m_time; }
    int playCount() const { return m_playCount; }

    void Awake() override;
    void Update() override;

private:
    bool m_playing = false;
    float m_time = 0.f;
    int m_playCount = 0;
};

}  // namespace eng
