/*
 * Shows one shop tab at a time as a grid of rows to buy, and keeps the rows of visited tabs hidden
 * for a quick return. set_ShopTab makes a tab current, and load_ItemList shows its cached rows or
 * requests them; ItemListReceiveDel then rebuilds the tab and calls load_ItemList again. Replies
 * remember the tab they were asked for and are dropped if another one is current by then. A row
 * handles its own touch and purchase and calls back to the screen when the server reports it gone.
 * Update runs the countdown, and at its end empties the caches of all tabs.
 */
#include "shop/shops/screens/UI_LobbyShop.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/items/LobbyShopLink.h"
#include "shop/shops/screens/ShopIcons.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

// The ResultCode of a failed purchase that takes the row off the list. Other codes leave the row
// in place.
constexpr int32_t kResultSoldOut = 628;
constexpr const char* kTabOn = "Shop_Titletag_01_on";
constexpr const char* kTabOff = "Shop_Titletag_01_off";

// An index outside the table gives an empty name; a negative one becomes a huge size_t and ends up
// there too.
std::string CurrencySprite(MoneyType type) {
    const size_t i = size_t(type);
    return i < TextData::UserPointSpriteName.size() ? TextData::UserPointSpriteName[i] : std::string();
}

// The value of the event behind the index, or nothing if there is no index or no data for it.
// Nothing and 0 differ: set_Data would multiply the quantity by a 0.
std::optional<int32_t> Running(std::optional<int32_t> index) {
    if (!index) return std::nullopt;
    const SysOpConEvtData* c = EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, *index);
    if (!c) return std::nullopt;
    return c->conVal;
}

}  // namespace

// ================================================================ a row

int64_t ShopListItem::UnitPrice(MoneyType itemType, int32_t itemId, MoneyType currency) {
    const TableDataManager& tables = TableDataManager::instance();
    const bool gold = currency == MoneyType::Gold;
    // Only gold is told apart for the table prices; any other currency reads the storeGoBell or
    // goBell column. SoStn items use fixed prices and are the one case that treats GoBell
    // differently from the remaining currencies. A missing table row or an unlisted item type
    // gives 0.
    switch (itemType) {
        case MoneyType::SoStn:
            if (gold) return DefineClass::UNIT_PRICE_BUY_GOLD_PRICE;
            return currency == MoneyType::GoBell ? DefineClass::UNIT_PIECE_BUY_DIA_PRICE : DefineClass::UNIT_PIECE_BUY_OTHER_PRICE;
        case MoneyType::PmtMtr:
            if (const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(itemId))
                return gold ? row->storeGold : row->storeGoBell;
            return 0;
        case MoneyType::UpMtr:
            // The price hangs on the material's grade, not on the material itself, so two
            // materials of the same grade cost the same per unit.
            if (const EquipmentMatTableData* mat = tables.get_EquipmentMatTableData(itemId))
                if (const EquipmentEvolutionTableData* row = tables.get_EquipmentEvolutionTableData(EquipmentGrade(mat->gradeNum)))
                    return gold ? row->gold : row->goBell;
            return 0;
        case MoneyType::EtcIt:
            if (const EtcItemTableData* row = tables.get_EtcItemTableData(itemId)) return gold ? row->storeGold : row->storeGoBell;
            return 0;
        default: return 0;
    }
}

