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
#include "battle/units/BattleTrace.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {

GameContext::Scene<SkillManager> g_instance("SkillManager");
// Managers in existence: with none, there is no scene to search for one (a battle's first skill
// use would otherwise read every object there is).
int g_managersMade = 0;

void Deliver(UnitSkillCmdData* cmd, ComponentController* unit) {
    if (!unit) return;
    if (UnitEventHandler* view = unit->get_UnitEventHandler()) view->addSkillEvent(cmd, 0, EventLimitType::None);
}

constexpr std::string_view kSkillPathPrefix = "Effect/UnitSkill/";

// A listed delivery's trace line: its serial, the skill of its first line and its caster.
void TraceMade(const BaseSkillControl& control) {
    if (!BattleTrace::on()) return;
    const UnitSkillCmdData* cmd = control.command();
    const bool lined = cmd && cmd->unitSkillDataList() && !cmd->unitSkillDataList()->empty();
    const int64_t skill = lined ? cmd->unitSkillDataList()->front().tableID() : 0;
    BattleTrace::Event("skill+", {control.deliveryId(), skill, cmd && cmd->con() ? cmd->con()->traceKey() : -1});
}

}  // namespace

SkillManager* SkillManager::live() {
    if (SkillManager* m = g_instance.get(); m && m->object() && !m->object()->pendingDestroy()) return m;
    return nullptr;
}

SkillManager::SkillManager() { ++g_managersMade; }

SkillManager::~SkillManager() { --g_managersMade; }

SkillManager& SkillManager::instance() {
    if (SkillManager* m = live()) return *m;
    if (g_managersMade > 0)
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
    SkillPathBuilder.reserve(64);
    m_returning.reserve(64);
}

void SkillManager::OnDestroy() { g_instance.forget(this); }

const std::string& SkillManager::resourcePath(std::string_view name) {
    // The path is built in place (SkillPathFormat's form), so a use of a known resource allocates nothing.
    SkillPathBuilder.assign(kSkillPathPrefix);
    SkillPathBuilder.append(name);
    return SkillPathBuilder;
}

eng::PrefabRef SkillManager::makeSkillEffectPath(const std::string& name) {
    if (name.empty()) return {};
    const std::string& path = resourcePath(name);
    if (!eng::Resources::HasPrefab(path) && m_triedFiles.insert(name).second) {
        if (std::optional<std::string> text = platform::LocalResources::LoadText(path)) {
            if (std::shared_ptr<eng::ObjectTemplate> t = eng::ParseObjectTemplate(*text))
                eng::Resources::RegisterPrefab(path, std::move(t));
            else
                platform::Log::Error("SkillManager: malformed delivery resource " + path);
        }
    }
    return EffectManager::instance().getEffect(path);
}

SkillManager::DeliveryPool* SkillManager::poolOf(std::string_view name) {
    if (auto it = m_pools.find(name); it != m_pools.end()) return &it->second;
    if (name.empty()) return nullptr;
    eng::PrefabRef res = makeSkillEffectPath(std::string(name));
    if (!res) return nullptr;
    DeliveryPool pool;
    pool.resource = std::move(res);
    return &m_pools.emplace(std::string(name), std::move(pool)).first->second;
}

BaseSkillControl* SkillManager::takeDelivery(DeliveryPool& pool, eng::Object* parent) {
    while (!pool.spare.empty()) {
        eng::Object* obj = pool.spare.back().get();
        pool.spare.pop_back();
        if (!obj || obj->pendingDestroy()) continue;
        auto* control = obj->GetComponent<BaseSkillControl>();
        if (!control) continue;
        obj->SetParent(parent, true);
        obj->SetActive(true);
        control->m_nDeliveryId = ++m_nDeliveryCount;
        return control;
    }
    eng::Object* obj = pool.resource.Instantiate(parent);
    if (!obj) return nullptr;
    auto* control = obj->GetComponent<BaseSkillControl>();
    if (!control) {
        // A delivery resource always carries its control; anything else is no delivery.
        eng::Object::DestroyImmediate(obj);
        return nullptr;
    }
    control->saveValues();
    control->m_pPool = &pool;
    control->m_nDeliveryId = ++m_nDeliveryCount;
    ++pool.made;
    ++m_nMadeCount;
    // Room for every object made to be waiting for its return and back in its pool at once, so
    // neither going back nor waiting for it allocates.
    if (pool.spare.capacity() < static_cast<std::size_t>(pool.made)) pool.spare.reserve(2 * static_cast<std::size_t>(pool.made));
    if (m_returning.capacity() < static_cast<std::size_t>(m_nMadeCount)) m_returning.reserve(2 * static_cast<std::size_t>(m_nMadeCount));
    object()->reserveChildren(object()->children().size() + static_cast<std::size_t>(pool.made));
    return control;
}

