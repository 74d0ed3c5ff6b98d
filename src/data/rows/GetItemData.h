#pragma once
// The record with which the client names an amount of something: a reward, a price, a mailed
// item, a line of a reward list. The kind, the item within the kind (0 for plain balances), a
// 64-bit count and, for alchemy stones, the stone itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/MoneyType.h"

class AlchemyData;

class GetItemData {
public:
    // `typeAndSlot` is where a worn stone sits (equipment type × 10 + slot); -1 for anything else.
    GetItemData(MoneyType kind, int32_t itemID, int64_t count, int32_t typeAndSlot)
        : m_ItemIconType(kind), m_nItemID(itemID), m_nItemCount(count), alchemyTypeNSlot(typeAndSlot) {}
    // One alchemy stone: kind Alchemy, the stone's index as item id, count 1. Whether the stone
    // is in the bag does not change the record.
    GetItemData(std::shared_ptr<AlchemyData> stone, bool inBag);

    MoneyType itemIconType() const { return m_ItemIconType; }
    int32_t itemID() const { return m_nItemID; }
    int64_t itemCount() const { return m_nItemCount; }
    const std::shared_ptr<AlchemyData>& alchemyData() const { return m_AlchemyData; }
    int32_t AlchemyTypeNSlot() const { return alchemyTypeNSlot; }

    void reset_ItemCount(int64_t count) { m_nItemCount = count; }
    void Add_ItemCount(int64_t count) { m_nItemCount += count; }

    // The shown name: the localised point name for balances, the row's name for heroes,
    // materials, items and equipment; none for other kinds, for those kinds without an item id,
    // and when the row is missing (a hero id the unit table lacks names unit 1).
    std::optional<std::string> get_ItemName() const;
    // Sell price of one: pieces at the constant piece price, materials and items at their row's
    // price; 0 for everything else, for item id 0 or less and for a missing row.
    int32_t get_PriceNum() const;
    // How many the account holds now.
    int64_t get_ItemCount() const;
    // Level needed to use it: a promotion material's limit, an equipment's wear level; else 0.
    int32_t get_LimitLevel() const;

    // Kinds that are account balances (and alchemy stones).
    static bool check_UserPoint(MoneyType kind);

    MoneyType m_ItemIconType = MoneyType::None;
    int32_t m_nItemID = 0;
    int64_t m_nItemCount = 0;
    std::shared_ptr<AlchemyData> m_AlchemyData;  // the stone, for kind Alchemy
    int32_t alchemyTypeNSlot = -1;
};
