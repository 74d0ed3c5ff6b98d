// Store purchases: registration, purchases with payload and receipt, confirmation, and the resend
// of pending purchases at login with "CashBuyItem_Store" against the local game server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "net/InappPlugin.h"
#include "net/NativeBinding.h"
#include "net/NetFixture.h"
#include "net/PlatformManager.h"
#include "platform/Log.h"
#include "platform/StoreBilling.h"
#include "test_support/PlatformRestart.h"
#include "test_support/PopupRecord.h"

namespace {

platform::SandboxStore& Store() { return static_cast<platform::SandboxStore&>(platform::StoreBilling::Current()); }

std::string PayloadText(int evIdx) {
    return nlohmann::json{{"EvIdx", std::to_string(evIdx)}, {"ItTp", "1"}, {"ItNum", "100"}, {"UserID", "1001"}}.dump();
}

const std::vector<std::string> kCatalogue = {"com.example.gem_100", "", "com.example.gem_500", "com.example.pass"};

class StorePurchase : public nettest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        Restart();
    }
    void TearDown() override {
        Restart();
        NetFixture::TearDown();
    }

    // A new start: memory forgotten, the settings store (and so the store's pending purchases) kept.
    static void Restart() { RestartPlatform(); }

    static PlatformManager& pm() { return PlatformManager::instance(); }

    // The title's passes up to the table load: init, then the cash store's product ids.
    static void Start() {
        pm().init(nullptr);
        pm().set_ProductId(kCatalogue);
    }

    struct Paid {
        bool called = false;
        bool success = false;
        std::string param;
    };
    static Paid Pay(const std::string& product, const std::string& payload) {
        Paid p;
        pm().payment(product, payload, [&p](bool ok, const std::string& param) {
            p.called = true;
            p.success = ok;
            p.param = param;
        });
        return p;
    }

    // Runs the login's pending-purchase check; true once it handed over to the title flow.
    // `pendingAtEnd` gets the store's pending purchases as the check hands over: the resends are
    // sent by then and no answer can have been delivered yet.
    static bool CheckPending(size_t* pendingAtEnd = nullptr) {
        bool ended = false;
        pm().CheckConsumPayment([&ended, pendingAtEnd] {
            ended = true;
            if (pendingAtEnd) *pendingAtEnd = Store().pending().size();
        });
        return Pump([&ended] { return ended; });
    }
};

TEST_F(StorePurchase, CatalogueIdIsTheTailFromTheLastDot) {
    EXPECT_EQ(InappPluginIAP::CatalogId("com.example.gem_100"), ".gem_100");
    EXPECT_EQ(InappPluginIAP::CatalogId("gem"), "gem");
    Start();
    const std::vector<platform::StoreProduct> products = Store().AllProducts();
    ASSERT_EQ(products.size(), 3u);  // the empty id is not a product
    EXPECT_EQ(products[0].catalogId, ".gem_100");
    EXPECT_EQ(products[0].storeId, "com.example.gem_100");
    EXPECT_EQ(pm().getCashPriceString("com.example.gem_100"), "$0.99");
    EXPECT_EQ(pm().getCashCurrencyCode("com.example.gem_100"), "USD");
}

