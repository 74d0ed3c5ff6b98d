/*
 * Shows what the account holds as a grid of icons under tabs, with a panel for the selected item.
 * set_InvenItem makes the icons into m_ItemList, SetViewItemList picks those of the current tab
 * into viewItemList, and sort_Inven orders and places them and may select the first, so the calls
 * must come in that order. An item is known by its MoneyType and id together; the selected pair is
 * what the panel's buttons act on. The sell, trade and use windows report back through callbacks
 * that update or remove the icon.
 */
#include "screens/items/UI_Inventory.h"

#include <algorithm>
#include <optional>

#include "data/DefineClass.h"
#include "data/rows/AlchemyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/items/Detail_InfoWindow.h"
#include "screens/items/ItemIconCompare.h"
#include "screens/items/UseExpItem_Window.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/MoveScale.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

// The position in this list is used as the TapType value, and the name as the end of the tab's
// node name, so the order must be that of TapType.
constexpr const char* kTabNames[UI_Inventory::kTabs] = {"All", "EtcIt", "PmtMtr", "UpMtr", "SoStn", "Alchemy"};


using ui::Show;

using ui::SetText;

std::string Num(int64_t n) { return std::to_string(n); }

// Etc items whose panel offers a use or detail window of their own.
bool UsableEtcItem(int32_t id) {
    // The ranges match the branches of pop_InfoWindow. An id added here alone would show the use
    // button and then open the general Detail_InfoWindow.
    return (id >= 0 && id <= 15) || (id >= 48 && id <= 63) || id == 86 || id == 87 || (id >= 96 && id <= 111);
}

}  // namespace

// The cap is printed beside the count and limits nothing here. 0 means no cap, and set_NameText
// then prints the bare count.
int32_t UI_Inventory::NameCountCap(MoneyType type) {
    switch (type) {
        case MoneyType::SoStn:
        case MoneyType::AnySoStn: return 10000;
        case MoneyType::PmtMtr:
        case MoneyType::UpMtr:
        case MoneyType::EtcIt: return 9999;
        default: return 0;
    }
}

UI_Inventory::UI_Inventory() = default;

void UI_Inventory::Bind() {
    // BringIn and Load_UI both call this and either may be first; the lookups run once.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    for (int i = 0; i < kTabs; ++i) {
        const std::string tab = std::string("Tabs/Tab") + kTabNames[i];
        m_aBtn_Type[i] = ui::Find<tk::TouchItem>(root, tab);
        m_aSp_Type[i] = ui::Find<tk::Sprite>(root, tab + "/Bg");
        m_aSp_TypeText[i] = ui::Find<tk::Sprite>(root, tab + "/Caption");
    }
    m_Scroll = ui::Find<tk::ScrollArea>(root, "Scroll");
    m_InvenTr = root->Find("Scroll/InvenTr");
    m_Cursor = root->Find("Scroll/InvenTr/Cursor");
    m_ItemInfo = root->Find("ItemInfo");
    ItemIntroObj = root->Find("ItemInfo/ItemIntroObj");
    m_ItemIconTr = root->Find("ItemInfo/ItemIconTr");
    m_ItemName = ui::Find<tk::TextMesh>(root, "ItemInfo/ItemName");
    m_ItemIntro = ui::Find<tk::TextMesh>(root, "ItemInfo/ItemIntroObj/ItemIntro");
    m_Option = root->Find("ItemInfo/ItemIntroObj/Option");
    for (int i = 0; i < 4; ++i)
        m_OptionName[i] = ui::Find<tk::TextMesh>(root, "ItemInfo/ItemIntroObj/Option/Line" + std::to_string(i));
    AlchemyItemIntroObj = root->Find("ItemInfo/AlchemyItemIntroObj");
    // Just the lines that are found are added, so users of OptionInfoList go by its size and not
    // by a fixed 2.
    for (int i = 0; i < 2; ++i)
        if (auto* info = ui::Find<AlchemyOptionInfo>(root, "ItemInfo/AlchemyItemIntroObj/Option" + std::to_string(i)))
            OptionInfoList.emplace_back(info);
    m_ItemSellPrice = ui::Find<tk::TextMesh>(root, "ItemInfo/SellPrice");
    m_Sp_MoneyType = ui::Find<tk::Sprite>(root, "ItemInfo/MoneyType");
    m_Btn_Sell = ui::Find<tk::TouchItem>(root, "ItemInfo/SellBtn");
    m_Btn_Detail = ui::Find<tk::TouchItem>(root, "ItemInfo/DetailBtn");
    TxtBtnDetail = ui::Find<tk::Sprite>(root, "ItemInfo/DetailBtn/Caption");
    BtnTradeTranscendStn = ui::Find<tk::TouchItem>(root, "ItemInfo/TradeBtn");
    TxtBtnTradeTranscendStn = ui::Find<tk::TextMesh>(root, "ItemInfo/TradeBtn/Caption");
    m_NoItemText = ui::Find<tk::TextMesh>(root, "NoItemText");
    BindAlchemy();
}

eng::Object* UI_Inventory::tabButton(TapType tab) const {
    const auto& b = m_aBtn_Type[static_cast<int>(tab)];
    return b ? b->object() : nullptr;
}

float UI_Inventory::contentLength() const { return m_fContentLength; }

// ---- showing ----

void UI_Inventory::BringIn() {
    const std::optional<Args> args = takeOpenArgs<Args>();
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    ui.set_AllUI(TopUIType::GoBell_Gold_WtBell);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    object()->transform().setLocalPosition({0.f, 0.f, -500.f});
    // Click handlers are added on the first showing only. Later showings rebuild the icons, since
    // adding the handlers again would run each click twice.
    if (m_bInit) {
        RefreshAll();
    } else {
        m_bInit = true;
        FirstBringIn();
    }
    // Followed last, because a link switches the tab of a grid that must already have its icons.
    if (args) FollowLink(args->link);
}

