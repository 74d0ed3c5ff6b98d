// The store purchase path against the local game server: the sandbox store's signed receipt, the
// server's check of it (grant, repeat, refusals), the apply step's order (toast, then one VIP
// level-up popup per level lowest first), a second start while the store works, the store's
// cancellation and errors, result-code and dropped 710s, and receipts kept out of the log.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ShopHarness.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "net/InappPlugin.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/StoreBilling.h"
#include "shop/store/StorePurchase.h"

namespace {

// Runs a purchase from the confirm popup's Yes through the sandbox store, the server's receipt
// check and the apply step. Each test then compares the store's pending and confirmed lists, the
// server's purchase ledger, the user's totals and the popups. Buy starts a purchase and Settled
// steps frames until it is no longer busy; the other helpers read results or answer popups. Store,
// session, popups and user are shared state, so tests with several cases clean up between them.
// Store() casts without a check, so the current billing must be the sandbox one.
platform::SandboxStore& Store() { return static_cast<platform::SandboxStore&>(platform::StoreBilling::Current()); }

// Throws with the type and id when the row is missing, so the test stops there instead of
// following a null pointer.
const CashStoreData& Product(MoneyType type, int32_t id) {
    const CashStoreData* row = TableDataManager::instance().get_CashStoreData(type, id);
    if (!row) throw std::runtime_error("no cash store row " + std::to_string(int(type)) + " " + std::to_string(id));
    return *row;
}

class StorePath : public ShopE2E {
protected:
    void SetUp() override {
        ShopE2E::SetUp();
        // Tests change the store's purchase mode, offers and pending list, so no store set earlier
        // may carry over into this one.
        platform::StoreBilling::SetCurrent(nullptr);
        // The line arrives as a view, so a string copy is kept; the view need not outlive the
        // call.
        StorePurchase::onTrace = [this](std::string_view line) { trace.emplace_back(line); };
    }
    void TearDown() override {
        // The hook is static and captures this fixture. Left set, a later purchase would write
        // into a trace that no longer exists.
        StorePurchase::onTrace = nullptr;
        ShopE2E::TearDown();
    }
    // A purchase path with the default steps, its product chosen.
    std::shared_ptr<StorePurchase> Buy(MoneyType type, int32_t id) {
        auto purchase = StorePurchase::Make(0, {});
        purchase->setProduct(Product(type, id));
        // Yes is handed over directly, without a popup on screen. The product has to be set before
        // it, since this call starts the purchase.
        purchase->paymentPopUpResultDel(PopResult::Yes, PopupParam());
        return purchase;
    }
    // True means finished, not granted: a refusal, a cancel and a store error end the busy state
    // too, so callers check the outcome themselves.
    bool Settled(const std::shared_ptr<StorePurchase>& p) {
        return RunUntil([&] { return !p->busy(); });
    }
    // One string per ledger entry in the server's order, outcome first, for example "grant
    // com.example.rpg.gem60".
    std::vector<std::string> Outcomes() const {
        std::vector<std::string> out;
        for (const testserver::PurchaseRecord& r : server->purchases())
            out.push_back(std::string(testserver::PurchaseOutcomeName(r.outcome)) + " " + r.product);
        return out;
    }
    // The VIP level of each level-up popup, as the player sees them one after the other.
    std::vector<int32_t> LevelUpsInTurn() {
        std::vector<int32_t> levels;
        while (PopupControl* top = PopUpManager::instance().getLastPopUp()) {
            if (top->popupID() == PopUpUI::TimePop) {
                DismissToast();
                continue;
            }
            // A popup of another kind ends the loop and stays open, so a following Popups() check
            // still counts it.
            if (top->popupID() != PopUpUI::VipLevelUpPopup) break;
            // The pointer form of any_cast gives null on a wrong type instead of throwing; -1 then
            // makes the caller's comparison fail.
            const int32_t* level = std::any_cast<int32_t>(&top->PopupData_()->popupObj());
            levels.push_back(level ? *level : -1);
            top->sendPopResult(PopResult::OK, PopupParam());
            Step(2);
        }
        return levels;
    }
    // The store's own answer to the purchase it holds: the player cancelled.
    static void StoreAnswersCancel(const std::string& storeId) {
        // The answer goes in through the plugin, so both the plugin type and the product must be
        // found. A failed ASSERT here leaves just this helper, not the calling test.
        auto* plugin = dynamic_cast<InappPluginIAP*>(PlatformManager::instance().plugin());
        std::optional<platform::StoreProduct> product = Store().FindByStoreId(storeId);
        ASSERT_TRUE(plugin && product);
        plugin->OnPurchaseFailed(*product, platform::StorePurchaseFailure::UserCancelled);
    }
    std::vector<std::string> trace;
};

TEST_F(StorePath, AVerifiedPurchaseIsGrantedConfirmedAndShowsTheToastThenEachLevelGainedLowestFirst) {
    LogIn();
    platform::LogCapture log;
    auto purchase = Buy(MoneyType::Cash, 3);
    ASSERT_TRUE(Settled(purchase));
    const std::string gem980 = "com.example.rpg.gem980";
    EXPECT_EQ(trace, (std::vector<std::string>{"store: buy " + gem980, "store: paid " + gem980}));
    EXPECT_EQ(server->requests("CashBuyItem_Store").size(), 1u);
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"grant " + gem980}));
    EXPECT_EQ(server->purchases()[0].user, 1001);
    EXPECT_TRUE(Store().pending().empty());
    EXPECT_EQ(Store().confirmed, (std::vector<std::string>{gem980}));
    // The login balance is 480, so this product adds 1130.
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 1610);
    EXPECT_EQ(user().VIPLv(), 4);
    EXPECT_TRUE(eng::Input::instance().enabled());

    ASSERT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(64));
    // VIP goes from 2 to 4: the starting level is left out and the level reached is included,
    // which gives 3 and 4.
    EXPECT_EQ(LevelUpsInTurn(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(Popups(), 0);

    // The receipt reaches the server only: no log line holds its transaction or signature.
    const std::string receiptText = JsonDump(Payloads("CashBuyItem_Store")[0]["Result"]);
    const std::string transaction = server->purchases()[0].transaction;
    // An empty id would be found in any string, which would spoil the log checks and make the last
    // check pass for nothing.
    ASSERT_FALSE(transaction.empty());
    for (const platform::LogEntry& e : log.entries()) {
        EXPECT_EQ(e.text.find(transaction), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("signature"), std::string::npos) << e.text;
    }
    for (const std::string& line : trace) EXPECT_EQ(line.find(transaction), std::string::npos) << line;
    // The counterpart to the log checks: the id really is in the receipt sent, so its absence from
    // the log means something.
    EXPECT_NE(receiptText.find(transaction), std::string::npos);
}

TEST_F(StorePath, ASecondStartWhileTheStoreWorksSendsAndShowsNothingAndACancelLeavesItBuyable) {
    LogIn();
    // With no answer the purchase stays busy, which leaves room for a second Yes in the middle of
    // it.
    Store().purchase = platform::SandboxPurchase::NoAnswer;
    auto purchase = Buy(MoneyType::Cash, 1);
    Step(5);
    EXPECT_TRUE(purchase->busy());
    EXPECT_FALSE(eng::Input::instance().enabled());
    // Taken as a baseline, so the later checks look for added popups rather than for none at all.
    const int popups = Popups();
    purchase->paymentPopUpResultDel(PopResult::Yes, PopupParam());
    Step(5);
    EXPECT_EQ(Store().purchasesStarted.size(), 1u);
    EXPECT_EQ(Popups(), popups);
    EXPECT_TRUE(server->requests("CashBuyItem_Store").empty());

    // The store's answer cancels: no overlay, no popup, input back, buyable again.
    StoreAnswersCancel("com.example.rpg.gem60");
    Step(2);
    EXPECT_FALSE(purchase->busy());
    EXPECT_TRUE(eng::Input::instance().enabled());
    EXPECT_EQ(Popups(), popups);
    // A cancel takes the failure path but carries no message, and no popup is shown for it.
    EXPECT_EQ(trace.back(), "store: failed no-message");
    // A late second answer for the same purchase sends nothing.
    purchase->paymentResultDel(true, "late");
    Step(5);
    EXPECT_TRUE(server->requests("CashBuyItem_Store").empty());

    Store().purchase = platform::SandboxPurchase::Cancel;
    purchase->paymentPopUpResultDel(PopResult::Yes, PopupParam());
    ASSERT_TRUE(Settled(purchase));
    EXPECT_EQ(Popups(), popups);
    Store().purchase = platform::SandboxPurchase::Succeed;
    purchase->paymentPopUpResultDel(PopResult::Yes, PopupParam());
    ASSERT_TRUE(Settled(purchase));
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"grant com.example.rpg.gem60"}));
    // 480 + 60: neither the cancelled attempts nor the late answer added anything.
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 540);
    // No only answers: nothing starts.
    purchase->paymentPopUpResultDel(PopResult::No, PopupParam());
    // The three starts are the unanswered, the cancelled and the successful one; the Yes given
    // while busy and the No do not count.
    EXPECT_EQ(Store().purchasesStarted.size(), 3u);
}

