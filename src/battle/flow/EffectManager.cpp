#include "battle/flow/EffectManager.h"

#include "battle/flow/ParticleSize.h"
#include "engine/Object.h"

EffectManager& EffectManager::instance() {
    static EffectManager manager;
    return manager;
}

eng::Object* EffectManager::addUIOneShotEffect(const std::string& name, eng::Object* parent, const eng::Vector3& localPos) {
    uiOneShotEffects.push_back(name);
    eng::Object* fx = eng::Object::Create(name, parent);
    fx->transform().setLocalPosition(localPos);
    fx->transform().setLocalScale(eng::Vector3::one());
    fx->AddComponent<ParticleSize>();
    return fx;
}
