#pragma once
// The gold item sell popup (popup 40): lists every gold item held (etc items 32 to 47, inventory
// order) with its count and the table's worth, and sells them all with one button, one 512 per
// item, each after the previous reply. The toast sums what the replies paid, not the label.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class ScrollArea;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;

class GoldItemSellPopup : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::GoldItemSellPopup;
    static constexpr int32_t kFirstId = 32;
    static constexpr int32_t kLastId = 47;
    static constexpr float GAP = 100.f;
    static constexpr float kStartX = -224.f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void TouchNoButton() override;
    void Update() override;

    void make_List();
    void SellBtnUI();
    void Send_SellItem();
    void Receive_SellItem(const JsonValue& reply);
    // A refused 512 ends the sale: the ids not sold stay listed, and close and sell work again.
    void Receive_SellFailed(const JsonValue& reply);

    std::vector<int32_t> m_SellItemIndexList;
    std::vector<eng::Ref<Item_IconObj>> m_ItemList;
    int32_t m_nTotalSellGold = 0;
    int32_t m_nGetGoldNum = 0;
    bool m_bSell = false;

    eng::Ref<eng::Object> m_ItemTr;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TextMesh> m_TitleText, m_PriceText;
    eng::Ref<tk::TouchItem> m_CloseBtn, m_SellBtn;

private:
    void ReleaseIcons();
    // The gold gained so far, summed in 64 bits and held at the int range.
    int64_t m_nGained = 0;
};

void RegisterGoldItemSellPopupLayout();