TEST_F(StorePath, StoreErrorsShowTheirTextInAnOkPopupAndGiveTheInputBack) {
    LogIn();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string text;
    };
    // Cash product 1 is gem60, so a store offering just gem300 cannot find it. The loop does not
    // undo an arrangement, so the platform reset comes last, after the case that needs a working
    // store.
    const std::vector<Case> cases = {
        {"product unknown to the store", [] { Store().offers = {{"com.example.rpg.gem300", {}}}; }, "purchaseProduct Fail productIs NULL"},
        {"store not ready", [] { PlatformManager::instance().reset(); }, "purchaseProduct Fail Not Initialized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto purchase = Buy(MoneyType::Cash, 1);
        ASSERT_TRUE(Settled(purchase));
        EXPECT_EQ(PopupText(), c.text);
        EXPECT_TRUE(eng::Input::instance().enabled());
        EXPECT_TRUE(server->requests("CashBuyItem_Store").empty());
        // Closes this case's popup so that the next PopupText reads its own error.
        PopUpManager::instance().releaseAllPopUp();
    }
}

TEST_F(StorePath, TheServerRefusesAReceiptItCannotVerifyAndNothingIsApplied) {
    LogIn();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
    };
    // In the first case the server's key changes, so the store's signature no longer matches. In
    // the second the receipt still names the player who bought, while the request goes out under
    // another player's session.
    const std::vector<Case> cases = {
        {"signed under another key", [this] { server->setStoreKey("another-key"); }, testserver::kResultReceiptSignature},
        {"the session of another player", [] { URLData::SessionID = "local-session-2002"; }, testserver::kResultReceiptUser},
    };
    // Saved before a case replaces it; the loop restores the session and the store key after each
    // one.
    const std::string session = URLData::SessionID;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto purchase = Buy(MoneyType::Cash, 3);
        ASSERT_TRUE(Settled(purchase));
        // Refused receipts are entered in the ledger as well, so the last entry belongs to this
        // case.
        ASSERT_FALSE(server->purchases().empty());
        EXPECT_EQ(server->purchases().back().outcome, testserver::PurchaseOutcome::Refused);
        EXPECT_EQ(server->purchases().back().resultCode, c.code);
        EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 480);
        EXPECT_EQ(user().VIPLv(), 2);
        // Not confirmed: the login's resend will try it again.
        EXPECT_EQ(Store().pending().count("com.example.rpg.gem980"), 1u);
        server->setStoreKey(platform::SandboxStore::kDefaultSigningKey);
        URLData::SessionID = session;
        PopUpManager::instance().releaseAllPopUp();
        // Confirmed by hand to empty the pending list. Otherwise the next case could find this
        // leftover and pass without a pending purchase of its own.
        Store().ConfirmPendingPurchase("com.example.rpg.gem980");
    }

    // A receipt of one product sent as another, by hand.
    const std::string receipt = Store().MakeReceipt("com.example.rpg.gem60", user().make_Payload(0, 1, 1));
    bool answered = false;
    // One callback serves for success and failure, because the wait needs just an answer; the
    // verdict is read from the ledger.
    auto answer = [&](const JsonValue&) { answered = true; };
    // The receipt is properly signed and belongs to this player, so the product comparison is what
    // refuses it.
    NetManager::instance().SendBuyCash(0, receipt, "com.example.rpg.gem980", answer, answer);
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_EQ(server->purchases().back().resultCode, testserver::kResultReceiptProduct);
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 480);
}

