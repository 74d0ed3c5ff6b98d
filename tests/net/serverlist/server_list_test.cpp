// The server list fetched over real HTTP, the default server choice, the title flow's bounded
// refetch, and the request addresses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "net/NetFixture.h"
#include "test_support/OpenWatch.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"

using nettest::NetFixture;
using Json = nlohmann::json;

namespace {

// Serves the list from the fixture's HTTP server, so each test sees what the client makes of a
// whole answer, from transfer to parsed entries.
class ServerList : public NetFixture {
protected:
    // Fetches `answer` as the list; true when a non-empty list arrived.
    bool Fetch(const std::string& answer) {
        EXPECT_TRUE(server().setReply("ServerList", answer));
        bool listed = false;
        // The 7 is sent as the request's Market, which EntriesReadTheAnswersMembers checks in the
        // payload. The callback comes only with a usable list, so an answer of [] would leave Pump
        // to run out its time.
        net().InitNet(7, [&listed] { listed = true; });
        return Pump([&] { return listed; }, 3.0);
    }
};

TEST_F(ServerList, DefaultChoice) {
    struct Case {
        const char* what;
        int lastPlayed;
        std::string list;
        int chosen;
    };
    // The first and last entries differ from the one with the smallest sort number (Index 1), so
    // each rule gives its own result.
    const std::string open3 =
        R"([{"Index":7,"Name":"a","JoinOnOff":0,"Status":2,"WebUrl":"u7"},)"
        R"({"Index":1,"Name":"b","JoinOnOff":1,"Status":0,"WebUrl":"u1","SortNum":1},)"
        R"({"Index":4,"Name":"c","JoinOnOff":1,"Status":0,"WebUrl":"u4","SortNum":9}])";
    // An entry without SortNum counts as 9999, or as 0 when its Status is 3. In the third case
    // Index 1 therefore sorts at 9999 and Index 2 at 0, while Index 3 is passed over because its
    // JoinOnOff is 0. The fourth case passes over Index 3 for the same reason, although its 1 is
    // below the others' 5.
    const std::vector<Case> cases = {
        {"last played listed, whatever its state", 7, open3, 7},
        {"last played missing: the list's last entry", 9, open3, 4},
        {"no saved server: smallest sort number of the open ones", 0,
         R"([{"Index":1,"JoinOnOff":1,"Status":0,"WebUrl":"u"},{"Index":2,"JoinOnOff":1,"Status":3,"WebUrl":"u"},)"
         R"({"Index":3,"JoinOnOff":0,"Status":3,"WebUrl":"u"}])",
         2},
        {"equal sort numbers: the later one", 0,
         R"([{"Index":1,"JoinOnOff":1,"Status":0,"SortNum":5,"WebUrl":"u"},)"
         R"({"Index":2,"JoinOnOff":1,"Status":0,"SortNum":5,"WebUrl":"u"},{"Index":3,"JoinOnOff":0,"SortNum":1,"WebUrl":"u"}])",
         2},
        {"nothing open: the list's last entry", 0,
         R"([{"Index":1,"JoinOnOff":0,"Status":0,"WebUrl":"u"},{"Index":2,"JoinOnOff":1,"Status":2,"WebUrl":"u"}])", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The saved server outlives a case, so a case without one must delete the key or it would
        // inherit the 9 saved before it. This comes before the fetch because serverData is already
        // chosen when the list arrives.
        if (c.lastPlayed) URLData::setLastPlayServer(c.lastPlayed);
        else platform::Settings::instance().DeleteKey(URLData::LPServerKey);
        ASSERT_TRUE(Fetch(c.list));
        EXPECT_TRUE(net().init());
        EXPECT_EQ(URLData::serverData.Index, c.chosen);
    }
}

TEST_F(ServerList, EntriesReadTheAnswersMembers) {
    // Taken before the fetch, so EndTime, which is the arrival time plus Len in seconds, lies at
    // least 600 s later. The upper bound leaves 5 s for the fetch itself.
    const eng::DateTime before = eng::Clock::instance().Now();
    ASSERT_TRUE(Fetch(R"([{"Index":3,"Name":"Blue@$Sky","JoinOnOff":1,"Status":2,"WebUrl":"http://w","SocketIP":"10.0.0.1",)"
                      R"("SocketPort":9000,"Msg":"Back@$soon","Len":600},{"Index":5,"Name":"N","JoinOnOff":1,"Status":3,"WebUrl":"x"}])"));
    ASSERT_EQ(net().serverList().size(), 2u);
    const ServerData& first = net().serverList()[0];
    // The pair @$ in Name and Msg stands for a space.
    EXPECT_EQ(first.Name, "Blue Sky");
    EXPECT_EQ(first.Msg, "Back soon");
    EXPECT_EQ(first.SocketIP, "10.0.0.1");
    EXPECT_EQ(first.SocketPort, 9000);
    // This entry has no SortNum and gets 9999; the second has none either, but its Status of 3
    // makes it a new server with 0, ahead of ordinary ones.
    EXPECT_EQ(first.SortNo, 9999);
    const double endsIn = (first.EndTime - before).totalSeconds();
    EXPECT_GE(endsIn, 600.0);
    EXPECT_LT(endsIn, 605.0);
    EXPECT_EQ(net().serverList()[1].SortNo, 0);
    EXPECT_TRUE(net().serverList()[1].isNewServer());
    EXPECT_TRUE(net().haveServerList(5));
    EXPECT_FALSE(net().haveServerList(4));
    EXPECT_EQ(net().ServerName(3), "Blue Sky");
    EXPECT_EQ(net().ServerName(4), "");
    const Json log = server().requests("ServerList");
    // Seq is not a fixed number, so it is taken from the payload itself. The rest is compared as
    // text, which also fixes the order of the members.
    const int seq = Payload(log[0])["Seq"];
    EXPECT_EQ(log[0]["payload"], R"({"Seq":)" + std::to_string(seq) + R"(,"Market":7,"Version":50,"OS":2})");
}

// The title flow's fetch: five silent refetches 0.5 s apart, then a popup whose refusal quits and
// whose Yes fetches again. The maintenance refresh (no callback) tries once.
TEST_F(ServerList, TitleFetchRetriesFiveTimesThenAsks) {
    for (const char* failure : {"http500", "empty"}) {
        SCOPED_TRACE(failure);
        // The request log, the popups and the quit flag carry over between rounds; a dialog left
        // from the first would end the second round's Pump at once.
        server().reset();
        PopUpManager::instance().reset();
        Main::instance().applicationQuitRequested = false;
        if (std::string(failure) == "empty") ASSERT_TRUE(server().setReply("ServerList", "[]"));
        else ASSERT_TRUE(server().setFault("ServerList", failure));
        bool listed = false;
        net().InitNet(1, [&listed] { listed = true; });
        ASSERT_TRUE(Pump([] { return !Dialogs().empty(); }));
        const Json log = server().requests("ServerList");
        // The first request plus five refetches.
        ASSERT_EQ(log.size(), 6u);
        for (size_t i = 1; i < log.size(); ++i) {
            // Measured from the end of one answer to the arrival of the next request, so the half
            // second starts after the failure, not when the failed request was sent.
            EXPECT_GE(log[i]["receivedMs"].get<double>() - log[i - 1]["finishedMs"].get<double>(), 500.0);
            EXPECT_EQ(log[i]["payload"], log[0]["payload"]) << "the same form, the same Seq";
        }
        EXPECT_FALSE(net().init());
        ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::No));
        EXPECT_TRUE(Main::instance().applicationQuitRequested);
    }
    // Yes fetches again.
    server().reset();
    PopUpManager::instance().reset();
    // The fault covers six requests, exactly one full round. The seventh, sent after Yes, gets a
    // normal list, and the callback given to InitNet before the popup still hears of it.
    ASSERT_TRUE(server().setFault("ServerList", "http500", 0, 6));
    bool listed = false;
    net().InitNet(1, [&listed] { listed = true; });
    ASSERT_TRUE(Pump([] { return !Dialogs().empty(); }));
    ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::Yes));
    ASSERT_TRUE(Pump([&] { return listed; }));
    EXPECT_EQ(server().requests("ServerList").size(), 7u);

    server().reset();
    ASSERT_TRUE(server().setFault("ServerList", "http500"));
    net().InitNet(1, nullptr);
    eng::Engine::instance().RunFrames(3, kDt);
    // The condition never holds, so Pump runs the full 1.5 s, long enough for a refetch 0.5 s
    // after the failure to show up in the log.
    Pump([] { return false; }, 1.5);
    EXPECT_EQ(server().requests("ServerList").size(), 1u);
    // The round before had received a list, yet a failed refresh leaves init() false.
    EXPECT_FALSE(net().init());
}