// Fills a freshly made row from one list entry. On false the caller must release and destroy the
// row; at that point no icon has been made and no touch handler is attached.
bool ShopListItem::set_Data(ShopType shopType, const ShopEntry& entry, DeleteDel del) {
    eng::Object* r = object();
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "BuyBtn");
    m_DetailBtn = ui::Part<tk::TouchItem>(r, "DetailBtn");
    m_IconTr = ui::Part(r, "IconTr");
    m_HeroFrame = ui::Part(r, "HeroFrame");
    m_TitleBack = ui::Part(r, "TitleBack");
    m_EventMark = ui::Part(r, "EventMark");
    m_SoldOut = ui::Part(r, "SoldOut");
    m_NameText = ui::Part<tk::TextMesh>(r, "NameText");
    m_PriceText = ui::Part<tk::TextMesh>(r, "PriceText");
    m_PriceIcon = ui::Part<tk::Sprite>(r, "PriceIcon");

    m_ShopType = shopType;
    m_nShopIdx = entry.shopIdx;
    m_ItemType = entry.itemType;
    m_nItemId = entry.itemId;
    m_nQuantity = entry.quantity;
    m_Currency = entry.currency;
    m_nItemKind = entry.itemKind;
    // The discount arrives in ten-thousandths: 2500 becomes 0.25.
    m_fDiscountRate = float(entry.discount) / 10000.f;
    m_fMultiple = float(entry.multiple);
    EventItemDeleteDel = std::move(del);

    const std::optional<int32_t> bonus = Running(UI_LobbyShop::BonusConstant(shopType));
    const std::optional<int32_t> sale = Running(UI_LobbyShop::SaleConstant(shopType));
    // A running bonus multiplies the amount shown: 10 pieces with a value of 2 become 20. The
    // product is formed in 64 bits and held between 0 and the int maximum.
    if (bonus) m_nQuantity = int32_t(std::clamp<int64_t>(int64_t(entry.quantity) * *bonus, 0, std::numeric_limits<int32_t>::max()));
    // The price is worked out from entry.quantity, the amount before the bonus, so the extra
    // pieces do not raise it.
    const int64_t price = shoplist::Price(UnitPrice(entry.itemType, entry.itemId, entry.currency), entry.multiple,
                                          m_fDiscountRate, entry.quantity, sale);
    // The price is kept and sent as a 32-bit number. One that does not fit drops the row, as a cut
    // value would show and send a wrong price.
    if (price < 0 || price > std::numeric_limits<int32_t>::max()) {
        platform::Log::Warning("ItemLst: row of slot " + std::to_string(entry.shopIdx) + " skipped: price " + std::to_string(price));
        return false;
    }
    m_nPrice = int32_t(price);

    if ((m_Icon = UIManager::instance().MakeItemIconObj(m_IconTr.get(), {0.f, 0.f, 0.f}))) {
        m_Icon->object()->transform().setLocalScale(eng::Vector3::one());
        m_Icon->set_IconData(m_ItemType, m_nItemId);
        m_Icon->set_HaveNum(m_nQuantity);
        shopicons::FitCount(m_Icon.get());
    }
    const TableDataManager& tables = TableDataManager::instance();
    std::string name;
    switch (m_ItemType) {
        case MoneyType::SoStn:
            if (const UnitTableData* row = tables.get_UnitTable(m_nItemId)) name = row->name;
            break;
        case MoneyType::PmtMtr:
            if (const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(m_nItemId)) name = row->name;
            break;
        case MoneyType::UpMtr:
            if (const EquipmentMatTableData* row = tables.get_EquipmentMatTableData(m_nItemId)) name = row->name;
            break;
        case MoneyType::EtcIt:
            if (const EtcItemTableData* row = tables.get_EtcItemTableData(m_nItemId)) name = row->name;
            break;
        default: break;
    }
    // An id without a table row leaves the label as the layout made it.
    if (!name.empty()) ui::SetText(m_NameText, name);
    const bool stone = m_ItemType == MoneyType::SoStn;
    ui::Show(m_HeroFrame, stone);
    ui::Show(m_TitleBack, !stone);
    ui::Show(m_DetailBtn, stone);
    ui::Show(m_EventMark, m_nItemKind == 1);
    ui::SetSprite(m_PriceIcon, CurrencySprite(m_Currency));
    ui::SetText(m_PriceText, std::to_string(m_nPrice));
    // A quantity of 0 in the list means the slot is already bought. The entry's own number is
    // tested, not the one changed by the bonus. Such a row still appears, with its mark, and
    // BuyItem refuses it.
    m_bBuyFlg = entry.quantity == 0;
    ui::Show(m_SoldOut, m_bBuyFlg);

    // Press and release are taken separately because the row lies in a scroll area: a finger that
    // drags the list must not buy when it lifts.
    if (m_BuyBtn) {
        m_BuyBtn->AddPress(ui::Reply(this, &ShopListItem::Touch_Down));
        m_BuyBtn->AddRelease(ui::Reply(this, &ShopListItem::Touch_Release));
    }
    ui::Bind(m_DetailBtn, this, &ShopListItem::pop_UnitDetailInfo);
    return true;
}

void ShopListItem::Release() {
    if (m_Icon) m_Icon->Release();
}

void ShopListItem::Touch_Down() {
    m_PressPos = eng::Input::instance().mousePosition();
    m_bPressed = true;
}

// Only sideways movement counts, the direction in which the list scrolls. Once the distance
// reaches kDragCancel the press is lost for good, even if the finger returns to where it started.
void ShopListItem::Update() {
    if (!m_bPressed) return;
    if (std::fabs(eng::Input::instance().mousePosition().x - m_PressPos.x) >= kDragCancel) m_bPressed = false;
}

