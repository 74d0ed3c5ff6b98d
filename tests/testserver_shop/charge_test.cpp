// The charge popups against the local game server: the gold offer and its buttons by VIP level,
// single and multi exchanges with the history rows and file, the tutorial's free single trade,
// the stamina ceiling, the embedded refill window, the daily reset and a bad "Log" entry.
#include <gtest/gtest.h>

#include "ShopHarness.h"
#include "data/DefineClass.h"
#include "app/TimeManager.h"
#include "engine/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "shop/shops/ChangeGoldLog.h"
#include "shop/shops/screens/ChargePopUp.h"
#include "shop/shops/screens/ChargeWtBellWindow.h"
#include "toolkit/ScrollArea.h"

namespace {

// Fixture for the gold and stamina charge popups. Each test logs in with its own user reply, opens
// a popup through Open, taps its buttons and compares labels, positions, requests and history
// rows. What outlives a test here (history files, tutorial index, clock) is put back in TearDown.
class ChargePopups : public ShopE2E {
protected:
    // The history folder is fixed at its first use in a process: tests of one program share it.
    void SetUp() override {
        // The base runs first so the fixture copy stands before the history folder is cleared.
        // Clearing a folder that does not exist is no error, so the first test of a run passes
        // here too.
        ShopE2E::SetUp();
        std::filesystem::remove_all(goldhistory::Folder(DefineClass::FileDownUrl()));
    }
    // The tutorial index and the clock belong to process-wide objects: a running tutorial or an
    // advanced clock would carry over into the next test. They are put back before the base takes
    // the rest down.
    void TearDown() override {
        std::filesystem::remove_all(goldhistory::Folder(DefineClass::FileDownUrl()));
        TutoManager::instance().TutoNowIndex = -1;
        eng::Clock::instance().useWallClock();
        ShopE2E::TearDown();
    }
    // Gives the popup on top after the opening steps, or null when the top one is not a
    // ChargePopUp, so callers check the result before using it.
    ChargePopUp* Open(PopUpUI kind) {
        PopUpManager::instance().addPopDialog(kind, std::nullopt);
        Step(12);
        return TopPopup<ChargePopUp>();
    }
    // Reads the row widgets from the top down, not the saved records: a history longer than the
    // widget pool yields just the rows now bound. A multiplier above 1 appears as a coloured
    // suffix of the gained gold.
    static std::vector<std::string> HistoryRows(const ChargePopUp* p) {
        std::vector<std::string> out;
        for (const eng::Ref<GoldChangeHisListItem>& row : p->m_LogObjList)
            out.push_back(row->m_UseText->text() + " -> " + row->m_GetText->text());
        return out;
    }
    // The path must exist in the top popup, since the part is used without a null check; the value
    // is relative to the part's parent.
    static float X(const std::string& path) { return PopupPart(path)->transform().localPosition().x; }
    // Each user id has a file of its own in the shared folder, which lets a test compare two
    // players' histories.
    std::string HistoryFile(int64_t user) const { return goldhistory::FilePath(DefineClass::FileDownUrl(), user); }
    // A failed ASSERT in here leaves only this helper, so callers still check afterwards that the
    // popup is gone.
    void Close() {
        ASSERT_TRUE(Tap(PopupPart("MainWindow/CloseBtn")));
        Step(2);
    }
};

TEST_F(ChargePopups, TheGoldOfferGrowsWithTheDayAndShowsTheMultiFromVIPOne) {
    LogIn({{{"GetUserInfo", ShopVariant("GetUserInfo_shop.json")}}, {}});
    // A fatal assertion inside a helper returns from that helper alone; without this line the test
    // would go on with a login that failed.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Open(PopUpUI::ChargeGoldPopUp), nullptr);
    // Level 14, none made today: 14,000 + 0 + 50,000 gold for price slot 0.
    EXPECT_EQ(PopupLabel("MainWindow/TradeRate/GoodsText"), "64000");
    EXPECT_EQ(PopupLabel("MainWindow/TradeRate/GoBellText"), "10");
    EXPECT_EQ(PopupLabel("MainWindow/CountText"), "Today: 0/2");
    EXPECT_TRUE(PopupShows("HisWindow"));
    // With the history window beside it the main window moves right from its centred 0, and the
    // trade button moves left to leave room for the multi button.
    EXPECT_EQ(X("MainWindow"), 200.f);
    EXPECT_EQ(X("MainWindow/TradeBtn"), -110.f);
    EXPECT_TRUE(PopupShows("MainWindow/MultiTradeBtn"));
    EXPECT_FALSE(PopupShows("MainWindow/VIPBtn"));
}

TEST_F(ChargePopups, AtVIPZeroOneTradeButtonStandsCentred) {
    // VIP 0 gets three exchanges a day in this copy's VIP table.
    const auto table = data / "tables" / "table_26.json";
    // The edit is made before the login so that the client works with the changed table. Without
    // an exchange left the trade button would be hidden, and its centred place could not be
    // checked.
    JsonValue vip;
    ASSERT_TRUE(JsonParse(ReadFile(table), vip));
    vip["Value"][0][3] = 3;
    std::ofstream(table) << JsonDump(vip);
    LogIn({{{"GetUserInfo", ShopVariant("GetUserInfo_vip0.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Open(PopUpUI::ChargeGoldPopUp), nullptr);
    EXPECT_TRUE(PopupShows("MainWindow/TradeBtn"));
    EXPECT_EQ(X("MainWindow/TradeBtn"), 0.f);
    EXPECT_FALSE(PopupShows("MainWindow/MultiTradeBtn"));
}

TEST_F(ChargePopups, ExchangesFillTheHistoryWhichOutlivesThePopup) {
    LogIn({{{"GetUserInfo", ShopVariant("GetUserInfo_shop.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    const int64_t me = user().UserID();
    // Another player's history on this device stays as it is.
    ASSERT_TRUE(goldhistory::Save(DefineClass::FileDownUrl(), me + 1, {ChangeGoldLog(5, 6, 1, TimeManager::GameNow())}));
    const std::optional<std::string> theirs = platform::ReadWholeFile(HistoryFile(me + 1));
    ChargePopUp* p = Open(PopUpUI::ChargeGoldPopUp);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_LogObjList.empty());

    ASSERT_TRUE(Tap(PopupPart("MainWindow/TradeBtn")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::GoGs); }));
    EXPECT_EQ(Members("GoGs", "MultiUse"), (std::vector<std::string>{"false"}));
    // The total is above 4,294,967,296, so it also shows that gold is carried in more than 32
    // bits.
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000074000);
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 460);
    EXPECT_EQ(user().GoldGooseCount(), 1);
    // The row repeats the reply's log entry, not the offer shown before the tap: the offer read 10
    // for 64000, the entry says 20 for 74000.
    EXPECT_EQ(HistoryRows(p), (std::vector<std::string>{"20 -> 74000"}));
    EXPECT_EQ(PopupLabel("MainWindow/CountText"), "Today: 1/2");
    Step(20);
    EXPECT_EQ(p->m_ScrollTextList.size(), 1u);

    // From count 1 the next slot costs more: the multi covers one exchange.
    ASSERT_TRUE(Tap(PopupPart("MainWindow/MultiTradeBtn")));
    // The daily limit gives the same answer: one of the two exchanges is made, so one is left.
    EXPECT_EQ(p->m_nMultiNum, 1);
    EXPECT_EQ(p->multiNeedGoBell, 10);
    // The multi asks before it sends, while the single trade above went out on the tap itself.
    EXPECT_EQ(PopupKind(), "NormalPop");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::GoGs); }));
    EXPECT_EQ(Members("GoGs", "MultiUse"), (std::vector<std::string>{"false", "true"}));
    // MulNum 3 and 150,000 gold: a base of 50,000 shown with its multiplier.
    EXPECT_EQ(HistoryRows(p), (std::vector<std::string>{"20 -> 50000 <color=#fff83500>x3</color>", "20 -> 74000"}));
    // The day's two are made: the offer gives way to the VIP link.
    EXPECT_FALSE(PopupShows("MainWindow/TradeBtn"));
    EXPECT_FALSE(PopupShows("MainWindow/MultiTradeBtn"));
    EXPECT_TRUE(PopupShows("MainWindow/AlertText"));
    EXPECT_TRUE(PopupShows("MainWindow/VIPBtn"));
    Close();
    EXPECT_EQ(TopPopup<ChargePopUp>(), nullptr);

    // This is a new popup, so its two rows can come only from the history file. The newest stands
    // at 140 and each older one 50 lower.
    p = Open(PopUpUI::ChargeGoldPopUp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(HistoryRows(p).size(), 2u);
    EXPECT_EQ(p->m_LogObjList[0]->transform().localPosition().y, 140.f);
    EXPECT_EQ(p->m_LogObjList[1]->transform().localPosition().y, 90.f);
    // Compared as whole file contents: neither saving nor loading this player's history may touch
    // the other file.
    EXPECT_EQ(platform::ReadWholeFile(HistoryFile(me + 1)), theirs);
}

TEST_F(ChargePopups, ALongHistoryScrollsThroughAFewRows) {
    LogIn({{{"GetUserInfo", ShopVariant("GetUserInfo_shop.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<ChangeGoldLog> records;
    // The arguments are diamonds spent, base gold, multiplier and time. Record 0 is the top row,
    // and a multiplier of 1 shows no suffix.
    for (int i = 0; i < 40; ++i) records.emplace_back(i, 1000 + i, 1, TimeManager::GameNow());
    ASSERT_TRUE(goldhistory::Save(DefineClass::FileDownUrl(), user().UserID(), records));
    ChargePopUp* p = Open(PopUpUI::ChargeGoldPopUp);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_LogObjList.size(), ChargePopUp::kHisRows);
    // 50 for each of the 40 records plus a margin of 25 makes 2025. The height follows the
    // records, not the few row widgets.
    EXPECT_EQ(p->m_HisScroll->contentHeight, 50.f * 40 + 25.f);
    EXPECT_EQ(HistoryRows(p).front(), "0 -> 1000");
    // At the bottom the rows show the oldest records, each at its own place in the list.
    p->m_HisScroll->SetScroll(p->m_HisScroll->maxScroll());
    // The rows are bound to their new records in the popup's update, so a step must pass after
    // scrolling.
    Step(1);
    const GoldChangeHisListItem* last = p->m_LogObjList.back().get();
    EXPECT_EQ(last->m_UseText->text() + " -> " + last->m_GetText->text(), "39 -> 1039");
    // Record 39 belongs at 140 - 1950 = -1810. A reused widget has to move as well as change its
    // text.
    EXPECT_EQ(last->transform().localPosition().y, 140.f - 50.f * 39);
    // Back at the top: the newest again.
    p->m_HisScroll->SetScroll(0.f);
    Step(1);
    EXPECT_EQ(HistoryRows(p).front(), "0 -> 1000");
    EXPECT_EQ(p->m_LogObjList.front()->transform().localPosition().y, 140.f);
}

TEST_F(ChargePopups, ATutorialsSingleTradeSkipsTheDiamondCheckButTheMultiDoesNot) {
    LogIn({{{"GetUserInfo", ShopVariant("GetUserInfo_shop.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Open(PopUpUI::ChargeGoldPopUp), nullptr);
    // The popup is opened first and the diamonds are emptied afterwards, so neither trade can be
    // paid for.
    user().updateSeverPoint(MoneyType::GoBell, 0);
    // Any tutorial step will do here; -1, which TearDown restores, means that none is running.
    TutoManager::instance().TutoNowIndex = 1;
    ASSERT_TRUE(Tap(PopupPart("MainWindow/MultiTradeBtn")));
    ASSERT_TRUE(Click("btn_Yes"));
    Step(2);
    EXPECT_TRUE(server->requests("GoGs").empty());
    EXPECT_NE(PopupKind(), "ChargeGoldPopUp");  // the top-up question
    // Answers No to whatever lies above the charge popup until it is on top again. The count ends
    // the loop if no popup is left.
    while (PopupKind() != "ChargeGoldPopUp" && Popups() > 0) {
        PopUpManager::instance().getLastPopUp()->sendPopResult(PopResult::No, PopupParam());
        Step(2);
    }
    ASSERT_EQ(PopupKind(), "ChargeGoldPopUp");
    ASSERT_TRUE(Tap(PopupPart("MainWindow/TradeBtn")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::GoGs); }));
    // A single entry proves both halves: the free trade was sent with no diamonds, and the refused
    // multi sent nothing.
    EXPECT_EQ(Members("GoGs", "MultiUse"), (std::vector<std::string>{"false"}));
}

TEST_F(ChargePopups, ABadLogEntryIsLeftOutWhileTheTotalsApply) {
    LogIn({{{"GetUserInfo", ShopVariant("GetUserInfo_shop.json")},
            {"GoGs", R"({"Data": {"ResultCode": 0, "Gold": 5000000900, "GoBell": 470, "GoGsCnt": 1, "Log": [
                {"GoBell": 10, "MulNum": 0, "Gold": 500},
                {"GoBell": 10, "MulNum": 1, "Gold": 9000000000},
                {"GoBell": 10, "MulNum": 2, "Gold": 400}]}})"}},
           {}});
    ASSERT_FALSE(HasFatalFailure());
    ChargePopUp* p = Open(PopUpUI::ChargeGoldPopUp);
    ASSERT_NE(p, nullptr);
    // Capturing starts after the login and the opening, so only messages from the exchange are
    // counted.
    platform::LogCapture log;
    ASSERT_TRUE(Tap(PopupPart("MainWindow/TradeBtn")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::GoGs); }));
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5000000900);
    EXPECT_EQ(user().GoldGooseCount(), 1);
    // The base is the entry's gold divided by its multiplier: 400 / 2 = 200. A multiplier of 0
    // gives no base, and 9000000000 / 1 is too large to be kept, so both entries are dropped and
    // the third still gets its row.
    EXPECT_EQ(HistoryRows(p), (std::vector<std::string>{"10 -> 200 <color=#fff83500>x2</color>"}));
    EXPECT_TRUE(log.containsSubstr("MulNum 0 left out"));
    EXPECT_TRUE(log.containsSubstr("base gold 9000000000 left out"));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

TEST_F(ChargePopups, StaminaIsBoughtUpTo880AndTheDailyResetReopensTheOffer) {
    LogIn({{{"GetUserInfo", ShopVariant("GetUserInfo_stamina.json")}}, {}});
    ASSERT_FALSE(HasFatalFailure());
    ChargePopUp* p = Open(PopUpUI::ChargeWtBellPopUp);
    ASSERT_NE(p, nullptr);
    // No potions: the popup stands alone with its own close.
    EXPECT_FALSE(PopupShows("HisWindow"));
    EXPECT_EQ(X("MainWindow"), 0.f);
    EXPECT_TRUE(PopupShows("MainWindow/CloseBtn"));
    EXPECT_EQ(PopupLabel("MainWindow/TradeRate/GoodsText"), "120");
    EXPECT_EQ(PopupLabel("MainWindow/GuideText"), "10 gems for 120 stamina.");
    user().updateSeverPoint(MoneyType::WtBell, 881);
    ASSERT_TRUE(Tap(PopupPart("MainWindow/TradeBtn")));
    EXPECT_EQ(PopupText(), "Stamina is too high.");
    EXPECT_TRUE(server->requests("BuyWtBell").empty());
    DismissToast();
    // The ceiling is compared with the stamina held, not with the sum after buying: 880 passes
    // although 120 more would make 1000, while 881 is refused before any request is sent.
    user().updateSeverPoint(MoneyType::WtBell, 880);
    ASSERT_TRUE(Tap(PopupPart("MainWindow/TradeBtn")));
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::BuyWtBell); }));
    EXPECT_EQ(server->requests("BuyWtBell").size(), 1u);
    // The total is taken from the reply, not added up by the client, which would have given 1000.
    EXPECT_EQ(user().playerPoint(MoneyType::WtBell), 161);
    EXPECT_EQ(user().resetWtBellCount(), 2);
    DismissToast();
    ASSERT_EQ(TopPopup<ChargePopUp>(), p);
    EXPECT_FALSE(PopupShows("MainWindow/TradeBtn"));
    EXPECT_TRUE(PopupShows("MainWindow/VIPBtn"));

    // Past the shop's reset moment the count starts again while the popup is open.
    eng::Clock::instance().advance(p->m_ResetCountTime - TimeManager::GameNow() + eng::TimeSpan(0, 0, 0, 2));
    // The clock now stands just past the reset moment; the open popup notices this in its own
    // update.
    Step(3);
    EXPECT_EQ(user().resetWtBellCount(), 0);
    EXPECT_TRUE(PopupShows("MainWindow/TradeBtn"));
    // The reset also moves the moment on to the next one, ready for another day with the popup
    // still open.
    EXPECT_GT(p->m_ResetCountTime, TimeManager::GameNow());
}

TEST_F(ChargePopups, WithPotionsTheStaminaPopupEmbedsTheRefillWindowAndItsClose) {
    LogInWithShopItems();
    ASSERT_FALSE(HasFatalFailure());
    ChargePopUp* p = Open(PopUpUI::ChargeWtBellPopUp);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_WtBellHolder->children().size(), 1u);
    auto* window = p->m_WtBellHolder->children()[0]->GetComponent<ChargeWtBellWindow>();
    ASSERT_NE(window, nullptr);
    // The embedded window brings its own close button, so the popup hides its own and shifts left
    // to make room.
    EXPECT_FALSE(PopupShows("MainWindow/CloseBtn"));
    EXPECT_EQ(X("MainWindow"), -266.f);
    EXPECT_FALSE(PopupShows("WtBellHolder/ChargeWtBellWindow/MaskObj"));
    EXPECT_EQ(window->icons().size(), 2u);
    // The embedded window's close must take the whole popup with it, since no other close button
    // is shown.
    ASSERT_TRUE(Tap(PopupPart("WtBellHolder/ChargeWtBellWindow/m_Btn_Out")));
    Step(2);
    EXPECT_EQ(TopPopup<ChargePopUp>(), nullptr);
}

}  // namespace
