/*
 * Runs the cash shop screen with its four tabs and registers the layouts of the screen, its
 * product rows and the VIP level-up popup. The first BringIn binds the parts, creates the
 * StorePurchase with the screen's hooks and opens the tab; rows are made when a tab needs them and
 * are hidden, not destroyed, on a tab change. A product tap goes through listItemClickDel, with a
 * question for passes, to the purchase, which calls back RememberOffer, AfterApply and AfterToast
 * in that order. Soul-stone lists arrive from the server, and each reply ends in SoulListReceive.
 * Parts are found by node name, so the names in the layouts and in the lookups have to agree.
 */
#include "shop/store/screens/CashShopUI.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "net/NetManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "shop/store/screens/VIPShopScreens.h"
#include "shop/shops/ShopList.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/GoBellShop.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// The products the package screens sell never show here.
bool PackageProduct(MoneyType type) {
    return type == MoneyType::GrowPay || type == MoneyType::PackageCash || type == MoneyType::LevelPackage ||
           type == MoneyType::OvlPkg;
}

// Counts from 0 upwards, so the result is not negative and can serve as the upper bound of the
// clamp in updateVipInfo even when the table is empty.
int32_t TopVipLevel() {
    int32_t top = 0;
    for (const auto& [level, row] : TableDataManager::instance().Dic_VIPTable) top = std::max(top, row.vipLv());
    return top;
}

}  // namespace

namespace {
// Exists for its initialiser: InstallGoBellShopTab runs during static initialisation, and the
// comma expression then gives the constant its value.
const bool kGoBellShopTab = (InstallGoBellShopTab(&CashShopUI::goToGoBellShop), true);
// The shop from its showing to its close: the one the premium buttons switch when it is on top.
eng::Ref<CashShopUI> g_openShop;
}  // namespace

// A plain static function without a screen argument, so it finds the shop through g_openShop.
// Nothing happens when no shop is open, and set_Tab still refuses the change while a purchase is
// out.
void CashShopUI::goToGoBellShop() {
    CashShopUI* shop = g_openShop.get();
    if (!shop || shop->m_Tab == CashShopType::DiaShop) return;
    shop->set_Tab(CashShopType::DiaShop);
}

// Runs each time the screen comes to the front. Binding parts, filling fixed labels and creating
// the purchase belong to the first time; later calls renew the VIP bar on the diamond tab. The
// bottom button, the top bar and the release of popups are handled on every call.
void CashShopUI::BringIn() {
    UIBase::BringIn();
    g_openShop = this;
    UIManager::instance().hide_BotBtn(true);
    if (!m_bFirstShown) {
        m_bFirstShown = true;
        eng::Object* r = object();
        for (int i = 0; i < kTabCount; ++i) {
            // These paths match the nodes that the layout's own loop creates: TabBar/Tab0 with
            // Info0, up to TabBar/Tab3 with Info3.
            const std::string tab = "TabBar/Tab" + std::to_string(i);
            m_TabBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, tab);
            m_TabBack[size_t(i)] = ui::Part<tk::Sprite>(r, tab + "/Back");
            m_TabInfo[size_t(i)] = ui::Part(r, "Info" + std::to_string(i));
            // The index is captured by value, since the loop variable is gone by the time a tab is
            // pressed.
            ui::Bind(m_TabBtn[size_t(i)], this, [i](CashShopUI& s) { s.set_Tab(CashShopType(i)); });
        }
        m_VipTitleBack = ui::Part(r, "VipTitleBack");
        m_VipLevelText = ui::Part<tk::TextMesh>(r, "VipTitleBack/VipLevelText");
        m_VipPointText = ui::Part<tk::TextMesh>(r, "VipTitleBack/VipPointText");
        m_NextLevelText = ui::Part<tk::TextMesh>(r, "VipTitleBack/GuideObj/NextLevelText");
        m_GuideObj = ui::Part(r, "VipTitleBack/GuideObj");
        m_VipBar = ui::Part<tk::Sprite>(r, "VipTitleBack/VipBar");
        m_VipBenefitBtn = ui::Part<tk::TouchItem>(r, "VipTitleBack/VipBenefitBtn");
        m_RefreshBtn = ui::Part<tk::TouchItem>(r, "Info3/RefreshBtn");
        m_RefreshPriceIcon = ui::Part<tk::Sprite>(r, "Info3/RefreshBtn/RefreshPriceIcon");
        m_RefreshPriceText = ui::Part<tk::TextMesh>(r, "Info3/RefreshBtn/RefreshPriceText");
        m_ResetTimeText = ui::Part<tk::TextMesh>(r, "Info3/ResetTimeText");
        ui::Bind(m_RefreshBtn, this, &CashShopUI::refresh_SoulList);
        m_ScrollArea = ui::Part<tk::ScrollArea>(r, "ShopScroll");
        m_ListTr = ui::Part(r, "ShopScroll/ListTr");
        ui::SetLabel(ui::Part<tk::TextMesh>(r, "VipTitleBack/GradeLabel").get(), TextData::ShopUIText.get(14));
        ui::SetLabel(ui::Part<tk::TextMesh>(r, "Info1/DailyLabel").get(), TextData::ShopUIText.get(15));
        ui::SetLabel(ui::Part<tk::TextMesh>(r, "Info1/DailyInfoLabel").get(), TextData::ShopUIText.get(16));
        ui::SetLabel(ui::Part<tk::TextMesh>(r, "Info2/LimitLabel").get(), TextData::ShopUIText.get(17));
        ui::Bind(m_VipBenefitBtn, this, [](CashShopUI& s) {
            PopupData data(PopupType::None, std::string());
            data.set_IntDel(ui::Reply(&s, &CashShopUI::buyVIPSpShopDel));
            PopUpManager::instance().addPopDialog(PopUpUI::VIPBenefitGuide2, std::move(data));
        });

        eng::Ref<CashShopUI> self(this);
        StorePurchase::Hooks hooks;
        hooks.remember = ui::Reply(this, &CashShopUI::RememberOffer);
        hooks.afterApply = ui::Reply(this, &CashShopUI::AfterApply);
        // The purchase can outlive the screen, so this goes through a handle and not through this.
        // With the screen gone, pass is false and the text is number 63, the same as for products
        // that are not passes.
        hooks.toastText = [self] {
            CashShopUI* s = self.get();
            const bool pass = s && s->m_Purchase->product() && CashShopListItem::IsPass(s->m_Purchase->product()->itemType());
            return TextData::PopUpText.get(pass ? 64 : 63);
        };
        hooks.afterToast = ui::Reply(this, &CashShopUI::AfterToast);
        m_Purchase = StorePurchase::Make(0, std::move(hooks));
        updateVipInfo();
        ShowTab();
        EventManager::instance().set_VIPShopData();
    } else if (m_Tab == CashShopType::DiaShop) {
        updateVipInfo();
    }
    SetTopBar();
    PopUpManager::instance().releaseAllPopUp();
}

