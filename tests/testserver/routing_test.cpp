#include <gmock/gmock.h>

#include <fstream>
#include <ctime>
#include <regex>
#include <sstream>

#include "ServerData.h"
#include "data/wire/NetRequest.h"
#include "ServerFixture.h"
#include "test_support/TestData.h"

using nlohmann::ordered_json;
using testserver::TestServer;

TEST_F(ServerTest, ServerListAnswersAnArrayWhoseWebAddressLeadsBackHere) {
    auto res = PostParams("/ServerList/", R"({"Seq":1,"Market":1,"Version":50,"OS":2})");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    ordered_json list = Parse(res->body);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    const auto& s = list[0];
    for (const char* key : {"Index", "Name", "Status", "JoinOnOff", "SortNum", "WebUrl", "SocketIP", "SocketPort", "Msg"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s["WebUrl"], server.baseUrl());
    EXPECT_EQ(s["JoinOnOff"], 1);

    // The advertised address serves the game envelope.
    httplib::Client client(s["WebUrl"].get<std::string>());
    auto game = client.Post("/Info/GetVersion/", httplib::Params{{"Params", R"({"Seq":2,"Market":1})"}});
    ASSERT_TRUE(game);
    EXPECT_EQ(Parse(game->body), Parse(R"({"Data":{"ResultCode":0}})"));

    auto log = server.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].name, "ServerList");
    EXPECT_EQ(log[0].payload, R"({"Seq":1,"Market":1,"Version":50,"OS":2})");
    EXPECT_EQ(log[1].id, 201);
}

TEST_F(ServerTest, ServerListFileReplacesTheDefaultWithItsOwnAddressFilledIn) {
    WriteFile("server/ServerList.json",
              R"([{"Index":7,"Name":"A@$B","Status":2,"JoinOnOff":0,"WebUrl":"${SELF}","Msg":"soon","Len":600},)"
              R"({"Index":8,"Name":"Other","Status":0,"JoinOnOff":1,"WebUrl":"http://${HOST}:${PORT}"}])");
    auto res = PostParams("/ServerList/", R"({"Seq":1})");
    ASSERT_TRUE(res);
    ordered_json list = Parse(res->body);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["WebUrl"], server.baseUrl());
    EXPECT_EQ(list[1]["WebUrl"], server.baseUrl());
    EXPECT_EQ(list[0]["Name"], "A@$B");
}

struct EnvelopeCase {
    const char* path;
    const char* params;
    int status;
    const char* reply;   // expected JSON, or nullptr to skip the body check
    int loggedId;
};

TEST_F(ServerTest, EnvelopeRoutesByCategoryAndRequestName) {
    const EnvelopeCase cases[] = {
        {"/User/GetUserInfo/", R"({"Seq":1,"UserID":5,"SessionID":"s"})", 200, R"({"Data":{"ResultCode":0}})", 401},
        {"/Game/StgStart", R"({"Seq":2})", 200, R"({"Data":{"ResultCode":0}})", 601},
        {"/Bloods/BloodsChallengersLst/", R"({"Seq":3})", 200, R"({"Data":{"ResultCode":0}})", 1806},
        // The category must be the request's own, as the game builds the address.
        {"/Info/GetUserInfo/", R"({"Seq":4})", 404, nullptr, 0},
        {"/User/NoSuchRequest/", R"({"Seq":5})", 404, nullptr, 0},
        {"/User/Category_User/", R"({"Seq":6})", 404, nullptr, 0},
        // A body the game never sends is refused as a whole.
        {"/User/GetUserInfo/", "not json", 200, R"({"ErrCode":9000,"Msg":"Params missing or not a JSON object"})", 401},
        {"/User/GetUserInfo/", "[1,2]", 200, R"({"ErrCode":9000,"Msg":"Params missing or not a JSON object"})", 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.params);
        server.clearRequests();
        auto res = PostParams(c.path, c.params);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.reply) {
            EXPECT_EQ(Parse(res->body), Parse(c.reply));
        }
        auto log = server.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].id, c.loggedId);
        EXPECT_EQ(log[0].payload, c.params);
        EXPECT_EQ(log[0].status, c.status);
    }
}

