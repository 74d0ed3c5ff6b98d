// The package offer screens against the local game server with the packages folder, played by
// taps: prices from the store or the fallback, the item lines, the bought state, a purchase that
// raises the VIP level and closes back to the lobby's next offer, the buy inert while the store or
// the 710 is out, the reply's lists, don't-show-today, a seasonal kind's texts; the month package's
// background fetched once into its file cache; the repeatable package bought again and again.
#include <gtest/gtest.h>

#include <filesystem>

#include "PackageHarness.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "engine/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/screens/OverlapPackageUI.h"
#include "toolkit/TouchItem.h"
#include "ui/UtilMain.h"

namespace {

using K = UI_InfoType;

// Plays the offer screens through the lobby and the sandbox store. Its helpers carry the waits
// each test needs, so a test that goes around them must do its own waiting for input, frames or
// popups.
class PackageScreens : public Packages {
protected:
    // Logs in and closes the offers the lobby brings by itself.
    void LogInPastOffers() {
        LogIn();
        // A fatal failure inside LogIn leaves LogIn alone, so it is checked here before the offers
        // are walked on a login that did not happen.
        if (HasFatalFailure()) return;
        // An offer opens by itself once a process, so walking them all here leaves the lobby quiet
        // for the test. Month package 14 is among them, so its picture is already requested by the
        // time this returns.
        OffersInTurn();
    }
    // Clears the open screens, opens the kind and gives it five frames. If another screen class is
    // on top, the cast gives null and a non-fatal failure, so callers that use the result assert
    // it first.
    template <class S>
    S* Open(K kind, std::any argument = {}) {
        UI().Dismiss_UI();
        UI().addUIMenu(kind, std::move(argument));
        Step(5);
        auto* s = dynamic_cast<S*>(UI().NowUiBase());
        EXPECT_NE(s, nullptr) << int(kind);
        return s;
    }
    // Pairs each line's icon type with its x, so that one comparison checks the order, the spacing
    // and how many lines were made.
    static std::vector<std::pair<MoneyType, float>> Lines(const std::vector<eng::Ref<LevelPackageListItem>>& lines) {
        std::vector<std::pair<MoneyType, float>> out;
        for (const eng::Ref<LevelPackageListItem>& l : lines) out.emplace_back(l->itemData().itemIconType(), l->transform().localPosition().x);
        return out;
    }
    // The VIP level of each level-up popup in the order the player meets them, the toast first.
    std::vector<std::string> PopupsInTurn() {
        std::vector<std::string> seen;
        while (PopupControl* top = PopUpManager::instance().getLastPopUp()) {
            if (top->popupID() == PopUpUI::TimePop) {
                seen.push_back("toast " + PopupText());
                DismissToast();
                continue;
            }
            // Another kind of popup ends the walk: nothing here would close it, and the loop would
            // meet it again for ever.
            if (top->popupID() != PopUpUI::VipLevelUpPopup) break;
            // The pointer form of any_cast gives null instead of throwing when the popup holds
            // another type; that level then reads "VIP -1" in the result.
            const int32_t* level = std::any_cast<int32_t>(&top->PopupData_()->popupObj());
            seen.push_back("VIP " + std::to_string(level ? *level : -1));
            top->sendPopResult(PopResult::OK, PopupParam());
            Step(2);
        }
        return seen;
    }
    // Waits until input is on and the button exists, then taps. True means the tap landed, not
    // that a purchase began: the tests of packages without rows expect true here and no purchase
    // started.
    bool TapBuy() {
        return RunUntil([] { return eng::Input::instance().enabled() && ScreenPart("m_BuyBtn"); }) && Tap(ScreenPart("m_BuyBtn"));
    }
};

TEST_F(PackageScreens, PricesComeFromTheStoreOrTheCashNumberTenTimes) {
    LogInPastOffers();
    struct Case {
        std::optional<platform::SandboxStore::Offer> offer;
        std::string crossed, sale;
    };
    const std::string& krw = TextData::ShopUIText.get(7);
    // With a store price the crossed-out one is three times it: 9.9 gives 29.7 and 11,000 gives
    // 33,000. Without one, both come from the package's own cash number, 33 for the sale and ten
    // times that, 330, crossed out.
    const Case cases[] = {
        {platform::SandboxStore::Offer{"$9.90", 9.9, "USD", true}, "USD 29.7", "$9.90"},
        {platform::SandboxStore::Offer{"₩11,000", 11000.0, "KRW", true}, "KRW 33,000", "₩11,000"},
        {platform::SandboxStore::Offer{"", 0.0, "", true}, StringFormat(krw, 330), StringFormat(krw, 33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crossed);
        // Replaced before the screen opens, so each round's labels come from its own offer. The
        // optional is read without a check, so a new case must fill it in.
        Store().offers = {{"com.example.rpg.lvpkg1", *c.offer}};
        auto* s = Open<LevelPackageUI>(K::LevelPackageUI1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(LabelText("m_OriPriceText"), c.crossed);
        EXPECT_EQ(LabelText("m_BuyBtn/m_SalePriceText"), c.sale);
        EXPECT_EQ(LabelText("m_GLvPointText"), "200");
        // 19 is the highest level at which package 1 is offered.
        EXPECT_EQ(LabelText("m_InfoText"), StringFormat(TextData::PopUpText.get(55), 19));
        UI().TouchBackUIBtn();
        Step(5);
    }
}

TEST_F(PackageScreens, TheModelLaysItsLinesRightToLeftSkippingAnEmptySlot) {
    LogInPastOffers();
    auto* one = Open<LevelPackageUI>(K::LevelPackageUI1);
    ASSERT_NE(one, nullptr);
    // The first line stands at x 0 and each next one 112 further left: 0, -112, -224.
    EXPECT_EQ(Lines(one->itemLines()),
              (std::vector<std::pair<MoneyType, float>>{{MoneyType::Gold, 0.f}, {MoneyType::GoBell, -112.f}, {MoneyType::EtcIt, -224.f}}));
    EXPECT_EQ(LabelText("m_GetItemTr/Item0/m_ItemCountText"), "100000");
    EXPECT_TRUE(Visible("m_GetItemTr/Item0/LineDecoObj"));
    UI().TouchBackUIBtn();
    Step(5);
    auto* two = Open<LevelPackageUI>(K::LevelPackageUI2);
    ASSERT_NE(two, nullptr);
    // Package 2 makes two lines, at 0 and -112; its empty slot adds no line of its own.
    EXPECT_EQ(Lines(two->itemLines()), (std::vector<std::pair<MoneyType, float>>{{MoneyType::Gold, 0.f}, {MoneyType::GoBell, -112.f}}));
}

TEST_F(PackageScreens, ABoughtPackageShowsItsMarkAndItsButtonTakesNoTouch) {
    LogInPastOffers();
    // Bit n stands for package n, so package 1 is 1 << 1, the value 2, and not bit 0.
    user().lvPkgBuyValue(1 << 1);
    auto* s = Open<LevelPackageUI>(K::LevelPackageUI1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Visible("m_BuyBtn"));
    EXPECT_TRUE(Visible("m_CheckIcon"));
    EXPECT_FALSE(s->m_BuyBtn->enabled());
    // The tap's result is dropped on purpose: whether or not it lands on the disabled button, what
    // counts is that the store is asked for nothing.
    Tap(TopPart("m_BuyBtn"));
    Step(5);
    EXPECT_TRUE(Store().purchasesStarted.empty());
    UI().TouchBackUIBtn();
    Step(5);
    // With the bit cleared, the same kind opened again must drop the mark, so the bought state has
    // to be read at each opening and not kept from the last one.
    user().lvPkgBuyValue(0);
    Open<LevelPackageUI>(K::LevelPackageUI1);
    EXPECT_FALSE(Visible("m_CheckIcon"));
}

TEST_F(PackageScreens, APurchaseRaisingTheVipLevelTwiceClosesToTheNextOffer) {
    // Plain LogIn here, so the lobby's first offer stays open and package 2 is still waiting to
    // follow it.
    LogIn();
    ASSERT_EQ(TopKind(), K::LevelPackageUI1);
    auto* s = dynamic_cast<LevelPackageUI*>(UI().NowUiBase());
    ASSERT_NE(s, nullptr);
    // The store holds its answer: a second touch starts nothing.
    Store().purchase = platform::SandboxPurchase::NoAnswer;
    ASSERT_TRUE(Tap(TopPart("m_BuyBtn")));
    ASSERT_TRUE(s->purchase()->busy());
    ShellHarness::Tap(TopPart("m_BuyBtn"));
    EXPECT_EQ(Store().purchasesStarted.size(), 1u);
    auto* plugin = dynamic_cast<InappPluginIAP*>(PlatformManager::instance().plugin());
    ASSERT_NE(plugin, nullptr);
    // The store was told to give no answer, so the test ends the purchase itself through the
    // plugin's failure callback. Until busy() falls, the next purchase could not begin.
    plugin->OnPurchaseFailed(*Store().FindByStoreId("com.example.rpg.lvpkg1"), platform::StorePurchaseFailure::UserCancelled);
    ASSERT_TRUE(RunUntil([&] { return !s->purchase()->busy(); }));
    EXPECT_EQ(TopKind(), K::LevelPackageUI1) << "a cancelled purchase keeps the screen";

    // The 710 held back a while: the button is inert while it is out.
    Store().purchase = platform::SandboxPurchase::Succeed;
    // Holds one purchase request until clearFaults lets it go, which gives the test a stretch in
    // which the store has answered and the server has not.
    server->setFault({"CashBuyItem_Store", testserver::FaultKind::Hold, 0, 1});
    ASSERT_TRUE(TapBuy());
    ASSERT_TRUE(RunUntil([] { return NetManager::instance().IsPending(NetRequest::CashBuyItem_Store); }));
    // Calls the handler directly, past the input check a tap goes through, so the refusal has to
    // come from the screen itself.
    s->TouchBuyBtn();
    server->clearFaults("CashBuyItem_Store");
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    // The cancelled purchase and this one make two; a touch that got through during the hold would
    // make three. The server counts one, since the cancelled purchase never reached it.
    EXPECT_EQ(Store().purchasesStarted.size(), 2u);
    EXPECT_EQ(server->purchases().size(), 1u);
    EXPECT_EQ(Members("CashBuyItem_Store", "EvIdx"), (std::vector<std::string>{"0"}));
    // The toast shows first, then VIP 4 and VIP 5, each added from the new level down.
    EXPECT_EQ(PopupsInTurn(), (std::vector<std::string>{"toast " + TextData::PopUpText.get(64), "VIP 4", "VIP 5"}));
    EXPECT_EQ(user().VIPLv(), 5);
    EXPECT_EQ(user().lvPkgBuyValue(), 2);
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 780);
    // Five more than the 3 held after login, which come from the reply's item list; the test of a
    // reply without lists ends with 3.
    EXPECT_EQ(user().get_EtcItemCount(1), 8);
    // Closed to the lobby, whose next pass opens the next level package.
    EXPECT_EQ(TopKind(), K::LevelPackageUI2);
    EXPECT_FALSE(packages().BuyOneTimePackege()) << "a level package sets no flag";
}

TEST_F(PackageScreens, AReplyWithoutListsAppliesOnlyTheRecord) {
    LogIn();
    ASSERT_EQ(TopKind(), K::LevelPackageUI1);
    // This reply carries the GoBell total and the bought bits (2, package 1's bit) but neither
    // item nor goods rows. Gold and item 1 must therefore keep their login amounts.
    server->setReply("CashBuyItem_Store", R"({"Data": {"ResultCode": 0, "UserInfo": {"GoBell": 600}, "LvPkg": 2}})");
    ASSERT_TRUE(TapBuy());
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 600);
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000000000);
    EXPECT_EQ(user().get_EtcItemCount(1), 3);
    EXPECT_EQ(user().lvPkgBuyValue(), 2);
}

