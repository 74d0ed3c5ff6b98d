#include "battle/skills/SkillManager.h"

#include <algorithm>

#include "battle/flow/EffectManager.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/ParticleControl.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "data/context/GameContext.h"
#include "data/rows/SkillEnums.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace {

GameContext::Scene<SkillManager> g_instance("SkillManager");

void Deliver(UnitSkillCmdData* cmd, ComponentController* unit) {
    if (!unit) return;
    if (UnitEventHandler* view = unit->get_UnitEventHandler()) view->addSkillEvent(cmd, 0, EventLimitType::None);
}

}  // namespace

SkillManager* SkillManager::live() {
    if (SkillManager* m = g_instance.get(); m && m->object() && !m->object()->pendingDestroy()) return m;
    return nullptr;
}

SkillManager& SkillManager::instance() {
    if (SkillManager* m = live()) return *m;
    for (SkillManager* m : eng::FindObjectsOfType<SkillManager>()) {
        if (m->object()->pendingDestroy()) continue;
        g_instance.set(m);
        return *m;
    }
    eng::Object* o = eng::Object::Create("SkillManager");
    SkillManager* m = o->AddComponent<SkillManager>();
    g_instance.set(m);
    return *m;
}

void SkillManager::Awake() {
    if (m_bAwake) return;
    m_bAwake = true;
    object()->DontDestroyOnLoad();
    m_Trans = &object()->transform();
}

void SkillManager::OnDestroy() { g_instance.forget(this); }

eng::PrefabRef SkillManager::makeSkillEffectPath(const std::string& name) {
    if (name.empty()) return {};
    return EffectManager::instance().getEffect(StringFormat(SkillPathFormat, name));
}

const char* SkillManager::get_TargetTagName(SkillTarget target, bool bHeroSkill) {
    const bool heroSide = target == SkillTarget::MyTeam ? bHeroSkill : !bHeroSkill;
    return heroSide ? TextDataShared::HERO : TextDataShared::MONSTER;
}

BaseSkillControl* SkillManager::runUnitSkill(const AttackData* atk, std::shared_ptr<UnitSkillCmdData> cmd) {
    if (!cmd || !atk) return nullptr;
    const eng::PrefabRef res = makeSkillEffectPath(atk->attackEffectName);
    if (!res) return nullptr;
    ComponentController* caster = cmd->con();
    const eng::Transform* casterTr = caster ? caster->get_transform() : nullptr;
    const eng::Vector3 casterPos = caster ? caster->get_Pos() : eng::Vector3::zero();
    const eng::Vector3 forward = casterTr ? casterTr->forward() : eng::Vector3::forward();
    const auto kind = static_cast<PosType>(atk->atk_spawnPosType);
    const eng::Vector3 spawn = kind == PosType::MyPos && atk->atk_spwanPos ? atk->atk_spwanPos->position() : casterPos;
    eng::Object* obj = res.Instantiate(nullptr);
    if (!obj) return nullptr;
    auto* control = obj->GetComponent<BaseSkillControl>();
    if (!control) {
        // A delivery resource always carries its control; anything else is no delivery.
        eng::Object::DestroyImmediate(obj);
        return nullptr;
    }
    eng::Transform& tr = obj->transform();
    tr.setPosition(spawn);
    tr.setRotation(casterTr ? casterTr->rotation() : eng::Quaternion::identity());
    ComponentController* target = cmd->m_target;
    const eng::Vector3 ahead = casterPos + forward * kNoTargetDistance;
    switch (kind) {
        case PosType::MyPos: obj->SetParent(object(), true); break;
        case PosType::TargetPos:
        case PosType::TargetCenter:
        case PosType::TargetCenterBipadChildren:
            tr.setPosition(!target ? ahead : kind == PosType::TargetPos ? target->get_Pos() : target->get_UnitCenterPos());
            if (kind == PosType::TargetCenterBipadChildren && target && target->get_transform())
                obj->SetParent(target->get_Obj(), true);
            else
                obj->SetParent(object(), true);
            break;
        case PosType::BipadChildren:
            if (atk->atk_spwanPos) {
                obj->SetParent(atk->atk_spwanPos->object(), true);
                tr.setLocalPosition(eng::Vector3::zero());
            } else {
                obj->SetParent(object(), true);
            }
            break;
        case PosType::TargetFront: {
            const eng::Transform* t = target ? target->get_transform() : nullptr;
            tr.setPosition(target ? target->get_Pos() + (t ? t->forward() : eng::Vector3::forward()) * target->get_Radius()
                                  : ahead);
            obj->SetParent(object(), true);
            break;
        }
        case PosType::WorldBoss: break;
    }
    control->InitSkill(std::move(cmd));
    m_aSkillList.emplace_back(control);
    return control->getSkillControl();
}

