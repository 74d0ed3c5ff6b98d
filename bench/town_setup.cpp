// The town's room set-up screen on 300 owned heroes: its first bring-in (the hero list made,
// sorted and placed, the power order and the busy locks) and 60 presses round its four job
// filters (each re-places the icons it made). The hero table is grown to 300 rows by copies of its
// heroes; every hero is held.
//
//   bench_town_setup          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the bring-in against as many bare icons made and filled, and the time per press (median,
// largest) with the icons made or destroyed by the presses, all on the main thread's CPU clock.
// Limits: the bring-in within 3 times the bare icons or within 30 ms; a median press within 2 ms;
// no icon made or destroyed by a press. Exits 1 past any (the time limits outside the short mode
// only), 2 when the screen does not open.
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/town/TownManager.h"
#include "social/town/screens/UI_TownMakeUI.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

constexpr int kHeroes = 300;
const int kPresses = benchmode::Count(60, 8);
constexpr double kBringInTimes = 3.0, kBringInMs = 30.0, kMaxMedianPressMs = 2.0;
constexpr float kDt = 1.f / 30.f;

// The bare work the list cannot avoid: one icon made and filled per hero.
double BareIconsMs() {
    eng::Object* parent = eng::Object::Create("BareIcons");
    UIManager& ui = UIManager::instance();
    std::vector<Unit_IconObj*> icons;
    const double t0 = benchclock::CpuMs();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        Unit_IconObj* icon = ui.MakeUnitIconObj(parent, eng::Vector3::zero());
        if (icon) icon->set_UnitData(hero, [](Unit_IconObj*) {});
        icons.push_back(icon);
    }
    const double ms = benchclock::CpuMs() - t0;
    for (Unit_IconObj* icon : icons)
        if (icon) icon->Release();
    eng::Object::DestroyImmediate(parent);
    return ms;
}

}  // namespace

int main() {
    JsonValue heroes = benchtables::ReadTable(2);
    if (!heroes.is_object() || !heroes.contains("Value")) return 2;
    JsonValue rows = heroes["Value"];
    const size_t original = rows.size();
    for (int32_t id = 2001; rows.size() < size_t(kHeroes); ++id) {
        JsonValue copy = rows[size_t(id - 2001) % original];
        copy[0] = id;
        rows.push_back(copy);
    }
    if (!benchscreens::OpenScreenWorld({{2, JsonValue{{"TableId", 2}, {"Value", rows}}}})) return 2;
    UserMain& account = UserMain::instance();
    account.playerLv(30);
    int held = 0;
    for (const auto& [tableId, row] : TableDataManager::instance().Dic_UnitTable) {
        (void)row;
        if (held == kHeroes) break;
        account.set_UnitData(tableId, UnitData(tableId, 1 + held % 7, 10 + held % 50, 0, 1 + held % 12, nullptr, 0, 0, 0, nullptr));
        ++held;
    }
    // Room 1 at work with five of them, room 3 chosen for gold work of 3 hours.
    TownManager& town = TownManager::instance();
    JsonValue rooms = JsonValue::object();
    rooms["1"] = {{"MonLst", {1, 2, 3, 4, 5}}, {"AlbaKind", 1}, {"AlbaHour", 6}, {"StartTime", "2026-12-25 09:00:00"}};
    rooms["2"] = {{"MonLst", JsonValue::array()}};
    rooms["3"] = {{"MonLst", JsonValue::array()}};
    town.Receive_Town(JsonValue{{"AlbaLst", rooms}});
    const auto room = town.get_UserTownData(3);
    room->change_TownType(TownType::GoldMine);
    room->set_MakeTime(3);
    town.selectTownData(room);

    const double bare = BareIconsMs();
    const double b0 = benchclock::CpuMs();
    UIManager::instance().addUIMenu(UI_InfoType::TownMakeUI);
    const double bringIn = benchclock::CpuMs() - b0;
    eng::Engine::instance().RunFrames(1, kDt);
    auto* screen = dynamic_cast<UI_TownMakeUI*>(UIManager::instance().FindUIBase(UI_InfoType::TownMakeUI));
    if (!screen || screen->unitList().size() != size_t(held)) {
        std::fprintf(stderr, "town set-up: the screen did not list the %d heroes\n", held);
        return 2;
    }
    auto icons = [screen] {
        std::set<const Unit_IconObj*> out;
        for (const auto& ref : screen->unitList()) out.insert(ref.get());
        for (const auto& ref : screen->partyList()) out.insert(ref.get());
        return out;
    };
    const std::set<const Unit_IconObj*> before = icons();
    std::vector<double> ms;
    for (int i = 0; i < kPresses; ++i) {
        tk::TouchItem* button = screen->m_aTypeBtn[size_t(i % 4)].get();
        const double t0 = benchclock::CpuMs();
        button->FireClick();
        ms.push_back(benchclock::CpuMs() - t0);
    }
    const std::set<const Unit_IconObj*> after = icons();
    size_t changed = 0;
    for (const Unit_IconObj* c : after) changed += !before.count(c);
    for (const Unit_IconObj* c : before) changed += !after.count(c);
    const double median = benchclock::Median(ms);
    double largest = 0.0;
    for (double m : ms) largest = std::max(largest, m);
    std::printf("town set-up: %d heroes, bring-in %.3f ms against %.3f ms for as many bare icons (limit: %.0fx, or %.0f ms)\n", held,
                bringIn, bare, kBringInTimes, kBringInMs);
    std::printf("town set-up: %d presses round the filters, median %.3f ms, largest %.3f ms (limit: median %.1f ms); %zu icons "
                "made or destroyed (limit 0)\n",
                kPresses, median, largest, kMaxMedianPressMs, changed);
    benchreport::MainFigure("town set-up press, median", median, " ms", "<=", kMaxMedianPressMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(bringIn <= kBringInTimes * bare || bringIn <= kBringInMs)) {
        std::printf("town set-up: the bring-in is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(median <= kMaxMedianPressMs)) {
        std::printf("town set-up: the median press is over the limit\n");
        ok = false;
    }
    if (changed) {
        std::printf("town set-up: a press made or destroyed icons\n");
        ok = false;
    }
    UIManager::instance().release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
