/*
 * Checks how the asset manager counts references, queues fetches and unloads bundles, against the
 * fixture's expansion folder. The usual path is that a typed load raises a name's count and queues
 * its bundle, Settle steps frames until nothing is pending, and the test then compares the
 * manager's counts with the store's fetch counts and loaded state. Manager and store are shared
 * instances, so the tests rely on the fixture's fresh context before and after each one. A log
 * capture has to be open before the step whose message it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/assets/BundleFixture.h"
#include "engine/Object.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "test_support/TestData.h"
#include "toolkit/Sprite.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {
class Assets : public BundleFixture {};
}  // namespace

// Callbacks wait for the bundle and run in request order, and each load needs its own release:
// three loads here take the count to 3, three releases back to 0.
TEST_F(Assets, TwoLoadsShareOneFetchAndTheLastReleaseUnloadsEverythingTakenFromTheBundle) {
    std::vector<std::string> calls;
    assets().LoadUnit("10", [&](const std::string& n) { calls.push_back("first:" + n); });
    assets().LoadUnit("10", [&](const std::string& n) { calls.push_back("second:" + n); });
    // The count rises when a load is asked for, not when the bundle arrives, so it is 2 here
    // before any callback has run.
    EXPECT_EQ(assets().refCount("10"), 2);
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, (std::vector<std::string>{"first:10", "second:10"}));
    EXPECT_EQ(store().fetchCount("unitdata/10"), 1);

    // A bundle already present answers before the loader returns.
    bool third = false;
    assets().LoadUnit("10", [&](const std::string&) { third = true; });
    EXPECT_TRUE(third);
    EXPECT_EQ(assets().refCount("10"), 3);
    EXPECT_EQ(store().fetchCount("unitdata/10"), 1);

    const eng::BundleAsset* model = assets().getAssetObject("10");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Hero_10");
    eng::TexturePtr tex = assets().getAssetTexture("10");
    ASSERT_NE(tex, nullptr);
    // Holding the bundle here lets the test ask it what was unloaded after the manager has dropped
    // its entry.
    eng::AssetBundlePtr bundle = assets().getAssetData("10")->assetData();

    assets().ReleaseAsset("10");
    EXPECT_EQ(assets().refCount("10"), 2);
    assets().ReleaseAsset("10");
    EXPECT_EQ(assets().refCount("10"), 1);
    // With one reference left nothing may go: neither the bundle nor the model taken from it.
    EXPECT_TRUE(store().isLoaded("unitdata/10"));
    EXPECT_FALSE(bundle->assetUnloaded("Hero_10"));

    assets().ReleaseAsset("10");
    EXPECT_EQ(assets().getAssetData("10"), nullptr);
    EXPECT_FALSE(store().isLoaded("unitdata/10"));
    EXPECT_TRUE(bundle->unloaded());
    EXPECT_TRUE(bundle->assetUnloaded("Hero_10"));
    EXPECT_TRUE(bundle->assetUnloaded("hero_10_tex"));

    // Gone means gone: a reader logs the unknown name, a new request fetches afresh.
    LogCapture log;
    EXPECT_EQ(assets().getAssetObject("10"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "dic_asset Not Contain Data : 10"));
    assets().LoadUnit("10");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store().fetchCount("unitdata/10"), 2);
    EXPECT_NE(assets().getAssetObject("10"), nullptr);
}

TEST_F(Assets, OneFetchAtATimeInRequestOrderAndAReleasedQueuedBundleIsNeverFetched) {
    std::vector<std::string> calls;
    auto note = [&](const std::string& n) { calls.push_back(n); };
    assets().LoadUnit("10", note);
    assets().LoadUnit("20", note);
    assets().LoadUnit("30", note);
    // The single reference is given back before its fetch starts, so this name leaves the queue
    // and its callback never runs.
    assets().ReleaseAsset("20");   // still queued

    int maxInFlight = 0;
    while (assets().assetLoading()) {
        Frames(1);
        const int fetched = store().totalFetches();
        const int done = int(calls.size());
        // Each finished load adds one entry to calls, so fetches started minus calls is the number
        // under way. Two fetches at once would make it 2. The released name adds to neither side.
        maxInFlight = std::max(maxInFlight, fetched - done);
        // Bounds the loop, so a load that never finishes fails the test instead of hanging it.
        ASSERT_LT(eng::Engine::instance().frameCount(), 200);
    }
    EXPECT_EQ(maxInFlight, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"10", "30"}));
    EXPECT_EQ(store().fetchLog(), (std::vector<std::string>{"unitdata/10", "unitdata/30"}));

    assets().LoadUnit("20", note);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls.back(), "20");
    EXPECT_EQ(assets().refCount("20"), 1);
}

TEST_F(Assets, AFailedFetchAnswersAndALaterRequestForThatNameFetchesAgain) {
    // The failure stays in force for both requests that follow, until ClearFailures lifts it.
    store().InjectFailure("unitdata/20", "connection reset", -1);
    std::vector<std::string> calls;
    LogCapture log;
    assets().LoadUnit("20", [&](const std::string& n) { calls.push_back("a:" + n); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, (std::vector<std::string>{"a:20"}));
    EXPECT_EQ(assets().getAssetObject("20"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "error : connection reset"));
    EXPECT_TRUE(log.containsSubstr("Load Path : file://"));

    // Still failing: the new request is still answered (after a new fetch), without a bundle.
    assets().LoadUnit("20", [&](const std::string& n) { calls.push_back("b:" + n); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls.back(), "b:20");
    EXPECT_EQ(store().fetchCount("unitdata/20"), 2);

    // Once the fetch can succeed, asking again brings the bundle in.
    store().ClearFailures();
    assets().LoadUnit("20", [&](const std::string& n) { calls.push_back("c:" + n); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls.back(), "c:20");
    EXPECT_EQ(store().fetchCount("unitdata/20"), 3);
    ASSERT_NE(assets().getAssetObject("20"), nullptr);
    // Failed requests count as references too: a, b and c make 3, so three releases are due for
    // this name.
    EXPECT_EQ(assets().refCount("20"), 3);
}

TEST_F(Assets, WithoutAnExpansionFileEveryFetchFailsAndStillAnswers) {
    // The manager and the expansion path the fixture set are both dropped, so no bundle can be
    // found. The callback has to come all the same, or a caller waiting for it would wait forever.
    AssetManager::reset();
    eng::ExpansionFiles::Reset();
    bool answered = false;
    assets().LoadUnit("10", [&](const std::string&) { answered = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(answered);
    EXPECT_EQ(assets().getAssetObject("10"), nullptr);
    EXPECT_TRUE(store().loadedBundles().empty());
}

TEST_F(Assets, ASecondMapAskedBeforeTheFirstHasArrivedIsTheOneThatOpens) {
    LogCapture log;
    assets().LoadMap(3);
    // The second call changes the wanted map while map_3 is still on its way. When map_3 arrives
    // its name no longer matches, so it is logged and given back without opening its scene.
    assets().LoadMap(5);
    ASSERT_TRUE(Settle());

    EXPECT_EQ(eng::SceneManager::instance().activeScene(), "Map_5");
    EXPECT_NE(eng::FindObject("Map_5"), nullptr);
    EXPECT_EQ(eng::FindObject("Map_3"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "m_sLoadMapNamemap_5 _name:map_3"));
    EXPECT_EQ(assets().getAssetData("map_3"), nullptr);
    EXPECT_FALSE(store().isLoaded("mapdata/map_3"));
    EXPECT_EQ(assets().refCount("map_5"), 1);
    EXPECT_EQ(assets().loadMapName(), "map_5");

    // The manager lives across the map's scene; releasing the map gives its bundle back.
    assets().ReleaseMap();
    EXPECT_FALSE(store().isLoaded("mapdata/map_5"));
    EXPECT_TRUE(assets().loadMapName().empty());
}

TEST_F(Assets, EachHolderGivesBackOnlyItsOwnHeroSoundReferences) {
    for (int i = 0; i < 10; ++i) assets().LoadFX("snd_101_atk", {}, FxSoundHolder::Battle);
    assets().LoadFX("boss_700_enter", {}, FxSoundHolder::Battle);
    assets().LoadFX("snd_101_atk", {}, FxSoundHolder::SkillPreview);
    assets().LoadFX("snd_101_atk", {}, FxSoundHolder::Lobby);
    ASSERT_TRUE(Settle());
    // Ten for the battle, one for the preview and one for the lobby make 12. The total decides
    // when the bundle unloads, the holder's share how many references a release gives back.
    EXPECT_EQ(assets().refCount("snd_101_atk"), 12);
    EXPECT_EQ(assets().fxRefCount("snd_101_atk", FxSoundHolder::Battle), 10);

    // The battle ends: its hero and boss sounds go back together, the others' stay.
    assets().releaseAllFxSound(FxSoundHolder::Battle);
    EXPECT_FALSE(store().isLoaded("sound/boss_700_enter"));
    // 12 less the battle's 10 leaves 2. The boss sound had no other holder, so its bundle is gone
    // while this one stays.
    EXPECT_EQ(assets().refCount("snd_101_atk"), 2);
    EXPECT_TRUE(store().isLoaded("sound/snd_101_atk"));

    assets().releaseAllFxSound(FxSoundHolder::SkillPreview);
    EXPECT_EQ(assets().refCount("snd_101_atk"), 1);
    assets().releaseAllFxSound(FxSoundHolder::Lobby);
    EXPECT_EQ(assets().getAssetData("snd_101_atk"), nullptr);
    EXPECT_FALSE(store().isLoaded("sound/snd_101_atk"));
    EXPECT_TRUE(assets().fxNames().empty());

    // The application's end gives back every holder's references at once.
    assets().LoadFX("snd_101_hit", {}, FxSoundHolder::Battle);
    assets().LoadFX("snd_101_hit", {}, FxSoundHolder::Lobby);
    ASSERT_TRUE(Settle());
    assets().releaseOnQuit();
    EXPECT_FALSE(store().isLoaded("sound/snd_101_hit"));
}

TEST_F(Assets, TypedLoadersNameTheirBundles) {
    struct Case {
        std::string got;
        std::string expected;
    };
    AssetManager& m = assets();
    // Building this table already issues the loads, in the order written. The loaders return the
    // bundle's name at once, before the frames that fetch it have run, and that name is the key
    // for the getters further down.
    const std::vector<Case> cases = {
        {m.LoadSpriteCollection(MoneyType::PmtMtr, {}, false), "unitnonemat"},
        {m.LoadSpriteCollection(MoneyType::PmtMtr), "unitmat"},
        {m.LoadSpriteCollection(MoneyType::GoBell), ""},
        {m.LoadUnitNameSpriteCollection(SupportLanguage::zh_cn), "unitname_zh_cn"},
        {m.LoadLevelPackageTex(7), "event/levelpackage_1"},
        {m.LoadLevelPackageTex(4), "event/birthday1st"},
        {m.LoadingTex(3, SupportLanguage::zh_tw), "loading/zh_tw/l_3"},
        {m.LoadSkillTex(10), "skill/sk_10"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(m.getAssetData(""), nullptr);   // the currency kind loaded nothing

    ASSERT_TRUE(Settle());
    // The store's path puts a folder before the returned name: event/levelpackage_1 is fetched as
    // texture/event/levelpackage_1.
    EXPECT_EQ(store().fetchCount("texture/event/levelpackage_1"), 1);
    ASSERT_NE(m.getAssetTexture("skill/sk_10"), nullptr);
    EXPECT_EQ(m.getAssetTexture("skill/sk_10")->width, 64);
}

TEST_F(Assets, TheImageTextOfALanguageIsPatchedIntoTheBaseCollectionOnce) {
    auto base = std::make_shared<eng::SpriteCollection>();
    base->name = "ImageText";
    // One definition shares its name with the language's collection and one does not, so the
    // checks below can tell a patched sprite from one left alone.
    base->spriteDefinitions = {{"ImageText_0", "base_mat", "base_tex"}, {"Only_Base", "base_mat", "base_tex"}};
    eng::SpriteCollections::Register(base);
    tk::Layouts::Register("CheckSprite", [] {
        eng::Object* o = eng::Object::Create("CheckSprite");
        o->AddComponent<tk::Sprite>()->setAtlasName("ImageText");
        return o;
    });

    std::vector<std::string> calls;
    assets().LoadTextSpriteCollection(SupportLanguage::ko, [&](const std::string& n) { calls.push_back(n); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, (std::vector<std::string>{"imagetext_ko"}));
    EXPECT_EQ(base->find("ImageText_0")->material, "imagetext_ko_mat");
    EXPECT_EQ(base->find("Only_Base")->material, "base_mat");
    // The material list is replaced, not extended: the language's material is its one entry,
    // although Only_Base still names base_mat.
    EXPECT_EQ(base->materials, (std::vector<std::string>{"imagetext_ko_mat"}));
    EXPECT_EQ(base->firstMaterialShader, AssetManager::BlendShaderName);
    Frames(1);
    EXPECT_EQ(eng::FindObject("CheckSprite"), nullptr);

    // The same language again answers at once with an empty name and loads nothing.
    assets().LoadTextSpriteCollection(SupportLanguage::ko, [&](const std::string& n) { calls.push_back("again:" + n); });
    EXPECT_EQ(calls.back(), "again:");
    EXPECT_EQ(store().totalFetches(), 1);

    // Another language gives the previous collection back.
    assets().LoadTextSpriteCollection(SupportLanguage::en, {});
    // Checked before Settle, so the old language's bundle goes when the new one is asked for, not
    // when it arrives.
    EXPECT_FALSE(store().isLoaded("spritecollectionasset/imagetext_ko"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(base->find("ImageText_0")->material, "imagetext_en_mat");
}

TEST_F(Assets, TheShippedImageTextCollectionIsPatchedWhenNoneWasRegistered) {
    // With the registry empty, the base collection has to come from the local resources set up on
    // the next line.
    eng::SpriteCollections::Clear();
    platform::LocalResources::SetRoot(TestDataDir() / "res");
    platform::LogCapture log;
    assets().LoadTextSpriteCollection(SupportLanguage::ko, {});
    ASSERT_TRUE(Settle());
    const eng::SpriteCollectionPtr base = eng::SpriteCollections::Find("ImageText");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->find("ImageText_0")->material, "imagetext_ko_mat");
    EXPECT_FALSE(log.containsSubstr("setImageTextAsset"));
    // Leaves no patched collection behind in the registry for later tests.
    eng::SpriteCollections::Clear();
}

TEST_F(Assets, AManagerPlacedInTheSceneIsTheInstanceAndIsFoundAgainAfterTheQuitRelease) {
    // The manager in use is dropped first, so that the component added below can become the
    // instance.
    AssetManager::reset();
    eng::Object* game = eng::Object::Create("Game");
    game->DontDestroyOnLoad();   // the application's object outlives the map scenes
    auto* placed = game->AddComponent<AssetManager>();
    EXPECT_EQ(&AssetManager::instance(), placed);

    assets().LoadMap(1);
    assets().LoadUnit("30");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(eng::SceneManager::instance().activeScene(), "Map_1");

    assets().releaseOnQuit();
    EXPECT_FALSE(store().isLoaded("mapdata/map_1"));
    EXPECT_TRUE(assets().loadMapName().empty());
    // Other bundles and their counts stay; the same component answers again.
    EXPECT_EQ(&AssetManager::instance(), placed);
    EXPECT_EQ(assets().refCount("30"), 1);
    EXPECT_EQ(assets().releaseOnQuitCount(), 1);
}
