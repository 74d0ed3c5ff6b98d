// The event packages played by input against the local server with the offers overlay: the
// shipped script buys the growth package the lobby opens by itself and claims its level rewards
// in order (the third refused for the level), buys the first package sale twice down to sold out
// on the next pass, and follows the first-purchase bonus of the pass after to the cash shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

// The screens and the purchase and claim requests, in order.
std::vector<std::string> Steps(const RunOutput& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        if (line.rfind("request: 710", 0) == 0 || line.rfind("request: 406", 0) == 0 || line.rfind("screen: ", 0) == 0)
            out.push_back(line);
    return out;
}

}  // namespace

TEST(ClientOffersPlay, TheLobbyOffersTheGrowthPackageTheSalesAndTheFirstPurchaseBonusInTurn) {
    TempDir data;
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "offers.txt").string(), "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> steps = Steps(run);
    EXPECT_EQ(MissingInOrder(steps, {"screen: 129 GrowEventUI", "request: 710 CashBuyItem_Store", "request: 406 GetMissionReward",
                                     "request: 406 GetMissionReward", "screen: 161 UI_EventPackage", "request: 710 CashBuyItem_Store",
                                     "request: 710 CashBuyItem_Store", "screen: 187 FirstBuyPackage", "screen: 71 CashShopUI"}),
              "")
        << run.text;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "request: 406 GetMissionReward"), 2) << run.text;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "request: 710 CashBuyItem_Store"), 3) << run.text;
}
