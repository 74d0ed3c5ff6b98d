/*
 * Carries purchases between the store and the game server. set_ProductId and then init register
 * the products, and the store answers through OnInitialized or OnInitializeFailed. requestPayment
 * starts a purchase, ProcessPurchase hands its receipt to the waiting callback and leaves it
 * pending, and requestConsumeProduct confirms it later. CheckConsumPayment is the second way to a
 * confirmation: it sends the receipts the store still holds to the server, and
 * CashConsumeResultDel confirms each one answered.
 */
#include "net/InappPlugin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "net/NetManager.h"
#include "platform/Log.h"
#include "ui/UtilMain.h"

namespace {

// A level of the receipt: an object, or a string holding the JSON text of one.
std::optional<nlohmann::ordered_json> Level(const nlohmann::ordered_json& parent, const char* key) {
    if (!parent.is_object()) return std::nullopt;
    auto it = parent.find(key);
    if (it == parent.end()) return std::nullopt;
    if (it->is_object()) return *it;
    if (!it->is_string()) return std::nullopt;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // ends as nullopt below.
    nlohmann::ordered_json inner = nlohmann::ordered_json::parse(it->get<std::string>(), nullptr, false);
    if (!inner.is_object()) return std::nullopt;
    return inner;
}

std::string PriceText(double price) {
    char buf[64];
    // Fifteen significant digits hide the rounding of a double: 4.99 prints as "4.99", where
    // seventeen would give "4.9900000000000002". Trailing zeros go too, so 1200.0 prints as
    // "1200".
    std::snprintf(buf, sizeof buf, "%.15g", price);
    return buf;
}

}  // namespace

// ---- InappPluginBase ----

std::string InappPluginBase::getProductPriceString(const std::string& /*pID*/) { return {}; }
double InappPluginBase::getProductPrice(const std::string& /*pID*/) { return 0.0; }
std::string InappPluginBase::getCurrencyCode(const std::string& /*pID*/) { return {}; }
void InappPluginBase::set_ProductId(const std::vector<std::string>& /*ids*/) {}
std::vector<std::string> InappPluginBase::getPriceInfoList(const std::string& /*pID*/) { return basePriceInfo; }
void InappPluginBase::logOut() {}

// ---- InappPluginIAP ----

InappPluginIAP::~InappPluginIAP() { platform::StoreBilling::Current().Detach(this); }

std::string InappPluginIAP::CatalogId(const std::string& productId) {
    const size_t dot = productId.rfind('.');
    // "app.shop.gem" gives ".gem". Ids with the same tail share a catalogue id, but the lookups
    // here go by the full store id.
    return dot == std::string::npos ? productId : productId.substr(dot);
}

// Descends Payload, json, developerPayload and the developerPayload inside that, whose Base64 text
// decodes to the JSON object holding EvIdx. The caller must keep 0 and nullopt apart: 0 is sent to
// the server, nullopt holds the purchase back.
std::optional<int32_t> InappPluginIAP::ReadEvIdx(const std::string& receiptText) {
    const nlohmann::ordered_json receipt = nlohmann::ordered_json::parse(receiptText, nullptr, false);
    std::optional<nlohmann::ordered_json> record = Level(receipt, "Payload");
    if (!record) return std::nullopt;
    std::optional<nlohmann::ordered_json> data = Level(*record, "json");
    if (!data) return std::nullopt;
    std::optional<nlohmann::ordered_json> wrapper = Level(*data, "developerPayload");
    if (!wrapper) return std::nullopt;
    auto encoded = wrapper->find("developerPayload");
    if (encoded == wrapper->end() || !encoded->is_string()) return std::nullopt;
    std::optional<std::string> text = UtilMain::getBase64DecodingString(encoded->get<std::string>());
    if (!text) return std::nullopt;
    const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!payload.is_object()) return std::nullopt;
    auto ev = payload.find("EvIdx");
    if (ev == payload.end()) return 0;
    if (ev->is_number_integer()) return ev->get<int32_t>();
    if (!ev->is_string()) return std::nullopt;
    const std::string& s = ev->get_ref<const std::string&>();
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string has to be a number that fits: "12" gives 12, while "", "12a" and a value
    // beyond int32_t give nullopt.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

