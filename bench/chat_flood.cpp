// The chat window under a flood: the window open on the channel tab while the local server sends
// 2,000 channel lines over the socket, one handled a frame; each frame that takes a line is timed
// on the main thread's own CPU clock, and the rows the window makes are counted.
//
//   bench_chat_flood        (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: median <= 1 ms and largest <= 5 ms a line (time limits outside the short mode), and no
// row made once 31 exist. Exits 1 past any, 2 when the window or the socket does not come up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "SocketServer.h"
#include "TestServer.h"
#include "app/TimeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "net/SocketData.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/chat/screens/Chatting_Window.h"
#include "test_support/TempDir.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
// Full count first, short-mode count second. Both must stay above the window's row limit: the
// check after the loop wants the list exactly full, and rows made past the limit can only be
// counted once it is.
const int kLines = benchmode::Count(2000, 100);
constexpr int64_t kPlayer = 1001;
constexpr double kMedianLimitMs = 1.0;
constexpr double kLargestLimitMs = 5.0;
constexpr float kDt = 1.f / 30.f;

// Wall time, used just for the give-up limits on the waits; the frames themselves are timed with
// benchclock::CpuMs().
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::vector<uint8_t> Line(int i) {
    NETPACKET body(256);
    body.InPutByte(int32_t{1});
    body.InPutByte(int32_t(7000 + i % 50));
    body.InPutByte(uint8_t{1});
    body.InPutByte(std::string("P") + std::to_string(7000 + i % 50));
    body.InPutByte("flood line " + std::to_string(i) + " of the channel, long enough to wrap now and then");
    body.InPutByte(TimeManager::GameNow().ticks());
    return std::vector<uint8_t>(body.buffer.begin(), body.buffer.begin() + body.DataIndex);
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    TempDir dir;
    platform::Settings::Open(dir.path() / "settings.db");
    testserver::TestServer server(benchtables::TestData());
    server.socket().setStepSeconds(0);
    if (!server.start(0)) {
        std::fprintf(stderr, "bench_chat_flood: the local server did not start\n");
        return 2;
    }
    UserMain& user = UserMain::instance();
    user.UserID(kPlayer);
    user.playerNickName("Bench");
    user.playerLv(20);
    SocketData::ServerIp = "127.0.0.1";
    // Read back from the running server, so this has to follow start() and come before
    // ConnectServer().
    SocketData::ServerPort = server.socket().port();
    NetSockets& socket = NetSockets::instance();
    eng::Engine& engine = eng::Engine::instance();
    socket.ConnectServer(static_cast<int32_t>(kPlayer), "Bench");
    const auto start = Clock::now();
    // The server's own view of the login: the player must be listed exactly once, so a duplicate
    // entry keeps the wait going as an absent one does.
    auto loggedIn = [&] {
        const auto users = server.socket().loggedIn();
        return std::count(users.begin(), users.end(), kPlayer) == 1;
    };
    // Both ends must be ready before the flood: the client connected with a channel position set,
    // and the server listing the player it will send to. Stepping the engine lets the client
    // advance while the sleep gives the socket real time; after 10 s the run ends with 2.
    while (socket.state != NETSTATE::CONNECT || socket.ChanelPosSave == 0 || !loggedIn()) {
        engine.Step(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Seconds(start) > 10) {
            std::fprintf(stderr, "bench_chat_flood: no connection\n");
            return 2;
        }
    }
    eng::Object::Create("PopUpManager")->AddComponent<PopUpManager>();
    // Set before the window is added, so that it opens on the channel tab.
    GameData::ChattingTab = int32_t(ChattingKind::Chanel);
    UIManager::instance().addUIMenu(UI_InfoType::ChattingUI);
    // Lets the window finish opening before it is looked up, and keeps those frames out of the
    // measurement.
    engine.RunFrames(10, kDt);
    // Null both when no window is found and when the one found is of another type.
    auto* window = dynamic_cast<Chatting_Window*>(UIManager::instance().FindUIBase(UI_InfoType::ChattingUI));
    if (!window) {
        std::fprintf(stderr, "bench_chat_flood: the chat window did not open\n");
        return 2;
    }

    std::vector<double> frames;
    frames.reserve(size_t(kLines));
    int madePastFull = 0;
    bool lost = false;
    for (int i = 0; i < kLines && !lost; ++i) {
        // Taken before the line is sent, so the row that fills the list is not counted against the
        // limit. With 30 rows in the list full is false and a new row is allowed; with 31 it is
        // true and any increase in rowsMade counts.
        const bool full = window->m_ChatList.size() >= Chatting_Window::kMaxRows;
        const int made = window->rowsMade;
        server.socket().sendFrame(kPlayer, int32_t(NETKIND::CHANEL_MESSAGE), 0, Line(i));
        const auto sent = Clock::now();
        // Waits without stepping the engine, so the line is already queued when the timed frame
        // begins and the waiting stays out of its figure.
        while (socket.ReceivedCount() == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            if (Seconds(sent) > 5) {
                lost = true;
                break;
            }
        }
        // The break above leaves just the waiting loop; this one ends the flood before a frame
        // without a line could be timed.
        if (lost) break;
        const double t0 = benchclock::CpuMs();
        // The whole engine frame is timed, not the chat handling alone.
        engine.Step(kDt);
        frames.push_back(benchclock::CpuMs() - t0);
        if (full) madePastFull += window->rowsMade - made;
    }
    // A lost line gives 2, not 1, since the measurement is incomplete. Past this point frames is
    // not empty, which the dereferenced max_element below relies on.
    if (lost || frames.empty()) {
        std::fprintf(stderr, "bench_chat_flood: a line did not arrive\n");
        return 2;
    }
    const double median = benchclock::Median(frames);
    const double largest = *std::max_element(frames.begin(), frames.end());
    std::printf("chat_flood: %zu lines, a frame per line median %.3f ms, largest %.3f ms (limits %.0f and %.0f ms)\n",
                frames.size(), median, largest, kMedianLimitMs, kLargestLimitMs);
    std::printf("chat_flood: %d rows made, %zu in the list, %d made once the list was full (limit 0)\n", window->rowsMade,
                window->m_ChatList.size(), madePastFull);
    benchreport::MainFigure("frame per chat line, median", median, " ms", "<=", kMedianLimitMs);
    bool ok = true;
    // The size check also fails a run that never filled the list, where madePastFull would be 0
    // without having tested anything.
    if (madePastFull != 0 || window->m_ChatList.size() != Chatting_Window::kMaxRows) {
        std::printf("chat_flood: rows made past 31\n");
        ok = false;
    }
    // Failures are gathered in ok instead of returning at once, so one run reports every limit it
    // missed.
    if (!benchmode::TimeLimitMet(median <= kMedianLimitMs)) {
        std::printf("chat_flood: the median over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(largest <= kLargestLimitMs)) {
        std::printf("chat_flood: the largest over the limit\n");
        ok = false;
    }
    server.stop();
    return ok ? 0 : 1;
}
