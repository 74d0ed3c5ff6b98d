// The world map paging through a story of 15 worlds of 40 stages each (a page layout of 40
// slots), forward to the last world and back to the first, 20 times, every boss stage with its
// extra-reward chest. It prints the time to build one page (median, largest) and what the map
// holds at each turn: world backgrounds and stage portrait collections.
//
// Limits: the median page build within 3 ms on one core; after the last turn exactly one world
// background held, and no more portrait collections than at the start plus one page's.
//   bench_world_map            (fixtures: $RPG_TESTDATA_DIR, else the source tree's testdata/)
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchTables.h"
#include "app/AssetManager.h"
#include "data/context/GameContext.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/WorldUIData.h"
#include "screens/stages/WorldMapUI.h"
#include "screens/stages/WorldObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

// Boss stages are the multiples of five, so kStages = 40 gives 8 bosses a page, and the 15 worlds
// come to 600 stage rows and 120 chest rows.
constexpr int kWorlds = 15;
constexpr int kStages = 40;
const int kRounds = benchmode::Count(20, 1);
constexpr double kMaxMedianMs = 3.0;
// The step handed to the engine for each frame. The page times come from steady_clock, so this
// value does not enter them.
constexpr float kDt = 1.f / 30.f;

// The fixture's stage 1-1 and 1-5 rows and world 1's row, copied onto 15 worlds of 40 stages
// (a boss every fifth), with a chest on every boss.
bool LoadBigStory(std::string& error) {
    const JsonValue stages = benchtables::ReadTable(12), worlds = benchtables::ReadTable(9);
    const JsonValue* plain = benchtables::RowOf(stages, 65);
    const JsonValue* boss = benchtables::RowOf(stages, 69);
    // A world's row is keyed by a stage index with stage 0, which is why the real stages count
    // from 1.
    const JsonValue* world = benchtables::RowOf(worlds, StageData::MakeStageIndex(DungeonType::Normal, 1, 0));
    // All three source rows are checked before any is copied. A fixture without one of them ends
    // the run with code 2, not with a failed limit.
    if (!plain || !boss || !world) {
        error = "the fixture lacks stage 65, 69 or world 1";
        return false;
    }
    JsonValue stageRows = JsonValue::array(), worldRows = JsonValue::array(), chestRows = JsonValue::array();
    for (int w = 1; w <= kWorlds; ++w) {
        JsonValue wr = *world;
        wr[0] = StageData::MakeStageIndex(DungeonType::Normal, w, 0);
        wr[3] = 1;  // every world open from level 1
        wr[8] = "World " + std::to_string(w);
        worldRows.push_back(wr);
        for (int s = 1; s <= kStages; ++s) {
            const bool isBoss = s % 5 == 0;
            // The whole fixture row is copied and only its index and name are replaced, so the
            // other columns keep the values of a real stage. For w = 2, s = 10 the boss row is
            // taken and named "Stage 2-10".
            JsonValue row = isBoss ? *boss : *plain;
            const int32_t index = StageData::MakeStageIndex(DungeonType::Normal, w, s);
            row[0] = index;
            row[5] = "Stage " + std::to_string(w) + "-" + std::to_string(s);
            stageRows.push_back(row);
            // The chest row begins with the same index as its stage row, which ties the chest to
            // that boss.
            if (isBoss) chestRows.push_back(JsonValue::array({index, 1, 2, 0, 50}));
        }
    }
    // Each table's number stands twice, as the map key and as the TableId inside the value, and
    // the two must agree.
    const std::map<int, JsonValue> replaced = {{9, JsonValue{{"TableId", 9}, {"Value", worldRows}}},
                                               {12, JsonValue{{"TableId", 12}, {"Value", stageRows}}},
                                               {36, JsonValue{{"TableId", 36}, {"Value", chestRows}}}};
    return benchtables::LoadTables(replaced, error);
}

// Backgrounds the map may load.
int BackgroundsHeld() {
    // Counts names, not references: 18 are tried (1 to 6, 101 to 106, 201 to 206), and a
    // background held twice still adds one.
    int held = 0;
    for (int n : {1, 2, 3, 4, 5, 6})
        for (int offset : {0, 100, 200})
            if (AssetManager::instance().refCount("worldmapback/wmb_" + std::to_string(n + offset)) > 0) ++held;
    return held;
}

// Sums references, unlike BackgroundsHeld: one collection held by 40 icons counts 40. The limit in
// main is therefore in references too.
int CollectionsHeld(const std::set<std::string>& names) {
    int held = 0;
    for (const std::string& n : names) held += AssetManager::instance().refCount(n);
    return held;
}

}  // namespace