void InappPluginIAP::set_ProductId(const std::vector<std::string>& ids) { productIDs = ids; }

void InappPluginIAP::init() {
    // Once initialised, a new product list is not registered until logOut has cleared a flag and
    // init is called again.
    if (controller && extensions) return;
    // Cleared before Initialize, so a failure reported during that call is not overwritten.
    m_bInitFail = false;
    std::vector<platform::StoreProductDefinition> products;
    products.reserve(productIDs.size());
    for (const std::string& id : productIDs) products.push_back({CatalogId(id), id});
    // The store is given a plain pointer to this object, which is why the destructor detaches it.
    platform::StoreBilling::Current().Initialize(products, this);
}

bool InappPluginIAP::isInitialized() {
    // Asking is also the retry after a failed initialisation: the answer is true at once only if
    // the store reports success within the call. When init was never called, this starts nothing
    // and returns false.
    if (m_bInitFail) init();
    return controller && extensions;
}

void InappPluginIAP::OnInitialized() {
    controller = true;
    extensions = true;
}

void InappPluginIAP::OnInitializeFailed(platform::StoreInitFailure reason) {
    m_bInitFail = true;
    platform::Log::Error("OnInitializeFailed : " + platform::StoreInitFailureName(reason));
}

// The three refusals answer `del` at once with a reason and leave m_resultDel alone. Only a
// request that reaches the store stores its callback, and it does so before InitiatePurchase, so
// an answer given during that call finds it.
void InappPluginIAP::requestPayment(const std::string& productID, const std::string& payLoad, InAppResultDel del) {
    if (!isInitialized()) {
        if (del) del(false, "purchaseProduct Fail Not Initialized");
        return;
    }
    std::optional<platform::StoreProduct> product = platform::StoreBilling::Current().FindByStoreId(productID);
    if (!product) {
        if (del) del(false, "purchaseProduct Fail productIs NULL");
        return;
    }
    if (!product->availableToPurchase) {
        if (del) del(false, "purchaseProduct notAvailableToPurchase");
        return;
    }
    m_resultDel = std::move(del);
    platform::Log::Debug("purchaseProduct: " + productID);
    platform::StoreBilling::Current().InitiatePurchase(productID, payLoad);
}

platform::StoreProcessingResult InappPluginIAP::ProcessPurchase(const platform::StoreProduct& product) {
    m_buyProduct = product;
    if (m_resultDel) {
        // The callback is taken out of the member before it runs, so it can start another purchase
        // without that one's callback being cleared afterwards. The explicit nullptr is needed
        // because a moved-from std::function has no defined content.
        InAppResultDel del = std::move(m_resultDel);
        m_resultDel = nullptr;
        del(true, product.receipt);
    }
    // Pending until the server has the receipt and the buying screen confirms it.
    return platform::StoreProcessingResult::Pending;
}

void InappPluginIAP::OnPurchaseFailed(const platform::StoreProduct& product, platform::StorePurchaseFailure reason) {
    platform::Log::Debug("OnPurchaseFailed : " + product.storeId + " " + platform::StorePurchaseFailureName(reason));
    if (m_resultDel) {
        InAppResultDel del = m_resultDel;
        // The empty text tells a store failure from requestPayment's own refusals, which give a
        // reason.
        del(false, "");
    }
}

void InappPluginIAP::requestConsumeProduct(const std::string& productID) {
    // The product named, not the one delivered last: a purchase the store hands over while a 710
    // is out (a deferred answer, a re-initialised store) is not the one the server verified.
    std::optional<platform::StoreProduct> product = platform::StoreBilling::Current().FindByStoreId(productID);
    if (!product || !product->hasReceipt) {
        platform::Log::Warning("requestConsumeProduct: no receipt held for " + productID);
        return;
    }
    platform::StoreBilling::Current().ConfirmPendingPurchase(productID);
}

