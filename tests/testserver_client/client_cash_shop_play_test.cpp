// The cash shop played by input against the local server: the shipped script buys 980 diamonds
// through the sandbox store with its two level-up popups, the guide's special item and a daily VIP
// row, visits the soul-stone tab, buys the ended soul-stone pass after its question, and sees a
// cancelled store purchase send nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

// The trace lines of the purchase path and the screens, in order.
std::vector<std::string> Steps(const RunOutput& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        if (line.rfind("store: ", 0) == 0 || line.rfind("request: 71", 0) == 0 || line.rfind("request: 703", 0) == 0 ||
            line.rfind("screen: ", 0) == 0 || line.rfind("cashshop: ", 0) == 0)
            out.push_back(line);
    return out;
}

}  // namespace

TEST(ClientCashShopPlay, TheScriptBuysDiamondsVipItemsAndAPassAndACancelSendsNothing) {
    TempDir data;
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "cash_shop.txt").string(), "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> steps = Steps(run);
    EXPECT_EQ(MissingInOrder(steps, {"screen: 71 CashShopUI", "request: 716 VIPItemLst", "store: paid com.example.rpg.gem980",
                                     "request: 710 CashBuyItem_Store", "store: confirmed com.example.rpg.gem980",
                                     "screen: popup 23 VipLevelUpPopup", "screen: popup 23 VipLevelUpPopup",
                                     "screen: popup 27 VIPBenefitGuide2", "request: 717 BuyVIPItem", "screen: popup 28 GetUnitPopUp",
                                     "cashshop: tab 1, 7 rows", "request: 717 BuyVIPItem", "request: 703 ItemLst",
                                     "cashshop: soul stones, 5 rows", "store: paid com.example.rpg.soulmonthly",
                                     "request: 710 CashBuyItem_Store", "store: failed no-message", "screen: 24 Lobby_Menu"}),
              "")
        << run.text;
    // The cancelled purchase sent no 710: two in the whole run.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "request: 710 CashBuyItem_Store"), 2) << run.text;
    const auto cancel = std::find(steps.begin(), steps.end(), "store: failed no-message");
    ASSERT_NE(cancel, steps.end()) << run.text;
    EXPECT_EQ(std::find(cancel, steps.end(), "request: 710 CashBuyItem_Store"), steps.end()) << run.text;
}
