/*
 * Fills the shop window with one row per table good, sells a good on a tap and keeps the countdown
 * running. BringIn binds the parts, draws the countdown and builds the rows; LateUpdate then feeds
 * frame time to RefreshTime, which asks for a new bought list once the period is over. Bought
 * slots and the period's end are held by ChallengeTowerManager, so a row asks it instead of
 * keeping a flag. A reply may find its row or window gone, so the callbacks reach those through a
 * checked Ref. The layout builders make the nodes that both Bind methods look up by name.
 */
#include "modes/tower/screens/ChallengeTowerShop.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "toolkit/Grid.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

ChallengeTowerManager& Tower() { return ChallengeTowerManager::instance(); }

constexpr int32_t kTitleText = 17, kRefreshText = 18;  // of the tower's texts
constexpr int32_t kSoldOutText = 19;                    // of the shop's texts
constexpr int32_t kBoughtToast = 30;                    // of the popup texts
constexpr size_t kHmsText = 19, kDaysText = 7;          // of the shared stat texts
constexpr int32_t kDaysHoursText = 1, kLeftText = 4;    // of the time texts
// Shared by the column count in MakeItemList and the grid's maxPerLine in BuildShop, so the scroll
// length matches the way the rows are laid out.
constexpr int32_t kRowsPerColumn = 2;

// The time left in the shop's words: hours, minutes and seconds under a day, else days and hours.
std::string LeftText(eng::TimeSpan left) {
    // Past the end the span is negative; it is held at zero, so the label stays at zero while the
    // new period's reply is awaited.
    if (left < eng::TimeSpan()) left = eng::TimeSpan();
    // 23 h 59 min still shows hours, minutes and seconds; 36 h is 1.5 days and shows 1 day and 12
    // hours, without the minutes.
    if (left.totalDays() < 1.0)
        return StringFormat(TextDataShared::StatInfoText[kHmsText], left.hours(), left.minutes(), left.seconds());
    return StringFormat(TextDataShared::StatInfoText[kDaysText], StringFormat(TextData::TimeText.get(kDaysHoursText), left.days(), left.hours()),
                        TextData::TimeText.get(kLeftText));
}

}  // namespace

// ================================================================ shop row

void ChallengeTowerShopListItem::Awake() { Bind(); }

void ChallengeTowerShopListItem::OnDestroy() { Release(); }

// Runs from Awake and from SetData, whichever comes first; the flag keeps the tap handler from
// being bound a second time.
void ChallengeTowerShopListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    TxtItemName = ui::Part<tk::TextMesh>(r, "TxtItemName");
    ItemIconTr = ui::Part(r, "ItemIconTr");
    BtnBuy = ui::Part<tk::TouchItem>(r, "BtnBuy");
    PriceObj = ui::Part(r, "BtnBuy/PriceObj");
    TxtCost = ui::Part<tk::TextMesh>(r, "BtnBuy/PriceObj/TxtCost");
    TxtAlreadyBuy = ui::Part<tk::TextMesh>(r, "BtnBuy/TxtAlreadyBuy");
    ui::Bind(BtnBuy, this, &ChallengeTowerShopListItem::OnClickBuy);
}

void ChallengeTowerShopListItem::SetData(const ChallengeTowerShopItemData& row) {
    Bind();
    // Kept by pointer, not copied: the row has to stay in place for as long as this item can be
    // tapped or redrawn.
    m_itemData = &row;
    object()->setName("Slot_" + std::to_string(row.SlotNum()));
    // Made on the first call only; a later SetData reuses the icon and just gives it new contents.
    if (!itemIconObj) itemIconObj = UIManager::instance().MakeItemIconObj(ItemIconTr.get(), eng::Vector3::zero());
    if (Item_IconObj* icon = itemIconObj.get()) {
        icon->set_IconData(row.ItTp(), row.ItIdx());
        icon->set_HaveNum(row.ItNum());
    }
    const GetItemData grant(row.ItTp(), row.ItIdx(), row.ItNum(), -1);
    ui::SetText(TxtItemName, grant.get_ItemName().value_or(std::string()));
    ui::SetText(TxtCost, std::to_string(row.ItCost()));
    ui::SetText(TxtAlreadyBuy, TextData::ShopUIText.get(kSoldOutText));
    SetPurchaseLook();
}

void ChallengeTowerShopListItem::SetPurchaseLook() {
    // With no row set the slot counts as not bought, so the price shows.
    const bool bought = m_itemData && Tower().IsAlreadyBuy(m_itemData->SlotNum());
    ui::Show(PriceObj, !bought);
    ui::Show(TxtAlreadyBuy, bought);
}

