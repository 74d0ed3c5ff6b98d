// The request queue over real HTTP: sequence numbers, strict one-at-a-time order, the overlay and
// input block, the in-flight time-out on game time, the heartbeat, and secrets kept out of the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "net/NetFixture.h"
#include "platform/Log.h"
#include "test_support/PopupRecord.h"

using nettest::NetFixture;
using Json = nlohmann::json;

namespace {

class RequestClient : public NetFixture {};

TEST_F(RequestClient, SeqFollowsFormCreationAndRequestsNeverOverlap) {
    const int32_t listSeq = PacketForm::gNSeqIndex;
    Connect();

    std::vector<std::string> order;
    std::vector<bool> overlayBetween;
    auto del = [&](const char* name) {
        return [&, name](const JsonValue&) {
            order.push_back(name);
            overlayBetween.push_back(UIManager::instance().netConnectingShown());
        };
    };
    PacketForm first(true);
    PacketForm skipped;  // made, never sent: its number is still taken
    PacketForm second(true);
    PacketForm third(true);
    // The first reply is held back a little, so the frame after the post sees it in flight.
    ASSERT_TRUE(server().setFault("GetUserInfo", "delay", 300, 1));
    net().sendMessage(NetRequest::GetUserInfo, first, del("GetUserInfo"));
    net().sendMessage(NetRequest::GetPostLst, second, del("GetPostLst"));
    net().sendMessage(NetRequest::GetMonLst, third, del("GetMonLst"));

    eng::Engine::instance().Step(kDt);
    EXPECT_TRUE(net().bConnecting);
    EXPECT_FALSE(eng::Input::instance().enabled()) << "touch input is off while a request is in flight";
    EXPECT_TRUE(UIManager::instance().netConnectingShown());
    ASSERT_TRUE(Pump([&] { return order.size() == 3; }));

    EXPECT_EQ(order, (std::vector<std::string>{"GetUserInfo", "GetPostLst", "GetMonLst"}));
    // The overlay stays up between queued requests and goes once the last one is answered.
    EXPECT_EQ(overlayBetween, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(eng::Input::instance().enabled());

    const Json log = server().requests();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0]["name"], "ServerList");
    EXPECT_EQ(Payload(log[0])["Seq"], listSeq) << "the server-list form takes the first number";
    const std::vector<int32_t> seqs = {Payload(log[1])["Seq"], Payload(log[2])["Seq"], Payload(log[3])["Seq"]};
    EXPECT_EQ(seqs, (std::vector<int32_t>{first.seq(), second.seq(), third.seq()}));
    EXPECT_EQ(second.seq(), skipped.seq() + 1);
    EXPECT_LT(listSeq, seqs[0]);
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_GE(log[i]["receivedMs"].get<double>(), log[i - 1]["finishedMs"].get<double>()) << "overlap at " << i;
}

TEST_F(RequestClient, BaseFormCarriesTheSessionAndARetryPostsTheIdenticalBody) {
    Connect();
    URLData::SessionID = "s-1";
    UserMain::instance().UserID(9000000001LL);
    ASSERT_TRUE(server().setFault("GetUserInfo", "http500", 0, 2));
    PacketForm form(true);
    form.AddData(NetJsonKey::StgIdx, int32_t(3));
    form.AddData(NetJsonKey::StgIdx, int32_t(4));  // the second value wins
    form.AddData("Rate", 0.1f);
    form.AddData(NetJsonKey::MonLst, std::vector<int32_t>{5, 6});
    int calls = 0;
    net().sendMessage(NetRequest::GetUserInfo, form, [&](const JsonValue&) { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Dialogs().empty()) << "two failures and a success show nothing";

    const Json log = server().requests("GetUserInfo");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0]["payload"], log[1]["payload"]);
    EXPECT_EQ(log[1]["payload"], log[2]["payload"]);
    EXPECT_EQ(log[2]["category"], "User");
    EXPECT_EQ(log[0]["payload"].get<std::string>(),
              R"({"Seq":)" + std::to_string(form.seq()) +
                  R"(,"UserID":9000000001,"SessionID":"s-1","StgIdx":4,"Rate":0.1,"MonLst":[5,6]})");
}

TEST_F(RequestClient, ARequestQueuedBeforeTheServerListGoesOutOnceAServerIsChosen) {
    bool answered = false;
    net().sendMessage(NetRequest::GetSerTm, PacketForm(), [&](const JsonValue& data) {
        answered = data.is_object() && data.contains("ServerTime");
    });
    eng::Engine::instance().RunFrames(5, kDt);
    EXPECT_EQ(net().waitQueueCount(), 1u);
    Connect();
    ASSERT_TRUE(Pump([&] { return answered; }));
    EXPECT_EQ(server().requests("GetSerTm").size(), 1u);
}

