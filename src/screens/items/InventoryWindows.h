#pragma once
// The inventory's count-picker child windows, made under the inventory for the item of its info
// panel: the sell window (gold; SvBell for a hero's soul stones; one alchemy stone) and the trade
// window (a hero's soul stones broken into transcend stones). Each picks a count, sends one
// request and reports the new owned count through its callback before it closes.
#include <cstdint>
#include <functional>

#include "data/MoneyType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/items/CountPicker.h"

namespace tk {
class Sprite;
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class Item_IconObj;

// (table id, kind, new owned count) after a sale or a trade.
using ItemSellRecieveDel = std::function<void(int32_t tableID, MoneyType type, int64_t haveCount)>;
using TradeTranscendStoneRecieveDel = ItemSellRecieveDel;

// What the two child windows share: the icon and name of the item, the picker, the close button.
class InventoryChildWindow : public eng::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // Closes the window (the button, the back key or after a reply).
    void OutEvent();
    bool closed() const { return m_bClosed; }
    void Release_Asset();
    // The redraw of the count texts.
    virtual void set_CurrentCount();

    CountPicker& picker() { return m_Picker; }

    int32_t m_TableID = 0;
    MoneyType m_ItemType = MoneyType::None;
    int64_t m_HaveCount = 0;
    eng::Ref<Item_IconObj> m_ItemIcon;
    eng::Ref<eng::Object> m_ItemIconTr;
    eng::Ref<tk::TextMesh> m_ItemName;
    eng::Ref<tk::TextMesh> m_SellPriceText;
    eng::Ref<tk::TextMesh> m_GetGold, m_GetGoldText;
    eng::Ref<tk::TextInput> TK2DTextInput;
    int32_t m_nCurrentCount = 1;
    eng::Ref<tk::TextMesh> m_SellCountNum, m_SellCountNumText;
    eng::Ref<tk::TouchItem> m_PlusBtn, m_MinusBtn, m_MaxBtn, m_Btn_Out;
    ItemSellRecieveDel m_Del;

protected:
    // The icon of the item under m_ItemIconTr, its count hidden; the name label with the count.
    void MakeIcon(MoneyType type, int32_t id);
    std::string NameWithCount(const std::string& name) const;
    CountPicker m_Picker;

private:
    bool m_bClosed = false;
};

class ItemSellWindow : public InventoryChildWindow {
public:
    static constexpr const char* kLayout = "UI_RH/InventoryUI/ItemSellWindow";

    void Awake() override;
    void set_Data(int32_t tableID, MoneyType type, ItemSellRecieveDel del);
    void set_CurrentCount() override;
    void Sell();
    void receive_ItemSellResult(const JsonValue& reply);
    void receive_SoStnSellResult(const JsonValue& reply);
    void Receive_AlchemySellResult(const JsonValue& reply);

    int32_t m_Price = 0;
    bool m_bIsSoStnChange = false;
    eng::Ref<tk::TextMesh> m_SellPrice;
    eng::Ref<tk::Sprite> m_SellPriceMoneyType, m_GetGoldMoneyType;
    eng::Ref<tk::TouchItem> m_Btn_Sell;
};

class TradeTranscendStoneWindow : public InventoryChildWindow {
public:
    static constexpr const char* kLayout = "UI_RH/InventoryUI/TradeTranscendStoneWindow";

    void Awake() override;
    void set_Data(int32_t tableID, MoneyType type, TradeTranscendStoneRecieveDel del);
    void set_CurrentCount() override;
    void OnClick_Trade();
    void receive_TradeResult(const JsonValue& reply);

    eng::Ref<tk::TouchItem> BtnTrade;
    eng::Ref<tk::TextMesh> TxtBtnTrade;
};

void RegisterInventoryWindowLayouts();