// Before the first BringIn there is no purchase, and the back key is allowed.
bool CashShopUI::Check_BackKeyEvent() { return !(m_Purchase && m_Purchase->busy()); }

// Forgets the open shop, so that goToGoBellShop no longer acts on it, and drops the row handles.
// Soul rows need Release before their handles go, as they also do in ClearSoulRows and
// delete_EventItemList.
void CashShopUI::backPopUp() {
    UIBase::backPopUp();
    g_openShop.reset();
    m_DiaRows.clear();
    m_DailyRows.clear();
    m_LimitRows.clear();
    for (const eng::Ref<ShopListItem>& ref : m_SoulRows)
        if (ShopListItem* row = ref.get()) row->Release();
    m_SoulRows.clear();
}

void CashShopUI::SetTopBar() {
    UIManager::instance().SetTopUserKind(m_Tab == CashShopType::SoStnShop ? TopUIType::GoBell_Gold_SvBell
                                                                          : TopUIType::GoBell_Gold_WtBell);
}

// A value outside the tabs, such as 4 or -1, becomes the diamond tab. Choosing the present tab
// again does nothing, so its scroll position stays, and no change is made while a purchase is out.
void CashShopUI::set_Tab(CashShopType tab) {
    if (int(tab) < 0 || int(tab) >= kTabCount) tab = CashShopType::DiaShop;
    if (tab == m_Tab || (m_Purchase && m_Purchase->busy())) return;
    m_Tab = tab;
    ShowTab();
}