// A delayed reply against the 20 s game-time limit: with the clock running it times out into the
// retry popup; paused (time scale 0) it never does, however many frames pass.
TEST_F(RequestClient, InFlightTimeOutRunsOnGameTimeOnly) {
    Connect();
    struct Case {
        float timeScale;
        bool timesOut;
    };
    for (const Case c : {Case{1.f, true}, Case{0.f, false}}) {
        SCOPED_TRACE(c.timeScale);
        PopUpManager::instance().reset();
        ASSERT_TRUE(server().setFault("GetUserInfo", "delay", 1500, 1));
        bool answered = false;
        net().sendMessage(NetRequest::GetUserInfo, PacketForm(true), [&](const JsonValue&) { answered = true; });
        eng::Engine::instance().setTimeScale(c.timeScale);
        // One-second frames: the 20 s pass long before the 1.5 s delay ends.
        Pump([&] { return answered || net().showRetryPop(); }, 10.0, 1.0f);
        eng::Engine::instance().setTimeScale(1.f);
        EXPECT_EQ(net().showRetryPop(), c.timesOut);
        EXPECT_EQ(answered, !c.timesOut);
        if (c.timesOut) {
            ASSERT_EQ(Dialogs().size(), 1u);
            EXPECT_EQ(Dialogs()[0].data->type(), PopupType::Choise);
            EXPECT_FALSE(net().bConnecting);
            EXPECT_TRUE(eng::Input::instance().enabled());
            EXPECT_FALSE(UIManager::instance().netConnectingShown());
            // Yes resends the same request at once.
            ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::Yes));
            ASSERT_TRUE(Pump([&] { return answered; }));
            EXPECT_EQ(server().requests("GetUserInfo").size(), 2u);
            server().clearRequests();
        } else {
            EXPECT_TRUE(Dialogs().empty());
        }
    }
}

TEST_F(RequestClient, HeartbeatOnlyInTheGameWithASessionAfterSixMinutesIdle) {
    Connect();
    struct Case {
        MainState state;
        const char* session;
        bool beats;
    };
    for (const Case c : {Case{MainState::Menu, "s", true}, Case{MainState::EndGame, "s", true},
                         Case{MainState::Title, "s", false}, Case{MainState::Menu, "", false}}) {
        SCOPED_TRACE(int(c.state));
        server().clearRequests();
        Main::instance().mainState = c.state;
        URLData::SessionID = c.session;
        // A request resets the idle time.
        bool answered = false;
        net().sendMessage(NetRequest::GetUserInfo, PacketForm(true), [&](const JsonValue&) { answered = true; });
        ASSERT_TRUE(Pump([&] { return answered; }));
        eng::Engine::instance().RunFrames(359, 1.0f);
        EXPECT_EQ(net().waitQueueCount(), 0u) << "not before 360 s";
        eng::Engine::instance().RunFrames(3, 1.0f);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(server().requests("HeartBeat").size(), c.beats ? 1u : 0u);
        if (c.beats) {
            EXPECT_EQ(server().requests("HeartBeat")[0]["category"], "User");
        }
    }
}

// With the debug flag on, request bodies reach the log at form creation and on time-outs, and an
// error report carries the failed body: none may show a session id, a platform or device id, a
// store receipt or its signature. The report itself goes to the server unchanged.
TEST_F(RequestClient, DebugLogsNeverShowSecrets) {
    Connect();
    TextData::debug = true;
    platform::LogCapture capture;
    URLData::SessionID = "SESSION-SECRET";
    URLData::PNID = "DEVICE-SECRET";
    PacketForm purchase(true);
    purchase.AddData(NetJsonKey::KakaoID, std::string("PLATFORM-SECRET"));
    purchase.AddData(NetJsonKey::Result, std::string("{\"Payload\":\"RECEIPT-SECRET\"}"));
    purchase.AddData(NetJsonKey::Signature, std::string("SIGNATURE-SECRET"));
    purchase.AddData(NetJsonKey::PNID, URLData::PNID);
    ASSERT_TRUE(server().setFault("CashBuyItem_Store", "errcode", 12, 1));
    net().sendMessage(NetRequest::CashBuyItem_Store, purchase, [](const JsonValue&) {});
    ASSERT_TRUE(Pump([] { return net().waitErrQueueCount() == 0 && server().requests("ErrLog").size() == 1; }));

    // A time-out logs the body too.
    ASSERT_TRUE(server().setFault("GetUserInfo", "delay", 1500, 1));
    net().sendMessage(NetRequest::GetUserInfo, PacketForm(true), [](const JsonValue&) {});
    ASSERT_TRUE(Pump([] { return net().showRetryPop(); }, 10.0, 1.0f));
    TextData::debug = false;

    EXPECT_TRUE(capture.containsSubstr("jsonData = "));
    EXPECT_TRUE(capture.containsSubstr("TimeOut GetUserInfo"));
    for (const char* secret : {"SESSION-SECRET", "DEVICE-SECRET", "PLATFORM-SECRET", "RECEIPT-SECRET", "SIGNATURE-SECRET"})
        EXPECT_FALSE(capture.containsSubstr(secret)) << secret;

    const Json report = Payload(server().requests("ErrLog")[0]);
    EXPECT_EQ(report["protocol"], "CashBuyItem_Store");
    EXPECT_NE(report["send"].get<std::string>().find("SESSION-SECRET"), std::string::npos);
    EXPECT_NE(report["send"].get<std::string>().find("RECEIPT-SECRET"), std::string::npos);
}

