#pragma once
#include <vector>

#include "engine/Component.h"

namespace eng {

// A particle emitter: its play state, the start values that effects scale, and a particle count.
// Play and Stop act on the systems below it too (withChildren). A non-looping system stops by
// itself once `duration` seconds of scaled time have passed since Play. While it plays with
// emission on it emits `rateOverTime` particles a second (and Emit adds some at once); each lives
// `startLifetime` seconds; at most `maxParticles` are alive. Stop ends emission, Clear removes the
// living ones. A stopped system with none alive is not updated until Play or Emit.
class ParticleSystem : public Component {
public:
    float startSize = 1.f;
    float startSpeed = 5.f;
    float gravityModifier = 0.f;
    float duration = 5.f;
    // Seconds after Play before emission starts.
    float startDelay = 0.f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.f;
    int maxParticles = 1000;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;
    } emission;

    void Emit(int count);
    int particleCount() const { return int(m_births.size() - m_firstBirth); }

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
    // Room for what the emission keeps alive, taken when the system starts playing.
    void reserveForEmission();
    bool m_playing = false;
    float m_time = 0.f;
    int m_playCount = 0;
    float m_emitCarry = 0.f;
    float m_age = 0.f;            // scaled seconds this system has run, for particle lifetimes
    // Birth times of the living particles, oldest first, from m_firstBirth on; the dead front is
    // dropped in place, so a system that keeps emitting reuses its storage.
    std::vector<float> m_births;
    std::size_t m_firstBirth = 0;
};

}  // namespace eng