TEST_F(PackageScreens, TheReplysListsAreCutAtAHundredRowsAndShortRowsAreLeftOut) {
    JsonValue etc = JsonValue::array();
    // A row with an id and no total, placed first so that it takes up one of the hundred places: 1
    // short row and 150 good ones make 151.
    etc.push_back(JsonValue::array({1}));
    for (int i = 0; i < 150; ++i) etc.push_back(JsonValue::array({17, 100 + i}));
    platform::LogCapture log;
    // A static call, made here without a login or an open screen, so the lists are applied
    // straight to the user's record.
    LevelPackageUI::update_LevelPackage(JsonValue{{"EtcItLst", etc}, {"Goods", JsonValue::array({JsonValue::array({3, 9000000000LL})})}});
    EXPECT_TRUE(log.containsSubstr("a EtcItLst row is no [id, total]"));
    EXPECT_TRUE(log.containsSubstr("EtcItLst holds 151 rows"));
    // The short row is the first of the hundred, which leaves 99 good ones, i from 0 to 98. The
    // last total applied is 100 + 98 = 198.
    EXPECT_EQ(user().get_EtcItemCount(17), 100 + 98) << "the hundredth row is the last applied";
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 9000000000LL) << "a 64-bit total";
}

TEST_F(PackageScreens, DontShowTodayOnTheFourteenthOfMarchStoresItsValueAndCloses) {
    LogInPastOffers();
    const eng::DateTime now = eng::Clock::instance().Now();
    eng::DateTime march;
    // From April on this gives next year's 14 March, and from January to March the same year's.
    // Noon keeps the date well away from midnight on either side.
    ASSERT_TRUE(eng::DateTime::TryMake(now.year() + (now.month() > 3 ? 1 : 0), 3, 14, 12, 0, 0, march));
    eng::Clock::instance().advance(march - now);
    Open<LevelPackageUI>(K::LevelPackageUI2);
    EXPECT_EQ(LabelText("m_NotTodayBtn/m_todayNotShowText"), TextData::GlovalText.get(32));
    // The jump to another date can bring a new day's mission list request, which may hold input,
    // so the tap waits for it.
    ASSERT_TRUE(RunUntil([] { return eng::Input::instance().enabled(); }));
    ASSERT_TRUE(Tap(TopPart("m_NotTodayBtn")));
    Step(5);
    // The date is kept as month times 64 plus day, here 3 * 64 + 14 = 206. A day never reaches 64,
    // so two dates of a year cannot share a value.
    EXPECT_EQ(platform::Settings::instance().GetInt(user().get_SaveLevelPackageName(2)), 3 * 64 + 14);
    EXPECT_NE(TopKind(), K::LevelPackageUI2);
}