void UI_Inventory::FirstBringIn() {
    SetText(TxtBtnTradeTranscendStn, TextData::TranscendenceUIText.get(3));
    for (auto& button : m_aBtn_Type)
        if (button) {
            tk::TouchItem* b = button.get();
            // The handler passes the button itself, and set_InvenType finds the tab by comparing
            // pointers.
            b->AddClick([this, b] { set_InvenType(b); });
        }
    // The tutorial manager need not exist; when it does, it is handed the buttons to point at.
    if (TutoManager* tuto = TutoManager::live()) {
        if (eng::Object* etc = tabButton(TapType::EtcIt)) tuto->BtnAdd(45, etc);
        if (m_Btn_Detail) tuto->BtnAdd(61, m_Btn_Detail->object());
    }
    if (m_Btn_Sell) m_Btn_Sell->AddClick([this] { pop_SellItem(); });
    if (m_Btn_Detail) m_Btn_Detail->AddClick([this] { pop_InfoWindow(); });
    if (BtnTradeTranscendStn) BtnTradeTranscendStn->AddClick([this] { OnClick_TradeTranscendStn(); });
    if (eng::Object* back = object()->Find("BackBtn"))
        if (auto* t = back->GetComponent<tk::TouchItem>()) t->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    SetText(m_NoItemText, TextData::InventoryText.get(12));
    // A one-time request for the starting tab: it is read and set back to 0 so that it does not
    // affect a later window. A value below 0 or past the last tab falls back to All.
    const int32_t tab = GameData::InvenTapType;
    GameData::InvenTapType = 0;
    m_CurrentTapType = tab >= 0 && tab < kTabs ? static_cast<TapType>(tab) : TapType::All;
    if (m_Cursor) {
        auto* pulse = m_Cursor->GetComponent<MoveScale>();
        if (!pulse) pulse = m_Cursor->AddComponent<MoveScale>();
        pulse->set_Scale(1.f, 1.1f, 0.5f);
    }
    for (auto& button : BtnSorts)
        if (button) {
            tk::TouchItem* b = button.get();
            b->AddClick([this, b] { SetAlchemySort(b); });
        }
    if (BagPlusBtn) BagPlusBtn->AddClick([this] { OnClick_BagPlus(); });
    if (BtnDisProcess) BtnDisProcess->AddClick([this] { OnClick_DisProcess(); });
    if (BtnDisClose) BtnDisClose->AddClick([this] { OnClick_DisClose(); });
    if (BtnSelectDis) BtnSelectDis->AddClick([this] { OnClick_SelectDis(); });
    SetAlchemySortBtn(AlchemySortType::All);
    SetDisObjEnable(false);
    InitSelectAlchemyGradeCount();
    RefreshGetAlchemyPowderInfo();
    // The icons must exist before the next call, which sorts them and selects the first.
    set_InvenItem();
    set_InvenTypeBtn(m_CurrentTapType);
}

// Rebuilds the grid from the account when the window is shown again, as counts may have changed
// meanwhile. The tab is kept, but the scroll goes back to the top and the first item is selected.
void UI_Inventory::RefreshAll() {
    // At once: the new icons take the same names in this frame.
    for (auto it = m_ItemList.rbegin(); it != m_ItemList.rend(); ++it) {
        Item_IconObj* icon = it->get();
        if (!icon) continue;
        icon->Release();
        eng::Object::DestroyImmediate(icon->object());
    }
    m_ItemList.clear();
    // This list refers to the same icons, so it is emptied together with m_ItemList.
    viewItemList.clear();
    set_InvenItem();
    set_InvenTypeBtn(m_CurrentTapType);
}

// ---- icons ----

Item_IconObj* UI_Inventory::make_ItemIcon(int32_t tableID, MoneyType type) {
    // Adds an icon to m_ItemList without placing it. The caller must run SetViewItemList and
    // sort_Inven afterwards, or the icon stays at the grid's origin and out of the tab's list.
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_InvenTr.get(), {0.f, 0.f, 0.f});
    if (!icon) return nullptr;
    icon->object()->setName("Item_" + Num(static_cast<int32_t>(type)) + "_" + Num(tableID));
    icon->object()->transform().setLocalScale({1.f, 1.f, 1.f});
    // A click goes to the set_ItemInfo overload that takes an icon, which decides between the
    // panel and the Dis selection.
    icon->set_IconData(type, tableID, [this](Item_IconObj* i) { set_ItemInfo(i); }, -1, false);
    icon->GlowEffectOn(false);
    m_ItemList.push_back(icon);
    return icon;
}

void UI_Inventory::set_InvenItem() {
    UserMain& user = UserMain::instance();
    // AnySoStn and TranscendStone are plain point balances without a table id, so their icons
    // carry id 0.
    if (user.playerPoint(MoneyType::AnySoStn) > 0) make_ItemIcon(0, MoneyType::AnySoStn);
    // Records with a count of 0 stay in the account's maps and get no icon.
    for (const auto& [id, mat] : user.get_UpgradeUnitMatDataDic())
        if (user.get_UpgradeUnitMatCount(id) != 0) make_ItemIcon(id, MoneyType::PmtMtr);
    for (const auto& [id, mat] : user.get_EquipmentMatDataDic())
        if (user.get_EquipmentMatCount(id) != 0) make_ItemIcon(id, MoneyType::UpMtr);
    for (const auto& [id, unit] : user.get_UnitDataDic())
        if (unit.piece() != 0) make_ItemIcon(unit.unitTableID(), MoneyType::SoStn);
    for (const auto& [id, count] : user.get_EtcItemDataDic())
        if (count != 0) make_ItemIcon(id, MoneyType::EtcIt);
    // The id of an Alchemy icon is the stone's bag index, not a table id; later lookups go back to
    // the bag with it.
    for (const auto& [bagIdx, stone] : user.GetBagAlchemyDic()) make_ItemIcon(bagIdx, MoneyType::Alchemy);
    if (user.playerPoint(MoneyType::TranscendStone) > 0) make_ItemIcon(0, MoneyType::TranscendStone);
    SetViewItemList(-1);
}

