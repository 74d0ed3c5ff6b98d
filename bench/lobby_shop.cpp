// The lobby shop and the gold exchange popup against the in-process local server, on the fixture
// tables, for a player whose five shops are all open:
//   draw     a 200-row list reply (etc items, soul stones, events, sales and sold-out rows) taken
//            by the shop and the next frame drawn, the rows of the tab before released;
//   tab      a switch between two tabs whose rows are cached, and its frame;
//   idle     the shop's frames between its once-a-second ticks (its countdown label), counted for
//            heap allocations;
//   history  the gold exchange popup (19) opened over a history file of 10,000 records of the
//            current exchange day (read, pruned and its rows laid over them), and its frame.
// Times are the main thread's own CPU clock (medians); the machine's load average is printed
// beside them.
//
//   bench_lobby_shop          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: draw 50 ms (the inventory's 1,000 icons take 30-44 ms), tab 16 ms, idle 0 allocations a
// frame, history 30 ms. Exits 1 past any (the time limits outside the short mode only), 2 when the
// run cannot be set up.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "TestServer.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "shop/shops/ChangeGoldLog.h"
#include "shop/shops/screens/ChargePopUp.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "test_support/TempDir.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.f / 30.f;
constexpr int kRows = 200;
constexpr int kHistoryRecords = 10000;
constexpr double kMaxDrawMs = 50.0;
constexpr double kMaxTabMs = 16.0;
constexpr double kMaxHistoryMs = 30.0;
const int kDraws = benchmode::Count(15, 2);
const int kTabSwitches = benchmode::Count(40, 4);
const int kIdleFrames = benchmode::Count(300, 60);
const int kHistoryOpens = benchmode::Count(9, 1);

using benchclock::CpuMs;
using benchclock::Median;

double Load() {
    double avg[1] = {0.0};
    return getloadavg(avg, 1) == 1 ? avg[0] : -1.0;
}

double Largest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// A list reply of kRows rows in the fixture tables' items, paid in gold: every seventh an event
// row, every fifth on sale, every fourth soul stones of hero 1, every eleventh bought out.
std::string ListReply() {
    const int etcItems[] = {33, 34, 49};
    std::string rows;
    for (int i = 0; i < kRows; ++i) {
        const bool stone = i % 4 == 0;
        const int item = stone ? 1 : etcItems[i % 3];
        const int type = stone ? int(MoneyType::SoStn) : int(MoneyType::EtcIt);
        const int quantity = i % 11 == 0 ? 0 : 1 + i % 5;
        const int kind = i % 7 == 0 ? 1 : 0;
        const int discount = i % 5 == 0 ? 2500 : 0;
        if (!rows.empty()) rows += ", ";
        rows += "[" + std::to_string(i + 1) + ", " + std::to_string(type) + ", " + std::to_string(item) + ", " +
                std::to_string(quantity) + ", " + std::to_string(int(MoneyType::Gold)) + ", " + std::to_string(kind) + ", " +
                std::to_string(discount) + ", 1]";
    }
    return R"({"ResultCode": 0, "RsCnt": 0, "ItemLst": {"Data": [)" + rows + "]}}";
}