TEST_F(PackageScreens, ASeasonalKindShowsItsTextsAndWithoutItsRowsSellsNothing) {
    LogInPastOffers();
    platform::LogCapture log;
    auto* s = Open<LevelPackageUI>(K::MonthPackage_13);
    ASSERT_NE(s, nullptr);
    // The number comes from the screen's kind, with no argument passed. Package 13 has no row, yet
    // the screen still opens with its texts, no lines and a buy button that starts nothing.
    EXPECT_EQ(s->packageNum(), 13);
    EXPECT_EQ(LabelText("TxtTitle"), TextData::EventUIText.get(38));
    EXPECT_EQ(LabelText("TxtPackagePeriod"), TextData::EventUIText.get(39));
    EXPECT_EQ(LabelText("TxtChance"), TextData::EventUIText.get(26));
    EXPECT_TRUE(s->itemLines().empty());
    EXPECT_TRUE(log.containsSubstr("package 13 has no level package row"));
    ASSERT_TRUE(TapBuy());
    EXPECT_TRUE(Store().purchasesStarted.empty());
    // Package 5 on its own kind: its lines under the grid, the counts on the icons only.
    UI().TouchBackUIBtn();
    Step(5);
    auto* five = Open<LevelPackageUI>(K::HolloweenPacakge);
    ASSERT_NE(five, nullptr);
    ASSERT_EQ(five->itemLines().size(), 1u);
    // The model screens show the count text and the line decoration; under this grid both stay
    // hidden.
    EXPECT_FALSE(Visible("GetItemGrid/Item0/m_ItemCountText"));
    EXPECT_FALSE(Visible("GetItemGrid/Item0/LineDecoObj"));
    EXPECT_EQ(LabelText("m_InfoText"), StringFormat(TextData::PopUpText.get(55), 19));
}

