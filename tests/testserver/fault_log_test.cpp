/*
 * Runs a real local server and checks how it injects faults and what it records about each
 * request. A test sets faults directly or as JSON over the control endpoint, posts game requests
 * with the fixture's plain client, then compares the replies with the server's log. Every fixture
 * test gets its own server and scratch folder, so no fault or log entry passes from one test to
 * the next. Where requests must overlap, one is posted from a second thread and the log is polled
 * until it shows up, since an entry appears on arrival, before the reply.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <regex>
#include <thread>

#include "ServerFixture.h"
#include "test_support/WallWait.h"

using nlohmann::ordered_json;
using testserver::Fault;
using testserver::FaultKind;
using testserver::TestServer;

namespace {
// The reply to a known request that has neither a fault nor a reply file. Both sides are parsed
// before comparing, so spacing in the text does not matter.
const char* kOk = R"({"Data":{"ResultCode":0}})";
}

// Every fault kind as the game's client would meet it on one request.
TEST_F(ServerTest, EveryFaultKindOnItsRequestOnly) {
    // `status` is checked against the server's log in every row, but against the client's result
    // only when a response arrives. A dropped request therefore expects 0, the value logged when
    // no reply was sent.
    struct Case {
        const char* faultJson;
        bool transportFails;
        int status;
        std::function<void(const std::string&)> checkBody;
    };
    const Case cases[] = {
        {R"({"request":"GetUserInfo","kind":"drop","count":1})", true, 0, nullptr},
        {R"({"request":"GetUserInfo","kind":"http500","count":1})", false, 500, nullptr},
        {R"({"request":"GetUserInfo","kind":"html","count":1})", false, 200,
         [](const std::string& b) { EXPECT_NE(b.find("<HTML></HTML>"), std::string::npos); }},
        {R"({"request":"GetUserInfo","kind":"notjson","count":1})", false, 200,
         [](const std::string& b) { EXPECT_TRUE(Parse(b).is_discarded()); }},
        {R"({"request":"GetUserInfo","kind":"errcode","value":77,"msg":"banned","count":1})", false, 200,
         [](const std::string& b) { EXPECT_EQ(Parse(b), Parse(R"({"ErrCode":77,"Msg":"banned"})")); }},
        {R"({"request":"GetUserInfo","kind":"resultcode","value":628,"count":1})", false, 200,
         [](const std::string& b) { EXPECT_EQ(Parse(b), Parse(R"({"Data":{"ResultCode":628}})")); }},
        {R"({"request":"GetUserInfo","kind":"delay","value":50,"count":1})", false, 200,
         [](const std::string& b) { EXPECT_EQ(Parse(b), Parse(kOk)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faultJson);
        // Empties the log, so the count of two entries further down holds for every row.
        server.reset();
        auto set = Control("POST", "/_control/fault", c.faultJson);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->status, 200) << set->body;

        // Another request is untouched.
        auto other = PostParams("/User/GetPostLst/", "{}");
        ASSERT_TRUE(other);
        EXPECT_EQ(Parse(other->body), Parse(kOk));

        auto res = PostParams("/User/GetUserInfo/", R"({"Seq":9})");
        if (c.transportFails) {
            EXPECT_FALSE(res);
        } else {
            // A failed transport leaves no response to dereference, so this must end the test
            // before `res->` is used.
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, c.status);
            if (c.checkBody) c.checkBody(res->body);
        }
        // count 1: the next one is served normally again.
        auto next = PostParams("/User/GetUserInfo/", "{}");
        ASSERT_TRUE(next);
        EXPECT_EQ(Parse(next->body), Parse(kOk));

        // Filtering by name leaves out the GetPostLst call: entry 0 is the faulted request and
        // entry 1 the one after it.
        auto log = server.requests("GetUserInfo");
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].fault, ordered_json::parse(c.faultJson)["kind"].get<std::string>());
        EXPECT_EQ(log[0].status, c.status);
        EXPECT_EQ(log[1].fault, "");
    }
}

TEST_F(ServerTest, DelayHoldsTheReplyForItsTime) {
    // The fields are request, kind, value, count and message; for a delay the value is in
    // milliseconds.
    server.setFault({"GetSerTm", FaultKind::Delay, 300, 1, ""});
    auto res = PostParams("/Info/GetSerTm/", "{}");
    ASSERT_TRUE(res);
    auto log = server.requests();
    ASSERT_EQ(log.size(), 1u);
    // Taken from the server's own times, and only as a lower bound, because a busy machine can add
    // to the 300 ms but not shorten it.
    EXPECT_GE(log[0].finishedMs - log[0].receivedMs, 300.0);
}

// A held reply stays out while other requests are served and another request's faults are
// cleared; clearing its own faults (by name, all of them, or over the control endpoint) sends
// the normal reply.
TEST_F(ServerTest, HoldKeepsTheReplyUntilItsFaultsAreCleared) {
    struct Case {
        const char* what;
        std::function<void()> release;
    };
    // An ASSERT inside a lambda leaves only the lambda. If the DELETE failed, the test would go on
    // to `held.get()`, where the client's 10 s read timeout ends the wait.
    const Case cases[] = {
        {"its own faults", [this] { server.clearFaults("GetUserInfo"); }},
        {"every fault", [this] { server.clearFaults(); }},
        {"the control endpoint", [this] { ASSERT_EQ(Control("DELETE", "/_control/fault?request=GetUserInfo")->status, 200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        server.setFault({"GetUserInfo", FaultKind::Hold, 0, 1, ""});
        // PostParams blocks until its reply, so it needs a thread of its own. Without
        // `launch::async` the call could be deferred until `get()`, and the wait below would never
        // see the request.
        auto held = std::async(std::launch::async, [this] { return PostParams("/User/GetUserInfo/", "{}"); });
        // The fault must not be cleared before the request has arrived, or nothing would be held.
        // From here to the release, the steps have to fit in the client's 10 s read timeout.
        ASSERT_TRUE(WaitFor([this] { return !server.requests("GetUserInfo").empty(); }));
        // Two round trips of other requests, one clearing another request's faults between them:
        // the held reply has not gone out.
        server.setFault({"GetPostLst", FaultKind::ResultCode, 5, 0, ""});
        EXPECT_EQ(Parse(PostParams("/User/GetPostLst/", "{}")->body)["Data"]["ResultCode"], 5);
        server.clearFaults("GetPostLst");
        EXPECT_EQ(Parse(PostParams("/User/GetPostLst/", "{}")->body), Parse(kOk));
        // A zero wait only polls: `timeout` means the posting thread has no result yet.
        EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
        EXPECT_EQ(server.requests("GetUserInfo")[0].status, 0) << "not answered yet";

        c.release();
        const httplib::Result res = held.get();
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(Parse(res->body), Parse(kOk));
        const auto log = server.requests("GetUserInfo");
        // Still one entry: answering fills in the status of the entry made on arrival, and its
        // fault name outlives the cleared fault.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].fault, "hold");
        // count 1: the next one is answered at once.
        EXPECT_EQ(Parse(PostParams("/User/GetUserInfo/", "{}")->body), Parse(kOk));
    }
}

TEST_F(ServerTest, FaultCountsQueueAndWildcard) {
    // Two drops, then one ErrCode, then normal service.
    server.setFault({"GetMsnLst", FaultKind::Http500, 0, 2, ""});
    // A second fault for the same request queues behind the first. Requests 0 and 1 use up the
    // count of 2 and get 500, request 2 gets the ErrCode, and request 3 finds the queue empty. An
    // ErrCode travels with HTTP 200, hence 500, 500, 200, 200.
    server.setFault({"GetMsnLst", FaultKind::ErrCode, 3, 1, ""});
    std::vector<int> statuses;
    for (int i = 0; i < 4; ++i) {
        auto res = PostParams("/User/GetMsnLst/", "{}");
        ASSERT_TRUE(res);
        statuses.push_back(res->status);
        if (i == 2) {
            EXPECT_EQ(Parse(res->body), Parse(R"({"ErrCode":3})"));
        }
        if (i == 3) {
            EXPECT_EQ(Parse(res->body), Parse(kOk));
        }
    }
    EXPECT_THAT(statuses, ::testing::ElementsAre(500, 500, 200, 200));

    // count 0: every request until cleared; "*" covers requests without a fault of their own.
    server.setFault({"*", FaultKind::ResultCode, 11, 0, ""});
    // A request's own fault wins over "*", although the wildcard was set first.
    server.setFault({"GetPostLst", FaultKind::ResultCode, 22, 0, ""});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Parse(PostParams("/User/GetMsnLst/", "{}")->body)["Data"]["ResultCode"], 11);
        EXPECT_EQ(Parse(PostParams("/User/GetPostLst/", "{}")->body)["Data"]["ResultCode"], 22);
    }
    EXPECT_EQ(Parse(PostParams("/ServerList/", "{}")->body)["Data"]["ResultCode"], 11);
    // Here "*" is the name of one entry, not a pattern: GetPostLst keeps its fault and still
    // answers 22. The DELETE without a `request` parameter is what clears them all.
    server.clearFaults("*");
    EXPECT_EQ(Parse(PostParams("/User/GetMsnLst/", "{}")->body), Parse(kOk));
    EXPECT_EQ(Parse(PostParams("/User/GetPostLst/", "{}")->body)["Data"]["ResultCode"], 22);
    ASSERT_EQ(Control("DELETE", "/_control/fault")->status, 200);
    EXPECT_EQ(Parse(PostParams("/User/GetPostLst/", "{}")->body), Parse(kOk));
}

TEST_F(ServerTest, ServerListAndDownloadsTakeFaultsToo) {
    WriteFile("server/files/a.bin", "abc");
    server.setFault({"ServerList", FaultKind::NotJson, 0, 1, ""});
    // Downloads have no request name in their path, so faults reach them under the name "File".
    server.setFault({"File", FaultKind::Http500, 0, 1, ""});
    EXPECT_TRUE(Parse(PostParams("/ServerList/", "{}")->body).is_discarded());
    EXPECT_TRUE(Parse(PostParams("/ServerList/", "{}")->body).is_array());
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(client.Get("/files/a.bin")->status, 500);
    EXPECT_EQ(client.Get("/files/a.bin")->body, "abc");
}

TEST(FaultJson, RefusesWhatItCannotApply) {
    std::string error;
    auto ok = TestServer::FaultFromJson(R"({"request":"GetUserInfo","kind":"errcode","value":12,"count":3,"msg":"m"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->kind, FaultKind::ErrCode);
    EXPECT_EQ(ok->value, 12);
    EXPECT_EQ(ok->count, 3);
    EXPECT_EQ(ok->msg, "m");
    auto defaults = TestServer::FaultFromJson(R"({"request":"X","kind":"drop"})");
    ASSERT_TRUE(defaults);
    // A fault sent without a count gets 0, so it lasts until it is cleared.
    EXPECT_EQ(defaults->count, 0);

    // Covers text that is no JSON object, a missing or empty request, an unknown kind, and bad
    // numbers: a string, a negative count, a value too large for 32 bits, and 1e3, which parses as
    // floating point although it equals 1000.
    for (const char* bad : {R"(not json)", R"([])", R"({"kind":"drop"})", R"({"request":"","kind":"drop"})",
                            R"({"request":"X","kind":"explode"})", R"({"request":"X","kind":"delay","value":"5"})",
                            R"({"request":"X","kind":"delay","value":1e3})", R"({"request":"X","kind":"drop","count":-1})",
                            R"({"request":"X","kind":"delay","value":99999999999})"}) {
        // Otherwise a message left by the previous row could satisfy the check below.
        error.clear();
        EXPECT_FALSE(TestServer::FaultFromJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(ServerTest, ControlEndpointRefusesABadFault) {
    auto res = Control("POST", "/_control/fault", R"({"request":"X","kind":"explode"})");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_FALSE(Parse(res->body)["error"].get<std::string>().empty());
}

TEST_F(ServerTest, StopCutsADelayedReplyShort) {
    server.setFault({"GetUserInfo", FaultKind::Delay, 600000, 1, ""});
    auto pending = std::async(std::launch::async, [this] { return PostParams("/User/GetUserInfo/", "{}"); });
    // Polls for about 5 s at least before giving up. The stop has to come after the request has
    // arrived, or there would be no delay to cut short.
    for (int i = 0; i < 1000 && server.requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.requests().size(), 1u);
    auto stopped = std::async(std::launch::async, [this] { server.stop(); });
    // Bounded: a stop that waited out the delay would hang here for ten minutes.
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // What the client got is not checked, only that its thread has finished with the fixture.
    // TearDown then stops the server a second time, so `stop()` has to accept that.
    pending.wait();
}

TEST_F(ServerTest, RequestLogInProcessAndOverTheControlEndpoint) {
    PostParams("/Member/SetMemberLogin/", R"({"Seq":1,"KakaoID":"k"})");
    PostParams("/User/GetUserInfo/", R"({"Seq":2,"UserID":42,"SessionID":"s"})");
    server.setFault({"GetUserInfo", FaultKind::ErrCode, 5, 1, ""});
    PostParams("/User/GetUserInfo/", R"({"Seq":3})");

    auto log = server.requests();
    ASSERT_EQ(log.size(), 3u);
    std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})");
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].index, static_cast<int64_t>(i + 1));
        EXPECT_TRUE(std::regex_match(log[i].time, stamp)) << log[i].time;
        EXPECT_LE(log[i].receivedMs, log[i].finishedMs);
        if (i > 0) {
            // Holds because each post returns before the next is sent; overlapping requests would
            // break it.
            EXPECT_LE(log[i - 1].finishedMs, log[i].receivedMs);
        }
    }
    EXPECT_EQ(log[0].id, 302);
    EXPECT_EQ(log[0].category, "Member");
    EXPECT_EQ(log[1].name, "GetUserInfo");
    EXPECT_EQ(log[1].payload, R"({"Seq":2,"UserID":42,"SessionID":"s"})");
    EXPECT_EQ(log[2].fault, "errcode");
    EXPECT_EQ(server.maxConcurrent(), 1);

    auto all = Control("GET", "/_control/requests");
    ASSERT_TRUE(all);
    // Compares exact text with a snapshot taken earlier, which works only because the control call
    // adds no entry of its own.
    EXPECT_EQ(all->body, TestServer::RequestsToJson(log));
    auto some = Parse(Control("GET", "/_control/requests?name=GetUserInfo")->body);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0]["id"], 401);
    // The payload is a JSON string holding the text as it was posted, not a nested object.
    EXPECT_EQ(some[0]["payload"], R"({"Seq":2,"UserID":42,"SessionID":"s"})");
    EXPECT_EQ(some[1]["fault"], "errcode");

    ASSERT_EQ(Control("DELETE", "/_control/requests")->status, 200);
    // Control calls themselves are not logged.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ServerTest, MaxConcurrentSeesOverlappingRequests) {
    server.setFault({"GetUserInfo", FaultKind::Delay, 300, 1, ""});
    auto slow = std::async(std::launch::async, [this] { return PostParams("/User/GetUserInfo/", "{}"); });
    // The second request goes out only once the first is in the log, so that it falls within the
    // 300 ms delay.
    for (int i = 0; i < 1000 && server.requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    PostParams("/User/GetPostLst/", "{}");
    slow.wait();
    // The peak is kept after both requests have finished; clearing the log sets it back to 0.
    EXPECT_EQ(server.maxConcurrent(), 2);
    server.clearRequests();
    EXPECT_EQ(server.maxConcurrent(), 0);
}
