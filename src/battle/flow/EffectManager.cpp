#include "battle/flow/EffectManager.h"

#include "battle/flow/ParticleSize.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/units/ComponentController.h"
#include "data/context/GameContext.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"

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

eng::Object* EffectManager::make_RunDust(ComponentController* unit) {
    runDusts.push_back(unit);
    eng::Object* model = unit ? unit->get_Obj() : nullptr;
    eng::Object* dust = eng::Object::Create("Run", model);
    dust->AddComponent<eng::ParticleSystem>();
    const eng::CharacterController* capsule = unit ? unit->get_UnitCapsule() : nullptr;
    dust->AddComponent<ParticleSize>()->SetSize((capsule ? capsule->radius : 0.f) * 0.25f);
    const eng::NavMeshAgent* agent = unit ? unit->get_NavAgent() : nullptr;
    dust->transform().setLocalPosition({0.f, 0.3f, agent ? -agent->radius : 0.f});
    return dust;
}

TargetUnitLine* EffectManager::make_TargetLine(ComponentController* unit) {
    ++targetLines;
    eng::Object* model = unit ? unit->get_Obj() : nullptr;
    return eng::Object::Create("TargetUnitLine", model)->AddComponent<TargetUnitLine>();
}
