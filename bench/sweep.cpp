// The sweep screens at scale, in two parts.
// 1. The quick sweep's elite tab over 40 worlds of 10 stages: the columns built (a tab change), then
//    refreshed (coming back to the screen); median of the rounds.
// 2. A sweep of 10 runs of 20 items each: the reply applied and turned into rows, then the reveal's
//    frames to the OK button. Baseline: 200 item icons made and filled alone, the landed icon's
//    cost of the rows' icons.
//
// Limits: the tab built within 100 ms and refreshed within 16 ms; the reply to rows within 50 ms;
// no allocation in a reveal frame that shows no new icon (nor follows one that did: the icons it
// showed start then). It exits 1 past any.
//   bench_sweep            (fixtures: $RPG_TESTDATA_DIR, else the source tree's testdata/)
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "data/context/GameContext.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/stages/QuickSweepUI.h"
#include "screens/stages/Result_Sweep.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

constexpr int kWorlds = 40;
constexpr int kStages = 10;
constexpr int kRuns = 10;
constexpr int kItemsPerRun = 20;
const int kRounds = benchmode::Count(15, 1);
constexpr double kMaxBuildMs = 100.0;
constexpr double kMaxRefreshMs = 16.0;
constexpr double kMaxReplyMs = 50.0;
constexpr float kDt = 1.f / 30.f;

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The stage and world tables with the fixture's Elite 1-3 row and elite world 1's row copied onto
// 40 worlds of 10 stages, next to the fixture's other stages and worlds.
bool BigEliteTables(std::map<int, JsonValue>& replaced, std::string& error) {
    JsonValue stages = benchtables::ReadTable(12), worlds = benchtables::ReadTable(9);
    if (!stages.is_object() || !worlds.is_object() || !stages.contains("Value") || !worlds.contains("Value")) {
        error = "no fixture tables under " + benchtables::TestData().string();
        return false;
    }
    const JsonValue* stage = benchtables::RowOf(stages, 4163);
    const JsonValue* world = benchtables::RowOf(worlds, 4160);
    if (!stage || !world) {
        error = "the fixture lacks stage 4163 or world 4160";
        return false;
    }
    const JsonValue stageRow = *stage, worldRow = *world;
    JsonValue stageRows = JsonValue::array(), worldRows = JsonValue::array();
    for (const JsonValue& r : stages["Value"])
        if (StageData(r[0].get<int32_t>()).dungeonType() != DungeonType::Elite) stageRows.push_back(r);
    for (const JsonValue& r : worlds["Value"])
        if (StageData(r[0].get<int32_t>()).dungeonType() != DungeonType::Elite) worldRows.push_back(r);
    for (int w = 1; w <= kWorlds; ++w) {
        JsonValue wr = worldRow;
        wr[0] = StageData::MakeStageIndex(DungeonType::Elite, w, 0);
        wr[8] = "Elite " + std::to_string(w);
        worldRows.push_back(wr);
        for (int s = 1; s <= kStages; ++s) {
            JsonValue row = stageRow;
            row[0] = StageData::MakeStageIndex(DungeonType::Elite, w, s);
            stageRows.push_back(row);
        }
    }
    replaced = {{9, JsonValue{{"TableId", 9}, {"Value", worldRows}}}, {12, JsonValue{{"TableId", 12}, {"Value", stageRows}}}};
    return true;
}

