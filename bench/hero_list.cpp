// The hero list screen's build and its filter and sort presses. The account holds every hero of
// the fixture hero table (69 rows; owned, two of every seven collecting pieces), the list is built
// from its screen's opening, then 60 presses go round the four job buttons and the three sort
// buttons (each re-sorts and re-places the existing cards).
//
//   bench_hero_list          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// A second case: the party screen's hero list holding 100 heroes (the hero table grown to 128 rows
// by copies of its heroes), sorted and placed under every filter in turn, 60 presses.
//
// Prints the build time, the time per press (median, largest) and the cards made or destroyed by
// the presses, for both lists. Limits: build within 40 ms; median press within 1 ms; no card or
// icon made or destroyed by a press; the party list shows exactly the heroes of the filter's job
// (all of them under All and BattlePoint). Exits 1 past any (the time limits outside the short mode
// only), 2 when a list does not open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "data/rows/HeroTables.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "ui/widgets/Unit_IconObj.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitList.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/Unit_CardObj.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

const int kPresses = benchmode::Count(60, 14);
constexpr double kMaxBuildMs = 40.0;
constexpr double kMaxMedianPressMs = 1.0;
constexpr float kDt = 1.f / 30.f;

constexpr int kPartyHeroes = 100;
constexpr int kHeroTableRows = 128;

std::set<const Unit_CardObj*> Cards(const UI_UnitList& list) {
    std::set<const Unit_CardObj*> out;
    for (const auto& ref : GameData::m_aUnitList) out.insert(ref.get());
    for (const auto& ref : list.unsummonedList()) out.insert(ref.get());
    return out;
}

// The party screen's list under its five filters; false past a limit.
bool PartyListCase() {
    // The hero table grown to 128 rows by copies of its heroes, 100 of them held.
    std::map<int, int> byJob = benchscreens::OpenGrownHeroWorld(kHeroTableRows, kPartyHeroes);
    if (byJob.empty()) return false;
    int held = 0;
    for (const auto& [job, n] : byJob) held += n;
    GameData::SelectStage = StageData(69);
    UIManager::instance().addUIMenu(UI_InfoType::NormalStageSetPartyEnter);
    eng::Engine::instance().RunFrames(1, kDt);
    auto* party = dynamic_cast<UI_NormalStgEnterSetParty*>(UIManager::instance().FindUIBase(UI_InfoType::NormalStageSetPartyEnter));
    if (!party || party->heroIcons().size() != size_t(held)) {
        std::fprintf(stderr, "party list: the party screen did not list the %d heroes\n", held);
        return false;
    }
    auto icons = [party] {
        std::set<const Unit_IconObj*> out;
        for (const auto& ref : party->heroIcons()) out.insert(ref.get());
        return out;
    };
    const std::set<const Unit_IconObj*> before = icons();
    const int filters[] = {int(EnterUISortType::Tanker), int(EnterUISortType::Dealer), int(EnterUISortType::Supporter),
                           int(EnterUISortType::BattlePoint), int(EnterUISortType::All)};
    std::vector<double> ms;
    int wrongShown = 0;
    for (int i = 0; i < kPresses; ++i) {
        const int filter = filters[size_t(i) % std::size(filters)];
        const auto t0 = std::chrono::steady_clock::now();
        party->click_TypeBtn(filter);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        int shown = 0;
        for (const auto& ref : party->heroIcons()) shown += ref->object()->activeSelf() ? 1 : 0;
        const bool every = filter == int(EnterUISortType::All) || filter == int(EnterUISortType::BattlePoint);
        if (shown != (every ? held : byJob[filter])) ++wrongShown;
    }
    const std::set<const Unit_IconObj*> after = icons();
    size_t changed = 0;
    for (const Unit_IconObj* c : after) changed += !before.count(c);
    for (const Unit_IconObj* c : before) changed += !after.count(c);
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("party list: %d heroes of a %d-row table, %d presses over the five filters, median %.3f ms, largest %.3f ms "
                "(limit: median %.1f ms); %zu icons made or destroyed (limit 0); %d presses showing the wrong heroes (limit 0)\n",
                held, kHeroTableRows, kPresses, median, ms.back(), kMaxMedianPressMs, changed, wrongShown);
    bool ok = true;
    if (!benchmode::TimeLimitMet(median <= kMaxMedianPressMs)) {
        std::printf("party list: the median press is over the limit\n");
        ok = false;
    }
    if (changed || wrongShown) {
        std::printf("party list: a press made or destroyed icons or showed the wrong heroes\n");
        ok = false;
    }
    UIManager::instance().release_AllUI();
    return ok;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;

    UserMain& account = UserMain::instance();
    account.playerLv(20);
    int n = 0;
    for (const auto& [tableId, row] : TableDataManager::instance().Dic_UnitTable) {
        (void)row;
        if (n % 7 < 2) account.set_UpdateUnitPiece(tableId, n % 5);
        else account.set_UnitData(tableId, UnitData(tableId, 1 + n % 7, 10 + n % 50, 0, 1 + n % 12, nullptr, 0, 0, 0, nullptr));
        ++n;
    }
    const auto b0 = std::chrono::steady_clock::now();
    UIManager::instance().addUIMenu(UI_InfoType::UnitUI);
    const auto b1 = std::chrono::steady_clock::now();
    eng::Engine::instance().RunFrames(1, kDt);
    auto* list = dynamic_cast<UI_UnitList*>(UIManager::instance().FindUIBase(UI_InfoType::UnitUI));
    if (!list || GameData::m_aUnitList.empty()) {
        std::fprintf(stderr, "hero list: the list did not open\n");
        return 2;
    }
    const double buildMs = std::chrono::duration<double, std::milli>(b1 - b0).count();
    std::vector<tk::TouchItem*> buttons;
    for (const eng::Ref<eng::Object>& b : list->m_aBtn_Type) buttons.push_back(b->GetComponent<tk::TouchItem>());
    for (const eng::Ref<eng::Object>& b : list->m_aBtn_Sort) buttons.push_back(b->GetComponent<tk::TouchItem>());
    const std::set<const Unit_CardObj*> before = Cards(*list);
    std::vector<double> ms;
    for (int i = 0; i < kPresses; ++i) {
        tk::TouchItem* b = buttons[size_t(i) % buttons.size()];
        const auto t0 = std::chrono::steady_clock::now();
        b->FireClick();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const std::set<const Unit_CardObj*> after = Cards(*list);
    size_t changed = 0;
    for (const Unit_CardObj* c : after) changed += !before.count(c);
    for (const Unit_CardObj* c : before) changed += !after.count(c);
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("hero list: %zu cards (%zu known, %zu never met) built in %.3f ms (limit %.0f ms)\n", before.size(),
                GameData::m_aUnitList.size(), list->unsummonedList().size(), buildMs, kMaxBuildMs);
    std::printf("hero list: %d presses, median %.3f ms, largest %.3f ms (limit: median %.1f ms); %zu cards made or destroyed (limit 0)\n",
                kPresses, median, ms.back(), kMaxMedianPressMs, changed);
    benchreport::MainFigure("hero list press, median", median, " ms", "<=", kMaxMedianPressMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(buildMs <= kMaxBuildMs)) {
        std::printf("hero list: the build is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(median <= kMaxMedianPressMs)) {
        std::printf("hero list: the median press is over the limit\n");
        ok = false;
    }
    if (changed) {
        std::printf("hero list: a press made or destroyed cards\n");
        ok = false;
    }
    GameData::m_aUnitList.clear();
    UIManager::instance().release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    const bool partyOk = PartyListCase();
    return ok && partyOk ? 0 : 1;
}
