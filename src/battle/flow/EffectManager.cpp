/*
 * Turns effect names and command types into resource paths, loads each resource once through
 * getEffect, and puts the instances on units or at world points. Hit, state and touch effects go
 * through TakePooled and return by themselves when their particles end; floating numbers and texts
 * sit in fixed lists where an inactive object counts as free. Other effects are made anew for each
 * request. load_InGameEffect has to run before the numbers, arrow and marks can appear, and
 * release_InGameEffect drops them again. The manager's object survives scene loads and is the
 * parent of effects that name no other.
 */
#include "battle/flow/EffectManager.h"

#include <algorithm>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/ParticleSize.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/flow/fx/EnemySkillOnEffect.h"
#include "battle/flow/fx/BossEffect.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitEventHandler.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextData.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "ui/TransAni.h"
#include "ui/UtilMain.h"

namespace {
// The ready effects' paths by option and name, put together once: every cast asks for its own.
const std::string& ReadyPath(bool low, const std::string& name) {
    // Index 0 holds the normal paths and index 1 the low-mode ones, so a change of the option
    // simply switches maps. Map nodes do not move, so a returned reference stays valid as more
    // names are added.
    static std::map<std::string, std::string, std::less<>> paths[2];
    auto& byName = paths[low ? 1 : 0];
    auto it = byName.find(name);
    if (it == byName.end()) it = byName.emplace(name, TextData::ReadyEffectPath(low, name)).first;
    return it->second;
}

// The state effects' paths by command type, put together once (a type without one stays empty):
// every heal, buff, stun and shield asks for its own.
const std::string* StatePath(SkillCommandType type) {
    // The optional is stored even when it is empty, so a type without a path is also looked up
    // only once. Callers get null for such a type and must test for it.
    static std::map<SkillCommandType, std::optional<std::string>> paths;
    auto it = paths.find(type);
    if (it == paths.end()) it = paths.emplace(type, TextData::StateEffectPath(type)).first;
    return it->second ? &*it->second : nullptr;
}

GameContext::Scene<EffectManager> g_instance("EffectManager");

// Also serves as the mark for "no position": set_StateImgEffect shows nothing at exactly this
// point.
const eng::Vector3 kZero = eng::Vector3::zero();

eng::Transform* Root(ComponentController* unit) { return unit ? unit->get_transform() : nullptr; }

eng::Quaternion UnitRot(ComponentController* unit) {
    eng::Transform* t = Root(unit);
    return t ? t->rotation() : eng::Quaternion::identity();
}

eng::Vector3 UnitPos(ComponentController* unit) { return unit ? unit->get_Pos() : kZero; }

// The parent is set first, because the local position only means something under the new parent.
// The object keeps its world rotation and scale through the move; only its position is replaced.
void Place(eng::Object* obj, eng::Transform* parent, const eng::Vector3& localPos) {
    obj->SetParent(parent ? parent->object() : nullptr, true);
    obj->transform().setLocalPosition(localPos);
}

// Moves the object under a new parent keeping where it stands in the world.
void Keep(eng::Object* obj, eng::Transform* parent) { obj->SetParent(parent ? parent->object() : nullptr, true); }

}  // namespace

// ---- life cycle and cache ----

EffectManager& EffectManager::instance() {
    // An instance whose object is gone or already marked for destruction does not count, so a call
    // late in a teardown gets a fresh manager instead of a dying one.
    if (EffectManager* m = g_instance.get(); m && m->object() && !m->object()->pendingDestroy()) return *m;
    eng::Object* o = eng::Object::Create("EffectManager");
    o->transform().setPosition(kZero);
    EffectManager* m = o->AddComponent<EffectManager>();
    g_instance.set(m);
    return *m;
}

void EffectManager::Awake() {
    // Makes a second call harmless: the built-in effects are registered once per manager.
    if (m_bAwake) return;
    m_bAwake = true;
    object()->DontDestroyOnLoad();
    m_trans = &object()->transform();
    RegisterBuiltInEffects();
}

namespace {
// Declared ahead because OnDestroy needs it, while its body needs PooledEffectReturn, which is
// defined further down.
void ReleasePool(EffectManager::EffectPool& pool);
}  // namespace

// The pools are released while they still exist: effects that are showing hold a pointer to their
// pool, and ReleasePool clears it. Without that, their next Update would write into memory freed
// with the manager.
void EffectManager::OnDestroy() {
    release_HitEffectPools();
    ReleasePool(m_touchEffectPool);
    particleData.clear();
    g_instance.forget(this);
}

// The option as the application holds it, woken or not: a battle run before the game scene exists
// (a headless run, a benchmark) keeps the setting it was given.
bool EffectManager::LowMode() { return Main::instance().isLowModeOption(); }

// A failed load is not remembered, so the same path is tried again on the next call, and the
// caller gets an empty reference to test. The result refers into the cache, so it must not be held
// across deleteEffect or deleteAllEffect; callers that keep the resource copy it.
const eng::PrefabRef& EffectManager::getEffect(const std::string& path) {
    static const eng::PrefabRef kNone;
    if (auto it = particleData.find(path); it != particleData.end()) return it->second;
    eng::PrefabRef res = eng::Resources::LoadPrefab(path);
    if (!res) return kNone;
    return particleData.emplace(path, std::move(res)).first->second;
}

void EffectManager::deleteEffect(const std::string& path) {
    if (auto it = particleData.find(path); it != particleData.end()) particleData.erase(it);
}

void EffectManager::deleteAllEffect() { particleData.clear(); }