// ---- the month package ----

class MonthPackage : public PackageScreens {
protected:
    std::string PictureUrl() const { return server->baseUrl() + "/files/pkg/month14.png"; }
    size_t Fetches(const std::string& file) const { return server->requests("files/pkg/" + file).size(); }
    static void SetAddress(const std::string& address) {
        // Writes into the shared table row, so the next opening of package 14 sees the new
        // address. Nothing changes if the row is missing.
        if (LevelPackageTableData* row = TableDataManager::instance().Dic_LevelPackageTableData.find(14)) row->m_sBackImgURL = address;
    }
    // Returns once the fetch has ended, whether it brought a picture or not, so a test that holds
    // the picture back must use Open instead. std::any keeps the exact type, hence the int32_t
    // index.
    UIMonthLevelPackage* OpenMonth(int32_t index) {
        auto* s = Open<UIMonthLevelPackage>(K::MonthLevelPackage, index);
        if (s) EXPECT_TRUE(RunUntil([s] { return !s->fetching(); }));
        Step(2);
        return s;
    }
    void Close() {
        UI().TouchBackUIBtn();
        Step(5);
    }
};

TEST_F(MonthPackage, NoAddressFetchesNothingAndEmptyDatesReadTheMinimum) {
    LogInPastOffers();
    // The login's walk through the offers has already fetched package 14's picture; without this
    // the count below would start at one.
    server->clearRequests();
    auto* s = OpenMonth(20);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Fetches("month14.png"), 0u);
    EXPECT_FALSE(UI().netConnectingShown());
    EXPECT_TRUE(Visible("m_AllObj"));
    EXPECT_TRUE(Visible("m_BackImgTexture"));
    EXPECT_EQ(LabelText("m_AllObj/TxtTitle"), "Winter pack");
    // Empty dates read as the first day of year 1. The year is written for the start alone, as in
    // 2027.1.1~1.31 for package 14.
    EXPECT_EQ(LabelText("m_AllObj/TxtPackagePeriod"), "1.1.1~1.1(GMT)");
    ASSERT_EQ(s->itemLines().size(), 2u);
}

