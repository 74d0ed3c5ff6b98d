/*
 * Drives the Http transport with real transfers to a TestServer that each test starts for itself.
 * A request is carried out by a worker thread, its completion then waits, and the callback runs on
 * the main thread when the engine takes a step. Tests therefore either call WaitForCompletion and
 * step by hand, to look at the state in between, or use StepUntil. Http and Engine are singletons,
 * so the fixture resets both before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "TestServer.h"
#include "engine/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "test_support/OpenWatch.h"
#include "test_support/TempDir.h"

using platform::Http;
using platform::HttpResponse;
using testserver::Fault;
using testserver::FaultKind;

namespace {

// Callbacks in these tests capture locals by reference, and TearDown runs after the test body has
// ended and those locals are gone. The Http reset there drops what is still pending, so a later
// step cannot call into a dead stack frame.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::instance().Reset();
        Http::instance().Reset();
        std::filesystem::create_directories(dir.path() / "server" / "files");
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // Addresses must therefore be built through Url.
        ASSERT_TRUE(server.start(0));
    }
    void TearDown() override {
        Http::instance().Reset();
        server.stop();
    }

    // Steps the frame loop until the predicate holds; bounded in wall time, not frames, because
    // the transfers run on real sockets.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The predicate is tested before the deadline, so a condition that already holds succeeds
        // without a step, even when time has just run out.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The wait keeps the loop from spinning while a transfer runs. Its result is ignored
            // because the step must follow either way: only a step delivers callbacks, and some
            // predicates watch the server instead of a reply.
            Http::instance().WaitForCompletion(std::chrono::milliseconds(20));
            eng::Engine::instance().Step(1.f / 30.f);
        }
        return true;
    }

    std::string Url(const std::string& path) const { return server.baseUrl() + path; }

    // Must stay declared before the server, whose initialiser reads dir.path(). Members are built
    // in this order and destroyed in reverse, so the folder also outlives the server.
    TempDir dir;
    testserver::TestServer server{dir.path()};
};

}  // namespace

TEST_F(HttpTest, FormPostReachesTheServerIntactAndCompletesInsideAStep) {
    // Characters that the form encoding must carry: separators, plus, percent, quotes, UTF-8.
    const std::string params = R"({"Seq":1,"NickName":"a&b=c+d %41 \"q\" 용사","Lst":[1,2]})";
    std::optional<HttpResponse> got;
    std::thread::id ranOn;
    int64_t frameAtCall = -1;
    Http::instance().PostParams(Url("/User/SetUserInfo/"), params, [&](const HttpResponse& r) {
        got = r;
        ranOn = std::this_thread::get_id();
        frameAtCall = eng::Engine::instance().frameCount();
    });

    // The reply arrives on the worker, but nothing is delivered outside a step.
    ASSERT_TRUE(Http::instance().WaitForCompletion(std::chrono::seconds(10)));
    EXPECT_FALSE(got);
    int64_t before = eng::Engine::instance().frameCount();
    eng::Engine::instance().Step(1.f / 30.f);
    ASSERT_TRUE(got);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The step advances the frame count before it delivers: with a count of 7 beforehand, the
    // callback sees 8.
    EXPECT_EQ(frameAtCall, before + 1);

    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->status, 200);
    EXPECT_FALSE(got->networkError);
    EXPECT_EQ(got->error, "");
    EXPECT_EQ(got->body, R"({"Data":{"ResultCode":0}})");
    auto log = server.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].id, 409);
    EXPECT_EQ(log[0].payload, params);
    EXPECT_EQ(Http::instance().PendingCount(), 0u);
}

TEST_F(HttpTest, EncodeFormEscapesEverythingButUnreservedCharacters) {
    // A space becomes %20 and not a plus sign, and a literal plus becomes %2B, so the two cannot
    // be confused when the form is decoded.
    EXPECT_EQ(Http::EncodeForm({{"Params", R"({"a":"b c&d=e+f"})"}}),
              "Params=%7B%22a%22%3A%22b%20c%26d%3De%2Bf%22%7D");
    EXPECT_EQ(Http::EncodeForm({{"A", "1"}, {"B", "x-y_z.~"}}), "A=1&B=x-y_z.~");
    EXPECT_EQ(Http::EncodeForm({}), "");
}

TEST_F(HttpTest, SeveralQueuedRequestsEachCompleteOnceWithTheirOwnReply) {
    server.setReply("GetPostLst", R"({"Data":{"ResultCode":0,"Which":"post"}})");
    server.setReply("GetMsnLst", R"({"Data":{"ResultCode":0,"Which":"mission"}})");
    std::vector<std::string> bodies(6);
    std::vector<int> calls(6, 0);
    // Odd requests ask for the missions and even ones for the posts, so a reply handed to the
    // wrong callback shows up in the body. The index is captured by value because the callbacks
    // run after the loop variable is gone.
    for (int i = 0; i < 6; ++i) {
        std::string path = i % 2 ? "/User/GetMsnLst/" : "/User/GetPostLst/";
        Http::instance().PostParams(Url(path), "{\"Seq\":" + std::to_string(i) + "}", [&, i](const HttpResponse& r) {
            bodies[i] = r.body;
            ++calls[i];
        });
    }
    EXPECT_EQ(Http::instance().PendingCount(), 6u);
    ASSERT_TRUE(StepUntil([&] { return Http::instance().PendingCount() == 0; }));
    // The extra frames give a faulty second delivery the chance to happen before the calls are
    // counted.
    eng::Engine::instance().RunFrames(3, 1.f / 30.f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(calls[i], 1) << i;
        EXPECT_NE(bodies[i].find(i % 2 ? "mission" : "post"), std::string::npos) << i;
    }
    EXPECT_EQ(server.requests().size(), 6u);
}

TEST_F(HttpTest, GetDownloadsBinaryFiles) {
    // The length is given because the data begins with a NUL byte; built from the bare literal,
    // the string would be empty.
    std::string bytes("\x00\x01\xff zip \x00", 8);
    std::ofstream(dir.path() / "server" / "files" / "p.zip", std::ios::binary) << bytes;
    std::optional<HttpResponse> got, missing;
    Http::instance().Get(Url("/files/p.zip"), [&](const HttpResponse& r) { got = r; });
    Http::instance().Get(Url("/files/none.zip"), [&](const HttpResponse& r) { missing = r; });
    ASSERT_TRUE(StepUntil([&] { return got && missing; }));
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body, bytes);
    // A 404 is a finished transfer with an unwelcome answer: ok() is false, but networkError stays
    // false too. Callers need both to tell a missing file from a lost connection.
    EXPECT_EQ(missing->status, 404);
    EXPECT_FALSE(missing->ok());
    EXPECT_FALSE(missing->networkError);
}

// Keeps the kinds of trouble apart. A dropped or refused connection is a networkError, a 500 is a
// reply with its status whose ok() is false, and an HTML page in place of JSON still counts as
// ok(), so whoever reads the body has to check its form.
TEST_F(HttpTest, FailuresAreReportedAsTheyHappened) {
    server.setFault({"GetUserInfo", FaultKind::Drop, 0, 1, ""});
    server.setFault({"GetPostLst", FaultKind::Http500, 0, 1, ""});
    server.setFault({"GetMsnLst", FaultKind::Html, 0, 1, ""});
    std::optional<HttpResponse> dropped, failed, html, refused;
    Http::instance().PostParams(Url("/User/GetUserInfo/"), "{}", [&](const HttpResponse& r) { dropped = r; });
    Http::instance().PostParams(Url("/User/GetPostLst/"), "{}", [&](const HttpResponse& r) { failed = r; });
    Http::instance().PostParams(Url("/User/GetMsnLst/"), "{}", [&](const HttpResponse& r) { html = r; });
    // A port nobody listens on: the server's own, after it stopped, is the one surely free.
    testserver::TestServer gone(dir.path());
    ASSERT_TRUE(gone.start(0));
    int freePort = gone.port();
    gone.stop();
    // This path names GetUserInfo as well, but it goes to the stopped server's port and so does
    // not add to the count that the running server reports at the end.
    Http::instance().PostParams("http://127.0.0.1:" + std::to_string(freePort) + "/User/GetUserInfo/", "{}",
                                [&](const HttpResponse& r) { refused = r; });
    ASSERT_TRUE(StepUntil([&] { return dropped && failed && html && refused; }));

    EXPECT_TRUE(dropped->networkError);
    EXPECT_FALSE(dropped->error.empty());
    EXPECT_FALSE(dropped->ok());

    EXPECT_FALSE(failed->networkError);
    EXPECT_EQ(failed->status, 500);
    EXPECT_FALSE(failed->ok());

    EXPECT_TRUE(html->ok());
    EXPECT_NE(html->body.find("<HTML></HTML>"), std::string::npos);

    EXPECT_TRUE(refused->networkError);
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.empty());
    EXPECT_FALSE(refused->timedOut);

    // The dropped request reached the server exactly once: no silent resend by the transport.
    EXPECT_EQ(server.requests("GetUserInfo").size(), 1u);
}

TEST_F(HttpTest, TimeOutEndsATransferThatTakesTooLong) {
    server.setFault({"GetUserInfo", FaultKind::Delay, 5000, 1, ""});
    std::optional<HttpResponse> got;
    // The limit of 0.2 runs out long before the delayed answer is due, so the callback gets a
    // timeout instead of a late reply. A timeout sets networkError as well as timedOut.
    Http::instance().PostParams(Url("/User/GetUserInfo/"), "{}", [&](const HttpResponse& r) { got = r; }, 0.2);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->networkError);
    EXPECT_TRUE(got->timedOut);
    EXPECT_FALSE(got->ok());
}

TEST_F(HttpTest, OversizedReplyIsCutOffAsANetworkError) {
    server.setReply("GetUserInfo", std::string(4096, 'x'));
    platform::HttpRequest req;
    req.method = platform::HttpMethod::Post;
    req.url = Url("/User/GetUserInfo/");
    req.form = {{"Params", "{}"}};
    // The reply is 4096 bytes, so the transfer is cut off on its way. The error text names the
    // limit, and the body handed over never exceeds it.
    req.maxBodyBytes = 1000;
    std::optional<HttpResponse> got;
    Http::instance().Send(req, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->networkError);
    EXPECT_NE(got->error.find("1000"), std::string::npos) << got->error;
    EXPECT_LE(got->body.size(), 1000u);
}

// Cancels at three stages: during the transfer, after the reply has come in but before a step, and
// after delivery. Cancel returns true only where it still prevented a callback; a second cancel of
// the same request returns false.
TEST_F(HttpTest, CancelledRequestsNeverCallBack) {
    server.setFault({"GetUserInfo", FaultKind::Delay, 300, 0, ""});
    int running = 0, queuedLate = 0, other = 0;
    auto inFlight = Http::instance().PostParams(Url("/User/GetUserInfo/"), "{}", [&](const HttpResponse&) { ++running; });
    // Wait until the server holds it, then cancel it mid-transfer.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls the server's log without stepping the engine; a request listed there has left the
    // client and is being held by the delay.
    while (server.requests().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(Http::instance().Cancel(inFlight));
    EXPECT_FALSE(Http::instance().IsPending(inFlight));
    EXPECT_FALSE(Http::instance().Cancel(inFlight));

    // Cancelled after its reply arrived but before delivery.
    auto late = Http::instance().PostParams(Url("/User/GetPostLst/"), "{}", [&](const HttpResponse&) { ++queuedLate; });
    // Waiting does not deliver, so the reply is now in and its callback has not run. A step before
    // the cancel would turn this into the delivered case.
    ASSERT_TRUE(Http::instance().WaitForCompletion(std::chrono::seconds(10)));
    EXPECT_TRUE(Http::instance().Cancel(late));

    auto done = Http::instance().PostParams(Url("/User/GetMsnLst/"), "{}", [&](const HttpResponse&) { ++other; });
    ASSERT_TRUE(StepUntil([&] { return other == 1; }));
    EXPECT_FALSE(Http::instance().Cancel(done));  // already delivered
    EXPECT_FALSE(Http::instance().Cancel(0));
    // Give the held request time to be answered by the server; it still must not call back.
    ASSERT_TRUE(StepUntil([&] {
        auto log = server.requests("GetUserInfo");
        return !log.empty() && log[0].finishedMs > 0;
    }));
    eng::Engine::instance().RunFrames(5, 1.f / 30.f);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(queuedLate, 0);
}

TEST_F(HttpTest, ACallbackMayCancelARequestDeliveredInTheSameFrame) {
    // Each callback cancels the other; both replies are delivered in one frame, so exactly the
    // one that runs first gets through.
    platform::HttpRequestId a = 0, b = 0;
    int ranA = 0, ranB = 0;
    a = Http::instance().PostParams(Url("/User/GetPostLst/"), "{}", [&](const HttpResponse&) {
        ++ranA;
        Http::instance().Cancel(b);
    });
    b = Http::instance().PostParams(Url("/User/GetMsnLst/"), "{}", [&](const HttpResponse&) {
        ++ranB;
        Http::instance().Cancel(a);
    });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Both replies must be ready before the step. If only one were, its callback would cancel a
    // request still in transfer, which is a different case.
    while (Http::instance().ReadyCount() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(Http::instance().ReadyCount(), 2u);
    eng::Engine::instance().Step(1.f / 30.f);
    eng::Engine::instance().RunFrames(3, 1.f / 30.f);
    // If the first callback runs first, ranA becomes 1 and the second request is cancelled,
    // leaving ranB at 0; the other order gives 0 and 1. The sum holds without fixing the order.
    EXPECT_EQ(ranA + ranB, 1);
    EXPECT_EQ(Http::instance().PendingCount(), 0u);
    EXPECT_EQ(Http::instance().ReadyCount(), 0u);
}

TEST_F(HttpTest, ResetDropsEverythingPendingAndTheTransportWorksAfterIt) {
    server.setFault({"GetUserInfo", FaultKind::Delay, 200, 0, ""});
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        Http::instance().PostParams(Url("/User/GetUserInfo/"), "{}", [&](const HttpResponse&) { ++calls; });
    Http::instance().Reset();
    EXPECT_EQ(Http::instance().PendingCount(), 0u);
    std::optional<HttpResponse> after;
    Http::instance().PostParams(Url("/User/GetPostLst/"), "{}", [&](const HttpResponse& r) { after = r; });
    ASSERT_TRUE(StepUntil([&] { return after.has_value(); }));
    // Sleeps longer than the 200 the held requests are delayed, so that any reply surviving the
    // reset would have arrived before the last frames run.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    eng::Engine::instance().RunFrames(3, 1.f / 30.f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(after->ok());
}

TEST_F(HttpTest, EngineResetDropsTheHookAndTheNextRequestRestoresIt) {
    std::optional<HttpResponse> first, second;
    Http::instance().PostParams(Url("/User/GetPostLst/"), "{}", [&](const HttpResponse& r) { first = r; });
    ASSERT_TRUE(StepUntil([&] { return first.has_value(); }));
    // Only the engine is reset here, not Http. The second callback can arrive only if sending a
    // request hooks the transport into the engine's step again.
    eng::Engine::instance().Reset();
    Http::instance().PostParams(Url("/User/GetMsnLst/"), "{}", [&](const HttpResponse& r) { second = r; });
    ASSERT_TRUE(StepUntil([&] { return second.has_value(); }));
    EXPECT_TRUE(second->ok());
}

TEST_F(HttpTest, AddressesOtherThanHttpAndHttpsOpenNothingAndAnswerAsAFailedTransfer) {
    const std::filesystem::path secret = dir.path() / "secret.txt";
    std::ofstream(secret) << "local bytes";
    const std::string file = "file://" + secret.string();
    // Covers a local file plainly, with a fragment that makes it look like an image, and with an
    // upper-case scheme, then other protocols, an address with no scheme and an empty one.
    const std::vector<std::string> refused = {
        file, file + "#.png", "FILE://" + secret.string(), "ftp://127.0.0.1:1/x", "gopher://127.0.0.1:1/",
        "dict://127.0.0.1:1/", "127.0.0.1/nothing", "",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        OpenWatch watch(secret);
        // Without a working watch the later check that the file was never opened would pass for
        // nothing.
        ASSERT_TRUE(watch.watching());
        platform::LogCapture log;
        std::optional<HttpResponse> got;
        auto keep = [&got](const HttpResponse& r) { got = r; };
        Http::instance().Get(url, keep);
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
        EXPECT_TRUE(got->networkError);
        EXPECT_FALSE(got->ok());
        EXPECT_EQ(got->error, "only http and https addresses are fetched");
        EXPECT_TRUE(log.containsSubstr("Http: refused an address that is neither http nor https"));
        // Cleared so that the wait below cannot be satisfied by the answer to the GET.
        got.reset();
        Http::instance().PostParams(url, "{}", keep);
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
        EXPECT_TRUE(got->networkError);
        EXPECT_FALSE(watch.opened());
    }
    EXPECT_TRUE(server.requests().empty());

    // Scheme case does not matter for the web ones.
    std::optional<HttpResponse> got;
    // substr(4) cuts the four letters "http" off the address and "HTTP" takes their place. The 404
    // shows that the request reached the server.
    Http::instance().Get("HTTP" + Url("/files/none").substr(4), [&got](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->networkError);
    EXPECT_EQ(got->status, 404);
}

namespace {
// What the test's decoder hands over: the body it took and the thread it ran on. Deriving from
// HttpDecoded lets the response carry it, and the callback's side gets it back with a
// dynamic_cast.
struct Counted final : platform::HttpDecoded {
    std::string body;
    std::thread::id decodedOn;
};
}  // namespace

// The decoder runs on the worker, before the completion waits for its frame: its result (and the
// body it took) reaches the callback on the main thread, in the first step after the decode; a
// failed transfer is handed to the decoder too.
TEST_F(HttpTest, ADecoderRunsOnTheWorkerAndItsResultReachesTheCallbackInTheNextStep) {
    server.setReply("GetPostLst", R"({"Data":{"ResultCode":0,"Which":"post"}})");
    auto decoder = [](HttpResponse& r) -> std::shared_ptr<platform::HttpDecoded> {
        auto d = std::make_shared<Counted>();
        d->body = std::move(r.body);
        // A moved-from string holds an unspecified value, so it is cleared to make the body the
        // callback sees reliably empty.
        r.body.clear();
        d->decodedOn = std::this_thread::get_id();
        return d;
    };
    std::optional<HttpResponse> got;
    std::thread::id calledOn;
    Http::instance().PostParams(
        Url("/User/GetPostLst/"), "{}",
        [&](const HttpResponse& r) {
            got = r;
            calledOn = std::this_thread::get_id();
        },
        0.0, decoder);
    ASSERT_TRUE(Http::instance().WaitForCompletion(std::chrono::seconds(10)));
    EXPECT_FALSE(got) << "delivered only in a step";
    eng::Engine::instance().Step(1.f / 30.f);
    ASSERT_TRUE(got);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    // The cast yields null if no result was attached or it has another type. The response copied
    // into got still reaches the decoded object after the callback has returned.
    const auto* d = dynamic_cast<const Counted*>(got->decoded.get());
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->decodedOn, std::this_thread::get_id());
    EXPECT_EQ(d->body, R"({"Data":{"ResultCode":0,"Which":"post"}})");
    EXPECT_TRUE(got->body.empty());

    // Nothing listens on port 9: the failed transfer is decoded as well, and a request without a
    // decoder gets no decoding.
    std::optional<HttpResponse> failed, plain;
    Http::instance().PostParams("http://127.0.0.1:9/", "{}", [&](const HttpResponse& r) { failed = r; }, 0.0, decoder);
    Http::instance().PostParams(Url("/User/GetPostLst/"), "{}", [&](const HttpResponse& r) { plain = r; });
    ASSERT_TRUE(StepUntil([&] { return failed && plain; }));
    EXPECT_TRUE(failed->networkError);
    EXPECT_NE(dynamic_cast<const Counted*>(failed->decoded.get()), nullptr);
    EXPECT_EQ(plain->decoded, nullptr);
    EXPECT_FALSE(plain->body.empty());
}