// Brings the display in line with m_Tab without checking whether the tab may change; that is
// set_Tab's part. BringIn calls it directly for the first display, where set_Tab would return
// early because the tab is already the current one.
void CashShopUI::ShowTab() {
    const int t = int(m_Tab);
    ui::Show(m_VipTitleBack, m_Tab != CashShopType::SoStnShop);
    for (int i = 0; i < kTabCount; ++i) {
        ui::Show(m_TabInfo[size_t(i)], i == t);
        if (eng::Object* tabObj = ui::ObjectOf(m_TabBtn[size_t(i)])) {
            const float s = i == t ? 1.f : 0.9f;
            tabObj->transform().setLocalScale({s, s, 1.f});
        }
        ui::SetSprite(m_TabBack[size_t(i)], i == t ? kTabOn : kTabOff);
    }
    SetTopBar();
    // All four lists hang under the same ListTr node, so every row is hidden before those of the
    // chosen tab are shown. Otherwise rows of two tabs would lie on top of each other.
    for (const eng::Ref<CashShopListItem>& row : m_DiaRows) ui::Show(row, false);
    for (const eng::Ref<VIPShopListItem>& row : m_DailyRows) ui::Show(row, false);
    for (const eng::Ref<VIPShopListItem>& row : m_LimitRows) ui::Show(row, false);
    for (const eng::Ref<ShopListItem>& row : m_SoulRows) ui::Show(row, false);
    // The scroll area is shared as well. Going back to 0 keeps a short list from opening at the
    // offset left by a longer one.
    if (m_ScrollArea) {
        m_ScrollArea->contentHeight = 0.f;
        m_ScrollArea->SetScroll(0.f);
    }
    size_t shown = 0;
    if (m_Tab == CashShopType::DiaShop) {
        // Rows kept from an earlier visit are shown as they are, without a refresh.
        if (m_DiaRows.empty()) MakeDiaRows();
        for (const eng::Ref<CashShopListItem>& row : m_DiaRows) ui::Show(row, true);
        // The area scrolls sideways, so contentHeight holds the length along the row of products:
        // one TERM for each.
        if (m_ScrollArea) m_ScrollArea->contentHeight = TERM * float(m_DiaRows.size());
        shown = m_DiaRows.size();
    } else if (m_Tab == CashShopType::VIPDailyShop || m_Tab == CashShopType::VIPLimitShop) {
        std::vector<eng::Ref<VIPShopListItem>>& rows = m_Tab == CashShopType::VIPDailyShop ? m_DailyRows : m_LimitRows;
        // A list still empty at the last visit is tried again.
        if (rows.empty()) MakeVIPRows(m_Tab);
        for (const eng::Ref<VIPShopListItem>& row : rows) ui::Show(row, true);
        if (m_ScrollArea) m_ScrollArea->contentHeight = TERM * float(rows.size());
        shown = rows.size();
    } else if (m_Tab == CashShopType::SoStnShop) {
        ShowSoulTab();
        shown = m_SoulRows.size();
    }
    // On the soul-stone tab the count can still be 0 here, because its list may come with a later
    // reply; SoulListReceive then traces its own count.
    if (onTrace) onTrace("cashshop: tab " + std::to_string(t) + ", " + std::to_string(shown) + " rows");
}

void CashShopUI::MakeDiaRows() {
    std::vector<const CashStoreData*> products;
    const auto& table = TableDataManager::instance().get_CashStoreDic();
    // Two walks over the table put the passes first and the other products after them, each group
    // in table order. A table of Cash, MonthPay, GrowPay, Cash gives MonthPay, Cash, Cash; GrowPay
    // is left out as a package product.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [index, row] : table) {
            const bool isPass = CashShopListItem::IsPass(row.itemType());
            if (pass == 0 ? isPass : !isPass && !PackageProduct(row.itemType())) products.push_back(&row);
        }
    std::vector<eng::Object*> placed;
    for (const CashStoreData* product : products) {
        eng::Object* o = tk::Layouts::Instantiate(CashShopListItem::kLayout);
        // A layout that cannot be made ends the loop, as the next product would ask for the same
        // one. The rows made so far are still placed.
        if (!o) break;
        o->SetParent(m_ListTr.get(), false);
        o->setName("Product" + std::to_string(product->cashStoreIndex()));
        auto* row = o->GetComponent<CashShopListItem>();
        // An object without the row component is destroyed and skipped. As it does not enter the
        // placed list either, it leaves no gap between its neighbours.
        if (!row) {
            eng::Object::Destroy(o);
            continue;
        }
        row->set_Data(*product, ui::Reply(this, &CashShopUI::listItemClickDel));
        m_DiaRows.push_back(row);
        placed.push_back(o);
    }
    PlaceRows(placed);
}

// The tab picks both the event list to read and the row list to fill, and the two choices have to
// match. Each value other than VIPDailyShop is treated as the limited shop; ShowTab passes just
// these two tabs.
void CashShopUI::MakeVIPRows(CashShopType tab) {
    EventManager& events = EventManager::instance();
    const std::vector<VIPShopData>& list = tab == CashShopType::VIPDailyShop ? events.VIPShopList() : events.VIPSpecialShopList();
    std::vector<eng::Ref<VIPShopListItem>>& rows = tab == CashShopType::VIPDailyShop ? m_DailyRows : m_LimitRows;
    std::vector<eng::Object*> placed;
    for (const VIPShopData& item : list) {
        eng::Object* o = tk::Layouts::Instantiate(VIPShopListItem::kLayout);
        if (!o) break;
        o->SetParent(m_ListTr.get(), false);
        o->setName("VIP" + std::to_string(item.ShopType) + "_" + std::to_string(item.ShopIdx));
        auto* row = o->GetComponent<VIPShopListItem>();
        if (!row) {
            eng::Object::Destroy(o);
            continue;
        }
        row->set_Data(item);
        rows.push_back(row);
        placed.push_back(o);
    }
    PlaceRows(placed);
}