// The resources come first and the pools last, because the make functions add nothing while their
// resource is empty.
void EffectManager::load_InGameEffect() {
    m_pGetNumCon = getEffect("Effect/GetNumCount");
    m_pDamageNumCon = getEffect("Effect/DamageNumControl");
    m_pStateTextCon = getEffect("Effect/StateTextControl");
    m_pTargetArrowCon = getEffect("Effect/Etc/InGameTargetArrowObj");
    m_pTargetMark = getEffect("Effect/Etc/ExclamationMark");
    m_pTargetLine = getEffect("Effect/Etc/TargetUnitLine");
    m_pCtrTargetTouch = getEffect("Effect/Etc/CtrTargetTouch");
    m_pRunSmoke = getEffect("Effect/Status/Run");
    m_pSkillCoolTimeOrb = getEffect("Effect/Etc/Soul");
    m_pGroundTouchEff = getEffect("Effect/Etc/PointTouch");
    focusShaderLightTexture();
    make_GetNumPool();
    make_DamageNumPool();
    make_StateTextPool();
}

// Undoes load_InGameEffect at the end of a battle. Hit and state effects still on screen are
// allowed to finish, while numbers and texts are destroyed at once. The touch pool is not part of
// this and lives until OnDestroy.
void EffectManager::release_InGameEffect() {
    m_pGetNumCon = m_pDamageNumCon = m_pStateTextCon = {};
    m_pTargetArrowCon = m_pTargetMark = m_pTargetLine = m_pCtrTargetTouch = m_pRunSmoke = m_pGroundTouchEff = {};
    release_GetNumPool();
    release_DamageNumPool();
    release_StateTextPool();
    release_HitEffectPools();
    deleteAllEffect();
    if (eng::Object* arrow = m_TargetArrowObj.get()) eng::Object::Destroy(arrow);
    if (eng::Object* mark = touchMonEff.get()) eng::Object::Destroy(mark);
    m_TargetArrowObj = {};
    touchMonEff = {};
    // Both counters start over, so the draw orders of the next battle do not depend on how long
    // this one lasted.
    EffectShowCount = 0;
    m_nOrderInLayer = kOrderInLayerStart;
}

namespace {
template <class T>
void DestroyPool(std::vector<eng::Ref<T>>& pool) {
    // An entry whose object was destroyed elsewhere reads as null and is skipped.
    for (auto& r : pool)
        if (T* c = r.get()) eng::Object::Destroy(c->object());
    pool.clear();
}
}  // namespace

// Fills the list ahead of time with inactive objects, so the first numbers of a battle need no
// instantiation. The list is no upper limit: get_GetNumObj adds to it when every entry is busy.
void EffectManager::make_GetNumPool() {
    for (int32_t i = 0; i < m_nGetNumConCount; ++i) make_GetNum();
}
void EffectManager::make_DamageNumPool() {
    for (int32_t i = 0; i < m_nDamagePoolCount; ++i) make_DamageNum();
}
void EffectManager::make_StateTextPool() {
    for (int32_t i = 0; i < m_nStateTextPoolCount; ++i) make_StateImgText();
}
void EffectManager::release_GetNumPool() { DestroyPool(m_GetNumConList); }
void EffectManager::release_DamageNumPool() { DestroyPool(m_DamageNumList); }
void EffectManager::release_StateTextPool() { DestroyPool(m_StateTextList); }

// Gives each new number a higher order than the one before, so later numbers draw over earlier
// ones until the counter wraps. It counts before it returns: 119 gives 120, and the call after
// that reaches 121 and gives kOrderInLayerStart instead. The first call after a reset therefore
// returns the start value plus one.
int32_t EffectManager::orderInLayer() {
    ++m_nOrderInLayer;
    if (m_nOrderInLayer >= 121) m_nOrderInLayer = kOrderInLayerStart;
    return m_nOrderInLayer;
}

// Loaded on first use and then kept; a load that failed is tried again by the next caller.
eng::TexturePtr EffectManager::focusShaderLightTexture() {
    if (!m_FocusShaderLightTexture) m_FocusShaderLightTexture = eng::Resources::LoadTexture(kFocusLightTexture);
    return m_FocusShaderLightTexture;
}

// ---- making ----

eng::Object* EffectManager::Make(const eng::PrefabRef& res, eng::Object* parent) {
    // An effect made without a parent goes under the manager's object, so it neither follows a
    // unit nor disappears with one.
    if (!res) return nullptr;
    return res.Instantiate(parent ? parent : object());
}

// Position and rotation are world values, set after the instance already has its parent.
eng::Object* EffectManager::MakeAt(const std::string& path, const eng::Vector3& pos, const eng::Quaternion& rot) {
    eng::Object* fx = Make(getEffect(path), nullptr);
    if (!fx) return nullptr;
    fx->transform().setPosition(pos);
    fx->transform().setRotation(rot);
    return fx;
}

namespace {
// Sends a pooled effect back to its pool once every particle system on it has stopped and holds no
// particle; one whose pool is gone (the battle's effects released) is destroyed instead.
class PooledEffectReturn : public eng::Component {
public:
    // Null once ReleasePool has let go of this effect, which is how Update knows to destroy it
    // rather than return it. The pool must stay at the same address for as long as this is set.
    EffectManager::EffectPool* pool = nullptr;
    eng::Object* keeper = nullptr;  // the manager's object, where idle effects wait
    // Collected once when the effect is made, inactive children included, so Update has no need to
    // search the hierarchy each frame.
    std::vector<eng::Ref<eng::ParticleSystem>> systems;
    // Scale and size as they were before any user changed them. Restart puts them back, so a value
    // set for one unit does not carry over to the next.
    eng::Vector3 madeScale = eng::Vector3::one();
    ParticleSize* size = nullptr;
    float madeSize = 1.f;

