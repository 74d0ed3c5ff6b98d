// The missions over a crowded account: 2,000 missions of its own mission table, 500 of each of
// the daily, weekly and monthly kinds and 500 permanent ones, each with a goal of 10.
//   progress  a reply's 1,000 progress entries (250 of each kind, 200 of them reaching their
//             goal) applied by the mission manager, with no screen open (so no banner), the lists
//             re-sorted and the badge told;
//   opening   the mission screen's first opening on the daily tab (500 rows made), and its frame;
//   tab       a change from the daily tab to the weekly tab (500 pooled rows filled), and its frame.
// Times are the main thread's own CPU clock (medians), so they count one core's work.
//
//   bench_missions           (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: progress 10 ms, opening 150 ms, tab change 50 ms. Exits 1 past any (outside the short
// mode), 2 when the manager or the screen does not hold the missions.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "events/missions/MissionManager.h"
#include "events/missions/screens/MissionMainUI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.f / 30.f;
constexpr int kPerKind = 500;
constexpr int kGoal = 10;
constexpr int kEntries = 1000;
constexpr int kClearing = 200;
constexpr double kMaxProgressMs = 10.0;
constexpr double kMaxOpeningMs = 150.0;
constexpr double kMaxTabMs = 50.0;
const int kProgressRuns = benchmode::Count(15, 1);
const int kOpenings = benchmode::Count(7, 1);
const int kTabChanges = benchmode::Count(15, 1);

using benchclock::CpuMs;
using benchclock::Median;

// Daily, weekly, monthly and the permanent kind OneTime.
constexpr int kKinds[4] = {0, 1, 2, 3};

// The packed mission index: kind, main category from 1, sub category.
int32_t MissionIndex(int kind, int n) { return (kind << 13) | ((1 + n / 128) << 7) | (n % 128); }

// Table 13's rows: index, code, previous mission, goal, reward kind (gold), reward item, amount,
// progress shown, team experience.
JsonValue MissionTable() {
    JsonValue rows = JsonValue::array();
    for (int kind : kKinds)
        for (int n = 0; n < kPerKind; ++n) rows.push_back(JsonValue::array({MissionIndex(kind, n), 1, 0, kGoal, 3, 0, 100 + n, 1, n % 2 ? 10 : 0}));
    return JsonValue{{"TableId", 13}, {"Value", rows}};
}

// The full load's rows: every mission open, none counted.
JsonValue MissionRows() {
    JsonValue rows = JsonValue::array();
    for (int kind : kKinds)
        for (int n = 0; n < kPerKind; ++n) rows.push_back(JsonValue::array({MissionIndex(kind, n), 0, 0}));
    return rows;
}

// 250 entries of each kind; the first 50 of each reach the goal, the rest stop at half of it.
JsonValue ProgressEntries() {
    JsonValue entries = JsonValue::array();
    for (int kind : kKinds)
        for (int n = 0; n < kEntries / 4; ++n)
            entries.push_back(JsonValue::array({MissionIndex(kind, n), n < kClearing / 4 ? kGoal : kGoal / 2}));
    return entries;
}

void LoadMissions(const JsonValue& rows) {
    MissionManager& missions = MissionManager::instance();
    missions.reset();
    missions.setMissionData(rows);
    missions.set_MissionSpDungeonData(JsonValue::array({JsonValue::array({0, 5, 2, 0}), JsonValue::array({1, 10, 0, 0}),
                                                        JsonValue::array({2, 20, 0, 0})}));
}

size_t ClearCount() {
    size_t n = 0;
    for (int kind : kKinds)
        for (const MissionData& m : MissionManager::instance().get_MissionList(static_cast<MissionType>(kind)))
            if (m.sta() == MissionSta::Clear) ++n;
    return n;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld({{13, MissionTable()}})) return 2;
    MissionManager& missions = MissionManager::instance();
    const JsonValue rows = MissionRows();
    const JsonValue entries = ProgressEntries();

    std::vector<double> progress;
    for (int i = 0; i < kProgressRuns; ++i) {
        LoadMissions(rows);
        const double t0 = CpuMs();
        missions.updateMissionData(entries);
        progress.push_back(CpuMs() - t0);
        if (ClearCount() != size_t(kClearing)) {
            std::fprintf(stderr, "missions: %zu missions cleared, not %d\n", ClearCount(), kClearing);
            return 2;
        }
    }

    UIManager& ui = UIManager::instance();
    std::vector<double> openings;
    for (int i = 0; i < kOpenings; ++i) {
        const double t0 = CpuMs();
        ui.addUIMenu(UI_InfoType::MissionList_Mission);
        eng::Engine::instance().RunFrames(1, kDt);
        openings.push_back(CpuMs() - t0);
        auto* screen = dynamic_cast<MissionMainUI*>(ui.FindUIBase(UI_InfoType::MissionList_Mission));
        const size_t shown = screen ? screen->shownRows().size() : 0;
        if (!screen || screen->SelectMenuIndex() != 0 || shown != size_t(kPerKind)) {
            std::fprintf(stderr, "missions: the daily tab shows %zu rows, not %d\n", shown, kPerKind);
            return 2;
        }
        if (i + 1 < kOpenings) {
            ui.release_AllUI();
            eng::Engine::instance().RunFrames(2, kDt);
        }
    }
    auto* screen = dynamic_cast<MissionMainUI*>(ui.FindUIBase(UI_InfoType::MissionList_Mission));
    if (!screen) return 2;
    std::vector<double> changes;
    for (int i = 0; i < kTabChanges; ++i) {
        screen->TouchTapBtn(0);
        eng::Engine::instance().RunFrames(1, kDt);
        const double t0 = CpuMs();
        screen->TouchTapBtn(1);
        eng::Engine::instance().RunFrames(1, kDt);
        changes.push_back(CpuMs() - t0);
        if (screen->shownRows().size() != size_t(kPerKind)) {
            std::fprintf(stderr, "missions: the weekly tab shows %zu rows\n", screen->shownRows().size());
            return 2;
        }
    }

    const double applied = Median(progress), opening = Median(openings), change = Median(changes);
    std::printf("missions: %d progress entries (%d clearing) over %d missions, %d runs, median %.2f ms, largest %.2f ms "
                "(limit %.0f ms)\n",
                kEntries, kClearing, 4 * kPerKind, kProgressRuns, applied, *std::max_element(progress.begin(), progress.end()),
                kMaxProgressMs);
    std::printf("missions: first opening on the %d-row daily tab over %d runs, median %.2f ms, largest %.2f ms (limit %.0f ms)\n",
                kPerKind, kOpenings, opening, *std::max_element(openings.begin(), openings.end()), kMaxOpeningMs);
    std::printf("missions: change to the %d-row weekly tab over %d runs, median %.2f ms, largest %.2f ms (limit %.0f ms)\n",
                kPerKind, kTabChanges, change, *std::max_element(changes.begin(), changes.end()), kMaxTabMs);
    benchreport::MainFigure("first opening, median", opening, " ms", "<=", kMaxOpeningMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(applied <= kMaxProgressMs)) {
        std::printf("missions: the progress reply is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(opening <= kMaxOpeningMs)) {
        std::printf("missions: the first opening is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(change <= kMaxTabMs)) {
        std::printf("missions: the tab change is over the limit\n");
        ok = false;
    }
    ui.release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