// Lays the rows out from left to right: the first at START_X, the third two TERMs further. The
// pointers are used unchecked, so callers pass live objects.
void CashShopUI::PlaceRows(std::vector<eng::Object*> rows) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->transform().setLocalPosition({float(i) * TERM + START_X, 0.f, 0.f});
    if (m_ScrollArea) m_ScrollArea->contentHeight = TERM * float(rows.size());
}

void CashShopUI::updateVipInfo() {
    const UserMain& user = UserMain::instance();
    const int32_t level = user.VIPLv();
    // At the highest level the clamp makes next equal to level, and this equality is what selects
    // the MAX display below. With an empty table the top is 0, so level 0 also reads MAX.
    const int32_t next = std::clamp(level + 1, 0, TopVipLevel());
    const int32_t points = user.VIPPoint();
    const VIPTableData* row = TableDataManager::instance().get_VIPTableData(next);
    const int32_t needed = row ? row->needPoint() : 0;
    ui::SetText(m_VipLevelText, std::to_string(level));
    ui::Show(m_GuideObj, level < next);
    float width = BarWidth;
    if (level < next) {
        ui::SetText(m_VipPointText, StringFormat("{0} / {1}", points, needed));
        ui::SetLabel(m_NextLevelText, StringFormat("{0} {1}", StringFormat(TextData::ShopUIText.get(4), needed - points), level + 1));
        // With 250 of 1000 points the text reads 250 / 1000, the guide names 750 and the bar gets
        // a quarter of its width. A missing table row leaves needed at 0, and the test then avoids
        // a division by zero.
        width = needed > 0 ? float(points) / float(needed) * BarWidth : 0.f;
    } else {
        ui::SetText(m_VipPointText, "MAX");
    }
    if (tk::Sprite* bar = m_VipBar.get()) {
        // A bar narrower than 30 is hidden instead of drawn. The cap at BarWidth covers points
        // that already exceed what the next level needs.
        bar->object()->SetActive(width >= 30.f);
        if (width >= 30.f) bar->SetDimensions(int(std::min(width, BarWidth)), int(BarHeight));
    }
}

// Decides whether a tapped product is bought at once or after a question. The row has checked its
// lock and InAppOn already, but that lock dates from its last refresh, so a pass that has become
// active since is stopped here.
void CashShopUI::listItemClickDel(const CashStoreData& product) {
    if (!m_Purchase || m_Purchase->busy()) return;
    if (!GameData::InAppOn) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(39));
        return;
    }
    // Stored before any question opens: the answer comes back later without a product, and
    // StorePurchase takes the remembered one.
    m_Purchase->setProduct(product);
    const MoneyType type = product.itemType();
    auto answer = ui::Reply(this, &CashShopUI::paymentPopUpResultDel);
    if (type == MoneyType::MonthPay || type == MoneyType::AnySoulStnMonthPay) {
        if (CashShopListItem::PassActive(type)) return;
        const std::string first = StringFormat(TextData::PopUpText.get(51), product.itemName());
        const std::string second = StringFormat(TextData::PopUpText.get(type == MoneyType::MonthPay ? 52 : 106), product.itemCount(),
                                                CashShopListItem::PassPerDay(type), 30);
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop, PopupData(PopupType::Choise, std::string(), StringFormat("{0}\n\n{1}", first, second), answer));
        return;
    }
    if (type == MoneyType::PremiumMonthPay) {
        if (CashShopListItem::PassActive(type)) return;
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop,
            PopupData(PopupType::Choise, std::string(), StringFormat(TextData::ShopUIText.get(10), TextData::CashShopText.get(2)), answer));
        return;
    }
    // Products that are not passes ask no question and go on as if Yes had been answered.
    paymentPopUpResultDel(PopResult::Yes, PopupParam());
}

void CashShopUI::paymentPopUpResultDel(PopResult answer, const PopupParam& param) {
    if (m_Purchase) m_Purchase->paymentPopUpResultDel(answer, param);
}

// Runs as the remember hook, before the reply's record is applied; AfterApply compares the state
// afterwards with this one.
void CashShopUI::RememberOffer() { m_bOfferWasOpen = EventManager::instance().isPossibleFirstBuyPackage(); }

void CashShopUI::AfterApply() {
    if (EventManager::instance().isPossibleFirstBuyPackage() != m_bOfferWasOpen) m_bOfferChanged = true;
    updateVipInfo();
}

