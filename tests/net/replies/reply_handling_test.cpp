// Reply routing, silent retries, the retry popup and its answers, the error-code and unreadable
// endings with their error reports, and the quiet give-up of requests 304 and 718, over real HTTP.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "data/tables/TableDataManager.h"
#include "test_support/PopupRecord.h"
#include "test_support/TutoFixture.h"
#include "net/NetFixture.h"
#include "net/NetReplyPolicy.h"

using nettest::NetFixture;
using Json = nlohmann::json;

namespace {

// Tests run against the test server with the client connected and the game in its menu state. A
// request goes out through Send(), its effects are read from Seen, from the server's request log
// and from the recorded popups, and a restart is read from the main state.
class ReplyHandling : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        Connect();
        // A state other than Init is needed before a test starts, as Restarted() takes Init as the
        // sign of a restart.
        Main::instance().mainState = MainState::Menu;
    }

    // Sends one request with both callbacks and records what reached them.
    struct Seen {
        int del = 0, resultDel = 0;
        bool delGotNothing = false;
        Json data;
    };
    // Both lambdas hold `seen` by reference, so the object has to live until the request is
    // answered or dropped. A flag set to false leaves its callback empty instead of passing one
    // that does nothing, because the client's routing depends on which callbacks are present.
    void Send(NetRequest type, Seen& seen, bool withDel = true, bool withResultDel = true) {
        netReceiveDataDel del, resultDel;
        if (withDel)
            del = [&seen](const JsonValue& d) {
                ++seen.del;
                seen.delGotNothing = d.is_null();
                seen.data = Json::parse(JsonDump(d));
            };
        if (withResultDel)
            resultDel = [&seen](const JsonValue& d) {
                ++seen.resultDel;
                seen.data = Json::parse(JsonDump(d));
            };
        net().sendMessage(type, PacketForm(true), del, resultDel);
    }

    static bool Restarted() { return Main::instance().mainState == MainState::Init; }
};

// Six posts in all, each retry at least 0.5 s after the failure, then the retry popup; its answers.
TEST_F(ReplyHandling, SixFailedPostsThenTheRetryPopupAndItsAnswers) {
    struct Case {
        const char* fault;
        NetRequest request;
        bool tutorial;
        PopResult answer;
        // What the answer leads to: the same request posted again, a restart of the game, or a
        // request to quit the application.
        enum { Resent, Restart, Quit } outcome;
    };
    // Outside a tutorial the popup offers a choice: Yes posts again, No restarts the game, but
    // quits it when the failed request is GetReferenceDB. In a tutorial the popup is a notice with
    // OK, which restarts, but quits when the request is GetVersion. The three kinds of fault lead
    // to the same six posts.
    const std::vector<Case> cases = {
        {"http500", NetRequest::GetUserInfo, false, PopResult::Yes, Case::Resent},
        {"drop", NetRequest::GetUserInfo, false, PopResult::No, Case::Restart},
        {"html", NetRequest::GetReferenceDB, false, PopResult::No, Case::Quit},
        {"http500", NetRequest::GetMonLst, true, PopResult::OK, Case::Restart},
        {"http500", NetRequest::GetVersion, true, PopResult::OK, Case::Quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + " " + NetRequestName(c.request));
        // These singletons keep the outcome of the case before. After a Restart case, for
        // instance, the state is still Init and Restarted() would be true from the start.
        Main::instance().mainState = MainState::Menu;
        Main::instance().applicationQuitRequested = false;
        PopUpManager::instance().reset();
        server().reset();
        SetFixtureTutorial(c.tutorial);
        const std::string name = NetRequestName(c.request);
        // No count is given, so the fault lasts until clearFaults(); it is tied to this request's
        // name and leaves the one behind alone.
        ASSERT_TRUE(server().setFault(name, c.fault));
        Seen seen, behind;
        Send(c.request, seen);
        Send(NetRequest::GetPostLst, behind);
        ASSERT_TRUE(Pump([&] { return net().showRetryPop(); }));

        const Json log = server().requests();
        ASSERT_EQ(log.size(), 6u) << "the queued request behind waits";
        for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i]["name"], name);
        // Five gaps lie between six posts. Each is measured from the end of one post to the
        // arrival of the next, both as logged by the server, and has only a lower bound, so a slow
        // machine cannot fail it.
        for (size_t i = 1; i < log.size(); ++i)
            EXPECT_GE(log[i]["receivedMs"].get<double>() - log[i - 1]["finishedMs"].get<double>(), 500.0) << i;
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0].data->type(), c.tutorial ? PopupType::Notice : PopupType::Choise);
        EXPECT_FALSE(TutoManager::instance().IsPlay()) << "the tutorial ends";
        EXPECT_EQ(seen.del, 0);

        // The fault goes before the answer is given, as Yes posts again and that seventh post must
        // succeed.
        server().clearFaults();
        ASSERT_TRUE(PopupRecord::Current().answer(0, c.answer));
        if (c.outcome == Case::Resent) {
            ASSERT_TRUE(Pump([&] { return seen.del == 1 && behind.del == 1; }));
            EXPECT_EQ(server().requests(name).size(), 7u);
            EXPECT_FALSE(Restarted());
        } else {
            EXPECT_EQ(net().waitQueueCount(), 0u) << "the queue is dropped";
            // A few more frames give a wrongly kept request the chance to reach the server; the
            // log must stay at six.
            eng::Engine::instance().RunFrames(5, kDt);
            EXPECT_EQ(server().requests().size(), 6u);
            EXPECT_EQ(Main::instance().applicationQuitRequested, c.outcome == Case::Quit);
            EXPECT_EQ(Restarted(), c.outcome == Case::Restart);
        }
    }
}

