// The built client program, run as a new player would run it: a fresh data folder, the local test
// server in-process, --until Menu --trace. The trace is the evidence: the title states in order,
// the table requests the cache saves, the popups answered, and the stop on a dead server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "net/LocalServer.h"
#include "test_support/TempDir.h"

namespace {

std::vector<std::string> WithoutRepeats(std::vector<std::string> states) {
    states.erase(std::unique(states.begin(), states.end()), states.end());
    return states;
}

// A new account: the first login is answered 105, the join follows, then the login again.
const std::vector<std::string> kNewAccountTitleStates = {
    "Init", "MoreGame", "GameAgree", "GDPR", "PlatformLogin", "InitNet", "GameLoginWait", "VersionCheck",
    "ResourceDown", "ResourceLoad", "LoadTableData", "GetServerTime", "MemberLogin", "MemberLogin",
    "UserInfo_PmtMtrList", "UserInfo_EtcItLst", "UserInfo_UpMtrList", "UserInfo_MonList", "UserInfoResult",
    "GetMissionData", "GetEventData", "GetPostData", "GetChatBlc", "GetGuildData", "GetBroData", "GetNotice",
    "End"};

// The frames the run spent in the web client's retry pauses, from its closing line "client: reached
// ... after N frames, T ms[, P frames in retry pauses]"; -1 when the run did not say.
long long RetryPauseFrames(const RunOutput& run) {
    const std::string lead = "client: reached Menu after ";
    const std::string mark = " frames in retry pauses";
    for (const std::string& line : run.lines) {
        if (line.rfind(lead, 0) != 0) continue;
        const size_t end = line.rfind(mark);
        if (end == std::string::npos) return 0;
        const size_t start = line.rfind(' ', end - 1);
        return std::atoll(line.c_str() + start + 1);
    }
    return -1;
}

}  // namespace

TEST(ClientRun, FreshFolderWalksTheTitleFlowToTheLobbyAndTheSecondRunUsesTheTableCache) {
    TempDir data;
    const RunOutput first =
        RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--until", "Menu", "--trace"});
    ASSERT_EQ(first.exitCode, 0) << first.text;
    EXPECT_EQ(Traced(first, "title"), kNewAccountTitleStates) << first.text;
    // The lobby comes right after the title flow ends, and the run ends there.
    const auto mainStates = Traced(first, "main");
    ASSERT_GE(mainStates.size(), 3u) << first.text;
    EXPECT_EQ(mainStates.back(), "Menu");
    EXPECT_EQ(mainStates[mainStates.size() - 2], "Title");
    EXPECT_EQ(RequestsWithId(first, 204), 1u) << first.text;
    EXPECT_EQ(RequestsWithId(first, 203), 13u) << first.text;
    // The join of the new account sits between the two logins.
    const auto requests = Traced(first, "request");
    const auto join = std::find(requests.begin(), requests.end(), "301 SetMemberJoin");
    ASSERT_NE(join, requests.end()) << first.text;
    EXPECT_EQ(std::count(requests.begin(), join, "302 SetMemberLogin"), 1);
    EXPECT_EQ(std::count(join, requests.end(), "302 SetMemberLogin"), 1);

    const RunOutput second =
        RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--until", "Menu", "--trace"});
    ASSERT_EQ(second.exitCode, 0) << second.text;
    EXPECT_EQ(RequestsWithId(second, 204), 1u) << second.text;
    // Only the constants table is asked again; every other table comes from the cache.
    EXPECT_EQ(RequestsWithId(second, 203), 1u) << second.text;
    EXPECT_EQ(WithoutRepeats(Traced(second, "title")), WithoutRepeats(kNewAccountTitleStates)) << second.text;
    EXPECT_EQ(Traced(second, "main").back(), "Menu");
}

