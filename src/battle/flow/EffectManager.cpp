#include "battle/flow/EffectManager.h"

#include "battle/flow/ParticleSize.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/units/ComponentController.h"
#include "battle/units/StandInLog.h"
#include "data/context/GameContext.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Resources.h"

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

void EffectManager::set_UnitHitEffect(const eng::Vector3& effectPos, const eng::Vector3& textPos, const eng::Quaternion&,
                                      bool hero, int32_t damage, bool critical, const std::string& effectName,
                                      bool raidBoss, TribeDamageType tribe) {
    if (StandInLog::on)
        unitHitEffects.push_back({effectPos, textPos, hero, damage, critical, effectName, raidBoss, tribe});
}

void EffectManager::set_StateImgEffect(const eng::Vector3& pos, StateTextType type, TeamType team) {
    if (pos == eng::Vector3::zero()) return;
    if (StandInLog::on) stateImgs.push_back({pos, type, team});
}

eng::Object* EffectManager::getEffect(const std::string& path) {
    if (StandInLog::on) effectPaths.push_back(path);
    return eng::Resources::Instantiate(path);
}

void EffectManager::attachUnitEffect(eng::Object* obj, ComponentController* unit, UnitEffPos pos) {
    if (StandInLog::on) attachedEffects.push_back({obj, unit, pos});
}

void EffectManager::makeUnitReadyEffect(ComponentController* unit, eng::Object*, ReadyEffectType type,
                                        const std::string& name, eng::Transform* anchor) {
    if (name.empty()) return;
    if (StandInLog::on) readyEffects.push_back({unit, type, name, anchor});
}

void EffectManager::make_SkillCoolTimeOrb(const eng::Vector3& pos, ComponentController* unit) {
    if (StandInLog::on) soulOrbs.push_back({pos, unit});
}

eng::Object* EffectManager::addOneShotEffect(const std::string& path, eng::Object* parent, const eng::Vector3& pos,
                                             bool setScale) {
    eng::Object* fx = eng::Resources::Instantiate(path, parent);
    if (!fx) return nullptr;
    fx->transform().setLocalPosition(pos);
    if (setScale) fx->transform().setLocalScale(eng::Vector3::one());
    return fx;
}