// Takes the icon out of both lists before destroying it, so that no later loop meets it. The
// selection may still name this item, so the caller has to select another.
void UI_Inventory::DestroyIcon(Item_IconObj* icon) {
    const auto isIcon = [icon](const eng::Ref<Item_IconObj>& r) { return r.get() == icon; };
    m_ItemList.erase(std::remove_if(m_ItemList.begin(), m_ItemList.end(), isIcon), m_ItemList.end());
    viewItemList.erase(std::remove_if(viewItemList.begin(), viewItemList.end(), isIcon), viewItemList.end());
    icon->Release();
    eng::Object::Destroy(icon->object());
}

Item_IconObj* UI_Inventory::FindIcon(MoneyType type, int32_t tableID) const {
    // Both parts are compared because ids repeat between kinds: AnySoStn and TranscendStone both
    // use 0.
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList)
        if (Item_IconObj* icon = ref.get(); icon && icon->type() == type && icon->tableID() == tableID) return icon;
    return nullptr;
}

// ---- tabs and grid ----

MoneyType UI_Inventory::getMoneyType() const {
    // The All tab also ends in the default and gives EtcIt, so callers must test for All before
    // they compare kinds.
    switch (m_CurrentTapType) {
        case TapType::PmtMtr: return MoneyType::PmtMtr;
        case TapType::UpMtr: return MoneyType::UpMtr;
        case TapType::SoStn: return MoneyType::SoStn;
        case TapType::Alchemy: return MoneyType::Alchemy;
        default: return MoneyType::EtcIt;
    }
}

// Switches icons on or off for the current tab and rebuilds viewItemList. -1 keeps the stone sort
// in use; another value becomes the new one. Positions are not touched, so a changed view needs
// sort_Inven afterwards.
void UI_Inventory::SetViewItemList(int32_t alchemySortType) {
    if (alchemySortType != -1) alchemySortCurrentType = static_cast<AlchemySortType>(alchemySortType);
    const MoneyType kind = getMoneyType();
    alchemybag::IconList list;
    list.reserve(m_ItemList.size());
    UserMain& user = UserMain::instance();
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList) {
        Item_IconObj* icon = ref.get();
        if (!icon) continue;
        const MoneyType t = icon->type();
        if (m_CurrentTapType == TapType::Alchemy) {
            bool shown = false;
            if (t == MoneyType::Alchemy) {
                // A stone that has left the bag is not found and its icon is hidden.
                const auto* stone = user.GetBagAlchemyDic().find(icon->tableID());
                shown = stone && *stone && (*stone)->IsSameSortType(alchemySortCurrentType);
            }
            icon->object()->SetActive(shown);
            if (shown) list.push_back(ref);
            continue;
        }
        // The SoStn tab takes in two more kinds, AnySoStn and TranscendStone.
        const bool shown = m_CurrentTapType == TapType::All || t == kind ||
                           (m_CurrentTapType == TapType::SoStn && (t == MoneyType::AnySoStn || t == MoneyType::TranscendStone));
        icon->object()->SetActive(shown);
        // Outside the Alchemy tab hidden icons are listed too, so loops that place or select icons
        // must test activeSelf.
        list.push_back(ref);
    }
    viewItemList = std::move(list);
    SetAlchemyBagCount();
}

eng::Vector3 UI_Inventory::get_Position(int32_t column, int32_t line) {
    m_tmpListPos.x = column * Term + StartX;
    m_tmpListPos.y = StartY - line * Term;
    return m_tmpListPos;
}

void UI_Inventory::sort_Inven(bool selectFirstItem) {
    // Equal stones keep their bag order, equal items their list order.
    using Icon = eng::Ref<Item_IconObj>;
    // The stones' order depends on the chosen sort and its direction, while the other tabs sort by
    // kind.
    if (m_CurrentTapType == TapType::Alchemy) {
        const InvenAlchemyCompare byStone(alchemySortCurrentType, SortUp);
        std::stable_sort(viewItemList.begin(), viewItemList.end(), [&](const Icon& a, const Icon& b) { return byStone(a.get(), b.get()); });
    } else {
        const InvenListCompare byKind(SortType::TypeOnly, m_aSortFlag);
        std::stable_sort(viewItemList.begin(), viewItemList.end(), [&](const Icon& a, const Icon& b) { return byKind(a.get(), b.get()); });
    }
    int32_t column = 0, row = 0;
    for (const Icon& ref : viewItemList) {
        // The step to a new row is made when another entry follows, so a row that is exactly full
        // does not open an empty one by itself.
        if (column >= kColumns) {
            ++row;
            column = 0;
        }
        Item_IconObj* icon = ref.get();
        // Hidden icons take no cell, so the shown ones close up without gaps.
        if (!icon || !icon->object()->activeSelf()) continue;
        icon->object()->transform().setLocalPosition(get_Position(column, row));
        ++column;
    }
    // Comes after the placing, because set_ItemInfo copies the icon's position to the cursor. With
    // false the selection is left alone.
    if (selectFirstItem) select_FirstItem();
    // The index of the last used row. Two full rows followed by hidden icons end at row 2, column
    // 0, and the empty row is taken back to give 1. A view without icons gives -1.
    const int32_t rows = column == 0 ? row - 1 : row;
    m_fContentLength = rows * Term + StartY - 30.f;
    if (m_Scroll) {
        m_Scroll->contentHeight = m_fContentLength;
        m_Scroll->SetScroll(0.f);
    }
}