TEST(ClientRun, KoreanPlayerInTheUnionAnswersTermsAndConsent) {
    TempDir data;
    const RunOutput run =
        RunClient({"--data", data.path().string(), "--lang", "ko", "--country", "DE", "--until", "Menu", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const auto popups = Traced(run, "popup");
    auto answered = [&](const std::string& kind) {
        return std::any_of(popups.begin(), popups.end(), [&](const std::string& p) { return p.rfind(kind + " ", 0) == 0; });
    };
    EXPECT_TRUE(answered("AgreePop")) << run.text;
    EXPECT_TRUE(answered("GDPR_AgreePop")) << run.text;
    EXPECT_EQ(WithoutRepeats(Traced(run, "title")), WithoutRepeats(kNewAccountTitleStates)) << run.text;
}

TEST(ClientRun, DeadServerListStopsWithAMessageAndAFailingExitCode) {
    TempDir data;
    // Port 1 on loopback has no listener: the list fetch fails, its retry question is a stop.
    const RunOutput run = RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--server",
                                     "http://127.0.0.1:1/ServerList/", "--until", "Menu", "--trace"});
    EXPECT_NE(run.exitCode, 0) << run.text;
    EXPECT_NE(run.text.find("client: stopped: "), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("title state InitNet"), std::string::npos) << run.text;
    EXPECT_TRUE(Traced(run, "request").empty()) << run.text;
}

TEST(ClientRun, LobbyNotReachedInTimeIsAStop) {
    TempDir data;
    // Paced, the intro and the logo alone take longer than the limit.
    const RunOutput run = RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--until",
                                     "Menu", "--timeout", "0.5", "--trace"});
    EXPECT_EQ(run.exitCode, 1) << run.text;
    EXPECT_NE(run.text.find("client: stopped: Menu not reached in 0.5 s"), std::string::npos) << run.text;
    EXPECT_TRUE(Traced(run, "title").empty()) << run.text;
}

TEST(ClientRun, UnknownUntilStateIsRefused) {
    const RunOutput run = RunClient({"--until", "Lobby"});
    EXPECT_EQ(run.exitCode, 2) << run.text;
    EXPECT_NE(run.text.find("unknown state for --until: Lobby"), std::string::npos) << run.text;
}

// Options that would run against the player's own folder, never stop, or wait without a word are
// refused before anything starts.
TEST(ClientRun, OptionsThatCouldNotEndWellAreRefusedBeforeTheStart) {
    TempDir dir;
    const std::string data = (dir.path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--until", "Menu", "--data", ""}, "the data folder is empty"},
        {{"--until", "Menu", "--data", data, "--timeout", "nan"}, "the time-out must be a positive number"},
        {{"--until", "Menu", "--data", data, "--timeout", "inf"}, "the time-out must be a positive number"},
        {{"--until", "Menu", "--data", data, "--timeout", "0"}, "the time-out must be a positive number"},
        {{"--until", "Menu", "--data", data, "--testdata", (dir.path() / "none").string()}, "no test server fixtures in"},
        {{"--data", data, "--auto-retry"}, "--auto-retry needs --stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const RunOutput run = RunClient(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.text;
        EXPECT_NE(run.text.find(c.says), std::string::npos) << run.text;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "settings.db")) << run.text;
    }
}

TEST(ClientRun, UnpacedRunWaitsOutSilentRetriesAtWallPace) {
    nettest::LocalServer server(TestDataDir());
    ASSERT_TRUE(server.running()) << server.startError();
    auto run = [&server] {
        TempDir data;
        return RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--server",
                          server.serverListUrl(), "--until", "Menu"});
    };
    const RunOutput clean = run();
    ASSERT_EQ(clean.exitCode, 0) << clean.text;
    // Five dropped posts of one request: five silent retries, the sixth post is answered.
    ASSERT_TRUE(server.clearRequests());
    ASSERT_TRUE(server.setFault("GetUserInfo", "drop", 0, 5));
    const RunOutput retried = run();
    ASSERT_EQ(retried.exitCode, 0) << retried.text;
    EXPECT_EQ(server.requests("GetUserInfo").size(), 6u);
    // Each pause before a retry is half a second of game time and of wall time: 15 frames when
    // frames keep to wall time through it, as a paced run's do; spinning frames through the
    // wall-time part would add thousands. Counted by the client itself, the pauses' frames do not
    // move with how long the machine takes over the transfers around them.
    EXPECT_EQ(RetryPauseFrames(clean), 0) << clean.text;
    EXPECT_GE(RetryPauseFrames(retried), 5 * 15) << retried.text;
    EXPECT_LE(RetryPauseFrames(retried), 5 * 17) << retried.text;
}