    // As the resource made it, shown again.
    void Restart() {
        // The object is made active before its systems play, and each system is cleared first so
        // that no particle of the last showing remains.
        eng::Object* o = object();
        o->transform().setLocalScale(madeScale);
        if (size) size->size = madeSize;
        o->SetActive(true);
        for (const auto& r : systems)
            if (eng::ParticleSystem* p = r.get()) {
                p->Clear(false);
                p->Play(false);
            }
    }
    void Update() override {
        // Becomes true only when at least one system is still alive and all the living ones are
        // finished. With two finished systems and one destroyed, the effect goes back; with one
        // particle left on any of them, the loop returns early and the effect stays.
        bool any = false;
        for (const auto& r : systems) {
            const eng::ParticleSystem* p = r.get();
            if (!p) continue;
            if (p->isPlaying() || p->particleCount() > 0) return;
            any = true;
        }
        if (!any || object()->pendingDestroy()) return;  // nothing that ends: kept as made
        if (!pool) {
            eng::Object::Destroy(object());
            return;
        }
        // The inactive state matters beyond hiding the effect: ReleasePool reads it to tell idle
        // effects, which it destroys, from showing ones.
        object()->SetActive(false);
        // Off whatever unit it was shown on, so the unit's end does not take the pool's object.
        object()->SetParent(keeper, false);
        // Only here does the object become available again, so each showing adds it to the idle
        // list once.
        pool->idle.emplace_back(object());
    }
};
}  // namespace

// Takes the effect that came back last, or makes a new one when none is idle, so a pool grows to
// the largest number shown at the same time. Position, rotation and parent are left for the caller
// to set, since a reused effect still has those of its last use or the manager as parent. Null
// means the resource could not be instantiated.
eng::Object* EffectManager::TakePooled(EffectPool& pool) {
    while (!pool.idle.empty()) {
        eng::Object* o = pool.idle.back().get();
        pool.idle.pop_back();
        // An idle effect can have been destroyed from outside; its entry is dropped and the next
        // one is tried.
        if (!o || o->pendingDestroy()) continue;
        if (auto* back = o->GetComponent<PooledEffectReturn>()) back->Restart();
        return o;
    }
    eng::Object* fx = Make(pool.res, nullptr);
    if (!fx) return nullptr;
    auto* back = fx->AddComponent<PooledEffectReturn>();
    // Stores the pool's address, so the pool must not be moved or erased before ReleasePool has
    // run on it.
    back->pool = &pool;
    back->keeper = object();
    // Read before the caller gets the effect, while scale and size are still those of the
    // resource.
    back->madeScale = fx->transform().localScale();
    back->size = fx->GetComponent<ParticleSize>();
    if (back->size) back->madeSize = back->size->size;
    for (eng::ParticleSystem* p : fx->GetComponentsInChildren<eng::ParticleSystem>(true)) back->systems.emplace_back(p);
    // Lists idle and showing effects alike. ReleasePool needs this, because the showing ones
    // appear nowhere else in the pool.
    pool.made.emplace_back(fx);
    // Room for every effect made, so going back to the pool (idle list and the manager's
    // children) never allocates.
    pool.idle.reserve(pool.made.capacity());
    // An upper bound: some effects of this pool may already be counted among the children, but
    // even if all of them came back at once there is room.
    object()->reserveChildren(object()->children().size() + pool.made.size());
    return fx;
}

// Keeps one pool per name for normal hits and another for critical ones. The pool is created only
// after its resource has loaded, so an empty pool never stands in for a missing resource. Position
// and rotation are set on each showing, because a reused effect still stands where its last hit
// was.
eng::Object* EffectManager::HitEffectAt(bool critical, std::string_view name, const eng::Vector3& pos,
                                        const eng::Quaternion& rot) {
    auto& pools = m_hitEffectPools[critical ? 1 : 0];
    auto it = pools.find(name);
    if (it == pools.end()) {
        const eng::PrefabRef& res = getEffect(TextData::HitEffectPath(critical, name));
        if (!res) return nullptr;  // a missing resource is asked for again, as getEffect does
        it = pools.emplace(std::string(name), EffectPool{res, {}, {}}).first;
    }
    eng::Object* fx = TakePooled(it->second);
    if (!fx) return nullptr;
    fx->transform().setPosition(pos);
    fx->transform().setRotation(rot);
    return fx;
}

namespace {
// The idle effects of the pool go at once; the showing ones end by themselves, then go.
void ReleasePool(EffectManager::EffectPool& pool) {
    // The pointer is cleared on each effect before the lists go. A showing effect then finds no
    // pool when its particles end and destroys itself, while an inactive one gets no such moment
    // and is destroyed here.
    for (const auto& r : pool.made) {
        eng::Object* o = r.get();
        if (!o) continue;
        if (auto* back = o->GetComponent<PooledEffectReturn>()) back->pool = nullptr;
        if (!o->activeSelf()) eng::Object::Destroy(o);
    }
    pool.made.clear();
    pool.idle.clear();
}
}  // namespace

// Covers the state effects of play_SkCmdEffect as well as the hits. ReleasePool has to come before
// each clear, since clearing destroys the pools the effects point to.
void EffectManager::release_HitEffectPools() {
    for (auto& pools : m_hitEffectPools) {
        for (auto& [name, pool] : pools) ReleasePool(pool);
        pools.clear();
    }
    for (auto& [type, pool] : m_stateEffectPools) ReleasePool(pool);
    m_stateEffectPools.clear();
}

// Uses the unit only for its place and facing; the effect stays under the manager until
// attachUnitEffect moves it. A null unit gives the world origin and no rotation.
eng::Object* EffectManager::StatusEffectAt(const std::string& path, ComponentController* unit) {
    return MakeAt(path, UnitPos(unit), UnitRot(unit));
}

// ---- pools ----

namespace {
// The active flag is the only record of what is in use. The object is activated before it is
// returned, so a second call in the same frame cannot hand out the same one; whoever shows it
// frees it by making it inactive.
template <class T>
T* Acquire(std::vector<eng::Ref<T>>& pool) {
    for (auto& r : pool) {
        T* c = r.get();
        if (c && !c->object()->activeSelf()) {
            c->object()->SetActive(true);
            return c;
        }
    }
    return nullptr;
}
template <class T>
void MakePooled(EffectManager& fx, const eng::PrefabRef& res, std::vector<eng::Ref<T>>& pool) {
    // With no resource loaded the list is left as it is, so the getters must check for that
    // themselves.
    if (!res) return;
    eng::Object* o = res.Instantiate(fx.object());
    if (!o) return;
    T* c = o->GetComponent<T>();
    if (!c) c = o->AddComponent<T>();
    // Switched off so that Acquire sees it as free.
    o->SetActive(false);
    pool.emplace_back(c);
}
}  // namespace

