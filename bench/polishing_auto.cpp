// Automatic polishing against the in-process local server: hero 1 of the fixture tables, at
// evolution 4 on the hero main screen's polishing tab, polishes its second star automatically for
// 500 rolls. Every roll reply proposes a good change (+4, -1 of the maximums 20, 10) and every apply reply leaves the values below
// their maximums, so each round is one roll, the 0.5 s decision delay and one apply. The frame
// loop is unpaced: the delay passes in game time (frames of 1/30 s stepped back to back) and
// between frames only a transfer in flight is waited for.
//
//   bench_polishing_auto      (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the wall time per round beside two bare loopback round trips (the same roll and apply
// posted by libcurl on one kept-alive handle, timed after each slice of 100 rolls while the row
// waits, so both see the same load; medians of the five slices), the time of the frames that send
// requests and apply replies, and the time and allocations of the frames that only wait out the
// delay. Limits: 2x the bare round trips (median of the slices' ratios); 0 allocations per waiting
// frame. Exits 1 past either (the time limit outside the short mode only), 2 when the run cannot
// be set up.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "TestServer.h"
#include "test_support/TempDir.h"
#include "data/MoneyType.h"
#include "engine/Engine.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitPolishing.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kRolls = benchmode::Count(500, 20);
const int kSliceRolls = benchmode::Count(100, 20);
constexpr int kWarmUpRounds = 3;
constexpr double kRatioLimit = 2.0;
constexpr double kMaxAllocations = 0.0;
constexpr float kDt = 1.f / 30.f;
constexpr int kStones = 1'000'000;

const char* kRollReply =
    R"({"Data": {"ResultCode": 0, "UserPols": {"MonIdx": 1, "MonPol": [1004, 999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},)"
    R"( "EtcItIdx": 65, "EtcItCnt": 1000000}})";
const char* kApplyReply =
    R"({"Data": {"ResultCode": 0, "MonPol": [6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "UserPols": {"MonIdx": 0, "MonPol": []}}})";

