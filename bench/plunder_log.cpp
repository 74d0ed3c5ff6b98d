// The plunder's screens under load: the plunder log popup on 1,000 entries opened, then 60 presses
// round its three filters; then the replay of three rooms of five heroes against five, stepped at
// 1/30 s from its bring-in to the result popup.
//
//   bench_plunder_log          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the opening against as many bare player icons made and filled, the largest press with
// the rows the presses made, and the replay's frames with the allocations of the frames that
// make, load or release nothing (no object made or destroyed, no tween started, no model loading,
// no room or unit changing its state or motion, no loot arriving). Limits: the opening within 3
// times the bare icons or within 100 ms; every press within 16 ms, making no row once each
// position has one; 0 allocations in those quiet frames. Exits 1 past any (the time limits
// outside the short mode only), 2 when a screen does not open.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "app/AssetManager.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/town/TownManager.h"
#include "social/town/screens/TownBattleUI.h"
#include "social/town/screens/TownBattleUnitCon.h"
#include "social/town/screens/UI_TownDefenceList.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TransManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/User_IconObj.h"

namespace {

const int kEntries = benchmode::Count(1000, 40);
const int kPresses = benchmode::Count(60, 6);
constexpr double kOpenTimes = 3.0, kOpenMs = 100.0, kMaxPressMs = 16.0;
constexpr float kDt = 1.f / 30.f;
constexpr int kMostFrames = 3000;

double BareIconsMs(const std::vector<TownDefenceData>& log) {
    eng::Object* parent = eng::Object::Create("BareIcons");
    UIManager& ui = UIManager::instance();
    std::vector<User_IconObj*> icons;
    const double t0 = benchclock::CpuMs();
    for (const TownDefenceData& entry : log) {
        User_IconObj* icon = ui.MakeUserIconObj(parent, eng::Vector3::zero());
        if (icon) icon->set_UserIcon(entry.userRepMonIndex(), entry.userOutLineNum(), 1.f, true, nullptr);
        icons.push_back(icon);
    }
    const double ms = benchclock::CpuMs() - t0;
    for (User_IconObj* icon : icons)
        if (icon) icon->Release_Asset();
    eng::Object::DestroyImmediate(parent);
    return ms;
}

// What a quiet frame keeps: the objects, the tweens, and every room's and unit's state.
std::vector<long long> Signature(const TownBattleUI& screen) {
    std::vector<long long> out{(long long)eng::AllObjects().size(), (long long)(TransManager::instance() ? TransManager::instance()->Count() : 0),
                               (long long)screen.townBattleState(), AssetManager::instance().assetLoading() ? 1LL : 0LL};
    for (int32_t i = 0; i < TownBattleUserData::kSlots; ++i) {
        const TownBattleRoomObj* room = screen.room(i);
        const TownBattleUnitCon* units = room ? room->unitCon() : nullptr;
        if (!units) continue;
        out.push_back((long long)units->state() * 10 + (units->lootPending() ? 1 : 0));
        for (const auto* side : {&units->enemyTownBattleUnitCon(), &units->heroTownBattleUnitCon()})
            for (const auto& ref : *side)
                out.push_back(ref.get() ? (long long)ref.get()->get_State() * 100 + (long long)ref.get()->townBattleAniState() : -1);
    }
    return out;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    UserMain& account = UserMain::instance();
    account.playerLv(30);
    std::vector<int32_t> owned;
    for (const auto& [tableId, row] : TableDataManager::instance().Dic_UnitTable) {
        (void)row;
        if (owned.size() == 15) break;
        account.set_UnitData(tableId, UnitData(tableId, 1, 20, 0, 1, nullptr, 0, 0, 0, nullptr));
        owned.push_back(tableId);
    }
    if (owned.size() < 15) {
        std::fprintf(stderr, "plunder: the fixture tables hold fewer than 15 heroes\n");
        return 2;
    }
    TownManager& town = TownManager::instance();

    // ---- the log ----
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < kEntries; ++i) {
        char when[32];
        std::snprintf(when, sizeof when, "2026-12-%02d %02d:%02d:00", 1 + i % 24, i % 24, i % 60);
        rows.push_back({3000 + i, 20 + i % 30, "Rival " + std::to_string(i), 664, i % 5 == 0 ? 0 : 100 + i, 0, i % 3, (i % 4) << 2,
                        i % 3 == 0 ? 1 : 0, owned[size_t(i) % owned.size()], 1 + i % 4, 1000 + i, when});
    }
    town.Receive_PlunderLog(JsonValue{{"Log", rows}});
    const double bare = BareIconsMs(town.townDefenceDataList());
    const std::string rowLayout = TownDefenceListItem::kLayout;
    const double o0 = benchclock::CpuMs();
    eng::Object* popupObj = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::TownLopListPopup));
    auto* log = popupObj ? popupObj->GetComponent<UI_TownDefenceList>() : nullptr;
    if (log) log->initPopUp(std::nullopt);
    const double open = benchclock::CpuMs() - o0;
    if (!log || log->shownRows() != size_t(kEntries)) {
        std::fprintf(stderr, "plunder: the log did not show its %d entries\n", kEntries);
        return 2;
    }
    const int madeBefore = tk::Layouts::instantiateCount(rowLayout);
    double largest = 0.0;
    for (int i = 0; i < kPresses; ++i) {
        tk::TouchItem* button = log->BtnLst[size_t((i + 1) % 3)].get();
        const double t0 = benchclock::CpuMs();
        button->FireClick();
        largest = std::max(largest, benchclock::CpuMs() - t0);
    }
    const int made = tk::Layouts::instantiateCount(rowLayout) - madeBefore;
    log->Release();
    eng::Object::DestroyImmediate(popupObj);
    std::printf("plunder log: %d entries opened in %.3f ms against %.3f ms for as many bare icons (limit: %.0fx, or %.0f ms)\n", kEntries,
                open, bare, kOpenTimes, kOpenMs);
    std::printf("plunder log: %d presses round the filters, largest %.3f ms (limit %.0f ms); %d rows made (limit 0)\n", kPresses, largest,
                kMaxPressMs, made);

    // ---- the replay ----
    JsonValue rooms = JsonValue::object();
    for (int32_t r = 1; r <= 3; ++r) {
        JsonValue party = JsonValue::array();
        for (int32_t k = 0; k < 5; ++k) party.push_back(owned[size_t((r - 1) * 5 + k)]);
        rooms[std::to_string(r)] = {{"MonLst", party}, {"AlbaKind", r}, {"AlbaHour", 6}, {"StartTime", "2026-12-25 09:00:00"}};
    }
    town.Receive_Town(JsonValue{{"AlbaLst", rooms}});
    TownBattleUserData& rival = town.townBattleUserData();
    rival.init();
    rival.set_TownBattleUser(30, "Rival", 1, owned[0]);
    for (int32_t r = 1; r <= 3; ++r) {
        std::vector<UnitData> defenders;
        for (int32_t k = 0; k < 5; ++k)
            defenders.emplace_back(JsonValue{{"MonIdx", owned[size_t((r + k) % owned.size())]}, {"EvIdx", 1}, {"PmtRare", 1}, {"MonLv", 20},
                                             {"TrdCnt", 0}, {"SkLv", {1, 1, 1, 1}}},
                                   0);
        rival.set_TownBattleRoomData(r, TownType(r), r == 2 ? TownBattleResult::Lose : TownBattleResult::Win, std::move(defenders), 5000);
    }
    UIManager::instance().addUIMenu(UI_InfoType::TownBattleUI);
    eng::Engine::instance().RunFrames(1, kDt);
    auto* screen = dynamic_cast<TownBattleUI*>(UIManager::instance().FindUIBase(UI_InfoType::TownBattleUI));
    if (!screen) {
        std::fprintf(stderr, "plunder: the replay did not open\n");
        return 2;
    }
    int frames = 0, quiet = 0;
    unsigned long long allocations = 0;
    while (screen->townBattleState() != TownBattleUI::TownBattleState::Result && frames < kMostFrames) {
        const std::vector<long long> before = Signature(*screen);
        benchalloc::ResetAllocations();
        benchalloc::StartCounting(true);
        eng::Engine::instance().RunFrames(1, kDt);
        benchalloc::StopCounting();
        const unsigned long long n = benchalloc::Allocations();
        ++frames;
        // A frame with models on their way loads them.
        if (Signature(*screen) == before && before[3] == 0) {
            ++quiet;
            allocations += n;
        }
    }
    const bool ended = screen->townBattleState() == TownBattleUI::TownBattleState::Result;
    std::printf("plunder replay: three rooms of five against five, %d frames to the result (%s), %d quiet with %llu allocations "
                "(limit 0)\n",
                frames, ended ? "reached" : "not reached", quiet, allocations);
    benchreport::MainFigure("plunder log press, largest", largest, " ms", "<=", kMaxPressMs);

    bool ok = ended;
    if (!benchmode::TimeLimitMet(open <= kOpenTimes * bare || open <= kOpenMs)) {
        std::printf("plunder log: the opening is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(largest <= kMaxPressMs)) {
        std::printf("plunder log: a press is over the limit\n");
        ok = false;
    }
    if (made) {
        std::printf("plunder log: a press made rows\n");
        ok = false;
    }
    if (allocations) {
        std::printf("plunder replay: quiet frames allocated\n");
        ok = false;
    }
    UIManager::instance().release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
