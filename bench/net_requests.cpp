// Web requests through NetManager (queue, form, JSON, transport thread, decode, callback)
// against the same requests posted by a bare libcurl loop on one kept-alive handle, both to the
// local game server on loopback. The frame loop is stepped unpaced: the next frame runs as soon as
// a completion is ready, and between frames only a transfer in flight is waited for.
//
//   bench_net_requests
//
// Runs 41 rounds of 60 requests each way, the sides in turns (which goes first alternates). Prints
// the wall time per request of both, the median of the rounds' ratios (limit 1.3x) and the frames
// per request; exits with 1 when the ratio is over its limit. Beside them, not judged, the CPU time
// and the waits for a processor (the kernel's run-queue delay) of the client's threads per
// request, medians of the rounds: on a loaded machine the two-thread side waits at every hand-off,
// which is what moves the wall-clock ratio.
#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "net/LocalServer.h"
#include "test_support/TempDir.h"
#include "engine/Engine.h"
#include "BenchClock.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/UIManager.h"

namespace {

// Short rounds, many of them, the two sides in turns and each round's first side alternating: a
// burst of load elsewhere on the machine falls on both sides of a round or on few rounds.
const int kRequests = benchmode::Count(60, 30);  // per round and side
const int kRounds = benchmode::Count(41, 2);
constexpr double kLimit = 1.3;

using Clock = std::chrono::steady_clock;

pid_t gMainThread = 0, gWorkerThread = 0;

// A thread's CPU seconds and seconds waiting for a processor, read together.
struct ThreadUse {
    double cpu = 0, waited = 0;
};
ThreadUse UseOf(pid_t tid) { return {benchclock::ThreadCpuSeconds(tid), benchclock::ThreadWaitSeconds(tid)}; }
ThreadUse Since(pid_t tid, const ThreadUse& from) {
    const ThreadUse now = UseOf(tid);
    return {now.cpu - from.cpu, now.waited - from.waited};
}

struct PipelineRun {
    double seconds = 0;
    long frames = 0;
    int answered = 0;
    ThreadUse main, worker;
};

PipelineRun RunPipeline() {
    NetManager& net = NetManager::instance();
    PipelineRun run;
    const ThreadUse mainBefore = UseOf(gMainThread), workerBefore = UseOf(gWorkerThread);
    const auto start = Clock::now();
    for (int i = 0; i < kRequests; ++i) {
        PacketForm form(true);
        form.AddData(NetJsonKey::StgIdx, int32_t(i));
        net.sendMessage(NetRequest::GetUserInfo, std::move(form), [&run](const JsonValue& data) {
            if (data.is_object()) ++run.answered;
        });
    }
    eng::Engine& engine = eng::Engine::instance();
    const auto giveUp = start + std::chrono::minutes(10);
    while (run.answered < kRequests && Clock::now() < giveUp && !net.showRetryPop()) {
        engine.Step(1.f / 30.f);
        ++run.frames;
        // The next frame runs as soon as a completion is ready; only a transfer in flight is
        // waited for. A silent retry's pause (nothing in flight) is waited out a little at a time.
        platform::Http& http = platform::Http::instance();
        if (http.ReadyCount() > 0) continue;
        if (http.PendingCount() > 0) http.WaitForCompletion(std::chrono::milliseconds(50));
        else if (net.retryWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.main = Since(gMainThread, mainBefore);
    run.worker = Since(gWorkerThread, workerBefore);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

size_t Sink(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// One handle for every round: its connection stays open between them, as the web client's does.
double RunBare(CURL* curl, ThreadUse* use = nullptr) {
    std::string body;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Sink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const ThreadUse before = UseOf(gMainThread);
    const auto start = Clock::now();
    for (int i = 0; i < kRequests; ++i) {
        const std::string json = R"({"Seq":)" + std::to_string(i + 1) + R"(,"UserID":0,"SessionID":"","StgIdx":)" +
                                 std::to_string(i) + "}";
        char* escaped = curl_easy_escape(curl, json.c_str(), int(json.size()));
        const std::string fields = std::string("Params=") + escaped;
        curl_free(escaped);
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, fields.c_str());
        body.clear();
        if (curl_easy_perform(curl) != CURLE_OK) std::fprintf(stderr, "bare request %d failed\n", i);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (use) *use = Since(gMainThread, before);
    return seconds;
}

}  // namespace

int main() {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "server");
    nettest::LocalServer server(dir.path());
    if (!server.running()) {
        std::fprintf(stderr, "bench_net_requests: %s\n", server.startError().c_str());
        return 2;
    }
    platform::Log::SetPrintLevel(platform::LogLevel::Warning);
    platform::Settings::Open(dir.path() / "settings.db");
    URLData::setBaseURL(server.serverListUrl());
    NetManager& net = NetManager::instance();
    bool listed = false;
    net.InitNet(1, [&listed] { listed = true; });
    for (int i = 0; i < 2000 && !listed; ++i) {
        eng::Engine::instance().Step(1.f / 30.f);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    if (!listed) {
        std::fprintf(stderr, "bench_net_requests: no server list\n");
        return 2;
    }
    URLData::WebServerURL = URLData::serverData.WebUrl;
    UIManager::instance();  // the overlay's owner exists before the clock starts
    gMainThread = static_cast<pid_t>(syscall(SYS_gettid));
    gWorkerThread = benchclock::ThreadNamed(platform::Http::kWorkerThreadName);
    const std::string url = URLData::getURL(NetRequest::GetUserInfo);

    // Each round runs both sides back to back; the ratio is the median of the rounds' ratios, so a
    // burst of load elsewhere on the machine spoils one round, not the figure.
    std::vector<double> ratios, pipeline, bare;
    std::vector<double> mainCpu, workerCpu, mainWait, workerWait, bareCpu, bareWait;
    long frames = 0;
    CURL* bareHandle = curl_easy_init();
    curl_easy_setopt(bareHandle, CURLOPT_URL, url.c_str());
    // Both sides' connections are open, and the pipeline's first request made, before the clock
    // starts.
    RunBare(bareHandle);
    if (RunPipeline().answered != kRequests) {
        std::fprintf(stderr, "bench_net_requests: the warm-up round was not answered\n");
        return 2;
    }
    server.clearRequests();
    for (int round = 0; round < kRounds; ++round) {
        const bool bareFirst = round % 2 == 1;
        ThreadUse bareUse;
        const double bareBefore = bareFirst ? RunBare(bareHandle, &bareUse) : 0.0;
        server.clearRequests();
        const PipelineRun run = RunPipeline();
        if (run.answered != kRequests) {
            std::fprintf(stderr, "bench_net_requests: %d of %d answered\n", run.answered, kRequests);
            return 2;
        }
        const size_t posted = server.requests("GetUserInfo").size();
        if (posted > size_t(kRequests)) std::printf("NetManager: %zu silent retries\n", posted - kRequests);
        server.clearRequests();
        const double bareSeconds = bareFirst ? bareBefore : RunBare(bareHandle, &bareUse);
        mainCpu.push_back(run.main.cpu);
        mainWait.push_back(run.main.waited);
        workerCpu.push_back(run.worker.cpu);
        workerWait.push_back(run.worker.waited);
        bareCpu.push_back(bareUse.cpu);
        bareWait.push_back(bareUse.waited);
        server.clearRequests();
        pipeline.push_back(run.seconds);
        bare.push_back(bareSeconds);
        ratios.push_back(run.seconds / bareSeconds);
        frames += run.frames;
    }
    curl_easy_cleanup(bareHandle);
    const double ratio = Median(ratios);
    std::printf("%d rounds of %d requests each way\n", kRounds, kRequests);
    std::printf("NetManager: %.1f us per request (median), %.2f frames per request\n",
                Median(pipeline) * 1e6 / kRequests, double(frames) / (double(kRequests) * kRounds));
    std::printf("bare libcurl: %.1f us per request (median)\n", Median(bare) * 1e6 / kRequests);
    const double perRequest = 1e6 / kRequests;
    std::printf("not judged, us per request (medians): NetManager main thread %.1f CPU, %.1f waiting for a processor; "
                "worker %.1f CPU, %.1f waiting; bare libcurl %.1f CPU, %.1f waiting\n",
                Median(mainCpu) * perRequest, Median(mainWait) * perRequest, Median(workerCpu) * perRequest,
                Median(workerWait) * perRequest, Median(bareCpu) * perRequest, Median(bareWait) * perRequest);
    std::printf("NetManager / bare libcurl ratio: %.2fx, median of the rounds (limit %.1fx) %s\n", ratio, kLimit,
                ratio <= kLimit ? "ok" : "OVER");
    benchreport::MainFigure("NetManager / bare libcurl", ratio, "x", "<=", kLimit);
    platform::Settings::Close();
    if (benchmode::Short()) std::printf("short mode: the ratio is not judged\n");
    return benchmode::TimeLimitMet(ratio <= kLimit) ? 0 : 1;
}