TEST_F(ServerTest, ReplyFilesOverridesAndReset) {
    WriteFile("server/SetMemberLogin.json",
              R"({"Data":{"ResultCode":0,"SessionID":"abc","Url":"${SELF}/x"}})");
    auto res = PostParams("/Member/SetMemberLogin/", R"({"Seq":1})");
    ASSERT_TRUE(res);
    EXPECT_EQ(Parse(res->body),
              Parse(R"({"Data":{"ResultCode":0,"SessionID":"abc","Url":")" + server.baseUrl() + R"(/x"}})"));

    // Fixtures are read per request: an edit shows at once.
    WriteFile("server/SetMemberLogin.json", R"({"Data":{"ResultCode":5}})");
    EXPECT_EQ(Parse(PostParams("/Member/SetMemberLogin/", "{}")->body), Parse(R"({"Data":{"ResultCode":5}})"));

    server.setReply("SetMemberLogin", R"({"Data":{"ResultCode":0,"Port":${PORT},"Now":"${NOW}","Ago":"${NOW-3600}","Bad":"${NOW-x}"}})");
    auto filled = Parse(PostParams("/Member/SetMemberLogin/", "{}")->body)["Data"];
    EXPECT_EQ(filled["Port"], server.port());
    EXPECT_TRUE(std::regex_match(filled["Now"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << filled["Now"];
    // An hour before the same instant.
    const auto seconds = [](const std::string& t) {
        std::tm tm{};
        strptime(t.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    };
    EXPECT_EQ(seconds(filled["Now"].get<std::string>()) - seconds(filled["Ago"].get<std::string>()), 3600);
    EXPECT_EQ(filled["Bad"], "${NOW-x}");  // not a count of seconds: left as written

    // Over the control endpoint, as an object or as text.
    auto set = Control("POST", "/_control/reply", R"({"request":"GetSerTm","reply":{"Data":{"ResultCode":0,"Tm":"x"}}})");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    EXPECT_EQ(Parse(PostParams("/Info/GetSerTm/", "{}")->body)["Data"]["Tm"], "x");
    EXPECT_EQ(Control("POST", "/_control/reply", R"({"reply":1})")->status, 400);

    ASSERT_EQ(Control("POST", "/_control/reset")->status, 200);
    EXPECT_EQ(Parse(PostParams("/Member/SetMemberLogin/", "{}")->body), Parse(R"({"Data":{"ResultCode":5}})"));
    EXPECT_EQ(Parse(PostParams("/Info/GetSerTm/", "{}")->body), Parse(R"({"Data":{"ResultCode":0}})"));
    EXPECT_EQ(server.requests().size(), 2u);  // the reset cleared the log
}

TEST_F(ServerTest, AStageStartIsAnsweredByItsStageAndRemembersThePartyOfAnAnsweredStart) {
    WriteFile("server/StgStart_65.json", R"({"Data":{"ResultCode":0,"WvLst":[[1]]}})");
    WriteFile("server/StgStart.json", R"({"Data":{"ResultCode":0,"WvLst":[]}})");
    struct Case {
        const char* params;
        const char* reply;
    };
    const Case cases[] = {
        {R"({"UserID":1001,"StgIdx":65,"MonLst":[2,1,5]})", R"({"Data":{"ResultCode":0,"WvLst":[[1]]}})"},
        {R"({"UserID":1001,"StgIdx":66,"MonLst":[3]})", R"({"Data":{"ResultCode":0,"WvLst":[]}})"},
        // Only an integer names a file: anything else takes the request's own file.
        {R"({"UserID":1002,"StgIdx":"../65","MonLst":[4]})", R"({"Data":{"ResultCode":0,"WvLst":[]}})"},
        {R"({"UserID":1002,"StgIdx":65.5,"MonLst":[7]})", R"({"Data":{"ResultCode":0,"WvLst":[]}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(Parse(PostParams("/Game/StgStart/", c.params)->body), Parse(c.reply));
    }
    EXPECT_EQ(server.lastStageParty(1001), std::optional<std::string>("[3]"));
    EXPECT_EQ(server.lastStageParty(1002), std::optional<std::string>("[7]"));
    EXPECT_EQ(server.lastStageParty(1003), std::nullopt);

    // A fault answers instead, and that start is not remembered; without any file the default.
    server.setFault({"StgStart", testserver::FaultKind::ResultCode, 77, 1});
    EXPECT_EQ(Parse(PostParams("/Game/StgStart/", R"({"UserID":1001,"StgIdx":65,"MonLst":[9]})")->body)["Data"]["ResultCode"], 77);
    EXPECT_EQ(server.lastStageParty(1001), std::optional<std::string>("[3]"));
    std::filesystem::remove(dir.path() / "server" / "StgStart.json");
    EXPECT_EQ(Parse(PostParams("/Game/StgStart/", R"({"UserID":1001,"StgIdx":66,"MonLst":[1]})")->body),
              Parse(R"({"Data":{"ResultCode":0}})"));
    EXPECT_EQ(server.lastStageParty(1001), std::optional<std::string>("[1]"));
}

TEST(KeyedReplies, TheNameTakesEveryMemberOfTheRowWhenAllAreIntegersOrTrueFalse) {
    const testserver::KeyedReply table[] = {
        {"GetOne", {"Idx", {}}}, {"GetTwo", {"Kind", "Idx"}}, {"GetText", {"Idx:text", "Flag"}}};
    struct Case {
        const char* request;
        const char* params;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"GetOne", R"({"Idx":7,"Other":1})", "GetOne_7"},
        {"GetOne", R"({"Idx":-3})", "GetOne_-3"},
        {"GetTwo", R"({"Idx":7,"Kind":2})", "GetTwo_2_7"},  // the row's order, not the payload's
        {"GetTwo", R"({"Kind":2})", std::nullopt},           // one member missing
        {"GetTwo", R"({"Kind":2,"Idx":"7"})", std::nullopt},
        {"GetOne", R"({"Idx":7.5})", std::nullopt},
        {"GetOne", R"({"Idx":7.0})", std::nullopt},
        {"GetOne", R"({"Idx":true})", "GetOne_1"},
        {"GetTwo", R"({"Kind":3,"Idx":false})", "GetTwo_3_0"},
        {"GetOne", R"([7])", std::nullopt},
        {"GetOther", R"({"Idx":7})", std::nullopt},  // no row
        // A member marked ":text" also takes the decimal text of an integer, and nothing else.
        {"GetText", R"({"Idx":"9102","Flag":0})", "GetText_9102_0"},
        {"GetText", R"({"Idx":"-1","Flag":1})", "GetText_-1_1"},
        {"GetText", R"({"Idx":9102,"Flag":0})", "GetText_9102_0"},
        {"GetText", R"({"Idx":"../x","Flag":0})", std::nullopt},
        {"GetText", R"({"Idx":"9 1","Flag":0})", std::nullopt},
        {"GetText", R"({"Idx":"-","Flag":0})", std::nullopt},
        {"GetText", R"({"Idx":"","Flag":0})", std::nullopt},
        {"GetText", R"({"Idx":"9102","Flag":"0"})", std::nullopt},  // only the marked member
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " " + c.params);
        EXPECT_EQ(testserver::KeyedReplyName(table, c.request, c.params), c.name);
    }
}

TEST_F(ServerTest, AKeyedFileWinsOverThePlainOneAndAnOverrideOverBoth) {
    WriteFile("server/StgStart_-2.json", R"({"Data":{"ResultCode":0,"Keyed":-2}})");
    WriteFile("server/StgStart.json", R"({"Data":{"ResultCode":0,"Plain":1}})");
    EXPECT_EQ(Parse(PostParams("/Game/StgStart/", R"({"StgIdx":-2})")->body)["Data"]["Keyed"], -2);
    EXPECT_EQ(Parse(PostParams("/Game/StgStart/", R"({})")->body)["Data"]["Plain"], 1);
    server.setReply("StgStart", R"({"Data":{"ResultCode":0,"Set":1}})");
    EXPECT_EQ(Parse(PostParams("/Game/StgStart/", R"({"StgIdx":-2})")->body)["Data"]["Set"], 1);
}

// A mode keeps its keyed rows and replies in its own folder, read on every request like the rest.
TEST_F(ServerTest, AModeFolderAnswersItsOwnKeyedAndPlainRepliesAfterTheMainFolder) {
    std::filesystem::create_directories(dir.path() / "server" / "arena");
    WriteFile("server/arena/keys.txt", "# the arena's rows\nRkFight EnemyIdx  # by the rival\n");
    WriteFile("server/arena/RkFight_7.json", R"({"Data":{"ResultCode":0,"From":"arena keyed"}})");
    WriteFile("server/arena/Enter.json", R"({"Data":{"ResultCode":0,"From":"arena plain"}})");
    const auto from = [this](const char* path, const char* params) {
        return Parse(PostParams(path, params)->body)["Data"].value("From", std::string());
    };
    EXPECT_EQ(from("/Rank/RkFight/", R"({"EnemyIdx":7})"), "arena keyed");
    EXPECT_EQ(from("/Rank/Enter/", "{}"), "arena plain");
    // The main folder answers first; a folder without a keys file is no mode folder.
    WriteFile("server/Enter.json", R"({"Data":{"ResultCode":0,"From":"main"}})");
    EXPECT_EQ(from("/Rank/Enter/", "{}"), "main");
    std::filesystem::remove(dir.path() / "server" / "arena" / "keys.txt");
    EXPECT_EQ(from("/Rank/RkFight/", R"({"EnemyIdx":7})"), "");

    // The main keys file's rows are read too, and a later row of a request replaces the earlier one.
    WriteFile("server/arena/keys.txt", "StgStart UserID\n");
    WriteFile("server/StgStart_-2.json", R"({"Data":{"ResultCode":0,"From":"by stage"}})");
    WriteFile("server/arena/StgStart_1001.json", R"({"Data":{"ResultCode":0,"From":"by user"}})");
    EXPECT_EQ(from("/Game/StgStart/", R"({"StgIdx":-2,"UserID":1001})"), "by user");
}

TEST_F(ServerTest, ASequenceAnswersInTurnRepeatsItsLastAndStartsAgainWithAReset) {
    WriteFile("server/MonPolsComit_seq.json", R"([{"Data":{"ResultCode":0,"N":1}},{"Data":{"ResultCode":0,"N":2}}])");
    WriteFile("server/MonPolsComit.json", R"({"Data":{"ResultCode":0,"N":0}})");
    WriteFile("server/MonSkLvUp_seq.json", R"([{"Data":{"ResultCode":0,"N":1}}])");
    WriteFile("server/MonSkLvUp_3.json", R"({"Data":{"ResultCode":0,"Keyed":3}})");
    WriteFile("server/MonPolsSetRand_seq.json", R"({"Data":{"ResultCode":0,"N":1}})");  // no array
    WriteFile("server/MonPolsSetRand.json", R"({"Data":{"ResultCode":0,"Plain":1}})");
    auto n = [this](const char* path, const char* params = "{}") {
        return Parse(PostParams(path, params)->body)["Data"];
    };
    EXPECT_EQ(n("/Inven/MonPolsComit/")["N"], 1);
    EXPECT_EQ(n("/Inven/MonPolsComit/")["N"], 2);
    EXPECT_EQ(n("/Inven/MonPolsComit/")["N"], 2);
    // A keyed file comes first, a sequence before the plain file, an override before all.
    EXPECT_EQ(n("/Inven/MonSkLvUp/", R"({"UseSkPo":3})")["Keyed"], 3);
    EXPECT_EQ(n("/Inven/MonSkLvUp/", R"({"UseSkPo":1})")["N"], 1);
    EXPECT_EQ(n("/Inven/MonPolsSetRand/")["Plain"], 1);
    server.setReply("MonPolsComit", R"({"Data":{"ResultCode":0,"Set":1}})");
    EXPECT_EQ(n("/Inven/MonPolsComit/")["Set"], 1);
    server.reset();
    EXPECT_EQ(n("/Inven/MonPolsComit/")["N"], 1);
    // Each request counts its own sequence.
    EXPECT_EQ(n("/Inven/MonSkLvUp/")["N"], 1);
    EXPECT_EQ(n("/Inven/MonPolsComit/")["N"], 2);
}

TEST_F(ServerTest, AStageEndIsAnsweredByItsStageAndOutcomeWithTheHeroesOfTheLastStart) {
    WriteFile("server/StgEnd_69.json", R"({"Data":{"ResultCode":0,"Won":69,
        "MonLst":[{"MonIdx":5,"MonExp":90,"MonLv":6},{"MonIdx":8,"MonExp":1,"MonLv":1}]}})");
    WriteFile("server/StgEnd_69_0.json", R"({"Data":{"ResultCode":0,"Lost":69}})");
    WriteFile("server/StgEnd.json", R"({"Data":{"ResultCode":0,"Any":1}})");
    WriteFile("server/GetMonLst.json", R"({"Data":{"ResultCode":0,"MonLst":[{"MonIdx":2,"MonExp":40,"MonLv":10}]}})");
    auto data = [this](const char* params) { return Parse(PostParams("/Game/StgEnd/", params)->body)["Data"]; };

    // Before any start the file's hero list is served as written.
    EXPECT_EQ(data(R"({"UserID":1001,"StgIdx":69,"StgClr":3})")["MonLst"].size(), 2u);
    PostParams("/Game/StgStart/", R"({"UserID":1001,"StgIdx":69,"MonLst":[2,0,5,9]})");
    // A clear: one entry per hero of the party in party order, the file's own entry where it has
    // one, else the account's record, else the hero at level 1; heroes of the file beyond the
    // party are left out.
    const auto won = data(R"({"UserID":1001,"StgIdx":69,"StgClr":2})");
    EXPECT_EQ(won["Won"], 69);
    EXPECT_EQ(won["MonLst"], Parse(R"([{"MonIdx":2,"MonExp":40,"MonLv":10},{"MonIdx":5,"MonExp":90,"MonLv":6},
                                        {"MonIdx":9,"MonExp":0,"MonLv":1}])"));
    EXPECT_EQ(data(R"({"UserID":1001,"StgIdx":69,"StgClr":0})")["Lost"], 69);
    // Another stage, or a stage index that is no integer: the request's own file.
    EXPECT_EQ(data(R"({"UserID":1001,"StgIdx":70,"StgClr":3})")["Any"], 1);
    EXPECT_EQ(data(R"({"UserID":1001,"StgIdx":"69","StgClr":3})")["Any"], 1);
    // Another player's party is its own.
    EXPECT_FALSE(data(R"({"UserID":1002,"StgIdx":70,"StgClr":3})").contains("MonLst"));
    // Faults come first; without any file the default reply.
    server.setFault({"StgEnd", testserver::FaultKind::ResultCode, 301, 1});
    EXPECT_EQ(data(R"({"UserID":1001,"StgIdx":69,"StgClr":3})")["ResultCode"], 301);
    std::filesystem::remove(dir.path() / "server" / "StgEnd.json");
    EXPECT_EQ(data(R"({"UserID":1001,"StgIdx":70,"StgClr":3})"), Parse(R"({"ResultCode":0})"));
}

TEST_F(ServerTest, AnOverlayFolderAnswersWholeBeforeTheDataFolder) {
    const std::filesystem::path overlay = dir.path() / "server" / "overlay";
    std::filesystem::create_directories(overlay / "tables");
    // Set while running it is refused; the server keeps answering from the data folder alone.
    EXPECT_FALSE(server.setOverlay(overlay));
    server.stop();
    ASSERT_TRUE(server.setOverlay(overlay));
    ASSERT_TRUE(server.start(0));

    WriteFile("server/StgStart_65.json", R"({"Data":{"ResultCode":0,"From":"data keyed"}})");
    WriteFile("server/StgStart_66.json", R"({"Data":{"ResultCode":0,"From":"data keyed"}})");
    WriteFile("server/StgStart_67.json", R"({"Data":{"ResultCode":0,"From":"data keyed"}})");
    WriteFile("server/overlay/StgStart_65.json", R"({"Data":{"ResultCode":0,"From":"overlay keyed"}})");
    WriteFile("server/overlay/StgStart.json", R"({"Data":{"ResultCode":0,"From":"overlay plain"}})");
    WriteFile("server/GetUserInfo.json", R"({"Data":{"ResultCode":0,"From":"data plain"}})");
    WriteFile("server/GetMonLst.json", R"({"Data":{"ResultCode":0,"MonLst":[{"MonIdx":1,"MonExp":5,"MonLv":2}]}})");
    WriteFile("server/overlay/GetMonLst.json", R"({"Data":{"ResultCode":0,"MonLst":[{"MonIdx":21,"MonExp":7,"MonLv":3}]}})");
    WriteFile("server/StgEnd_65.json", R"({"Data":{"ResultCode":0,"From":"data end"}})");
    WriteFile("server/overlay/StgEnd_65.json", R"({"Data":{"ResultCode":0,"From":"overlay end"}})");
    auto from = [this](const char* path, const char* params) {
        return Parse(PostParams(path, params)->body)["Data"];
    };
    EXPECT_EQ(from("/Game/StgStart/", R"({"StgIdx":65})")["From"], "overlay keyed");
    // The overlay's plain file comes before the data folder's keyed one.
    EXPECT_EQ(from("/Game/StgStart/", R"({"StgIdx":66})")["From"], "overlay plain");
    EXPECT_EQ(from("/User/GetUserInfo/", "{}")["From"], "data plain");
    // A stage end of the overlay rebuilds its heroes from the overlay's hero list.
    PostParams("/Game/StgStart/", R"({"UserID":1001,"StgIdx":65,"MonLst":[21]})");
    const auto end = from("/Game/StgEnd/", R"({"UserID":1001,"StgIdx":65,"StgClr":3})");
    EXPECT_EQ(end["From"], "overlay end");
    EXPECT_EQ(end["MonLst"], Parse(R"([{"MonIdx":21,"MonExp":7,"MonLv":3}])"));
    // An override still comes first.
    server.setReply("StgStart", R"({"Data":{"ResultCode":0,"From":"override"}})");
    EXPECT_EQ(from("/Game/StgStart/", R"({"StgIdx":65})")["From"], "override");

    // A table of the overlay replaces the data folder's whole, in its stamp too.
    WriteFile("tables/table_12.json", R"({"TableId":12,"Value":[[65]]})");
    WriteFile("tables/table_02.json", R"({"TableId":2,"Value":[[1]]})");
    auto stamps = [this] { return Parse(PostParams("/Info/GetReferenceDBTime/", R"({"Seq":1})")->body)["Data"]["Data"]; };
    const auto before = stamps();
    WriteFile("server/overlay/tables/table_12.json", R"({"TableId":12,"Value":[[65],[36993]]})");
    const auto after = stamps();
    EXPECT_NE(after["12"], before["12"]);
    EXPECT_EQ(after["2"], before["2"]);
    const auto tables = Parse(PostParams("/Info/GetReferenceDB/", R"({"TableLst":"2,12"})")->body)["Data"];
    EXPECT_EQ(tables["12"]["Value"], Parse("[[65],[36993]]"));
    EXPECT_EQ(tables["2"]["Value"], Parse("[[1]]"));

    // Its files/ come first too, as its replies do.
    std::filesystem::create_directories(dir.path() / "server" / "files");
    std::filesystem::create_directories(overlay / "files");
    WriteFile("server/files/pic.txt", "data");
    WriteFile("server/overlay/files/pic.txt", "overlay");
    WriteFile("server/files/only.txt", "data only");
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(client.Get("/files/pic.txt")->body, "overlay");
    EXPECT_EQ(client.Get("/files/only.txt")->body, "data only");
    // A table naming the server's own address is served with it, and stamped over it: a server on
    // another port publishes another stamp, so no client keeps a table pointing at the old one.
    WriteFile("server/overlay/tables/table_45.json", R"({"TableId":45,"Value":[[14,"${SELF}/files/pic.txt"]]})");
    const auto row = Parse(PostParams("/Info/GetReferenceDB/", R"({"TableLst":"45"})")->body)["Data"]["45"]["Value"][0];
    EXPECT_EQ(row[1], server.baseUrl() + "/files/pic.txt");
    // A second server on the same folders, on its own port.
    testserver::TestServer other(dir.path());
    ASSERT_TRUE(other.setOverlay(overlay));
    ASSERT_TRUE(other.start(0));
    httplib::Client second("127.0.0.1", other.port());
    httplib::Params form{{"Params", R"({"Seq":1})"}};
    const auto theirs = Parse(second.Post("/Info/GetReferenceDBTime/", form)->body)["Data"]["Data"];
    EXPECT_NE(theirs["45"], stamps()["45"]);
    EXPECT_EQ(theirs["12"], stamps()["12"]);
    other.stop();
}

TEST_F(ServerTest, TableStampsAndTablesFromTheTableFolder) {
    WriteFile("tables/table_01.json", R"({"TableId":1,"Value":[[1,2],[3,4]]})");
    WriteFile("tables/table_02.json", R"([[5,6]])");  // bare rows
    WriteFile("tables/table_39.json", R"({"TableId":39,"Value":[[90]]})");
    WriteFile("tables/table_04.json", R"({"TableId":4,"Value":[[)");  // broken fixture

    auto stamps = Parse(PostParams("/Info/GetReferenceDBTime/", R"({"Seq":1})")->body);
    ASSERT_TRUE(stamps["Data"]["Data"].is_object());
    const auto& s = stamps["Data"]["Data"];
    EXPECT_EQ(stamps["Data"]["ResultCode"], 0);
    std::vector<std::string> ids;
    for (const auto& [k, v] : s.items()) {
        ids.push_back(k);
        EXPECT_TRUE(v.is_string());
        EXPECT_FALSE(v.get<std::string>().empty());
    }
    EXPECT_THAT(ids, ::testing::ElementsAre("1", "2", "39"));  // no stamp for missing or broken ones

    auto tables = Parse(PostParams("/Info/GetReferenceDB/",
                                   R"({"Seq":2,"TableLst":"39,1,2,3,4","Market":1,"Version":50,"LggCd":0})")
                            ->body);
    const auto& data = tables["Data"];
    ASSERT_TRUE(data.is_object());
    // Every member is a table message, in asked order; nothing else (no ResultCode member).
    std::vector<int> order;
    for (const auto& [k, msg] : data.items()) {
        ASSERT_TRUE(msg.is_object()) << k;
        ASSERT_TRUE(msg["Value"].is_array()) << k;
        order.push_back(msg["TableId"].get<int>());
    }
    EXPECT_THAT(order, ::testing::ElementsAre(39, 1, 2, 3, 4));
    EXPECT_EQ(data["1"], Parse(R"({"TableId":1,"Value":[[1,2],[3,4]]})"));
    EXPECT_EQ(data["2"], Parse(R"({"TableId":2,"Value":[[5,6]]})"));
    EXPECT_EQ(data["3"]["Value"].size(), 0u);
    EXPECT_EQ(data["4"]["Value"].size(), 0u);

    // The single-table form of the request.
    auto one = Parse(PostParams("/Info/GetReferenceDB/", R"({"Seq":3,"TableId":2})")->body);
    EXPECT_EQ(one["Data"].size(), 1u);
    EXPECT_EQ(one["Data"]["2"]["TableId"], 2);

    // An edited fixture publishes a new stamp, so a client's cached copy goes stale.
    std::string before = s["1"];
    WriteFile("tables/table_01.json", R"({"TableId":1,"Value":[[1,2]]})");
    auto after = Parse(PostParams("/Info/GetReferenceDBTime/", "{}")->body);
    EXPECT_NE(after["Data"]["Data"]["1"], before);
    EXPECT_EQ(after["Data"]["Data"]["2"], s["2"]);
}

TEST(ServerData, ServesTheSharedTableFixturesAsTableMessages) {
    auto data = TestDataDir();
    if (!std::filesystem::exists(data / "tables")) GTEST_SKIP() << "no table fixtures";
    for (int id = 1; id <= testserver::kMaxTableId; ++id) {
        bool found = false;
        auto msg = ordered_json::parse(testserver::TableMessage(data, id, &found));
        EXPECT_EQ(msg["TableId"], id);
        EXPECT_TRUE(msg["Value"].is_array()) << id;
        EXPECT_EQ(found, !testserver::TableStamp(data, id).empty()) << id;
    }
}

TEST(ServerData, ShippedReplyFilesAreReplyEnvelopes) {
    // The shared account's replies and the new player's (served first by an overlay).
    for (const auto& folder : {TestDataDir() / "server", TestDataDir() / "server" / "newplayer"}) {
        SCOPED_TRACE(folder.string());
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            ++files;
            std::string name = entry.path().stem().string();
            auto text = testserver::LoadReplyFileIn(folder, name);
            ASSERT_TRUE(text) << name;
            auto reply = ordered_json::parse(testserver::ExpandPlaceholders(*text, "http://127.0.0.1:1", 1), nullptr, false);
            if (name == "ServerList") {
                EXPECT_TRUE(reply.is_array()) << name;
                continue;
            }
            // A reply sequence: a non-empty array of envelopes.
            const bool sequence = name.size() > 4 && name.compare(name.size() - 4, 4, "_seq") == 0;
            if (sequence) {
                ASSERT_TRUE(reply.is_array() && !reply.empty()) << name;
                for (const auto& entry : reply)
                    EXPECT_TRUE(entry.is_object() && entry.contains("Data") && entry["Data"].is_object()) << name;
            } else {
                ASSERT_TRUE(reply.is_object()) << name;
                EXPECT_TRUE(reply.contains("ErrCode") || (reply.contains("Data") && reply["Data"].is_object())) << name;
            }
            // A reply kept per key (a stage's start reply, a stage's lost end) is named
            // "<request>_<key>" or "<request>_<key>_<key>".
            std::string request = name;
            while (!NetRequestFromName(request) && request.rfind('_') != std::string::npos) request.resize(request.rfind('_'));
            EXPECT_TRUE(NetRequestFromName(request).has_value()) << name << " names no request";
        }
        EXPECT_GT(files, 0);
    }
}