TEST_F(StorePurchase, PurchaseAnswers) {
    struct Case {
        const char* name;
        bool initialised;
        platform::SandboxPurchase script;
        const char* product;
        bool success;
        const char* message;  // "" = none; "*" = the receipt
        bool popup;
    };
    const Case cases[] = {
        {"store not initialised", false, platform::SandboxPurchase::Succeed, "com.example.gem_100", false,
         "purchaseProduct Fail Not Initialized", true},
        {"unknown product", true, platform::SandboxPurchase::Succeed, "com.example.nothing", false,
         "purchaseProduct Fail productIs NULL", true},
        {"player cancels", true, platform::SandboxPurchase::Cancel, "com.example.gem_100", false, "", false},
        {"success", true, platform::SandboxPurchase::Succeed, "com.example.gem_100", true, "*", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PopUpManager::instance().reset();
        platform::Settings::instance().DeleteAll();
        Store().init = c.initialised ? platform::SandboxInit::Succeed : platform::SandboxInit::NoAnswer;
        Store().purchase = c.script;
        Start();
        const Paid p = Pay(c.product, PayloadText(7));
        EXPECT_TRUE(p.called);
        EXPECT_EQ(p.success, c.success);
        if (std::string(c.message) == "*") {
            EXPECT_EQ(InappPluginIAP::ReadEvIdx(p.param), 7);
        } else {
            EXPECT_EQ(p.param, c.message);
        }
        EXPECT_FALSE(pm().isPaymentWait);
        const auto& pops = PopupRecord::Current().requests();
        EXPECT_EQ(pops.size(), c.popup ? 1u : 0u);
        if (c.popup && !pops.empty()) {
            EXPECT_EQ(pops[0].text, c.message);
        }
    }
}

TEST_F(StorePurchase, UnavailableProductAndAStoreThatNeverAnswers) {
    Store().offers["com.example.gem_100"] = {"$1", 1.0, "USD", false};
    Store().offers["com.example.gem_500"] = {};
    Start();
    EXPECT_EQ(Pay("com.example.gem_100", PayloadText(1)).param, "purchaseProduct notAvailableToPurchase");
    EXPECT_EQ(Pay("com.example.pass", PayloadText(1)).param, "purchaseProduct Fail productIs NULL");

    Store().purchase = platform::SandboxPurchase::NoAnswer;
    const Paid p = Pay("com.example.gem_500", PayloadText(1));
    EXPECT_FALSE(p.called);
    EXPECT_TRUE(pm().isPaymentWait);
}

TEST_F(StorePurchase, ConsumptionConfirmsTheNamedProductOnlyWhileItHoldsAReceipt) {
    Start();
    pm().consumeProduct("com.example.gem_500");  // before any purchase: nothing
    EXPECT_TRUE(Store().confirmed.empty());
    ASSERT_TRUE(Pay("com.example.gem_500", PayloadText(3)).success);
    // A second delivery while the first one's 710 is out: a purchase paid before a kill, handed
    // over again by a store initialised anew.
    Store().addPendingPurchase("com.example.pass", PayloadText(0));
    auto* plugin = dynamic_cast<InappPluginIAP*>(pm().plugin());
    ASSERT_NE(plugin, nullptr);
    std::vector<platform::StoreProductDefinition> products;
    for (const std::string& id : kCatalogue) products.push_back({InappPluginIAP::CatalogId(id), id});
    Store().Initialize(products, plugin);
    ASSERT_TRUE(plugin->m_buyProduct);
    EXPECT_EQ(plugin->m_buyProduct->storeId, "com.example.pass");

    // The verified one is confirmed; the other stays pending for the login's resend.
    pm().consumeProduct("com.example.gem_500");
    pm().consumeProduct("com.example.gem_500");
    EXPECT_EQ(Store().confirmed, (std::vector<std::string>{"com.example.gem_500"}));
    EXPECT_EQ(Store().pending().size(), 1u);
    EXPECT_EQ(Store().pending().count("com.example.pass"), 1u);
}

TEST_F(StorePurchase, SignOutLeavesPriceQueriesEmptyUntilTheIdsAreSetAgain) {
    Start();
    pm().Login(LgnChnID::Guest, nullptr);
    pm().Logout(nullptr);
    EXPECT_EQ(pm().getCashPriceString("com.example.gem_100"), "");
    EXPECT_EQ(pm().getCashPrice("com.example.gem_100"), 0.0);
    EXPECT_EQ(pm().getCashCurrencyCode("com.example.gem_100"), "");
    pm().set_ProductId(kCatalogue);
    EXPECT_EQ(pm().getCashPrice("com.example.gem_100"), 0.99);
}

TEST_F(StorePurchase, TwoPendingPurchasesAreResentInCatalogueOrderAndConsumedAfterTheirAnswer) {
    Connect();
    // Bought in the other order, then the app closed before the server answered.
    Store().addPendingPurchase("com.example.pass", PayloadText(12));
    Store().addPendingPurchase("com.example.gem_100", PayloadText(5));
    Start();
    // The store hands them over again at start, with no purchase in progress: nothing answers.
    EXPECT_FALSE(pm().isPaymentWait);

    platform::LogCapture log;
    // The first answer carries a result code: it still confirms its purchase.
    ASSERT_TRUE(server().setFault("CashBuyItem_Store", "resultcode", 3301, 1));
    size_t pendingAtEnd = 0;
    ASSERT_TRUE(CheckPending(&pendingAtEnd));
    EXPECT_EQ(pendingAtEnd, 2u) << "confirmed before the server answered";
    ASSERT_TRUE(Pump([] { return Store().pending().empty(); }));

    const nlohmann::json sent = server().requests("CashBuyItem_Store");
    ASSERT_EQ(sent.size(), 2u);
    const nlohmann::json first = Payload(sent[0]), second = Payload(sent[1]);
    EXPECT_EQ(first.value("Signature", ""), "com.example.gem_100");
    EXPECT_EQ(first.value("EvIdx", -1), 5);
    EXPECT_EQ(second.value("Signature", ""), "com.example.pass");
    EXPECT_EQ(second.value("EvIdx", -1), 12);
    EXPECT_EQ(InappPluginIAP::ReadEvIdx(first.value("Result", "")), 5);
    EXPECT_EQ(Store().confirmed, (std::vector<std::string>{"com.example.gem_100", "com.example.pass"}));
    for (const platform::LogEntry& e : log.entries()) EXPECT_EQ(e.text.find("sandbox-token"), std::string::npos);
}

TEST_F(StorePurchase, APurchaseWhoseResendGotNoAnswerStaysPendingForTheNextLogin) {
    Connect();
    Store().addPendingPurchase("com.example.gem_100", PayloadText(5));
    Store().addPendingPurchase("com.example.gem_500", PayloadText(6));
    Start();
    // The first resend is answered; every later one loses its connection.
    ASSERT_TRUE(server().setFault("CashBuyItem_Store", "delay", 1, 1));
    ASSERT_TRUE(server().setFault("CashBuyItem_Store", "drop", 0, 0));
    ASSERT_TRUE(CheckPending());
    ASSERT_TRUE(Pump([] { return net().showRetryPop(); }, 20.0, 0.25f));
    EXPECT_EQ(Store().confirmed, std::vector<std::string>{"com.example.gem_100"});
    EXPECT_EQ(Store().pending().count("com.example.gem_500"), 1u);

    // The next start and login send it again.
    ASSERT_TRUE(server().clearFaults());
    ResetClient();
    URLData::setBaseURL(server().serverListUrl());
    Restart();
    Connect();
    Start();
    ASSERT_TRUE(server().clearRequests());
    ASSERT_TRUE(CheckPending());
    ASSERT_TRUE(Pump([] { return Store().pending().empty(); }));
    const nlohmann::json sent = server().requests("CashBuyItem_Store");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Payload(sent[0]).value("Signature", ""), "com.example.gem_500");
}