void ShopListItem::Touch_Release() {
    // Checks the distance once more, so that movement since the last frame still cancels the
    // purchase.
    Update();
    const bool tapped = m_bPressed;
    m_bPressed = false;
    if (tapped && !m_bTouchLock) BuyItem();
}

void ShopListItem::BuyItem() {
    if (m_bBuyFlg) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(30));
        platform::Log::Warning("m_bBuyFlg");
        return;
    }
    NetManager& net = NetManager::instance();
    // The check covers the request kind, not this row, so a purchase under way on one row also
    // holds back the others.
    if (net.IsPending(NetRequest::BuyItem)) return;
    // The balance is checked locally before sending; the second reply handler deals with a
    // purchase that fails after that.
    if (!UserMain::instance().checkPlayerPoint(m_Currency, m_nPrice)) return;
    net.SendBuyItem(m_ShopType, m_nShopIdx, m_nPrice, ui::Reply(this, &ShopListItem::BuyItemReceiveDel),
                    ui::Reply(this, &ShopListItem::EventItemDeleteReceiveDel));
}

void ShopListItem::BuyItemReceiveDel(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    // The item count is taken over only if the reply names this row's item.
    if (JsonDecode::toInt("ItIdx", reply) == m_nItemId)
        user.updateSeverPoint(m_ItemType, m_nItemId, JsonDecode::toLong("BuyItCnt", reply));
    // A second balance is optional, and the reply itself says which type it belongs to.
    if (JsonDecode::has(reply, "ItTp"))
        user.updateSeverPoint(MoneyType(JsonDecode::toInt("ItTp", reply)), JsonDecode::toLong("ItNum", reply));
    ui::SetText(m_PriceText, "0");
    // From here on BuyItem answers with a message. The row keeps its place until the list is
    // rebuilt.
    m_bBuyFlg = true;
    ui::Show(m_SoldOut, true);
    if (eng::Object* mark = m_SoldOut.get()) {
        tk::PunchRotation::Play(mark, {0.f, 0.f, 360.f}, kSoldOutPop);
        tk::ScaleTo::Play(mark, eng::Vector3::zero(), eng::Vector3::one(), kSoldOutPop, tk::ValueCurve::Spring);
    }
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    SoundManager::instance().PlaySound(SoundIndex::SoldOut);
}

void ShopListItem::EventItemDeleteReceiveDel(const JsonValue& reply) {
    if (JsonDecode::toInt("ResultCode", reply) != kResultSoldOut) return;
    // Must stay the last step: the screen's callback destroys this row, so no member may be
    // touched afterwards.
    if (EventItemDeleteDel) EventItemDeleteDel(this);
}

// Leaves exactly one of the two selections set before the window opens. A unit that is missing or
// has an evolution number of 0 is passed on by id in SelectedUnsummonedUnit, any other as the unit
// itself in SelectedUnit.
void ShopListItem::pop_UnitDetailInfo() {
    if (m_ItemType != MoneyType::SoStn) return;
    GameData::SelectedUnsummonedUnit = 0;
    GameData::SelectedUnit = UserMain::instance().get_UnitData(m_nItemId);
    if (!GameData::SelectedUnit || GameData::SelectedUnit->m_nEvolutionNum == 0) {
        GameData::SelectedUnit = nullptr;
        GameData::SelectedUnsummonedUnit = m_nItemId;
    }
    UIManager::instance().addUIMenu(UI_InfoType::SoStone_NaviWindow);
}

// Negative means a comes first. Event items lead, then sale items, then SoStn items, and within a
// group the higher slot number wins: of two plain rows in slots 2 and 5, slot 5 is shown first.
int ShopListItemCompare::Compare(const ShopListItem& a, const ShopListItem& b) {
    if (a.isEventItem() != b.isEventItem()) return a.isEventItem() > b.isEventItem() ? -1 : 1;
    if (a.isSale() != b.isSale()) return a.isSale() ? -1 : 1;
    const bool sa = a.itemType() == MoneyType::SoStn, sb = b.itemType() == MoneyType::SoStn;
    if (sa != sb) return sa ? -1 : 1;
    if (a.shopIDX() != b.shopIDX()) return a.shopIDX() > b.shopIDX() ? -1 : 1;
    return 0;
}

// ================================================================ the screen

int UI_LobbyShop::get_TabIndex(ShopType type) {
    for (int i = 0; i < m_nShopNum; ++i)
        if (kTabShops[size_t(i)] == type) return i;
    // Falling back to 0 keeps the result usable as an index into the per-tab arrays.
    platform::Log::Error("Unkown get_TapIndex:" + std::to_string(int(type)));
    return 0;
}

