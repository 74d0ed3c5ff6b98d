// The transport over a real loopback connection: pacing, keep-alive, resend, reassembly and the
// received-packet cap, with frames stepped on a stepped device clock.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <functional>
#include <thread>
#include <vector>

#include "LoopbackPeer.h"
#include "data/context/GameContext.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/SocketBase.h"
#include "platform/Log.h"
#include "platform/TcpSocket.h"
#include "test_support/WallWait.h"

namespace {

using sockettest::Frame;
using sockettest::LoopbackPeer;

class TestTransport : public SocketBase {
public:
    void Connect(uint16_t port) { StartConnect("127.0.0.1", port); }
    void Update() override { NetConnectCheck(); }
    void NetClose() override {
        ++closes;
        SocketBase::NetClose();
    }
    int closes = 0;

protected:
    void OnConnectResult(uint64_t, bool connected, std::shared_ptr<platform::TcpSocket> socket, const std::string&) override {
        if (!connected) return;
        AdoptSocket(std::move(socket));
        BeginReceive();
    }
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::DateTime start;
        ASSERT_TRUE(eng::DateTime::TryMake(2026, 1, 5, 12, 0, 0, start));
        eng::Clock::instance().setStepped(start);
        transport = eng::Object::Create("Transport")->AddComponent<TestTransport>();
        transport->Connect(peer.port());
        ASSERT_TRUE(StepUntil([&] { return transport->ConnectCheck() && peer.accepted(); }));
        transport->NetConnectInit();  // the idle time counts from here
    }
    void TearDown() override { GameContext::current().Fresh(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Engine::instance().Step(kDt);
    }
    // Steps frames (and lets the I/O thread run) until the predicate holds; bounded in frames, each
    // at least a millisecond of wall time apart.
    bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; !done(); ++frame) {
            if (frame >= 5000) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::vector<int32_t> PeerKinds() const {
        std::vector<int32_t> kinds;
        for (const auto& f : peer.frames()) kinds.push_back(f.kind);
        return kinds;
    }
    // Nothing more arrives within a short wall-clock pause.
    void ExpectPeerStays(size_t count) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(peer.frames().size(), count);
    }

    static constexpr float kDt = 0.05f;  // two frames make the 0.1 s gap exactly
    LoopbackPeer peer;
    TestTransport* transport = nullptr;
};