// Clears the selection as well as the panel: with type None, pop_InfoWindow and refreshValue find
// nothing to act on.
void UI_Inventory::ShowEmpty() {
    Show(m_Cursor.get(), false);
    Show(m_ItemInfo.get(), false);
    Show(m_NoItemText, true);
    m_nCurrentItemIndex = 0;
    m_CurrentItemType = MoneyType::None;
}

void UI_Inventory::select_FirstItem() {
    const MoneyType kind = getMoneyType();
    for (const eng::Ref<Item_IconObj>& ref : viewItemList) {
        Item_IconObj* icon = ref.get();
        if (!icon || !icon->object()->activeSelf()) continue;
        const MoneyType t = icon->type();
        // All accepts the first shown icon of any kind and needs its own test, since `kind` is
        // EtcIt there.
        const bool match = m_CurrentTapType == TapType::All ||
                           (m_CurrentTapType == TapType::SoStn ? (t == MoneyType::SoStn || t == MoneyType::AnySoStn) : t == kind);
        if (!match) continue;
        set_ItemInfo(t, icon->tableID());
        return;
    }
    ShowEmpty();
}

// Picks the first shown SoStn icon, passing over an AnySoStn icon that select_FirstItem may have
// chosen.
void UI_Inventory::SelectSoStn() {
    if (m_CurrentTapType != TapType::SoStn) return;
    for (const eng::Ref<Item_IconObj>& ref : viewItemList)
        if (Item_IconObj* icon = ref.get(); icon && icon->type() == MoneyType::SoStn && icon->object()->activeSelf()) {
            set_ItemInfo(MoneyType::SoStn, icon->tableID());
            return;
        }
    ShowEmpty();
}

void UI_Inventory::set_InvenType(tk::TouchItem* button) {
    // A button that matches no tab leaves this at 0.
    int tab = 0;
    for (int i = 0; i < kTabs; ++i)
        if (m_aBtn_Type[i].get() == button) tab = i;
    // A click on the current tab changes nothing, so the scroll position and the selection stay.
    if (static_cast<TapType>(tab) == m_CurrentTapType) return;
    m_CurrentTapType = static_cast<TapType>(tab);
    SetViewItemList(-1);
    // The same handler as BtnDisClose runs before the new tab's first item is selected, as
    // isDisMenu affects how the cursor is shown.
    OnClick_DisClose();
    set_InvenTypeBtn(m_CurrentTapType);
}

// Marks the tab's button, then sorts and selects. It neither stores the tab nor filters the icons:
// m_CurrentTapType and SetViewItemList must be done first.
void UI_Inventory::set_InvenTypeBtn(TapType tab) {
    for (int i = 0; i < kTabs; ++i) {
        const bool on = i == static_cast<int>(tab);
        if (m_aSp_Type[i]) m_aSp_Type[i]->setSpriteName(on ? "CommonButton_nOn" : "CommonButton_nOff");
        if (m_aSp_TypeText[i]) m_aSp_TypeText[i]->setColor(on ? eng::Color::white() : eng::Color::gray());
    }
    SetAlchemyInfo(tab);
    sort_Inven(true);
}

// ---- info panel ----

void UI_Inventory::set_ItemInfo(Item_IconObj* icon) {
    if (!icon) return;
    // While the Dis menu is on, a click picks the icon for it and leaves the panel's item as it
    // is.
    if (isDisMenu) {
        SelectDisItem(icon);
        return;
    }
    set_ItemInfo(icon->type(), icon->tableID());
}

// Puts the count under the name: 12 of an EtcIt gives "(word 12/9999)" on the second line, and a
// kind without a cap gives "(word 12)", where the word comes from UnitUIText.
std::string UI_Inventory::set_NameText(MoneyType type, const std::string& name, int64_t cnt) {
    const int32_t cap = NameCountCap(type);
    const std::string count = cap ? TextData::FormatText("{0}/{1}", cnt, cap) : Num(cnt);
    return TextData::FormatText("{0}\n{1}", name, TextData::FormatText("({0} {1})", TextData::UnitUIText.get(13), count));
}

// Returns the panel to its common state. ShowsInPanel changes just what differs for its kind, so
// without this a sell button hidden for AnySoStn would stay hidden for the next item.
void UI_Inventory::SetPanelDefaults() {
    if (m_Sp_MoneyType) m_Sp_MoneyType->setSpriteName(TextData::UserPointSpriteName[static_cast<int>(MoneyType::Gold)]);
    Show(m_ItemIntro, true);
    Show(m_Option.get(), false);
    Show(m_Btn_Detail, true);
    Show(m_Btn_Sell, true);
    if (TxtBtnDetail) TxtBtnDetail->setSpriteName(TextData::getSpriteName(TextData::ButtonText, 18));
    Show(BtnTradeTranscendStn, false);
}

