#pragma once
// The phone's store billing, as the engine's store package offers it: products registered by
// catalogue id and store id, purchases carrying a payload and answered with a receipt, purchases
// that stay pending until the game confirms them. The game reaches it through Current(); the
// desktop's SandboxStore keeps its pending purchases in the settings store, so they survive a
// restart as on a phone, and answers as tests script it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StoreProductDefinition {
    std::string catalogId;
    std::string storeId;  // the whole product id
};

struct StoreProduct {
    std::string catalogId;
    std::string storeId;
    bool availableToPurchase = false;
    std::string localizedPriceString;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    // The receipt of a purchase still pending (a secret: never logged).
    std::string receipt;
    bool hasReceipt = false;
    std::string transactionID;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class StorePurchaseFailure { PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
                                  SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction,
                                  Unknown };
enum class StoreProcessingResult { Complete, Pending };

std::string StoreInitFailureName(StoreInitFailure reason);
std::string StorePurchaseFailureName(StorePurchaseFailure reason);

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    virtual StoreProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
    virtual void OnInitialized() = 0;
};

class StoreBilling {
public:
    virtual ~StoreBilling() = default;
    static StoreBilling& Current();
    static void SetCurrent(std::unique_ptr<StoreBilling> store);

    // Later exactly one of the listener's OnInitialized or OnInitializeFailed.
    virtual void Initialize(const std::vector<StoreProductDefinition>& products, StoreListener* listener) = 0;
    // The listener is going away; nothing more reaches it.
    virtual void Detach(StoreListener* listener) = 0;
    virtual std::optional<StoreProduct> FindByStoreId(const std::string& storeId) const = 0;
    // Every product of the catalogue, in catalogue order.
    virtual std::vector<StoreProduct> AllProducts() const = 0;
    // Later the listener's ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& storeId, const std::string& payload) = 0;
    // Closes a pending purchase: the product no longer carries a receipt.
    virtual void ConfirmPendingPurchase(const std::string& storeId) = 0;
};

// How the sandbox answers.
enum class SandboxInit { Succeed, Fail, NoAnswer };
enum class SandboxPurchase { Succeed, Cancel, Decline, NoAnswer };

class SandboxStore : public StoreBilling {
public:
    // Settings key of the pending purchases: a JSON object, store id → receipt.
    static constexpr const char* PendingKey = "SandboxStorePending";
    // The key the sandbox signs its purchase records with, which the local game server shares to
    // verify them: a setting, the built-in test value when unset.
    static constexpr const char* SigningKeySetting = "SandboxStoreKey";
    static constexpr const char* kDefaultSigningKey = "sandbox-store-test-key";
    static std::string SigningKey();

    void Initialize(const std::vector<StoreProductDefinition>& products, StoreListener* listener) override;
    void Detach(StoreListener* listener) override;
    std::optional<StoreProduct> FindByStoreId(const std::string& storeId) const override;
    std::vector<StoreProduct> AllProducts() const override;
    void InitiatePurchase(const std::string& storeId, const std::string& payload) override;
    void ConfirmPendingPurchase(const std::string& storeId) override;

    // ---- script ----
    struct Offer {
        std::string priceText = "$0.99";
        double price = 0.99;
        std::string currency = "USD";
        bool available = true;
    };
    // The store's own products by store id. Empty: every registered product is offered at the
    // default price. Otherwise a registered product missing here is unknown to the store.
    std::map<std::string, Offer> offers;
    SandboxInit init = SandboxInit::Succeed;
    StoreInitFailure initFailure = StoreInitFailure::PurchasingUnavailable;
    SandboxPurchase purchase = SandboxPurchase::Succeed;
    // Answers a kept initialisation (false when none waits).
    bool finishInitialize(bool success);

    // Adds a pending purchase as if the player had paid and the app had closed before the server
    // answered (saved at once).
    std::string addPendingPurchase(const std::string& storeId, const std::string& payload);
    // The pending purchases as saved: store id → receipt.
    std::map<std::string, std::string> pending() const;

    // The receipt the sandbox writes for a payload.
    std::string MakeReceipt(const std::string& storeId, const std::string& payload);

    // ---- record ----
    int initializeCalls = 0;
    std::vector<std::string> purchasesStarted;
    std::vector<std::string> confirmed;
    // Told of each confirmation that closed a pending purchase (a driver's trace), when set.
    std::function<void(const std::string& storeId)> onConfirmed;

private:
    void Deliver();
    void SavePending(const std::map<std::string, std::string>& all);

    std::vector<StoreProductDefinition> m_products;
    StoreListener* m_listener = nullptr;
    bool m_initWaiting = false;
    int m_nextTransaction = 1;
};

// Standard Base64 of bytes.
std::string Base64Encode(const std::string& bytes);
// Base64 of the HMAC-SHA256 of `text` under `key`: the signature of a sandbox purchase record.
std::string HmacSha256Base64(const std::string& key, const std::string& text);

}  // namespace platform
