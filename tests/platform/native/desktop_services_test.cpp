// The desktop's phone services: the sandbox store keeps pending purchases across restarts, the
// scripted sign-in services answer as told, the activity grants permissions at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/NativeActivity.h"
#include "platform/Settings.h"
#include "platform/SignIn.h"
#include "platform/StoreBilling.h"
#include "test_support/TempDir.h"

namespace {

// Records what the store reports. ProcessPurchase answers Pending, which leaves the purchase open
// until ConfirmPendingPurchase is called; the restart test depends on that.
struct Listener : platform::StoreListener {
    int initialised = 0;
    std::vector<std::string> failures;
    std::vector<platform::StoreProduct> delivered;
    void OnInitializeFailed(platform::StoreInitFailure reason) override {
        failures.push_back(platform::StoreInitFailureName(reason));
    }
    platform::StoreProcessingResult ProcessPurchase(const platform::StoreProduct& product) override {
        delivered.push_back(product);
        return platform::StoreProcessingResult::Pending;
    }
    void OnPurchaseFailed(const platform::StoreProduct&, platform::StorePurchaseFailure reason) override {
        failures.push_back(platform::StorePurchaseFailureName(reason));
    }
    void OnInitialized() override { ++initialised; }
};

// Each entry pairs the program's own id with the store's; the tests buy, confirm and look up by
// the second one.
const std::vector<platform::StoreProductDefinition> kProducts = {{".a", "com.x.a"}, {".b", "com.x.b"}};

class DesktopServices : public ::testing::Test {
protected:
    // Each test gets a settings database in its own folder, so pending purchases cannot leak
    // between tests. TearDown closes it before the folder member is destroyed.
    void SetUp() override { platform::Settings::Open(m_dir.path() / "settings.db"); }
    void TearDown() override { platform::Settings::Close(); }
    TempDir m_dir;
};

TEST_F(DesktopServices, Base64) {
    EXPECT_EQ(platform::Base64Encode(""), "");
    EXPECT_EQ(platform::Base64Encode("f"), "Zg==");
    EXPECT_EQ(platform::Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(platform::Base64Encode("foo"), "Zm9v");
    // Three question marks are the bits 001111 110011 111100 111111, that is 15, 51, 60 and 63, or
    // "Pz8/". This pins the standard alphabet, where 63 is a slash; the shorter inputs pin the
    // padding.
    EXPECT_EQ(platform::Base64Encode("???"), "Pz8/");
}

TEST_F(DesktopServices, PendingPurchasesSurviveARestartUntilConfirmed) {
    std::string receipt;
    {
        // The inner scope ends the first store's life, so whatever the second one knows about the
        // purchase must have come through Settings.
        platform::SandboxStore store;
        Listener l;
        store.Initialize(kProducts, &l);
        EXPECT_EQ(l.initialised, 1);
        store.InitiatePurchase("com.x.b", R"({"EvIdx":"4"})");
        ASSERT_EQ(l.delivered.size(), 1u);
        receipt = l.delivered[0].receipt;
        EXPECT_TRUE(l.delivered[0].hasReceipt);
        // A second purchase of a product still pending is refused, as a store does.
        store.InitiatePurchase("com.x.b", "{}");
        EXPECT_EQ(l.failures, std::vector<std::string>{"ExistingPurchasePending"});
        // The listener is declared after the store and so is destroyed first. Detaching keeps the
        // store from being left with a pointer to it.
        store.Detach(&l);
    }
    // The receipt carries the payload three levels down, Base64 inside.
    const auto r = nlohmann::json::parse(receipt);
    // Each level is JSON text stored as a string in the level above, so it has to be parsed anew:
    // Payload, then json, then developerPayload, whose inner field of the same name holds the
    // Base64.
    const auto record = nlohmann::json::parse(r["Payload"].get<std::string>());
    const auto data = nlohmann::json::parse(record["json"].get<std::string>());
    const auto wrapper = nlohmann::json::parse(data["developerPayload"].get<std::string>());
    EXPECT_EQ(wrapper["developerPayload"], platform::Base64Encode(R"({"EvIdx":"4"})"));

    platform::SandboxStore restarted;
    Listener l;
    restarted.Initialize(kProducts, &l);
    ASSERT_EQ(l.delivered.size(), 1u) << "a pending purchase is handed over again at start";
    EXPECT_EQ(l.delivered[0].storeId, "com.x.b");
    EXPECT_EQ(l.delivered[0].receipt, receipt);
    restarted.ConfirmPendingPurchase("com.x.b");
    EXPECT_FALSE(restarted.FindByStoreId("com.x.b")->hasReceipt);
    // Confirming the last pending purchase removes the key itself and does not leave an empty list
    // behind.
    EXPECT_FALSE(platform::Settings::instance().HasKey(platform::SandboxStore::PendingKey));
    restarted.Detach(&l);
}

TEST_F(DesktopServices, SandboxScripts) {
    platform::SandboxStore store;
    // Once an offer is listed, products without one are not sold: com.x.b is initialised with the
    // rest but cannot be found afterwards.
    store.offers["com.x.a"] = {};
    Listener l;
    store.init = platform::SandboxInit::Fail;
    store.Initialize(kProducts, &l);
    EXPECT_EQ(l.failures, std::vector<std::string>{"PurchasingUnavailable"});
    // The same store is initialised again after its failure. With NoAnswer the listener hears
    // nothing until finishInitialize supplies the outcome.
    store.init = platform::SandboxInit::NoAnswer;
    store.Initialize(kProducts, &l);
    EXPECT_EQ(l.initialised, 0);
    EXPECT_TRUE(store.finishInitialize(true));
    EXPECT_EQ(l.initialised, 1);
    EXPECT_FALSE(store.FindByStoreId("com.x.b")) << "not offered by the store";
    store.purchase = platform::SandboxPurchase::Cancel;
    store.InitiatePurchase("com.x.a", "{}");
    // The list still holds the failure from the first Initialize, so only the last entry belongs
    // to this purchase.
    EXPECT_EQ(l.failures.back(), "UserCancelled");
    EXPECT_TRUE(store.pending().empty());
    store.Detach(&l);
}

TEST_F(DesktopServices, SignInScripts) {
    platform::DesktopGameServices services;
    std::vector<bool> answers;
    services.Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.LocalPlayerId(), "g-player");
    services.signIn = platform::SignInScript::NoAnswer;
    services.Authenticate([&](bool ok) { answers.push_back(ok); });
    // Still one answer: the second sign-in is left open until answerPendingSignIn.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(services.answerPendingSignIn(false));
    // A failed answer also ends the earlier successful sign-in. The open request is then used up,
    // so answering once more returns false and calls nothing.
    EXPECT_FALSE(services.IsAuthenticated());
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(services.answerPendingSignIn(true));

    platform::DesktopSocialSdk sdk;
    platform::SocialLoginResult got;
    sdk.login = platform::SignInScript::Fail;
    sdk.LogInWithReadPermissions({"public_profile", "email"}, [&](const platform::SocialLoginResult& r) { got = r; });
    EXPECT_EQ(got.error, "login failed");
    // The permissions asked for are recorded even though the login is scripted to fail.
    EXPECT_EQ(sdk.permissionsAsked, (std::vector<std::string>{"public_profile", "email"}));
}

TEST_F(DesktopServices, PermissionIsGrantedAtOnce) {
    platform::DesktopActivity activity;
    bool granted = false;
    activity.requestPermission([&] { granted = true; });
    // No step or wait comes in between, so the callback must have run inside requestPermission.
    EXPECT_TRUE(granted);
}

}  // namespace