TEST_F(ReplyHandling, FiveFailuresThenSuccessShowsNothing) {
    // Five failures are the most that pass unseen: the sixth post succeeds, while a sixth failure
    // would bring the retry popup.
    ASSERT_TRUE(server().setFault("GetUserInfo", "http500", 0, 5));
    Seen seen;
    Send(NetRequest::GetUserInfo, seen);
    ASSERT_TRUE(Pump([&] { return seen.del == 1; }));
    EXPECT_EQ(server().requests("GetUserInfo").size(), 6u);
    EXPECT_TRUE(Dialogs().empty());
}

// 304 and 718 are given up quietly: reply callback with nothing, no popup, no report, and the
// queue goes on — after six failed posts, and (304) after a refused or unreadable reply.
TEST_F(ReplyHandling, AccountCheckAndDrawNoticeAreGivenUpQuietly) {
    struct Case {
        NetRequest request;
        const char* fault;
    };
    for (const Case c : {Case{NetRequest::SetMemberCheck, "http500"}, Case{NetRequest::DrawItemNotice, "drop"},
                         Case{NetRequest::SetMemberCheck, "errcode"}, Case{NetRequest::SetMemberCheck, "notjson"}}) {
        const std::string name = NetRequestName(c.request);
        SCOPED_TRACE(name + " " + c.fault);
        server().reset();
        ASSERT_TRUE(server().setFault(name, c.fault, 12));
        Seen seen, behind;
        Send(c.request, seen);
        Send(NetRequest::GetPostLst, behind);
        // The answer to the request behind shows that the queue went on, and by then the first one
        // has ended, so its record can be read.
        ASSERT_TRUE(Pump([&] { return behind.del == 1; }));
        EXPECT_EQ(seen.del, 1);
        EXPECT_TRUE(seen.delGotNothing);
        EXPECT_TRUE(Dialogs().empty());
        EXPECT_FALSE(Restarted());
        // A report could still be on its way at this point, so an empty log means something only
        // once the client is idle.
        ASSERT_TRUE(Idle());
        EXPECT_TRUE(server().requests("ErrLog").empty());
    }
}

