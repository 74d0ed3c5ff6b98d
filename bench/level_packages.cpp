// The lobby pass's package checks over a crowded cash store: 2,000 rows, 50 of them level-package
// products (the other rows diamonds), each with its level package row; 37 of those are month
// packages (index above 13), the rest level packages 1 to 3 and seasonal ones, all in the player's range.
//   first fill  the first pass after a login: the row cache filled by walking the whole table,
//               the offers' screens opened one per pass until none is due;
//   later pass  a lobby arrival once every due offer has been opened: the level and month checks
//               and the month button's query, on the row cache alone.
// Times are the main thread's own CPU clock, so they count one core's work.
//
//   bench_level_packages     (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: a later pass 50 µs median, and no walk of the whole table after the first fill (counted).
// Exits 1 past either (the time outside the short mode), 2 when the checks do not offer the rows.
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
#include "player/account/UserMain.h"
#include "shop/store/LevelPackageManager.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.f / 30.f;
constexpr int kRows = 2000;
constexpr int kPackages = 50;
constexpr int kPlayerLevel = 14;
constexpr double kMaxLaterUs = 50.0;
const int kLaterPasses = benchmode::Count(201, 5);

using benchclock::CpuMs;
using benchclock::Median;

// The package indices: the level and seasonal ones 1 to 13, the month ones from 14 on.
std::vector<int> PackageIndices() {
    std::vector<int> out;
    for (int i = 1; i <= 13; ++i) out.push_back(i);
    for (int i = 14; (int)out.size() < kPackages; ++i) out.push_back(i);
    return out;
}

// Table 11: diamonds rows with the package products spread among them, one every 40 rows.
JsonValue StoreTable(const std::vector<int>& packages) {
    JsonValue rows = JsonValue::array();
    size_t next = 0;
    for (int r = 0; r < kRows; ++r) {
        if (r % (kRows / kPackages) == 7 && next < packages.size()) {
            const int index = packages[next++];
            rows.push_back(JsonValue::array({65, index, 1, 0, 100, 10, "com.example.rpg.pkg" + std::to_string(index), 10}));
        } else {
            rows.push_back(JsonValue::array({1, 100 + r, 60, 0, 6, 99, "com.example.rpg.gem" + std::to_string(r), 99}));
        }
    }
    return JsonValue{{"TableId", 11}, {"Value", rows}};
}

// Table 45: one row per package, every one open to the player's level.
JsonValue PackageTable(const std::vector<int>& packages) {
    JsonValue rows = JsonValue::array();
    for (int index : packages)
        rows.push_back(JsonValue::array({index, 1, 99, 2, 0, 100, 3, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    return JsonValue{{"TableId", 45}, {"Value", rows}};
}

// One lobby pass: the level check, then the month check, then the month button's query.
int Pass() {
    LevelPackageManager& packages = LevelPackageManager::instance();
    const bool level = packages.check_OpenLevelPackage();
    const bool month = !level && packages.checkMonthPackage();
    return (level || month ? 1 : 0) + (packages.getLastMonthPackageNum() > 0 ? 0 : 100);
}

}  // namespace

int main() {
    const std::vector<int> indices = PackageIndices();
    if (!benchscreens::OpenScreenWorld({{11, StoreTable(indices)}, {45, PackageTable(indices)}})) return 2;
    UserMain::instance().playerLv(kPlayerLevel);
    UserMain::instance().lvPkgBuyValue(0);
    LevelPackageManager& packages = LevelPackageManager::instance();
    UIManager& ui = UIManager::instance();

    // The first fill: passes until no offer is due, each screen closed again.
    const double t0 = CpuMs();
    int opened = 0;
    for (int pass = 0; pass < kPackages + 2; ++pass) {
        const int r = Pass();
        if (r >= 100) {
            std::fprintf(stderr, "level_packages: the month button offers nothing\n");
            return 2;
        }
        if (r == 0) break;
        ++opened;
        ui.release_AllUI();
        eng::Engine::instance().RunFrames(1, kDt);
    }
    const double firstMs = CpuMs() - t0;
    // Level packages 1 to 3 and the month packages; the seasonal ones have no opener in the pass.
    const int expected = 3 + (kPackages - 13);
    if (opened != expected || packages.storeList().size() != size_t(kPackages)) {
        std::fprintf(stderr, "level_packages: %d offers opened, not %d; %zu rows cached\n", opened, expected,
                     packages.storeList().size());
        return 2;
    }
    const int64_t walks = packages.tableWalks();

    std::vector<double> later;
    for (int i = 0; i < kLaterPasses; ++i) {
        const double s = CpuMs();
        const int r = Pass();
        later.push_back((CpuMs() - s) * 1000.0);
        if (r != 0) {
            std::fprintf(stderr, "level_packages: a later pass opened an offer or lost the month button\n");
            return 2;
        }
    }
    const int64_t laterWalks = packages.tableWalks() - walks;
    const double median = Median(later);
    std::printf("level_packages: %d store rows, %d package rows; first fill with %d offers opened %.2f ms (%lld walk)\n", kRows,
                kPackages, opened, firstMs, (long long)walks);
    std::printf("level_packages: later pass over %d runs, median %.2f us, largest %.2f us (limit %.0f us); %lld walks after "
                "the first fill (limit 0)\n",
                kLaterPasses, median, *std::max_element(later.begin(), later.end()), kMaxLaterUs, (long long)laterWalks);
    benchreport::MainFigure("later pass, median", median, " us", "<=", kMaxLaterUs);
    bool ok = true;
    if (laterWalks != 0) {
        std::printf("level_packages: a later pass walked the whole table\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(median <= kMaxLaterUs)) {
        std::printf("level_packages: the later pass is over the limit\n");
        ok = false;
    }
    ui.release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