size_t Sink(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// `rounds` rolls and applies posted back to back by libcurl; seconds.
double BareRounds(const std::string& base, int rounds) {
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Sink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const std::string roll = base + "/Inven/MonPolsSetRand/", apply = base + "/Inven/MonPolsComit/";
    int seq = 0;
    auto post = [&](const std::string& url, const std::string& members) {
        const std::string json = R"({"Seq":)" + std::to_string(++seq) + R"(,"UserID":0,"SessionID":"",)" + members + "}";
        char* escaped = curl_easy_escape(curl, json.c_str(), int(json.size()));
        const std::string fields = std::string("Params=") + escaped;
        curl_free(escaped);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, fields.c_str());
        body.clear();
        if (curl_easy_perform(curl) != CURLE_OK) std::fprintf(stderr, "bare request %d failed\n", seq);
    };
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        post(roll, R"("MonIdx":1,"EvIdx":2,"EtcItIdx":65,"EtcItCnt":1,"Tuto":false)");
        post(apply, R"("MonIdx":1,"EvIdx":2)");
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    curl_easy_cleanup(curl);
    return seconds;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    TempDir dir;
    platform::Settings::Open(dir.path() / "settings.db");
    testserver::TestServer server(dir.path());
    if (!server.start(0)) {
        std::fprintf(stderr, "polishing auto: the local server does not start\n");
        return 2;
    }
    server.setReply("MonPolsSetRand", kRollReply);
    server.setReply("MonPolsComit", kApplyReply);
    URLData::setBaseURL(server.serverListUrl());
    NetManager& net = NetManager::instance();
    bool listed = false;
    net.InitNet(1, [&listed] { listed = true; });
    for (int i = 0; i < 600 && !listed; ++i) {
        eng::Engine::instance().Step(kDt);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    if (!listed) {
        std::fprintf(stderr, "polishing auto: no server list\n");
        return 2;
    }
    URLData::WebServerURL = URLData::serverData.WebUrl;

    UserMain& account = UserMain::instance();
    account.playerLv(20);
    account.updateSeverPoint(MoneyType::EtcIt, 65, kStones);
    account.set_UnitData(1, UnitData(1, 4, 14, 0, 2, nullptr, 0, 0, 0, nullptr));
    GameData::SelectedUnit = account.get_UnitData(1);
    // Already at the values every apply reply gives: the battle power never changes, so the power
    // popup (whose frames are not this screen's) never opens.
    GameData::SelectedUnit->updateUnitPolishingData(std::vector<int32_t>{6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    GameData::SelectedUnit->reset_UnitData();
    UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    if (!screen) return 2;
    screen->Select_Tab(UI_UnitMain::UnitPolishing);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* tab = dynamic_cast<UI_UnitPolishing*>(screen->m_aTab[2]);
    UnitPolishingListItem* row = tab ? tab->row(2) : nullptr;
    if (!row) {
        std::fprintf(stderr, "polishing auto: the tab did not open with its rows\n");
        return 2;
    }
    // Started as the question's yes would start it.
    row->AutoPolishingPopResult(PopResult::Yes);

    platform::Http& http = platform::Http::instance();
    eng::Engine& engine = eng::Engine::instance();
    unsigned long long waitAllocations = 0;
    long waitFrames = 0, frames = 0;
    double waitSeconds = 0, busySeconds = 0;
    // The run is timed in slices of kSliceRolls rolls; after each slice, while the row waits out a
    // delay in game time (nothing in flight), the bare round trips of as many rounds are timed, so
    // each ratio compares the two under the same load, and the median of the slices is judged.
    std::vector<double> ratios, slicePerRound, barePerRound;
    int nextBoundary = kSliceRolls;
    auto sliceStart = Clock::now();
    const auto start = Clock::now();
    const auto giveUp = start + std::chrono::minutes(5);
    while (row->m_bAutoOn && row->m_nAutoPolishingCount < kRolls && Clock::now() < giveUp && !net.showRetryPop()) {
        // A frame that only waits out the decision delay: nothing in flight, nothing arrived.
        // The first rounds are left out: the screen's model and effects finish loading in them.
        const bool waiting = row->m_nAutoPolishingCount > kWarmUpRounds && row->m_bWait && http.PendingCount() == 0 &&
                             http.ReadyCount() == 0 &&
                             row->m_fAutoWaitCount + kDt <= UnitPolishingListItem::kDecisionDelay;
        if (waiting) {
            const auto t0 = Clock::now();
            benchalloc::Scope scope;
            engine.Step(kDt);
            waitAllocations += scope.count();
            waitSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            ++waitFrames;
        } else {
            const auto t0 = Clock::now();
            engine.Step(kDt);
            busySeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        ++frames;
        if (row->m_nAutoPolishingCount >= nextBoundary && http.PendingCount() == 0) {
            const double slice = std::chrono::duration<double>(Clock::now() - sliceStart).count();
            const double bare = BareRounds(server.baseUrl(), kSliceRolls);
            slicePerRound.push_back(slice / kSliceRolls);
            barePerRound.push_back(bare / kSliceRolls);
            ratios.push_back(bare > 0 ? slice / bare : 0.0);
            nextBoundary += kSliceRolls;
            sliceStart = Clock::now();
            continue;
        }
        if (http.ReadyCount() > 0) continue;
        if (http.PendingCount() > 0) http.WaitForCompletion(std::chrono::milliseconds(50));
        else if (net.retryWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int rounds = row->m_nAutoPolishingCount;
    const bool finished = rounds >= kRolls;
    row->Release();
    if (!finished) {
        std::fprintf(stderr, "polishing auto: %d of %d rolls made\n", rounds, kRolls);
        return 2;
    }
    // The bare round trips went to the same server: what the client sent is the rest.
    const size_t bareRounds = size_t(kSliceRolls) * ratios.size();
    const size_t rolls = server.requests("MonPolsSetRand").size() - bareRounds;
    const size_t applies = server.requests("MonPolsComit").size() - bareRounds;

    const double ratio = Median(ratios);
    const double perWaitFrame = waitFrames ? double(waitAllocations) / double(waitFrames) : 0.0;
    std::printf("polishing auto: %d rounds (%zu rolls, %zu applies sent), %.2f frames per round\n", rounds, rolls, applies,
                double(frames) / rounds);
    std::printf("polishing auto: %.1f us per round; two bare loopback round trips %.1f us (medians of %zu slices of %d)\n",
                Median(slicePerRound) * 1e6, Median(barePerRound) * 1e6, ratios.size(), kSliceRolls);
    std::printf("polishing auto: ratio %.2fx, median of the slices (limit %.1fx) %s\n", ratio, kRatioLimit,
                ratio <= kRatioLimit ? "ok" : "OVER");
    std::printf("polishing auto: the other frames (requests sent, replies applied) %.1f us per round\n",
                busySeconds * 1e6 / rounds);
    std::printf("polishing auto: %ld waiting frames, %.1f us each, %.2f allocations per frame (limit %.0f)\n", waitFrames,
                waitFrames ? waitSeconds * 1e6 / double(waitFrames) : 0.0, perWaitFrame, kMaxAllocations);
    benchreport::MainFigure("round / two bare round trips", ratio, "x", "<=", kRatioLimit);
    bool ok = true;
    // Each round is one roll and one apply: the first roll and the last apply may stand alone.
    if (applies + 1 < rolls || applies > rolls) {
        std::printf("polishing auto: %zu rolls against %zu applies\n", rolls, applies);
        ok = false;
    }
    if (!benchmode::TimeLimitMet(ratio <= kRatioLimit)) {
        std::printf("polishing auto: over the time limit\n");
        ok = false;
    }
    if (waitFrames == 0 || perWaitFrame > kMaxAllocations) {
        std::printf("polishing auto: waiting frames allocate (or none were counted)\n");
        ok = false;
    }
    if (benchmode::Short()) std::printf("short mode: the ratio is not judged\n");
    UIManager::instance().release_AllUI();
    GameData::SelectedUnit = nullptr;
    platform::Settings::Close();
    return ok ? 0 : 1;
}
