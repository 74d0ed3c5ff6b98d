/*
 * Turns the server's shop rows into checked entries and works out what they cost and when the
 * assortment changes. ReadList walks the reply and hands each row to ReadEntry, which either
 * yields a complete entry or a reason that ReadList logs, so one bad row does not cost the others.
 * Price, NextRotation and CountdownText keep no state and depend on their arguments, apart from
 * the label texts.
 */
#include "shop/shops/ShopList.h"

#include <nlohmann/json.hpp>
#include <cmath>
#include <limits>

#include "data/CsMath.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace shoplist {

std::optional<ShopEntry> ReadEntry(const JsonValue& row, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<ShopEntry> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!row.is_array() || row.size() != 8) return fail("not a list of eight");
    int32_t v[8] = {};
    for (size_t i = 0; i < 8; ++i) {
        const JsonValue& cell = row[i];
        if (!cell.is_number_integer()) return fail("position " + std::to_string(i) + " is no integer");
        // An unsigned value too large for int64_t is held at the int64_t maximum, so the range
        // check below refuses it instead of seeing it wrapped to a negative number.
        const int64_t n = cell.is_number_unsigned() && cell.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                              ? std::numeric_limits<int64_t>::max()
                              : cell.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return fail("position " + std::to_string(i) + " is out of range");
        v[i] = int32_t(n);
    }
    if (v[3] < 0) return fail("quantity " + std::to_string(v[3]));
    if (v[6] < 0 || v[6] > kMaxDiscount) return fail("discount " + std::to_string(v[6]));
    if (v[7] < 0) return fail("multiple " + std::to_string(v[7]));
    return ShopEntry{v[0], MoneyType(v[1]), v[2], v[3], MoneyType(v[4]), v[5], v[6], v[7]};
}

std::vector<ShopEntry> ReadList(const JsonValue& reply) {
    std::vector<ShopEntry> out;
    const JsonValue* list = JsonDecode::member(reply, "ItemLst");
    const JsonValue* rows = list ? JsonDecode::member(*list, "Data") : nullptr;
    if (!rows || !rows->is_array()) return out;
    size_t index = 0;
    for (const JsonValue& row : *rows) {
        // The cap counts accepted rows while index counts refused ones too. With 205 rows and 2
        // refused early, the loop stops at index 202 and logs 3 rows left out.
        if (out.size() == kMaxRows) {
            platform::Log::Warning("ItemLst: " + std::to_string(rows->size() - index) + " rows past " +
                                   std::to_string(kMaxRows) + " left out");
            break;
        }
        std::string error;
        if (std::optional<ShopEntry> e = ReadEntry(row, &error)) out.push_back(*e);
        else platform::Log::Warning("ItemLst: row " + std::to_string(index) + " skipped: " + error);
        ++index;
    }
    return out;
}

// The discount is a fraction here, not ten-thousandths, and its amount is truncated before the
// quantity is applied. Unit price 100, multiple 2, rate 0.25, quantity 3: 200, less 50, times 3
// gives 450; a sale of 50 then makes it 225.
int64_t Price(int64_t unitPrice, int32_t multiple, float discountRate, int32_t quantity, std::optional<int32_t> sale) {
    int64_t p = unitPrice * int64_t(multiple);
    p = (p - int64_t(discountRate * float(p))) * int64_t(quantity);
    if (sale) p = int64_t(std::floor(float(100 - *sale) / 100.f * float(p)));
    return p;
}

eng::DateTime NextRotation(eng::DateTime now, int32_t baseHour, int32_t termHours) {
    // A term below one hour is raised to one, since a zero or negative step would keep the loop
    // below from reaching now.
    const eng::TimeSpan term(0, termHours < 1 ? 1 : termHours, 0, 0);
    eng::DateTime moment = now.date() + eng::TimeSpan(0, baseHour, 0, 0);
    while (now > moment) moment = moment + term;
    // With base hour 5 and term 8, 14:00 steps through 05:00 and 13:00 to 21:00. A now exactly on
    // a moment returns that moment.
    return moment;
}

std::string CountdownText(eng::TimeSpan left) {
    const int64_t ticks = left.ticks() < 0 ? 0 : left.ticks();
    const int64_t days = ticks / eng::TimeSpan::TicksPerDay;
    const int32_t hours = int32_t(ticks / eng::TimeSpan::TicksPerHour % 24);
    if (days < 1)
        return StringFormat(TextData::StatInfoText[19], hours, int32_t(ticks / eng::TimeSpan::TicksPerMinute % 60),
                            int32_t(ticks / eng::TimeSpan::TicksPerSecond % 60));
    return StringFormat(TextData::StatInfoText[7], StringFormat(TextData::TimeText.get(1), days, hours), TextData::TimeText.get(4));
}

}  // namespace shoplist
