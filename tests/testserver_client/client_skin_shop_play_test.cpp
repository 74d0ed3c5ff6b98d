// The skin shop played by input against the local server: the shipped script (a sale, a purchase,
// wearing, the model popup, a filter), and the premium button with the purchase over the account's
// gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"

namespace {

std::vector<std::string> Args(const TempDir& data, const std::string& script) {
    return {"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script, "--trace", "--unpaced"};
}

}  // namespace

TEST(ClientSkinShopPlay, TheScriptBuysTheSaleSkinWearsItAndOpensItsModel) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "skins_and_book.txt").string();
    const RunOutput run = RunClient(Args(data, script));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    // Bought once, worn once: the model popup opened from the shop sends no change of its own.
    EXPECT_EQ(SkinRequests(run), (std::vector<std::string>{"719 BuySkn", "720 ChgSkn"})) << run.text;
    const auto screens = Traced(run, "screen");
    const std::vector<std::string> order = {"25 UnitUI", "160 UI_SkinShop", "popup 0 NormalPop", "popup 9 Unit3DModelPop",
                                            "-popup 9 Unit3DModelPop", "-160 UI_SkinShop", "25 UnitUI"};
    EXPECT_EQ(MissingInOrder(screens, order), "") << run.text;
}

TEST(ClientSkinShopPlay, WithoutTheSaleTheSkinCostsMoreThanTheGemsAndNothingIsSent) {
    TempDir data;
    const std::string path = (data.path() / "script.txt").string();
    // 500 gems against the account's 480: the gem offer in place of the question, nothing sent.
    std::ofstream(path) << "lobby\ntap Menu_Unit\nwait screen UnitUI\ntap m_SkinShopUI\nwait screen UI_SkinShop\n"
                           "wait text m_ListTr/0/m_BuyPrice 500\ntap m_ListTr/0/m_BuyBtn\nwait 1\n"
                           "wait text m_Money0 480\nwait 1\n";
    const RunOutput run = RunClient(Args(data, path));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(SkinRequests(run).empty()) << run.text;
}