TEST_F(StorePath, AResultCodeFaultLeavesThePurchasePendingAndADroppedOneRetriedIsGrantedOnce) {
    LogIn();
    // The server refuses unread: nothing granted, the purchase stays for the login's resend.
    server->setFault({"CashBuyItem_Store", testserver::FaultKind::ResultCode, 7, 1});
    auto purchase = Buy(MoneyType::Cash, 1);
    ASSERT_TRUE(Settled(purchase));
    // Unlike a refused receipt, this fault leaves no ledger entry at all, since the receipt was
    // not examined.
    EXPECT_TRUE(server->purchases().empty());
    EXPECT_EQ(Store().pending().count("com.example.rpg.gem60"), 1u);
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 480);
    PopUpManager::instance().releaseAllPopUp();
    // Removes the first purchase, so the empty pending list at the end speaks for the second one.
    Store().ConfirmPendingPurchase("com.example.rpg.gem60");

    // Every post of the 710 dropped after the server read it, then the retry popup's Yes: the
    // first read is the grant, every later one a repeat, and the totals apply once.
    server->setFault({"CashBuyItem_Store", testserver::FaultKind::Drop, 0, 0});
    purchase = Buy(MoneyType::Cash, 2);
    ASSERT_TRUE(RunUntil([] { return NetManager::instance().showRetryPop(); }));
    // The fault has to be gone before Yes is sent, or the retry would be dropped as well.
    server->clearFaults();
    PopupControl* retry = PopUpManager::instance().getLastPopUp();
    ASSERT_NE(retry, nullptr);
    retry->sendPopResult(PopResult::Yes, PopupParam());
    ASSERT_TRUE(Settled(purchase));
    const std::vector<testserver::PurchaseRecord> ledger = server->purchases();
    // At least one dropped post and the one after Yes; the number of automatic reposts in between
    // is left open.
    ASSERT_GE(ledger.size(), 2u);
    EXPECT_EQ(ledger[0].outcome, testserver::PurchaseOutcome::Grant);
    for (size_t i = 1; i < ledger.size(); ++i) {
        EXPECT_EQ(ledger[i].outcome, testserver::PurchaseOutcome::Repeat) << i;
        // The shared transaction id is what ties the repeats to the first grant.
        EXPECT_EQ(ledger[i].transaction, ledger[0].transaction) << i;
    }
    // 480 + 330 once; applying the grant twice would give 1140.
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 810);
    EXPECT_TRUE(Store().pending().empty());
}