// Ten runs of twenty equipment materials each (ids 1…20), the first run's last one staked and won
// at x4; the reply's totals hold what the runs add.
JsonValue SweepReply() {
    JsonValue runs = JsonValue::array();
    for (int r = 0; r < kRuns; ++r) {
        JsonValue items = JsonValue::object();
        for (int i = 1; i <= kItemsPerRun; ++i) items[std::to_string(i)] = 2;
        JsonValue run = {{"DrGo", 300}, {"UpMtrLst", items}};
        if (r == 0) {
            run["RdChoCnt"] = 4;
            run["RdChoSuccess"] = true;
            run["RdCho"] = {{"UpMtrLst", {{"20", 1}}}};
        }
        runs.push_back(run);
    }
    JsonValue totals = JsonValue::array();
    for (int i = 1; i <= kItemsPerRun; ++i) totals.push_back(JsonValue::array({i, 2 * kRuns}));
    return {{"ResultCode", 0},
            {"UserInfo", {{"UserLv", 14}, {"UserExp", 2150}, {"WtBell", 40}}},
            {"Goods", JsonValue::array({JsonValue::array({3, 3000})})},
            {"UpMtrLst", totals},
            {"ClkList", runs}};
}

}  // namespace

int main() {
    std::map<int, JsonValue> tables;
    std::string error;
    if (!BigEliteTables(tables, error)) {
        std::fprintf(stderr, "sweep: %s\n", error.c_str());
        return 2;
    }
    if (!benchscreens::OpenScreenWorld(tables)) return 2;
    UserMain& account = UserMain::instance();
    account.playerLv(60);
    eng::Engine& engine = eng::Engine::instance();
    bool ok = true;

    // ---- 1. the quick sweep tab ----
    UIManager::instance().addUIMenu(UI_InfoType::QuickSweepUI);
    engine.RunFrames(2, kDt);
    auto* quick = dynamic_cast<QuickSweepUI*>(UIManager::instance().NowUiBase());
    if (!quick || quick->m_SweepWorldList.size() != size_t(kWorlds)) {
        std::fprintf(stderr, "sweep: the quick sweep did not open on %d worlds\n", kWorlds);
        return 2;
    }
    std::vector<double> build, refresh;
    size_t rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        quick->init_List(DungeonType::Elite);
        auto t1 = Clock::now();
        build.push_back(Ms(t0, t1));
        t0 = Clock::now();
        quick->refreshValue();
        t1 = Clock::now();
        refresh.push_back(Ms(t0, t1));
        engine.RunFrames(1, kDt);
    }
    for (const auto& column : quick->m_SweepWorldList) rows += column->m_SweepStageList.size();
    const double buildMs = Median(build), refreshMs = Median(refresh);
    std::printf("sweep: quick sweep tab of %zu worlds, %zu rows: built in %.2f ms (limit %.0f), refreshed in %.2f ms (limit %.0f)\n",
                quick->m_SweepWorldList.size(), rows, buildMs, kMaxBuildMs, refreshMs, kMaxRefreshMs);
    if (rows != size_t(kWorlds * kStages)) {
        std::printf("sweep: %zu rows, expected %d\n", rows, kWorlds * kStages);
        ok = false;
    }
    if (!benchmode::TimeLimitMet(buildMs <= kMaxBuildMs && refreshMs <= kMaxRefreshMs)) {
        std::printf("sweep: the quick sweep tab is over its limit\n");
        ok = false;
    }
    UIManager::instance().release_UI();
    engine.RunFrames(2, kDt);

    // ---- 2. a 10-run sweep ----
    const JsonValue reply = SweepReply();
    // The baseline: as many item icons as the runs show, made and filled alone.
    std::vector<double> baseline, toRows;
    for (int round = 0; round < kRounds; ++round) {
        eng::Object* parent = eng::Object::Create("IconParent");
        const auto t0 = Clock::now();
        for (int i = 0; i < kRuns * kItemsPerRun; ++i)
            if (Item_IconObj* icon = UIManager::instance().MakeItemIconObj(parent, eng::Vector3::zero())) {
                icon->set_IconData(MoneyType::UpMtr, 1 + i % kItemsPerRun);
                icon->set_HaveNum(2);
            }
        baseline.push_back(Ms(t0, Clock::now()));
        eng::Object::DestroyImmediate(parent);
    }
    Result_Sweep* sweep = nullptr;
    for (int round = 0; round < kRounds; ++round) {
        if (sweep) eng::Object::DestroyImmediate(sweep->object());
        eng::Object* o = tk::Layouts::Instantiate(UIManager::LayoutPath(UI_InfoType::ResultSweep));
        sweep = o ? o->GetComponent<Result_Sweep>() : nullptr;
        if (!sweep) {
            std::fprintf(stderr, "sweep: no sweep result screen\n");
            return 2;
        }
        sweep->m_nUseTicketNum = kRuns;
        sweep->m_StageData = StageData(DungeonType::Elite, 1, 3);
        const auto t0 = Clock::now();
        sweep->recive_UseTicket(reply);
        toRows.push_back(Ms(t0, Clock::now()));
    }
    const double baseMs = Median(baseline), rowsMs = Median(toRows);
    std::printf("sweep: %d runs of %d items: reply to rows in %.2f ms (limit %.0f); %d icons alone %.2f ms (x%.2f of the baseline)\n",
                kRuns, kItemsPerRun, rowsMs, kMaxReplyMs, kRuns * kItemsPerRun, baseMs, baseMs > 0 ? rowsMs / baseMs : 0.0);
    if (sweep->m_SweepItemList.size() != size_t(kRuns)) {
        std::printf("sweep: %zu rows, expected %d\n", sweep->m_SweepItemList.size(), kRuns);
        ok = false;
    }
    benchreport::MainFigure("reply to rows", rowsMs, " ms", "<=", kMaxReplyMs);
    if (!benchmode::TimeLimitMet(rowsMs <= kMaxReplyMs)) {
        std::printf("sweep: the reply to rows is over its limit\n");
        ok = false;
    }

    // The reveal at 120 frames a second, so that frames fall between the icons' 0.02 s steps: those
    // that show nothing new (no icon, card or row, not the OK button), after a frame that showed
    // nothing new either (whose shown objects start in the next), allocate nothing.
    auto shown = [sweep] {
        size_t n = 0;
        for (const auto& row : sweep->m_SweepItemList) {
            n += row->object()->activeSelf() ? 1 : 0;
            for (const auto& icon : row->icons()) n += icon->object()->activeSelf() ? 1 : 0;
            for (const auto& card : row->m_RandomChoiceItemList) n += card->object()->activeSelf() ? 1 : 0;
        }
        for (const eng::Component* row : {static_cast<eng::Component*>(sweep->m_BonusListItem.get()),
                                          static_cast<eng::Component*>(sweep->m_TotalListItem.get())})
            n += row && row->object()->activeSelf() ? 1 : 0;
        return n + (sweep->aniState() == Result_Sweep::AniState::End ? 1 : 0);
    };
    constexpr float kRevealDt = 1.f / 120.f;
    int frames = 0, quietFrames = 0;
    unsigned long long quietAllocations = 0;
    bool previousShowed = true;
    while (sweep->aniState() != Result_Sweep::AniState::End && frames < 5000) {
        const size_t before = shown();
        benchalloc::ResetAllocations();
        benchalloc::StartCounting();
        engine.Step(kRevealDt);
        benchalloc::StopCounting();
        const unsigned long long n = benchalloc::Allocations();
        ++frames;
        // A frame right after one that showed something runs the shown objects' start.
        const bool showed = shown() != before;
        // The first row's frames warm the engine's lists; from the second on, frames are judged.
        if (!showed && !previousShowed && sweep->m_nSweepAniCount >= 1) {
            ++quietFrames;
            quietAllocations += n;
        }
        previousShowed = showed;
    }
    std::printf("sweep: reveal in %d frames, %d without a new icon: %llu allocation(s) in them (limit 0)\n", frames, quietFrames,
                quietAllocations);
    if (sweep->aniState() != Result_Sweep::AniState::End) {
        std::printf("sweep: the reveal did not end\n");
        ok = false;
    }
    if (quietFrames == 0) {
        std::printf("sweep: no reveal frame without a new icon to judge\n");
        ok = false;
    }
    if (quietAllocations != 0) {
        std::printf("sweep: frames without a new icon allocate\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