TEST_F(TransportTest, OfABurstTheFirstLeavesAtOnceAndOnlyTheNewestWaitsForTheGap) {
    struct Case {
        int sends;
        std::vector<int32_t> arrived;
    } cases[] = {{2, {4, 5}}, {3, {4, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sends);
        const size_t before = peer.frames().size();
        Step(4);  // past any earlier gap
        for (int i = 0; i < c.sends; ++i) transport->SendMessage(static_cast<NETKIND>(4 + i));
        ASSERT_TRUE(WaitFor([&] { return peer.frames().size() == before + 1; }));
        Step(1);  // 0.05 s: still inside the gap
        ExpectPeerStays(before + 1);
        Step(1);  // 0.1 s
        ASSERT_TRUE(WaitFor([&] { return peer.frames().size() == before + 2; }));
        Step(4);
        ExpectPeerStays(before + 2);
        std::vector<int32_t> kinds = PeerKinds();
        EXPECT_EQ(std::vector<int32_t>(kinds.begin() + static_cast<std::ptrdiff_t>(before), kinds.end()), c.arrived);
    }
}

TEST_F(TransportTest, AnIdleConnectionSendsAKeepAliveEveryTenSeconds) {
    // The frame time adds up in single precision: a frame either side of the mark.
    Step(198);  // 9.9 s
    ExpectPeerStays(0);
    Step(3);
    ASSERT_TRUE(WaitFor([&] { return peer.frames().size() == 1; }));
    EXPECT_EQ(peer.frames()[0].kind, static_cast<int32_t>(NETKIND::CON_CHECK));
    EXPECT_TRUE(peer.frames()[0].body.empty());
    Step(196);
    ExpectPeerStays(1);
    Step(3);
    ASSERT_TRUE(WaitFor([&] { return peer.frames().size() == 2; }));
    // A send in between puts the next keep-alive ten seconds after it.
    Step(100);
    transport->SendMessage(NETKIND::SUSPEND);
    ASSERT_TRUE(WaitFor([&] { return peer.frames().size() == 3; }));
    Step(198);
    ExpectPeerStays(3);
}

TEST_F(TransportTest, TheLastFrameIsResentTwiceAtMostAndChatFramesNever) {
    struct Case {
        NETKIND kind;
        size_t copies;
    } cases[] = {{NETKIND::RESUME, 3},           {NETKIND::CHANEL_MESSAGE, 1}, {NETKIND::GUILD_MESSAGE, 1},
                 {NETKIND::USER_SECRET_TALK, 1}, {NETKIND::SHOUT_MESSAGE, 1},  {NETKIND::LOGIN, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NETKINDName(c.kind));
        Step(4);
        const size_t before = peer.frames().size();
        const std::vector<uint8_t> body{1, 2, 3};
        transport->SendMessage(c.kind, 3, body);
        ASSERT_TRUE(WaitFor([&] { return peer.frames().size() == before + 1; }));
        for (int ask = 0; ask < 3; ++ask) {
            Step(4);
            transport->RetrySendLastByteData();
            Step(4);
        }
        if (c.copies > 1) { ASSERT_TRUE(WaitFor([&] { return peer.frames().size() == before + c.copies; })); }
        ExpectPeerStays(before + c.copies);
        for (size_t i = before; i < peer.frames().size(); ++i) {
            EXPECT_EQ(peer.frames()[i].kind, static_cast<int32_t>(c.kind));
            EXPECT_EQ(peer.frames()[i].body, body);
        }
    }
}

TEST_F(TransportTest, FramesKeepTheirBytesWhileLaterOnesAreBuilt) {
    // Whole packets queue without emptying the queue: more of them wait at once than the transport
    // keeps buffers for, each of a size of its own, then shorter ones go out in buffers freed by
    // longer ones, and the last is resent.
    auto body = [](size_t i) { return std::vector<uint8_t>(1 + (i * 7) % 23, static_cast<uint8_t>(i)); };
    std::vector<std::vector<uint8_t>> sent;
    auto send = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            sent.push_back(body(i));
            transport->SendMessage(NETPACKET(NETKIND::RESUME, sent.back()));
        }
    };
    Step(4);
    send(0, 12);
    ASSERT_TRUE(StepUntil([&] { return peer.frames().size() == 12; }));
    send(12, 15);
    ASSERT_TRUE(StepUntil([&] { return peer.frames().size() == 15; }));
    Step(4);
    transport->RetrySendLastByteData();
    ASSERT_TRUE(StepUntil([&] { return peer.frames().size() == 16; }));
    sent.push_back(sent.back());
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(peer.frames()[i].kind, static_cast<int32_t>(NETKIND::RESUME));
        EXPECT_EQ(peer.frames()[i].body, sent[i]);
    }
}

TEST_F(TransportTest, ReceivedBytesAreCutIntoFramesAcrossReads) {
    auto take = [&](size_t count) {
        std::vector<NETPACKET> got;
        EXPECT_TRUE(StepUntil([&] { return transport->ReceivedCount() >= count; }));
        NETPACKET p;
        while (transport->TakeReceived(p)) got.push_back(p);
        return got;
    };
    // Two whole frames in one write: two packets in order.
    std::vector<uint8_t> two = Frame(7, {1});
    const std::vector<uint8_t> second = Frame(9, {2, 3}, 101);
    two.insert(two.end(), second.begin(), second.end());
    peer.Write(two);
    std::vector<NETPACKET> got = take(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Kind, NETKIND::CHANEL_MESSAGE);
    EXPECT_EQ(got[1].Kind, NETKIND::GUILD_MESSAGE);
    EXPECT_EQ(got[1].ErrorCode, 101);
    EXPECT_EQ(got[1].buffer, (std::vector<uint8_t>{2, 3}));

    // A frame split over two writes: one packet after the second.
    const std::vector<uint8_t> split = Frame(59, std::vector<uint8_t>(100, 0x41));
    peer.Write(std::vector<uint8_t>(split.begin(), split.begin() + 30));
    Step(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(transport->ReceivedCount(), 0u);
    peer.Write(std::vector<uint8_t>(split.begin() + 30, split.end()));
    got = take(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].buffer.size(), 100u);

    // A whole frame and the head of the next in one write: the first at once, the second whole
    // once its rest comes.
    std::vector<uint8_t> whole = Frame(12, {5, 6});
    const std::vector<uint8_t> next = Frame(6, {8, 8, 8});
    whole.insert(whole.end(), next.begin(), next.begin() + 14);
    peer.Write(whole);
    got = take(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].buffer, (std::vector<uint8_t>{5, 6}));
    peer.Write(std::vector<uint8_t>(next.begin() + 14, next.end()));
    got = take(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(got[0].Kind), 6);
    EXPECT_EQ(got[0].buffer, (std::vector<uint8_t>{8, 8, 8}));

    // A garbage header and an oversize one: one ERROR each, and the next good frame is read.
    for (int32_t lenth : {-1, 4096}) {
        SCOPED_TRACE(lenth);
        platform::LogCapture log;
        peer.Write(Frame(7, {9, 9, 9, 9}, 0, lenth));
        got = take(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Kind, NETKIND::ERROR);
        EXPECT_EQ(got[0].ErrorMsg, "Lenth ========= " + std::to_string(lenth));
        peer.Write(Frame(21, {7}));
        got = take(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Kind, NETKIND::SHOUT_MESSAGE);
        EXPECT_TRUE(transport->ConnectCheck());
    }
}