void InappPluginIAP::CheckConsumPayment() {
    if (!isInitialized()) return;
    // Answers to an earlier run no longer count unless their store id is listed again below.
    m_consumeProdutList.clear();
    // The server may answer after the plug-in is gone, so the handlers hold it weakly. This needs
    // the plug-in to be owned by a shared_ptr; otherwise the lock fails and every answer is
    // dropped.
    std::weak_ptr<InappPluginIAP> self = weak_from_this();
    for (const platform::StoreProduct& product : platform::StoreBilling::Current().AllProducts()) {
        if (!product.hasReceipt) continue;
        std::optional<int32_t> evIdx = ReadEvIdx(product.receipt);
        if (!evIdx) {
            // The server could not tell what was bought: keep the purchase for a later client
            // that can read its receipt rather than send a guess.
            platform::Log::Error("CheckConsumPayment: unreadable receipt of " + product.storeId);
            continue;
        }
        // Listed before the request goes out, since CashConsumeResultDel ignores an id that is not
        // in the list.
        m_consumeProdutList.push_back(product.storeId);
        const std::string storeId = product.storeId;
        auto answer = [self, storeId](const JsonValue& data) {
            if (auto plugin = self.lock()) plugin->CashConsumeResultDel(storeId, data);
        };
        // The same handler serves both outcomes, as a refusal from the server also shows that it
        // has seen the receipt.
        NetManager::instance().SendBuyCash(*evIdx, product.receipt, product.storeId, answer, answer);
    }
}

void InappPluginIAP::CashConsumeResultDel(const std::string& storeId, const JsonValue& data) {
    auto it = std::find(m_consumeProdutList.begin(), m_consumeProdutList.end(), storeId);
    if (it == m_consumeProdutList.end()) return;
    // Removed whatever the answer is, so a second answer for the same id returns above and cannot
    // confirm twice.
    m_consumeProdutList.erase(it);
    // A null answer stands for a request that was given up: the server may not have the receipt.
    if (data.is_null()) return;
    platform::StoreBilling::Current().ConfirmPendingPurchase(storeId);
}

// Like the other price getters, this asks isInitialized first and so may restart a failed
// initialisation; an unknown product gives the same empty value as a store that is not ready.
std::string InappPluginIAP::getProductPriceString(const std::string& pID) {
    if (!isInitialized()) return {};
    std::optional<platform::StoreProduct> product = platform::StoreBilling::Current().FindByStoreId(pID);
    return product ? product->localizedPriceString : std::string();
}

double InappPluginIAP::getProductPrice(const std::string& pID) {
    if (!isInitialized()) return 0.0;
    std::optional<platform::StoreProduct> product = platform::StoreBilling::Current().FindByStoreId(pID);
    return product ? product->localizedPrice : 0.0;
}

std::string InappPluginIAP::getCurrencyCode(const std::string& pID) {
    if (!isInitialized()) return {};
    std::optional<platform::StoreProduct> product = platform::StoreBilling::Current().FindByStoreId(pID);
    return product ? product->isoCurrencyCode : std::string();
}

std::vector<std::string> InappPluginIAP::getPriceInfoList(const std::string& pID) {
    if (!isInitialized()) return basePriceInfo;
    std::optional<platform::StoreProduct> product = platform::StoreBilling::Current().FindByStoreId(pID);
    if (!product) return basePriceInfo;
    // Currency code first, then the price as plain text, for example "USD" and "4.99". Without a
    // store or product the caller gets "Null" and "0", so the list has two entries either way.
    sendPriceInfo = {product->isoCurrencyCode, PriceText(product->localizedPrice)};
    return sendPriceInfo;
}

// One cleared flag is enough, as both are tested together: isInitialized turns false and the next
// init registers the products again.
void InappPluginIAP::logOut() { controller = false; }
