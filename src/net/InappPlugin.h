#pragma once
// The store plug-in: registers the catalogue's products with the store, runs one purchase at a
// time, confirms purchases once the game server has them, and at login sends the purchases the
// store still holds unconfirmed to the server again ("CashBuyItem_Store").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "platform/StoreBilling.h"

using InAppResultDel = std::function<void(bool sucess, const std::string& param)>;

class InappPluginBase {
public:
    virtual ~InappPluginBase() = default;

    virtual void init() = 0;
    virtual bool isInitialized() = 0;
    virtual void requestPayment(const std::string& productID, const std::string& payLoad, InAppResultDel del) = 0;
    // Confirms the named product's purchase, only while the store holds its receipt.
    virtual void requestConsumeProduct(const std::string& productID) = 0;
    virtual void CheckConsumPayment() = 0;
    virtual std::string getProductPriceString(const std::string& pID);
    virtual double getProductPrice(const std::string& pID);
    virtual std::string getCurrencyCode(const std::string& pID);
    virtual void set_ProductId(const std::vector<std::string>& ids);
    virtual std::vector<std::string> getPriceInfoList(const std::string& pID);
    virtual void logOut();

    InAppResultDel m_resultDel;
    bool m_bInitFail = false;
    std::vector<std::string> basePriceInfo{"Null", "0"};
    std::vector<std::string> sendPriceInfo;
};

// The plug-in over the platform layer's store billing; it is also the store's listener.
class InappPluginIAP : public InappPluginBase,
                       public platform::StoreListener,
                       public std::enable_shared_from_this<InappPluginIAP> {
public:
    ~InappPluginIAP() override;

    // The catalogue id of a product id: its tail from the last "." on, the dot included (the
    // whole id when it has no dot).
    static std::string CatalogId(const std::string& productId);
    // The purchase's event index as its receipt carries it; 0 when "EvIdx" is missing, nothing
    // when a level of the receipt cannot be read.
    static std::optional<int32_t> ReadEvIdx(const std::string& receipt);

    void init() override;
    bool isInitialized() override;
    void requestPayment(const std::string& productID, const std::string& payLoad, InAppResultDel del) override;
    void requestConsumeProduct(const std::string& productID) override;
    void CheckConsumPayment() override;
    std::string getProductPriceString(const std::string& pID) override;
    double getProductPrice(const std::string& pID) override;
    std::string getCurrencyCode(const std::string& pID) override;
    void set_ProductId(const std::vector<std::string>& ids) override;
    std::vector<std::string> getPriceInfoList(const std::string& pID) override;
    void logOut() override;

    // ---- the store's calls ----
    void OnInitializeFailed(platform::StoreInitFailure reason) override;
    platform::StoreProcessingResult ProcessPurchase(const platform::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::StorePurchaseFailure reason) override;
    void OnInitialized() override;

    // The answer of a re-sent purchase's "CashBuyItem_Store": any server answer confirms that
    // purchase; a request that never got one leaves it pending for the next login.
    void CashConsumeResultDel(const std::string& storeId, const JsonValue& data);

    bool controller = false;
    bool extensions = false;
    std::optional<platform::StoreProduct> m_buyProduct;
    std::vector<std::string> productIDs;
    // Store ids of the re-sent purchases waiting for the server, oldest first.
    std::vector<std::string> m_consumeProdutList;
};
