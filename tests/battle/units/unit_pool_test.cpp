// The unit pool: announcing, loading, lending and returning models, and releasing the pool.
#include "UnitBuildFixture.h"

#include "platform/Log.h"

namespace {

// The pool is driven directly through its whole cycle: ids are announced, one entry is made per
// id, engine frames finish the loading, and models are then lent and returned by pointer. Asset
// reference counts are read around the cycle to show that releasing the pool gives back what it
// took.
class UnitPoolTest : public UnitBuildFixture {};

TEST_F(UnitPoolTest, AnnouncedOnceLoadedAllThenComplete) {
    UnitPoolManager& pool = UnitPoolManager::instance();
    // Asset 10 may already be referenced elsewhere, so its count is compared with this starting
    // value and not with 0.
    const int before10 = AssetManager::instance().refCount("10");
    pool.init_UnitAsset();
    pool.makePool(10);
    pool.makePool(20);
    pool.makePool(10);
    EXPECT_EQ(pool.unitTableIDList, (std::vector<int32_t>{10, 20}));
    pool.loadUnitAsset();
    EXPECT_EQ(pool.unitList.size(), 2u);
    EXPECT_FALSE(pool.loadComplete());
    // Both entries exist as soon as loading is asked for, but their models arrive only while the
    // engine runs, so frames are stepped here, up to a limit.
    ASSERT_TRUE(eng::Engine::instance().RunUntil([&] { return pool.loadComplete(); }, 120, kStep));
    EXPECT_EQ(pool.GetLoadCount(), 2);
    for (const auto& e : pool.unitList) {
        ASSERT_TRUE(e->obj);
        EXPECT_FALSE(e->isUse());
        EXPECT_FALSE(e->obj->activeSelf());
        EXPECT_EQ(e->obj->transform().parent(), pool.m_Trans);
    }
    // A late id is announced and loaded once.
    pool.addDownloadUnitAsset(30);
    pool.addDownloadUnitAsset(30);
    EXPECT_EQ(pool.unitList.size(), 3u);
    pool.releasePool();
    EXPECT_TRUE(pool.unitList.empty());
    EXPECT_TRUE(pool.unitTableIDList.empty());
    EXPECT_EQ(AssetManager::instance().refCount("10"), before10);
    EXPECT_EQ(AssetManager::instance().refCount("20"), 0);
    EXPECT_EQ(AssetManager::instance().refCount("30"), 0);
}

TEST_F(UnitPoolTest, LendsOneModelPerUnitAndReusesReturnedOnes) {
    UnitPoolManager& pool = UnitPoolManager::instance();
    UnitData* hero = MakeRecord(1);
    ASSERT_TRUE(LoadPool({hero}));
    const int32_t id = hero->assetID();
    eng::Object* first = pool.getUnit(id);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    // The asset is loaded: a second unit's copy is there at once.
    eng::Object* second = pool.getUnit(id);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.unitList.size(), 2u);

    pool.releaseUnit(first);
    pool.releaseUnit(second);
    EXPECT_FALSE(first->activeSelf());
    pool.releaseUnit(first);  // not lent any more: ignored
    eng::Object* stranger = eng::Object::Create("Stranger");
    pool.releaseUnit(stranger);
    EXPECT_EQ(stranger->transform().parent(), nullptr);

    // Both entries are free, and the earlier one in the list is lent first.
    EXPECT_EQ(pool.getUnit(id), first);
    EXPECT_EQ(pool.unitList.size(), 2u);
    // Each of the two models holds one reference. releasePool drops both, even though the first is
    // lent out at that moment.
    EXPECT_EQ(AssetManager::instance().refCount(std::to_string(id)), 2);
    pool.releasePool();
    EXPECT_EQ(AssetManager::instance().refCount(std::to_string(id)), 0);
}

TEST_F(UnitPoolTest, UnloadedAssetGivesNoModelAndTheUnitStaysOutOfTheRegistry) {
    UnitPoolManager::instance().init_UnitAsset();
    UnitData* hero = MakeRecord(1);
    // The capture is opened before the call so that the message logged during it is caught.
    platform::LogCapture log;
    EXPECT_EQ(UnitManager::instance().make_HeroUnit(hero, {}, {0.f, 0.f, 10.f}, 0, false, false), nullptr);
    EXPECT_TRUE(UnitManager::instance().heroUnitList.empty());
    EXPECT_TRUE(log.containsSubstr("no pooled model for unit asset " + std::to_string(hero->assetID())));
}

}  // namespace
