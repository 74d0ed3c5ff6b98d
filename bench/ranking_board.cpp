// The ranking screen on the arena's live board: a 150-row reply applied and drawn on the screen
// (the board's 100 rows cut, the own row first, the pool's rows drawn), then the list scrolled from
// its top to its bottom in 1 px steps, a frame per step, timed on the main thread's CPU clock.
//
//   bench_ranking_board     (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: apply and draw 20 ms (median of the rounds), the largest scroll frame 4 ms. Exits 1 past
// either (time limits outside the short mode) or when the rows end wrong, 2 when the screen does
// not open.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "NetRecorder.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/ranking/screens/RankingList_Obj.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "platform/Files.h"
#include "toolkit/ScrollArea.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

constexpr double kMaxApplyMs = 20.0;
constexpr double kMaxScrollFrameMs = 4.0;
constexpr float kDt = 1.f / 30.f;
const int kRounds = benchmode::Count(50, 1);

using benchclock::CpuMs;
using benchclock::Median;

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    JsonValue file;
    const auto path = benchtables::TestData() / "server" / "ranking" / "RnRkLiveLst.json";
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text || !JsonParse(*text, file) || !file.contains("Data")) {
        std::fprintf(stderr, "ranking_board: no live board fixture at %s\n", path.string().c_str());
        return 2;
    }
    const JsonValue reply = file["Data"];
    NetRecorder net;
    eng::Object::Create("PopUpManager")->AddComponent<PopUpManager>();
    UIManager& ui = UIManager::instance();
    ui.Open<UI_Ranking>({RankingTabType::RankBattle});
    auto* screen = dynamic_cast<UI_Ranking*>(ui.FindUIBase(UI_InfoType::Ranking_Main));
    if (!screen || !screen->rowScroll()) {
        std::fprintf(stderr, "ranking_board: the screen did not open\n");
        return 2;
    }
    RankBattleManager& arena = RankBattleManager::instance();
    tk::ScrollArea& area = *screen->rowScroll();

    std::vector<double> applies, frames;
    size_t rows = 0;
    bool right = true;
    for (int r = 0; r < kRounds; ++r) {
        if (r > 0) {
            arena.removeBattleTimeKey();
            screen->setRanking();
        }
        const double t0 = CpuMs();
        net.deliverNext(reply);
        eng::Engine::instance().RunFrames(1, kDt);
        applies.push_back(CpuMs() - t0);
        rows = arena.getRankList(RankingTabType::RankBattle, RankingSmallTabType::RealTimeRanking)->size();
        const int last = int(area.maxScroll());
        for (int pos = 1; pos <= last; ++pos) {
            const double f0 = CpuMs();
            area.SetScroll(float(pos));
            eng::Engine::instance().RunFrames(1, kDt);
            frames.push_back(CpuMs() - f0);
        }
        std::set<int32_t> drawn;
        for (const auto& row : screen->rows()) drawn.insert(row.get()->ListIndex);
        right = right && rows == 100 && drawn == std::set<int32_t>{94, 95, 96, 97, 98, 99};
    }
    const double applyMedian = Median(applies);
    const double largest = frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
    const double frameMedian = Median(frames);
    std::printf("ranking_board: %zu rows; apply and draw over %d runs, median %.2f ms, largest %.2f ms (%.2f of the %.0f ms limit)\n",
                rows, kRounds, applyMedian, *std::max_element(applies.begin(), applies.end()), applyMedian / kMaxApplyMs,
                kMaxApplyMs);
    std::printf("ranking_board: %zu scroll frames, median %.4f ms, largest %.3f ms (%.2f of the %.0f ms limit)\n",
                frames.size(), frameMedian, largest, largest / kMaxScrollFrameMs, kMaxScrollFrameMs);
    benchreport::MainFigure("150-row board applied and drawn, median", applyMedian, " ms", "<=", kMaxApplyMs);
    bool ok = true;
    if (!right) {
        std::printf("ranking_board: the board ended with the wrong rows drawn\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(applyMedian <= kMaxApplyMs)) {
        std::printf("ranking_board: apply and draw over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(largest <= kMaxScrollFrameMs)) {
        std::printf("ranking_board: a scroll frame over the limit\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