// Marks the product's event as bought before refreshing its row, because refresh reads that flag
// and would otherwise still show the double bonus. When the first-buy offer has changed, all rows
// are refreshed, since the offer badge can stand on more than the bought one. Rows that no longer
// exist are skipped, and the others close up.
void CashShopUI::AfterToast() {
    const std::optional<CashStoreData>& product = m_Purchase->product();
    if (!product) return;
    EventManager::instance().update_BuyCashEventBuyFlag(product->itemType(), product->itemID(), 1);
    std::vector<eng::Object*> rows;
    for (const eng::Ref<CashShopListItem>& ref : m_DiaRows) {
        CashShopListItem* row = ref.get();
        if (!row) continue;
        if (m_bOfferChanged || row->product().cashStoreIndex() == product->cashStoreIndex()) row->refresh();
        rows.push_back(row->object());
    }
    PlaceRows(rows);
}

// ---- the soul-stone tab ----

void CashShopUI::ShowSoulTab() {
    // The shop's table row is fetched on each visit, before anything else, since the reset clock
    // and the refresh price depend on it.
    m_SoulShopData = TableDataManager::instance().get_ShopTableData(ShopType::SoStnShop);
    if (!m_SoulRows.empty()) {
        for (const eng::Ref<ShopListItem>& row : m_SoulRows) ui::Show(row, true);
        PlaceSoulRows();
        return;
    }
    NetManager& net = NetManager::instance();
    // Once a list has arrived it is not asked for again here, even if it was empty; later lists
    // come from the reset clock or the refresh button. A request still out is not doubled.
    if (m_bSoulLoaded || net.IsPending(NetRequest::ItemLst)) return;
    net.SendLoadItemList(ShopType::SoStnShop, ui::Reply(this, &CashShopUI::SoulListReceive));
}

// Handles the replies to the first load, the paid refresh and the timed reset alike. The sound
// belongs to the paid refresh, which sets m_bSoulRefreshSound when it sends; the flag is cleared
// here so that the next timed list stays silent.
void CashShopUI::SoulListReceive(const JsonValue& reply) {
    if (m_bSoulRefreshSound) SoundManager::instance().PlaySound(SoundIndex::skillGaugeEffectSound);
    m_bSoulRefreshSound = false;
    // A reply without ItTp leaves the player's points as they are.
    if (JsonDecode::has(reply, "ItTp"))
        UserMain::instance().updateSeverPoint(MoneyType(JsonDecode::toInt("ItTp", reply)), JsonDecode::toLong("ItNum", reply));
    // The old rows go only now that the new list is here, so the tab stays filled while a request
    // is out.
    ClearSoulRows();
    // The count feeds get_ResetNum, which sets both the price shown by SetSoulClock and the amount
    // checked by refresh_SoulList.
    m_nSoulRefreshCount = JsonDecode::toInt("RsCnt", reply);
    m_bSoulLoaded = true;
    for (const ShopEntry& entry : shoplist::ReadList(reply)) {
        eng::Object* o = tk::Layouts::Instantiate(ShopListItem::kLayout);
        if (!o) break;
        o->SetParent(m_ListTr.get(), false);
        o->setName("Slot" + std::to_string(entry.shopIdx));
        auto* row = o->GetComponent<ShopListItem>();
        // set_Data can refuse an entry. Its row is then released and destroyed at once, so it
        // never enters m_SoulRows.
        if (!row || !row->set_Data(ShopType::SoStnShop, entry, ui::Reply(this, &CashShopUI::delete_EventItemList))) {
            if (row) row->Release();
            eng::Object::Destroy(o);
            continue;
        }
        // The player may have changed tabs while the request was out. The rows are then made
        // hidden, and ShowSoulTab shows them on the next visit.
        ui::Show(row, m_Tab == CashShopType::SoStnShop);
        m_SoulRows.push_back(row);
    }
    PlaceSoulRows();
    SetSoulClock();
    if (onTrace) onTrace("cashshop: soul stones, " + std::to_string(m_SoulRows.size()) + " rows");
}

