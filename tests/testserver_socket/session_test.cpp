// The socket session against the local server: login, dispatch one packet a frame, server texts,
// retries, the reply time-out, drops and reconnects.
#include "SocketFixture.h"

#include "app/Main.h"
#include "engine/Object.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"

namespace sockettest {
namespace {

std::vector<std::string> AlertTexts() {
    std::vector<std::string> out;
    for (const auto& r : PopupRecord::Current().requests()) out.push_back(r.data ? r.data->subtext() : r.text);
    return out;
}

TEST_F(SocketTest, TheLoginBodyReachesTheServerAsSpecifiedAndTheChannelLineOnlyWhenItChanges) {
    Connect();
    const auto logins = Logged(NETKIND::LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    NETPACKET login(NETKIND::LOGIN, logins[0].body);
    EXPECT_TRUE(login.Getbool());
    EXPECT_EQ(login.Getint(), 1001);
    EXPECT_EQ(login.Getint(), 2);
    EXPECT_EQ(login.Getstring(), "Tester");
    EXPECT_EQ(login.Getstring(), "");  // no guild
    EXPECT_EQ(login.Getint(), 0);      // no channel yet
    EXPECT_EQ(login.Getint(), 50);
    EXPECT_EQ(login.Getint(), 14);
    EXPECT_EQ(login.Getbyte(), static_cast<uint8_t>(Socket().systemLanguage));
    EXPECT_EQ(login.Getbyte(), static_cast<uint8_t>(Socket().supoortLanguage));
    EXPECT_EQ(login.Getint(), 0);
    EXPECT_EQ(login.Getlong(), 3);
    EXPECT_FALSE(login.readFailed());
    EXPECT_EQ(login.DataIndex, static_cast<int32_t>(logins[0].body.size()));
    // The lobby avatar follows the login.
    EXPECT_TRUE(WaitFor([&] { return Logged(NETKIND::LOBBY_MOVE).size() == 1; }));

    // The server placed the player in channel 1: one line, channel list only, no callback.
    int told = 0;
    Socket().delServerMessage.Add([&told](const ChattingData&) { ++told; });
    ASSERT_EQ(Socket().ChanelPosSave, 1);
    ASSERT_EQ(Socket().ChanelData.size(), 1u);
    EXPECT_EQ(Socket().ChanelData[0].NetKind, NETKIND::CHANEL_MOVE);
    EXPECT_EQ(Socket().ChanelData[0].Message, "Channel 1");
    EXPECT_TRUE(Socket().SystemData.empty());

    // A login answer naming the channel the player is in adds nothing; another one adds its line.
    Deliver(NETKIND::LOGIN, (Body() << int32_t{1} << std::string("Channel 1")).bytes());
    EXPECT_EQ(Socket().ChanelData.size(), 1u);
    Deliver(NETKIND::LOGIN, (Body() << int32_t{4} << std::string("Channel 4")).bytes());
    EXPECT_EQ(Socket().ChanelPosSave, 4);
    EXPECT_EQ(Socket().ChanelData.size(), 2u);
    EXPECT_EQ(told, 0);
}

TEST_F(SocketTest, ALoginAnsweredWithErrorOneIsSentAgain) {
    Endpoint().failNextLogin();
    Connect();
    EXPECT_EQ(Logged(NETKIND::LOGIN).size(), 2u);
    // The second login is not lost to the avatar queued behind the first; an avatar follows it.
    EXPECT_TRUE(WaitFor([&] { return !Logged(NETKIND::LOBBY_MOVE).empty(); }));
    EXPECT_EQ(Socket().ChanelPosSave, 1);
}

TEST_F(SocketTest, OnePacketIsDispatchedAFrame) {
    Connect();
    int seen = 0;
    Socket().AddEventCall(NETKIND::DEBUG_LOG, [&seen] { ++seen; });
    const std::vector<uint8_t> body = (Body() << std::string("note")).bytes();
    Endpoint().sendFrame(kPlayer, static_cast<int32_t>(NETKIND::DEBUG_LOG), 0, body);
    Endpoint().sendFrame(kPlayer, static_cast<int32_t>(NETKIND::DEBUG_LOG), 0, body);
    // Both are in before a frame runs; another packet of the server's may be queued beside them,
    // so the frames are stepped until both are seen, each frame taking at most one.
    ASSERT_TRUE(WaitFor([&] { return Socket().ReceivedCount() >= 2; }));
    const std::size_t queued = Socket().ReceivedCount();
    for (std::size_t frame = 0; frame < queued && seen < 2; ++frame) {
        const int before = seen;
        Step();
        EXPECT_LE(seen - before, 1) << "frame " << frame;
    }
    EXPECT_EQ(seen, 2);
}

TEST_F(SocketTest, ServerTextsShowAndCode100SwallowsThePacket) {
    Connect();
    int results = 0;
    Socket().AddEventCall(NETKIND::GAME_DATA, [&results] { ++results; });
    const std::vector<uint8_t> retry{1, 2};
    Socket().AddRetryPacket(NETKIND::PVP_AIGAME_RESULT, NETKIND::GAME_DATA, 2, retry);
    const std::vector<uint8_t> text = (Body() << std::string("Server says hi")).bytes();

    Endpoint().sendFrame(kPlayer, static_cast<int32_t>(NETKIND::GAME_DATA), 100, text);
    ASSERT_TRUE(StepUntil([&] { return !AlertTexts().empty(); }));
    Step(2);
    EXPECT_EQ(AlertTexts().back(), "Server says hi");
    EXPECT_EQ(results, 0);
    EXPECT_EQ(Socket().ReTryPacket.count(NETKIND::GAME_DATA), 1u);

    Endpoint().sendFrame(kPlayer, static_cast<int32_t>(NETKIND::GAME_DATA), 101, text);
    ASSERT_TRUE(StepUntil([&] { return results == 1; }));
    EXPECT_EQ(AlertTexts().size(), 2u);
    EXPECT_EQ(Socket().ReTryPacket.count(NETKIND::GAME_DATA), 0u);
}

TEST_F(SocketTest, ABurstOfOneServerTextOpensOneAlertUntilItIsClosed) {
    // The popups of a scene: an alert is open until it is answered.
    popupbridge::AttachManager(eng::Object::Create("PopUpManager"));
    ASSERT_NE(PopUpManager::live(), nullptr);
    Connect();
    int results = 0;
    Socket().AddEventCall(NETKIND::PVP_MATCH_GAMEDATA, [&results] { ++results; });
    const std::vector<uint8_t> busy = (Body() << std::string("The server is busy")).bytes();
    for (int i = 0; i < 100; ++i) Endpoint().sendFrame(kPlayer, static_cast<int32_t>(NETKIND::PVP_MATCH_GAMEDATA), 101, busy);
    ASSERT_TRUE(StepUntil([&] { return results == 100; }));
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{"The server is busy"});
    EXPECT_EQ(popupbridge::PopupCount(), 1);

    // Another text opens beside it; once the first is answered, its text opens again.
    Deliver(NETKIND::PVP_MATCH_GAMEDATA, (Body() << std::string("Try later")).bytes(), 100);
    EXPECT_EQ(popupbridge::PopupCount(), 2);
    PopUpManager::instance().get_FirstPopup()->TouchOkButton();
    Step();
    ASSERT_EQ(popupbridge::PopupCount(), 1);
    Deliver(NETKIND::PVP_MATCH_GAMEDATA, busy, 101);
    Deliver(NETKIND::PVP_MATCH_GAMEDATA, busy, 101);
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"The server is busy", "Try later", "The server is busy"}));
    EXPECT_EQ(popupbridge::PopupCount(), 2);
}