void EffectManager::make_DamageNum() { MakePooled(*this, m_pDamageNumCon, m_DamageNumList); }
void EffectManager::make_GetNum() { MakePooled(*this, m_pGetNumCon, m_GetNumConList); }
void EffectManager::make_StateImgText() { MakePooled(*this, m_pStateTextCon, m_StateTextList); }

DamageNumControl* EffectManager::get_DamageNumObj() {
    // Counts requests, not results, and only goes back to zero in release_InGameEffect.
    // set_StateImgEffect derives its last argument from it.
    ++EffectShowCount;
    if (DamageNumControl* c = Acquire(m_DamageNumList)) return c;
    make_DamageNum();
    // The resource is tested as well as the list: without it nothing was added, and back() would
    // be a number that is already in use.
    return m_DamageNumList.empty() || !m_pDamageNumCon ? nullptr : m_DamageNumList.back().get();
}

GetNumControl* EffectManager::get_GetNumObj() {
    if (GetNumControl* c = Acquire(m_GetNumConList)) return c;
    make_GetNum();
    return m_GetNumConList.empty() || !m_pGetNumCon ? nullptr : m_GetNumConList.back().get();
}

StateTextControl* EffectManager::get_StateImgObj() {
    if (StateTextControl* c = Acquire(m_StateTextList)) return c;
    make_StateImgText();
    return m_StateTextList.empty() || !m_pStateTextCon ? nullptr : m_StateTextList.back().get();
}

// ---- floating numbers and texts ----

void EffectManager::showHitDamageEffect(const eng::Vector3& pos, bool critical, int32_t amount, bool userDamage,
                                        bool heal, bool raidBoss, TribeDamageType tribe) {
    // The order number is drawn only when there is an object to show, so a failed request does not
    // advance the counter.
    if (DamageNumControl* num = get_DamageNumObj())
        num->set_DamageNum(pos, critical, amount, userDamage, heal, raidBoss, tribe, orderInLayer());
}

void EffectManager::set_UnitHitEffect(const eng::Vector3& hitPos, const eng::Vector3& textPos, const eng::Quaternion& rot,
                                      bool hero, int32_t amount, bool critical, const std::string& effectName,
                                      bool raidBoss, TribeDamageType tribe) {
    // Low mode drops only the particles of the hit; the damage number still appears.
    if (!LowMode()) HitEffectAt(critical, effectName, hitPos, rot);
    showHitDamageEffect(textPos, critical, amount, hero, false, raidBoss, tribe);
}

void EffectManager::set_FreeCompnayMonHItEffect(const eng::Vector3& hitPos, const eng::Vector3& numPos,
                                                const eng::Quaternion& rot, int32_t amount, bool critical) {
    // Unlike set_UnitHitEffect, this shows the hit in low mode too.
    HitEffectAt(critical, "Hit", hitPos, rot);
    showFreeCompnayDamageEffect(numPos, critical, amount);
}

void EffectManager::showFreeCompnayDamageEffect(const eng::Vector3& pos, bool critical, int32_t amount) {
    if (DamageNumControl* num = get_DamageNumObj()) num->set_FreeCompanyDamageNum(pos, critical, amount, orderInLayer());
}

void EffectManager::set_TownUnitHitEffect(const eng::Vector3& pos, const eng::Quaternion& rot) {
    HitEffectAt(false, "Hit_T", pos, rot);
}

void EffectManager::showGetNumCount(const eng::Vector3& pos, int32_t count) {
    if (GetNumControl* num = get_GetNumObj()) num->set_GetNum(pos, count);
}

void EffectManager::set_StateImgEffect(const eng::Vector3& pos, StateTextType type, TeamType team) {
    if (pos == kZero) return;
    // The last argument rises with the damage numbers requested so far: after 3 of them since the
    // last release it is 8.
    if (StateTextControl* text = get_StateImgObj()) text->set_StateTextImg(type, pos, team, EffectShowCount + 5);
}

::AutoScrollText* EffectManager::AutoScrollText(eng::Object* parent, const eng::Vector3& localPos,
                                                const std::string& text, int32_t size, const eng::Color& top,
                                                const eng::Color& bottom, int32_t anchor, bool outline,
                                                float outlineWidth, const eng::Color& outlineColor, float xSpeed,
                                                float ySpeed, float time, bool hide) {
    // With no parent given, the text goes under the manager. Its scale is set to one whatever the
    // resource has.
    eng::Object* o = addOneShotEffect(TextData::UIEffectPath("AutoScrollText"), parent, localPos, true);
    if (!o) return nullptr;
    ::AutoScrollText* scroll = o->GetComponent<::AutoScrollText>();
    if (!scroll) scroll = o->AddComponent<::AutoScrollText>();
    scroll->setAutoScrollText(text, size, top, bottom, anchor, outline, outlineWidth, outlineColor, xSpeed, ySpeed, time, hide);
    return scroll;
}

// ---- unit effects ----