TEST_F(TransportTest, APeerThatClosesOrFloodsPastTheCapIsClosedOnTheNextFrame) {
    platform::LogCapture log;
    std::vector<uint8_t> flood;
    for (size_t i = 0; i <= SocketBase::kMaxReceivedPackets; ++i) {
        const std::vector<uint8_t> f = Frame(1, {});
        flood.insert(flood.end(), f.begin(), f.end());
    }
    peer.Write(flood);
    ASSERT_TRUE(StepUntil([&] { return transport->closes == 1; }));
    EXPECT_FALSE(transport->ConnectCheck());
    EXPECT_LE(transport->ReceivedPeak(), SocketBase::kMaxReceivedPackets);
    EXPECT_TRUE(log.containsSubstr("received packets wait"));
    // Sends on a closed transport go nowhere.
    const size_t before = peer.frames().size();
    transport->SendMessage(NETKIND::SUSPEND);
    ExpectPeerStays(before);
}

// The main thread takes packets one at a time while the reader keeps queueing: every packet comes
// out once and in order, and what the main thread has not taken yet counts against the cap.
TEST_F(TransportTest, PacketsTakenOneAtATimeKeepTheirOrderAndCountAgainstTheCap) {
    platform::LogCapture log;
    auto frames = [](size_t from, size_t count) {
        std::vector<uint8_t> bytes;
        for (size_t i = from; i < from + count; ++i) {
            const std::vector<uint8_t> f = Frame(1, {static_cast<uint8_t>(i & 0xff), static_cast<uint8_t>(i >> 8)});
            bytes.insert(bytes.end(), f.begin(), f.end());
        }
        return bytes;
    };
    auto index = [](const NETPACKET& p) { return p.buffer.size() == 2 ? p.buffer[0] | (p.buffer[1] << 8) : -1; };
    constexpr size_t kCap = SocketBase::kMaxReceivedPackets;
    const size_t first = kCap - 96;
    peer.Write(frames(0, first));
    ASSERT_TRUE(StepUntil([&] { return transport->ReceivedCount() == first; }));
    NETPACKET p;
    ASSERT_TRUE(transport->TakeReceived(p));
    EXPECT_EQ(index(p), 0);
    // Up to the cap exactly with the rest of the first write: still open.
    peer.Write(frames(first, 97));
    ASSERT_TRUE(StepUntil([&] { return transport->ReceivedCount() == kCap; }));
    EXPECT_TRUE(transport->ConnectCheck());
    EXPECT_EQ(transport->ReceivedPeak(), kCap);
    // One past it: closed, and the packet past the cap never queued.
    peer.Write(frames(first + 97, 1));
    ASSERT_TRUE(StepUntil([&] { return transport->closes == 1; }));
    EXPECT_EQ(transport->ReceivedCount(), kCap);
    for (size_t i = 1; i < kCap; ++i) {
        ASSERT_TRUE(transport->TakeReceived(p)) << i;
        ASSERT_EQ(index(p), static_cast<int>(i));
    }
    EXPECT_EQ(transport->ReceivedCount(), 1u);
    transport->ClearReceived();
    EXPECT_EQ(transport->ReceivedCount(), 0u);
    EXPECT_FALSE(transport->TakeReceived(p));
}

TEST_F(TransportTest, APeerClosingTheConnectionClosesTheTransport) {
    peer.Close();
    ASSERT_TRUE(StepUntil([&] { return transport->closes == 1; }));
    EXPECT_FALSE(transport->ConnectCheck());
    Step(10);
    EXPECT_EQ(transport->closes, 1);
}

}  // namespace

TEST(ByteQue, HoldsAHundredAndOneFramesAndDropsTheRest) {
    ByteQue queue;
    for (int i = 0; i < 102; ++i) queue.Enqueue(std::make_shared<const std::vector<uint8_t>>(1, static_cast<uint8_t>(i)));
    EXPECT_EQ(queue.Count(), 101);
    EXPECT_EQ((*queue.Dequeue())[0], 0);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Dequeue(), nullptr);
}

