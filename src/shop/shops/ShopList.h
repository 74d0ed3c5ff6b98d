#pragma once
// The game-currency shops' rows as the server sends them, and the rules the lobby shop (and the
// cash shop's soul-stone tab) apply to them: which rows are accepted, their price, their order, and
// when the assortment rotates.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"

// One row of a 703 or 704 list: eight integers.
struct ShopEntry {
    int32_t shopIdx = 0;
    MoneyType itemType = MoneyType::None;
    int32_t itemId = 0;
    int32_t quantity = 0;  // 0: already bought
    MoneyType currency = MoneyType::None;
    int32_t itemKind = 0;  // 1: event item
    int32_t discount = 0;  // ten-thousandths taken off
    int32_t multiple = 0;  // whole factor on the table price
    bool operator==(const ShopEntry&) const = default;
};

namespace shoplist {

// At most this many rows are taken from one reply.
constexpr size_t kMaxRows = 200;
constexpr int32_t kMaxDiscount = 10000;

// The entry of one row: eight integers with quantity >= 0, discount 0..10000 and multiple >= 0;
// otherwise none, with the reason in `error`.
std::optional<ShopEntry> ReadEntry(const JsonValue& row, std::string* error = nullptr);
// The rows of a reply's "ItemLst" object ("Data" inside it), in the server's order: refused rows
// are skipped with a log line, and rows past kMaxRows are logged and left out.
std::vector<ShopEntry> ReadList(const JsonValue& reply);

// The price of a row: the unit price times the multiple, less the discount, times the entry's own
// quantity, then less an active sale constant (percent, in single precision); computed in 64 bits.
int64_t Price(int64_t unitPrice, int32_t multiple, float discountRate, int32_t quantity, std::optional<int32_t> sale);

// The next rotation moment: today at `baseHour`, stepped by `termHours` while `now` is later.
eng::DateTime NextRotation(eng::DateTime now, int32_t baseHour, int32_t termHours);
// The countdown label for the time left.
std::string CountdownText(eng::TimeSpan left);

}  // namespace shoplist
