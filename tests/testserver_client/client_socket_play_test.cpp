// The socket script run by the built client program, paced as a player runs it: the socket's
// states to CONNECT, the login and the avatar lists in the packet trace, and the scripted players'
// lobby lines with their names escaped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientSocketPlay, TheScriptConnectsLogsInAndPrintsTheScriptedPlayersEscaped) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "socket.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    auto has = [&run](const std::string& line) { return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end(); };
    const std::vector<std::string> states = Traced(run, "socket");
    ASSERT_GE(states.size(), 2u) << run.text;
    EXPECT_EQ(states[0], "SERVER_CONNENTING");
    EXPECT_EQ(states[1], "CONNECT");
    EXPECT_TRUE(has("packet: > LOGIN")) << run.text;
    EXPECT_TRUE(has("packet: < LOGIN")) << run.text;
    EXPECT_TRUE(has("packet: < GUILD_MEMBER_MOVE")) << run.text;
    EXPECT_TRUE(has("chat: LOBBY_CHANEL_MESSAGE 김철수: 안녕하세요! 로비에 왔어요")) << run.text;
    // Terminal controls from the peer are written out, never passed to the terminal.
    EXPECT_TRUE(has("chat: LOBBY_CHANEL_MESSAGE Evil\\x1b[2JName: \\x1b[31mred\\x07 and a\\x0afake line")) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
}