TEST(PacketFormRedaction, MasksSecretValuesAtAnyNestingAndInCutText) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {R"({"Seq":3,"SessionID":"abc","StgIdx":5})", R"({"Seq":3,"SessionID":"***","StgIdx":5})"},
        {R"({"send":"{\"SessionID\":\"abc\",\"PNID\":\"d\"}"})", R"({"send":"{\"SessionID\":\"***\",\"PNID\":\"***\"}"})"},
        {R"({"Result":1,"Token":"t"})", R"({"Result":1,"Token":"***"})"},
        {R"({"KakaoID": "x\"y","Next":1})", R"({"KakaoID": "***","Next":1})"},
        {R"({"SessionID":"cut off)", R"({"SessionID":"***)"},
        {R"(no json at all)", R"(no json at all)"},
    };
    for (const Case& c : cases) EXPECT_EQ(PacketForm::RedactSecrets(c.in), c.out) << c.in;
}

}  // namespace

// What a paid or counted button asks before it sends: its request is pending from the moment it is
// queued until its reply is routed, through a silent retry and while the retry question is open;
// another id is never taken for it, and a reply's callback already sees it free.
TEST_F(RequestClient, ARequestIsPendingFromItsQueueingUntilItsReplyIsRouted) {
    Connect();
    constexpr NetRequest kOwn = NetRequest::GetUserInfo;
    bool freeInCallback = false;
    int answers = 0;
    auto send = [&] {
        net().sendMessage(kOwn, PacketForm(true), [&](const JsonValue&) {
            freeInCallback = !net().IsPending(kOwn);
            ++answers;
        });
    };

    // Queued, then posted and held back by the server.
    ASSERT_TRUE(server().setFault("GetUserInfo", "delay", 300, 1));
    send();
    EXPECT_TRUE(net().IsPending(kOwn));
    EXPECT_FALSE(net().IsPending(NetRequest::GetPostLst));
    eng::Engine::instance().Step(kDt);
    ASSERT_TRUE(net().bConnecting);
    EXPECT_TRUE(net().IsPending(kOwn));
    ASSERT_TRUE(Pump([&] { return answers == 1; }));
    EXPECT_TRUE(freeInCallback);
    EXPECT_FALSE(net().IsPending(kOwn));

    // A failed transfer waits out its silent retry still pending.
    ASSERT_TRUE(server().setFault("GetUserInfo", "http500", 0, 1));
    send();
    ASSERT_TRUE(Pump([] { return net().retryWaiting(); }));
    EXPECT_TRUE(net().IsPending(kOwn));
    ASSERT_TRUE(Pump([&] { return answers == 2; }));
    EXPECT_FALSE(net().IsPending(kOwn));

    // A refused reply frees it.
    ASSERT_TRUE(server().setFault("GetUserInfo", "errcode", 12, 1, "Refused."));
    send();
    ASSERT_TRUE(Pump([] { return server().requests("GetUserInfo").size() == 4; }));
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(net().IsPending(kOwn));
    EXPECT_EQ(answers, 2) << "a refusal reaches no reply callback";

    // Timed out: pending while the retry question is open, free once it is refused.
    PopUpManager::instance().reset();
    ASSERT_TRUE(server().setFault("GetUserInfo", "delay", 1500, 1));
    send();
    ASSERT_TRUE(Pump([] { return net().showRetryPop(); }, 10.0, 1.0f));
    EXPECT_TRUE(net().IsPending(kOwn));
    ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::No));
    EXPECT_FALSE(net().IsPending(kOwn));
}
