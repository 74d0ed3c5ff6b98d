// The lobby profile script run by the built client program against the local server: the to-do
// panel's claim, the scenery's talk lines, the icon, frame and team skill changes sent when the
// info window closes, and the nickname change that closes the socket and reconnects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientLobbyProfilePlay, ClaimsTapsTheSceneryAndChangesTheProfile) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "lobby_profile.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    auto at = [&run](const std::string& line, size_t from = 0) {
        return std::find(run.lines.begin() + std::ptrdiff_t(from), run.lines.end(), line) - run.lines.begin();
    };
    const auto end = run.lines.end() - run.lines.begin();
    const auto claim = at("request: 406 GetMissionReward");
    const auto first = at("click: 1 1 text 0"), tenth = at("click: 1 10 text 1");
    const auto info = at("screen: 67 User_InfoWindow");
    const auto userInfo = at("request: 409 SetUserInfo"), teamSkill = at("request: 430 SetTeamSkill");
    const auto nick = at("request: 305 ChgNkNm");
    EXPECT_LT(claim, first) << run.text;
    EXPECT_LT(first, tenth);
    EXPECT_LT(tenth, info);
    EXPECT_LT(info, userInfo);
    EXPECT_LT(userInfo, nick);
    EXPECT_LT(teamSkill, nick);
    ASSERT_LT(nick, end);
    EXPECT_EQ(RequestsWithId(run, 408), 1u) << "the owned list once per info window";
    EXPECT_EQ(RequestsWithId(run, 409), 1u);
    EXPECT_EQ(RequestsWithId(run, 427), 0u) << "ten taps ask no reward";
    // The rename closes the socket; 2 s of game time later it connects again (an unpaced run may
    // end before the loopback connection answers, so the reconnect's start is what is asked).
    const auto closed = at("socket: CLOSE", size_t(nick));
    EXPECT_LT(closed, end) << run.text;
    const auto again = at("socket: START", size_t(closed));
    EXPECT_LT(again, end) << run.text;
    EXPECT_LT(at("socket: SERVER_CONNENTING", size_t(again)), end) << run.text;
    EXPECT_LT(at("nick: Neo"), end);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}
