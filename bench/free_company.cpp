// The tap-boss field at its busiest: five heroes swinging at the boss while a kill's reward of 20
// coins and 200 boxes is spawned one a frame, lies on the ground, waits under the result screen
// and flies to the reward icon once the next boss stands; then a kill reply of 256 "Log" rows is
// applied over and over; last the drop history of a long series is opened and closed.
//
//   bench_free_company        (fixtures: $RPG_TESTDATA_DIR, else the source tree's testdata/)
//
// The client is booted in-process to the real lobby over the fixture map (test_support's
// ShellBoot), the field entered with the boss dead, its claim answered, the result confirmed, and
// every frame from the answer until the last drop is in (and three swings more) timed on the main
// thread's CPU clock. Prints the largest and median frame, the median apply and the median opening
// of the history. Exits 1 when the largest frame takes more than 4 ms, an apply more than 5 ms, the
// history's opening more than 60 ms, when a battle frame that spawns
// nothing, shows no hit number and changes no label (nor has a request or an asset load out,
// LobbyQuiet) allocates, when the drops do not all arrive, or when a result row still lacks icons
// of its grade once the player has read the result a second.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocCounter.h"
#include "LobbyQuiet.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "NetRecorder.h"
#include "TempDir.h"
#include "app/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/free_company/CompanyJson.h"
#include "modes/free_company/screens/FreeCompanyGetItemPopup.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/free_company/screens/FreeCompanyUI_2.h"
#include "modes/free_company/screens/UI_FreeCompanyResult.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "test_support/FixtureWorld.h"
#include "test_support/LobbyMapBoot.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"

