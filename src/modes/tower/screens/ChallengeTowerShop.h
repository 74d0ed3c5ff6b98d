#pragma once
// The challenge tower's shop (122): the goods of the tower shop table, each bought once per shop
// period for Eternity Stones; the countdown to the period's end, and the rows rebuilt with the
// new period's bought slots when it ends while the shop is open.
#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Grid;
class ScrollArea;
class TextMesh;
class TouchItem;
}  // namespace tk
class ChallengeTowerShopItemData;
class Item_IconObj;

// One good of the shop.
class ChallengeTowerShopListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ChallengeTowerUI/ChallengeTowerShopListItem";

    void Awake() override;
    void OnDestroy() override;
    void SetData(const ChallengeTowerShopItemData& row);
    // The price shown, or the sold-out label for a bought slot.
    void SetPurchaseLook();
    void OnClickBuy();
    // Gives the icon's sprite back before the row goes.
    void Release();

    const ChallengeTowerShopItemData* itemData() const { return m_itemData; }

    eng::Ref<Item_IconObj> itemIconObj;
    eng::Ref<tk::TextMesh> TxtItemName, TxtCost, TxtAlreadyBuy;
    eng::Ref<eng::Object> ItemIconTr, PriceObj;
    eng::Ref<tk::TouchItem> BtnBuy;

private:
    void Bind();
    bool m_bBound = false;
    const ChallengeTowerShopItemData* m_itemData = nullptr;
};

class ChallengeTowerShop : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ChallengeTowerShop;
    static constexpr const char* kLayout = "UI_RH/ChallengeTowerUI/ChallengeTowerShop";

    void BringIn() override;
    void LateUpdate() override;
    void DeviceBackBtn() override;

    void OnClickClose();
    // Adds `elapsed` to the countdown's clock; once a second the countdown is redrawn and, when
    // the period has ended, the new period's bought slots are asked for (once at a time).
    void RefreshTime(float elapsed);

    const std::map<int32_t, eng::Ref<ChallengeTowerShopListItem>>& itemDic() const { return m_itemDic; }
    bool refreshListItem() const { return m_refreshListItem; }

    eng::Ref<tk::TextMesh> TxtTitle, TxtRefreshTime;
    eng::Ref<tk::ScrollArea> ItemListScroll;
    eng::Ref<tk::Grid> ItemListGrid;
    eng::Ref<tk::TouchItem> BtnClose;

private:
    void Bind();
    void MakeItemList();
    void ReleaseItemList();

    bool m_bBound = false;
    float m_refreshRunTime = 1.f;
    bool m_refreshListItem = true;
    std::map<int32_t, eng::Ref<ChallengeTowerShopListItem>> m_itemDic;
};
void RegisterChallengeTowerShopLayouts();
