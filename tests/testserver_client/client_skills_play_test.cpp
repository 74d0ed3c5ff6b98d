// The skills tab played by input against the local server: the shipped script (commit the pending
// special skill, one level, the maximum after its question, the book), a keep that drops the
// proposal for good, and a level-up the server refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"

namespace {

// Serves both as the default GetMonLst reply and as the text the keep test edits into its own
// reply.
std::filesystem::path Hero13() { return TestDataDir() / "server" / "variants" / "GetMonLst_hero13.json"; }

// `more` goes after the fixed arguments, so a test can add a --reply for another request. The
// trace is always on because Requests and Traced read their lines from it.
std::vector<std::string> Args(const TempDir& data, const std::string& script, std::vector<std::string> more = {},
                              const std::filesystem::path& heroes = Hero13()) {
    std::vector<std::string> args = {"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--reply", "GetMonLst=" + heroes.string(), "--trace"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The shipped script's way to the skills tab, then `rest`.
std::string Script(const TempDir& dir, const std::string& rest) {
    const std::string path = (dir.path() / "script.txt").string();
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the client opens it. `rest` starts with the special skill popup already showing.
    std::ofstream(path) << "lobby\ntap Menu_Unit\nwait screen UnitUI\ntap Card13/m_UnitCardObj\nwait screen Unit_Main\n"
                           "tap Tab1\nwait popup UnitSpSkillComitPopup\n"
                        << rest;
    return path;
}

// Keeps the trace's order. The space before the name anchors it after the request number, as in
// "520 MonCmtSpcIdx", but the end is open, so a longer name starting the same way would match too.
std::vector<std::string> Requests(const RunOutput& run, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& r : Traced(run, "request"))
        for (const std::string& n : names)
            if (r.find(" " + n) != std::string::npos) out.push_back(r);
    return out;
}

}  // namespace

TEST(ClientSkillsPlay, TheScriptCommitsLevelsTwiceAndOpensTheBook) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "skills.txt").string();
    const RunOutput run = RunClient(Args(data, script));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    // MonRdSpcIdx is listed though none is expected: the count of three then also shows that it
    // was not sent.
    const auto sent = Requests(run, {"MonCmtSpcIdx", "MonSkLvUp", "MonRdSpcIdx"});
    ASSERT_EQ(sent.size(), 3u) << run.text;
    EXPECT_EQ(sent[0], "520 MonCmtSpcIdx");
    EXPECT_EQ(sent[1], "511 MonSkLvUp");
    EXPECT_EQ(sent[2], "511 MonSkLvUp");
    const auto screens = Traced(run, "screen");
    // Each entry is looked up from the start of the trace, so this checks presence and not order.
    for (const char* shown : {"25 UnitUI", "26 Unit_Main", "popup 52 UnitSpSkillComitPopup", "popup 0 NormalPop",
                              "popup 51 UnitSpSkillBookPopup", "-popup 51 UnitSpSkillBookPopup"})
        EXPECT_NE(std::find(screens.begin(), screens.end(), shown), screens.end()) << shown << "\n" << run.text;
}

TEST(ClientSkillsPlay, KeepDropsTheProposalSoThePopupDoesNotComeBack) {
    TempDir data;
    // Hero 13 with a skill in slot 1 beside the proposal, so that the popup offers keep.
    std::string heroes = FixtureWorld::ReadText(Hero13());
    const std::string pending = R"("SpcLst": [50002, 0, 0, 0, 0])";
    // Without this stop, a changed fixture would make the replace below throw on npos.
    ASSERT_NE(heroes.find(pending), std::string::npos);
    heroes.replace(heroes.find(pending), pending.size(), R"("SpcLst": [50002, 50001, 0, 0, 0])");
    const std::filesystem::path file = data.path() / "heroes.json";
    std::ofstream(file) << heroes;
    // The empty `{}` only fills the place of `more` to reach `heroes`. In the script, the two
    // seconds between the two popup checks give the popup time to come back.
    const RunOutput run = RunClient(Args(data,
                                         Script(data, "answer CancleBtn\n"
                                                      "expect request MonRdSpcIdx SpcSkIdx=2 RandKind=0 Price=0.0\n"
                                                      "wait popup none\nwait 2\nwait popup none within 1\n"),
                                         {}, file));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(Requests(run, {"MonCmtSpcIdx"}).size(), 0u) << run.text;
    const auto screens = Traced(run, "screen");
    // Exactly one also catches a popup that reopened and closed between the script's waits.
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "popup 52 UnitSpSkillComitPopup"), 1) << run.text;
}

TEST(ClientSkillsPlay, ALevelUpAnsweredWithAResultCodeChangesNothing) {
    TempDir data;
    const std::string refused = (data.path() / "refused.json").string();
    std::ofstream(refused) << R"({"Data": {"ResultCode": 7}})";
    // The popup is answered first, then the script expects the request before it reads the level,
    // so Lv.5 cannot pass merely because the tap sent nothing.
    const RunOutput run = RunClient(Args(data,
                                         Script(data, "answer ComitBtn\nwait popup none\n"
                                                      "tap m_Btn_SkillUp#1\nexpect request MonSkLvUp UseSkPo=1\n"
                                                      "wait 2\nwait text SkillRow0/m_SkillLevel Lv.5 within 1\n"),
                                         {"--reply", "MonSkLvUp=" + refused}));
    // The level is checked inside the script, so the exit code carries the result.
    ASSERT_EQ(run.exitCode, 0) << run.text;
}