// The stage played from its information screen to its result and back to the lobby, by the saved
// party of the fixture account (heroes 1, 2 and 5) at its own pace, through a server the test runs.
TEST(ClientRun, AStageIsPlayedFromItsInformationScreenToItsResultAndBackToTheLobby) {
    using Chain = std::vector<std::string>;
    const Chain round = {"MoveBattle", "Cartoon", "Story", "Start", "Battle"};
    auto join = [](std::initializer_list<Chain> parts) {
        Chain out;
        for (const Chain& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const Chain bossRound = {"MoveBattle", "BossEffect", "Cartoon", "Story", "Start", "Battle"};
    const Chain nextRound = {"WaitResult", "NextMoveWait"};
    struct Case {
        int stage;
        Chain battle;         // every state from the load to the release
        int stars;            // what 602 carries as "StgClr"
        std::string outcome;
    };
    const Case cases[] = {
        // Stage 1-5: three rounds, the boss in the third, won with every hero standing. The
        // gains are the reply's totals (StgEnd_69.json) less what the account held: experience
        // 2330 - 2150, gold 5000001200 - 5000000000, hero 1's soul stones (kind 28) 15 - 12,
        // promotion material 101 (29) 14 - 12, upgrade material 17 (30) 7 - 6, item 65 (35) 2 - 1.
        {69,
         join({{"LoadUnit", "InitBattle"}, round, nextRound, round, nextRound, bossRound,
               {"WinEffect", "WaitResult", "Clear", "ReleaseBattle"}}),
         3, "won, 3 stars, exp +180, gold +1200, items 28:1 x3, 29:101 x2, 30:17 x1, 35:65 x1"},
        // Stage 1-9's monsters are of level 99: the party falls in the first round.
        {73, join({{"LoadUnit", "InitBattle"}, round, {"WaitResult", "Lose", "ReleaseBattle"}}), 0, "lost"},
    };
    nettest::LocalServer server(TestDataDir());
    ASSERT_TRUE(server.running()) << server.startError();
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        ASSERT_TRUE(server.clearRequests());
        TempDir data;
        const RunOutput run =
            RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--server",
                       server.serverListUrl(), "--stage", std::to_string(c.stage), "--trace", "--unpaced", "--timeout", "600"});
        ASSERT_EQ(run.exitCode, 0) << run.text;
        EXPECT_EQ(Traced(run, "title"), kNewAccountTitleStates) << run.text;
        // The application: the lobby, the battle's loading and battle states, the way back.
        const auto app = Traced(run, "main");
        const auto menu = std::find(app.begin(), app.end(), "Menu");
        ASSERT_NE(menu, app.end()) << run.text;
        ASSERT_NE(menu, app.begin());
        EXPECT_EQ(*std::prev(menu), "Title");
        EXPECT_EQ(Chain(menu, app.end()), (Chain{"Menu", "LoadGame", "Game", "EndGame"})) << run.text;
        // Three heroes of the ten owned: the party screen asks first, and the run answers yes
        // before the stage starts.
        const auto party = std::find(run.lines.begin(), run.lines.end(), "stage: the saved party");
        const auto started = std::find(party, run.lines.end(), "request: 601 StgStart");
        EXPECT_NE(std::find(party, started, "popup: NormalPop btn_Yes"), started) << run.text;
        EXPECT_EQ(run.text.find(" left open"), std::string::npos) << run.text;
        EXPECT_EQ(Traced(run, "battle"), c.battle) << run.text;
        EXPECT_EQ(Traced(run, "outcome"), Chain{c.outcome}) << run.text;
        // One start and one end, each where the run stands: the start before the battle's load,
        // the end once the result is decided and before the battle lets go.
        auto at = [&](const std::string& line) {
            return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
        };
        EXPECT_EQ(RequestsWithId(run, 601), 1u) << run.text;
        EXPECT_EQ(RequestsWithId(run, 602), 1u) << run.text;
        const auto result = at("battle: " + c.battle[c.battle.size() - 2]);
        EXPECT_LT(at("request: 601 StgStart"), at("main: LoadGame")) << run.text;
        EXPECT_LT(at("battle: LoadUnit"), result);
        EXPECT_LT(result, at("request: 602 StgEnd")) << run.text;
        EXPECT_LT(at("request: 602 StgEnd"), at("battle: ReleaseBattle")) << run.text;
        EXPECT_LT(at("battle: ReleaseBattle"), at("main: EndGame")) << run.text;
        const nlohmann::json ends = server.requests("StgEnd");
        ASSERT_EQ(ends.size(), 1u);
        const nlohmann::json sent = nlohmann::json::parse(ends[0]["payload"].get<std::string>(), nullptr, false);
        EXPECT_EQ(sent["StgIdx"], c.stage) << sent;
        EXPECT_EQ(sent["StgClr"], c.stars) << sent;
        EXPECT_EQ(run.lines.back().rfind("client: stage " + std::to_string(c.stage) + " played, back in Menu", 0), 0u)
            << run.text;
        // Picked on the world map, and back on it after the result.
        const auto tap = at("stage: tap on " + std::to_string(c.stage));
        EXPECT_LT(at("screen: 18 NormalWorld"), tap) << run.text;
        EXPECT_LT(tap, at("request: 601 StgStart")) << run.text;
        const auto back = std::find(run.lines.rbegin(), run.lines.rend(), "screen: 18 NormalWorld");
        ASSERT_NE(back, run.lines.rend()) << run.text;
        EXPECT_GT(run.lines.rend() - back - 1, at("main: EndGame")) << run.text;
    }
}

