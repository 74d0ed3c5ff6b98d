// The hero information window, the skill preview, the model popup and the combination book played
// by input against the local server: the shipped script, and a skin purchase the server refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"

namespace {

// Shared by both tests: GetUserInfo is answered from the gems variant, and no snapshot directory
// is passed, so the tests judge the run by its exit code and its output alone.
std::vector<std::string> Args(const TempDir& data, const std::string& script) {
    return {"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script, "--trace", "--unpaced",
            "--reply", "GetUserInfo=" + (TestDataDir() / "server" / "variants" / "GetUserInfo_gems.json").string()};
}

}  // namespace

TEST(ClientHeroInfoPlay, TheScriptWalksTheWindowThePreviewTheModelPopupsAndTheBook) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "hero_info.txt").string();
    const RunOutput run = RunClient(Args(data, script));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    // An exact comparison: one purchase followed by one change, and no other skin request.
    EXPECT_EQ(SkinRequests(run), (std::vector<std::string>{"719 BuySkn", "720 ChgSkn"})) << run.text;
    // The screens in the order they came, each once where the script shows it once.
    const auto screens = Traced(run, "screen");
    // A leading minus marks a screen or popup going away. Window 29 is listed again after the
    // skill preview closes because its return is traced as a new showing, and the model popup
    // comes up twice, first over window 29 and later over the hero screen 26.
    const std::vector<std::string> order = {"29 SoStone_NaviWindow",        "30 Skill_InfoWindow",   "-30 Skill_InfoWindow",
                                            "29 SoStone_NaviWindow",        "popup 9 Unit3DModelPop", "-popup 9 Unit3DModelPop",
                                            "26 Unit_Main",                 "popup 9 Unit3DModelPop", "popup 0 NormalPop",
                                            "popup 33 UnitCombieBookPopup", "-popup 33 UnitCombieBookPopup"};
    EXPECT_EQ(MissingInOrder(screens, order), "") << run.text;
    // Whole entries are counted, so the closing "-30" line does not add to the one showing.
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "30 Skill_InfoWindow"), 1) << run.text;
}

// Plays a purchase through its question and the refusal's message, then waits for the model popup
// to show the price of 1000 again, the sign that the skin is still for sale.
TEST(ClientHeroInfoPlay, ARefusedPurchaseLeavesTheSkinForSaleAndSendsNoChange) {
    TempDir data;
    const std::string path = (data.path() / "script.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the client opens it. The first NormalPop is the purchase question, the second
    // the refusal, so each needs its own wait and answer.
    std::ofstream(path) << "lobby\ntap Menu_Unit\nwait screen UnitUI\ntap Card1/m_UnitCardObj\nwait screen Unit_Main\n"
                           "tap m_TouchArea\nwait popup Unit3DModelPop\ntap m_Btn_Right\ntap m_Btn_Right\nwait 1\n"
                           "tap m_Btn_Buy\nwait popup NormalPop\nanswer btn_Yes\nexpect request BuySkn SknIdx=18 Price=1000\n"
                           "wait popup NormalPop\nanswer btn_OK\n"  // the refusal's message
                           "wait popup Unit3DModelPop\nwait text m_buyPrice 1000 within 1\n"
                           "tap m_Btn_Out\nwait popup none\nwait 1\n";
    const RunOutput run = RunClient(Args(data, path));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    // A 720 ChgSkn after the refused 719 would make the list longer and fail here.
    EXPECT_EQ(SkinRequests(run), std::vector<std::string>{"719 BuySkn"}) << run.text;
}
