#include "battle/flow/InGameItemManager.h"

InGameItemManager& InGameItemManager::instance() {
    static InGameItemManager manager;
    return manager;
}

void InGameItemManager::get_Item(const GetItemData& item) {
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