void ChallengeTowerShopListItem::OnClickBuy() {
    if (!m_itemData) return;
    const ChallengeTowerShopItemData& row = *m_itemData;
    if (Tower().IsAlreadyBuy(row.SlotNum())) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(kBoughtToast));
        return;
    }
    NetManager& net = NetManager::instance();
    // One buy at a time: a second tap while the first is out sends nothing.
    if (net.IsPending(NetRequest::ChlTwShopBuyItem)) return;
    // Stops here, with nothing sent, when the point check for the row's cost fails.
    if (!UserMain::instance().checkPlayerPoint(ChallengeTowerShopItemData::kCostType, row.ItCost())) return;
    // The callback captures the slot number by value, so it needs neither the table row nor this
    // item to finish the purchase.
    const int32_t slot = row.SlotNum();
    eng::Ref<ChallengeTowerShopListItem> self(this);
    net.SendChlTwShopBuyItem(slot, row.ItTp(), row.ItIdx(), row.ItNum(), [self, slot](const JsonValue& reply) {
        UserMain& account = UserMain::instance();
        // The new balance is read from the reply, not worked out here by subtracting the cost.
        account.updateSeverPoint(MoneyType::EternityStone, JsonDecode::toLong(JsonKey::ChallengeTowerRubyCnt, reply));
        UIManager& ui = UIManager::instance();
        ui.updatePlayerInfo(TopUIControl::UpdateUserInfo::Money);
        std::vector<GetItemData> grants;
        account.Receive_CommonGetItem(reply, &grants);
        if (!grants.empty()) ui.make_GetItemPopup(grants);
        // Recorded before the redraw below, because SetPurchaseLook asks the tower whether the
        // slot is bought. The record is made even if this row was destroyed in the meantime, and a
        // rebuilt row picks it up from there.
        Tower().PurchaseItem(slot);
        if (ChallengeTowerShopListItem* me = self.get()) me->SetPurchaseLook();
    });
}

void ChallengeTowerShopListItem::Release() {
    if (Item_IconObj* icon = itemIconObj.get()) icon->Release();
}

// ================================================================ shop

void ChallengeTowerShop::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    TxtTitle = ui::Part<tk::TextMesh>(r, "TxtTitle");
    TxtRefreshTime = ui::Part<tk::TextMesh>(r, "TxtRefreshTime");
    ItemListScroll = ui::Part<tk::ScrollArea>(r, "ItemListScroll");
    ItemListGrid = ui::Part<tk::Grid>(r, "ItemListScroll/ItemListGrid");
    BtnClose = ui::Part<tk::TouchItem>(r, "BtnClose");
}

void ChallengeTowerShop::BringIn() {
    UIBase::BringIn();
    Bind();
    // The close handler and the title are set on the first show only; the countdown and the rows
    // are renewed on every show.
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(BtnClose, this, &ChallengeTowerShop::OnClickClose);
        ui::SetText(TxtTitle, TextData::ChallengeTowerUIText.get(kTitleText));
    }
    // A full second on the clock lets the RefreshTime(0) below pass its one-second gate, so the
    // label is right at once. If the period ended while the shop was closed, that same call sends
    // the request, and its reply builds the rows again.
    m_refreshRunTime = 1.f;
    RefreshTime(0.f);
    MakeItemList();
}

void ChallengeTowerShop::MakeItemList() {
    // A second show starts over: one row per slot.
    ReleaseItemList();
    tk::Grid* grid = ItemListGrid.get();
    if (!grid) return;
    const std::vector<ChallengeTowerShopItemData>& rows = TableDataManager::instance().GetChallengeTowerShopList();
    for (const ChallengeTowerShopItemData& row : rows) {
        eng::Object* o = tk::Layouts::Instantiate(ChallengeTowerShopListItem::kLayout);
        if (!o) continue;
        o->transform().SetParent(&grid->transform(), false);
        o->transform().setLocalPosition(eng::Vector3::zero());
        ChallengeTowerShopListItem* item = o->GetComponent<ChallengeTowerShopListItem>();
        if (!item) continue;
        item->SetData(row);
        // Slot numbers must differ between table rows: the map holds one item per slot, and
        // ReleaseItemList reaches only the items in the map.
        m_itemDic[row.SlotNum()] = eng::Ref<ChallengeTowerShopListItem>(item);
    }
    // Rounds up so that a half-filled column counts: 7 goods give (7 + 2 - 1) / 2 = 4 columns, and
    // 4 * 245 = 980 units of content. An empty table gives 0.
    const size_t columns = (rows.size() + kRowsPerColumn - 1) / kRowsPerColumn;
    // The area scrolls sideways, so contentHeight takes the content's length along x, that is, its
    // width.
    if (tk::ScrollArea* area = ItemListScroll.get()) area->contentHeight = grid->cellWidth * float(columns);
    grid->Reposition();
}

void ChallengeTowerShop::ReleaseItemList() {
    for (auto& [slot, ref] : m_itemDic)
        if (ChallengeTowerShopListItem* item = ref.get()) {
            item->Release();
            // Destroyed at once, after the icon is given back, so that old rows take no cells when
            // MakeItemList refills the same grid and repositions it.
            eng::Object::DestroyImmediate(item->object());
        }
    m_itemDic.clear();
}

void ChallengeTowerShop::LateUpdate() { RefreshTime(eng::Engine::instance().deltaTime()); }