// Auto retry from the party screen: twenty starts and ends of a cleared story stage, each start
// counted against the story limit, the cycle stopped by the twentieth clear, OK on that result
// and back on the world map.
TEST(ClientRun, AutoRetryReplaysAStoryStageTwentyTimesAndEndsOnTheWorldMap) {
    nettest::LocalServer server(TestDataDir());
    ASSERT_TRUE(server.running()) << server.startError();
    TempDir data;
    const RunOutput run = RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--server",
                                     server.serverListUrl(), "--stage", "69", "--auto-retry", "--trace", "--unpaced"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    std::vector<std::string> counts;
    for (int k = 1; k <= 20; ++k) counts.push_back(std::to_string(k) + "/20");
    counts.push_back("stopped after 20 starts: the last of 20 starts cleared");
    EXPECT_EQ(Traced(run, "autoretry"), counts) << run.text;
    EXPECT_EQ(RequestsWithId(run, 601), 20u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 602), 20u) << run.text;
    EXPECT_EQ(server.requests("StgStart").size(), 20u);
    // Each start is counted once its request is answered, before the next battle ends.
    auto at = [&](const std::string& line, size_t from = 0) {
        return size_t(std::find(run.lines.begin() + std::ptrdiff_t(from), run.lines.end(), line) - run.lines.begin());
    };
    size_t cursor = 0;
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        const size_t start = at("request: 601 StgStart", cursor);
        const size_t counted = at("autoretry: " + std::to_string(k) + "/20", cursor);
        const size_t end = at("request: 602 StgEnd", cursor);
        EXPECT_LT(start, counted) << run.text;
        EXPECT_LT(counted, end) << run.text;
        ASSERT_LT(end, run.lines.size()) << run.text;
        cursor = end + 1;
    }
    // Every replay a clear of three stars, of the stage picked.
    for (const nlohmann::json& end : server.requests("StgEnd")) {
        const nlohmann::json sent = nlohmann::json::parse(end["payload"].get<std::string>(), nullptr, false);
        EXPECT_EQ(sent["StgIdx"], 69) << sent;
        EXPECT_EQ(sent["StgClr"], 3) << sent;
    }
    // Stopped by the last clear, then OK on it and back on the map.
    const size_t stopped = at("autoretry: " + counts.back());
    const auto back = std::find(run.lines.rbegin(), run.lines.rend(), "screen: 18 NormalWorld");
    ASSERT_NE(back, run.lines.rend()) << run.text;
    EXPECT_GT(size_t(run.lines.rend() - back - 1), stopped) << run.text;
}

// A stage the map does not let the player start stops the run with the reason.
TEST(ClientRun, AStageTheMapRefusesIsAStop) {
    nettest::LocalServer server(TestDataDir());
    ASSERT_TRUE(server.running()) << server.startError();
    const struct {
        int stage;
        std::string says;
    } cases[] = {
        {67, "stage 67 has no button on the map"},
        {74, "stage 74 is refused by the map without a word"},
        {4161, "the map's tab of stage 4161 is closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        TempDir data;
        const RunOutput run = RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--server",
                                         server.serverListUrl(), "--stage", std::to_string(c.stage), "--unpaced",
                                         "--timeout", "60"});
        EXPECT_EQ(run.exitCode, 1) << run.text;
        EXPECT_NE(run.text.find(c.says), std::string::npos) << run.text;
        EXPECT_EQ(run.text.find("request: 601"), std::string::npos) << run.text;
    }
}

TEST(ClientRun, AStageWithoutAStageRowIsAStop) {
    TempDir data;
    const RunOutput run =
        RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--stage", "4000", "--trace"});
    EXPECT_EQ(run.exitCode, 1) << run.text;
    EXPECT_NE(run.text.find("stage 4000 has no stage row"), std::string::npos) << run.text;
}