// An ErrCode shows the network alert, drops the queue and uploads the report 207; an unreadable
// reply does the same with the syntax alert and at most 320 characters of the reply.
TEST_F(ReplyHandling, RefusedOrUnreadableRepliesDropTheQueueAndAreReported) {
    struct Case {
        std::string reply;
        std::string alertHas;
        std::string receive;
    };
    // "<p>" and 400 letters make 403 characters; the report keeps the first 320, that is "<p>" and
    // 317 letters.
    const std::string html(400, 'x');
    // The third reply is valid JSON, but its "ResultCode" is text, and that too counts as
    // unreadable.
    const std::vector<Case> cases = {
        {R"({"ErrCode":12,"Msg":"Server says no"})", "Server says no", R"({"ErrCode":12,"Msg":"Server says no"})"},
        {"<p>" + html, "NetworkSytaxError", ("<p>" + html).substr(0, 320)},
        {R"({"Data":{"ResultCode":"zero"}})", "NetworkSytaxError", R"({"Data":{"ResultCode":"zero"}})"},
    };
    // {0} takes the request's name and {1} the message. The text table outlives the test, so the
    // entry is cleared at the end.
    TextData::PopUpText.set(1, "{0} failed: {1}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server().reset();
        PopUpManager::instance().reset();
        Main::instance().mainState = MainState::Menu;
        ASSERT_TRUE(server().setReply("GetUserInfo", c.reply));
        Seen seen, second, third;
        Send(NetRequest::GetUserInfo, seen);
        Send(NetRequest::GetPostLst, second);
        Send(NetRequest::GetMonLst, third);
        ASSERT_TRUE(Pump([] { return server().requests("ErrLog").size() == 1; }));
        EXPECT_EQ(seen.del + seen.resultDel + second.del + third.del, 0);
        EXPECT_EQ(server().requests().size(), 2u) << "GetUserInfo and ErrLog only: the queue was dropped";

        const Json report = Payload(server().requests("ErrLog")[0]);
        EXPECT_EQ(report["protocol"], "GetUserInfo");
        EXPECT_EQ(report["send"], server().requests("GetUserInfo")[0]["payload"]);
        EXPECT_EQ(report["receive"], c.receive);
        EXPECT_EQ(server().requests("ErrLog")[0]["category"], "Info");

        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_NE(Dialogs()[0].text.find(c.alertHas), std::string::npos) << Dialogs()[0].text;
        ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::OK));
        EXPECT_TRUE(Restarted()) << "OK restarts the game";
    }
    TextData::PopUpText.clear();
}

TEST_F(ReplyHandling, ResultCodesRouteByTheTable) {
    struct Case {
        NetRequest request;
        std::string reply;
        bool withDel, withResultDel;
        int del, resultDel;
        std::optional<std::string> popup;  // the result-code popup's text
        bool nothing = false;              // the reply callback got nothing
    };
    // Rows of note: 628 shows the server's "Msg", or "CODE ( 628 )" when there is none; 876 and
    // 1305 reach the result callback without a popup; a login reply with code 5 goes to the reply
    // callback; without a reply callback even the result callback stays silent; a reply without
    // "Data" gives the reply callback nothing; and a HeartBeat with an ErrCode is ignored.
    const std::vector<Case> cases = {
        {NetRequest::GetUserInfo, R"({"Data":{"ResultCode":628,"Msg":"Sold out"}})", true, true, 0, 1, "Sold out"},
        {NetRequest::GetUserInfo, R"({"Data":{"ResultCode":628}})", true, false, 0, 0, "CODE ( 628 )"},
        {NetRequest::GetUserInfo, R"({"Data":{"ResultCode":876}})", true, true, 0, 1, std::nullopt},
        {NetRequest::GetUserInfo, R"({"Data":{"ResultCode":1305}})", true, true, 0, 1, std::nullopt},
        {NetRequest::SetMemberLogin, R"({"Data":{"ResultCode":5}})", true, true, 1, 0, std::nullopt},
        {NetRequest::GetUserInfo, R"({"Data":{"ResultCode":0,"Gold":3}})", true, true, 1, 0, std::nullopt},
        {NetRequest::GetUserInfo, R"({"Data":{"ResultCode":628}})", false, true, 0, 0, std::nullopt},
        {NetRequest::GetUserInfo, R"({"Other":1})", true, true, 1, 0, std::nullopt, true},
        {NetRequest::HeartBeat, R"({"ErrCode":99})", true, true, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string name = NetRequestName(c.request);
        SCOPED_TRACE(name + " " + c.reply);
        server().reset();
        PopUpManager::instance().reset();
        ASSERT_TRUE(server().setReply(name, c.reply));
        Seen seen, behind;
        Send(c.request, seen, c.withDel, c.withResultDel);
        Send(NetRequest::GetPostLst, behind);
        ASSERT_TRUE(Pump([&] { return behind.del == 1; })) << "the queue goes on";
        EXPECT_EQ(seen.del, c.del);
        EXPECT_EQ(seen.resultDel, c.resultDel);
        EXPECT_EQ(seen.delGotNothing, c.nothing);
        if (c.popup) {
            ASSERT_EQ(Dialogs().size(), 1u);
            EXPECT_EQ(Dialogs()[0].text, *c.popup);
        } else {
            EXPECT_TRUE(Dialogs().empty());
        }
        EXPECT_FALSE(Restarted());
        ASSERT_TRUE(Idle());
        EXPECT_TRUE(server().requests("ErrLog").empty());
    }
}

TEST_F(ReplyHandling, PiggyBackedUpdatesFollowTheReplyCallback) {
    ASSERT_TRUE(server().setReply(
        "GetUserInfo",
        R"({"Data":{"ResultCode":0,"MsnLst":[[7,3]],"MsnEvLst":[[2,1]],)"
        R"("TmLst":[[1,"2026-01-02 00:00:00","2026-01-01 00:00:00"],[2,"2026-01-03 00:00:00","2026-01-01 00:00:00"],)"
        R"([3,"2026-02-01 10:00:00","2026-01-01 09:00:00"],[9,"x","y"]]}})"));
    // A mission event of index 2 takes the piggy-backed count.
    MissionEventData event;
    event.nIDX = 2;
    event.EndTime = eng::DateTime::MaxValue;
    EventManager::instance().m_MissionEventList.push_back(event);
    // Daily mission 7 (goal 5) takes the piggy-backed count.
    ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(JsonValue::parse("[[7, 1, 0, 5, 2, 0, 20, 1, 0]]")));
    auto daily7 = [] { return MissionManager::instance().getDialyMissionData(MissionType::Daily, 7); };
    // Starts as true, so that a callback that never runs fails the check below.
    bool missionAtCallback = true;
    net().sendMessage(NetRequest::GetUserInfo, PacketForm(true), [&](const JsonValue&) { missionAtCallback = daily7() != nullptr; });
    ASSERT_TRUE(Pump([&] { return daily7() != nullptr; }));
    EXPECT_FALSE(missionAtCallback);
    EXPECT_EQ(daily7()->Count(), 3);
    EXPECT_EQ(daily7()->sta(), MissionSta::Open);
    EXPECT_EQ(EventManager::instance().get_MissionEventData(2)->nCount, 1);
    // Kinds 1, 2 and 3 of "TmLst" raise these three flags, each with a first time later than its
    // second. Kind 9 raises none of them, and its unreadable times do not stop the others.
    EXPECT_TRUE(GuildManager::instance().isNewRequest);  // time A is later than time B
    EXPECT_TRUE(BroManager::instance().isNewReward());
    EXPECT_TRUE(GuildManager::instance().isBossRaidReward);
}