TEST_F(ServerList, RequestAddressesAndBuiltInListAddress) {
    platform::Settings::instance().DeleteKey(URLData::BaseURLKey);
    EXPECT_EQ(URLData::BaseURL(), std::string(URLData::kBuiltInBaseURL));
    URLData::setBaseURL("http://list.example/ServerList/");
    EXPECT_EQ(URLData::BaseURL(), "http://list.example/ServerList/");
    URLData::WebServerURL = "http://w";
    // An address is WebServerURL, a group such as User or Game, and the request's name, closed by
    // a slash. The group depends on the request, so one request of each of four groups is checked.
    EXPECT_EQ(URLData::getURL(NetRequest::GetPostRecv), "http://w/User/GetPostRecv/");
    EXPECT_EQ(URLData::getURL(NetRequest::StgStart), "http://w/Game/StgStart/");
    EXPECT_EQ(URLData::getURL(NetRequest::BloodsChallengersLst), "http://w/Bloods/BloodsChallengersLst/");
    EXPECT_EQ(URLData::getURL(NetRequest::ErrLog), "http://w/Info/ErrLog/");
    EXPECT_EQ(URLData::getKey(NetJsonKey::StgIdx), "StgIdx");
}

}  // namespace

TEST_F(ServerList, AServerListPointingAtLocalFilesOpensNothing) {
    TempDir dir;
    const std::filesystem::path secret = dir.path() / "passwd";
    std::ofstream(secret) << "root:x:0:0";
    // The temporary stream above has closed the file by now, so the test's own open comes before
    // the watch begins.
    OpenWatch watch(secret);
    // Without a working watch, opened() would stay false whatever the client did.
    ASSERT_TRUE(watch.watching());
    ASSERT_TRUE(Fetch(R"([{"Index":1,"Name":"a","JoinOnOff":1,"Status":0,"SortNum":1,"WebUrl":"file://)" +
                      secret.string() + R"("}])"));
    // As the title screen does with the chosen server.
    URLData::WebServerURL = URLData::serverData.WebUrl;
    // Shows that the address came through the list unchanged, so the request below really aims at
    // the watched file.
    ASSERT_EQ(URLData::WebServerURL, "file://" + secret.string());
    bool answered = false;
    net().sendMessage(NetRequest::GetUserInfo, PacketForm(true), [&answered](const JsonValue&) { answered = true; });
    // The request fails as a transfer does and ends in the retry question; the file stays closed.
    ASSERT_TRUE(Pump([] { return net().showRetryPop() || !Dialogs().empty(); }, 20.0, 0.25f));
    EXPECT_FALSE(answered);
    EXPECT_FALSE(watch.opened());

    // The list's own address as a local file opens nothing either.
    PopUpManager::instance().reset();
    // Together with the popup reset this separates the two halves: a dialog still open from the
    // first would end the last Pump before the list request had run.
    net().reset();
    URLData::setBaseURL("file://" + secret.string());
    net().InitNet(1, nullptr);
    Pump([] { return !Dialogs().empty(); }, 10.0);
    EXPECT_FALSE(watch.opened());
}
