#pragma once
// Server rows of the event and offer lists, full length, for tests that build event records the
// way the replies do. Times are the server's "yyyy-MM-dd HH:mm:ss" texts.
#include <nlohmann/json.hpp>

#include "data/wire/Json.h"

namespace eventrows {

inline const char* kStart = "2026-12-20 00:00:00";
inline const char* kEnd = "2026-12-30 00:00:00";

inline JsonValue Wrap(JsonValue rows) { return JsonValue{{"Data", std::move(rows)}}; }

inline void Append(JsonValue& row, const JsonValue& more) { row.insert(row.end(), more.begin(), more.end()); }

// Five reward slots (type, id, count), the first one given.
inline JsonValue Slots(int type, int count) {
    JsonValue s = JsonValue::array({type, 7, count});
    for (int i = 0; i < 4; ++i) Append(s, {0, 0, 0});
    return s;
}

inline JsonValue LoginRow(int idx, int title, int firstRewardType, int minLv, int maxLv, const char* end = kEnd,
                          const char* start = kStart) {
    JsonValue r = JsonValue::array({idx, title, 0});
    Append(r, Slots(firstRewardType, 1));
    Append(r, {0, 99, 0, minLv, maxLv, 0, 0, start, end});
    return r;
}

inline JsonValue MissionRow(int idx, int title, int goal, int code = 0, const char* end = kEnd) {
    JsonValue r = JsonValue::array({idx, title, code, goal, 0});
    Append(r, Slots(3, 100));
    Append(r, {0, kStart, end});
    return r;
}

inline JsonValue BuyCashRow(int evTp, int buyFlag, const char* start = kStart, const char* end = kEnd) {
    JsonValue r = JsonValue::array({evTp, 10, 1, 5, buyFlag});
    Append(r, Slots(1, 50));
    Append(r, {0, 0, 0, 0, start, end});
    return r;
}

inline JsonValue ShopRow(int idx, int remain, const char* end = kEnd) {
    return JsonValue::array({idx, 10, 2, 3, 0, 100, remain, kStart, end});
}

inline JsonValue TradeRow(int idx, const char* end = kEnd) { return JsonValue::array({idx, 10, 1, 0, kStart, end}); }

inline JsonValue ConstantRow(int kind, int index, int value, const char* start = kStart, const char* end = kEnd) {
    return JsonValue::array({kind, index, value, start, end});
}

// A package sale row: 22 columns, and the bought count as a 23rd when given (>= 0).
inline JsonValue PackageRow(int idx, int buyItem, int maxBuy, int bought = -1, const char* start = kStart,
                            const char* end = kEnd) {
    JsonValue r = JsonValue::array({idx, buyItem});
    Append(r, Slots(2, 300));
    Append(r, {10, 1, maxBuy, start, end});
    if (bought >= 0) r.push_back(bought);
    return r;
}

// The "FirstBuyPkgLst" object: covered kinds 1 and 32, two rewards, the reset term and window.
inline JsonValue FirstBuyPackage(int resetTerm, const char* start = kStart, const char* end = kEnd) {
    JsonValue r = JsonValue::array({5, 1, 32, 0, 0, 0, 2, 0, 500, 3, 0, 10000});
    for (int i = 0; i < 3; ++i) Append(r, {0, 0, 0});
    Append(r, {resetTerm, start, end});
    return Wrap(JsonValue::array({r}));
}

}  // namespace eventrows

namespace eventrows {
// A window around any moment a test or a play run picks.
inline const char* kLongAgo = "2000-01-01 00:00:00";
inline const char* kFarOff = "2099-12-31 00:00:00";
}  // namespace eventrows
