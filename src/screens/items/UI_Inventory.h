#pragma once
// The inventory (Inventory_Main 50): every item the player holds but heroes and equipment, one
// icon per kind and table id, filtered by six tabs over one grid, with the selected item in the
// info panel beside it. All icons are made once per showing; a tab change only shows, hides and
// re-lays out them. The panel's buttons open the sell and trade windows (children at z -1000), an
// etc item's use window or the detail window (51).
//
// The alchemy tab (5) adds a filter and sort bar, the bag count with its expansion and a dismantle
// mode opened from a stone's detail button (UI_InventoryAlchemy.cpp), by the alchemy tab's rules.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/records/AlchemyData.h"
#include "screens/items/InventoryWindows.h"
#include "screens/items/UI_UnitBagAlchemyInfo.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class Item_IconObj;
class AlchemyOptionInfo;
class CustomGrid;
class UseExpItem_Window;
enum class PopResult : int32_t;

class UI_Inventory : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Inventory_Main;
    enum class TapType : int32_t { All = 0, EtcIt = 1, PmtMtr = 2, UpMtr = 3, SoStn = 4, Alchemy = 5 };
    // Where the screen that opens the inventory sends the player: the alchemy tab, the soul-stone
    // tab on its first hero's stones, or the etc items for the level-up guide. It is followed once,
    // on the showing it came with.
    enum class Link : int32_t { None, AlchemyTab, AnystoneTab, UnitLvUpGuide };
    struct Args {
        Link link = Link::None;
    };
    static constexpr int kTabs = 6;
    static constexpr int kColumns = 5;
    static constexpr float StartX = -210.f;
    static constexpr float StartY = 185.f;
    static constexpr float Term = 100.f;
    static constexpr float kChildZ = -1000.f;
    // Name line caps by kind; 0 = the count alone.
    static int32_t NameCountCap(MoneyType type);

    UI_Inventory();

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void DeviceBackBtn() override;
    void Save_UI() override;
    void Load_UI() override;
    bool Check_BackKeyEvent() override;

    void set_InvenItem();
    Item_IconObj* make_ItemIcon(int32_t tableID, MoneyType type);
    void RefreshAll();
    void SetViewItemList(int32_t alchemySortType);
    void sort_Inven(bool selectFirstItem);
    eng::Vector3 get_Position(int32_t column, int32_t line);
    void select_FirstItem();
    void SelectSoStn();
    MoneyType getMoneyType() const;
    void set_InvenType(tk::TouchItem* button);
    void set_InvenTypeBtn(TapType tab);

    void set_ItemInfo(Item_IconObj* icon);
    void set_ItemInfo(MoneyType type, int32_t tableID);
    static std::string set_NameText(MoneyType type, const std::string& name, int64_t cnt);

    void pop_SellItem();
    void pop_InfoWindow();
    void OnClick_TradeTranscendStn();
    void ItemSellRecieveDel(int32_t tableID, MoneyType type, int64_t haveCount);
    void EtcItemRefreshDel(int32_t tableID);

    // The links, followed at the end of the showing they were opened with.
    void FollowLink(Link link);
    void SetOnClickAlchemyTab();
    void SetOnClickAnystoneTab();
    void UnitLvUpGuideLink();
    // The tutorial's granted etc item: its icon becomes touch target 60.
    void Set_TutoOri(int32_t tableID);

    // The grid's tab button (index by TapType), for input.
    eng::Object* tabButton(TapType tab) const;
    TapType currentTab() const { return m_CurrentTapType; }
    const alchemybag::IconList& viewItems() const { return viewItemList; }
    const alchemybag::IconList& items() const { return m_ItemList; }
    Item_IconObj* panelIcon() const { return m_ItemIcon.get(); }
    float contentLength() const;

    // ---- fields, in the game's order ----
    TapType m_CurrentTapType = TapType::All;
    int32_t m_nCurrentItemIndex = 0;
    MoneyType m_CurrentItemType = MoneyType::None;
    std::array<bool, 2> m_aSortFlag{true, true};
    std::array<eng::Ref<tk::TouchItem>, kTabs> m_aBtn_Type;
    std::array<eng::Ref<tk::Sprite>, kTabs> m_aSp_Type, m_aSp_TypeText;
    alchemybag::IconList m_ItemList;
    eng::Ref<eng::Object> m_InvenTr;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_Cursor;
    eng::Vector3 m_tmpListPos{0.f, 0.f, -10.f};
    eng::Ref<eng::Object> ItemIntroObj, m_ItemIconTr;
    eng::Ref<tk::TextMesh> m_ItemName, m_ItemIntro;
    eng::Ref<eng::Object> m_Option;
    std::array<eng::Ref<tk::TextMesh>, 4> m_OptionName;
    eng::Ref<Item_IconObj> m_ItemIcon;
    eng::Ref<eng::Object> AlchemyItemIntroObj;
    std::vector<eng::Ref<AlchemyOptionInfo>> OptionInfoList;
    eng::Ref<tk::TextMesh> m_ItemSellPrice;
    eng::Ref<tk::TouchItem> m_Btn_Sell;
    eng::Ref<tk::Sprite> m_Sp_MoneyType;
    eng::Ref<tk::TouchItem> m_Btn_Detail;
    eng::Ref<tk::Sprite> TxtBtnDetail;
    eng::Ref<tk::TouchItem> BtnTradeTranscendStn;
    eng::Ref<tk::TextMesh> TxtBtnTradeTranscendStn;
    eng::Ref<ItemSellWindow> m_ItemSellWindow;
    eng::Ref<TradeTranscendStoneWindow> tradeTranscendStoneWindow;
    eng::Ref<UseExpItem_Window> m_UseExpItem_Window;
    eng::Ref<eng::Object> m_ItemInfo;
    eng::Ref<tk::TextMesh> m_NoItemText;
    bool isDisMenu = false;
    alchemybag::IconList viewItemList;
    AlchemySortType alchemySortCurrentType = AlchemySortType::All;

    // ---- the alchemy tab (UI_InventoryAlchemy.cpp) ----
    void SetAlchemyInfo(TapType tab);
    void SetAlchemySort(tk::TouchItem* button);
    void SetAlchemySortBtn(AlchemySortType type);
    void SetAlchemyBagCount();
    void OnClick_BagPlus();
    void SetDisObjEnable(bool on);
    void InitSelectAlchemyGradeCount() { alchemybag::ResetGradeCount(dicSelectAlchemyGradeCount); }
    void RefreshGetAlchemyPowderInfo();
    void RefreshDisInfoView();
    void SelectDisItem(Item_IconObj* icon);
    void MakeDisItemIcon(int32_t bagIndex, MoneyType type);
    void SelectDisItemRelease(Item_IconObj* pick);
    void OnClick_SelectDis();
    void SelectDisResult(const std::vector<eng::Object*>& checks);
    void OnClick_DisProcess();
    void DisProcessResult(PopResult result);
    void ReceiveDis(const JsonValue& reply);
    void OnClick_DisClose();

    std::array<eng::Ref<tk::TouchItem>, 4> BtnSorts;
    std::array<eng::Ref<tk::Sprite>, 4> ImgBtnSortBgs, ImgTxtBtns, ImgBtnArrows;
    std::array<bool, 4> SortUp{false, false, false, false};
    eng::Ref<tk::TextMesh> TxtBagCount;
    eng::Ref<eng::Object> BagPlusImgObj;
    eng::Ref<tk::TouchItem> BagPlusBtn;
    eng::Ref<eng::Object> AlchemySelectDisInfoObj;
    eng::Ref<tk::ScrollArea> DisScroll;
    eng::Ref<CustomGrid> DisGrid;
    eng::Ref<tk::TouchItem> BtnDisProcess, BtnDisClose, BtnSelectDis;
    eng::Ref<tk::TextMesh> TxtGetAlchemyPowder, TxtDisInfo;
    alchemybag::IconList alchemyDisList;
    AlchemyGradeCount dicSelectAlchemyGradeCount;
    eng::Ref<eng::Object> InvenBackObj, AlchemyBackObj, ScrollableAreaObj, TopMaskObj;

private:
    void Bind();
    void FirstBringIn();
    void DestroyIcon(Item_IconObj* icon);
    void ShowEmpty();
    Item_IconObj* FindIcon(MoneyType type, int32_t tableID) const;
    bool ShowsInPanel(MoneyType type, int32_t tableID);
    void SetPanelDefaults();

    void BindAlchemy();
    void RepositionPicks();

    bool m_bBound = false;
    float m_fContentLength = 0.f;
};

void RegisterInventoryLayout();
// The alchemy tab's parts of the inventory layout, under its root.
void BuildInventoryAlchemyParts(eng::Object* root);