// Names the event constant that raises a shop's amounts; SaleConstant does the same for its
// prices. Rows and tab badges both use the pair, so a new shop needs a case in each. A shop
// without a case simply has no event.
std::optional<int32_t> UI_LobbyShop::BonusConstant(ShopType type) {
    switch (type) {
        case ShopType::NormalShop: return int32_t(Con_Nomal_Idx::SPP_GBL);
        case ShopType::SoStnShop: return int32_t(Con_Nomal_Idx::SPP_SOSTN);
        case ShopType::RankShop: return int32_t(Con_Nomal_Idx::SPP_ACTPW);
        case ShopType::ElbaShop: return int32_t(Con_Nomal_Idx::SPP_REDCO);
        case ShopType::GuildShop: return int32_t(Con_Nomal_Idx::SPP_BLKCO);
        default: return std::nullopt;
    }
}

std::optional<int32_t> UI_LobbyShop::SaleConstant(ShopType type) {
    switch (type) {
        case ShopType::NormalShop: return int32_t(Con_Nomal_Idx::SP_SALE_GBL);
        case ShopType::SoStnShop: return int32_t(Con_Nomal_Idx::SP_SALE_SOSTN);
        case ShopType::RankShop: return int32_t(Con_Nomal_Idx::SP_SALE_ACTPW);
        case ShopType::ElbaShop: return int32_t(Con_Nomal_Idx::SP_SALE_REDCO);
        case ShopType::GuildShop: return int32_t(Con_Nomal_Idx::SP_SALE_BLKCO);
        default: return std::nullopt;
    }
}

// The first showing looks up the parts, picks the shop and loads it. Later showings keep the tab
// and its rows, and only refresh the badges and the top bar, apart from the one shop handled in
// the second branch.
void UI_LobbyShop::BringIn() {
    UIBase::BringIn();
    UIManager::instance().hide_BotBtn(true);
    if (!m_bFirstShown) {
        m_bFirstShown = true;
        eng::Object* r = object();
        for (int i = 0; i < m_nShopNum; ++i) {
            const std::string tab = "TabBar/Tab" + std::to_string(i);
            m_TabBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, tab);
            m_TabTitle[size_t(i)] = ui::Part<tk::Sprite>(r, tab + "/Title");
            // The index is captured by value, since the loop variable is gone when a tab is
            // pressed.
            ui::Bind(m_TabBtn[size_t(i)], this, [i](UI_LobbyShop& s) { s.set_ShopType(i); });
        }
        m_ScrollArea = ui::Part<tk::ScrollArea>(r, "ShopScroll");
        m_ListTr = ui::Part(r, "ShopScroll/ShopListTr");
        m_RefreshTimeObj = ui::Part(r, "RefreshTimeObj");
        m_RefreshTimeText = ui::Part<tk::TextMesh>(r, "RefreshTimeObj/RefreshTimeText");
        m_RefreshBtn = ui::Part<tk::TouchItem>(r, "RefreshBtn");
        m_RefreshPriceText = ui::Part<tk::TextMesh>(r, "RefreshBtn/RefreshPriceText");
        m_RefreshPriceIcon = ui::Part<tk::Sprite>(r, "RefreshBtn/RefreshPriceIcon");
        ui::Bind(m_RefreshBtn, this, &UI_LobbyShop::refresh_ItemList);

        const TableDataManager& tables = TableDataManager::instance();
        const int32_t level = UserMain::instance().playerLv();
        // The starting shop is the first of types 1 to 7 whose opening level the player has
        // reached. If none qualifies, m_ShopType keeps the value it had.
        for (int t = 1; t <= 7; ++t)
            if (const ShopTableData* row = tables.get_ShopTableData(ShopType(t)); row && level >= row->openTeamLv()) {
                m_ShopType = ShopType(t);
                break;
            }
        // Only the four shops named here override the choice above. Opening without arguments, or
        // for the normal shop, leaves it as it is.
        const ShopType selected = takeOpenArgs<Args>().value_or(Args{}).shop;
        if (selected == ShopType::SoStnShop || selected == ShopType::GuildShop || selected == ShopType::ElbaShop ||
            selected == ShopType::RankShop)
            m_ShopType = selected;
        // Every cache is emptied before the tab is set, so load_ItemList finds nothing to show and
        // asks the server.
        ClearAll();
        set_ShopTab();
        if (UserMain::instance().check_SellItem())
            PopUpManager::instance().addPopDialog(PopUpUI::GoldItemSellPopup, PopupData(PopupType::None, std::string()));
        ThirdPartyManager::instance().sendFirstTimeExperience(25);
    } else if (m_ShopType == ShopType::SoStnShop && !NetManager::instance().IsPending(NetRequest::ItemLst)) {
        // This shop's list is requested again at each return, even when rows are cached; they stay
        // visible until the reply replaces them. The tab number is copied for the reply to
        // compare: asked on tab 1 and answered on tab 2, it is dropped.
        const int tab = m_nTabIdx;
        NetManager::instance().SendLoadItemList(m_ShopType, ui::Reply(this, [tab](UI_LobbyShop& s, const JsonValue& reply) {
                                                    if (tab == s.m_nTabIdx) s.ItemListReceiveDel(reply);
                                                }));
    }
    set_Badges();
    set_TopUI();
}

