// The hero ascend script run by the built client program against the local server: one hero
// transcended, another reborn through its two popups, each step's request and popup in the trace,
// and what the snapshots show of both heroes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientHeroAscendPlay, AHeroIsTranscendedAndAnotherReborn) {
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
}