// Returns 2 when the set-up fails (tables, map or arrows), 1 when a check at the end fails, and 0
// otherwise.
int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    GameContext::current().Fresh();
    TextData::InitTextData();
    WidgetLayouts::Register();
    RegisterScreenLayouts();
    std::string error;
    if (!LoadBigStory(error)) {
        std::fprintf(stderr, "world map: %s\n", error.c_str());
        return 2;
    }
    eng::ExpansionFiles::SetPaths((benchtables::TestData() / "expansion").string());
    // The big pages: 40 slots each.
    for (int w = 1; w <= kWorlds; ++w)
        tk::Layouts::Register(WorldObj::LayoutPath(w), [w] { return WorldObj::BuildPage(w, kStages); });

    UserMain& account = UserMain::instance();
    account.playerLv(60);
    // Cleared up to the last stage but one, so the next stage is 15-40 and the map opens on the
    // last world.
    account.set_StageClear(DungeonType::Normal, StageData::MakeStageIndex(DungeonType::Normal, kWorlds, kStages - 1));
    // The starting heroes are chosen.
    account.m_TtlFlg |= 0x20000;

    // The collections are loaded here to learn the names that refCount takes. Their references are
    // given back below, before the starting count, so that this lookup does not raise the limit.
    const std::set<std::string> portraits = {
        AssetManager::instance().LoadSpriteCollection(MoneyType::Unit_1),
        AssetManager::instance().LoadSpriteCollection(MoneyType::Unit_2),
    };
    for (const std::string& n : portraits) AssetManager::instance().ReleaseAsset(n);
    eng::Engine::instance().RunFrames(2, kDt);
    const int collectionsAtStart = CollectionsHeld(portraits);

    GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::Scenario, DungeonType::Normal);
    UIManager::instance().addUIMenu(UI_InfoType::NormalWorld);
    eng::Engine::instance().RunFrames(2, kDt);
    WorldMapUI* map = WorldMapUI::Top();
    if (!map || !map->worldObj()) {
        std::fprintf(stderr, "world map: the map did not open\n");
        return 2;
    }
    // Gives null when the map has no child of that name or the child has no TouchItem; both arrows
    // are checked before use.
    auto button = [map](const char* name) {
        eng::Object* o = map->object()->Find(name);
        return o ? o->GetComponent<tk::TouchItem>() : nullptr;
    };
    tk::TouchItem* left = button(WorldMapUI::kLeftArrow);
    tk::TouchItem* right = button(WorldMapUI::kRightArrow);
    if (!left || !right) return 2;
    // The map opens on the world of the next stage; page from world 1.
    while (map->worldNum() > 1) {
        // These clicks do not go through turn, so they add nothing to the measured times.
        left->FireClick();
        eng::Engine::instance().RunFrames(1, kDt);
    }

    std::vector<double> ms;
    int largestBackgrounds = 0, largestCollections = 0, chests = 0;
    // Times the click alone, that is, the work FireClick does before it returns. The wait for
    // asset loading comes after t1, so it stays out of the figure and loads of one turn do not run
    // into the next.
    auto turn = [&](tk::TouchItem* arrow) {
        const auto t0 = std::chrono::steady_clock::now();
        arrow->FireClick();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        eng::Engine::instance().RunUntil([] { return !AssetManager::instance().assetLoading(); }, 30, kDt);
    };
    // A round is 14 turns right and 14 left, so it starts and ends on world 1. Twenty rounds make
    // 560 timed turns.
    for (int round = 0; round < kRounds; ++round) {
        for (int w = 1; w < kWorlds; ++w) turn(right);
        for (int w = kWorlds; w > 1; --w) turn(left);
        largestBackgrounds = std::max(largestBackgrounds, BackgroundsHeld());
        largestCollections = std::max(largestCollections, CollectionsHeld(portraits));
        std::printf("world map: turn %d: %d background(s), %d portrait collection reference(s) held\n", round + 1,
                    BackgroundsHeld(), CollectionsHeld(portraits));
    }
    eng::Engine::instance().RunFrames(2, kDt);
    // The portrait references one page may hold, taken from the page now shown: one for each icon
    // with an image name. Empty slots are skipped.
    int onePage = 0;
    for (const auto& icon : map->worldObj()->aStageObj())
        if (StageObj* s = icon.get()) {
            if (!s->imgName().empty()) ++onePage;
            if (s->extraRewardObj()) ++chests;
        }
    const int backgrounds = BackgroundsHeld();
    const int collections = CollectionsHeld(portraits);
    std::sort(ms.begin(), ms.end());
    // The sort serves both figures. With an even count this is the upper of the two middle values,
    // for 560 turns ms[280], and the last element is the largest.
    const double median = ms[ms.size() / 2];
    std::printf("world map: %zu pages of %d stages built, median %.3f ms, largest %.3f ms (limit: median %.1f ms)\n",
                ms.size(), kStages, median, ms.back(), kMaxMedianMs);
    std::printf("world map: after the last turn %d background(s) (limit 1), %d portrait collection reference(s) "
                "(limit %d at the start + %d of one page), %d chests on the page\n",
                backgrounds, collections, collectionsAtStart, onePage, chests);
    benchreport::MainFigure("page build, median", median, " ms", "<=", kMaxMedianMs);
    bool ok = true;
    // The time limit is waived in the short mode; the counts below are judged in every mode.
    if (!benchmode::TimeLimitMet(median <= kMaxMedianMs)) {
        std::printf("world map: median page build over the limit\n");
        ok = false;
    }
    // Zero fails as well as two, since the page shown must have its background.
    if (backgrounds != 1) {
        std::printf("world map: not exactly one background held\n");
        ok = false;
    }
    // With nothing held at the start and 40 named icons, 40 references pass and 41 fail.
    if (collections > collectionsAtStart + onePage) {
        std::printf("world map: portrait collections held past one page's\n");
        ok = false;
    }
    // The 5 here must match the boss interval in LoadBigStory. The check shows that the chest rows
    // reached the page, so that the timed pages included them.
    if (chests != kStages / 5) {
        std::printf("world map: %d chests, expected one per boss (%d)\n", chests, kStages / 5);
        ok = false;
    }
    // No check returns early, so one run reports every limit that was passed.
    return ok ? 0 : 1;
}