BaseSkillControl* SkillManager::makeLinkSkill(const std::string& name, const eng::Vector3& pos,
                                              std::shared_ptr<UnitSkillCmdData> cmd, const eng::Quaternion& rot) {
    const eng::PrefabRef res = makeSkillEffectPath(name);
    if (!res) return nullptr;
    eng::Object* obj = res.Instantiate(object());
    if (!obj) return nullptr;
    auto* control = obj->GetComponent<BaseSkillControl>();
    if (!control) {
        eng::Object::DestroyImmediate(obj);
        return nullptr;
    }
    obj->transform().setPosition(pos);
    obj->transform().setRotation(rot);
    control->InitSkill(std::move(cmd));
    m_aSkillList.emplace_back(control);
    return control;
}

eng::Object* SkillManager::makeLinkViewSkill(const std::string& name, const eng::Vector3& pos,
                                             const eng::Quaternion& rot) {
    const eng::PrefabRef res = makeSkillEffectPath(name);
    eng::Object* obj = res ? res.Instantiate(object()) : nullptr;
    if (!obj) return nullptr;
    obj->transform().setPosition(pos);
    obj->transform().setRotation(rot);
    return obj;
}

void SkillManager::runRoundStartBuffSkill(UnitSkillCmdData* cmd) {
    if (!cmd || !cmd->unitSkillDataList() || cmd->unitSkillDataList()->empty()) return;
    const UnitSkillData& line = cmd->unitSkillDataList()->front();
    ComponentController* caster = cmd->con();
    UnitManager& reg = UnitManager::instance();
    if (line.targetCondi() == SkillTargetCondi::CurrentTarget) {
        ComponentController* unit = line.target() == SkillTarget::MyTeam ? caster : cmd->m_target;
        if (unit) {
            Deliver(cmd, unit);
            return;
        }
    } else if (line.targetCondi() == SkillTargetCondi::All) {
        UnitManager::UnitList& list = reg.get_SkillSendTeamList(cmd->m_bHeroSkill, line.target());
        // By index: a delivery may add units (a summon) to the list it walks.
        for (std::size_t i = 0; i < list.size(); ++i) Deliver(cmd, list[i].get());
        return;
    }
    const bool heroCaster = caster && caster->get_TeamType() == TeamType::Hero;
    Deliver(cmd, reg.get_SkillTypeCondiUnit(UnitManager::get_SkillSendTeamType(heroCaster, line.target()),
                                            SkillTargetCondi::Random, eng::Vector3::zero(), nullptr));
}

void SkillManager::remove_SkillList(BaseSkillControl* control) {
    std::erase_if(m_aSkillList, [control](const eng::Ref<BaseSkillControl>& r) {
        BaseSkillControl* c = r.get();
        return !c || c == control;
    });
}

void SkillManager::remove_SkillList() {
    if (StandInLog::on) calls.emplace_back("remove_SkillList");
    std::vector<eng::Ref<BaseSkillControl>> listed;
    listed.swap(m_aSkillList);
    for (const auto& r : listed)
        if (BaseSkillControl* c = r.get(); c && !c->isDestroy()) eng::Object::Destroy(c->object());
    remove_ReadyList();
}

void SkillManager::addReadyParticle(ParticleControl* particle) {
    if (particle) m_aReadyList.emplace_back(particle);
}

void SkillManager::removeReadyParticle(ParticleControl* particle) {
    std::erase_if(m_aReadyList, [particle](const eng::Ref<ParticleControl>& r) {
        ParticleControl* p = r.get();
        return !p || p == particle;
    });
}

void SkillManager::remove_ReadyList() {
    std::vector<eng::Ref<ParticleControl>> listed;
    listed.swap(m_aReadyList);
    for (const auto& r : listed)
        if (ParticleControl* p = r.get()) eng::Object::Destroy(p->object());
}

void SkillManager::pauseSkillControl(bool pause) {
    if (StandInLog::on) calls.emplace_back(pause ? "pauseSkillControl(true)" : "pauseSkillControl(false)");
}