// A player waiting in a real-time room or match on a peer that stops speaking: the wait gives up at
// its bound (the setting's, else 30 s of frames, counted from the last packet heard) with the
// lost-connection road: the alert, the account asked for again, the flag of the wait cleared. A
// peer that answers the keep-alive holds the wait.
TEST_F(SocketTest, ARealTimeWaitOnASilentPeerEndsOnTheLostConnectionRoadAtItsBound) {
    // The web client on the local server, for the account's second read.
    URLData::setBaseURL(server->serverListUrl());
    bool listed = false;
    NetManager::instance().InitNet(1, [&listed] { listed = true; });
    ASSERT_TRUE(StepUntil([&] { return listed; }));
    URLData::WebServerURL = URLData::serverData.WebUrl;
    Main::instance().mainState = MainState::Menu;
    struct Case {
        const char* name;
        bool raid;
        int setting;  // 0: none
        double bound;
    } cases[] = {{"match request, no setting", false, 0, 30.0},
                 {"raid room, set to 20 s", true, 20, 20.0},
                 {"match request, set below the keep-alive's answer", false, 3, 15.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting) platform::Settings::instance().SetInt(NetSockets::RealTimeWaitKey, c.setting);
        else platform::Settings::instance().DeleteKey(NetSockets::RealTimeWaitKey);
        Connect();
        bool& waiting = c.raid ? Socket().RaidJoinFlag : ThreeBattleManager::instance().JoinPvp;
        // Frames, each leaving the I/O threads a moment; counts those since the client last heard
        // the peer, and stops early when the connection closes.
        int sinceHeard = 0;
        auto stepFrames = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 30.0 + 0.5) && Socket().state == NETSTATE::CONNECT; ++i) {
                const size_t before = dispatched;
                Step();
                sinceHeard = dispatched != before ? 0 : sinceHeard + 1;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        };
        waiting = true;
        stepFrames(c.bound + 12.0);
        ASSERT_EQ(Socket().state, NETSTATE::CONNECT);
        ASSERT_TRUE(waiting);

        Endpoint().fault(testserver::SocketFault::Silence, kPlayer, 1);
        const size_t alerts = PopupRecord::Current().requests().size();
        const size_t accountReads = server->requests("GetUserInfo").size();
        trace.clear();
        stepFrames(c.bound + 12.0);
        EXPECT_EQ(TraceCount("socket: CLOSE"), 1u);
        EXPECT_NEAR(sinceHeard * static_cast<double>(kDt), c.bound, 2.5 * kDt);
        EXPECT_FALSE(waiting);
        ASSERT_EQ(PopupRecord::Current().requests().size(), alerts + 1);
        EXPECT_EQ(AlertTexts().back(), TextData::PopUpText.get(2));
        EXPECT_TRUE(WaitFor([&] {
            Step();
            return server->requests("GetUserInfo").size() == accountReads + 1;
        }));
        // The road is taken once; the client connects again, to a peer that speaks.
        ASSERT_TRUE(StepUntil([&] { return Socket().state == NETSTATE::CONNECT && Socket().ChanelPosSave != 0; }));
        Settle();
        EXPECT_EQ(PopupRecord::Current().requests().size(), alerts + 1);
        Socket().CloseSocket();
    }
}

