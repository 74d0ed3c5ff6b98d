// The package offers played by input against the local server with the packages overlay: the
// shipped script buys level package 1 as it opens by itself, with its two level-up popups, hides
// package 2 for the day, meets month packages 14 (its picture fetched) and 20, opens 20 from the
// lobby's month button, and buys the repeatable package twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

// The screens, the purchases and the picture's fetch, in order.
std::vector<std::string> Steps(const RunOutput& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        if (line.rfind("store: ", 0) == 0 || line.rfind("request: 710", 0) == 0 || line.rfind("screen: ", 0) == 0 ||
            line.rfind("package: ", 0) == 0)
            out.push_back(line);
    return out;
}

}  // namespace

TEST(ClientPackagesPlay, TheLobbyOffersEachPackageOnceAndTheRepeatableOneSellsAgain) {
    TempDir data;
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play",
                                     (TestDataDir() / "play" / "packages.txt").string(), "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    const std::vector<std::string> steps = Steps(run);
    // Each offer's own line comes as it is set up, before the screen shows; the level-up popups
    // show over the next offer, which the purchase's close brought.
    EXPECT_EQ(MissingInOrder(steps, {"package: LevelPackageUI1 1, 3 lines", "screen: 145 LevelPackageUI1",
                                     "store: paid com.example.rpg.lvpkg1", "request: 710 CashBuyItem_Store",
                                     "package: LevelPackageUI2 2, 2 lines", "screen: 146 LevelPackageUI2",
                                     "screen: popup 23 VipLevelUpPopup", "screen: popup 23 VipLevelUpPopup",
                                     "package: MonthLevelPackage 14 \"January pack\", 3 lines", "screen: 181 MonthLevelPackage",
                                     "package: MonthLevelPackage 20 \"Winter pack\", 2 lines",
                                     "package: MonthLevelPackage 20 \"Winter pack\", 2 lines", "screen: 181 MonthLevelPackage",
                                     "screen: 152 OverlapPackageUI", "store: paid com.example.rpg.overlap2",
                                     "screen: 152 OverlapPackageUI", "store: paid com.example.rpg.overlap2",
                                     "screen: 24 Lobby_Menu"}),
              "")
        << run.text;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "request: 710 CashBuyItem_Store"), 3) << run.text;
    // Month package 14's picture was kept in the month package cache, the one file there.
    std::vector<std::string> kept;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.path() / "ResData" / "MonthPackage", ec))
        if (e.is_regular_file()) kept.push_back(e.path().string());
    EXPECT_EQ(kept.size(), 1u) << run.text;
}
