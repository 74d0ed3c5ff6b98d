#pragma once
// The server side of store purchases (request 710 "CashBuyItem_Store"): a receipt is verified,
// never taken on the client's word. The sandbox store signs each purchase record with
// HMAC-SHA256 under a key this server shares; the record names the product, the transaction and
// the purchase payload the client built (event index, item type and id, user id). A verified
// transaction seen for the first time is a grant; seen again, a repeat answered the same; a
// receipt that fails a check is refused with a result code of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// Result codes of a refused 710.
inline constexpr int kResultReceiptUnreadable = 9100;  // no receipt, record or payload to read
inline constexpr int kResultReceiptSignature = 9101;   // the record's signature does not verify
inline constexpr int kResultReceiptProduct = 9102;     // "productId" is not the request's "Signature"
inline constexpr int kResultReceiptUser = 9103;        // the payload's "UserID" is not the session's player
inline constexpr int kResultReceiptEvent = 9104;       // the payload's "EvIdx" is not the request's

enum class PurchaseOutcome { Grant, Repeat, Refused };
std::string_view PurchaseOutcomeName(PurchaseOutcome outcome);

// One 710 as the ledger keeps it.
struct PurchaseRecord {
    std::string transaction;  // the record's "orderId"; empty when unreadable
    std::string product;      // the record's "productId" (the request's "Signature" when unreadable)
    std::int64_t user = 0;    // the session's player
    PurchaseOutcome outcome = PurchaseOutcome::Refused;
    int resultCode = 0;       // of a refusal
};

// What a 710's checks found.
struct PurchaseCheck {
    int resultCode = 0;  // 0: verified
    std::string transaction, product;
    std::int64_t user = 0;
    std::int32_t itemType = 0, itemId = 0;
};

// Checks the 710 "Params" (a JSON object text) against the signing key.
PurchaseCheck CheckPurchase(std::string_view paramsJson, const std::string& signingKey);

// The session's player of a request: the user id of the session id this server hands out
// ("local-session-<id>"); none for any other text.
std::optional<std::int64_t> SessionPlayer(std::string_view sessionId);

}  // namespace testserver
