// The socket client under a flood: the local server sends 20,000 frames at once (alternately a
// full chat packet and the largest avatar list that fits a frame) over loopback. On a loaded
// machine the main thread may not run for the milliseconds the reader needs to queue 4,096 packets,
// and the client closes the connection at that cap: such a round is run again on a new connection,
// up to kOverflowRetries times, and the count is printed.
//
//   bench_socket_flood        (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints the transport reader's frames per CPU second (read, cut into packets, queued on the I/O
// thread; the main thread only takes them out, and its CPU time doing so counts too) against a bare read of
// the same bytes on a plain socket: nine rounds of each after a warm-up round, taken in turns, each
// side's cheapest round judged. CPU time, because on a loaded machine the reader's two threads each
// wait for a core where the bare read's one does, so the wall-clock ratio followed the load more
// than the reader. The cheapest round, because what else shares the machine only ever adds to a
// round's CPU time: a reader that falls behind the sender also runs some of the sender's loopback
// work in its own system calls, and a bare read's rounds took either about 14 or 22-27 ms at one
// load. The rounds' own ratios and the wall-clock rates are printed beside. The
// main thread's dispatch of the same packets (after a first round that makes the records: the
// avatars, the chat lists' slots) as CPU time per packet (the best of nine rounds on the thread's
// own clock) and heap allocations per packet of each kind,
// the time to apply a 255-avatar list (built in memory: 255 records do not fit one frame), and the
// peak of queued packets. Exits 1 below a third of the bare read's rate, above 2 us a dispatched
// packet, when an avatar list (fixed-size records: the flood's names are empty) allocates or a chat
// packet allocates more than its strings, above 1 ms for the 255-avatar list, or when the queue
// passes its cap.
#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <time.h>

#include "test_support/TempDir.h"
#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "SocketServer.h"
#include "TestServer.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "net/LobbyManager.h"
#include "net/NetSockets.h"
#include "net/SocketData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/TcpSocket.h"
#include "player/account/UserMain.h"