void EffectManager::attachUnitEffect(eng::Object* obj, ComponentController* unit, UnitEffPos pos) {
    // Hangs an effect on a unit so that it moves with it. If the object, the unit or its transform
    // is missing, or the position is none of the four handled, the effect stays where the caller
    // put it; that is why callers set position and rotation beforehand.
    if (!obj || !unit || !Root(unit)) return;
    UnitEventHandler* events = unit->get_UnitEventHandler();
    auto ground = [&] { Place(obj, Root(unit), DefineClass::gGroundPos); };
    // A raid boss takes its head point from the health bar node instead of headPos, and Bot means
    // the same as Ground.
    if (unit->isRaidBoss()) {
        switch (pos) {
            case UnitEffPos::Head:
                Place(obj, events ? events->hpBarTransform : nullptr, kZero);
                break;
            case UnitEffPos::Center:
                Place(obj, unit->get_UnitCenterTrans(), kZero);
                break;
            case UnitEffPos::Bot:
            case UnitEffPos::Ground:
                ground();
                break;
            default:
                break;
        }
        return;
    }
    switch (pos) {
        case UnitEffPos::Head:
            // headPos is used as an offset from the unit's root, not as a world position.
            Place(obj, Root(unit), unit->headPos());
            break;
        case UnitEffPos::Center:
            Place(obj, unit->get_UnitCenterTrans(), kZero);
            break;
        case UnitEffPos::Bot:
            // The unit's own ground node is preferred; without one Bot falls back to the fixed
            // ground offset. The rotation is reset because Place keeps the world rotation, and the
            // effect should lie as the node does.
            if (events && events->groundTrans) {
                Place(obj, events->groundTrans, kZero);
                obj->transform().setLocalRotation(eng::Quaternion::identity());
            } else {
                ground();
            }
            break;
        case UnitEffPos::Ground:
            ground();
            break;
        default:
            break;
    }
}

eng::Object* EffectManager::make_SkCmdEffect(SkillCommandType type, const eng::Vector3& pos) {
    const std::string* path = StatePath(type);
    return path ? MakeAt(*path, pos, eng::Quaternion::identity()) : nullptr;
}

// Shown where the unit stands at this moment; it is not attached, so it does not follow the unit.
eng::Object* EffectManager::make_SkCmdEffect(SkillCommandType type, ComponentController* unit) {
    const std::string* path = StatePath(type);
    return path ? StatusEffectAt(*path, unit) : nullptr;
}

eng::Object* EffectManager::make_SkCmdEffect(SkillCommandType type, ComponentController* unit, UnitEffPos pos) {
    // Berserk is refused here because it goes on the hands or the sword through addBerserkEffect.
    if (type == SkillCommandType::Berserk || type == SkillCommandType::BossShield) return nullptr;
    const std::string* path = StatePath(type);
    if (!path) return nullptr;
    eng::Object* fx = StatusEffectAt(*path, unit);
    if (fx) attachUnitEffect(fx, unit, pos);
    return fx;
}

// Looks the same as the make_SkCmdEffect that attaches, but takes the effect from a pool. The
// returned pointer belongs to this showing only: once the particles end, the object returns to the
// pool and may next appear on another unit. An effect that never ends is never returned.
eng::Object* EffectManager::play_SkCmdEffect(SkillCommandType type, ComponentController* unit, UnitEffPos pos) {
    if (type == SkillCommandType::Berserk || type == SkillCommandType::BossShield) return nullptr;
    auto it = m_stateEffectPools.find(type);
    if (it == m_stateEffectPools.end()) {
        const std::string* path = StatePath(type);
        if (!path) return nullptr;
        const eng::PrefabRef& res = getEffect(*path);
        if (!res) return nullptr;  // asked for again next time, as getEffect does
        it = m_stateEffectPools.emplace(type, EffectPool{res, {}, {}}).first;
    }
    eng::Object* fx = TakePooled(it->second);
    if (!fx) return nullptr;
    if (s_recorder) s_recorder->StateEffectShown();
    // Attaching replaces the position but keeps the world rotation, so the unit's facing must be
    // set here or a reused effect would keep that of its previous unit.
    fx->transform().setPosition(UnitPos(unit));
    fx->transform().setRotation(UnitRot(unit));
    attachUnitEffect(fx, unit, pos);
    return fx;
}

eng::Object* EffectManager::make_AuraCmdEffect(SkillCommandType type, ComponentController* unit, UnitEffPos pos) {
    // Any type other than the two named gets the ReduceDmg aura.
    const char* name = type == SkillCommandType::Buff_Atk        ? "BuffAtk"
                       : type == SkillCommandType::ReplaceDamage ? "ReplaceDamage"
                                                                 : "ReduceDmg";
    eng::Object* fx = StatusEffectAt(TextData::FormatText("Effect/Aura/AuraEffect_{0}", name), unit);
    if (fx) attachUnitEffect(fx, unit, pos);
    return fx;
}

eng::Object* EffectManager::make_RaidBossDiabloShield(SkillCommandType type, ComponentController* unit) {
    // Only AP_Shild selects the second shield; any other type shows the first.
    const char* name = type == SkillCommandType::AP_Shild ? "Diablo_Atkskill2" : "Diablo_Atkskill1";
    eng::Object* fx = StatusEffectAt(TextData::StateEffectPath(name), unit);
    if (fx) attachUnitEffect(fx, unit, UnitEffPos::Center);
    return fx;
}

eng::Object* EffectManager::make_RaidBossAllShield(ComponentController* unit) {
    eng::Object* fx = StatusEffectAt(TextData::StateEffectPath("RaidBossAllShield"), unit);
    if (fx) attachUnitEffect(fx, unit, UnitEffPos::Center);
    return fx;
}

eng::Object* EffectManager::make_BossReturnShield(ComponentController* unit, UnitEffPos pos) {
    eng::Object* fx = StatusEffectAt(TextData::StateEffectPath("reflect_boss"), unit);
    if (fx) attachUnitEffect(fx, unit, pos);
    return fx;
}

TimeBombControl* EffectManager::get_TimeBombEffect(ComponentController* unit) {
    const std::string* path = StatePath(SkillCommandType::DmgAfterSec);
    eng::Object* fx = path ? StatusEffectAt(*path, unit) : nullptr;
    if (!fx) return nullptr;
    attachUnitEffect(fx, unit, UnitEffPos::Head);
    // Null when the resource has no TimeBombControl, although the effect itself is then already on
    // the unit.
    return fx->GetComponent<TimeBombControl>();
}

