/*
 * Drives the inventory screen against a test account: items are written to the account, the screen
 * is opened, and taps on tabs and buttons are followed by checks of the grid, the selection, the
 * info panel and the open windows. Shown items are written as kind number and id, so "35:2" is etc
 * item 2. The screen keeps an icon for a held item even when the current tab hides it. The sell
 * and trade windows report through callbacks that update the account and the grid together. A test
 * that changes the account after opening must refresh or show the screen again before reading the
 * grid.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "data/DefineClass.h"
#include "data/rows/MaterialTables.h"
#include "data/text/TextData.h"
#include "screens/items/Detail_InfoWindow.h"
#include "screens/items/ItemIconCompare.h"
#include "screens/items/UseExpItem_Window.h"
#include "screens/items/InventoryFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"

namespace {

using V = eng::Vector3;

// Reads the local position, so the expected numbers are those of the grid layout, wherever the
// screen itself stands. A null icon ends this helper only; the calling test goes on to its next
// check.
void ExpectAt(const Item_IconObj* icon, float x, float y) {
    ASSERT_NE(icon, nullptr);
    const V p = icon->object()->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

TEST_F(InventoryScreen, ALoneAnyStoneSitsInTheFirstCellSelected) {
    user().updateSeverPoint(M::AnySoStn, 1);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    ASSERT_EQ(Shown(inv), (std::vector<std::string>{"67:0"}));
    ExpectAt(Icon(inv, M::AnySoStn, 0), -210.f, 185.f);
    EXPECT_EQ(inv->m_CurrentItemType, M::AnySoStn);
    // One row gives 155 and two rows give 255 in the soul-stone test, so a row adds 100 to a fixed
    // 55. The scroll area has to carry the same number, or its range would not match the grid.
    EXPECT_FLOAT_EQ(inv->contentLength(), 155.f);
    EXPECT_FLOAT_EQ(inv->m_Scroll->contentHeight, 155.f);
    // Neither sold nor detailed: both buttons hidden.
    EXPECT_FALSE(On(inv->m_Btn_Sell));
    EXPECT_FALSE(On(inv->m_Btn_Detail));
}

// Covers the three parts of a tab at once: which kinds it shows, in what order they fill the
// cells, and which one is selected. The order of the cells and the choice of the selected item
// follow different rules, which the second half of the test separates.
TEST_F(InventoryScreen, SoulStoneTabOrdersAndSelects) {
    user().updateSeverPoint(M::AnySoStn, 3);
    user().updateSeverPoint(M::TranscendStone, 2);
    // The heroes are added as 4, 2, 3, 1, so the ascending ids expected below can come only from
    // the sort, not from the order of insertion.
    for (int hero : {4, 2, 3, 1}) Pieces(hero, 5);
    // Kinds the tab hides, sorted between the transcend stone and the soul stones.
    user().set_UpdateEtcItem(1, 2);
    Stone(1, 1, 0);
    user().set_UpdateUpgradeUnitMat(101, 1);
    // The tab to open on is handed over in a global. Opening the screen uses it and puts it back
    // to 0, so one request cannot send a later opening to the same tab.
    GameData::InvenTapType = int(Tab::SoStn);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(GameData::InvenTapType, 0);
    EXPECT_EQ(inv->currentTab(), Tab::SoStn);
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"67:0", "82:0", "28:1", "28:2", "28:3", "28:4"}));
    EXPECT_EQ(inv->m_CurrentItemType, M::AnySoStn);
    // The sixth shown icon opens the second row; the hidden ones took no cell.
    ExpectAt(Icon(inv, M::SoStn, 3), 190.f, 185.f);
    // Cells are 100 apart both ways, five to a row. The fifth icon stands at -210 + 4 x 100 = 190;
    // the sixth wraps to x = -210 and y = 185 - 100 = 85. Two rows then make 55 + 2 x 100 = 255.
    ExpectAt(Icon(inv, M::SoStn, 4), -210.f, 85.f);
    EXPECT_FLOAT_EQ(inv->contentLength(), 255.f);
    // Hidden icons stay in the view list.
    EXPECT_EQ(inv->viewItems().size(), inv->items().size());

    // Without the any-hero stones: the first soul stone, never the transcend stone.
    inv->ItemSellRecieveDel(0, M::AnySoStn, 0);
    // The transcend stone now stands first in this tab's grid, yet the selection passes over it to
    // hero 1's stones. Code that takes the first shown icon as the selected one would fail here.
    EXPECT_EQ(inv->m_CurrentItemType, M::SoStn);
    EXPECT_EQ(inv->m_nCurrentItemIndex, 1);
    // The All tab may take the transcend stone first.
    TapTab(inv, Tab::All);
    EXPECT_EQ(inv->m_CurrentItemType, M::TranscendStone);
}

// Item 2 is selected by hand because a tab change selects the first item. If a tap on the open tab
// ran the full change again, the index would fall back to 1 and the cursor would move.
TEST_F(InventoryScreen, TappingTheOpenTabChangesNothing) {
    for (int id : {1, 2}) user().set_UpdateEtcItem(id, 4);
    user().set_UpdateUpgradeUnitMat(101, 1);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    TapTab(inv, Tab::EtcIt);
    ASSERT_EQ(Shown(inv), (std::vector<std::string>{"35:1", "35:2"}));
    inv->set_ItemInfo(Icon(inv, M::EtcIt, 2));
    // The position is copied before the second tap, so the comparison below is with the old place
    // and not with the live transform.
    const V cursor = inv->m_Cursor->transform().localPosition();
    TapTab(inv, Tab::EtcIt);
    EXPECT_EQ(inv->m_nCurrentItemIndex, 2);
    EXPECT_EQ(inv->m_Cursor->transform().localPosition().x, cursor.x);
    // Another tab re-lays out, hides and selects its first item.
    TapTab(inv, Tab::PmtMtr);
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"29:101"}));
    EXPECT_EQ(inv->m_nCurrentItemIndex, 101);
    EXPECT_EQ(inv->m_aSp_Type[int(Tab::PmtMtr)]->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(inv->m_aSp_Type[int(Tab::EtcIt)]->spriteName(), "CommonButton_nOff");
    // An empty tab: no panel, no cursor, the no-item text.
    TapTab(inv, Tab::Alchemy);
    EXPECT_FALSE(On(inv->m_ItemInfo.get()));
    EXPECT_FALSE(On(inv->m_Cursor.get()));
    EXPECT_TRUE(On(inv->m_NoItemText));
}

// ---- comparers ----

class ItemCompare : public InventoryScreen {
protected:
    // Builds an icon by writing its sort keys straight into the fields. The comparers can then be
    // tried on values that no account or table row has to supply.
    Item_IconObj* Make(M type, int id, int grade, int have) {
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(nullptr, {});
        icon->m_IconType = type;
        icon->m_nTableID = id;
        icon->m_nGrade = grade;
        icon->m_nHave = have;
        return icon;
    }
};

// Runs one pair of icons through both comparers. A negative result puts the first icon ahead, a
// positive one the second, and 0 means that the comparer does not tell them apart.
TEST_F(ItemCompare, EachTypeOnPairsDifferingInOneKey) {
    struct Case {
        const char* what;
        SortType type;
        std::tuple<M, int, int, int> a, b;  // kind, id, grade, owned
        // The two comparers are expected to disagree. The first sorts kinds by ascending number,
        // puts higher grades first and ignores the owned count. The second sorts kinds by
        // descending number and looks at the owned count as well.
        int icon, inven;                     // ItemIconCompare, InvenListCompare with the screen's flags
    };
    // With both flags true, the second comparer counts grade and owned upwards: grade 5 against 2
    // gives 1 for Grade, and 3 owned against 9 gives -1 for Have. TypeGrade does not follow the
    // flags: grade 5 still goes before 2, and 5 owned before 1. The any-hero stone (67) goes
    // before the transcend stone (82) although descending kinds alone would reverse them. A sort
    // type that neither comparer handles, such as Power, gives 0 even when every key differs.
    const std::vector<Case> cases = {
        {"grade", SortType::Grade, {M::EtcIt, 1, 5, 1}, {M::EtcIt, 1, 2, 1}, -1, 1},
        {"grade ties on owned", SortType::Grade, {M::EtcIt, 1, 2, 9}, {M::EtcIt, 1, 2, 3}, 0, 1},
        {"grade ties on id", SortType::Grade, {M::EtcIt, 1, 2, 3}, {M::EtcIt, 7, 2, 3}, -1, -1},
        {"have", SortType::Have, {M::EtcIt, 1, 2, 3}, {M::EtcIt, 1, 2, 9}, 0, -1},
        {"have ties on grade", SortType::Have, {M::EtcIt, 1, 5, 3}, {M::EtcIt, 1, 2, 3}, 0, 1},
        {"kind", SortType::TypeOnly, {M::PmtMtr, 9, 1, 1}, {M::EtcIt, 1, 1, 1}, -1, 1},
        {"kind ties on id", SortType::TypeOnly, {M::EtcIt, 9, 1, 1}, {M::EtcIt, 1, 1, 1}, 1, 1},
        {"kind ignores grade", SortType::TypeOnly, {M::EtcIt, 1, 9, 1}, {M::EtcIt, 1, 1, 1}, 0, 0},
        {"type-grade kind", SortType::TypeGrade, {M::PmtMtr, 1, 1, 1}, {M::EtcIt, 1, 5, 1}, -1, 1},
        {"type-grade grade", SortType::TypeGrade, {M::EtcIt, 1, 5, 1}, {M::EtcIt, 1, 2, 1}, -1, -1},
        {"type-grade owned", SortType::TypeGrade, {M::EtcIt, 1, 2, 1}, {M::EtcIt, 1, 2, 5}, 0, 1},
        {"type-grade id", SortType::TypeGrade, {M::EtcIt, 2, 2, 1}, {M::EtcIt, 1, 2, 1}, 1, 1},
        {"other types", SortType::Power, {M::EtcIt, 2, 2, 1}, {M::PmtMtr, 1, 5, 9}, 0, 0},
        {"any stone first", SortType::TypeOnly, {M::AnySoStn, 0, 1, 1}, {M::TranscendStone, 0, 1, 1}, -1, -1},
        {"any stone first, against the kind", SortType::TypeOnly, {M::AnySoStn, 0, 1, 1}, {M::EtcIt, 0, 1, 1}, 1, -1},
        {"any stone first, second side", SortType::Grade, {M::EtcIt, 1, 9, 1}, {M::AnySoStn, 0, 1, 1}, -1, 1},
    };
    for (const Case& c : cases) {
        auto [ta, ia, ga, ha] = c.a;
        auto [tb, ib, gb, hb] = c.b;
        Item_IconObj* a = Make(ta, ia, ga, ha);
        Item_IconObj* b = Make(tb, ib, gb, hb);
        EXPECT_EQ(ItemIconCompare(c.type).Compare(*a, *b), c.icon) << c.what;
        EXPECT_EQ(InvenListCompare(c.type, {true, true}).Compare(*a, *b), c.inven) << c.what;
    }
    // Flags false: grade and owned count descending.
    EXPECT_EQ(InvenListCompare(SortType::Grade, {false, false}).Compare(*Make(M::EtcIt, 1, 5, 1), *Make(M::EtcIt, 1, 2, 1)), -1);
    // 2 owned against 9 gives 1, so the larger stock goes first; with the flags true the same key
    // gave the opposite order.
    EXPECT_EQ(InvenListCompare(SortType::Have, {false, false}).Compare(*Make(M::EtcIt, 1, 1, 2), *Make(M::EtcIt, 1, 1, 9)), 1);
}

// Each kind is held at once, to fix the whole order of the All tab. The any-hero stone leads, then
// the kind numbers fall: 82, 78, 35, 30, 29, 28. Within a kind the ids rise, so 35:1 stands before
// 35:17 and 29:101 before 29:102, although both pairs were added the other way round.
TEST_F(InventoryScreen, TheAllTabReadsByKind) {
    user().updateSeverPoint(M::AnySoStn, 1);
    user().updateSeverPoint(M::TranscendStone, 1);
    Pieces(2, 3);
    user().set_UpdateUpgradeUnitMat(102, 1);
    user().set_UpdateUpgradeUnitMat(101, 1);
    user().set_UpdateEquipmentMat(1, 1);
    user().set_UpdateEtcItem(17, 1);
    user().set_UpdateEtcItem(1, 1);
    Stone(4, 1, 2);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"67:0", "82:0", "78:4", "35:1", "35:17", "30:1", "29:101", "29:102", "28:2"}));
}

// ---- the sell and trade windows ----

TEST_F(InventoryScreen, SellingAndTradingThroughTheChildWindows) {
    // Two etc items are needed: when the last unit of item 2 is sold, item 1 must still be there
    // to take the selection.
    for (int id : {1, 2}) user().set_UpdateEtcItem(id, 4);
    Pieces(3, 20);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    TapTab(inv, Tab::EtcIt);
    inv->set_ItemInfo(Icon(inv, M::EtcIt, 2));
    Click(inv->m_Btn_Sell->object());
    ItemSellWindow* sell = inv->m_ItemSellWindow.get();
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->object()->parent(), inv->object());
    // The child window hangs under the inventory's own object and is set at a fixed depth relative
    // to it, so it moves and is destroyed with the screen.
    EXPECT_FLOAT_EQ(sell->object()->transform().localPosition().z, UI_Inventory::kChildZ);
    EXPECT_EQ(sell->m_TableID, 2);
    EXPECT_EQ(sell->m_ItemType, M::EtcIt);

    // Part of it: the panel stays with the new count.
    sell->m_Del(2, M::EtcIt, 3);
    // The callback's last argument is the count that remains, not the count sold: 4 were held and
    // 3 are left. It is written to the account, the icon and the panel, and the three must agree.
    EXPECT_EQ(user().get_EtcItemCount(2), 3);
    EXPECT_EQ(inv->m_nCurrentItemIndex, 2);
    EXPECT_EQ(Icon(inv, M::EtcIt, 2)->have(), 3);
    EXPECT_NE(Text(inv->m_ItemName).find("3/9999"), std::string::npos);
    // The last unit: the icon goes, the tab's first item is selected.
    sell->m_Del(2, M::EtcIt, 0);
    EXPECT_EQ(Icon(inv, M::EtcIt, 2), nullptr);
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"35:1"}));
    EXPECT_EQ(inv->m_nCurrentItemIndex, 1);

    // A first trade: the transcend stone icon comes, the selection stays on the soul stones.
    TapTab(inv, Tab::SoStn);
    ASSERT_EQ(inv->m_CurrentItemType, M::SoStn);
    ASSERT_TRUE(On(inv->BtnTradeTranscendStn));
    Click(inv->BtnTradeTranscendStn->object());
    TradeTranscendStoneWindow* trade = inv->tradeTranscendStoneWindow.get();
    ASSERT_NE(trade, nullptr);
    EXPECT_FLOAT_EQ(trade->object()->transform().localPosition().z, UI_Inventory::kChildZ);
    // A trade reports twice, first the soul stones that remain and then the new total of transcend
    // stones. The second call brings a kind that had no icon, placed ahead of 28:3. The selection
    // must follow the item and not its place in the grid, so hero 3 stays selected.
    trade->m_Del(3, M::SoStn, 10);
    trade->m_Del(0, M::TranscendStone, 2);
    EXPECT_EQ(user().playerPoint(M::TranscendStone), 2);
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"82:0", "28:3"}));
    EXPECT_EQ(inv->m_CurrentItemType, M::SoStn);
    EXPECT_EQ(inv->m_nCurrentItemIndex, 3);

    // An alchemy stone sold leaves the bag.
    Stone(7, 1, 0);
    // The stone was put into the account after the grid was built, so the screen is rebuilt before
    // the sale is reported. The open tab is still the soul stones': removing a sold item must also
    // work for a kind the tab hides.
    inv->RefreshAll();
    inv->ItemSellRecieveDel(7, M::Alchemy, 0);
    EXPECT_EQ(user().GetBagAlchemyDic().find(7), nullptr);
    EXPECT_EQ(Icon(inv, M::Alchemy, 7), nullptr);
}

// The back key peels off one layer at a time. While a child window is open the key closes that
// window and goes no further; the inventory leaves only once none is left.
TEST_F(InventoryScreen, TheBackKeyClosesTheSellWindowAloneThenTheExpWindow) {
    user().set_UpdateEtcItem(1, 4);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    Click(inv->m_Btn_Sell->object());
    ItemSellWindow* sell = inv->m_ItemSellWindow.get();
    ASSERT_NE(sell, nullptr);
    // False means that the key was used up by the sell window. The second call finds nothing to
    // close and returns true, which lets the caller go on to close the screen itself.
    EXPECT_FALSE(inv->Check_BackKeyEvent());
    EXPECT_TRUE(sell->closed());
    EXPECT_EQ(UIManager::instance().NowUiBase(), inv);
    // The trade window is never the back key's.
    EXPECT_TRUE(inv->Check_BackKeyEvent());

    Click(inv->m_Btn_Detail->object());  // etc item 1: the exp window
    UseExpItem_Window* exp = inv->m_UseExpItem_Window.get();
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->m_TableID, 1);
    inv->DeviceBackBtn();
    EXPECT_TRUE(exp->closed());
    EXPECT_EQ(UIManager::instance().NowUiBase(), inv);
    inv->DeviceBackBtn();
    EXPECT_NE(UIManager::instance().NowUiBase(), inv);
}

// ---- the info panel ----

TEST_F(InventoryScreen, ThePanelByKind) {
    // Item 77 is held but gets no table row, for the missing-row check at the end. Item 20 is held
    // 12000 times, above the 9999 shown as the limit, to show that the panel prints the real count
    // without clamping it.
    for (int id : {3, 15, 20, 48, 87, 100}) EtcRow(id);
    for (int id : {3, 15, 48, 87, 100}) user().set_UpdateEtcItem(id, 2);
    user().set_UpdateEtcItem(20, 12000);
    user().set_UpdateEtcItem(77, 1);  // no row
    UpgradeUnitMatTableData* mat = TableDataManager::instance().Dic_UpgradeUnitMatTableData.find(101);
    ASSERT_NE(mat, nullptr);
    std::tie(mat->CON, mat->STR, mat->INT, mat->DEX) = std::make_tuple(0, 5, 0, 2);
    user().set_UpdateUpgradeUnitMat(101, 1);
    Pieces(2, 7);
    Stone(1, 1, 0);
    Stone(2, 1, 5);
    TextData::UnitUIText.set(13, "Owned");
    for (int i = 17; i <= 20; ++i) TextData::StatTypeText.set(i, "Stat" + std::to_string(i));
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    const std::string usable = TextData::getSpriteName(TextData::ButtonText, 39);
    const std::string alchemy = TextData::getSpriteName(TextData::ButtonText, 257);

    // The cases run on one open screen without a reset, so each also checks that the buttons and
    // the icon of the item before it are gone. Item 20 comes first with no detail button, and item
    // 15 must bring the button back.
    struct Case {
        M type;
        int id;
        bool detail, trade;
        std::string caption;  // the detail caption, when the button is shown
    };
    for (const Case& c : std::vector<Case>{{M::EtcIt, 20, false, false, ""},
                                           {M::EtcIt, 15, true, false, usable},
                                           {M::EtcIt, 48, true, false, usable},
                                           {M::EtcIt, 87, true, false, usable},
                                           {M::EtcIt, 100, true, false, usable},
                                           {M::EtcIt, 3, true, false, usable},
                                           {M::SoStn, 2, true, true, TextData::getSpriteName(TextData::ButtonText, 18)},
                                           {M::Alchemy, 1, true, false, alchemy}}) {
        inv->set_ItemInfo(c.type, c.id);
        SCOPED_TRACE(std::to_string(int(c.type)) + ":" + std::to_string(c.id));
        EXPECT_EQ(On(inv->m_Btn_Detail), c.detail);
        EXPECT_EQ(On(inv->BtnTradeTranscendStn), c.trade);
        if (c.detail) { EXPECT_EQ(inv->TxtBtnDetail->spriteName(), c.caption); }
        // The panel always holds exactly one icon, the item's.
        ASSERT_EQ(inv->m_ItemIconTr->childCount(), 1);
        // Exactly one child, with this id, shows that the former item's icon was taken out before
        // the new one was added.
        EXPECT_EQ(inv->panelIcon()->tableID(), c.id);
    }
    inv->set_ItemInfo(M::EtcIt, 20);
    EXPECT_EQ(Text(inv->m_ItemName), "Etc 20\n(Owned 12000/9999)");
    EXPECT_EQ(Text(inv->m_ItemIntro), "About 20");

    inv->set_ItemInfo(M::PmtMtr, 101);
    EXPECT_FALSE(On(inv->m_ItemIntro));
    EXPECT_EQ(Text(inv->m_OptionName[0]), "Stat17 : +5");
    EXPECT_EQ(Text(inv->m_OptionName[1]), "Stat20 : +2");
    EXPECT_FALSE(On(inv->m_OptionName[2]));

    inv->set_ItemInfo(M::SoStn, 2);
    // A soul stone's price is a constant and is paid in SvBell, while the alchemy stone below is
    // priced in Gold. The currency sprite must therefore change with the item. The limits differ
    // too: 10000 for soul stones and 9999 for etc items.
    EXPECT_EQ(Text(inv->m_ItemSellPrice), std::to_string(DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL));
    EXPECT_EQ(inv->m_Sp_MoneyType->spriteName(), TextData::UserPointSpriteName[int(M::SvBell)]);
    EXPECT_NE(Text(inv->m_ItemName).find("7/10000"), std::string::npos);

    inv->set_ItemInfo(M::Alchemy, 1);
    EXPECT_TRUE(On(inv->OptionInfoList[0]));
    EXPECT_FALSE(On(inv->OptionInfoList[1]));
    EXPECT_EQ(Text(inv->m_ItemName).find('('), std::string::npos);  // no count
    inv->set_ItemInfo(M::Alchemy, 2);
    EXPECT_TRUE(On(inv->OptionInfoList[1]));
    EXPECT_EQ(inv->m_Sp_MoneyType->spriteName(), TextData::UserPointSpriteName[int(M::Gold)]);

    // A missing row: the defaults, not the last item's text.
    inv->set_ItemInfo(M::EtcIt, 77);
    EXPECT_EQ(Text(inv->m_ItemName), "");
    EXPECT_EQ(Text(inv->m_ItemIntro), "");
    // Without a row the texts are emptied, but the detail button still shows and the icon still
    // carries the id. The panel must survive an item that the tables do not know.
    EXPECT_TRUE(On(inv->m_Btn_Detail));
    EXPECT_EQ(inv->panelIcon()->tableID(), 77);
}

// ---- the detail button ----

TEST_F(InventoryScreen, TheDetailButtonRoutesByKindAndId) {
    // The list windows close at once when none of their items is held.
    for (int id : {49, 86, 87, 97}) user().set_UpdateEtcItem(id, 2);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    // Etc items are routed by id, and the cases sit next to the places where the answer changes: 1
    // and 15 open the exp window, 16 already the general detail window, 48 and 63 the bell window,
    // 96 and 111 the use window, and 112 the detail window again. Index 0 and kind None open
    // nothing.
    struct Case {
        M type;
        int id;
        UI_InfoType opens;  // Max: no screen
        bool exp, dismantle;
    };
    const UI_InfoType none = UI_InfoType::Max;
    for (const Case& c : std::vector<Case>{{M::EtcIt, 1, none, true, false},
                                           {M::EtcIt, 15, none, true, false},
                                           {M::EtcIt, 48, UI_InfoType::ChargeWtBellWindow, false, false},
                                           {M::EtcIt, 63, UI_InfoType::ChargeWtBellWindow, false, false},
                                           {M::EtcIt, 86, UI_InfoType::ChargeTeamExpWindow, false, false},
                                           {M::EtcIt, 87, UI_InfoType::ChargeTeamExpWindow, false, false},
                                           {M::EtcIt, 96, UI_InfoType::UseEtcItemWindow, false, false},
                                           {M::EtcIt, 111, UI_InfoType::UseEtcItemWindow, false, false},
                                           {M::EtcIt, 16, UI_InfoType::Detail_InfoWindow, false, false},
                                           {M::EtcIt, 112, UI_InfoType::Detail_InfoWindow, false, false},
                                           {M::UpMtr, 1, UI_InfoType::Detail_InfoWindow, false, false},
                                           {M::SoStn, 2, UI_InfoType::Detail_InfoWindow, false, false},
                                           {M::Alchemy, 3, none, false, true},
                                           {M::EtcIt, 0, none, false, false},
                                           {M::None, 5, none, false, false}}) {
        SCOPED_TRACE(std::to_string(int(c.type)) + ":" + std::to_string(c.id));
        // The selection is written directly, so the routing is tested for items that have no icon
        // or are not held. The mode flag and the exp window are cleared each time, since a
        // leftover from the case before would look like this case's result.
        inv->m_nCurrentItemIndex = c.id;
        inv->m_CurrentItemType = c.type;
        inv->isDisMenu = false;
        inv->m_UseExpItem_Window = nullptr;
        inv->pop_InfoWindow();
        UIBase* top = UIManager::instance().NowUiBase();
        // When no screen is expected, the inventory itself must still be on top; the exp window
        // and the dismantle mode both stay inside it.
        EXPECT_EQ(top ? top->uiInfoType() : none, c.opens == none ? UI_InfoType::Inventory_Main : c.opens);
        EXPECT_EQ(inv->m_UseExpItem_Window != nullptr, c.exp);
        EXPECT_EQ(inv->isDisMenu, c.dismantle);
        if (c.opens == UI_InfoType::Detail_InfoWindow) {
            auto* detail = dynamic_cast<Detail_InfoWindow*>(top);
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->item().type, c.type);
            EXPECT_EQ(detail->item().idx, c.id);
        }
        if (c.opens != none) {
            // The opened screen is taken off and the inventory brought back, so the next case
            // starts with the inventory on top again.
            UIManager::instance().release_UI();
            UIManager::instance().BringIn_UI();
        }
        if (inv->m_UseExpItem_Window) inv->m_UseExpItem_Window->OutEvent();
    }
}

// ---- around a battle ----

TEST_F(InventoryScreen, ARestoreKeepsTheTabWithTheGridAtTheTop) {
    // Twelve soul stones fill three rows of five, five and two, which gives the grid something to
    // scroll.
    for (int id = 1; id <= 12; ++id) Pieces(id, 2);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    TapTab(inv, Tab::SoStn);
    inv->m_InvenTr->transform().setLocalPosition({0.f, 80.f, 0.f});  // scrolled down
    inv->Save_UI();
    ASSERT_TRUE(GameData::UISaveQueue.contains(UI_InfoType::Inventory_Main));
    EXPECT_EQ(inv->saveFormData().TabIndex, int(Tab::SoStn));
    // The scroll offset is saved as 80, but the restored screen starts at 0. Only the tab is taken
    // back from the form, and the selection follows from the tab.
    EXPECT_FLOAT_EQ(inv->saveFormData().ScrollPos.y, 80.f);

    UIManager::instance().save_UI();
    UIManager::instance().release_AllUI();
    Frames(1);
    UIManager::instance().load_UI();
    UIManager::instance().BringIn_UI();
    Frames(1);
    auto* back = dynamic_cast<UI_Inventory*>(UIManager::instance().FindUIBase(UI_InfoType::Inventory_Main));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTab(), Tab::SoStn);
    EXPECT_EQ(back->m_CurrentItemType, M::SoStn);
    EXPECT_FLOAT_EQ(back->m_InvenTr->transform().localPosition().y, 0.f);
    EXPECT_EQ(Shown(back).size(), 12u);
}

}  // namespace

namespace {

// A screen that opens the inventory says where it sends the player. The link is followed on the
// showing it came with, a first one or a live screen's; a showing without one keeps the tab the
// player left it on.
TEST_F(InventoryScreen, ALinkItIsOpenedWithIsFollowedOnThatShowingOnly) {
    using Link = UI_Inventory::Link;
    // The any-hero stones are held so that the soul-stone link has something to pass over: they
    // stand first in that tab, yet the link must select 28:3. Hero 5 is added before hero 3, so
    // the lower id has to win by the sort.
    user().updateSeverPoint(M::AnySoStn, 2);
    Pieces(5, 4);
    Pieces(3, 4);
    user().set_UpdateEtcItem(1, 3);
    Stone(2, 1, 0);
    struct Case {
        const char* name;
        Link link;
        Tab tab;
        std::string selected;  // the panel's item, "kind:index"
    };
    const Case cases[] = {
        {"no link", Link::None, Tab::All, "67:0"},
        {"alchemy", Link::AlchemyTab, Tab::Alchemy, "78:2"},
        // The transcend-stone button's: the soul stones, the first hero's selected.
        {"soul stones", Link::AnystoneTab, Tab::SoStn, "28:3"},
        {"level-up guide", Link::UnitLvUpGuide, Tab::EtcIt, "35:1"},
    };
    UIManager& ui = UIManager::instance();
    auto selected = [](const UI_Inventory* inv) {
        return std::to_string(int(inv->m_CurrentItemType)) + ":" + std::to_string(inv->m_nCurrentItemIndex);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each link is tried on three showings. The first builds the screen, the second shows it
        // again without a link after the player has moved to another tab, and the third passes the
        // link to the screen that is already live.
        ui.Open<UI_Inventory>({c.link});
        Frames(1);
        auto* inv = dynamic_cast<UI_Inventory*>(ui.NowUiBase());
        ASSERT_NE(inv, nullptr);
        EXPECT_EQ(inv->currentTab(), c.tab);
        EXPECT_EQ(selected(inv), c.selected);

        TapTab(inv, Tab::UpMtr);
        // This showing carries no link. If the screen had kept the first one, it would jump back
        // to the link's tab instead of staying on the player's.
        ui.addUIMenu(UI_InfoType::Inventory_Main);
        Frames(1);
        ASSERT_EQ(ui.NowUiBase(), inv);
        EXPECT_EQ(inv->currentTab(), Tab::UpMtr);

        ui.Open<UI_Inventory>({c.link});
        Frames(1);
        ASSERT_EQ(ui.NowUiBase(), inv);
        EXPECT_EQ(inv->currentTab(), c.link == Link::None ? Tab::UpMtr : c.tab);
        // Without a link the tab stays where the player left it, so the selection expected of the
        // first showing no longer applies.
        if (c.link != Link::None) {
            EXPECT_EQ(selected(inv), c.selected);
        }
        ui.release_AllUI();
        Frames(1);
    }
}

// Calls the link handlers directly on a live screen, then changes the account behind its back. The
// grid follows through the refresh callback for one item, or through another showing for
// everything.
TEST_F(InventoryScreen, DeepLinksAndOutsideChangesReachTheGrid) {
    user().updateSeverPoint(M::AnySoStn, 2);
    Pieces(5, 4);
    Pieces(3, 4);
    user().set_UpdateEtcItem(1, 3);
    user().set_UpdateEtcItem(2, 1);
    Stone(2, 1, 0);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    // The transcend-stone button's link: the soul-stone tab on its first hero's stones.
    inv->SetOnClickAnystoneTab();
    EXPECT_EQ(inv->currentTab(), Tab::SoStn);
    EXPECT_EQ(inv->m_CurrentItemType, M::SoStn);
    EXPECT_EQ(inv->m_nCurrentItemIndex, 3);
    inv->SetOnClickAlchemyTab();
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"78:2"}));

    // An etc item used up elsewhere leaves the grid; one used in part shows its new count.
    inv->UnitLvUpGuideLink();
    ASSERT_EQ(inv->currentTab(), Tab::EtcIt);
    inv->set_ItemInfo(M::EtcIt, 1);
    user().set_UpdateEtcItem(1, 2);
    // The callback gets only the id and reads the count from the account, so the account must be
    // updated first. With 2 left the icon and the selection stay; with 0 the icon goes and item 2
    // is selected.
    inv->EtcItemRefreshDel(1);
    EXPECT_EQ(Icon(inv, M::EtcIt, 1)->have(), 2);
    EXPECT_EQ(inv->m_nCurrentItemIndex, 1);
    user().set_UpdateEtcItem(1, 0);
    inv->EtcItemRefreshDel(1);
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"35:2"}));
    EXPECT_EQ(inv->m_nCurrentItemIndex, 2);

    // A later showing rebuilds from the account at once, on the same tab.
    user().set_UpdateEtcItem(9, 5);
    inv->BringIn();
    EXPECT_EQ(inv->currentTab(), Tab::EtcIt);
    EXPECT_EQ(Shown(inv), (std::vector<std::string>{"35:2", "35:9"}));
    Frames(1);  // the icon used up above goes at the frame's end
    // Six icons are expected here, the any-hero stones, two heroes, two etc items and one alchemy
    // stone, which with the cursor makes seven children. Counting before the frame ends would
    // still find the destroyed icon.
    EXPECT_EQ(inv->m_InvenTr->childCount(), int(inv->items().size()) + 1);  // the icons and the cursor
}

}  // namespace