void UI_Inventory::set_ItemInfo(MoneyType type, int32_t tableID) {
    Show(m_ItemInfo.get(), true);
    Show(ItemIntroObj.get(), true);
    Show(AlchemyItemIntroObj.get(), false);
    Show(m_NoItemText, false);
    // The selection is stored even when the panel finds no row below; the sell, trade and detail
    // buttons read it from here.
    m_nCurrentItemIndex = tableID;
    m_CurrentItemType = type;

    Item_IconObj* gridIcon = nullptr;
    // An item that is not in the current view has no icon to stand on, and the cursor then stays
    // where it was.
    for (const eng::Ref<Item_IconObj>& ref : viewItemList)
        if (Item_IconObj* icon = ref.get(); icon && icon->tableID() == tableID && icon->type() == type) gridIcon = icon;
    if (gridIcon && m_Cursor) {
        m_Cursor->SetActive(!isDisMenu);
        eng::Vector3 p = gridIcon->object()->transform().localPosition();
        // Moves the cursor nearer than the icon so that it is drawn over it.
        p.z -= 10.f;
        m_Cursor->transform().setLocalPosition(p);
    }

    // The panel has an icon of its own, apart from the grid's. The old one goes at once, so two
    // never share the place.
    if (m_ItemIcon) {
        m_ItemIcon->Release();
        eng::Object::DestroyImmediate(m_ItemIcon->object());
        m_ItemIcon = nullptr;
    }
    m_ItemIcon = UIManager::instance().MakeItemIconObj(m_ItemIconTr.get(), {0.f, 0.f, 0.f});
    if (m_ItemIcon) {
        m_ItemIcon->object()->transform().setLocalScale({1.f, 1.f, 1.f});
        m_ItemIcon->set_IconData(type, tableID);
        m_ItemIcon->hide_HaveNum(true);
    }
    SetPanelDefaults();

    if (!ShowsInPanel(type, tableID)) {
        // The panel keeps no other item's text beside this icon.
        platform::Log::Warning("inventory: no row or record for item " + Num(static_cast<int32_t>(type)) + ":" + Num(tableID));
        SetText(m_ItemName, "");
        ui::SetLabel(m_ItemIntro, "");
        SetText(m_ItemSellPrice, "");
    }
}

// Fills the kind's lines; false when the kind's row or the account's record is missing.
bool UI_Inventory::ShowsInPanel(MoneyType type, int32_t tableID) {
    UserMain& user = UserMain::instance();
    const TableDataManager& tables = TableDataManager::instance();
    switch (type) {
        case MoneyType::SoStn: {
            const UnitData* unit = user.get_UnitData(tableID);
            // The hero's own row is preferred and the table is asked by id when it has none.
            // Without a hero record the count is unknown and the item fails.
            const UnitTableData* row = unit && unit->unitTableData() ? unit->unitTableData() : tables.get_UnitTable(tableID);
            if (!unit || !row) return false;
            SetText(m_ItemName, set_NameText(type, row->name, unit->piece()));
            ui::SetLabel(m_ItemIntro, TextData::FormatText(TextData::InventoryText.get(10), row->name));
            SetText(m_ItemSellPrice, Num(DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL));
            // This price is in SvBell, so the Gold picture set by the defaults is replaced.
            if (m_Sp_MoneyType) m_Sp_MoneyType->setSpriteName(TextData::UserPointSpriteName[static_cast<int>(MoneyType::SvBell)]);
            Show(BtnTradeTranscendStn, true);
            return true;
        }
        case MoneyType::PmtMtr: {
            const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(tableID);
            if (!row) return false;
            SetText(m_ItemName, set_NameText(type, row->name, user.get_UpgradeUnitMatCount(tableID)));
            ui::SetLabel(m_ItemIntro, row->name);
            SetText(m_ItemSellPrice, Num(row->get_SellPrice()));
            const std::array<int32_t, 4> stats{row->STR, row->CON, row->INT, row->DEX};
            // A material with stats shows them in place of the intro text; one without keeps its
            // name as the intro.
            if (stats[0] + stats[1] + stats[2] + stats[3] != 0) {
                Show(m_ItemIntro, false);
                Show(m_Option.get(), true);
                for (auto& line : m_OptionName) Show(line, false);
                size_t next = 0;
                for (size_t i = 0; i < stats.size(); ++i) {
                    if (stats[i] <= 0 || next >= m_OptionName.size()) continue;
                    auto& line = m_OptionName[next++];
                    Show(line, true);
                    SetText(line, TextData::FormatText("{0} : {1}", TextData::StatTypeText.get(17 + static_cast<int>(i)),
                                                       TextData::FormatText("+{0}", stats[i])));
                }
            }
            return true;
        }
        case MoneyType::UpMtr: {
            const EquipmentMatTableData* row = tables.get_EquipmentMatTableData(tableID);
            if (!row) return false;
            SetText(m_ItemName, set_NameText(type, row->name, user.get_EquipmentMatCount(tableID)));
            // A piece has a text that takes the name, other materials a fixed one.
            ui::SetLabel(m_ItemIntro, row->isPiece ? TextData::FormatText(TextData::InventoryText.get(9), row->name)
                                              : TextData::InventoryText.get(8));
            SetText(m_ItemSellPrice, Num(row->get_SellPrice()));
            return true;
        }
        case MoneyType::EtcIt: {
            const EtcItemTableData* row = tables.get_EtcItemTableData(tableID);
            if (!row) return false;
            SetText(m_ItemName, set_NameText(type, row->name, user.get_EtcItemCount(tableID)));
            ui::SetLabel(m_ItemIntro, row->info);
            SetText(m_ItemSellPrice, Num(row->sellPrice));
            const bool usable = UsableEtcItem(tableID);
            // Only ids with a window of their own offer the button, and its caption changes from
            // the default.
            Show(m_Btn_Detail, usable);
            if (usable && TxtBtnDetail) TxtBtnDetail->setSpriteName(TextData::getSpriteName(TextData::ButtonText, 39));
            return true;
        }
        case MoneyType::AnySoStn:
        case MoneyType::TranscendStone: {
            // Point kinds have no table row: name and intro are looked up by the MoneyType value,
            // and they can be neither sold nor opened here.
            const int k = static_cast<int>(type);
            SetText(m_ItemName, set_NameText(type, TextData::UserPointText.get(k), user.playerPoint(type)));
            ui::SetLabel(m_ItemIntro, TextData::UserPointInfoText.get(k));
            SetText(m_ItemSellPrice, "");
            Show(m_Btn_Sell, false);
            Show(m_Btn_Detail, false);
            return true;
        }
        case MoneyType::Alchemy: {
            const auto* found = user.GetBagAlchemyDic().find(tableID);
            // Either the bag has no such index or the entry holds no stone; both count as missing.
            if (!found || !*found) return false;
            const AlchemyData& stone = **found;
            const int32_t grade = static_cast<int32_t>(stone.Grade());
            // Grades start at 1 and their texts at 0.
            SetText(m_ItemName, TextData::AlchemyUIText.get(grade - 1));
            Show(ItemIntroObj.get(), false);
            Show(AlchemyItemIntroObj.get(), true);
            // A stone's second line is empty (option NONE) when it carries one option.
            size_t options = 0;
            for (const AlchemyOptionData& o : stone.OptionList()) options += o.Option() != AlchemyOption::NONE;
            for (size_t i = 0; i < OptionInfoList.size(); ++i) {
                const bool has = options > i;
                Show(OptionInfoList[i], has);
                if (has) OptionInfoList[i]->SetInfo(stone, static_cast<int32_t>(i));
            }
            const AlchemyTableData* price = tables.GetAlchemyTableData(stone.Grade(), MoneyType::Gold);
            // Without a Gold row for this grade the price stays empty; the rest of the panel is
            // still shown.
            SetText(m_ItemSellPrice, price ? Num(price->Count) : "");
            if (TxtBtnDetail) TxtBtnDetail->setSpriteName(TextData::getSpriteName(TextData::ButtonText, 257));
            return true;
        }
        default: return false;
    }
}

