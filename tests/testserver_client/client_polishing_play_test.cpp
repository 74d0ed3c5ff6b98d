// The polishing tab played by the built client against the local server's polishing sequences:
// the shipped script (a roll and an apply by hand, an automatic run stopped by touches), a whole
// automatic run that applies exactly the good proposals and ends at a maximum, and a fixed-mode
// roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

// Only joins the path under the test data's server/variants directory. Nothing here checks that
// the file exists, so a misspelled name shows up only once the client is run with it.
std::filesystem::path Variant(const std::string& name) { return TestDataDir() / "server" / "variants" / name; }

// Arguments shared by the tests that write their own script; the shipped script goes through
// RunPlayScript instead. Both --reply pairs name a request and the file given for it, so these
// runs start from the same heroes and items. `more` goes at the end, which lets a test add a
// further --reply pair without repeating the rest.
std::vector<std::string> Args(const TempDir& data, const std::string& script, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--reply", "GetMonLst=" + Variant("GetMonLst_polish.json").string(),
                                     "--reply", "GetEtcItLst=" + Variant("GetEtcItLst_polish.json").string(),
                                     "--trace", "--unpaced"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The shipped script's way to the polishing tab, then `rest`.
std::string Script(const TempDir& dir, const std::string& rest) {
    // The script is written into the directory the caller passes, which here is also the client's
    // --data directory, so that TempDir has to outlive the run.
    const std::string path = (dir.path() / "script.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned and the client started. The last wait holds `rest` back
    // until the stone count reads 30; the fixed-mode test later counts down from that figure.
    std::ofstream(path) << "lobby\ntap Menu_Unit\nwait screen UnitUI\ntap Card1/m_UnitCardObj\nwait screen Unit_Main\n"
                           "tap Tab2\nwait text Stones/m_PlsStnCnt 30\n"
                        << rest;
    return path;
}

// The polishing requests in order: "517" for a roll, "518" for an apply.
std::vector<std::string> Polishing(const RunOutput& run) {
    std::vector<std::string> out;
    // The space in each prefix keeps a longer id such as 5170 from matching. "517 MonPolsSetRand"
    // is cut to "517", and other requests are dropped, so a comparison with the whole list also
    // catches an extra or missing roll or apply.
    for (const std::string& r : Traced(run, "request"))
        if (r.rfind("517 ", 0) == 0 || r.rfind("518 ", 0) == 0) out.push_back(r.substr(0, 3));
    return out;
}

}  // namespace

TEST(ClientPolishingPlay, TheScriptRollsAppliesAndStopsAnAutomaticRunByTouches) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("hero_ascend_polish.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    // By hand: a roll and its apply; automatic: a bad roll, a good one, stopped, its last apply.
    EXPECT_EQ(Polishing(run), (std::vector<std::string>{"517", "518", "517", "517", "518"})) << run.text;
    // Polishing() drops the names, so the id and name pairs are checked on the full request lines.
    const auto requests = Traced(run, "request");
    for (const char* shown : {"517 MonPolsSetRand", "518 MonPolsComit"})
        EXPECT_NE(std::find(requests.begin(), requests.end(), shown), requests.end()) << shown;

    const std::string tab = SnapshotTree(shots.path(), "0001-polishing.txt");
    const std::string proposal = SnapshotTree(shots.path(), "0002-proposal.txt");
    const std::string overlay = SnapshotTree(shots.path(), "0003-auto.txt");
    // An empty tree would pass the check below that m_applyBtn is absent, so the test stops here
    // first.
    ASSERT_FALSE(tab.empty() || proposal.empty() || overlay.empty());
    EXPECT_NE(tab.find("PolishingRow2"), std::string::npos) << tab;
    EXPECT_EQ(tab.find("m_applyBtn"), std::string::npos) << "no proposal of this hero before the roll\n" << tab;
    EXPECT_NE(proposal.find("m_applyBtn"), std::string::npos) << proposal;
    EXPECT_NE(proposal.find("(+2)"), std::string::npos) << proposal;
    EXPECT_NE(overlay.find("AutoPolishingUI"), std::string::npos) << overlay;
}

// Five rolls and three applies make eight entries: a good proposal is a 517 followed by a 518, a
// bad one a 517 followed directly by the next roll.
TEST(ClientPolishingPlay, AWholeRunAppliesExactlyTheGoodProposalsAndEndsAtAMaximum) {
    TempDir data;
    const RunOutput run = RunClient(Args(data, Script(data, "tap PolishingRow2/m_AutoBtn\nanswer btn_Yes\n"
                                                            "wait text mainText Automatic polishing ended after 5 rolls.\n"
                                                            "answer btn_OK\nwait popup none\n")));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    // (+2, +1) good, (+3, -5) bad, (+6, -2) good, (-4, 0) bad, (+8, +2) good: 20 of 20 ends it.
    EXPECT_EQ(Polishing(run), (std::vector<std::string>{"517", "518", "517", "517", "518", "517", "517", "518"}))
        << run.text;
}

// Waiting for (1/30) puts the back key inside the run. Answering No must let it go on to the same
// five-roll ending as an undisturbed run.
TEST(ClientPolishingPlay, TheBackKeyDuringARunAsksTheStopQuestionAndNeverLeavesTheScreen) {
    TempDir data;
    const RunOutput run = RunClient(Args(data, Script(data, "tap PolishingRow2/m_AutoBtn\nanswer btn_Yes\n"
                                                            "wait text m_AutoRetryCountText (1/30)\n"
                                                            "back\nwait text mainText Stop automatic polishing?\n"
                                                            "answer btn_No\n"
                                                            "wait text mainText Automatic polishing ended after 5 rolls.\n"
                                                            "answer btn_OK\nwait popup none\nwait screen Unit_Main\n")));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    // The script's final wait for Unit_Main would also pass if the screen had been left and opened
    // again. A single entry and no "-26" line rule that out.
    const auto screens = Traced(run, "screen");
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "26 Unit_Main"), 1) << run.text;
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "-26 Unit_Main"), screens.end()) << run.text;
}

// The extra --reply supplies the fixed-mode answer to the roll. One roll takes the stones from 30
// to 29, and with no apply tapped the list holds a single 517.
TEST(ClientPolishingPlay, AFixedRollSendsTheFlag) {
    TempDir data;
    const RunOutput run = RunClient(Args(data,
                                         Script(data, "tap m_FixPolishingBtn\n"
                                                      "wait popup TimePop\nanswer m_Mask\n"  // fixed mode's note
                                                      "tap PolishingRow2/m_polishingBtn\n"
                                                      "expect request MonPolsSetRand MonIdx=1 EvIdx=2 PlusFlg=true\n"
                                                      "wait text Stones/m_PlsStnCnt 29\n"),
                                         {"--reply", "MonPolsSetRand=" + Variant("MonPolsSetRand_fixed.json").string()}));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_EQ(Polishing(run), (std::vector<std::string>{"517"})) << run.text;
}