// Only PoisonDamage respects the caller's position; the other types fix their own. Burn requested
// at Bot, for example, still goes to Head. An unlisted type shows nothing.
eng::Object* EffectManager::make_DotDamage(DotType type, ComponentController* unit, UnitEffPos pos) {
    std::string path;
    UnitEffPos at = pos;
    switch (type) {
        case DotType::PoisonDamage:
            path = TextData::StateEffectPath(SkillCommandType::Dot_Damage).value_or("");
            break;
        case DotType::Difaus:
            path = TextData::StateEffectPath("Dipaus_Dot");
            at = UnitEffPos::Ground;
            break;
        case DotType::Burn:
            path = TextData::StateEffectPath("Burn");
            at = UnitEffPos::Head;
            break;
        case DotType::Damage:
        case DotType::Fire:
        case DotType::Bleeding:
            path = TextData::StateEffectPath("Blood_Dot");
            at = UnitEffPos::Head;
            break;
        default:
            return nullptr;
    }
    if (path.empty()) return nullptr;
    eng::Object* fx = StatusEffectAt(path, unit);
    if (fx) attachUnitEffect(fx, unit, at);
    return fx;
}

// Returns the effects made so the caller can end them: at most one for a raid boss, at most two
// for other units. A node or resource that is missing just leaves its effect out.
std::vector<eng::Object*> EffectManager::addBerserkEffect(ComponentController* unit) {
    std::vector<eng::Object*> out;
    eng::Transform* root = Root(unit);
    if (!root) return out;
    auto onNode = [&](const std::string& path, const char* node) {
        eng::Transform* t = UtilMain::FindChildObjecByName(root, node);
        if (!t) return;
        // Made directly under the node, so the effect follows the animated hand or sword.
        if (eng::Object* fx = Make(getEffect(path), t->object())) {
            fx->transform().setLocalPosition(kZero);
            out.push_back(fx);
        }
    };
    if (unit->isRaidBoss()) {
        onNode(TextData::StateEffectPath("Ogre_Atkskill4_Sword"), "Effect_Sword");
    } else if (const std::optional<std::string> path = TextData::StateEffectPath(SkillCommandType::Berserk)) {
        onNode(*path, "Bip001 L Hand");
        onNode(*path, "Bip001 R Hand");
    }
    return out;
}

void EffectManager::make_MainSkEffect(ComponentController* unit, UnitEffPos pos) {
    if (LowMode() || !unit) return;
    const UnitTableData* row = unit->get_UnitTable();
    // The job number is the suffix of the resource name; a unit without a table row uses 0.
    const int job = row ? static_cast<int>(row->jobType) : 0;
    eng::Object* fx = StatusEffectAt(TextData::EtcEffectPath(mainSkEffName + std::to_string(job)), unit);
    if (!fx) return;
    attachUnitEffect(fx, unit, pos);
    // Attaching was only needed to find the right spot. Back under the manager, the effect stays
    // where the skill was cast and outlives the unit.
    Keep(fx, m_trans);
}

// StaticObj leaves the effect standing in the world, while the other types make it a child of the
// effect node so that it moves along. Null comes back for an empty name, type None or a missing
// resource.
eng::Object* EffectManager::makeUnitReadyEffect(ComponentController* unit, eng::Object* unitNode, ReadyEffectType type,
                                                const std::string& name, eng::Transform* effectNode) {
    if (name.empty() || type == ReadyEffectType::None) return nullptr;
    // Counted before the load, so a request whose resource is missing is recorded too.
    if (s_recorder) s_recorder->ReadyEffectAsked();
    const eng::PrefabRef res = getEffect(ReadyPath(LowMode(), name));
    if (!res) return nullptr;
    eng::Object* fx = nullptr;
    if (type == ReadyEffectType::StaticObj) {
        fx = Make(res, nullptr);
        if (!fx) return nullptr;
        // Position comes from the effect node but rotation from the unit's node, so the effect
        // faces as the unit does however the effect node is turned.
        if (effectNode) fx->transform().setPosition(effectNode->position());
        if (unitNode) fx->transform().setRotation(unitNode->transform().rotation());
    } else {
        // Without an effect node this falls back to the manager's object, and the zero position
        // below is then relative to that.
        fx = Make(res, effectNode ? effectNode->object() : nullptr);
        if (!fx) return nullptr;
        fx->transform().setLocalPosition(kZero);
        if (type == ReadyEffectType::Special)
            if (SpecialReadyEffect* special = fx->GetComponent<SpecialReadyEffect>()) special->Init(unit);
    }
    return fx;
}

// The value is a factor on the start delay: a delay of 0.5 with 0.8 becomes 0.4. It multiplies
// what is there now, so a second call on the same object scales the result of the first.
void EffectManager::reset_ReadyEffectTime(eng::Object* obj, float speed) {
    if (!obj || speed == 1.f) return;
    for (eng::ParticleSystem* p : obj->GetComponentsInChildren<eng::ParticleSystem>(true)) {
        p->startDelay *= speed;
        // Restarted so that the new delay takes effect; systems without a delay play on
        // undisturbed.
        if (p->startDelay != 0.f) {
            p->Stop();
            p->Play();
        }
    }
}

eng::Object* EffectManager::make_HeroUnitEffect(ComponentController* unit, float size) {
    // The separate decal marks the player's own units, and only in the real raid battle.
    const bool mine = unit && unit->get_RaidAIType() == RaidAIType::My &&
                      BattleManager::instance().battleState == BattleState::InitRealRaidBattle;
    eng::Object* fx = StatusEffectAt(TextData::EtcEffectPath(mine ? "Ch_base_decal_01" : "Ch_base_decal"), unit);
    if (!fx) return nullptr;
    attachUnitEffect(fx, unit, UnitEffPos::Ground);
    if (ParticleSize* ps = fx->GetComponent<ParticleSize>()) ps->SetSize(size);
    return fx;
}