TEST_F(MonthPackage, ThePictureIsFetchedOnceIntoItsBase64FileAndReadFromItAfter) {
    LogInPastOffers();
    // Opened by the lobby's first pass: fetched and written.
    EXPECT_EQ(Fetches("month14.png"), 1u);
    const std::optional<std::filesystem::path> file = UIMonthLevelPackage::CachePath(PictureUrl());
    ASSERT_TRUE(file);
    // The file is named by what follows the last slash of the address's Base64 text. Without a
    // slash, rfind gives npos and npos + 1 wraps to 0, so the whole text is the name.
    EXPECT_EQ(file->filename().string(), UtilMain::getBase64String(PictureUrl()).substr(UtilMain::getBase64String(PictureUrl()).rfind('/') + 1));
    ASSERT_TRUE(std::filesystem::is_regular_file(*file));
    // Base64 is used for the name alone; the contents are the picture's bytes as served.
    EXPECT_EQ(platform::ReadWholeFile(*file), platform::ReadWholeFile(overlay / "files" / "pkg" / "month14.png"));
    auto* s = OpenMonth(14);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->hasPicture());
    EXPECT_EQ(Fetches("month14.png"), 1u) << "the second opening reads the file";
    EXPECT_EQ(LabelText("m_AllObj/TxtTitle"), "January pack");
    EXPECT_EQ(LabelText("m_AllObj/TxtPackagePeriod"), "2027.1.1~1.31(GMT)");
}

TEST_F(MonthPackage, AnAddressWhoseNameHoldsASlashLandsInASubFolder) {
    LogInPastOffers();
    // The slash is part of the Base64 alphabet. With one byte a character, a "?" that ends a group
    // of three has 111111 as its last six bits, 63, which is written "/", so the loop soon ends.
    // The query leaves the served file the same.
    std::string address = PictureUrl() + "?v=";
    while (UtilMain::getBase64String(address).find('/') == std::string::npos) address += "?";
    SetAddress(address);
    const std::optional<std::filesystem::path> file = UIMonthLevelPackage::CachePath(address);
    ASSERT_TRUE(file);
    EXPECT_NE(file->parent_path().filename(), "MonthPackage");
    ASSERT_NE(OpenMonth(14), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(*file));
    // Taken after the first opening, because the login and that opening have both fetched the
    // picture by now; the second opening must add nothing.
    const size_t fetched = Fetches("month14.png");
    Close();
    auto* again = OpenMonth(14);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->hasPicture());
    EXPECT_EQ(Fetches("month14.png"), fetched);
}