namespace {

using Clock = std::chrono::steady_clock;
const int kFrames = benchmode::Count(20000, 2000);
const int kRounds = benchmode::Count(9, 1);
constexpr int kOverflowRetries = 10;
constexpr int64_t kPlayer = 1001;
constexpr int64_t kBareReader = 1002;
constexpr double kMinRatio = 1.0 / 3.0;
constexpr double kAvatarListLimitMs = 1.0;
constexpr double kDispatchLimitUs = 2.0;

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double MainCpuSeconds() { return benchclock::CpuMs() / 1e3; }

struct RoundTimes {
    double cpu = 0;   // seconds of CPU the round's readers used
    double wall = 0;  // seconds on the wall clock
    double main = 0;  // of `cpu`, the main thread's
};

std::vector<uint8_t> Frame(int32_t kind, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out(12 + body.size());
    const int32_t lenth = static_cast<int32_t>(body.size()), error = 0;
    std::memcpy(out.data(), &lenth, 4);
    std::memcpy(out.data() + 4, &kind, 4);
    std::memcpy(out.data() + 8, &error, 4);
    std::memcpy(out.data() + 12, body.data(), body.size());
    return out;
}

// A plain socket logged in as another player: reads the flood's bytes as fast as it can.
class BareReader {
public:
    explicit BareReader(testserver::SocketServer& endpoint) : m_endpoint(endpoint), m_socket(m_context) {
        m_socket.connect({asio::ip::address_v4::loopback(), static_cast<uint16_t>(endpoint.port())});
        NETPACKET login(64);
        login.InPutByte(true);
        login.InPutByte(static_cast<int32_t>(kBareReader));
        login.InPutByte(int32_t{2});
        login.InPutByte("Bare");
        login.InPutByte("");
        login.InPutByte(int32_t{0});
        login.InPutByte(int32_t{50});
        login.InPutByte(int32_t{1});
        login.InPutByte(uint8_t{0});
        login.InPutByte(uint8_t{0});
        login.InPutByte(int32_t{0});
        login.InPutByte(int64_t{3});
        asio::write(m_socket, asio::buffer(Frame(2, std::vector<uint8_t>(login.buffer.begin(), login.buffer.begin() + login.DataIndex))));
        while (std::find(endpoint.loggedIn().begin(), endpoint.loggedIn().end(), kBareReader) == endpoint.loggedIn().end())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // One flood read whole on the calling thread. The first round also reads the login's answer
    // and avatar list.
    RoundTimes Round(size_t* bytesOut) {
        size_t frames = 0, total = 0;
        auto countFrames = [&] {
            size_t at = 0;
            while (m_pending.size() - at >= 12) {
                int32_t lenth;
                std::memcpy(&lenth, m_pending.data() + at, 4);
                if (m_pending.size() - at < 12 + static_cast<size_t>(lenth)) break;
                at += 12 + static_cast<size_t>(lenth);
                ++frames;
            }
            m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(at));
        };
        const size_t expected = static_cast<size_t>(kFrames) + (m_first ? 2 : 0);
        m_first = false;
        m_endpoint.flood(kBareReader, kFrames);
        const auto start = Clock::now();
        const double cpuStart = MainCpuSeconds();
        while (frames < expected) {
            const size_t n = m_socket.read_some(asio::buffer(m_buffer));
            total += n;
            m_pending.insert(m_pending.end(), m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(n));
            countFrames();
        }
        *bytesOut = total;
        const double cpu = MainCpuSeconds() - cpuStart;
        return {cpu, Seconds(start), cpu};
    }

private:
    testserver::SocketServer& m_endpoint;
    asio::io_context m_context;
    asio::ip::tcp::socket m_socket;
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(2048);
    std::vector<uint8_t> m_pending;
    bool m_first = true;
};

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    // Only allocations are counted here: the live and peak figures would have the reader's thread
    // and the main thread write the same shared counters for every packet, which the bare read
    // never does.
    benchalloc::StopTrackingBytes();
    TempDir dir;
    platform::Settings::Open(dir.path() / "settings.db");
    testserver::TestServer server(TestData());
    server.socket().setStepSeconds(0);
    if (!server.start(0)) {
        std::fprintf(stderr, "bench_socket_flood: the local server did not start\n");
        return 2;
    }
    UserMain::instance().UserID(kPlayer);
    UserMain::instance().playerNickName("Bench");
    SocketData::ServerIp = "127.0.0.1";
    SocketData::ServerPort = server.socket().port();
    NetSockets& socket = NetSockets::instance();
    eng::Engine& engine = eng::Engine::instance();
    // Connected, logged in on the server, and the login's own packets taken.
    auto connect = [&] {
        socket.ConnectServer(static_cast<int32_t>(kPlayer), "Bench");
        const auto connectStart = Clock::now();
        auto loggedIn = [&] {
            const auto users = server.socket().loggedIn();
            return std::count(users.begin(), users.end(), kPlayer) == 1;
        };
        while (socket.state != NETSTATE::CONNECT || socket.ChanelPosSave == 0 || !loggedIn()) {
            engine.Step(1.f / 30.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (Seconds(connectStart) > 10) return false;
        }
        for (int i = 0; i < 60; ++i) {
            engine.Step(1.f / 30.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    if (!connect()) {
        std::fprintf(stderr, "bench_socket_flood: no connection\n");
        return 2;
    }

    const pid_t ioThread = benchclock::ThreadNamed(platform::TcpSocket::kIoThreadName);
    if (ioThread == 0 || benchclock::ThreadCpuSeconds(ioThread) < 0) {
        std::fprintf(stderr, "bench_socket_flood: the socket I/O thread's clock cannot be read\n");
        return 2;
    }

    // The transport's reader (the main thread only takes the packets out) and the bare read, in
    // turns, so that a load that comes and goes on a shared machine moves neither alone. The last
    // reader round's packets are dispatched below.
    std::vector<NETPACKET> packets;
    packets.reserve(kFrames);
    BareReader bare(server.socket());
    size_t bytes = 0;
    std::vector<RoundTimes> readRounds, bareRounds;
    int overflows = 0;
    // Round -1 warms both sides up and is not judged: it grows the received queue's blocks and the
    // packets' heap, and always ran at about half the rate of the rounds after it.
    for (int round = -1; round < kRounds; ++round) {
        packets.clear();
        // The I/O thread's clock starts before the flood is asked for: it is idle until its bytes come.
        const double ioStart = benchclock::ThreadCpuSeconds(ioThread);
        double mainCpu = 0;
        server.socket().flood(kPlayer, kFrames);
        const auto readStart = Clock::now();
        NETPACKET packet;
        while (packets.size() < static_cast<size_t>(kFrames)) {
            // The main thread's share is its time taking packets out, not its naps between.
            const double takeStart = MainCpuSeconds();
            while (packets.size() < static_cast<size_t>(kFrames) && socket.TakeReceived(packet))
                packets.push_back(std::move(packet));
            mainCpu += MainCpuSeconds() - takeStart;
            if (packets.size() == static_cast<size_t>(kFrames)) break;
            // A short nap, not a spin: a spinning main thread would keep taking the queue's cache
            // line from the reader, and a core from it on a loaded machine. Some tens of packets
            // come in one, far below the queue's cap.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (!socket.ConnectCheck() || Seconds(readStart) > 60) break;
        }
        if (packets.size() < static_cast<size_t>(kFrames)) {
            // Closed at the cap: the round is run again on a new connection.
            if (!socket.ConnectCheck() && overflows < kOverflowRetries && connect()) {
                ++overflows;
                --round;
                continue;
            }
            std::fprintf(stderr, "bench_socket_flood: %zu of %d frames read (connection %s)\n", packets.size(), kFrames,
                         socket.ConnectCheck() ? "open" : "closed");
            return 1;
        }
        const RoundTimes read{benchclock::ThreadCpuSeconds(ioThread) - ioStart + mainCpu, Seconds(readStart), mainCpu};
        const RoundTimes bareRound = bare.Round(&bytes);
        if (round < 0) continue;
        readRounds.push_back(read);
        bareRounds.push_back(bareRound);
    }
    const size_t peak = socket.ReceivedPeak();
    auto medianOf = [](const std::vector<RoundTimes>& rounds, double RoundTimes::*field) {
        std::vector<double> v;
        for (const RoundTimes& r : rounds) v.push_back(r.*field);
        return benchclock::Median(v);
    };
    auto cheapest = [](const std::vector<RoundTimes>& rounds) {
        return std::min_element(rounds.begin(), rounds.end(), [](const RoundTimes& a, const RoundTimes& b) { return a.cpu < b.cpu; });
    };
    const auto cheapestRead = cheapest(readRounds);
    const double readerRate = kFrames / cheapestRead->cpu;
    const double bareRate = kFrames / cheapest(bareRounds)->cpu;
    const double readerWallRate = kFrames / medianOf(readRounds, &RoundTimes::wall);
    const double bareWallRate = kFrames / medianOf(bareRounds, &RoundTimes::wall);
    // Each reader round against the bare read that follows it, for the spread.
    std::vector<double> roundRatios, wallRatios;
    for (size_t i = 0; i < readRounds.size(); ++i) {
        roundRatios.push_back(bareRounds[i].cpu / readRounds[i].cpu);
        wallRatios.push_back(bareRounds[i].wall / readRounds[i].wall);
    }

    // The main thread's dispatch of the same packets: a first round makes the records, and counts
    // what that costs; a second counts each kind once its records exist; then the timed rounds.
    auto countedRound = [&](unsigned long long& chat, unsigned long long& lists, size_t& strings) {
        chat = lists = 0;
        strings = 0;
        for (NETPACKET& p : packets) {
            benchalloc::ResetAllocations();
            benchalloc::StartCounting(true);
            socket.NetReciveKind(p);
            benchalloc::StopCounting();
            if (p.Kind == NETKIND::GUILD_MEMBER_MOVE) {
                lists += benchalloc::Allocations();
            } else {
                chat += benchalloc::Allocations();
                p.DataIndex = 0;
                strings += 2 * static_cast<size_t>(std::max(0, p.Getint()));  // a nickname and a message a line
            }
        }
    };
    unsigned long long firstChat = 0, firstLists = 0, chatAllocs = 0, listAllocs = 0;
    size_t strings = 0;
    countedRound(firstChat, firstLists, strings);
    countedRound(chatAllocs, listAllocs, strings);
    double bestDispatchMs = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double start = benchclock::CpuMs();
        for (NETPACKET& p : packets) socket.NetReciveKind(p);
        bestDispatchMs = std::min(bestDispatchMs, benchclock::CpuMs() - start);
    }
    const double dispatchUs = bestDispatchMs * 1e3 / kFrames;
    const double chatPackets = static_cast<double>((kFrames + 1) / 2), listPackets = static_cast<double>(kFrames / 2);

    // A 255-avatar list applied in memory, after one that made them all present.
    NETPACKET list(255 * 64);
    list.InPutByte(uint8_t{255});
    for (int i = 0; i < 255; ++i) {
        list.InPutByte(int32_t{9000 + i});
        for (int b = 0; b < 5; ++b) list.InPutByte(uint8_t{1});
        list.InPutByte("Avatar" + std::to_string(i));
        for (int f = 0; f < 6; ++f) list.InPutByte(static_cast<float>(i + f));
    }
    const NETPACKET first(NETKIND::GUILD_MEMBER_MOVE, std::span<const uint8_t>(list.buffer).first(list.DataIndex));
    NETPACKET warm = first;
    LobbyManager::instance().Recv_Data(warm);
    double bestListMs = 1e9;
    for (int round = 0; round < 20; ++round) {
        NETPACKET again = first;
        const auto t = Clock::now();
        LobbyManager::instance().Recv_Data(again);
        bestListMs = std::min(bestListMs, Seconds(t) * 1000.0);
    }

    const double ratio = readerRate / bareRate;
    std::printf("socket flood: %d frames, %.1f MB, %d rounds each (%d run again after the queue's cap closed the connection)\n",
                kFrames, static_cast<double>(bytes) / 1e6, kRounds, overflows);
    std::printf("reader: %.0f frames per CPU second (%.2f us a frame, %.2f us of it the main thread's); bare read: %.0f"
                " (%.2f us) (cheapest rounds); ratio %.2f (limit >= %.2f); the rounds' own ratios %.2f to %.2f (median %.2f)\n",
                readerRate, 1e6 / readerRate, cheapestRead->main * 1e6 / kFrames, bareRate, 1e6 / bareRate, ratio, kMinRatio,
                *std::min_element(roundRatios.begin(), roundRatios.end()),
                *std::max_element(roundRatios.begin(), roundRatios.end()), benchclock::Median(roundRatios));
    std::printf("on the wall clock: reader %.0f frames/s, bare read %.0f frames/s (medians); the rounds' ratios %.2f to %.2f"
                " (median %.2f; not judged)\n",
                readerWallRate, bareWallRate, *std::min_element(wallRatios.begin(), wallRatios.end()),
                *std::max_element(wallRatios.begin(), wallRatios.end()), benchclock::Median(wallRatios));
    std::printf("dispatch: %.2f us CPU per packet (limit %.1f us)\n", dispatchUs, kDispatchLimitUs);
    std::printf("allocations per avatar list: %.2f (limit 0; %.1f in the first round, which makes the avatars)\n",
                static_cast<double>(listAllocs) / listPackets, static_cast<double>(firstLists) / listPackets);
    std::printf("allocations per chat packet: %.2f of its %.0f strings (limit: its strings; %.1f in the first round)\n",
                static_cast<double>(chatAllocs) / chatPackets, static_cast<double>(strings) / chatPackets,
                static_cast<double>(firstChat) / chatPackets);
    std::printf("255-avatar list: %.3f ms (limit %.1f ms)\n", bestListMs, kAvatarListLimitMs);
    std::printf("peak queued packets: %zu (cap %zu)\n", peak, SocketBase::kMaxReceivedPackets);
    socket.CloseSocket();
    GameContext::current().Fresh();
    server.stop();
    platform::Settings::Close();
    benchreport::MainFigure("reader / bare read rate", ratio, "x", ">=", kMinRatio);
    const bool ok = benchmode::TimeLimitMet(ratio >= kMinRatio) && benchmode::TimeLimitMet(bestListMs <= kAvatarListLimitMs) &&
                    benchmode::TimeLimitMet(dispatchUs <= kDispatchLimitUs) && listAllocs == 0 && chatAllocs <= strings &&
                    peak <= SocketBase::kMaxReceivedPackets;
    return ok ? 0 : 1;
}