void UI_LobbyShop::set_Badges() {
    EventManager& events = EventManager::instance();
    size_t k = 0;
    // The first pass places the bonus icons, the second the sale icons. k runs on through both, so
    // with n tabs the sale icon of tab i sits in slot n + i. It advances in the loop header, which
    // keeps the slots aligned when a tab is skipped.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < m_nShopNum; ++i, ++k) {
            const ShopType shop = kTabShops[size_t(i)];
            const std::optional<int32_t> index = pass == 0 ? BonusConstant(shop) : SaleConstant(shop);
            eng::Object* parent = ui::ObjectOf(m_TabBtn[size_t(i)]);
            if (!index || !parent) continue;
            const eng::Vector3 at = pass == 0 ? eng::Vector3{26.f, 14.f, -1.f} : eng::Vector3{41.f, 34.f, -1.f};
            // The icon of the last call is handed in and its slot takes whatever comes back, so
            // repeated calls do not lose track of it.
            dic_evtIconObj[k] = eng::Ref<eng::Object>(
                events.set_SysOpEventIcon(*index, dic_evtIconObj[k].get(), parent, at, eng::Vector3::one()));
        }
}

void UI_LobbyShop::set_TopUI() {
    TopUIType top = TopUIType::None;
    switch (m_ShopType) {
        case ShopType::NormalShop: top = TopUIType::GoBell_Gold_WtBell; break;
        case ShopType::SoStnShop: top = TopUIType::GoBell_Gold_SvBell; break;
        case ShopType::RankShop: top = TopUIType::GoBell_Gold_ActPw; break;
        case ShopType::ElbaShop: top = TopUIType::GoBell_Gold_RedCo; break;
        case ShopType::GuildShop: top = TopUIType::GoBell_Gold_BlkCo; break;
        // A shop without a matching bar leaves the top bar unchanged.
        default: return;
    }
    UIManager::instance().set_AllUI(top);
}

// The handler of the tab buttons. A refused shop returns before m_ShopType changes, so the current
// tab stays fully intact. Pressing the current tab does nothing.
void UI_LobbyShop::set_ShopType(int tab) {
    if (tab < 0 || tab >= m_nShopNum) return;
    const ShopType shop = kTabShops[size_t(tab)];
    if (shop == m_ShopType) return;
    // The normal shop skips the opening check and needs no table row here.
    if (shop != ShopType::NormalShop) {
        const ShopTableData* row = TableDataManager::instance().get_ShopTableData(shop);
        if (!row) return;
        if (!row->check_ShopOpen()) {
            PopUpManager& pop = PopUpManager::instance();
            // This shop gets its own message; the others name the level at which they open.
            if (shop == ShopType::SoStnShop) pop.addTimePopDialog(TextData::PopUpText.get(40), true);
            else pop.addTimePopDialog(StringFormat(TextData::PopUpText.get(4), row->openTeamLv()), true);
            return;
        }
    }
    m_ShopType = shop;
    set_ShopTab();
}

void UI_LobbyShop::set_ShopTab() {
    // Set first, because the caches, the loading and the test for late replies all go by
    // m_nTabIdx.
    m_nTabIdx = get_TabIndex(m_ShopType);
    for (int i = 0; i < m_nShopNum; ++i) {
        const bool on = i == m_nTabIdx;
        if (eng::Object* tab = ui::ObjectOf(m_TabBtn[size_t(i)])) {
            const float s = on ? 1.f : 0.9f;
            tab->transform().setLocalScale({s, s, 1.f});
        }
        ui::SetSprite(m_TabTitle[size_t(i)], on ? kTabOn : kTabOff);
    }
    // Hides the rows of every tab, and load_ItemList then shows those of the current one again.
    for (const auto& cache : m_ItemList)
        for (const eng::Ref<ShopListItem>& row : cache) ui::Show(row, false);
    if (m_ScrollArea) {
        m_ScrollArea->contentHeight = 0.f;
        m_ScrollArea->SetScroll(0.f);
    }
    ui::Show(m_RefreshTimeObj, true);
    ui::Show(m_RefreshBtn, true);
    // Must come before load_ItemList, which takes the rotation time and the refresh price from it.
    m_ShopData = TableDataManager::instance().get_ShopTableData(m_ShopType);
    load_ItemList();
}