TEST_F(MonthPackage, WhatCannotBeShownIsNeitherShownNorKept) {
    LogInPastOffers();
    // The unnamed stream closes at the end of this statement, so all 5,242,880 bytes are on disk
    // before the server is asked for them.
    std::ofstream(overlay / "files" / "pkg" / "big.png", std::ios::binary)
        << std::string(5 * 1024 * 1024, 'x');
    struct Case {
        std::string address;
        size_t fetches;
    };
    const Case cases[] = {
        {"ftp://127.0.0.1/files/pkg/month14.png", 0},
        {server->baseUrl() + "/files/pkg/big.png", 1},
        {server->baseUrl() + "/files/pkg/broken.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        server->clearRequests();
        SetAddress(c.address);
        auto* s = OpenMonth(14);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(Visible("m_AllObj"));
        EXPECT_FALSE(s->hasPicture());
        EXPECT_FALSE(UI().netConnectingShown());
        // Mission list requests may come in by themselves and are taken out of the count. Anything
        // else counts, so a retry of a refused picture would show.
        EXPECT_EQ(server->requests().size() - server->requests("GetMsnLst").size(), c.fetches);
        const std::optional<std::filesystem::path> file = UIMonthLevelPackage::CachePath(c.address);
        // Passes both when the address gives no cache path and when it gives one with no file
        // there.
        EXPECT_FALSE(file && std::filesystem::exists(*file));
        Close();
    }
}

TEST_F(MonthPackage, ACloseWhileThePictureComesEndsTheFetchAndWritesNothing) {
    LogInPastOffers();
    // The query gives this address a cache file of its own; the plain address already has one from
    // the login and would be read without a fetch.
    std::string address = PictureUrl() + "?slow";
    SetAddress(address);
    server->setFault({"month14.png", testserver::FaultKind::Hold, 0, 1});
    // Open and not OpenMonth, which would wait for the end of a fetch that is being held.
    auto* s = Open<UIMonthLevelPackage>(K::MonthLevelPackage, int32_t(14));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->fetching());
    EXPECT_FALSE(Visible("m_AllObj"));
    EXPECT_TRUE(UI().netConnectingShown());
    UI().TouchBackUIBtn();
    // Let go after the screen has closed, so that a late answer, if one comes, has frames to
    // arrive in before the file is looked for.
    server->clearFaults("month14.png");
    Step(5);
    EXPECT_FALSE(UI().netConnectingShown());
    EXPECT_NE(TopKind(), K::MonthLevelPackage);
    const std::optional<std::filesystem::path> file = UIMonthLevelPackage::CachePath(address);
    ASSERT_TRUE(file);
    EXPECT_FALSE(std::filesystem::exists(*file));
}

TEST_F(MonthPackage, ABoughtMonthPackageHidesTheLobbysMonthButton) {
    LogIn();
    // 145 and 146 closed, then month package 14 comes by itself.
    ASSERT_EQ(OffersInTurn(2), (std::vector<std::pair<K, int32_t>>{{K::LevelPackageUI1, 0}, {K::LevelPackageUI2, 0}}));
    ASSERT_TRUE(RunUntil([] { return TopKind() == K::MonthLevelPackage; }));
    auto* s = dynamic_cast<UIMonthLevelPackage*>(UI().NowUiBase());
    ASSERT_TRUE(s && RunUntil([s] { return !s->fetching(); }));
    ASSERT_TRUE(TapBuy());
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
    // A month package sets the one-time flag, which a level package leaves alone, and the lobby's
    // month button hides on that flag and not on the bought bits.
    EXPECT_TRUE(packages().BuyOneTimePackege());
    EXPECT_EQ(user().lvPkgBuyValue(), 1 << 14);
    // Drops the toast and whatever popups came with the purchase, so that the lobby can bring its
    // next offer.
    PopUpManager::instance().releaseAllPopUp();
    // The automatic check still brings the other month package; the button hides all the same.
    EXPECT_EQ(OffersInTurn(), (std::vector<std::pair<K, int32_t>>{{K::MonthLevelPackage, 20}}));
    ASSERT_EQ(TopKind(), K::Lobby_Menu);
    LobbyUI3* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    Step(10);
    EXPECT_FALSE(lobby->Part("m_PackageEvent2Btn")->activeSelf()) << "package 20 is unbought, the button hides anyway";
}

