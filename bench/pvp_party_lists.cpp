// The two PvP party screens on an account of 100 heroes (the hero table grown to 128 rows by copies
// of its heroes): the fifteen-unit arena's (62) and the league's (112). Each screen is opened, then
// 60 presses go round its four filters (each re-sorts and re-places the existing icons) and 15 taps
// put heroes in and take them out again.
//
//   bench_pvp_party_lists          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints, per screen, the build time and the press and tap times (median, largest) and the icons
// made or destroyed by the presses. Limits: build within 40 ms; median press within 1 ms; no icon
// made or destroyed by a filter press. Exits 1 past any (the time limits outside the short mode
// only), 2 when a screen does not open with every hero or a tap does not put a hero in or out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "engine/Engine.h"
#include "modes/arena15/screens/RankBattle15PartySet.h"
#include "modes/league/screens/ColosseumOfBloodPartySet.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

const int kPresses = benchmode::Count(60, 12);
const int kTaps = benchmode::Count(15, 5);
constexpr double kMaxBuildMs = 40.0;
constexpr double kMaxMedianPressMs = 1.0;
constexpr float kDt = 1.f / 30.f;
constexpr int kHeroes = 100;
constexpr int kHeroTableRows = 128;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Largest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

struct Screen {
    const char* name;
    UI_InfoType kind;
    // The screen's hero icons (the list it filters).
    std::function<const std::vector<eng::Ref<Unit_IconObj>>*(UIBase*)> icons;
    std::function<void(UIBase*, int)> press;  // filter button 0..3
};

// A tap on the hero's icon as the player's touch gives it.
void Tap(Unit_IconObj* icon) {
    eng::Object* o = icon ? icon->touchObject() : nullptr;
    if (tk::TouchItem* t = o ? o->GetComponent<tk::TouchItem>() : nullptr) t->FireClick();
}

struct Figures {
    int verdict = 0;  // 0: within the limits, 1: past one, 2: the screen did not open
    double medianPress = 0.0;
};

Figures Run(const Screen& s) {
    UIManager& ui = UIManager::instance();
    const auto b0 = std::chrono::steady_clock::now();
    ui.addUIMenu(s.kind);
    eng::Engine::instance().RunFrames(1, kDt);  // its first frame counted with it
    const auto b1 = std::chrono::steady_clock::now();
    UIBase* screen = ui.FindUIBase(s.kind);
    const auto* list = screen ? s.icons(screen) : nullptr;
    if (!list || list->size() != size_t(kHeroes)) {
        std::fprintf(stderr, "%s: the screen did not list the %d heroes\n", s.name, kHeroes);
        return {2, 0.0};
    }
    auto icons = [&] {
        std::set<const Unit_IconObj*> out;
        for (const auto& ref : *list) out.insert(ref.get());
        return out;
    };
    const std::set<const Unit_IconObj*> before = icons();
    std::vector<double> press, tap;
    for (int i = 0; i < kPresses; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        s.press(screen, i % 4);
        press.push_back(Ms(t0, std::chrono::steady_clock::now()));
    }
    const std::set<const Unit_IconObj*> after = icons();
    size_t changed = 0;
    for (const Unit_IconObj* c : after) changed += !before.count(c);
    for (const Unit_IconObj* c : before) changed += !after.count(c);
    // In and out again: the same hero twice, then the next; each tap must turn the hero's tick.
    int untoggled = 0;
    for (int i = 0; i < kTaps; ++i) {
        Unit_IconObj* icon = (*list)[size_t(i / 2) % list->size()].get();
        const bool was = icon->m_bIsSelect;
        const auto t0 = std::chrono::steady_clock::now();
        Tap(icon);
        tap.push_back(Ms(t0, std::chrono::steady_clock::now()));
        untoggled += icon->m_bIsSelect == was ? 1 : 0;
    }
    if (untoggled) {
        std::fprintf(stderr, "%s: %d of %d taps left the hero as it was\n", s.name, untoggled, kTaps);
        return {2, 0.0};
    }
    const double build = Ms(b0, b1), median = Median(press);
    std::printf("%s: %d heroes of a %d-row table, built in %.3f ms (limit %.0f ms)\n", s.name, kHeroes, kHeroTableRows,
                build, kMaxBuildMs);
    std::printf("%s: %d filter presses, median %.3f ms, largest %.3f ms (limit: median %.1f ms); %zu icons made or "
                "destroyed (limit 0)\n",
                s.name, kPresses, median, Largest(press), kMaxMedianPressMs, changed);
    std::printf("%s: %d taps in and out, median %.3f ms, largest %.3f ms\n", s.name, kTaps, Median(tap), Largest(tap));
    int verdict = 0;
    if (!benchmode::TimeLimitMet(build <= kMaxBuildMs)) {
        std::printf("%s: the build is over the limit\n", s.name);
        verdict = 1;
    }
    if (!benchmode::TimeLimitMet(median <= kMaxMedianPressMs)) {
        std::printf("%s: the median press is over the limit\n", s.name);
        verdict = 1;
    }
    if (changed) {
        std::printf("%s: a filter press made or destroyed icons\n", s.name);
        verdict = 1;
    }
    ui.release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return {verdict, median};
}

}  // namespace

int main() {
    if (benchscreens::OpenGrownHeroWorld(kHeroTableRows, kHeroes).empty()) return 2;
    const Screen arena{"arena15 party (62)", UI_InfoType::RankBattle15_PartySet,
                       [](UIBase* s) { return &static_cast<UI_RankBattle15PartySet*>(s)->m_aUnitList; },
                       [](UIBase* s, int b) { static_cast<UI_RankBattle15PartySet*>(s)->click_TypeBtn(b); }};
    const Screen league{"league party (112)", UI_InfoType::ColosseumOfBloodPartySet,
                        [](UIBase* s) { return &static_cast<ColosseumOfBloodPartySet*>(s)->unitList; },
                        [](UIBase* s, int b) { static_cast<ColosseumOfBloodPartySet*>(s)->OnClickFilter(b); }};
    const Figures a = Run(arena);
    const Figures l = Run(league);
    if (a.verdict == 2 || l.verdict == 2) return 2;
    benchreport::MainFigure("filter press median, the slower screen", std::max(a.medianPress, l.medianPress), " ms", "<=",
                            kMaxMedianPressMs);
    return a.verdict || l.verdict ? 1 : 0;
}
