#pragma once
// Kinds of miscellaneous items. The kind is the high part of an item index (index >> 4, the item
// number within the kind in the low four bits), so the values are fixed.
#include <cstdint>

enum class EtcItemType : int32_t {
    ExpUp = 0,
    EquipEnchant = 1,
    GoldBar = 2,
    ClrTicket = 3,
    PolishingTk = 4,
};

// item index = kind × 16 + number
inline constexpr int32_t PackEtcItemIndex(EtcItemType type, int32_t number) {
    return static_cast<int32_t>(type) * 16 + number;
}
