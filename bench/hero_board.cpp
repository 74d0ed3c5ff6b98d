// The hero comment board's redraw. The board of hero 11 holds a first page of its own: the
// player's post, 5 best posts and 295 normal posts (301 rows); the screen is redrawn 100 times
// as every vote or rating answer redraws it, then one more page of 10 posts is appended.
//
//   bench_hero_board          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the redraw time (median, largest) and the row widgets made or destroyed per redraw.
// Limits: median redraw within 10 ms (one core); no row widget made or destroyed by a redraw that
// adds no post; the appended page makes exactly its 10 rows and destroys none. Exits 1 past any
// (the time limit outside the short mode only), 2 when the board does not open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "screens/heroes/UI_UnitBoard.h"
#include "screens/heroes/UnitBoardMain.h"
#include "ui/UIManager.h"

namespace {

const int kRedraws = benchmode::Count(100, 5);
constexpr int kBest = 5;
constexpr int kNormal = 295;
constexpr int kPage = 10;
constexpr double kMaxMedianMs = 10.0;
constexpr float kDt = 1.f / 30.f;
constexpr int32_t kHero = 11;

// A post row as the server writes it: index, date, good, bad, level, name, text, language.
JsonValue Post(int32_t idx) {
    return JsonValue::array({idx, 20260000 + idx, idx % 7, idx % 3, 1 + idx % 60, "Writer" + std::to_string(idx),
                             "Comment number " + std::to_string(idx) + " @069# with an escape", 10});
}

JsonValue Rows(int32_t first, int n) {
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < n; ++i) rows.push_back(Post(first + i));
    return rows;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    UnitBoardMain& data = UnitBoardMain::instance();
    data.nTableID = kHero;
    JsonValue first = {{"MyBrd", {{"Data", JsonValue::array({Post(1)})}}},
                       {"BstLst", {{"Data", Rows(100, kBest)}}},
                       {"BrdLst", {{"Data", Rows(1000, kNormal)}}},
                       {"ItrInfo", 3.5}};
    data.reciveBoardData(first);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* board = dynamic_cast<UI_UnitBoard*>(UIManager::instance().FindUIBase(UI_InfoType::UnitBoard));
    const size_t rows = 1 + kBest + kNormal;
    if (!board || board->rows().size() != rows) {
        std::fprintf(stderr, "hero board: the board did not open with its %zu rows\n", rows);
        return 2;
    }

    std::vector<double> ms;
    int changed = 0;
    for (int i = 0; i < kRedraws; ++i) {
        const int made = board->rowsMade(), destroyed = board->rowsDestroyed();
        const auto t0 = std::chrono::steady_clock::now();
        board->refreshValue();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        changed += (board->rowsMade() - made) + (board->rowsDestroyed() - destroyed);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];

    // A further page: its rows only are made.
    const int made = board->rowsMade(), destroyed = board->rowsDestroyed();
    const auto a0 = std::chrono::steady_clock::now();
    board->reciveAddBoardList({{"BstLst", {{"Data", JsonValue::array()}}}, {"BrdLst", {{"Data", Rows(5000, kPage)}}}, {"ItrInfo", 3.5}});
    const auto a1 = std::chrono::steady_clock::now();
    const int pageMade = board->rowsMade() - made, pageDestroyed = board->rowsDestroyed() - destroyed;

    std::printf("hero board: %zu rows, %d redraws, median %.3f ms, largest %.3f ms (limit: median %.0f ms); "
                "%.2f row widgets made or destroyed per redraw (limit 0)\n",
                rows, kRedraws, median, ms.back(), kMaxMedianMs, double(changed) / double(kRedraws));
    std::printf("hero board: a page of %d appended in %.3f ms: %d rows made (limit %d), %d destroyed (limit 0), %zu rows now\n",
                kPage, std::chrono::duration<double, std::milli>(a1 - a0).count(), pageMade, kPage, pageDestroyed,
                board->rows().size());
    benchreport::MainFigure("redraw, median", median, " ms", "<=", kMaxMedianMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(median <= kMaxMedianMs)) {
        std::printf("hero board: the median redraw is over the limit\n");
        ok = false;
    }
    if (changed != 0) {
        std::printf("hero board: a redraw adding no post made or destroyed row widgets\n");
        ok = false;
    }
    if (pageMade != kPage || pageDestroyed != 0 || board->rows().size() != rows + size_t(kPage)) {
        std::printf("hero board: the appended page did not make exactly its rows\n");
        ok = false;
    }
    UIManager::instance().release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
