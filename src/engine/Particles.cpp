#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {

void ParticleSystem::Play(bool withChildren) {
    if (withChildren && object()) {
        for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Play(false);
    }
    m_playing = true;
    m_time = 0.f;
    ++m_playCount;
    reserveForEmission();
    WakeUpdates();
}

// The live particles of a steady emission, twice over (the dead front is dropped once it is half
// the storage): a playing system's frames then allocate nothing.
void ParticleSystem::reserveForEmission() {
    const float live = emission.enabled ? std::ceil(emission.rateOverTime * startLifetime) + 1.f : 1.f;
    const std::size_t need = std::size_t(std::min(float(maxParticles), std::max(live, 1.f))) * 2;
    if (m_births.capacity() < need) m_births.reserve(need);
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren && object()) {
        for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Stop(false);
    }
    m_playing = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren && object()) {
        for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Clear(false);
    }
    m_time = 0.f;
    m_births.clear();
    m_firstBirth = 0;
    m_emitCarry = 0.f;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) m_births.push_back(m_age);
    if (count > 0) WakeUpdates();
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        m_playing = true;
        m_time = 0.f;
        ++m_playCount;
        reserveForEmission();
    }
}

void ParticleSystem::Update() {
    const float dt = Engine::instance().deltaTime();
    m_age += dt;
    while (m_firstBirth < m_births.size() && m_age - m_births[m_firstBirth] >= startLifetime) ++m_firstBirth;
    if (m_firstBirth > 0 && m_firstBirth * 2 >= m_births.size()) {
        m_births.erase(m_births.begin(), m_births.begin() + std::ptrdiff_t(m_firstBirth));
        m_firstBirth = 0;
    }
    if (!m_playing) {
        // Stopped with none alive: nothing ages until Play or Emit (a unit's run dust stands idle
        // through most of a fight).
        if (m_firstBirth == m_births.size()) RestUpdates();
        return;
    }
    m_time += dt;
    if (m_time > startDelay && emission.enabled && emission.rateOverTime > 0.f) {
        m_emitCarry += emission.rateOverTime * dt;
        const int whole = int(m_emitCarry);
        m_emitCarry -= float(whole);
        Emit(whole);
    }
    if (!loop && m_time >= startDelay + duration) m_playing = false;
}

}  // namespace eng