namespace {

using S = FreeCompanyState;
using companyjson::Boss;

constexpr double kFrameLimitMs = 4.0;
constexpr double kApplyLimitMs = 5.0;
constexpr double kHistoryLimitMs = 60.0;
constexpr int32_t kHistoryBosses = 30;
constexpr int32_t kHistoryDrops = 40;
constexpr int kBoxes = 200;
constexpr int kCoins = 20;
constexpr int kLogRows = 256;
constexpr int kEtcItem = 35;
const int kApplyRounds = benchmode::Count(21, 3);
const int kHistoryRounds = benchmode::Count(7, 1);

FreeCompanyManager_2& M() { return FreeCompanyManager_2::instance(); }

void Step() { eng::Engine::instance().Step(shellboot::kDt); }

bool Standing() {
    const S s = M().freeCompanyState();
    if (s != S::FreeCompanyBattle && s != S::SendFreeCompanyReward) return false;
    if (M().selectFreeCompanyData() && !M().monsterCon().bLoadCom()) return false;
    for (auto& hero : M().heroConList())
        if (hero->unitData() && !hero->bLoadCom()) return false;
    return true;
}

// A kill reply of `rows` boxes over the five grades, each a different item.
JsonValue KillReply(int rows) {
    std::vector<std::vector<int64_t>> log;
    for (int i = 0; i < rows; ++i) log.push_back({1 + i % 5, kEtcItem, 1 + i, 1});
    return companyjson::RewardReply(log, {{"3", {{"0", 5000012999LL}}}});
}

// What the battle screen shows in words: a change here is a label change.
std::vector<std::string> Labels() {
    std::vector<std::string> out;
    if (FreeCompanyUI_2* screen = M().freeCompanyUI())
        for (tk::TextMesh* t : screen->object()->GetComponentsInChildren<tk::TextMesh>(true)) out.push_back(t->text());
    return out;
}

// What a frame did that may allocate: a drop spawned, sent flying or collected (each makes or
// drops objects), a hit (its number floats up), a label rewritten, or a state left.
struct Quiet {
    size_t drops = 0, flying = 0, queued = 0;
    int32_t collected = 0, hp = 0;
    S state = S::Init;
    std::vector<std::string> labels;
    static Quiet Now() {
        Quiet q;
        const FreeCompanyItemManager& items = M().itemManager();
        q.drops = items.itemList().size();
        for (const auto& ref : items.itemList())
            q.flying += ref && ref->getState() == FreeCompanyItemCon::State::MoveUI;
        q.queued = items.freeCompanyWaitItemList().size() - items.m_nWaitHead;
        q.collected = items.collectedCount();
        q.hp = M().monsterCon().hp();
        q.state = M().freeCompanyState();
        q.labels = Labels();
        return q;
    }
    bool SameAs(const Quiet& o) const {
        return drops == o.drops && flying == o.flying && queued == o.queued && collected == o.collected && hp == o.hp &&
               state == o.state && labels == o.labels;
    }
};

bool SetUp(const TempDir& dir) {
    shellboot::SetUp(dir.path());
    const bool booted = shellboot::BootToLobbyMap([] {
        const FixtureWorld::Result r = FixtureWorld::Load();
        if (!r.ok) std::fprintf(stderr, "fixture world: %s\n", r.error.c_str());
        return r.ok;
    });
    if (!booted) {
        std::fprintf(stderr, "the lobby did not come up\n");
        return false;
    }
    // Five heroes, every slot open, their models in beforehand so they stand together.
    UserMain& user = UserMain::instance();
    user.playerLv(60);
    for (int32_t id = 1; id <= 5; ++id) {
        user.set_UnitData(id, UnitData(id, 0, 0, false));
        user.get_UnitData(id)->m_nStr = 30;
        AssetManager::instance().LoadUnit(std::to_string(id * 10));
    }
    // Boss 1 dead on entry with a purse of 100,000 (20 coins), boss 2 too strong to fall.
    const JsonValue enter = companyjson::EnterReply(
        {{0, 10, 10}, Boss{1, 0, 3000, false, 1, 2560, 100000}, Boss{2, 900'000'000, 900'000'000}}, {1, 2, 3, 4, 5});
    if (!M().Receive_FreeCompanyEnter(enter)) return false;
    GameData::FreeCompanyOut = true;
    M().startFreeCompany();
    if (!shellboot::RunUntil(Standing, 600)) {
        std::fprintf(stderr, "the field did not stand (%s)\n", FreeCompanyStateName(M().freeCompanyState()));
        return false;
    }
    return true;
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    TempDir dir;
    NetRecorder net;
    if (!SetUp(dir)) return 1;
    if (!shellboot::RunUntil([] { return M().freeCompanyState() == S::SendFreeCompanyReward; }, 30) ||
        !net.nextPending() || net.nextPending()->type != NetRequest::FreCmyRwd) {
        std::fprintf(stderr, "the dead boss was not claimed\n");
        return 1;
    }

    // The claim answered: from here every frame is timed.
    const JsonValue kill = KillReply(kBoxes);
    double start = benchclock::CpuMs();
    if (!net.deliverNext(kill) || M().freeCompanyState() != S::DropItem) {
        std::fprintf(stderr, "the kill reply was not applied\n");
        return 1;
    }
    std::vector<double> frames{benchclock::CpuMs() - start};
    unsigned long long quietFrames = 0, quietAllocations = 0, worstQuiet = 0;
    bool confirmed = false, settled = true;
    int resultFrames = 0;
    int afterLast = -1;
    const int budget = 3000;
    for (int f = 0; f < budget && afterLast != 0; ++f) {
        if (M().freeCompanyState() == S::ShowResult && !confirmed) {
            // The player reads the result a second, then confirms it.
            auto* result = dynamic_cast<UI_FreeCompanyResult*>(UIManager::instance().NowUiBase());
            if (result && ++resultFrames > 30) {
                // By now the rows hold every icon of their grade, as the player sees them settled.
                for (const auto& row : result->rows())
                    if (row && row->itemIcons().size() != size_t(kBoxes / 5)) {
                        std::printf("a result row shows %zu of its %d icons\n", row->itemIcons().size(), kBoxes / 5);
                        settled = false;
                    }
                start = benchclock::CpuMs();
                result->OkBtnUI();
                frames.push_back(benchclock::CpuMs() - start);
                confirmed = true;
            }
        }
        const Quiet before = Quiet::Now();
        LobbyQuiet idle;
        idle.Before();
        unsigned long long made = 0;
        start = benchclock::CpuMs();
        {
            benchalloc::Scope count;
            Step();
            made = count.count();
        }
        frames.push_back(benchclock::CpuMs() - start);
        const Quiet after = Quiet::Now();
        if (before.state == S::FreeCompanyBattle && after.SameAs(before) && idle.After()) {
            ++quietFrames;
            quietAllocations += made;
            worstQuiet = std::max(worstQuiet, made);
        }
        if (afterLast > 0) --afterLast;
        else if (afterLast < 0 && confirmed && M().itemManager().collectedCount() >= kCoins + kBoxes)
            afterLast = 270;  // three swings of every hero more
    }
    const bool arrived = M().itemManager().collectedCount() == kCoins + kBoxes && M().itemManager().itemList().empty();
    if (!arrived)
        std::printf("drops collected: %d of %d (state %s)\n", M().itemManager().collectedCount(), kCoins + kBoxes,
                    FreeCompanyStateName(M().freeCompanyState()));

    // The apply of a full kill reply, the same boss claimed again each round.
    const JsonValue full = KillReply(kLogRows);
    std::vector<double> applies;
    bool applied = true;
    const int32_t gold = M().selectFreeCompanyData()->getGoldNum();
    const int32_t coins = FreeCompanyItemManager::get_GoldItemNum(gold);
    const size_t queued = size_t(kLogRows + coins + (gold % coins != 0 ? 1 : 0));
    for (int r = 0; r < kApplyRounds; ++r) {
        M().itemManager().m_FreeCompanyWaitItemList.clear();
        M().itemManager().m_nWaitHead = 0;
        M().clearRewardItemList();
        M().forceState(S::SendFreeCompanyReward);
        M().selectFreeCompanyData()->bGetItem(false);
        start = benchclock::CpuMs();
        M().Receive_CompanyReward(full);
        applies.push_back(benchclock::CpuMs() - start);
        applied = applied && M().freeCompanyState() == S::DropItem && M().rewardItemList().size() == size_t(kLogRows) &&
                  M().itemManager().freeCompanyWaitItemList().size() == queued;
    }
    if (!applied) std::printf("a kill reply of %d rows was not applied whole\n", kLogRows);

    // The drop history over a long series: 30 bosses defeated, 40 drops each, opened and closed.
    std::vector<FreeCompanyData> series{FreeCompanyData(companyjson::Entry(Boss{0, 10, 10}))};
    for (int32_t b = 1; b <= kHistoryBosses; ++b) {
        JsonValue row = companyjson::Entry(Boss{b, 0, 3000, true, b % 6, 2560 + 10 * (b % 8)});
        JsonValue drops = JsonValue::array();
        for (int32_t d = 0; d < kHistoryDrops; ++d) drops.push_back(JsonValue::array({kEtcItem, 1 + d, 1 + b}));
        row["DrItLst"] = drops;
        series.emplace_back(row);
    }
    series.emplace_back(companyjson::Entry(Boss{kHistoryBosses + 1, 3000, 3000}));
    M().freeCompanyList() = series;
    M().forceState(S::AllClear);
    std::vector<double> opens;
    bool shown = true;
    for (int r = 0; r < kHistoryRounds; ++r) {
        start = benchclock::CpuMs();
        UIManager::instance().addUIMenu(UI_InfoType::FreeCompanyGetItemUI);
        opens.push_back(benchclock::CpuMs() - start);
        auto* history = dynamic_cast<FreeCompanyGetItemPopup*>(UIManager::instance().NowUiBase());
        shown = shown && history && history->columns().size() == size_t(kHistoryBosses) &&
                history->columns().back()->itemIcons().size() == size_t(kHistoryDrops);
        UIManager::instance().TouchBackUIBtn();
        Step();
    }
    if (!shown) std::printf("the drop history did not show %d columns of %d drops\n", kHistoryBosses, kHistoryDrops);
    const double open = benchclock::Median(opens);

    double largest = 0.0;
    for (double f : frames) largest = std::max(largest, f);
    const double median = benchclock::Median(frames), apply = benchclock::Median(applies);
    std::printf("%zu frames, %d coins and %d boxes spawned, lying and flown, five heroes swinging\n", frames.size(),
                kCoins, kBoxes);
    std::printf("frame: largest %.3f ms, median %.3f ms (limit %.1f ms for the largest)\n", largest, median,
                kFrameLimitMs);
    std::printf("kill reply of %d rows applied: %.3f ms median (limit %.1f ms)\n", kLogRows, apply, kApplyLimitMs);
    std::printf("drop history of %d bosses with %d drops each opened: %.3f ms median (limit %.1f ms)\n", kHistoryBosses,
                kHistoryDrops, open, kHistoryLimitMs);
    std::printf("quiet battle frames: %llu, allocations %llu, most in one %llu (limit 0)\n", quietFrames,
                quietAllocations, worstQuiet);
    benchreport::MainFigure("largest free-company frame", largest, " ms", "<=", kFrameLimitMs);
    if (benchmode::Short()) std::printf("short mode: the times are not judged\n");
    const bool quietOk = quietFrames > 0 && quietAllocations == 0;
    const bool timesOk = benchmode::TimeLimitMet(largest <= kFrameLimitMs && apply <= kApplyLimitMs && open <= kHistoryLimitMs);
    M().set_CompanyRelease();
    shellboot::TearDownLobbyMap();
    shellboot::TearDown();
    FixtureWorld::Reset();
    return arrived && applied && settled && shown && quietOk && timesOk ? 0 : 1;
}