void UI_Inventory::refreshValue() {
    UserMain& user = UserMain::instance();
    // Updates numbers on existing icons only. Items that are new or used up since then are not
    // added or removed here.
    for (const eng::Ref<Item_IconObj>& ref : viewItemList)
        if (Item_IconObj* icon = ref.get()) icon->set_HaveNum(user.get_ItemCount(icon->type(), icon->tableID()));
    // The panel is drawn again just while its item still has an icon; otherwise it would show an
    // item that has left the grid.
    if (m_ItemIcon && m_CurrentItemType != MoneyType::None && FindIcon(m_CurrentItemType, m_nCurrentItemIndex))
        set_ItemInfo(m_CurrentItemType, m_nCurrentItemIndex);
}

// ---- buttons ----

void UI_Inventory::pop_InfoWindow() {
    // After ShowEmpty nothing is selected, so there is nothing to open.
    if (m_nCurrentItemIndex == 0 || m_CurrentItemType == MoneyType::None) return;
    UIManager& ui = UIManager::instance();
    if (m_CurrentItemType == MoneyType::EtcIt) {
        const int32_t id = m_nCurrentItemIndex;
        // This window is made as a child of the inventory and kept in a member, so the back
        // handling here has to close it. The other windows go through UIManager.
        if (id >= 0 && id <= 15) {
            eng::Object* window = tk::Layouts::Instantiate(UseExpItem_Window::kLayout);
            if (!window) return;
            window->transform().setPosition({-2000.f, 0.f, -1100.f});
            window->SetParent(object(), true);
            m_UseExpItem_Window = window->GetComponent<UseExpItem_Window>();
            if (m_UseExpItem_Window)
                m_UseExpItem_Window->set_Data(MoneyType::EtcIt, id, [this](int32_t etcId) { EtcItemRefreshDel(etcId); });
            return;
        }
        if (id >= 48 && id <= 63) ui.addUIMenu(UI_InfoType::ChargeWtBellWindow);
        else if (id == 86 || id == 87) ui.addUIMenu(UI_InfoType::ChargeTeamExpWindow);
        else if (id >= 96 && id <= 111) ui.addUIMenu(UI_InfoType::UseEtcItemWindow);
        else ui.Open<Detail_InfoWindow>({m_CurrentItemType, id});
        return;
    }
    // Stones get no window: the button turns on the Dis objects of this same screen, starting from
    // fresh grade counts.
    if (m_CurrentItemType == MoneyType::Alchemy) {
        InitSelectAlchemyGradeCount();
        SetDisObjEnable(true);
        RefreshDisInfoView();
        return;
    }
    ui.Open<Detail_InfoWindow>({m_CurrentItemType, m_nCurrentItemIndex});
}

namespace {

// Makes a window as a child of this screen. The result is null when the layout is missing and also
// when it lacks the component W, so callers test it before set_Data.
template <class W>
W* OpenChild(eng::Object* parent, const char* layout) {
    eng::Object* window = tk::Layouts::Instantiate(layout);
    if (!window) {
        platform::Log::Warning(std::string("inventory: no layout ") + layout);
        return nullptr;
    }
    window->SetParent(parent, false);
    // Set after the parent, so the depth is relative to this screen.
    window->transform().setLocalPosition({0.f, 0.f, UI_Inventory::kChildZ});
    return window->GetComponent<W>();
}

}  // namespace

// The window's callback brings the amount still held, not the amount sold, and the grid follows
// from that number.
void UI_Inventory::pop_SellItem() {
    m_ItemSellWindow = OpenChild<ItemSellWindow>(object(), ItemSellWindow::kLayout);
    if (m_ItemSellWindow)
        m_ItemSellWindow->set_Data(m_nCurrentItemIndex, m_CurrentItemType,
                                   [this](int32_t id, MoneyType t, int64_t n) { ItemSellRecieveDel(id, t, n); });
}

// Works on the selected soul stone and reports through the same callback as a sale, which may also
// name an item that has no icon yet.
void UI_Inventory::OnClick_TradeTranscendStn() {
    tradeTranscendStoneWindow = OpenChild<TradeTranscendStoneWindow>(object(), TradeTranscendStoneWindow::kLayout);
    if (tradeTranscendStoneWindow)
        tradeTranscendStoneWindow->set_Data(m_nCurrentItemIndex, m_CurrentItemType,
                                            [this](int32_t id, MoneyType t, int64_t n) { ItemSellRecieveDel(id, t, n); });
}

