// The level package manager against the local game server with the packages folder: which
// packages the level range and the bought bits leave, the lobby's arrivals opening each level and
// month package once a process in row order, the hidden-today setting by device date, the month
// button's highest package, the seasonal checks, and the row cache.
#include <gtest/gtest.h>

#include "PackageHarness.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "platform/Log.h"

namespace {

using K = UI_InfoType;
using Offers = std::vector<std::pair<K, int32_t>>;

TEST_F(Packages, TheLevelRangeHoldsBothEndsAndTheBoughtBitsLeaveTheRest) {
    platform::LogCapture log;
    LogIn();
    // Package 70 lies past the 64 bits: logged when the rows were cached, never offered.
    EXPECT_TRUE(log.containsSubstr("level package 70 (com.example.rpg.lvpkg70) lies outside 1 to 63"));
    struct Case {
        int32_t level;
        int64_t bought;
        std::vector<int32_t> possible;
        int32_t lastMonth;
    };
    const Case cases[] = {
        {10, 0, {1, 2, 5, 14, 20}, 20},    // the lowest level of 1, 2 and 5
        {19, 0, {1, 2, 5, 14, 20}, 20},    // their highest
        {9, 0, {14, 20}, 20},              // one below
        {20, 0, {14, 20}, 20},             // one above
        {30, 0, {3, 14, 20}, 20},
        {14, 1 << 1 | 1 << 20, {2, 5, 14}, 14},
        {14, int64_t(1) << 14 | int64_t(1) << 20, {1, 2, 5}, 0},
        {14, int64_t(uint64_t(1) << 63) | 1 << 2, {1, 5, 14, 20}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " bought " << c.bought);
        user().playerLv(c.level);
        user().lvPkgBuyValue(c.bought);
        EXPECT_EQ(packages().PossibleLevelPackage(), c.possible);
        EXPECT_EQ(packages().getLastMonthPackageNum(), c.lastMonth);
        EXPECT_FALSE(packages().isBuyLvPackage(70));
    }
    EXPECT_FALSE(packages().isBuyLvPackage(0));
    EXPECT_FALSE(packages().isBuyLvPackage(64));
}

TEST_F(Packages, EachArrivalOpensTheNextPackageOnceAProcessEvenAcrossALogin) {
    LogIn();
    // 1 and 2 in row order, 3 out of the level range, 5 above 3, then the month packages in row order.
    EXPECT_EQ(OffersInTurn(), (Offers{{K::LevelPackageUI1, 0}, {K::LevelPackageUI2, 0}, {K::MonthLevelPackage, 14},
                                      {K::MonthLevelPackage, 20}}));
    EXPECT_TRUE(packages().opened(1) && packages().opened(2) && packages().opened(14) && packages().opened(20));
    EXPECT_FALSE(packages().opened(5));
    // Closed by their back buttons, none opens again after a logout and login.
    AsAfterALogin();
    EXPECT_EQ(OffersInTurn(), Offers{});
    // The lobby's month button still offers the highest month package.
    LobbyUI3* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Tap(lobby->Part("EventUIOpenBtn")));
    Step(10);
    ASSERT_TRUE(Tap(lobby->Part("m_PackageEvent2Btn")));
    Step(5);
    EXPECT_EQ(TopKind(), K::MonthLevelPackage);
    EXPECT_EQ(TopArgument(), 20);
}

TEST_F(Packages, APackageHiddenTodayComesBackOnTheNextDeviceDate) {
    LogIn();
    // The player's keys, as don't-show-today saves them.
    HideToday(1);
    HideToday(14);
    // The same device starting the game again: the setting is what it saved.
    Restart(true);
    LogIn();
    EXPECT_EQ(OffersInTurn(), (Offers{{K::LevelPackageUI2, 0}, {K::MonthLevelPackage, 20}}));
    EXPECT_FALSE(packages().opened(1));
    // The next device date: the next arrival opens both.
    eng::Clock::instance().advance(eng::TimeSpan(1, 0, 0, 0));
    ASSERT_NE(LobbyScreen(), nullptr);
    LobbyScreen()->BringIn();
    Step(10);
    EXPECT_EQ(TopKind(), K::LevelPackageUI1);
    // (The new day's mission list may hold input; the back button's own step closes it.)
    UI().TouchBackUIBtn();
    Step(10);
    EXPECT_EQ(TopKind(), K::MonthLevelPackage);
    EXPECT_EQ(TopArgument(), 14);
}

TEST_F(Packages, TheSeasonalChecksOpenTheirScreensOnceAndThePurchaseFlagsStay) {
    LogIn();
    ASSERT_EQ(OffersInTurn().size(), 4u);
    // Package 4 (levels 50 to 60, unbought) has no screen of its own: marked, nothing opened.
    EXPECT_TRUE(packages().CheckOneTimeEvent(4));
    EXPECT_TRUE(packages().opened(4));
    EXPECT_EQ(TopKind(), K::Lobby_Menu);
    EXPECT_FALSE(packages().CheckOneTimeEvent(4)) << "once a process";
    EXPECT_FALSE(packages().CheckOneTimeEvent(7)) << "no package 7";
    EXPECT_FALSE(packages().CheckXMasEvent()) << "no package 6";
    EXPECT_TRUE(packages().CheckHolloweenEvent());
    Step(5);
    EXPECT_EQ(TopKind(), K::HolloweenPacakge);
    EXPECT_FALSE(packages().CheckHolloweenEvent());
    EXPECT_FALSE(packages().IsExistHolloweenEvent()) << "it asks for package 6";
    EXPECT_TRUE(packages().IsExistOneTimeEvent(5));
    packages().BuyOneTimePackege(true);
    EXPECT_FALSE(packages().IsExistOneTimeEvent(5));
    packages().BuyOneTimePackege(false);
    EXPECT_TRUE(packages().BuyOneTimePackege()) << "never set back";
    // The flags outlive a logout; the month button hides on the one-time flag.
    UI().TouchBackUIBtn();
    AsAfterALogin();
    EXPECT_TRUE(packages().BuyOneTimePackege());
    LobbyUI3* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    Step(10);
    EXPECT_FALSE(lobby->Part("m_PackageEvent2Btn")->activeSelf());
}

TEST_F(Packages, TheRowCacheKeepsTableOrderAndIsWalkedAgainOnlyWhileEmpty) {
    LogIn();
    std::vector<int32_t> cached;
    for (const CashStoreData& row : packages().storeList()) cached.push_back(row.itemID());
    EXPECT_EQ(cached, (std::vector<int32_t>{1, 2, 3, 4, 5, 14, 20, 70}));
    const int64_t walks = packages().tableWalks();
    packages().PossibleLevelPackage();
    packages().getLastMonthPackageNum();
    EXPECT_EQ(packages().tableWalks(), walks);
    packages().init();
    EXPECT_TRUE(packages().storeList().empty());
    EXPECT_EQ(packages().getLastMonthPackageNum(), 20);
    EXPECT_EQ(packages().tableWalks(), walks + 1);
    // A table without level-package rows is walked at every query, and offers nothing.
    auto& store = TableDataManager::instance().Dic_CashStoreTable;
    OrderedMap<int32_t, CashStoreData> kept;
    for (const auto& [key, row] : store)
        if (row.itemType() != MoneyType::LevelPackage) kept.add(key, row);
    store = kept;
    packages().init();
    EXPECT_TRUE(packages().ExistBirthday1StOrHolloweenPackage().empty());
    EXPECT_FALSE(packages().checkMonthPackage());
    EXPECT_EQ(packages().tableWalks(), walks + 3);
}

}  // namespace