void SkillManager::returnToPool(BaseSkillControl* control, float delay) {
    if (!control) return;
    const double now = eng::Engine::instance().time();
    m_returning.push_back({eng::Ref<BaseSkillControl>(control), delay > 0.f ? now + double(delay) : now});
}

void SkillManager::LateUpdate() {
    if (m_returning.empty()) return;
    const double now = eng::Engine::instance().time();
    // By index: nothing here adds to the list, but a return may be due while others wait.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_returning.size(); ++i) {
        Returning& r = m_returning[i];
        BaseSkillControl* control = r.control.get();
        if (!control) continue;
        if (r.due > now) {
            m_returning[kept++] = r;
            continue;
        }
        putBack(control);
    }
    m_returning.resize(kept);
}

void SkillManager::putBack(BaseSkillControl* control) {
    eng::Object* obj = control->object();
    if (!obj || obj->pendingDestroy()) return;
    if (BattleTrace::on()) BattleTrace::Event("skill-", {control->deliveryId()});
    auto* pool = static_cast<DeliveryPool*>(control->m_pPool);
    if (!pool || !control->restoresAllValues()) {
        eng::Object::Destroy(obj);
        return;
    }
    control->restoreValues();
    obj->SetActive(false);
    obj->SetParent(object(), true);
    control->renewHandles();
    pool->spare.emplace_back(obj);
}

std::size_t SkillManager::spareCount(std::string_view name) const {
    const auto it = m_pools.find(name);
    if (it == m_pools.end()) return 0;
    std::size_t n = 0;
    for (const auto& r : it->second.spare) n += r.get() ? 1 : 0;
    return n;
}

int SkillManager::madeCount(std::string_view name) const {
    const auto it = m_pools.find(name);
    return it == m_pools.end() ? 0 : it->second.made;
}

const char* SkillManager::get_TargetTagName(SkillTarget target, bool bHeroSkill) {
    const bool heroSide = target == SkillTarget::MyTeam ? bHeroSkill : !bHeroSkill;
    return heroSide ? TextDataShared::HERO : TextDataShared::MONSTER;
}

BaseSkillControl* SkillManager::runUnitSkill(const AttackData* atk, std::shared_ptr<UnitSkillCmdData> cmd) {
    if (!cmd || !atk) return nullptr;
    DeliveryPool* pool = poolOf(atk->attackEffectName);
    if (!pool) return nullptr;
    ComponentController* caster = cmd->con();
    const eng::Transform* casterTr = caster ? caster->get_transform() : nullptr;
    const eng::Vector3 casterPos = caster ? caster->get_Pos() : eng::Vector3::zero();
    const eng::Vector3 forward = casterTr ? casterTr->forward() : eng::Vector3::forward();
    const auto kind = static_cast<PosType>(atk->atk_spawnPosType);
    const eng::Vector3 spawn = kind == PosType::MyPos && atk->atk_spwanPos ? atk->atk_spwanPos->position() : casterPos;
    BaseSkillControl* control = takeDelivery(*pool, nullptr);
    if (!control) return nullptr;
    eng::Object* obj = control->object();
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
    TraceMade(*control);
    return control->getSkillControl();
}

BaseSkillControl* SkillManager::makeLinkSkill(const std::string& name, const eng::Vector3& pos,
                                              std::shared_ptr<UnitSkillCmdData> cmd, const eng::Quaternion& rot) {
    DeliveryPool* pool = poolOf(name);
    BaseSkillControl* control = pool ? takeDelivery(*pool, object()) : nullptr;
    if (!control) return nullptr;
    eng::Object* obj = control->object();
    obj->transform().setPosition(pos);
    obj->transform().setRotation(rot);
    control->InitSkill(std::move(cmd));
    m_aSkillList.emplace_back(control);
    TraceMade(*control);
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
    std::vector<eng::Ref<BaseSkillControl>> listed;
    listed.swap(m_aSkillList);
    // Straight back to their pools, without Release: the battle is over for them.
    for (const auto& r : listed)
        if (BaseSkillControl* c = r.get(); c && !c->isDestroy()) putBack(c);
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
