// The list screen of the server choice on a long list: 1,000 servers, half of them with a character
// of this sign-in, fetched over loopback from the local test server, then the screen brought in
// (every row made from its layout, its texts set, the level labels filled from the saved accounts)
// and closed again. The baseline builds the same rows as bare labels: one object per row with its
// three texts, the least a list of rows can be.
//
//   bench_server_list [benchmark options]
//
// Prints the bring-in time and the allocations per row of both, and the ratio; exits with 1 when
// the screen takes more than 3 times the baseline or more than 33 ms (a frame at 30 frames a second).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "test_support/TempDir.h"
#include "AllocCounter.h"
#include "CounterReporter.h"
#include "TestServer.h"
#include "app/AccountManager.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "screens/title/TitleUIControl.h"
#include "screens/title/UI_SelectServer.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"

namespace {

constexpr int kServers = 1000;
constexpr double kRatioLimit = 3.0;
constexpr double kLimitMs = 33.0;

struct World {
    TempDir dir;
    std::unique_ptr<testserver::TestServer> server;
    bool ok = false;
};

World& Setup() {
    static World w;
    static bool done = false;
    if (done) return w;
    done = true;
    GameContext::current().Fresh();
    platform::Settings::Open(w.dir.path() / "settings.db");
    w.server = std::make_unique<testserver::TestServer>(w.dir.path());
    if (!w.server->start(0)) return w;
    nlohmann::json list = nlohmann::json::array();
    nlohmann::json accounts = nlohmann::json::array();
    for (int i = 1; i <= kServers; ++i) {
        list.push_back({{"Index", i}, {"Name", "Server@$" + std::to_string(i)}, {"JoinOnOff", 1}, {"Status", i % 5},
                        {"SortNum", i}, {"WebUrl", w.server->baseUrl()}});
        if (i % 2 == 0) accounts.push_back({{"ServerID", i}, {"NkNm", "Hero" + std::to_string(i)}, {"UserLv", i % 90 + 1}, {"RepMonIdx", 1}});
    }
    w.server->setReply("ServerList", list.dump());
    URLData::setBaseURL(w.server->serverListUrl());
    bool listed = false;
    NetManager::instance().InitNet(1, [&listed] { listed = true; });
    for (int i = 0; i < 600 && !listed; ++i) {
        eng::Engine::instance().Step(1.f / 30.f);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    if (!listed) return w;
    // The accounts as a fetched account list leaves them: no question goes out on the bring-in.
    AccountManager::instance().reciveAccInfo(nlohmann::ordered_json{{"UserDataLst", nlohmann::ordered_json::parse(accounts.dump())}});
    RegisterTitleLayouts();
    UIManager::instance();
    w.ok = true;
    return w;
}

// The wall time of one iteration, as a counter the reporter keeps.
benchmark::Counter SecondsPerIteration(const benchmark::State& state) {
    return benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

size_t g_rowsMade = 0;
unsigned long long g_allocs = 0;

void BM_ScreenBringIn(benchmark::State& state) {
    if (!Setup().ok) {
        state.SkipWithError("no server list");
        return;
    }
    UIManager& ui = UIManager::instance();
    for (auto _ : state) {
        benchalloc::Scope count;
        ui.addUIMenu(UI_InfoType::ServerSelect);
        g_allocs = count.count();
        state.PauseTiming();
        auto* screen = dynamic_cast<UI_SelectServer*>(ui.NowUiBase());
        g_rowsMade = screen ? screen->rows().size() : 0;
        ui.release_UI();
        eng::Engine::instance().Step(0.f);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(g_rowsMade);
    state.counters["s"] = SecondsPerIteration(state);
    state.counters["allocs/row"] = g_rowsMade ? double(g_allocs) / double(g_rowsMade) : 0.0;
}
BENCHMARK(BM_ScreenBringIn)->Unit(benchmark::kMillisecond);

unsigned long long g_bareAllocs = 0;

void BM_BareLabels(benchmark::State& state) {
    if (!Setup().ok) {
        state.SkipWithError("no server list");
        return;
    }
    const std::vector<ServerData>& list = NetManager::instance().serverList();
    for (auto _ : state) {
        benchalloc::Scope count;
        eng::Object* parent = eng::Object::Create("Rows");
        for (size_t i = 0; i < list.size(); ++i) {
            eng::Object* row = tk::Layouts::Node(parent, "Row", {0.f, 160.f - 50.f * float(i), 0.f});
            tk::Layouts::Label(row, "serverName", {-200.f, 0.f, -2.f}, list[i].serverText());
            tk::Layouts::Label(row, "serverStatus", {60.f, 0.f, -2.f}, list[i].statusText());
            const AccountData* acc = AccountManager::instance().getAccountData(list[i].Index);
            eng::Object* lv = tk::Layouts::Label(row, "serverCharLv", {260.f, 0.f, -2.f});
            if (acc) lv->GetComponent<tk::TextMesh>()->setText(list[i].statusLvText(acc->m_nLv));
            else lv->SetActive(false);
        }
        g_bareAllocs = count.count();
        state.PauseTiming();
        eng::Object::DestroyImmediate(parent);
        state.ResumeTiming();
    }
    state.counters["allocs/row"] = double(g_bareAllocs) / double(list.size());
    state.counters["s"] = SecondsPerIteration(state);
}
BENCHMARK(BM_BareLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    CounterReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter)) return 1;
    int code = 0;
    auto screen = reporter.values.find("BM_ScreenBringIn");
    auto bare = reporter.values.find("BM_BareLabels");
    if (screen == reporter.values.end() || bare == reporter.values.end() || bare->second["s"] <= 0) {
        std::printf("server list: no measurement\n");
        code = 2;
    } else {
        const double screenMs = screen->second["s"] * 1000.0;
        const double bareMs = bare->second["s"] * 1000.0;
        const double ratio = screenMs / bareMs;
        std::printf("%d servers, %zu rows: bring-in %.2f ms, %.1f allocations per row; bare labels %.2f ms, %.1f "
                    "allocations per row\n",
                    kServers, g_rowsMade, screenMs, screen->second["allocs/row"], bareMs, bare->second["allocs/row"]);
        std::printf("bring-in / bare labels: %.2fx (limit %.1fx, %.0f ms)\n", ratio, kRatioLimit, kLimitMs);
        benchreport::MainFigure("bring-in / bare labels", ratio, "x", "<=", kRatioLimit);
        if (!benchmode::TimeLimitMet(ratio <= kRatioLimit && screenMs <= kLimitMs)) code = 1;
    }
    World& w = Setup();
    GameContext::current().Fresh();
    if (w.server) w.server->stop();
    platform::Settings::Close();
    return code;
}