bool Connect(testserver::TestServer& server) {
    URLData::setBaseURL(server.serverListUrl());
    bool listed = false;
    NetManager::instance().InitNet(1, [&listed] { listed = true; });
    for (int i = 0; i < 600 && !listed; ++i) {
        eng::Engine::instance().Step(kDt);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    if (!listed) return false;
    URLData::WebServerURL = URLData::serverData.WebUrl;
    return true;
}

// Frames until no list request is out (a reply in flight is waited for between frames).
bool Settle() {
    for (int i = 0; i < 600; ++i) {
        if (!NetManager::instance().IsPending(NetRequest::ItemLst)) return true;
        eng::Engine::instance().Step(kDt);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

int main() {
    TempDir dir;
    // The history file's folder is read once, from the data folder: set before anything asks.
    platform::DataFolder::SetRoot(dir.path() / "data");
    if (!benchscreens::OpenScreenWorld()) return 2;
    // The popups' host, as the game scene has it.
    popupbridge::AttachManager(eng::Object::Create("PopUpManager"));
    platform::Settings::Open(dir.path() / "settings.db");
    testserver::TestServer server(dir.path());
    if (!server.start(0)) {
        std::fprintf(stderr, "lobby shop: the local server does not start\n");
        return 2;
    }
    const std::string replyText = ListReply();
    server.setReply("ItemLst", R"({"Data": )" + replyText + "}");
    if (!Connect(server)) {
        std::fprintf(stderr, "lobby shop: no server list\n");
        return 2;
    }

    UserMain& account = UserMain::instance();
    account.playerLv(99);
    account.updateSeverPoint(MoneyType::Gold, 5'000'000'000LL);
    account.updateSeverPoint(MoneyType::GoBell, 100'000);
    account.set_UnitData(1, UnitData(1, 2, 10, 0, 1, nullptr, 0, 0, 0, nullptr));

    UIManager& ui = UIManager::instance();
    ui.addUIMenu(UI_InfoType::LobbyShopUI);
    eng::Engine::instance().RunFrames(1, kDt);
    auto* shop = dynamic_cast<UI_LobbyShop*>(ui.FindUIBase(UI_InfoType::LobbyShopUI));
    if (!shop || !Settle() || shop->m_ItemList[0].size() != size_t(kRows)) {
        std::fprintf(stderr, "lobby shop: the shop did not list the %d rows (%zu)\n", kRows,
                     shop ? shop->m_ItemList[0].size() : size_t(0));
        return 2;
    }
    eng::Engine::instance().RunFrames(2, kDt);

    // ---- a 200-row reply drawn
    JsonValue reply;
    if (!JsonParse(replyText, reply)) return 2;
    std::vector<double> draws;
    for (int i = 0; i < kDraws; ++i) {
        const double t0 = CpuMs();
        shop->ItemListReceiveDel(reply);
        eng::Engine::instance().RunFrames(1, kDt);
        draws.push_back(CpuMs() - t0);
    }
    if (shop->m_ItemList[0].size() != size_t(kRows)) {
        std::fprintf(stderr, "lobby shop: a reply did not give the %d rows\n", kRows);
        return 2;
    }

    // ---- tab switches over cached rows: the rank shop's tab filled once, then back and forth
    shop->set_ShopType(2);
    if (!Settle() || shop->m_ItemList[2].size() != size_t(kRows)) {
        std::fprintf(stderr, "lobby shop: the rank shop's tab did not fill\n");
        return 2;
    }
    eng::Engine::instance().RunFrames(2, kDt);
    const size_t asked = server.requests("ItemLst").size();
    std::vector<double> tabs;
    for (int i = 0; i < kTabSwitches; ++i) {
        const int tab = i % 2 == 0 ? 0 : 2;
        const double t0 = CpuMs();
        shop->set_ShopType(tab);
        eng::Engine::instance().RunFrames(1, kDt);
        tabs.push_back(CpuMs() - t0);
        if (shop->m_nTabIdx != tab) {
            std::fprintf(stderr, "lobby shop: tab %d was not selected\n", tab);
            return 2;
        }
    }
    const bool cachedOnly = server.requests("ItemLst").size() == asked;

    // ---- frames between the shop's ticks
    eng::Engine::instance().RunFrames(30, kDt);
    unsigned long long idleAllocations = 0;
    int idleFrames = 0, ticks = 0;
    for (int i = 0; i < kIdleFrames; ++i) {
        const float before = shop->fRunTime;
        unsigned long long allocs = 0;
        {
            benchalloc::Scope counting;
            eng::Engine::instance().RunFrames(1, kDt);
            allocs = counting.count();
        }
        if (shop->fRunTime < before) {
            ++ticks;  // the label is written on a tick
            continue;
        }
        ++idleFrames;
        idleAllocations += allocs;
    }

    // ---- the gold exchange popup over a long history
    std::vector<ChangeGoldLog> records;
    records.reserve(kHistoryRecords);
    const eng::DateTime now = TimeManager::GameNow();
    for (int i = 0; i < kHistoryRecords; ++i) records.emplace_back(10 + i % 50, 50000 + i, 1 + i % 3, now);
    if (!goldhistory::Save(DefineClass::FileDownUrl(), account.UserID(), records)) return 2;
    PopUpManager& popups = PopUpManager::instance();
    std::vector<double> opens;
    size_t listed = 0;
    for (int i = 0; i < kHistoryOpens; ++i) {
        const double t0 = CpuMs();
        popups.addPopDialog(PopUpUI::ChargeGoldPopUp, std::nullopt);
        eng::Engine::instance().RunFrames(1, kDt);
        opens.push_back(CpuMs() - t0);
        auto* charge = dynamic_cast<ChargePopUp*>(popups.getLastPopUp());
        listed = charge && charge->m_ChangeGoldLogList ? charge->m_ChangeGoldLogList->size() : 0;
        popups.releaseAllPopUp();
        eng::Engine::instance().RunFrames(2, kDt);
    }
    if (listed != size_t(kHistoryRecords)) {
        std::fprintf(stderr, "lobby shop: the gold popup listed %zu of the %d records\n", listed, kHistoryRecords);
        return 2;
    }

    const double load = Load();
    const double drawMedian = Median(draws), tabMedian = Median(tabs), openMedian = Median(opens);
    std::printf("lobby shop: a %d-row reply drawn over %d runs, median %.2f ms, largest %.2f ms (limit %.0f ms); load %.2f\n",
                kRows, kDraws, drawMedian, Largest(draws), kMaxDrawMs, load);
    std::printf("lobby shop: tab switch over cached rows, %d runs, median %.3f ms, largest %.3f ms (limit %.0f ms), %s; load %.2f\n",
                kTabSwitches, tabMedian, Largest(tabs), kMaxTabMs, cachedOnly ? "nothing asked" : "LISTS ASKED AGAIN", load);
    std::printf("lobby shop: %llu allocations over %d frames between ticks (%d ticks left out; limit 0)\n", idleAllocations,
                idleFrames, ticks);
    std::printf("lobby shop: gold popup over %d history records, %d openings, median %.2f ms, largest %.2f ms (limit %.0f ms); "
                "load %.2f\n",
                kHistoryRecords, kHistoryOpens, openMedian, Largest(opens), kMaxHistoryMs, load);
    benchreport::MainFigure("200-row reply drawn, median", drawMedian, " ms", "<=", kMaxDrawMs);

    bool ok = true;
    if (!benchmode::TimeLimitMet(drawMedian <= kMaxDrawMs)) {
        std::printf("lobby shop: the reply's drawing is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(tabMedian <= kMaxTabMs)) {
        std::printf("lobby shop: the tab switch is over the limit\n");
        ok = false;
    }
    if (!cachedOnly) {
        std::printf("lobby shop: a switch to a cached tab asked the server\n");
        ok = false;
    }
    if (idleAllocations != 0 || idleFrames == 0) {
        std::printf("lobby shop: frames between ticks allocate\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(openMedian <= kMaxHistoryMs)) {
        std::printf("lobby shop: the gold popup's opening is over the limit\n");
        ok = false;
    }
    ui.release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
