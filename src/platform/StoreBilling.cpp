#include "platform/StoreBilling.h"

#include <nlohmann/json.hpp>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>

#include "platform/Settings.h"

namespace platform {

namespace {

// Never destroyed: listeners that are themselves statics detach from it while the process exits,
// in an order no one controls.
std::unique_ptr<StoreBilling>& Slot() {
    static auto* store = new std::unique_ptr<StoreBilling>();
    return *store;
}

}  // namespace

std::string Base64Encode(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string HmacSha256Base64(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), digest, &length))
        return {};
    return Base64Encode(std::string(reinterpret_cast<const char*>(digest), length));
}

std::string StoreInitFailureName(StoreInitFailure reason) {
    switch (reason) {
        case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

std::string StorePurchaseFailureName(StorePurchaseFailure reason) {
    switch (reason) {
        case StorePurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StorePurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case StorePurchaseFailure::SignatureInvalid: return "SignatureInvalid";
        case StorePurchaseFailure::UserCancelled: return "UserCancelled";
        case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case StorePurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
        case StorePurchaseFailure::Unknown: return "Unknown";
    }
    return "Unknown";
}

StoreBilling& StoreBilling::Current() {
    if (!Slot()) Slot() = std::make_unique<SandboxStore>();
    return *Slot();
}

void StoreBilling::SetCurrent(std::unique_ptr<StoreBilling> store) {
    Slot() = store ? std::move(store) : std::make_unique<SandboxStore>();
}

// ---- SandboxStore ----

std::string SandboxStore::SigningKey() {
    return Settings::instance().GetString(SigningKeySetting, kDefaultSigningKey);
}

std::map<std::string, std::string> SandboxStore::pending() const {
    std::map<std::string, std::string> out;
    const nlohmann::json saved = nlohmann::json::parse(Settings::instance().GetString(PendingKey), nullptr, false);
    if (!saved.is_object()) return out;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
    return out;
}

void SandboxStore::SavePending(const std::map<std::string, std::string>& all) {
    if (all.empty()) {
        Settings::instance().DeleteKey(PendingKey);
        return;
    }
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [id, receipt] : all) saved[id] = receipt;
    Settings::instance().SetString(PendingKey, saved.dump());
}

std::string SandboxStore::MakeReceipt(const std::string& storeId, const std::string& payload) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string transaction = "SBX." + std::to_string(now) + "." + std::to_string(m_nextTransaction++);
    const nlohmann::json wrapper = {{"developerPayload", Base64Encode(payload)},
                                    {"is_free_trial", false},
                                    {"has_introductory_price_trial", false},
                                    {"is_updated", false}};
    const nlohmann::json purchaseData = {{"orderId", transaction},
                                         {"productId", storeId},
                                         {"purchaseTime", now},
                                         {"purchaseState", 0},
                                         {"developerPayload", wrapper.dump()},
                                         {"purchaseToken", "sandbox-token-" + transaction}};
    const std::string signed_ = purchaseData.dump();
    const nlohmann::json record = {{"json", signed_}, {"signature", HmacSha256Base64(SigningKey(), signed_)}};
    const nlohmann::json receipt = {{"Store", "GooglePlay"}, {"TransactionID", transaction}, {"Payload", record.dump()}};
    return receipt.dump();
}

std::string SandboxStore::addPendingPurchase(const std::string& storeId, const std::string& payload) {
    std::map<std::string, std::string> all = pending();
    all[storeId] = MakeReceipt(storeId, payload);
    SavePending(all);
    return all[storeId];
}

void SandboxStore::Initialize(const std::vector<StoreProductDefinition>& products, StoreListener* listener) {
    ++initializeCalls;
    m_products = products;
    m_listener = listener;
    switch (init) {
        case SandboxInit::Succeed:
            Deliver();
            return;
        case SandboxInit::Fail:
            if (m_listener) m_listener->OnInitializeFailed(initFailure);
            return;
        case SandboxInit::NoAnswer:
            m_initWaiting = true;
            return;
    }
}

bool SandboxStore::finishInitialize(bool success) {
    if (!m_initWaiting) return false;
    m_initWaiting = false;
    if (success)
        Deliver();
    else if (m_listener)
        m_listener->OnInitializeFailed(initFailure);
    return true;
}

void SandboxStore::Deliver() {
    if (!m_listener) return;
    m_listener->OnInitialized();
    // As a phone's store does, purchases never confirmed are handed over again at start.
    for (const StoreProduct& product : AllProducts())
        if (product.hasReceipt && m_listener) m_listener->ProcessPurchase(product);
}

void SandboxStore::Detach(StoreListener* listener) {
    if (m_listener == listener) {
        m_listener = nullptr;
        m_initWaiting = false;
    }
}

std::optional<StoreProduct> SandboxStore::FindByStoreId(const std::string& storeId) const {
    for (const StoreProduct& product : AllProducts())
        if (product.storeId == storeId) return product;
    return std::nullopt;
}

std::vector<StoreProduct> SandboxStore::AllProducts() const {
    std::vector<StoreProduct> out;
    const std::map<std::string, std::string> saved = pending();
    for (const StoreProductDefinition& def : m_products) {
        if (def.storeId.empty()) continue;
        Offer offer;
        if (!offers.empty()) {
            auto it = offers.find(def.storeId);
            if (it == offers.end()) continue;
            offer = it->second;
        }
        StoreProduct product;
        product.catalogId = def.catalogId;
        product.storeId = def.storeId;
        product.availableToPurchase = offer.available;
        product.localizedPriceString = offer.priceText;
        product.localizedPrice = offer.price;
        product.isoCurrencyCode = offer.currency;
        if (auto it = saved.find(def.storeId); it != saved.end()) {
            product.receipt = it->second;
            product.hasReceipt = true;
            const nlohmann::json receipt = nlohmann::json::parse(it->second, nullptr, false);
            if (receipt.is_object()) product.transactionID = receipt.value("TransactionID", std::string());
        }
        out.push_back(std::move(product));
    }
    return out;
}

void SandboxStore::InitiatePurchase(const std::string& storeId, const std::string& payload) {
    purchasesStarted.push_back(storeId);
    if (!m_listener) return;
    std::optional<StoreProduct> product = FindByStoreId(storeId);
    if (!product) return;
    switch (purchase) {
        case SandboxPurchase::Succeed:
            if (product->hasReceipt) {
                m_listener->OnPurchaseFailed(*product, StorePurchaseFailure::ExistingPurchasePending);
                return;
            }
            addPendingPurchase(storeId, payload);
            if (std::optional<StoreProduct> bought = FindByStoreId(storeId)) {
                if (m_listener->ProcessPurchase(*bought) == StoreProcessingResult::Complete)
                    ConfirmPendingPurchase(storeId);
            }
            return;
        case SandboxPurchase::Cancel:
            m_listener->OnPurchaseFailed(*product, StorePurchaseFailure::UserCancelled);
            return;
        case SandboxPurchase::Decline:
            m_listener->OnPurchaseFailed(*product, StorePurchaseFailure::PaymentDeclined);
            return;
        case SandboxPurchase::NoAnswer:
            return;
    }
}

void SandboxStore::ConfirmPendingPurchase(const std::string& storeId) {
    confirmed.push_back(storeId);
    std::map<std::string, std::string> all = pending();
    if (!all.erase(storeId)) return;
    SavePending(all);
    if (onConfirmed) onConfirmed(storeId);
}

}  // namespace platform