eng::Object* EffectManager::make_RunDust(ComponentController* unit) {
    eng::Transform* root = Root(unit);
    if (!root) return nullptr;
    eng::Object* dust = Make(m_pRunSmoke, root->object());
    if (!dust) return nullptr;
    const eng::CharacterController* capsule = unit->get_UnitCapsule();
    ParticleSize* size = dust->GetComponent<ParticleSize>();
    if (!size) size = dust->AddComponent<ParticleSize>();
    // A quarter of the capsule radius: 0.4 gives a size of 0.1. A unit without a capsule gets size
    // 0.
    size->SetSize((capsule ? capsule->radius : 0.f) * 0.25f);
    const eng::NavMeshAgent* agent = unit->get_NavAgent();
    // Puts the dust one agent radius behind the unit's centre. Only z is rewritten on each call; x
    // and y stay as the member holds them.
    m_runSmokePos.z = agent ? -agent->radius : 0.f;
    dust->transform().setLocalPosition(m_runSmokePos);
    dust->transform().setRotation(root->rotation());
    return dust;
}

void EffectManager::make_ExclamationMark(ComponentController* unit) {
    eng::Object* mark = Make(m_pTargetMark, nullptr);
    if (!mark) return;
    mark->transform().setPosition(UnitPos(unit));
    mark->transform().setRotation(UnitRot(unit));
    attachUnitEffect(mark, unit, UnitEffPos::Head);
}

void EffectManager::make_EnemySkillOn(ComponentController* unit) {
    eng::Transform* root = Root(unit);
    if (!root) return;
    const eng::PrefabRef res = getEffect(TextData::EtcEffectPath("Skill_On"));
    // Links the marker to its unit on both paths below, and accepts null so that a failed
    // instantiation needs no extra test.
    const auto owned = [unit](eng::Object* fx) {
        if (!fx) return;
        EnemySkillOnEffect* marker = fx->GetComponent<EnemySkillOnEffect>();
        if (!marker) marker = fx->AddComponent<EnemySkillOnEffect>();
        marker->setOwner(unit);
    };
    // A model with its own head node needs no estimate from the capsule.
    if (eng::Transform* head = UtilMain::FindChildObjecByName(root, "Head_E")) {
        eng::Object* fx = Make(res, head->object());
        if (fx) fx->transform().setLocalPosition(kZero);
        owned(fx);
        return;
    }
    eng::CharacterController* capsule = unit->get_UnitCapsule();
    // The capsule's centre is given in the space of its own object, so the effect must be a child
    // of that object while the offset is applied.
    eng::Object* holder = capsule && capsule->object() ? capsule->object() : root->object();
    eng::Object* fx = Make(res, holder);
    if (!fx) return;
    owned(fx);
    const eng::Vector3 centre = capsule ? capsule->center : kZero;
    const float height = capsule ? capsule->height : 0.f;
    // Places the marker 0.4 of the height above the capsule's centre, just under the top: with
    // centre y 1 and height 2 it sits at 1.8.
    fx->transform().setLocalPosition(centre + eng::Vector3(0.f, 0.4f * height, 0.f));
    // Moved last and without changing its world place, so the marker follows the centre node from
    // the height just worked out. Doing this earlier would apply the offset in the wrong space.
    if (eng::Transform* c = unit->get_UnitCenterTrans()) Keep(fx, c);
}

TargetUnitLine* EffectManager::make_TargetLine(ComponentController* unit) {
    eng::Transform* root = Root(unit);
    if (!root) return nullptr;
    eng::Object* line = Make(m_pTargetLine, root->object());
    if (!line) return nullptr;
    TargetUnitLine* c = line->GetComponent<TargetUnitLine>();
    return c ? c : line->AddComponent<TargetUnitLine>();
}

void EffectManager::make_SkillCoolTimeOrb(const eng::Vector3& pos, ComponentController* unit) {
    eng::Object* orb = Make(m_pSkillCoolTimeOrb, object());
    if (!orb) return;
    SkillCoollTimeSoulControl* soul = orb->GetComponent<SkillCoollTimeSoulControl>();
    if (!soul) soul = orb->AddComponent<SkillCoollTimeSoulControl>();
    soul->set_Soul(pos, unit);
}

void EffectManager::make_TownGetOrb(const eng::Vector3& start, const eng::Vector3& end) {
    // Loads the orb itself, so the town can use it without load_InGameEffect having run.
    if (!m_pSkillCoolTimeOrb) m_pSkillCoolTimeOrb = getEffect("Effect/Etc/Soul");
    eng::Object* orb = Make(m_pSkillCoolTimeOrb, object());
    if (!orb) return;
    SkillCoollTimeSoulControl* soul = orb->GetComponent<SkillCoollTimeSoulControl>();
    if (!soul) soul = orb->AddComponent<SkillCoollTimeSoulControl>();
    soul->set_TownSoul(start, end);
}

eng::Object* EffectManager::make_BossWarningEffect(int32_t assetID) {
    // Instantiated straight from the resources, so it leaves no entry in the getEffect cache.
    eng::Object* fx = eng::Resources::Instantiate(TextData::EtcEffectPath("Boss_Texteffect"), object());
    if (!fx) return nullptr;
    if (BossNameEffect* banner = fx->GetComponent<BossNameEffect>()) banner->set_BossAssetID(assetID);
    return fx;
}

// ---- markers and touch feedback ----

void EffectManager::set_TargetArrow(ComponentController* unit) {
    // A null unit means no target: the arrow is hidden but kept, and the next target reuses it.
    if (!unit) {
        hide_TargetArrow(true);
        return;
    }
    if (!m_TargetArrowObj.get()) make_TargetArrow();
    set_TargetArrowPos(unit);
}

