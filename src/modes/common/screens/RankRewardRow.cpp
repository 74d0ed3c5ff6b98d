/*
 * Finds and fills the parts that ranking reward rows have in common. A row calls Bind once to get
 * its references, then passes them to ShowRank and ShowItems for each fill. No state is kept here,
 * so both fills set visibility either way and a row can be filled again with other data.
 */
#include "modes/common/screens/RankRewardRow.h"

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace rankreward {

void Bind(eng::Object* root, eng::Ref<tk::Sprite>& rankIcon, eng::Ref<tk::TextMesh>& rankText, std::span<eng::Ref<tk::Sprite>> itemIcons,
          std::span<eng::Ref<tk::TextMesh>> itemCounts, eng::Ref<eng::Object>& backLite) {
    rankIcon = ui::Part<tk::Sprite>(root, "m_RankingIcon");
    rankText = ui::Part<tk::TextMesh>(root, "m_RankingText");
    // Icons and counts are paired by index, and the shorter span sets how many pairs are bound.
    for (size_t i = 0; i < itemIcons.size() && i < itemCounts.size(); ++i) {
        itemIcons[i] = ui::Part<tk::Sprite>(root, "m_ItemIconType" + std::to_string(i));
        itemCounts[i] = ui::Part<tk::TextMesh>(root, "m_ItemCount" + std::to_string(i));
    }
    backLite = ui::Part(root, "m_BackLite");
}

void ShowRank(const eng::Ref<tk::Sprite>& rankIcon, const eng::Ref<tk::TextMesh>& rankText, int32_t start, int32_t end,
              const std::string& rangeText) {
    // Rank 2 shows the sprite "CommonIcon_44" and rank 4 the text "4". A range from 1 to 3 still
    // gets the text, since a medal needs equal ends.
    if (start == end) {
        const bool medal = start >= 1 && start <= 3;
        ui::Show(rankIcon, medal);
        ui::Show(rankText, !medal);
        if (medal) ui::SetSprite(rankIcon, TextData::FormatText("CommonIcon_{0}", start + 42));
        else ui::SetText(rankText, std::to_string(start));
    } else {
        ui::Show(rankIcon, false);
        ui::Show(rankText, true);
        ui::SetText(rankText, rangeText);
    }
}

void ShowItems(std::span<const eng::Ref<tk::Sprite>> itemIcons, std::span<const eng::Ref<tk::TextMesh>> itemCounts,
               const std::vector<GetItemData>& items) {
    for (size_t i = 0; i < itemIcons.size() && i < itemCounts.size(); ++i) {
        // The index check comes first, so a row with more cells than rewards does not read past
        // the list.
        const bool shown = i < items.size() && items[i].itemIconType() != MoneyType::None;
        ui::Show(itemCounts[i], shown);
        ui::Show(itemIcons[i], shown);
        if (!shown) continue;
        UIManager::set_UserPointIconType(itemIcons[i].get(), items[i].itemIconType(), items[i].itemID());
        ui::SetText(itemCounts[i], std::to_string(items[i].itemCount()));
    }
}

}  // namespace rankreward
