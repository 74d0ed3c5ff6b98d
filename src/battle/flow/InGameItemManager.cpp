/*
 * Credits collected loot to the gold or box counter and stores flying loot as plain records that
 * raise no counter.
 */
#include "battle/flow/InGameItemManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<InGameItemManager> g_member("InGameItemManager");
}  // namespace

InGameItemManager& InGameItemManager::instance() { return g_member.get(); }

void InGameItemManager::get_Item(const GetItemData& item) {
    // Each drop is kept whichever counter it raises, repeats included, so the list can be checked
    // against the totals.
    m_collected.push_back(item);
    if (item.itemIconType() == MoneyType::Gold)
        m_nGold += item.itemCount();
    else
        m_nBox += item.itemCount();
}

void InGameItemManager::make_InGameItem(const eng::Vector3& startOffset, const eng::Vector3& endOffset,
                                        const eng::Vector3& unitPos, float time, const GetItemData& item) {
    m_flights.push_back({startOffset, endOffset, unitPos, time, item});
}