TEST_F(StorePurchase, ReceiptWithoutEvIdxIsSentWithZero) {
    Connect();
    Store().addPendingPurchase("com.example.gem_100", nlohmann::json{{"ItTp", "1"}}.dump());
    Start();
    ASSERT_TRUE(CheckPending());
    ASSERT_TRUE(Pump([] { return Store().pending().empty(); }));
    const nlohmann::json sent = server().requests("CashBuyItem_Store");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Payload(sent[0]).value("EvIdx", -1), 0);
}

TEST_F(StorePurchase, UnreadableReceiptsAreSkippedAndTheCheckGoesOn) {
    EXPECT_EQ(InappPluginIAP::ReadEvIdx("not json"), std::nullopt);
    EXPECT_EQ(InappPluginIAP::ReadEvIdx(R"({"Payload":"{\"json\":\"{}\"}"})"), std::nullopt);
    EXPECT_EQ(InappPluginIAP::ReadEvIdx(R"({"Payload":{"json":{"developerPayload":{"developerPayload":"!!"}}}})"),
              std::nullopt);
}

TEST_F(StorePurchase, TheCheckGoesOnAfterTwoSecondsWhenTheStoreNeverInitialises) {
    Store().init = platform::SandboxInit::NoAnswer;
    Store().addPendingPurchase("com.example.gem_100", PayloadText(5));
    Start();
    platform::LogCapture log;
    bool ended = false;
    pm().CheckConsumPayment([&ended] { ended = true; });
    eng::Engine::instance().RunFrames(9, 0.2f);
    EXPECT_FALSE(ended);
    eng::Engine::instance().RunFrames(3, 0.2f);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "m_fLimitRunCnt:10"));
    EXPECT_FALSE(log.containsSubstr("m_fLimitRunCnt:11"));
    EXPECT_EQ(net().waitQueueCount(), 0u);
    EXPECT_EQ(Store().pending().size(), 1u);
}

// Ten waits of 0.2 s at 30 frames a second are 60 frames, not one more per wait.
TEST_F(StorePurchase, EachWaitForTheStoreIsSixFramesAtThirtyFramesASecond) {
    Store().init = platform::SandboxInit::NoAnswer;
    Store().addPendingPurchase("com.example.gem_100", PayloadText(5));
    Start();
    bool ended = false;
    pm().CheckConsumPayment([&ended] { ended = true; });
    eng::Engine::instance().RunFrames(59, 1.f / 30.f);
    EXPECT_FALSE(ended);
    eng::Engine::instance().RunFrames(1, 1.f / 30.f);
    EXPECT_TRUE(ended);
}

}  // namespace