// ---- results of other windows ----

void UI_Inventory::ItemSellRecieveDel(int32_t tableID, MoneyType type, int64_t haveCount) {
    UserMain& user = UserMain::instance();
    // The account is updated first because set_ItemInfo reads the counts back from it. Point kinds
    // are updated by type alone, the others by type and id.
    if (type == MoneyType::TranscendStone || type == MoneyType::AnySoStn) user.updateSeverPoint(type, haveCount);
    else user.updateSeverPoint(type, tableID, haveCount);
    if (Item_IconObj* icon = FindIcon(type, tableID)) {
        // Some are left: the number and the panel change in place, without sorting, so the scroll
        // position is kept.
        if (haveCount != 0) {
            icon->set_HaveNum(haveCount);
            set_ItemInfo(type, tableID);
            return;
        }
        // None are left: the icon goes, a stone also leaves the bag under its bag index, and the
        // first item of the rebuilt view is selected.
        DestroyIcon(icon);
        if (type == MoneyType::Alchemy) user.RemoveBagAlchemy(tableID);
        SetViewItemList(-1);
        sort_Inven(true);
        return;
    }
    // The first TranscendStone has no icon to update, so one is made. The grid is sorted without
    // selecting, which leaves the panel on the item in use.
    if (type == MoneyType::TranscendStone && haveCount > 0) {
        make_ItemIcon(0, MoneyType::TranscendStone);
        SetViewItemList(-1);
        sort_Inven(false);
    }
}

void UI_Inventory::EtcItemRefreshDel(int32_t tableID) {
    bool removed = false;
    if (Item_IconObj* icon = FindIcon(MoneyType::EtcIt, tableID)) {
        // The callback brings no count, so the account must already be up to date when it runs.
        const int32_t count = UserMain::instance().get_EtcItemCount(tableID);
        if (count > 0) {
            icon->set_HaveNum(count);
            set_ItemInfo(MoneyType::EtcIt, tableID);
        } else {
            DestroyIcon(icon);
            removed = true;
        }
    }
    SetViewItemList(-1);
    // Sorting scrolls to the top and selects the first item, so it is left out unless an icon has
    // gone.
    if (removed) sort_Inven(true);
}

// ---- deep links ----

void UI_Inventory::FollowLink(Link link) {
    switch (link) {
        case Link::AlchemyTab: SetOnClickAlchemyTab(); return;
        case Link::AnystoneTab: SetOnClickAnystoneTab(); return;
        case Link::UnitLvUpGuide: UnitLvUpGuideLink(); return;
        case Link::None: return;
    }
}

// Acts like a click on the tab, so nothing changes when it is already the current one.
void UI_Inventory::SetOnClickAlchemyTab() { set_InvenType(m_aBtn_Type[static_cast<int>(TapType::Alchemy)].get()); }

void UI_Inventory::SetOnClickAnystoneTab() {
    set_InvenType(m_aBtn_Type[static_cast<int>(TapType::SoStn)].get());
    // Needed even when the tab was already open, as set_InvenType then returns without selecting
    // anything.
    SelectSoStn();
}

void UI_Inventory::UnitLvUpGuideLink() {
    // Set directly rather than through set_InvenType, so the view is rebuilt and its first item
    // selected even if EtcIt is already the current tab.
    m_CurrentTapType = TapType::EtcIt;
    SetViewItemList(-1);
    set_InvenTypeBtn(TapType::EtcIt);
}

void UI_Inventory::Set_TutoOri(int32_t tableID) {
    Item_IconObj* icon = FindIcon(MoneyType::EtcIt, tableID);
    // Makes the icon even when the account holds none of the item, so the tutorial has something
    // to point at. The lookup before it avoids a second icon for the same item.
    if (!icon) icon = make_ItemIcon(tableID, MoneyType::EtcIt);
    if (icon)
        if (TutoManager* tuto = TutoManager::live()) tuto->BtnAdd(60, icon->m_Collider ? icon->m_Collider->object() : icon->object());
    SetViewItemList(-1);
    // The new icon gets its place, while the selection stays as it was.
    sort_Inven(false);
}

// ---- leaving, back key, battle hand-off ----

void UI_Inventory::backPopUp() {
    UIBase::backPopUp();
    viewItemList.clear();
    // The icons are released but remain in m_ItemList; RefreshAll destroys them if this window is
    // shown again.
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList)
        if (Item_IconObj* icon = ref.get()) icon->Release();
    if (m_ItemIcon) m_ItemIcon->Release();
    if (m_UseExpItem_Window) {
        m_UseExpItem_Window->OutEvent();
        m_UseExpItem_Window = nullptr;
    }
}

bool UI_Inventory::Check_BackKeyEvent() {
    // The reference can outlive the window's own closing, so closed() is asked too. An open sell
    // window takes the back key for itself and false is returned.
    if (m_ItemSellWindow && !m_ItemSellWindow->closed()) {
        m_ItemSellWindow->OutEvent();
        m_ItemSellWindow = nullptr;
        return false;
    }
    return true;
}

void UI_Inventory::DeviceBackBtn() {
    // An open use window takes the device's back button first; the next press goes on to
    // UIManager.
    if (m_UseExpItem_Window && !m_UseExpItem_Window->closed()) {
        m_UseExpItem_Window->OutEvent();
        m_UseExpItem_Window = nullptr;
        return;
    }
    UIManager::instance().TouchDeviceBackBtn();
}

