/*
 * Checks a store purchase request against the receipt nested inside it and yields a result code
 * with the item to hand out. CheckPurchase unwraps Result, Payload, json and developerPayload in
 * turn, then Base64-decodes the innermost text into the payload. It then compares signature,
 * product, user and event in that order, and the first mismatch decides the code. The helpers
 * report missing or malformed values as empty results, so bad input ends in an early return.
 */
#include "StorePurchases.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "platform/StoreBilling.h"
#include "ui/UtilMain.h"

namespace testserver {

namespace {

using Json = nlohmann::ordered_json;

// A level of the receipt: an object, or a string holding the JSON text of one.
std::optional<Json> Level(const Json& parent, const char* key) {
    if (!parent.is_object()) return std::nullopt;
    auto it = parent.find(key);
    if (it == parent.end()) return std::nullopt;
    if (it->is_object()) return *it;
    if (!it->is_string()) return std::nullopt;
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so ends as nullopt.
    Json inner = Json::parse(it->get<std::string>(), nullptr, false);
    if (!inner.is_object()) return std::nullopt;
    return inner;
}

std::optional<std::int64_t> Integer(std::string_view text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use, so the end must be reached: "-5"
    // passes, "12a" and out-of-range numbers don't.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// A payload member: the client writes every value as a decimal string.
std::optional<std::int64_t> Member(const Json& payload, const char* key) {
    auto it = payload.find(key);
    if (it == payload.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (!it->is_string()) return std::nullopt;
    return Integer(it->get_ref<const std::string&>());
}

std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string_view PurchaseOutcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Grant: return "grant";
        case PurchaseOutcome::Repeat: return "repeat";
        case PurchaseOutcome::Refused: return "refused";
    }
    return "refused";
}

std::optional<std::int64_t> SessionPlayer(std::string_view sessionId) {
    constexpr std::string_view kPrefix = "local-session-";
    // substr clamps to the length, so a shorter id simply fails to match. "local-session-42" gives
    // 42; the bare prefix gives nullopt.
    if (sessionId.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    return Integer(sessionId.substr(kPrefix.size()));
}

PurchaseCheck CheckPurchase(std::string_view paramsJson, const std::string& signingKey) {
    PurchaseCheck check;
    // Stays in place for each early return that sets no code of its own, including the item range
    // check at the end.
    check.resultCode = kResultReceiptUnreadable;
    const Json params = Json::parse(paramsJson, nullptr, false);
    if (!params.is_object()) return check;
    const std::string signature = Text(params, "Signature");
    check.product = signature;
    check.user = SessionPlayer(Text(params, "SessionID")).value_or(0);

    const std::optional<Json> receipt = Level(params, "Result");
    const std::optional<Json> record = receipt ? Level(*receipt, "Payload") : std::nullopt;
    if (!record) return check;
    // The HMAC covers the exact characters of this string, so the raw text is kept beside the
    // parsed copy. If "json" is an object instead, this is empty and the signature check refuses
    // it.
    const std::string signedText = Text(*record, "json");
    const std::optional<Json> data = Level(*record, "json");
    if (!data) return check;
    check.transaction = Text(*data, "orderId");
    check.product = Text(*data, "productId");
    const std::optional<Json> wrapper = Level(*data, "developerPayload");
    const std::string encoded = wrapper ? Text(*wrapper, "developerPayload") : std::string();
    const std::optional<std::string> payloadText = UtilMain::getBase64DecodingString(encoded);
    const Json payload = payloadText ? Json::parse(*payloadText, nullptr, false) : Json();
    if (!payload.is_object() || check.transaction.empty()) return check;

    if (platform::HmacSha256Base64(signingKey, signedText) != Text(*record, "signature") || signedText.empty()) {
        check.resultCode = kResultReceiptSignature;
        return check;
    }
    if (check.product != signature) {
        check.resultCode = kResultReceiptProduct;
        return check;
    }
    const std::optional<std::int64_t> session = SessionPlayer(Text(params, "SessionID"));
    // Two empty optionals compare equal, so without the session test an unreadable session would
    // match a payload lacking UserID.
    if (!session || Member(payload, "UserID") != session) {
        check.resultCode = kResultReceiptUser;
        return check;
    }
    auto evIdx = params.find("EvIdx");
    // An empty optional never equals a number, so a payload without EvIdx is refused here too.
    if (evIdx == params.end() || !evIdx->is_number_integer() || Member(payload, "EvIdx") != evIdx->get<std::int64_t>()) {
        check.resultCode = kResultReceiptEvent;
        return check;
    }
    const std::optional<std::int64_t> type = Member(payload, "ItTp"), id = Member(payload, "ItNum");
    // The range is tested before the casts below, which would otherwise change the value.
    if (!type || !id || *type < INT32_MIN || *type > INT32_MAX || *id < INT32_MIN || *id > INT32_MAX) return check;
    check.itemType = std::int32_t(*type);
    check.itemId = std::int32_t(*id);
    check.resultCode = 0;
    return check;
}

}  // namespace testserver