// The length is the number of columns times their spacing. Adding 1 before the whole-number
// division counts a half-filled column: with a MAX_HEI of 2, 5 rows take 3 columns.
void UI_LobbyShop::SetContentLength() {
    if (m_ScrollArea)
        m_ScrollArea->contentHeight = WID_TERM * float((int(m_ItemList[size_t(m_nTabIdx)].size()) + 1) / MAX_HEI);
}

void UI_LobbyShop::load_ItemList() {
    const size_t tab = size_t(m_nTabIdx);
    // There are three cases: cached rows are shown, a tab not yet loaded is requested, and a tab
    // loaded with an empty list does neither. Without m_bLoaded an empty list would be requested
    // over and over, since its reply leads back here.
    if (!m_ItemList[tab].empty()) {
        for (const eng::Ref<ShopListItem>& row : m_ItemList[tab]) ui::Show(row, true);
        SetContentLength();
    } else if (!m_bLoaded[tab] && !NetManager::instance().IsPending(NetRequest::ItemLst)) {
        const int asked = m_nTabIdx;
        NetManager::instance().SendLoadItemList(m_ShopType, ui::Reply(this, [asked](UI_LobbyShop& s, const JsonValue& reply) {
                                                    if (asked == s.m_nTabIdx) s.ItemListReceiveDel(reply);
                                                }));
    }
    set_TopUI();
    if (m_ShopData) {
        m_RefreshCheckTime = shoplist::NextRotation(TimeManager::GameNow(), m_ShopData->baseTime(), m_ShopData->resetTerm());
        m_bUpdateFlag = true;
        // Lets the next Update write the countdown at once instead of a second later.
        fRunTime = 1.f;
        ui::SetSprite(m_RefreshPriceIcon, CurrencySprite(m_ShopData->resetType()));
        // The price depends on how often this tab has been refreshed, a count that make_ShopList
        // reads from the reply.
        ui::SetText(m_RefreshPriceText, std::to_string(m_ShopData->get_ResetNum(m_nRefreshCount[tab])));
    }
}

// A paid refresh of the current tab. It is held back while a refresh or a list request is under
// way, and given up if the player cannot pay the current price.
void UI_LobbyShop::refresh_ItemList() {
    if (!m_ShopData) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::RsShop) || net.IsPending(NetRequest::ItemLst)) return;
    if (!UserMain::instance().checkPlayerPoint(m_ShopData->resetType(), m_ShopData->get_ResetNum(m_nRefreshCount[size_t(m_nTabIdx)])))
        return;
    // Makes the next accepted list play the refresh sound; ItemListReceiveDel clears it, so
    // ordinary loads stay silent.
    bRefreshSound = true;
    const int asked = m_nTabIdx;
    net.SendRefreshItemList(m_ShopType, ui::Reply(this, [asked](UI_LobbyShop& s, const JsonValue& reply) {
                                if (asked == s.m_nTabIdx) s.ItemListReceiveDel(reply);
                            }));
}

// Serves both plain loads and paid refreshes. The order matters: ClearTab resets the loaded mark
// that make_ShopList sets, and load_ItemList comes last because it needs the new rows and the new
// refresh count.
void UI_LobbyShop::ItemListReceiveDel(const JsonValue& reply) {
    if (bRefreshSound) SoundManager::instance().PlaySound(SoundIndex::skillGaugeEffectSound);
    bRefreshSound = false;
    if (JsonDecode::has(reply, "ItTp"))
        UserMain::instance().updateSeverPoint(MoneyType(JsonDecode::toInt("ItTp", reply)), JsonDecode::toLong("ItNum", reply));
    ClearTab(m_nTabIdx);
    make_ShopList(reply);
    load_ItemList();
}

