// The dungeons script run by the built client program against the local server: the lobby's
// dungeon button, the content map, the daily building's list request and screen, the level select,
// a level played through its stage screens and battle, back on the level select, then the reset;
// and the capture script: the capture stage screen with its ranking, the members' popup, and the
// world map's star popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

RunOutput Play(const char* file, const TempDir& data) {
    const std::string script = (TestDataDir() / "play" / file).string();
    return RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script, "--trace", "--unpaced"});
}

// The lines come in this order (others between them); every line is found after the previous one.
void ExpectInOrder(const RunOutput& run, const std::vector<std::string>& order) {
    auto from = run.lines.begin();
    for (const std::string& line : order) {
        const auto at = std::find(from, run.lines.end(), line);
        ASSERT_NE(at, run.lines.end()) << line << "\n" << run.text;
        from = at + 1;
    }
}

}  // namespace

TEST(ClientDungeonsPlay, TheScriptEntersTheDailyDungeonPlaysALevelAndResetsItsEntries) {
    TempDir data;
    const RunOutput run = Play("dungeons.txt", data);
    ASSERT_EQ(run.exitCode, 0) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    // What the player meets, in order.
    ExpectInOrder(run, {
        "screen: 20 DungeonMainUI",     "screen: 21 DailyDungeon",      "request: 608 GetDgnLst",
        "screen: 49 Dungeon_SelectLevel", "screen: 32 EliteStageInfoEnter", "screen: 34 EliteStageSetPartyEnter",
        "request: 601 StgStart",        "request: 602 StgEnd",          "request: 609 RsSpcDgnCnt",
    });
    // The level select is shown again between the stage end and the reset.
    const auto end = std::find(run.lines.begin(), run.lines.end(), "request: 602 StgEnd");
    const auto reset = std::find(run.lines.begin(), run.lines.end(), "request: 609 RsSpcDgnCnt");
    EXPECT_NE(std::find(end, reset, "screen: 49 Dungeon_SelectLevel"), reset) << run.text;
}

TEST(ClientDungeonsPlay, TheCaptureScriptShowsTheRankingTheMembersAndTakesAStarReward) {
    TempDir data;
    const RunOutput run = Play("capture.txt", data);
    ASSERT_EQ(run.exitCode, 0) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    ExpectInOrder(run, {"screen: 18 NormalWorld", "request: 614 OcptRkLst", "screen: 150 UI_CaptureStgInfo",
                        "request: 616 GetOcptGudMem", "screen: popup 56 CaptureUserInfoPopup",
                        "screen: -popup 56 CaptureUserInfoPopup", "screen: -150 UI_CaptureStgInfo", "screen: 18 NormalWorld",
                        "screen: popup 16 ClearStarAchievePopUp", "request: 424 GetAchiReward"});
}
