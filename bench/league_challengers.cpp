// The league's top players: a challenger-list reply of 300 challengers and 300 diamond players
// applied to the league's manager, then the main screen's challengers' tab shown (300 rows made and
// filled) and left again (the rows destroyed), 20 rounds, each switch a frame, timed on the main
// thread's CPU clock.
//
//   bench_league_challengers
//
// Prints the apply time (median, largest) and the tab switches' times (median, largest), each as a
// share of its limit. Limits: the apply within 5 ms (median), the largest switch within 50 ms. Exits 1 past
// either (time limits outside the short mode) or when the tab shows the wrong rows, 2 when the
// screen does not open.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "app/TimeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/league/ChallengerData.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/league/screens/UIColosseumOfBlood.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

constexpr double kMaxApplyMs = 5.0;
constexpr double kMaxSwitchMs = 50.0;
constexpr size_t kPlayers = 300;
constexpr float kDt = 1.f / 30.f;
const int kRounds = benchmode::Count(20, 1);

using benchclock::CpuMs;
using benchclock::Median;

// The 1806 reply's members: both lists keyed as the server keys them, names and guilds of varied
// lengths, ranks from 1 on.
JsonValue TopPlayers() {
    JsonValue challengers = JsonValue::object(), diamonds = JsonValue::object();
    for (size_t i = 0; i < kPlayers; ++i) {
        const int32_t rank = int32_t(i + 1);
        challengers["c" + std::to_string(i)] = {{"SerIdx", 1 + int32_t(i % 3)}, {"BldRk", rank},
                                                {"UserID", 900000 + int64_t(i)}, {"UserLv", 40 + int32_t(i % 30)},
                                                {"NkNm", "Challenger" + std::string(i % 7, 'x') + std::to_string(i)},
                                                {"GudNm", i % 4 == 0 ? std::string() : "Guild " + std::to_string(i % 50)},
                                                {"MonFP", 90000 - int32_t(i)}, {"BldCls", 6}, {"BdIdx", 1 + int32_t(i % 5)},
                                                {"RepMonIdx", 1 + int32_t(i % 12)}, {"BldP", 3000 - rank}};
        diamonds["d" + std::to_string(i)] = {{"SerIdx", 1 + int32_t(i % 3)}, {"BldRk", rank},
                                             {"UserID", 800000 + int64_t(i)}, {"UserLv", 40}, {"NkNm", "Diamond" + std::to_string(i)},
                                             {"GudNm", ""}, {"MonFP", 50000}, {"BldCls", 5}, {"BdIdx", 1},
                                             {"RepMonIdx", 2}, {"BldP", 2000 - rank}};
    }
    return {{"ResultCode", 0}, {"ChallengerLst", challengers}, {"DiaLst", diamonds}};
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    eng::Object::Create("PopUpManager")->AddComponent<PopUpManager>();
    // The clock the lists' refresh time and the screen's countdowns read.
    eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
    const JsonValue reply = TopPlayers();
    ColosseumOfBloodManager& league = ColosseumOfBloodManager::instance();
    UIManager& ui = UIManager::instance();
    ui.addUIMenu(UI_InfoType::ColosseumOfBlood);
    auto* screen = dynamic_cast<UIColosseumOfBlood*>(ui.FindUIBase(UI_InfoType::ColosseumOfBlood));
    if (!screen) {
        std::fprintf(stderr, "league_challengers: the league's main screen did not open\n");
        return 2;
    }
    eng::Engine::instance().RunFrames(2, kDt);

    std::vector<double> applies, switches;
    bool right = true;
    for (int r = 0; r < kRounds; ++r) {
        const double a0 = CpuMs();
        league.ReceiveBloodsChallengersList(reply);
        applies.push_back(CpuMs() - a0);
        right = right && league.ChallengerDataList().size() == kPlayers && league.DiamondDataList().size() == kPlayers;

        const double s0 = CpuMs();
        screen->OnClickChallengerTab();
        eng::Engine::instance().RunFrames(1, kDt);
        switches.push_back(CpuMs() - s0);
        right = right && screen->challengerItemList.size() == kPlayers && !screen->isLeagueInfo;
        if (!screen->challengerItemList.empty()) {
            const ChallengerData* last = screen->challengerItemList.back().get()->data();
            right = right && last && last->leagueRank == int32_t(kPlayers);
        }

        const double l0 = CpuMs();
        screen->OnClickLeagueTab();
        eng::Engine::instance().RunFrames(1, kDt);
        switches.push_back(CpuMs() - l0);
        right = right && screen->challengerItemList.empty() && screen->isLeagueInfo;
    }
    const double applyMedian = Median(applies);
    const double applyLargest = *std::max_element(applies.begin(), applies.end());
    const double switchMedian = Median(switches);
    const double switchLargest = *std::max_element(switches.begin(), switches.end());
    std::printf("league_challengers: %zu challengers and %zu diamond players applied over %d runs, median %.3f ms, largest %.3f ms "
                "(%.2f of the %.0f ms limit)\n",
                kPlayers, kPlayers, kRounds, applyMedian, applyLargest, applyMedian / kMaxApplyMs, kMaxApplyMs);
    std::printf("league_challengers: %zu tab switches, median %.2f ms, largest %.2f ms (%.2f of the %.0f ms limit)\n",
                switches.size(), switchMedian, switchLargest, switchLargest / kMaxSwitchMs, kMaxSwitchMs);
    benchreport::MainFigure("challengers' tab switch, largest", switchLargest, " ms", "<=", kMaxSwitchMs);
    bool ok = true;
    if (!right) {
        std::printf("league_challengers: the lists or the tab's rows ended wrong\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(applyMedian <= kMaxApplyMs)) {
        std::printf("league_challengers: the apply over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(switchLargest <= kMaxSwitchMs)) {
        std::printf("league_challengers: a tab switch over the limit\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