void UI_LobbyShop::make_ShopList(const JsonValue& reply) {
    const size_t tab = size_t(m_nTabIdx);
    m_nRefreshCount[tab] = JsonDecode::toInt("RsCnt", reply);
    // Set before any row is made, so that a list with no entries also counts as loaded.
    m_bLoaded[tab] = true;
    for (const ShopEntry& entry : shoplist::ReadList(reply)) {
        eng::Object* o = tk::Layouts::Instantiate(ShopListItem::kLayout);
        // Without the layout no further row could be made either, so the loop ends.
        if (!o) break;
        o->SetParent(m_ListTr.get(), false);
        o->setName("Slot" + std::to_string(entry.shopIdx));
        auto* row = o->GetComponent<ShopListItem>();
        // A row that refuses its entry is removed alone; the remaining entries are still built.
        if (!row || !row->set_Data(m_ShopType, entry, ui::Reply(this, &UI_LobbyShop::delete_EventItemList))) {
            if (row) row->Release();
            eng::Object::Destroy(o);
            continue;
        }
        m_ItemList[tab].push_back(row);
    }
    set_ShopList();
    if (onTrace) onTrace("shop: " + std::to_string(int(m_ShopType)) + " " + std::to_string(m_ItemList[tab].size()) + " rows");
}

void UI_LobbyShop::set_ShopList() {
    std::vector<eng::Ref<ShopListItem>>& rows = m_ItemList[size_t(m_nTabIdx)];
    // Sorted as pointers, each handle read once: a comparison cannot meet a row that is gone.
    std::vector<ShopListItem*> live;
    live.reserve(rows.size());
    // Rows that no longer exist drop out here, and the list is written back without them.
    for (const eng::Ref<ShopListItem>& ref : rows)
        if (ShopListItem* row = ref.get()) live.push_back(row);
    std::stable_sort(live.begin(), live.end(), ShopListItemCompare());
    rows.assign(live.begin(), live.end());
    // Rows fill downwards, then to the right. With a MAX_HEI of 2, index 3 gives column 1 and the
    // second place in it, so x is START_X + WID_TERM and y is START_Y - HEI_TERM.
    for (size_t i = 0; i < live.size(); ++i)
        live[i]->transform().setLocalPosition(
            {START_X + WID_TERM * float(i / MAX_HEI), START_Y - HEI_TERM * float(i % MAX_HEI), 0.f});
    SetContentLength();
}

// Takes out the row that failed as gone. It searches the current tab by slot number, and
// set_ShopList then moves the others up to close the gap.
void UI_LobbyShop::delete_EventItemList(ShopListItem* row) {
    std::vector<eng::Ref<ShopListItem>>& rows = m_ItemList[size_t(m_nTabIdx)];
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        // The plain pointer is taken before the erase, which removes the handle but not the row
        // itself.
        ShopListItem* gone = it->get();
        if (!gone || gone->shopIDX() != row->shopIDX()) continue;
        rows.erase(it);
        gone->Release();
        eng::Object::Destroy(gone->object());
        break;
    }
    set_ShopList();
}