TEST(TcpSocketNames, LiteralsAndHostNames) {
    for (const char* ok : {"127.0.0.1", "::1", "fe80::1"}) EXPECT_TRUE(platform::TcpSocket::IsLiteralAddress(ok)) << ok;
    for (const char* ok : {"localhost", "game-1.example.com", "a"}) EXPECT_TRUE(platform::TcpSocket::IsHostName(ok)) << ok;
    // A named label: a temporary's c_str() in the list would be freed before the loop reads it.
    const std::string longLabel(64, 'a');
    for (const char* bad : {"", "-a.com", "a..b", "a b", "x;rm", "a.com-", longLabel.c_str()})
        EXPECT_FALSE(platform::TcpSocket::IsHostName(bad)) << bad;
}

namespace {

// A listening socket on a free loopback port; -1 when none could be made.
int ListenOnLoopback(uint16_t& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    port = ntohs(address.sin_port);
    return listener;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// A read loop (each completion asks for the next read) under a peer that writes thousands of reads'
// worth at once, twice with a pause between in which the reader runs dry, and then ends the
// connection: every byte comes once and in order, and the end comes as the peer made it.
TEST(TcpSocketReads, AReadLoopGetsEveryByteInOrderAndThenThePeersEnd) {
    constexpr size_t kBurst = 300'000;
    std::vector<uint8_t> sent(2 * kBurst);
    for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<uint8_t>(i % 251);
    struct Case {
        const char* name;
        bool reset;  // the peer aborts the connection instead of closing it
    };
    for (const Case& c : {Case{"close", false}, Case{"reset", true}}) {
        SCOPED_TRACE(c.name);
        uint16_t port = 0;
        const int listener = ListenOnLoopback(port);
        ASSERT_GE(listener, 0);
        const std::shared_ptr<platform::TcpSocket> socket = platform::TcpSocket::Create();
        std::promise<bool> connected;
        socket->Connect("127.0.0.1", port, [&](bool ok, const std::string&) { connected.set_value(ok); });
        const int peer = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        ASSERT_GE(peer, 0);
        ASSERT_TRUE(connected.get_future().get());

        std::array<uint8_t, 100> buffer{};
        std::vector<uint8_t> got;
        std::atomic<size_t> received{0};
        std::promise<std::string> ended;
        platform::TcpSocket::ReadDone onRead = [&](std::size_t bytes, const std::string& error) {
            if (bytes == 0) {
                ended.set_value(error);
                return;
            }
            got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(bytes));
            received.store(got.size(), std::memory_order_release);
            if (!socket->Read(buffer, onRead)) ended.set_value("the next read did not start");
        };
        ASSERT_TRUE(socket->Read(buffer, onRead));
        ASSERT_TRUE(WriteAll(peer, sent.data(), kBurst));
        ASSERT_TRUE(WaitFor([&] { return received.load(std::memory_order_acquire) >= kBurst; }));
        ASSERT_TRUE(WriteAll(peer, sent.data() + kBurst, kBurst));
        if (c.reset) {
            // An abort drops what the peer has not sent yet: it comes once every byte is in.
            ASSERT_TRUE(WaitFor([&] { return received.load(std::memory_order_acquire) >= sent.size(); }));
            const linger abort{1, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        ::close(peer);
        std::future<std::string> end = ended.get_future();
        ASSERT_EQ(end.wait_for(kHungThreadLimit * kWaitScale), std::future_status::ready);
        const std::string error = end.get();
        EXPECT_EQ(got, sent);
        EXPECT_EQ(error.empty(), !c.reset) << error;
        EXPECT_FALSE(socket->Connected());
    }
}

namespace {
int g_exitPeer = -1;
std::atomic<bool> g_exiting{false};
}  // namespace

// Once the process has begun to exit, the I/O thread runs no more completions: they would reach
// asio's error categories, statics the exit destroys. A read pending at exit whose peer closes
// while later exit handlers run must never complete.
TEST(TcpSocketAtExit, APendingReadDoesNotCompleteWhileTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
                ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                std::_Exit(4);
            // Registered before the socket layer's first use, so it runs after the layer's own exit
            // handler: the peer's close then finds no I/O thread to deliver it.
            std::atexit([] {
                g_exiting = true;
                ::close(g_exitPeer);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            });
            const std::shared_ptr<platform::TcpSocket> socket = platform::TcpSocket::Create();
            std::promise<bool> connected;
            socket->Connect("127.0.0.1", ntohs(address.sin_port), [&](bool ok, const std::string&) { connected.set_value(ok); });
            g_exitPeer = ::accept(listener, nullptr, nullptr);
            if (g_exitPeer < 0 || !connected.get_future().get()) std::_Exit(4);
            static uint8_t buffer[16];
            socket->Read(buffer, [](std::size_t, const std::string&) {
                if (g_exiting) std::_Exit(3);
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
