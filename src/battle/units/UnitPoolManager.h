#pragma once
// The pool of unit models. A battle announces the asset ids it will show, the pool loads one
// model per id before the battle starts, and lends models to units by asset id: a further unit
// of a loaded asset gets a new copy at once, a returned model waits hidden for the next unit of
// its id. The pool lives on its own object kept across scene loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

class UnitPoolManager;

// One pooled model.
class UnitPoolData : public std::enable_shared_from_this<UnitPoolData> {
public:
    explicit UnitPoolData(int32_t assetId) : m_nAssetID(assetId) {}

    eng::Ref<eng::Object> obj;  // none until its asset has loaded
    int32_t m_nAssetID;
    bool m_bUse = false;
    // The model's local scale when it was made; a returned model takes it back, so the scale a
    // unit gives its model never carries over to the next unit.
    eng::Vector3 m_oriLocalScale{1.f, 1.f, 1.f};

    int32_t assetID() const { return m_nAssetID; }
    bool isUse() const { return m_bUse; }
    // Shows (true) or hides (false) the model when it exists.
    void set_isUse(bool use);

    // Asks the asset manager for the unit asset named by the decimal id.
    void loadUnitAsset();
    // The asset is there: the model made at the origin, handed to the pool, hidden.
    void battleUnitAssetLoadComDel(const std::string& name);
};

class UnitPoolManager : public eng::Component {
public:
    static UnitPoolManager& instance();
    // Whether the pool exists now (without making it).
    static bool exists();

    std::vector<std::shared_ptr<UnitPoolData>> unitList;
    std::vector<int32_t> unitTableIDList;
    int32_t assetLoadCnt = 0;
    bool m_bLoadComplete = false;
    eng::Transform* m_Trans = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void init_UnitAsset();
    // Announces an asset id for the coming battle; one already announced is ignored.
    void makePool(int32_t assetID);
    void loadUnitAsset();
    void addDownloadUnitAsset(int32_t assetID);
    bool loadComplete() const { return m_bLoadComplete; }
    int32_t GetLoadCount() const { return assetLoadCnt; }
    // A model of the asset, marked lent; none when the asset has not loaded yet.
    eng::Object* getUnit(int32_t assetID);
    // A model the pool does not know, or one not lent, is ignored.
    void releaseUnit(eng::Object* model);
    void releasePool();

    // The loaded model of an entry.
    void addLoadedUnit(UnitPoolData& entry, eng::Object* model);

private:
    UnitPoolData& newEntry(int32_t assetID);
};
