#include "battle/flow/EffectManager.h"

#include "battle/flow/ParticleSize.h"
#include "data/context/GameContext.h"
#include "engine/Object.h"

namespace {
GameContext::Member<EffectManager> g_member("EffectManager");
}  // namespace

EffectManager& EffectManager::instance() { return g_member.get(); }

eng::Object* EffectManager::addUIOneShotEffect(const std::string& name, eng::Object* parent, const eng::Vector3& localPos) {
    uiOneShotEffects.push_back(name);
    eng::Object* fx = eng::Object::Create(name, parent);
    fx->transform().setLocalPosition(localPos);
    fx->transform().setLocalScale(eng::Vector3::one());
    fx->AddComponent<ParticleSize>();
    return fx;
}

eng::Object* EffectManager::make_HeroUnitEffect(ComponentController* unit, float size) {
    heroUnitEffects.push_back({unit, size});
    eng::Object* mark = eng::Object::Create("Ch_base_decal");
    mark->transform().setLocalScale(eng::Vector3::one() * size);
    return mark;
}