// An error report still in flight after 20 s is given up on its own; the regular request answered
// before it gets no retry popup and is not resent.
TEST_F(ReplyHandling, AStuckErrorReportTimesOutOnItsOwn) {
    ASSERT_TRUE(server().setReply("GetUserInfo", R"({"ErrCode":3})"));
    ASSERT_TRUE(server().setFault("ErrLog", "delay", 2000, 1));
    Seen seen;
    Send(NetRequest::GetUserInfo, seen);
    ASSERT_TRUE(Pump([] { return server().requests().size() == 3; }));  // list, request, report
    // Frames of 1 s of game time bring the report past its 20 s quickly, while the server still
    // holds back its answer.
    ASSERT_TRUE(Pump([] { return !net().bConnecting; }, 10.0, 1.0f));
    EXPECT_FALSE(net().showRetryPop());
    ASSERT_EQ(Dialogs().size(), 1u) << "only the network alert of the ErrCode";
    eng::Engine::instance().RunFrames(5, kDt);
    EXPECT_EQ(server().requests("GetUserInfo").size(), 1u);
}

}  // namespace

// The client keeps its own course without the game's policy: a refused reply still drops the
// queue and is reported, but nothing is shown and nothing restarts.
TEST_F(ReplyHandling, WithoutTheGamesPolicyTheQueueIsDroppedAndNothingShows) {
    // Kept to be put back: the policy is shared by all tests in the process.
    NetReplyPolicy& game = NetClient::ReplyPolicy();
    NetClient::SetReplyPolicy(nullptr);
    ASSERT_TRUE(server().setReply("GetUserInfo", R"({"ErrCode":12,"Msg":"Server says no"})"));
    Seen seen, behind;
    Send(NetRequest::GetUserInfo, seen);
    Send(NetRequest::GetPostLst, behind);
    // The outcome is stored and checked only after the policy is back, since a failing ASSERT
    // returns at once and would leave later tests without the policy.
    const bool reported = Pump([] { return server().requests("ErrLog").size() == 1; });
    NetClient::SetReplyPolicy(&game);
    ASSERT_TRUE(reported);
    EXPECT_EQ(seen.del + seen.resultDel + behind.del, 0);
    EXPECT_EQ(net().waitQueueCount(), 0u);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_FALSE(Restarted());
}
