#include "battle/skills/ParticleControl.h"

#include "battle/skills/SkillManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"

void ParticleControl::Awake() { SkillManager::instance().addReadyParticle(this); }

void ParticleControl::Start() {
    // The layout value is read once the object is made, not while it is being built.
    if (m_nDestroyTime <= 0.f) m_nDestroyTime = kForever;
    m_bStarted = true;
}

void ParticleControl::Update() {
    if (!m_bStarted) Start();
    m_nDestroyTime -= eng::Engine::instance().deltaTime();
    if (m_nDestroyTime <= 0.f) eng::Object::Destroy(object());
}

void ParticleControl::OnDestroy() {
    if (SkillManager* manager = SkillManager::live()) manager->removeReadyParticle(this);
}