TEST_F(ServerTest, FilesAreServedFromTheFilesFolderOnly) {
    std::string bytes("PK\0\x01zip", 7);
    std::filesystem::create_directories(dir.path() / "server" / "files" / "patch");
    WriteFile("server/files/patch/a.zip", bytes);
    WriteFile("server/secret.json", "{}");
    httplib::Client client("127.0.0.1", server.port());
    auto ok = client.Get("/files/patch/a.zip");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, bytes);
    EXPECT_EQ(client.Get("/files/missing.zip")->status, 404);
    for (const char* escape : {"/files/../secret.json", "/files/%2e%2e/secret.json"}) {
        auto res = client.Get(escape);
        ASSERT_TRUE(res) << escape;
        EXPECT_GE(res->status, 400) << escape;
        EXPECT_NE(res->body, "{}") << escape;
    }
}

TEST_F(ServerTest, ListensOnLoopbackOnly) {
    // /proc/net/tcp lists listening sockets as "<hex addr>:<hex port>" with state 0A.
    std::ifstream tcp("/proc/net/tcp");
    ASSERT_TRUE(tcp);
    std::string line;
    char want[16];
    std::snprintf(want, sizeof want, ":%04X", server.port());
    std::vector<std::string> local;
    while (std::getline(tcp, line)) {
        std::istringstream in(line);
        std::string sl, addr, rem, st;
        in >> sl >> addr >> rem >> st;
        if (st == "0A" && addr.size() > 5 && addr.substr(addr.size() - 5) == want) local.push_back(addr);
    }
    EXPECT_THAT(local, ::testing::ElementsAre(std::string("0100007F") + want));
}

TEST(ServerStart, TakenPortFailsAndAStoppedServerStartsAgain) {
    TempDir dir;
    TestServer a(dir.path());
    ASSERT_TRUE(a.start(0));
    TestServer b(dir.path());
    EXPECT_FALSE(b.start(a.port()));
    EXPECT_FALSE(a.start(0));  // already running
    int port = a.port();
    a.stop();
    EXPECT_FALSE(a.running());
    ASSERT_TRUE(a.start(port));
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post("/Info/GetSerTm/", httplib::Params{{"Params", "{}"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}