TEST_F(SocketTest, AWaitingPacketIsResentEveryThreeSecondsUntilItsReplyArrives) {
    Connect();
    const std::vector<uint8_t> body{7, 0, 0, 0};
    Socket().AddRetryPacket(NETKIND::PVP_INVITE_SETUNIT, NETKIND::PVP_MATCH_GAMEDATA, 4, body);
    auto resends = [&] { return Logged(NETKIND::PVP_INVITE_SETUNIT).size(); };
    // Game time moves by frames; the server's log of a resend follows on its own thread, so each
    // check steps to a time first and only then waits for the log, never stepping while it waits.
    StepSeconds(2.9);
    EXPECT_EQ(resends(), 0u);
    StepSeconds(0.2);
    ASSERT_TRUE(WaitFor([&] { return resends() == 1; }));
    StepSeconds(2.7);
    EXPECT_EQ(resends(), 1u);
    StepSeconds(0.3);
    ASSERT_TRUE(WaitFor([&] { return resends() == 2; }));
    EXPECT_EQ(Logged(NETKIND::PVP_INVITE_SETUNIT)[1].body, body);
    Deliver(NETKIND::PVP_MATCH_GAMEDATA, {});
    StepSeconds(7);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(resends(), 2u);
}

TEST_F(SocketTest, AnArmedTimeOutClosesAfterFifteenSecondsOfSilence) {
    Connect();
    Endpoint().fault(testserver::SocketFault::Silence, kPlayer, 1);
    Settle();
    Socket().SetTimerOutTimer();
    StepSeconds(14.8);
    EXPECT_EQ(Socket().state, NETSTATE::CONNECT);
    trace.clear();
    StepSeconds(0.4);
    EXPECT_EQ(TraceCount("socket: CLOSE"), 1u);
    // The next frame tries again, and the new connection is not silenced.
    ASSERT_TRUE(StepUntil([&] { return Socket().state == NETSTATE::CONNECT; }));
}

