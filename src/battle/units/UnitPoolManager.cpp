/*
 * Keeps a list of model entries, each tied to an asset id and either lent or free. For a battle,
 * init_UnitAsset resets the counters, makePool collects ids, and loadUnitAsset makes one entry per
 * id and starts its load. When an asset arrives, the entry builds its model and passes it to
 * addLoadedUnit, which counts it against the announced ids, so these must be complete before
 * loading starts. Units then borrow through getUnit and give back through releaseUnit until
 * releasePool destroys the models and empties both lists.
 */
#include "battle/units/UnitPoolManager.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "battle/units/UnitAttackData.h"
#include "data/context/GameContext.h"
#include "engine/Bundles.h"
#include "engine/Object.h"

namespace {
GameContext::Scene<UnitPoolManager> s_instance("UnitPoolManager");
}

void UnitPoolData::set_isUse(bool use) {
    // The flag is kept even when there is no model yet to show or hide.
    m_bUse = use;
    if (eng::Object* o = obj.get()) o->SetActive(use);
}

void UnitPoolData::loadUnitAsset() {
    std::weak_ptr<UnitPoolData> self = weak_from_this();
    // The pool may have been emptied before the asset arrives; the entry is gone then.
    AssetManager::instance().LoadUnit(std::to_string(m_nAssetID), [self](const std::string& name) {
        if (std::shared_ptr<UnitPoolData> entry = self.lock()) entry->battleUnitAssetLoadComDel(name);
    });
}

void UnitPoolData::battleUnitAssetLoadComDel(const std::string& name) {
    AssetManager& assets = AssetManager::instance();
    const eng::BundleAsset* asset = assets.getAssetObject(name);
    // An entry whose asset has no prefab stays without a model and is not counted as loaded.
    if (!asset || !asset->prefab) return;
    AssetDataPtr data = assets.getAssetData(name);
    eng::Object* model = eng::InstantiateTemplate(*asset->prefab, nullptr, data ? data->assetData() : nullptr);
    if (!model) return;
    model->transform().setPosition(eng::Vector3::zero());
    model->transform().setRotation(eng::Quaternion::identity());
    obj = model;
    m_oriLocalScale = model->transform().localScale();
    UnitPoolManager::instance().addLoadedUnit(*this, model);
    model->SetActive(false);
}

UnitPoolManager& UnitPoolManager::instance() {
    // A manager already marked for destruction counts as absent, so callers get a fresh one
    // instead of a dying one.
    if (UnitPoolManager* m = s_instance.get(); m && !m->object()->pendingDestroy()) return *m;
    eng::Object* o = eng::Object::Create("UnitPoolManager");
    o->DontDestroyOnLoad();
    UnitPoolManager* m = o->AddComponent<UnitPoolManager>();
    s_instance.set(m);
    return *m;
}

bool UnitPoolManager::exists() { return s_instance.get() && !s_instance.get()->object()->pendingDestroy(); }

void UnitPoolManager::Awake() {
    m_Trans = &object()->transform();
    // The models' own scripts (view anchors, attack records) are built with the model.
    RegisterUnitModelTemplates();
}

void UnitPoolManager::OnDestroy() { s_instance.forget(this); }

void UnitPoolManager::init_UnitAsset() {
    assetLoadCnt = 0;
    m_bLoadComplete = false;
    // With no entries nothing is released, and ids announced earlier stay in the list.
    if (!unitList.empty()) releasePool();
}

void UnitPoolManager::makePool(int32_t assetID) {
    if (std::find(unitTableIDList.begin(), unitTableIDList.end(), assetID) != unitTableIDList.end()) return;
    unitTableIDList.push_back(assetID);
}

void UnitPoolManager::loadUnitAsset() {
    // An asset already present completes at once and may add to the lists; walk a copy.
    const std::vector<int32_t> ids = unitTableIDList;
    for (int32_t id : ids) newEntry(id).loadUnitAsset();
}

void UnitPoolManager::addDownloadUnitAsset(int32_t assetID) {
    if (std::find(unitTableIDList.begin(), unitTableIDList.end(), assetID) != unitTableIDList.end()) return;
    unitTableIDList.push_back(assetID);
    newEntry(assetID).loadUnitAsset();
}

eng::Object* UnitPoolManager::getUnit(int32_t assetID) {
    for (const std::shared_ptr<UnitPoolData>& e : unitList) {
        // A free entry still waiting for its asset matches too: it is marked lent and the caller
        // gets null.
        if (e->m_nAssetID != assetID || e->m_bUse) continue;
        e->set_isUse(true);
        return e->obj.get();
    }
    std::shared_ptr<UnitPoolData> entry = unitList.emplace_back(std::make_shared<UnitPoolData>(assetID));
    entry->loadUnitAsset();
    // Must follow the load: an asset already present builds its model during that call and leaves
    // it hidden, and this line shows it.
    entry->set_isUse(true);
    return entry->obj.get();
}

void UnitPoolManager::releaseUnit(eng::Object* model) {
    if (!model) return;
    for (const std::shared_ptr<UnitPoolData>& e : unitList) {
        if (!e->m_bUse || e->obj.get() != model) continue;
        model->transform().SetParent(m_Trans, false);
        model->transform().setLocalScale(e->m_oriLocalScale);
        e->set_isUse(false);
        return;
    }
}

void UnitPoolManager::releasePool() {
    AssetManager& assets = AssetManager::instance();
    for (const std::shared_ptr<UnitPoolData>& e : unitList) {
        if (eng::Object* o = e->obj.get()) eng::Object::Destroy(o);
        e->obj.reset();
        // One release per entry matches the one load each entry asked for, so an id with three
        // copies is released three times.
        assets.ReleaseAsset(std::to_string(e->m_nAssetID));
    }
    unitList.clear();
    unitTableIDList.clear();
}

void UnitPoolManager::addLoadedUnit(UnitPoolData& entry, eng::Object* model) {
    (void)entry;
    model->transform().SetParent(m_Trans, false);
    ++assetLoadCnt;
    // Extra copies made by getUnit raise the count but not the id list, so it can pass the target,
    // such as 4 models for 3 ids; hence >= and not equality.
    if (assetLoadCnt >= int32_t(unitTableIDList.size())) m_bLoadComplete = true;
}

UnitPoolData& UnitPoolManager::newEntry(int32_t assetID) {
    // The entry lives on the heap, so the reference stays valid when unitList grows.
    return *unitList.emplace_back(std::make_shared<UnitPoolData>(assetID));
}
