#pragma once
// The socket client against the local server's socket endpoint over real TCP: a fresh client and
// server per test, the scripted players stepped by hand, frames stepped on a stepped device clock
// while the I/O thread's completions are awaited.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SocketServer.h"
#include "TestServer.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "net/LobbyManager.h"
#include "net/NetSockets.h"
#include "net/SocketData.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "test_support/WallWait.h"

namespace sockettest {

inline constexpr int64_t kPlayer = 1001;
inline constexpr int64_t kScriptedKorean = 5001;
inline constexpr int64_t kScriptedControl = 5002;

// A body written with the codec's instance writers, returned as its written bytes.
class Body {
public:
    template <class T>
    Body& operator<<(const T& v) {
        m_packet.InPutByte(v);
        return *this;
    }
    std::vector<uint8_t> bytes() const {
        return std::vector<uint8_t>(m_packet.buffer.begin(), m_packet.buffer.begin() + m_packet.DataIndex);
    }

private:
    NETPACKET m_packet{4096};
};

class SocketTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 30.f;

    void SetUp() override {
        GameContext::current().Fresh();
        platform::Settings::Open(m_dir.path() / "settings.db");
        eng::DateTime start;
        ASSERT_TRUE(eng::DateTime::TryMake(2026, 1, 5, 12, 0, 0, start));
        eng::Clock::instance().setStepped(start);
        server = std::make_unique<testserver::TestServer>(TestDataDir());
        server->socket().setStepSeconds(0);
        ASSERT_TRUE(server->start(0));
        SocketData::ServerIp = "127.0.0.1";
        SocketData::ServerPort = server->socket().port();
        UserMain& user = UserMain::instance();
        user.UserID(kPlayer);
        user.playerNickName("Tester");
        user.playerLv(14);
        // The first hero pick is made and hero 1 owned, unless a test says otherwise.
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
        user.set_UnitData(1, UnitData(1, 10, 0, 500, 0, 2));
        NetSockets::onTrace = [this](std::string_view line) {
            trace.emplace_back(line);
            // A new connection starts the count afresh: a frame the server wrote to a connection
            // the client had already closed is never dispatched and must not hold a settle.
            if (line == "socket: SERVER_CONNENTING") {
                dispatched = 0;
                connection = 1;
                for (const auto& f : server->socket().frames()) connection = std::max(connection, f.connection + 1);
            }
            if (line.rfind("packet: < ", 0) == 0) ++dispatched;
        };
    }

    void TearDown() override {
        NetSockets::onTrace = nullptr;
        GameContext::current().Fresh();
        if (server) server->stop();
        platform::Settings::Close();
    }

    NetSockets& Socket() { return NetSockets::instance(); }
    testserver::SocketServer& Endpoint() { return server->socket(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Engine::instance().Step(kDt);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 30.0 + 0.5)); }
    // Steps frames, letting the I/O threads run, until the predicate holds; bounded in frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; !done(); ++frame) {
            if (frame >= maxFrames) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // Connects as the title flow does and waits for the login answer to be handled.
    void Connect() {
        Socket().Init();
        Socket().ConnectServer(static_cast<int32_t>(kPlayer), "Tester");
        ASSERT_TRUE(StepUntil([&] { return Socket().state == NETSTATE::CONNECT && Socket().ChanelPosSave != 0; }))
            << "state " << NETSTATEName(Socket().state);
        Settle();
    }

    // Steps until every frame queued on either side has gone through: the client has dispatched
    // all the server sent it, and its paced queue is empty.
    void Settle() {
        ASSERT_TRUE(StepUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            size_t sent = 0;
            for (const auto& f : server->socket().frames()) sent += !f.fromClient && f.connection >= connection;
            return Socket().SendQue.Count() == 0 && Socket().ReceivedCount() == 0 && dispatched >= sent;
        }));
    }

    // Frames the server logged, from the client or to it, of one kind.
    std::vector<testserver::SocketFrameLog> Logged(NETKIND kind, bool fromClient = true) const {
        std::vector<testserver::SocketFrameLog> out;
        for (const auto& f : server->socket().frames())
            if (f.fromClient == fromClient && f.kind == static_cast<int32_t>(kind)) out.push_back(f);
        return out;
    }
    // Sends a frame to the player and steps until the client has dispatched it.
    void Deliver(NETKIND kind, const std::vector<uint8_t>& body, int32_t error = 0) {
        Settle();
        ASSERT_TRUE(Endpoint().sendFrame(kPlayer, static_cast<int32_t>(kind), error, body));
        Settle();
    }
    size_t TraceCount(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : trace) n += l == line;
        return n;
    }

    std::unique_ptr<testserver::TestServer> server;
    std::vector<std::string> trace;
    size_t dispatched = 0;  // packets the client dispatched on its present connection
    int connection = 1;     // the server's number of that connection, or of the first it can be

private:
    TempDir m_dir;
};

}  // namespace sockettest