void UI_Inventory::Save_UI() {
    const eng::Vector3 pos = m_InvenTr ? m_InvenTr->transform().localPosition() : eng::Vector3{};
    // Keeps the tab, the id of the selected item and the position of the scrolled grid. Without a
    // grid the position is a default vector.
    m_SaveFormData = UISaveForm(uiInfoType(), static_cast<int32_t>(m_CurrentTapType), 0, {}, {m_nCurrentItemIndex}, pos, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void UI_Inventory::Load_UI() {
    Bind();
    const int32_t tab = m_SaveFormData.TabIndex;
    // The saved tab gets the same range check as a requested one, so a bad value opens All.
    m_CurrentTapType = tab >= 0 && tab < kTabs ? static_cast<TapType>(tab) : TapType::All;
    if (m_InvenTr) m_InvenTr->transform().setLocalPosition(m_SaveFormData.ScrollPos);
    SetViewItemList(-1);
    set_InvenTypeBtn(m_CurrentTapType);
}

// ---- layout ----

void RegisterInventoryLayout() {
    RegisterInventoryWindowLayouts();
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::Inventory_Main), [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("UI_Inventory");
        Layouts::Button(root, "BackBtn", {-450.f, 260.f, -1.f}, 80.f, 60.f, "Common_Back");
        eng::Object* tabs = Layouts::Node(root, "Tabs", {-40.f, 205.f, -1.f});
        for (int i = 0; i < UI_Inventory::kTabs; ++i) {
            // Tabs stand 90 apart: i = 0 is at -225 and i = 5 at 225. Their caption numbers, 200 +
            // i, must follow the order of kTabNames.
            eng::Object* tab = Layouts::Button(tabs, std::string("Tab") + kTabNames[i], {i * 90.f - 225.f, 0.f, 0.f}, 86.f, 44.f);
            Layouts::SpriteNode(tab, "Bg", "CommonButton_nOff", {0.f, 0.f, 0.f}, 86, 44);
            Layouts::SpriteNode(tab, "Caption", TextData::getSpriteName(TextData::ButtonText, 200 + i), {0.f, 0.f, -1.f}, 70, 24);
        }
        eng::Object* scroll = Layouts::Node(root, "Scroll", {-40.f, -70.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 520.f;
        area->height = 420.f;
        eng::Object* grid = Layouts::Node(scroll, "InvenTr");
        // The grid node is what scrolls, which is why Save_UI stores its position.
        area->setContent(grid);
        // A child of the grid, so it scrolls with the icons and can take over their local
        // positions.
        Layouts::SpriteNode(grid, "Cursor", "Common_SelectCursor", {0.f, 0.f, -20.f}, 96, 96)->SetActive(false);
        eng::Object* info = Layouts::Node(root, "ItemInfo", {330.f, 0.f, -1.f});
        Layouts::Node(info, "ItemIconTr", {0.f, 170.f, -1.f});
        Layouts::Label(info, "ItemName", {0.f, 90.f, -1.f});
        eng::Object* intro = Layouts::Node(info, "ItemIntroObj", {0.f, 20.f, -1.f});
        // Wrapped short of the view's right edge.
        WrappingLabel(intro, "ItemIntro", {}, 170);
        eng::Object* option = Layouts::Node(intro, "Option");
        for (int i = 0; i < 4; ++i) Layouts::Label(option, "Line" + std::to_string(i), {0.f, -24.f * i, 0.f});
        option->SetActive(false);
        eng::Object* alchemy = Layouts::Node(info, "AlchemyItemIntroObj", {0.f, 20.f, -1.f});
        // An option's name may wrap onto a second line ("Damage to Human (male) +"): the lines
        // stand apart by more than two text lines and the value clear of the name's width.
        for (int i = 0; i < 2; ++i) {
            eng::Object* line = Layouts::Node(alchemy, "Option" + std::to_string(i), {0.f, -64.f * i, 0.f});
            Layouts::Label(line, AlchemyOptionInfo::kName, {-60.f, 0.f, 0.f})->AddComponent<TextLabel>()->maxWidth = 160;
            Layouts::SpriteNode(line, AlchemyOptionInfo::kIcon, "", {-120.f, 0.f, 0.f}, 24, 24);
            Layouts::Label(line, AlchemyOptionInfo::kValue, {95.f, 0.f, 0.f})->AddComponent<TextReSize>()->m_nMaxWidth = 80;
            line->AddComponent<AlchemyOptionInfo>();
        }
        alchemy->SetActive(false);
        Layouts::SpriteNode(info, "MoneyType", "", {-40.f, -110.f, -1.f}, 30, 30);
        Layouts::Label(info, "SellPrice", {10.f, -110.f, -1.f});
        eng::Object* sell = Layouts::Button(info, "SellBtn", {-90.f, -180.f, -1.f}, 80.f, 50.f);
        Layouts::SpriteNode(sell, "Caption", TextData::getSpriteName(TextData::ButtonText, 17), {0.f, 0.f, -1.f}, 70, 24);
        eng::Object* detail = Layouts::Button(info, "DetailBtn", {0.f, -180.f, -1.f}, 80.f, 50.f);
        Layouts::SpriteNode(detail, "Caption", TextData::getSpriteName(TextData::ButtonText, 18), {0.f, 0.f, -1.f}, 70, 24);
        eng::Object* trade = Layouts::Button(info, "TradeBtn", {90.f, -180.f, -1.f}, 80.f, 50.f);
        Layouts::Caption(trade, "Caption", {0.f, 0.f, -1.f});
        trade->SetActive(false);
        // Hidden until set_ItemInfo shows it for a first selection.
        info->SetActive(false);
        Layouts::Label(root, "NoItemText", {0.f, 0.f, -2.f})->SetActive(false);
        BuildInventoryAlchemyParts(root);
        // Added after all the nodes, because Bind looks them up once and would not see later ones.
        root->AddComponent<UI_Inventory>();
        return root;
    });
}

namespace {
// Initialising this constant is what announces the layouts, before any code asks for the screen by
// name; the value itself is not read here.
const bool kLayoutsAdded = AddScreenLayouts("items/UI_Inventory", &RegisterInventoryLayout);
}  // namespace
