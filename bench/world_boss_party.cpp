// The world boss's party set-up (103) over a large account: 300 heroes held (the hero table grown
// by copies of its heroes), 30 of them used today; the screen is opened (its hero list built,
// sorted and placed) and the automatic pick fills the ten places.
//
//   bench_world_boss_party          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the show and the pick times. Limits: the show within 40 ms, the pick within 5 ms; the
// pick takes ten heroes, none of them used today. Exits 1 past any (the time limits outside the
// short mode only), 2 when the screen does not open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "modes/world_boss/screens/UI_WorldBoss_GameEnter.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "ui/UIManager.h"

namespace {

constexpr int kHeroes = 300;
constexpr int kUsed = 30;
constexpr double kMaxShowMs = 40.0;
constexpr double kMaxPickMs = 5.0;
constexpr float kDt = 1.f / 30.f;

}  // namespace

int main() {
    JsonValue heroes = benchtables::ReadTable(2);
    if (!heroes.is_object() || !heroes.contains("Value")) return 2;
    JsonValue rows = heroes["Value"];
    const size_t original = rows.size();
    for (int32_t id = 2001; rows.size() < original + size_t(kHeroes); ++id) {
        JsonValue copy = rows[size_t(id - 2001) % original];
        copy[0] = id;
        rows.push_back(copy);
    }
    if (!benchscreens::OpenScreenWorld({{2, JsonValue{{"TableId", 2}, {"Value", rows}}}})) return 2;
    UserMain& account = UserMain::instance();
    std::vector<int32_t> held;
    for (int32_t id = 2001; int(held.size()) < kHeroes; ++id) {
        account.set_UnitData(id, UnitData(id, 1 + id % 7, 10 + id % 50, 0, 1 + id % 8, nullptr, 0, 0, 0, nullptr));
        held.push_back(id);
    }
    // Today's used heroes: every tenth of them.
    JsonValue entry = {{"UserTodayAttackedMonIdxs", JsonValue::array()}, {"WorldBossBuffInfo", {0, 0}},
                       {"WorldBossInfo", {{"MonIdx", 1024}}}};
    for (int k = 0; k < kUsed; ++k) entry["UserTodayAttackedMonIdxs"].push_back(held[size_t(k) * 10]);
    ServerWorldBossManager& boss = ServerWorldBossManager::instance();
    boss.SetServerWorldBossData(entry);

    const auto s0 = std::chrono::steady_clock::now();
    UIManager::instance().addUIMenu(UI_InfoType::ServerWorldBossEnter);
    const auto s1 = std::chrono::steady_clock::now();
    eng::Engine::instance().RunFrames(1, kDt);
    auto* party = dynamic_cast<UI_WorldBoss_GameEnter*>(UIManager::instance().FindUIBase(UI_InfoType::ServerWorldBossEnter));
    if (!party || party->unitIconList.size() != size_t(kHeroes)) {
        std::fprintf(stderr, "world boss party: the screen did not list the %d heroes\n", kHeroes);
        return 2;
    }
    const auto p0 = std::chrono::steady_clock::now();
    party->AutoSetBtnUI();
    const auto p1 = std::chrono::steady_clock::now();
    const double showMs = std::chrono::duration<double, std::milli>(s1 - s0).count();
    const double pickMs = std::chrono::duration<double, std::milli>(p1 - p0).count();
    const std::vector<int32_t>& picked = party->PartyUnitTableList();
    const size_t used = size_t(std::count_if(picked.begin(), picked.end(), [&boss](int32_t id) { return boss.ExistUserTodayAttackedUnit(id); }));
    std::printf("world boss party: %d heroes (%d used today) shown in %.3f ms (limit %.0f ms); the automatic pick of %zu in %.3f ms "
                "(limit %.0f ms), %zu of them used today (limit 0)\n",
                kHeroes, kUsed, showMs, kMaxShowMs, picked.size(), pickMs, kMaxPickMs, used);
    benchreport::MainFigure("world boss party pick", pickMs, " ms", "<=", kMaxPickMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(showMs <= kMaxShowMs)) {
        std::printf("world boss party: the show is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(pickMs <= kMaxPickMs)) {
        std::printf("world boss party: the pick is over the limit\n");
        ok = false;
    }
    if (picked.size() != 10 || used != 0) {
        std::printf("world boss party: the pick is not ten heroes free today\n");
        ok = false;
    }
    UIManager::instance().release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