void CashShopUI::PlaceSoulRows() {
    // Sorted as pointers, each handle read once: a comparison cannot meet a row that is gone.
    std::vector<ShopListItem*> live;
    live.reserve(m_SoulRows.size());
    for (const eng::Ref<ShopListItem>& ref : m_SoulRows)
        if (ShopListItem* row = ref.get()) live.push_back(row);
    // The stable sort leaves rows that compare equal in the order they had. Writing the sorted
    // pointers back also drops handles whose row is gone.
    std::stable_sort(live.begin(), live.end(), ShopListItemCompare());
    m_SoulRows.assign(live.begin(), live.end());
    // Fills column by column: the quotient by MAX_HEI gives the column and the remainder the place
    // in it. If MAX_HEI were 2, index 3 would land in the second column, second from the top.
    for (size_t i = 0; i < live.size(); ++i)
        live[i]->transform().setLocalPosition(
            {SOUL_START_X + WID_TERM * float(i / MAX_HEI), SOUL_START_Y - HEI_TERM * float(i % MAX_HEI), 0.f});
    // The scroll area is shared, so its length is left alone while another tab is shown. The added
    // 1 counts a half-filled column when columns hold two: 5 rows then need 3 columns.
    if (m_ScrollArea && m_Tab == CashShopType::SoStnShop)
        m_ScrollArea->contentHeight = WID_TERM * float((m_SoulRows.size() + 1) / MAX_HEI);
}

// Each row is released before its object is destroyed, and handles whose row is already gone are
// passed over.
void CashShopUI::ClearSoulRows() {
    for (const eng::Ref<ShopListItem>& ref : m_SoulRows) {
        ShopListItem* row = ref.get();
        if (!row) continue;
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_SoulRows.clear();
}

// Starts the countdown to the next change of the list and shows the price of a paid refresh.
// Without the shop's table row nothing is set.
void CashShopUI::SetSoulClock() {
    if (!m_SoulShopData) return;
    m_SoulResetTime = shoplist::NextRotation(TimeManager::GameNow(), m_SoulShopData->baseTime(), m_SoulShopData->resetTerm());
    m_bSoulUpdate = true;
    // Starting at a full second makes the next Update write the countdown at once instead of
    // leaving the old text for a second.
    m_fSoulTick = 1.f;
    // The cast to size_t turns a negative type into a huge number, so the one comparison rejects
    // both ends of the range and gives an empty sprite name.
    ui::SetSprite(m_RefreshPriceIcon, size_t(m_SoulShopData->resetType()) < TextData::UserPointSpriteName.size()
                                          ? TextData::UserPointSpriteName[size_t(m_SoulShopData->resetType())]
                                          : std::string());
    ui::SetText(m_RefreshPriceText, std::to_string(m_SoulShopData->get_ResetNum(m_nSoulRefreshCount)));
}

// Rewrites the countdown once a second while the soul-stone tab is shown. On other tabs the clock
// stands still; a reset time passed meanwhile is noticed after the player returns.
void CashShopUI::Update() {
    if (m_Tab != CashShopType::SoStnShop || !m_bSoulUpdate) return;
    m_fSoulTick += eng::Engine::instance().deltaTime();
    if (m_fSoulTick < 1.f) return;
    m_fSoulTick = 0.f;
    const eng::DateTime now = TimeManager::GameNow();
    ui::SetText(m_ResetTimeText, shoplist::CountdownText(m_SoulResetTime - now));
    if (now < m_SoulResetTime) return;
    // The reset time moves on before the request is sent, so the following ticks do not ask again
    // while the reply is out. A term below 1 counts as 1, which keeps the time moving forward. The
    // reply then computes the time afresh in SetSoulClock.
    if (m_SoulShopData) m_SoulResetTime = m_SoulResetTime + eng::TimeSpan(0, std::max(1, m_SoulShopData->resetTerm()), 0, 0);
    NetManager& net = NetManager::instance();
    if (!net.IsPending(NetRequest::ItemLst))
        net.SendLoadItemList(ShopType::SoStnShop, ui::Reply(this, &CashShopUI::SoulListReceive));
    PopUpManager::instance().addTimePopDialog(TextData::ShopUIText.get(1));
}

// Sends a paid refresh unless a refresh or a list request is already out or checkPlayerPoint
// rejects the price. The sound flag is set after these checks, so a refused press cannot make a
// later timed list sound.
void CashShopUI::refresh_SoulList() {
    if (!m_SoulShopData || m_Tab != CashShopType::SoStnShop) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::RsShop) || net.IsPending(NetRequest::ItemLst)) return;
    if (!UserMain::instance().checkPlayerPoint(m_SoulShopData->resetType(), m_SoulShopData->get_ResetNum(m_nSoulRefreshCount))) return;
    m_bSoulRefreshSound = true;
    net.SendRefreshItemList(ShopType::SoStnShop, ui::Reply(this, &CashShopUI::SoulListReceive));
}

// Finds the row by its shop index instead of by pointer. The handle leaves the list before the
// object is destroyed, and the loop ends there because the erase has made its iterator invalid.
// PlaceSoulRows then closes the gap.
void CashShopUI::delete_EventItemList(ShopListItem* row) {
    for (auto it = m_SoulRows.begin(); it != m_SoulRows.end(); ++it) {
        ShopListItem* gone = it->get();
        if (!gone || gone->shopIDX() != row->shopIDX()) continue;
        m_SoulRows.erase(it);
        gone->Release();
        eng::Object::Destroy(gone->object());
        break;
    }
    PlaceSoulRows();
}