TEST_F(StorePath, AnUnreadableUserRecordIsConfirmedLoggedAndAppliesNothing) {
    LogIn();
    // The result code is a success, but the body is not a user record. Were the bare GoBell taken
    // over, the balance would read 99999 instead of 480.
    WriteStoreReply("CashBuyItem_Store_1_3.json", R"({"Data": {"ResultCode": 0, "GoBell": 99999}})");
    platform::LogCapture log;
    auto purchase = Buy(MoneyType::Cash, 3);
    ASSERT_TRUE(Settled(purchase));
    // The server accepted the purchase, so it is confirmed even though its reply is unusable; a
    // pending one would be sent again at the next login.
    EXPECT_TRUE(Store().pending().empty());
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 480);
    EXPECT_EQ(user().VIPLv(), 2);
    EXPECT_TRUE(log.containsSubstr("the reply's user record cannot be read"));
    EXPECT_EQ(Popups(), 0);
}

TEST_F(StorePath, LevelUpsOutsideTheVipTableOpenNone) {
    LogIn();
    platform::LogCapture log;
    // A range that leaves the table is dropped whole, not trimmed: levels 3 to 8 get no popup
    // either.
    StorePurchase::AddVipLevelUpPopups(2, 9);
    StorePurchase::AddVipLevelUpPopups(-1, 1);
    EXPECT_EQ(Popups(), 0);
    // One warning per rejected call, not one per level.
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 2u);
    // Level 8 is still inside the table, and 7 is left out as the starting level.
    StorePurchase::AddVipLevelUpPopups(7, 8);
    EXPECT_EQ(LevelUpsInTurn(), (std::vector<int32_t>{8}));
}

}  // namespace