void ChallengeTowerShop::RefreshTime(float elapsed) {
    m_refreshRunTime += elapsed;
    if (m_refreshRunTime < 1.f) return;
    // Set to zero, not reduced by one: with 0.4 s frames it fires every 1.2 s. The label does not
    // drift, since the time left is taken from the game clock on each redraw.
    m_refreshRunTime = 0.f;
    const eng::DateTime now = TimeManager::GameNow();
    const eng::DateTime end = Tower().NextShopListResetTime();
    ui::SetText(TxtRefreshTime, StringFormat(TextData::ChallengeTowerUIText.get(kRefreshText), LeftText(end - now)));
    // The moment of the end itself counts as ended. The flag is down while a request is out, so
    // later ticks redraw the label but send nothing more.
    if (!m_refreshListItem || now < end) return;
    m_refreshListItem = false;
    eng::Ref<ChallengeTowerShop> self(this);
    NetManager::instance().SendChlTwShopBuyLst([self](const JsonValue& reply) {
        ChallengeTowerManager& tower = Tower();
        // A period days behind moves on by whole days at once: one request, not one a day.
        tower.MoveShopPeriodPast(TimeManager::GameNow());
        tower.SetShopBuyList(reply);
        ChallengeTowerShop* me = self.get();
        if (!me) return;
        me->m_refreshListItem = true;
        me->m_refreshRunTime = 1.f;
        me->RefreshTime(0.f);
        // Comes after SetShopBuyList, since each new row reads its bought state while it is being
        // built.
        me->MakeItemList();
    });
}

void ChallengeTowerShop::OnClickClose() { UIManager::instance().release_UI(); }

void ChallengeTowerShop::DeviceBackBtn() { OnClickClose(); }

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildShopRow() {
    eng::Object* root = eng::Object::Create("ChallengeTowerShopListItem");
    Layouts::SpriteNode(root, "Back", "Common_RowBack", {0.f, 0.f, 1.f}, 230, 220);
    // Smaller than a caption's usual size: a ticket's name carries its grades and tribe.
    Layouts::Caption(root, "TxtItemName", {0.f, 85.f, -1.f})->GetComponent<tk::TextMesh>()->setFontSize(18);
    Layouts::Node(root, "ItemIconTr", {0.f, 15.f, -1.f});
    eng::Object* buy = Layouts::Button(root, "BtnBuy", {0.f, -75.f, -1.f}, 180.f, 50.f);
    eng::Object* price = Layouts::Node(buy, "PriceObj", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(price, "CostIcon", "CommonIcon_86", {-40.f, 0.f, 0.f}, 32, 32);
    Layouts::Caption(price, "TxtCost", {15.f, 0.f, 0.f});
    eng::Object* sold = Layouts::Caption(buy, "TxtAlreadyBuy", {0.f, 0.f, -1.f});
    // Starts hidden, as for a good not yet bought; SetPurchaseLook then shows either this label or
    // PriceObj, never both.
    sold->SetActive(false);
    // Added after the children: should Awake run right here, Bind looks the parts up only once and
    // has to find them all.
    root->AddComponent<ChallengeTowerShopListItem>();
    return root;
}

eng::Object* BuildShop() {
    eng::Object* root = eng::Object::Create("ChallengeTowerShop");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, 5.f}, 1000, 540);
    Layouts::Caption(root, "TxtTitle", {0.f, 205.f, -1.f});
    Layouts::Caption(root, "TxtRefreshTime", {0.f, 170.f, -1.f});
    Layouts::Button(root, "BtnClose", {460.f, 205.f, -2.f}, 60.f, 60.f, "Common_Close");
    eng::Object* scroll = Layouts::Scroll(root, "ItemListScroll", "ItemListGrid", {0.f, -80.f, -1.f}, 980.f, 470.f);
    if (auto* area = scroll->GetComponent<tk::ScrollArea>()) area->horizontal = true;
    if (eng::Object* grid = ui::Node(scroll, "ItemListGrid")) {
        grid->transform().setLocalPosition({-370.f, 120.f, 0.f});
        auto* g = grid->AddComponent<tk::Grid>();
        g->arrangement = tk::Grid::Arrangement::Vertical;
        // The cells are 15 units larger each way than the row's 230 by 220 back, which leaves a
        // gap between neighbours.
        g->cellWidth = 245.f;
        g->cellHeight = 235.f;
        g->maxPerLine = kRowsPerColumn;
    }
    root->AddComponent<ChallengeTowerShop>();
    return root;
}

}  // namespace

void RegisterChallengeTowerShopLayouts() {
    Layouts::Register(ChallengeTowerShop::kLayout, &BuildShop);
    Layouts::Register(ChallengeTowerShopListItem::kLayout, &BuildShopRow);
}

namespace {
// Initializing this constant hands the register function to AddScreenLayouts during static
// initialization, so no other code here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("tower/ChallengeTowerShop", &RegisterChallengeTowerShopLayouts);
}  // namespace