// Called back from the VIP benefit popup. If the limited tab has not been opened yet there are no
// rows, and nothing needs marking.
void CashShopUI::buyVIPSpShopDel(int shopIndex) {
    for (const eng::Ref<VIPShopListItem>& ref : m_LimitRows)
        if (VIPShopListItem* row = ref.get(); row && row->shopIndex() == shopIndex) row->set_Bought();
}

// ================================================================ layouts

eng::Object* storelayout::CentredLabel(eng::Object* parent, std::string name, eng::Vector3 pos, int maxWidth) {
    // FittingLabel brings the shrinking to maxWidth; the anchor is moved to the middle so that pos
    // becomes the centre of the text.
    eng::Object* o = FittingLabel(parent, std::move(name), pos, maxWidth);
    auto* mesh = o->GetComponent<tk::TextMesh>();
    mesh->setAnchor(tk::TextAnchor::MiddleCenter);
    mesh->setAlignment(tk::TextAlignment::Center);
    return o;
}

namespace {

using storelayout::CentredLabel;

// Registers three builders, which run when a layout is instantiated, not here. The captions are
// therefore read from TextData at that time. Each builder adds its root's component last, when the
// child nodes that it looks up by name are already there.
void RegisterCashShopLayouts() {
    using tk::Layouts;
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::CashShopUI), [] {
        eng::Object* root = eng::Object::Create("UI_CashShop");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, 2.f}, 1000, 540);
        eng::Object* bar = Layouts::Node(root, "TabBar", {0.f, 195.f, -1.f});
        const int tabTexts[CashShopUI::kTabCount] = {12, 15, 17, 7};
        for (int i = 0; i < CashShopUI::kTabCount; ++i) {
            // Tabs stand 155 apart from -430, at -430, -275, -120 and 35, which leaves 10 between
            // buttons 145 wide.
            eng::Object* tab = Layouts::Button(bar, "Tab" + std::to_string(i), {-430.f + 155.f * float(i), 0.f, 0.f}, 145.f, 56.f);
            Layouts::SpriteNode(tab, "Back", CashShopUI::kTabOff, {0.f, 0.f, 0.5f}, 145, 56);
            // The captions come from different text tables: UserPointText 2 for the first tab,
            // ShopUIText 15 and 17 for the two VIP tabs and ShopTypeText 7 for the last.
            const std::string caption = i == 0 ? TextData::UserPointText.get(2)
                                        : i == 3 ? TextData::ShopTypeText.get(tabTexts[i])
                                                 : TextData::ShopUIText.get(tabTexts[i]);
            CentredLabel(tab, "Caption", {0.f, 0.f, -0.5f}, 130)->GetComponent<tk::TextMesh>()->setText(caption);
            Layouts::Node(root, "Info" + std::to_string(i), {0.f, 0.f, -1.f});
        }
        // The Info nodes are made by the loop above, so these lookups have to come after it.
        FittingLabel(root->Find("Info1"), "DailyLabel", {-470.f, -280.f, 0.f}, 260);
        FittingLabel(root->Find("Info1"), "DailyInfoLabel", {-190.f, -280.f, 0.f}, 360);
        FittingLabel(root->Find("Info2"), "LimitLabel", {-470.f, -280.f, 0.f}, 260);
        // The refresh button and the reset time lie where VipTitleBack stands. ShowTab hides that
        // panel on the soul-stone tab, the one tab that shows Info3, so the two do not meet.
        eng::Object* refresh = Layouts::Button(root->Find("Info3"), "RefreshBtn", {420.f, 195.f, 0.f}, 160.f, 56.f, "CommonButton_18");
        Layouts::SpriteNode(refresh, "RefreshPriceIcon", "CommonIcon_11", {-45.f, 0.f, -0.5f}, 36, 36);
        CentredLabel(refresh, "RefreshPriceText", {15.f, 0.f, -0.5f}, 90);
        CentredLabel(root->Find("Info3"), "ResetTimeText", {240.f, 195.f, 0.f}, 180);
        eng::Object* vip = Layouts::SpriteNode(root, "VipTitleBack", "Shop_VipBack", {315.f, 195.f, -1.f}, 380, 90);
        Layouts::Label(vip, "GradeLabel", {-180.f, 22.f, -0.5f});
        Layouts::Label(vip, "VipLevelText", {-130.f, 22.f, -0.5f});
        Layouts::SpriteNode(vip, "VipBarBack", "Shop_VipBarBack", {-30.f, -15.f, -0.3f}, int(CashShopUI::BarWidth), int(CashShopUI::BarHeight));
        // The points are written over the gauge: the gauge is no panel of theirs.
        Layouts::SpriteNode(vip, "VipBar", "Shop_VipBar", {-30.f, -15.f, -0.5f}, int(CashShopUI::BarWidth), int(CashShopUI::BarHeight))
            ->AddComponent<tk::ProgressBar>();
        CentredLabel(vip, "VipPointText", {-30.f, -15.f, -0.8f}, 280);
        eng::Object* guide = Layouts::Node(vip, "GuideObj", {0.f, 0.f, -0.5f});
        FittingLabel(guide, "NextLevelText", {-80.f, 22.f, 0.f}, 200);
        Layouts::Button(vip, "VipBenefitBtn", {155.f, 0.f, -0.6f}, 60.f, 60.f, "Shop_VipBenefit");
        eng::Object* scroll = Layouts::Node(root, "ShopScroll", {0.f, -55.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->horizontal = true;
        area->width = 960.f;
        area->height = 440.f;
        // Rows are hung under ListTr, the node this area moves; BringIn finds it as
        // ShopScroll/ListTr.
        area->setContent(Layouts::Node(scroll, "ListTr"));
        eng::Object* warning = Layouts::Node(root, "CashWarningObj", {0.f, -292.f, -1.f});
        Layouts::Label(warning, "NoticeText", {-440.f, 0.f, 0.f});
        Layouts::Button(warning, "DetailBtn", {420.f, 0.f, -0.5f}, 80.f, 30.f, "CommonButton_02_off");
        warning->AddComponent<CashWarningObj>();
        root->AddComponent<CashShopUI>();
        return root;
    });
    Layouts::Register(CashShopListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("CashShopListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 240, 420);
        // The pictures named in this layout are starting values, which set_Data and SetSubTexts
        // replace for each product.
        Layouts::SpriteNode(root, "Icon", "LobbyShop_17", {0.f, 70.f, -0.2f}, 150, 150);
        Layouts::SpriteNode(root, "PassBadge", "LobbyShop_43", {85.f, 120.f, -0.4f}, 50, 50);
        CentredLabel(root, "NameText", {0.f, 180.f, -1.f}, 220);
        CentredLabel(root, "VipPointText", {0.f, -30.f, -1.f}, 220);
        // SetSubTexts overwrites the x of both texts and the icon but takes y from this first
        // label, so moving it up or down moves the whole line.
        Layouts::Label(root, "SubText1", {-100.f, -70.f, -1.f});
        Layouts::SpriteNode(root, "MoneyIcon", "CommonIcon_11", {0.f, -70.f, -1.f}, 24, 24);
        Layouts::Label(root, "SubText2", {20.f, -70.f, -1.f});
        CentredLabel(root, "TotalText", {0.f, -110.f, -1.f}, 220);
        Layouts::SpriteNode(root, "RecommendIcon", "Shop_Recommend", {-85.f, 130.f, -0.4f}, 60, 40);
        Layouts::SpriteNode(root, "LimitedIcon", "Shop_Limited", {85.f, 80.f, -0.4f}, 60, 40);
        eng::Object* buy = Layouts::Button(root, "BuyBtn", {0.f, -170.f, -1.f}, 200.f, 60.f, "CommonButton_18");
        CentredLabel(buy, "PriceText", {0.f, 0.f, -0.5f}, 190);
        eng::Object* offer = Layouts::SpriteNode(root, "OfferBadge", "Shop_OfferBadge", {0.f, 20.f, -0.6f}, 200, 30);
        CentredLabel(offer, "OfferText", {0.f, 0.f, -0.1f}, 190);
        root->AddComponent<CashShopListItem>();
        return root;
    });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::VipLevelUpPopup), [] {
        eng::Object* root = eng::Object::Create("VipLevelUpPopup");
        // The press area lies behind the panel and spans 1280 by 800, so the popup can be closed
        // without hitting a particular button.
        Layouts::Button(root, "m_Mask", {0.f, 0.f, 0.f}, 1280.f, 800.f);
        eng::Object* back = Layouts::SpriteNode(root, "BackPanel", "Popup_Back", {0.f, 0.f, -0.5f}, 640, 300);
        Layouts::Caption(back, "LevelText", {0.f, 90.f, -0.5f});
        WrappingLabel(back, "InfoText", {0.f, -10.f, -0.5f}, 560, true);
        root->AddComponent<VipLevelUpPopup>();
        return root;
    });
}

// As with kGoBellShopTab, the value is there for its initialiser, which hands the register
// function over during static initialisation.
const bool kLayoutsAdded = AddScreenLayouts("shop/CashShopUI", &RegisterCashShopLayouts);

}  // namespace