// Destroys a tab's rows and clears its loaded mark, so the next load_ItemList on it asks the
// server again.
void UI_LobbyShop::ClearTab(int tab) {
    for (const eng::Ref<ShopListItem>& ref : m_ItemList[size_t(tab)]) {
        ShopListItem* row = ref.get();
        if (!row) continue;
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_ItemList[size_t(tab)].clear();
    m_bLoaded[size_t(tab)] = false;
}

void UI_LobbyShop::ClearAll() {
    for (int i = 0; i < m_nShopNum; ++i) ClearTab(i);
}

void UI_LobbyShop::Update() {
    if (!m_bFirstShown) return;
    fRunTime += eng::Engine::instance().deltaTime();
    // The work below runs about once a second, not every frame.
    if (fRunTime < 1.f) return;
    fRunTime = 0.f;
    const eng::DateTime now = TimeManager::GameNow();
    ui::SetText(m_RefreshTimeText, shoplist::CountdownText(m_RefreshCheckTime - now));
    if (!m_bUpdateFlag || now < m_RefreshCheckTime) return;
    // Moves on from the old deadline, not from now, and by a term of at least 1, so it advances
    // even for a term of 0. With shop data present, load_ItemList then works the time out anew
    // from the base time.
    if (m_ShopData) m_RefreshCheckTime = m_RefreshCheckTime + eng::TimeSpan(0, std::max(1, m_ShopData->resetTerm()), 0, 0);
    // Empties all tabs, not just the current one; the hidden ones are requested again when they
    // are next opened.
    ClearAll();
    load_ItemList();
    PopUpManager::instance().addTimePopDialog(TextData::ShopUIText.get(1));
}

void UI_LobbyShop::backPopUp() {
    UIBase::backPopUp();
    for (auto& cache : m_ItemList) {
        // Rows are released and forgotten, but not destroyed here as they are in ClearTab.
        for (const eng::Ref<ShopListItem>& ref : cache)
            if (ShopListItem* row = ref.get()) row->Release();
        cache.clear();
    }
}

// ================================================================ layouts

void RegisterLobbyShopLayouts() {
    using tk::Layouts;
    // The names here are the paths BringIn looks up, and the tab numbers must run from 0 in the
    // order of kTabShops.
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::LobbyShopUI), [] {
        eng::Object* root = eng::Object::Create("UI_LobbyShop");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, 2.f}, 1020, 560);
        eng::Object* bar = Layouts::Node(root, "TabBar", {0.f, 195.f, -1.f});
        for (int i = 0; i < UI_LobbyShop::m_nShopNum; ++i) {
            // Tabs stand 200 apart starting at -400, so tab 2 is in the middle at 0.
            eng::Object* tab = Layouts::Button(bar, "Tab" + std::to_string(i), {-400.f + 200.f * float(i), 0.f, 0.f}, 190.f, 56.f);
            Layouts::SpriteNode(tab, "Title", kTabOff, {0.f, 0.f, 0.5f}, 190, 56);
            Layouts::Caption(tab, "Caption", {0.f, 0.f, -0.5f},
                             TextData::ShopTypeText.get(int(UI_LobbyShop::kTabShops[size_t(i)])));
        }
        eng::Object* scroll = Layouts::Node(root, "ShopScroll", {0.f, -45.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->horizontal = true;
        area->width = 1000.f;
        area->height = 420.f;
        area->setContent(Layouts::Node(scroll, "ShopListTr"));
        eng::Object* time = Layouts::Node(root, "RefreshTimeObj", {-300.f, -280.f, -1.f});
        Layouts::Caption(time, "RefreshTimeText");
        eng::Object* refresh = Layouts::Button(root, "RefreshBtn", {300.f, -280.f, -1.f}, 220.f, 56.f, "CommonButton_02_off");
        Layouts::SpriteNode(refresh, "RefreshPriceIcon", CurrencySprite(MoneyType::GoBell), {-40.f, 0.f, -0.5f}, 36, 36);
        Layouts::Label(refresh, "RefreshPriceText", {-15.f, 0.f, -0.5f});
        root->AddComponent<UI_LobbyShop>();
        return root;
    });
    Layouts::Register(ShopListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("ShopListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 240, 180);
        // In front of the item icon, which would take the touch for its own details.
        Layouts::Button(root, "BuyBtn", {0.f, 0.f, -5.f}, 240.f, 180.f);
        Layouts::SpriteNode(root, "HeroFrame", "Common_HeroFrame", {0.f, 42.f, -0.2f}, 100, 100);
        Layouts::Node(root, "IconTr", {0.f, 42.f, -0.5f});
        Layouts::SpriteNode(root, "TitleBack", "Shop_TitleBack", {0.f, -50.f, -0.2f}, 220, 26);
        Layouts::Caption(root, "NameText", {0.f, -50.f, -1.f});
        Layouts::SpriteNode(root, "PriceIcon", CurrencySprite(MoneyType::Gold), {-40.f, -76.f, -1.f}, 24, 24);
        Layouts::Label(root, "PriceText", {-15.f, -66.f, -1.f});
        Layouts::SpriteNode(root, "EventMark", "Shop_EventMark", {-95.f, 70.f, -1.f}, 40, 30);
        // At z -6 it lies in front of the buy button at -5, which covers the whole row and would
        // otherwise take its touches.
        Layouts::Button(root, "DetailBtn", {95.f, 70.f, -6.f}, 40.f, 40.f, "Common_Info");
        // Starts inactive; set_Data or a finished purchase turns it on.
        Layouts::SpriteNode(root, "SoldOut", "Shop_SoldOut", {0.f, 10.f, -2.f}, 200, 70)->SetActive(false);
        root->AddComponent<ShopListItem>();
        return root;
    });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("shop/UI_LobbyShop", &RegisterLobbyShopLayouts);
// Sets the link's open function during static initialisation. The comma expression ends in true
// only to give the constant a value. The shop passed in reaches BringIn as the screen's opening
// arguments.
const bool kShopLink =
    (LobbyShopLink::open = [](ShopType shop) { UIManager::instance().Open<UI_LobbyShop>({shop}); }, true);
}  // namespace
