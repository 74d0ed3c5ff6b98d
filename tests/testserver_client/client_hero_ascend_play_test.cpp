// The hero ascend script run by the built client program against the local server: one hero
// transcended, another reborn through its two popups, a third polished by hand and automatically
// (stopped by touches), each step's request and popup in the trace, and what the snapshots show.
// Then the polishing tab against the server's polishing sequences: a whole automatic run that
// applies exactly the good proposals and ends at a maximum, the back key during a run, and a
// fixed-mode roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

std::filesystem::path Variant(const std::string& name) { return TestDataDir() / "server" / "variants" / name; }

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
    const std::string path = (dir.path() / "script.txt").string();
    std::ofstream(path) << "lobby\ntap Menu_Unit\nwait screen UnitUI\ntap Card1/m_UnitCardObj\nwait screen Unit_Main\n"
                           "tap Tab2\nwait text Stones/m_PlsStnCnt 30\n"
                        << rest;
    return path;
}

// The polishing requests in order: "517" for a roll, "518" for an apply.
std::vector<std::string> Polishing(const RunOutput& run) {
    std::vector<std::string> out;
    for (const std::string& r : Traced(run, "request"))
        if (r.rfind("517 ", 0) == 0 || r.rfind("518 ", 0) == 0) out.push_back(r.substr(0, 3));
    return out;
}

}  // namespace

TEST(ClientHeroAscendPlay, AHeroIsTranscendedAnotherRebornAndAThirdPolished) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("hero_ascend.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_EQ(RequestsWithId(run, 528), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 529), 1u) << run.text;
    const std::vector<std::string> order = {"528 SetMonTrans", "popup 67 RebirthPop", "529 ReinMon",
                                            "popup 68 RebirthEffectPop", "-popup 68 RebirthEffectPop"};
    std::vector<std::string> traced;
    for (const std::string& line : run.lines)
        for (const char* lead : {"request: ", "screen: "})
            if (size_t at = line.find(lead); at != std::string::npos) traced.push_back(line.substr(at + std::string(lead).size()));
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // The reply's entry for a hero the account lacks is named and skipped.
    bool foreign = false;
    for (const std::string& line : run.lines) foreign |= line.find("hero 9, which the account does not hold") != std::string::npos;
    EXPECT_TRUE(foreign) << run.text;

    const std::string ready = SnapshotTree(shots.path(), "0001-transcend-ready.txt");
    const std::string done = SnapshotTree(shots.path(), "0002-transcended.txt");
    const std::string popup = SnapshotTree(shots.path(), "0004-rebirth-popup.txt");
    const std::string reborn = SnapshotTree(shots.path(), "0006-reborn-hero.txt");
    ASSERT_FALSE(ready.empty() || done.empty() || popup.empty() || reborn.empty());
    // Four transcendences and the button; five and the rebirth button in its place.
    EXPECT_NE(ready.find("text=\"+4\""), std::string::npos) << ready;
    EXPECT_NE(ready.find("BtnTranscend touch"), std::string::npos) << ready;
    EXPECT_NE(done.find("text=\"+5\""), std::string::npos) << done;
    EXPECT_EQ(done.find("BtnTranscend touch"), std::string::npos) << done;
    EXPECT_NE(done.find("m_RebirthBtn touch"), std::string::npos) << done;
    // The popup announces the rise from the built-in bonuses and the level the hero restarts at.
    EXPECT_NE(popup.find("text=\"All stats +100%\""), std::string::npos) << popup;
    EXPECT_NE(popup.find("text=\"Lv.1\""), std::string::npos) << popup;
    // Reborn: the rebirth star row, and no rebirth button any more.
    EXPECT_NE(reborn.find("UI_RebirthStarTrans"), std::string::npos) << reborn;
    EXPECT_EQ(reborn.find("m_RebirthBtn touch"), std::string::npos) << reborn;

    // Polishing: by hand a roll and its apply; automatic: a bad roll, a good one, stopped, its last apply.
    EXPECT_EQ(Polishing(run), (std::vector<std::string>{"517", "518", "517", "517", "518"})) << run.text;
    const auto requests = Traced(run, "request");
    for (const char* shown : {"517 MonPolsSetRand", "518 MonPolsComit"})
        EXPECT_NE(std::find(requests.begin(), requests.end(), shown), requests.end()) << shown;
    const std::string tab = SnapshotTree(shots.path(), "0007-polishing.txt");
    const std::string proposal = SnapshotTree(shots.path(), "0008-proposal.txt");
    const std::string overlay = SnapshotTree(shots.path(), "0009-auto.txt");
    ASSERT_FALSE(tab.empty() || proposal.empty() || overlay.empty());
    EXPECT_NE(tab.find("PolishingRow2"), std::string::npos) << tab;
    EXPECT_EQ(tab.find("m_applyBtn"), std::string::npos) << "no proposal of this hero before the roll\n" << tab;
    EXPECT_NE(proposal.find("m_applyBtn"), std::string::npos) << proposal;
    EXPECT_NE(proposal.find("(+2)"), std::string::npos) << proposal;
    EXPECT_NE(overlay.find("AutoPolishingUI"), std::string::npos) << overlay;
}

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
    const auto screens = Traced(run, "screen");
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "26 Unit_Main"), 1) << run.text;
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "-26 Unit_Main"), screens.end()) << run.text;
}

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