// A normal run, as `scripts/run` starts it (the server in-process), logs no error on the way to the
// lobby nor through a stage and back.
TEST(ClientRun, ANormalRunLogsNoError) {
    for (const std::vector<std::string>& goal :
         {std::vector<std::string>{"--until", "Menu"}, std::vector<std::string>{"--stage", "69"},
          std::vector<std::string>{"--stage", "69", "--auto-retry", "--unpaced"}}) {
        SCOPED_TRACE(goal[0]);
        TempDir data;
        std::vector<std::string> args = {"--data", data.path().string(), "--lang", "en", "--country", "US"};
        args.insert(args.end(), goal.begin(), goal.end());
        const RunOutput run = RunClient(args);
        EXPECT_EQ(run.exitCode, 0) << run.text;
        for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST(ClientRun, AReplyThatCannotBeUsedStopsTheRunBeforeItStarts) {
    TempDir scratch;
    const std::string file = (scratch.path() / "reply.json").string();
    std::ofstream(file) << R"({"Data":{"ResultCode":0}})";
    const std::string missing = (scratch.path() / "missing.json").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--reply", "GetUserInfo=" + missing}, "reply GetUserInfo " + missing + ": no such file"},
        {{"--reply", "GetUserInfo=" + scratch.path().string()}, "reply GetUserInfo " + scratch.path().string() + ": not a file"},
        {{"--reply", "GetUserInf=" + file}, "reply GetUserInf " + file + ": no request of that name"},
        // The later reply is checked too.
        {{"--reply", "ServerList=" + file, "--reply", "GetMonLst=" + missing}, "reply GetMonLst " + missing + ": no such file"},
        {{"--reply", "GetUserInfo=" + file, "--server", "http://127.0.0.1:1/ServerList/"},
         "replies are answered by the in-process test server only"},
        {{"--reply", "GetUserInfo"}, "--reply wants NAME=FILE, not GetUserInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::filesystem::path data = scratch.path() / "data";
        std::vector<std::string> args = {"--data", data.string(), "--until", "Menu", "--trace"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunOutput run = RunClient(args);
        EXPECT_EQ(run.exitCode, 2) << run.text;
        EXPECT_NE(run.text.find(c.message), std::string::npos) << run.text;
        // Nothing started: no server, no state, no data folder.
        EXPECT_EQ(run.text.find("local test server on"), std::string::npos) << run.text;
        EXPECT_TRUE(Traced(run, "main").empty()) << run.text;
        EXPECT_FALSE(std::filesystem::exists(data)) << run.text;
    }
}

TEST(ClientRun, AClosedDefaultServerIsRefusedThenTheFirstOpenServerIsPickedAndStarted) {
    TempDir data;
    const std::string list = (TestDataDir() / "server" / "lists" / "closed_default.json").string();
    const RunOutput run = RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--until", "Menu",
                                     "--trace", "--reply", "ServerList=" + list});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const auto status = Traced(run, "status");
    EXPECT_NE(std::find(status.begin(), status.end(), "Choose a server"), status.end()) << run.text;
    const auto pressed = Traced(run, "press");
    const std::vector<std::string> expected = {"btn_PlatformView", "btn_Guest", "btn_Start", "btn_Server",
                                               "server 2 South Wind", "btn_Start"};
    EXPECT_EQ(pressed, expected) << run.text;
    const auto popups = Traced(run, "popup");
    EXPECT_NE(std::find(popups.begin(), popups.end(), "NormalPop btn_OK"), popups.end()) << run.text;
    EXPECT_NE(run.text.find("1 ServerSelect\n"), std::string::npos) << run.text;
    // The first opening of the list asked for the account list.
    EXPECT_EQ(RequestsWithId(run, 304), 1u) << run.text;
}

TEST(ClientRun, TheTitleScriptPassesTheTitleByHandOnAListOfThreeServers) {
    TempDir data;
    const std::filesystem::path fixtures = TestDataDir();
    const RunOutput run = RunClient({"--data", data.path().string(), "--lang", "en", "--country", "US", "--trace", "--play",
                                     (fixtures / "play" / "title.txt").string(), "--reply",
                                     "ServerList=" + (fixtures / "server" / "lists" / "three_servers.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_NE(run.text.find("1 ServerSelect\n"), std::string::npos) << run.text;
    // The script pressed everything: the title player stayed out of it.
    EXPECT_TRUE(Traced(run, "press").empty()) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}
