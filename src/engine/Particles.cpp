#include "engine/Particles.h"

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
    m_emitCarry = 0.f;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(m_births.size()) < maxParticles; ++i) m_births.push_back(m_age);
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        m_playing = true;
        m_time = 0.f;
        ++m_playCount;
    }
}

void ParticleSystem::Update() {
    const float dt = Engine::instance().deltaTime();
    m_age += dt;
    while (!m_births.empty() && m_age - m_births.front() >= startLifetime) m_births.pop_front();
    if (!m_playing) return;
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