void EffectManager::set_TargetArrowPos(ComponentController* unit) {
    eng::Object* arrow = m_TargetArrowObj.get();
    if (!arrow || !unit || !Root(unit)) return;
    arrow->SetActive(true);
    UnitEventHandler* events = unit->get_UnitEventHandler();
    eng::Transform* bar = events ? events->hpBarTransform : nullptr;
    // Set again for each target, because the arrow moves from one unit's hierarchy to the next.
    Place(arrow, bar ? bar : Root(unit), kZero);
    float scale = 1.2f;
    if (!unit->isRaidBoss()) {
        const float world = Root(unit)->lossyScale().x;
        const float local = bar ? bar->localScale().x : 1.f;
        // Cancels the scales above the arrow so it looks equally large on small and large units.
        // With a root scale of 2 and a bar scale of 0.5 it is 1 / 2 / 0.5 = 1. A zero in either
        // scale would mean division by zero, so 1 is used. A raid boss keeps the fixed 1.2.
        scale = (world != 0.f && local != 0.f) ? 1.f / world / local : 1.f;
    }
    oriValue = scale;
    arrow->transform().setLocalScale(eng::Vector3::one() * scale);
}

void EffectManager::hide_TargetArrow(bool hide) {
    if (eng::Object* arrow = m_TargetArrowObj.get()) arrow->SetActive(!hide);
}

void EffectManager::make_TargetArrow() {
    if (eng::Object* arrow = Make(m_pTargetArrowCon, nullptr)) m_TargetArrowObj = arrow;
}

void EffectManager::set_TouchTargetArrowAni() {
    eng::Object* arrow = m_TargetArrowObj.get();
    if (!arrow) return;
    // Starting from rest keeps repeated touches from adding up. The arrow then springs to
    // arrowAniPos in 0.2 seconds, and the callback sends it back in another 0.2.
    arrow->transform().setLocalPosition(kZero);
    TransAni::position(arrow)->set(arrowAniPos, 0.2f, TransType::spring, [](Trans* t) {
        // The callback runs later, when the arrow may no longer exist, so it takes the object from
        // the transition and checks it.
        if (eng::Object* o = t ? t->Obj() : nullptr) TransAni::position(o)->set(kZero, 0.2f, TransType::spring);
    });
}

void EffectManager::make_ctrTargetMark(ComponentController* unit) {
    // One mark is shared by all targets and made again if it was destroyed, for instance along
    // with the unit it was attached to.
    if (!touchMonEff.get())
        if (eng::Object* mark = Make(m_pCtrTargetTouch, nullptr)) touchMonEff = mark;
    eng::Object* mark = touchMonEff.get();
    if (!mark) return;
    if (!unit) {
        mark->SetActive(false);
        return;
    }
    mark->SetActive(true);
    attachUnitEffect(mark, unit, UnitEffPos::Head);
}

void EffectManager::addMoveTouchEffect(const eng::Vector3& pos) {
    if (eng::Object* fx = Make(m_pGroundTouchEff, nullptr)) {
        fx->transform().setPosition(pos);
        fx->transform().setRotation(eng::Quaternion::identity());
    }
}

void EffectManager::showTocuchEffect(const eng::Vector3& pos) {
    // Held outside the getEffect cache, so deleteAllEffect at the end of a battle leaves touch
    // feedback working.
    if (!m_TouchEffectObj) m_TouchEffectObj = eng::Resources::LoadPrefab(TextData::UIEffectPath(kTouchEffect));
    if (!m_touchEffectPool.res) m_touchEffectPool.res = m_TouchEffectObj;
    if (eng::Object* fx = TakePooled(m_touchEffectPool)) {
        // Only x and y come from the caller; the depth is fixed, whatever z was passed.
        fx->transform().setPosition({pos.x, pos.y, -2000.f});
        fx->transform().setRotation(eng::Quaternion::identity());
    }
}

eng::Object* EffectManager::addUIOneShotEffect(const std::string& path, const eng::Vector3& pos) {
    const eng::PrefabRef res = getEffect(path);
    if (!res) return nullptr;
    // Made with no parent at all, not even the manager, so pos is a plain world position.
    eng::Object* fx = res.Instantiate(nullptr);
    if (!fx) return nullptr;
    fx->transform().setPosition(pos);
    fx->transform().setRotation(eng::Quaternion::identity());
    return fx;
}

eng::Object* EffectManager::addUIOneShotEffect(const std::string& name, eng::Object* parent, const eng::Vector3& localPos) {
    return addOneShotEffect(TextData::UIEffectPath(name), parent, localPos, true);
}

// Takes a full path and a position local to the parent; with a null parent the manager's object is
// used and the world rotation is identity. Despite the name, nothing here ends the effect.
eng::Object* EffectManager::addOneShotEffect(const std::string& path, eng::Object* parent, const eng::Vector3& pos,
                                             bool setScale) {
    if (s_recorder) s_recorder->OneShotAsked(path);
    const eng::PrefabRef res = getEffect(path);
    if (!res) return nullptr;
    eng::Object* holder = parent ? parent : object();
    eng::Object* fx = res.Instantiate(holder);
    if (!fx) return nullptr;
    // Ensures the holder really is the parent, since the local position and scale set below depend
    // on it.
    if (fx->parent() != holder) fx->SetParent(holder, false);
    fx->transform().setRotation(parent ? parent->transform().rotation() : eng::Quaternion::identity());
    fx->transform().setLocalPosition(pos);
    // Discards the scale stored in the resource, so the effect takes its size from the parent
    // alone.
    if (setScale) fx->transform().setLocalScale(eng::Vector3::one());
    return fx;
}

eng::Object* EffectManager::addXmasEffect(int32_t number, eng::Object* parent) {
    eng::Object* fx = addOneShotEffect(TextData::XMasDecoPath(number), parent, kZero, true);
    // Comes after addOneShotEffect, which has just aligned the effect with the parent; the turn is
    // therefore relative to the parent.
    if (fx) fx->transform().setLocalRotation(DefineClass::Rotate270);
    return fx;
}
