// The event screens' script run by the built client program: the first arrival's seven-day screen
// claims days 1 to 4 and closes, the next arrival's login calendar claims its day at once, then the
// hub claims a login, a mission and a trade (after its question) and leads a shop row to the lobby
// shop and back, which asks for the shop stock again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientEventsPlay, TheSevenDaysThenTheCalendarThenTheHubAndItsShop) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "events_hub.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    // The screens, popups and requests of the walk from the lobby on, in the order they came.
    std::vector<std::string> walk;
    bool inLobby = false;
    for (const std::string& line : run.lines) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        if (line == "screen: 24 Lobby_Menu") inLobby = true;
        if (!inLobby) continue;
        for (const char* kept : {"screen: 75 Challenge7", "screen: -75 Challenge7", "screen: popup 25 DailyEvent",
                                 "screen: -popup 25 DailyEvent", "screen: 74 EventUI", "screen: popup 0 NormalPop",
                                 "screen: 70 LobbyShopUI", "request: 406 GetMissionReward", "request: 404 GetMsnLst",
                                 "request: 417 GetLgnEvRwd", "request: 419 GetMsnEvRwd", "request: 715 BuyChgItem",
                                 "request: 713 ShopNumEvtLst"})
            if (line == kept) walk.push_back(line);
    }
    const std::string claim = "request: 406 GetMissionReward";
    EXPECT_EQ(walk, (std::vector<std::string>{"screen: 75 Challenge7", claim, claim, claim, claim, "screen: -75 Challenge7",
                                              "screen: popup 25 DailyEvent", claim, "request: 404 GetMsnLst",
                                              "screen: -popup 25 DailyEvent", "screen: 74 EventUI",
                                              "request: 417 GetLgnEvRwd", "request: 419 GetMsnEvRwd",
                                              "screen: popup 0 NormalPop", "request: 715 BuyChgItem",
                                              "screen: 70 LobbyShopUI", "screen: 74 EventUI", "request: 713 ShopNumEvtLst",
                                              "request: 713 ShopNumEvtLst"}))
        << run.text;
}
