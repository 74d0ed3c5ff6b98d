#pragma once
// Small helpers shared by the account's pool, inventory, level and reward sources. Not part of the
// account's interface: include only from src/player/account/*.cpp.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string_view>

#include "data/wire/Json.h"
#include "engine/DateTime.h"

namespace account_detail {

// The member under the key, or null when `map` is no object or lacks it.
inline const JsonValue* Member(const JsonValue& map, std::string_view key) {
    if (!map.is_object()) return nullptr;
    auto it = map.find(key);
    return it == map.end() ? nullptr : &*it;
}

inline bool Has(const JsonValue& map, std::string_view key) { return Member(map, key) != nullptr; }

inline int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace account_detail