TEST_F(SocketTest, ADropReconnectsOnTheNextFrameAndRefusedAttemptsComeTenSecondsApart) {
    Connect();
    trace.clear();
    Endpoint().fault(testserver::SocketFault::Refuse, 0, 1);
    ASSERT_TRUE(StepUntil([&] { return Socket().state == NETSTATE::CLOSE; }));
    EXPECT_EQ(TraceCount("socket: SERVER_CONNENTING"), 0u);
    // The first attempt comes on the frame after the drop.
    Step();
    EXPECT_EQ(TraceCount("socket: SERVER_CONNENTING"), 1u);
    ASSERT_TRUE(StepUntil([&] { return Socket().state == NETSTATE::SERVER_DOWN; }));
    // Two more attempts in the next twenty seconds, each ending SERVER_DOWN.
    StepSeconds(9.5);
    EXPECT_EQ(TraceCount("socket: SERVER_CONNENTING"), 1u);
    StepSeconds(11);
    ASSERT_TRUE(StepUntil([&] { return TraceCount("socket: SERVER_DOWN") == 3; }, 60));
    EXPECT_EQ(TraceCount("socket: SERVER_CONNENTING"), 3u);
    Endpoint().fault(testserver::SocketFault::Refuse, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return Socket().state == NETSTATE::CONNECT; }, 400));
    ASSERT_TRUE(WaitFor([&] { return Endpoint().loggedIn() == std::vector<int64_t>{kPlayer}; }));
}

TEST_F(SocketTest, AfterServerNotConnectADropIsNeverFollowedByAConnect) {
    Connect();
    Deliver(NETKIND::GAME_EXIT, (Body() << std::string("ServerNotConnect") << std::string("Server closed")).bytes());
    EXPECT_TRUE(Socket().NotReConnect);
    Endpoint().fault(testserver::SocketFault::Drop, kPlayer);
    ASSERT_TRUE(StepUntil([&] { return Socket().state == NETSTATE::CLOSE; }));
    StepSeconds(25);
    EXPECT_EQ(Socket().state, NETSTATE::CLOSE);
    EXPECT_EQ(Endpoint().connectionCount(), 0);
}

TEST_F(SocketTest, TheRestartsCloseLeavesNoneAndNothingReconnects) {
    Connect();
    Socket().CloseSocket();
    EXPECT_EQ(Socket().state, NETSTATE::NONE);
    EXPECT_TRUE(Socket().ChanelData.empty());
    StepSeconds(25);
    EXPECT_EQ(Socket().state, NETSTATE::NONE);
    ASSERT_TRUE(WaitFor([&] { return Endpoint().connectionCount() == 0; }));
}

TEST_F(SocketTest, AnAddressThatIsNoAddressOrPortIsNeverTried) {
    struct Case {
        const char* ip;
        int32_t port;
    } cases[] = {{"bad host!", 7000}, {"127.0.0.1; rm", 7000}, {"127.0.0.1", 70000}, {"127.0.0.1", -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        SocketData::ServerIp = c.ip;
        SocketData::ServerPort = c.port;
        platform::LogCapture log;
        Socket().ConnectServer(static_cast<int32_t>(kPlayer), "Tester");
        EXPECT_EQ(Socket().state, NETSTATE::NONE);
        EXPECT_TRUE(log.containsSubstr("no connection is tried"));
        StepSeconds(1);
        EXPECT_EQ(Endpoint().connectionCount(), 0);
    }
}

}  // namespace
}  // namespace sockettest