// ---- the repeatable package ----

TEST_F(PackageScreens, TheRepeatablePackageSellsAgainAtOnce) {
    LogInPastOffers();
    LobbyUI3* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The second round starts from the lobby too, so it waits for the first purchase's screen
        // to be gone and input to be back.
        ASSERT_TRUE(RunUntil([] { return TopKind() == K::Lobby_Menu && eng::Input::instance().enabled(); }));
        ASSERT_TRUE(Tap(lobby->Part("m_OverlapPackage")));
        Step(5);
        auto* s = dynamic_cast<OverlapPackageUI*>(UI().NowUiBase());
        ASSERT_NE(s, nullptr);
        // In the second round the package has been bought once already, and the button must still
        // take a touch.
        EXPECT_TRUE(s->m_BuyBtn->enabled());
        EXPECT_FALSE(Visible("m_CheckIcon"));
        EXPECT_EQ(s->itemLines().size(), 2u);
        ASSERT_TRUE(TapBuy());
        ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }));
        EXPECT_EQ(PopupText(), TextData::PopUpText.get(64));
        DismissToast();
        EXPECT_NE(TopKind(), K::OverlapPackageUI);
    }
    EXPECT_EQ(server->purchases().size(), 2u);
    // Members gives each value as JSON text, so strings keep their quotes, while a number such as
    // EvIdx reads plain 0.
    EXPECT_EQ(Members("CashBuyItem_Store", "Signature"),
              (std::vector<std::string>{"\"com.example.rpg.overlap2\"", "\"com.example.rpg.overlap2\""}));
}

TEST_F(PackageScreens, TheRepeatablePricesUseItsMultiplierBothWaysAndAMissingRowSellsNothing) {
    LogInPastOffers();
    const std::string& krw = TextData::ShopUIText.get(7);
    Store().offers = {{"com.example.rpg.overlap2", {"", 0.0, "", true}}};
    Open<OverlapPackageUI>(K::OverlapPackageUI);
    // Three times in both cases: 22 gives 66 without a store price, and 33,000 gives 99,000 with
    // one. The level packages use ten times for the first.
    EXPECT_EQ(LabelText("m_OriPriceText"), StringFormat(krw, 66));
    EXPECT_EQ(LabelText("m_BuyBtn/m_SalePriceText"), StringFormat(krw, 22));
    UI().TouchBackUIBtn();
    Step(5);
    Store().offers = {{"com.example.rpg.overlap2", {"₩33,000", 33000.0, "KRW", true}}};
    Open<OverlapPackageUI>(K::OverlapPackageUI);
    EXPECT_EQ(LabelText("m_OriPriceText"), "KRW 99,000");
    UI().TouchBackUIBtn();
    Step(5);
    // No store row (75, 2): logged, the buy does nothing.
    auto& store = TableDataManager::instance().Dic_CashStoreTable;
    OrderedMap<int32_t, CashStoreData> kept;
    for (const auto& [key, row] : store)
        if (row.itemType() != MoneyType::OvlPkg) kept.add(key, row);
    store = kept;
    // Starts before the screen opens, since the missing row is logged during the opening.
    platform::LogCapture log;
    auto* s = Open<OverlapPackageUI>(K::OverlapPackageUI);
    ASSERT_NE(s, nullptr);
    // The two spaces belong to the logged text and must match it.
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "m_CashStoreData  is NULL"));
    ASSERT_TRUE(TapBuy());
    EXPECT_TRUE(Store().purchasesStarted.empty());
}

}  // namespace
