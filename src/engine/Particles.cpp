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
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        m_playing = true;
        m_time = 0.f;
        ++m_playCount;
    }
}

void ParticleSystem::Update() {
    if (!m_playing) return;
    m_time += Engine::instance().deltaTime();
    if (!loop && m_time >= duration) m_playing = false;
}

}  // namespace eng
