/*
 * Runs the package sale on two kinds of screen: a list with one row per event, and a screen for a
 * single event. Both reach an event by its index in the event manager's list and look it up again
 * at each use, while the cash store row is copied. A buy click goes through
 * StorePurchase::TouchBuy to paymentPopUpResultDel, which sets the product before it passes the
 * answer on. The hooks given to the purchase then mark the event as bought and redraw the row or
 * leave the screen. While a purchase is busy, the back key check answers false and the "not today"
 * button does nothing. The layouts at the end supply the child names that the screens look up.
 */
#include "shop/store/screens/PackageEventUI.h"

#include <string>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/PlatformManager.h"
#include "platform/Log.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/StorePurchase.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

// ================================================================ shared

namespace {

std::string D2(int64_t v) { return CsFormatValue(FmtArg(v), TextDataShared::TimeNumFormat); }

// The event of that index in the manager's list now, so a purchase counts on its own event even
// when the list was rebuilt while it was out.
PackageEventData* EventOfIndex(int32_t nIDX) {
    // The result points into the manager's own vector, so it is good only until that list is
    // rebuilt. Use it at once and do not store it. If two records had the same nIDX, the first
    // would be taken.
    for (PackageEventData& e : EventManager::instance().m_PackageEventList)
        if (e.nIDX == nIDX) return &e;
    return nullptr;
}

// Finds the product an event sells: nBuyItIdx is the index within the PackageCash money type. The
// result can be null, and callers copy the row instead of keeping the pointer.
const CashStoreData* StoreRow(const PackageEventData& event) {
    return TableDataManager::instance().get_CashStoreData(MoneyType::PackageCash, event.nBuyItIdx);
}

// The purchase of one event: counted on its record on the 710's grant, before the user record.
StorePurchase::Hooks CountingHooks(int32_t nIDX) {
    StorePurchase::Hooks hooks;
    // The hook captures the index by value, not a record pointer, because the list may be rebuilt
    // before the reply arrives. If the event is gone by then, the purchase is only logged and no
    // record is changed.
    hooks.remember = [nIDX] {
        if (PackageEventData* e = EventOfIndex(nIDX)) e->updateEventState(KEventComSta::RewardCom);
        else platform::Log::Warning("package sale " + std::to_string(nIDX) + ": bought, but the event list no longer holds it");
    };
    return hooks;
}

}  // namespace

std::string packagesale::Countdown(const eng::TimeSpan& left) {
    // The first form can leave the days out because hours() covers the whole span below one day:
    // 23 h 59 min is still under 1.0 and takes it. From exactly 24 hours on, the days are written
    // in front and hours() is what is left beyond them.
    const std::string time =
        left.totalDays() < 1.0
            ? StringFormat(TextDataShared::TimeInfoText, D2(left.hours()), D2(left.minutes()), D2(left.seconds()))
            : StringFormat(TextDataShared::TimeInfoTextDay, left.days(), TextData::TimeText.get(8), D2(left.hours()),
                           D2(left.minutes()), D2(left.seconds()));
    return StringFormat(TextData::GuildUIText.get(72), time);
}

// Rows and screens hold an index and come here each time, so a rebuilt or shortened list gives a
// current record or null instead of a dangling pointer. Callers must handle null.
PackageEventData* packagesale::EventAt(size_t index) {
    std::vector<PackageEventData>& list = EventManager::instance().m_PackageEventList;
    return index < list.size() ? &list[index] : nullptr;
}

// ================================================================ a row of the list screen

void UIEventPackageItem::BindParts() {
    // BtnBuyObj doubles as the mark that the parts are bound. Start() and SetData() both call
    // this, so whichever runs first does the lookups and the other returns here.
    if (BtnBuyObj) return;
    eng::Object* r = object();
    TxtOriPrice = ui::Part<tk::TextMesh>(r, "TxtOriPrice");
    TxtOriPriceTitle = ui::Part<tk::TextMesh>(r, "TxtOriPriceTitle");
    TxtBuyPrice = ui::Part<tk::TextMesh>(r, "BtnBuyObj/TxtBuyPrice");
    TxtBuyCnt = ui::Part<tk::TextMesh>(r, "TxtBuyCnt");
    BtnBuyObj = ui::Part<tk::TouchItem>(r, "BtnBuyObj");
    ImgBtnBuy = ui::Part<tk::Sprite>(r, "BtnBuyObj/ImgBtnBuy");
    CheckIconObj = ui::Part(r, "CheckIconObj");
    IconArrow = ui::Part(r, "IconArrow");
    ItemGrid = ui::Part<CustomGrid>(r, "ItemGrid");
}

void UIEventPackageItem::Start() {
    BindParts();
    // The click is bound here and not in BindParts(), which SetData() calls as well.
    ui::Bind(BtnBuyObj, this, &UIEventPackageItem::OnClick_Buy);
    ui::SetLabel(TxtOriPriceTitle, TextData::ShopUIText.get(18));
}

// Fills the row in a fixed order: the index first, since packageEventData() reads it, then the
// store row, which both the icons and the buy state depend on. MakeItemInfo() appends icons
// without clearing old ones, so this is meant to be called once per row, as MakePackage() does.
void UIEventPackageItem::SetData(size_t eventIndex, UIEventPackage* screen) {
    BindParts();
    m_EventIndex = eventIndex;
    m_Screen = screen;
    // Cleared first so that an event without a store row leaves it empty, which
    // RefreshBuyBtnState() takes as the sign to hide the row.
    m_CashStoreData.reset();
    if (const PackageEventData* event = packageEventData())
        if (const CashStoreData* row = StoreRow(*event)) m_CashStoreData = *row;
    MakeItemInfo();
    RefreshBuyBtnState();
}

void UIEventPackageItem::MakeItemInfo() {
    const PackageEventData* event = packageEventData();
    if (!event) return;
    UIManager& ui = UIManager::instance();
    eng::Object* grid = ui::ObjectOf(ItemGrid);
    // Makes one icon under the grid, or under the row itself if there is no grid. An icon that
    // can't be made is skipped and the others still follow.
    auto add = [&](MoneyType type, int32_t id, int64_t count) {
        Item_IconObj* icon = ui.MakeItemIconObj(grid ? grid : object(), {0.f, 0.f, -0.1f});
        if (!icon) return;
        icon->transform().setLocalScale({kIconScale, kIconScale, 1.f});
        icon->set_IconData(type, id);
        icon->set_HaveNum(count);
        m_Icons.emplace_back(icon);
    };
    for (const EventRewardData& reward : event->rewardItemList) add(MoneyType(reward.ItTp), reward.ItIdx, reward.ItNum);
    // Without a store row there are no VIP points to show, and the layout step can be left out too
    // because RefreshBuyBtnState() hides the whole row.
    if (!m_CashStoreData) return;
    add(MoneyType::VIP_Point, 0, m_CashStoreData->vipPoint());
    // Done once after the last icon is added, so the grid arranges the rewards and the VIP points
    // together.
    if (CustomGrid* g = ItemGrid.get()) g->Reposition();
}

void UIEventPackageItem::RefreshBuyBtnState() {
    const PackageEventData* event = packageEventData();
    // A row with no product or no event can't be sold, so the whole row is hidden and not just its
    // button.
    if (!m_CashStoreData || !event) {
        object()->SetActive(false);
        return;
    }
    const packageprice::Texts prices = packageprice::For(*m_CashStoreData, event->nVwCh, event->nVwCh);
    ui::SetLabel(TxtOriPrice, prices.crossed);
    ui::SetLabel(TxtBuyPrice, prices.sale);
    // Run is the one state in which the event can be bought; the tint, the price text, the check
    // and the arrow all follow from it.
    const bool run = event->comSta == KEventComSta::Run;
    const float tint = run ? 1.f : kGreyTint;
    if (tk::Sprite* img = ImgBtnBuy.get()) img->setColor({tint, tint, tint, 1.f});
    // Must come after the sale price is set above, because it replaces that text on the same label
    // once the event can't be bought.
    if (!run) ui::SetLabel(TxtBuyPrice, TextData::ShopUIText.get(19));
    ui::Show(CheckIconObj, !run);
    ui::Show(IconArrow, run);
    ui::SetLabel(TxtBuyCnt, StringFormat(TextData::ShopUIText.get(11), event->PossibleBuyCnt()));
}

void UIEventPackageItem::OnClick_Buy() {
    const PackageEventData* event = packageEventData();
    // The button of a bought row is only tinted grey and still takes clicks, so this test is what
    // keeps such a click from starting a purchase.
    if (!event || event->comSta != KEventComSta::Run || !m_CashStoreData) return;
    UIEventPackage* screen = m_Screen.get();
    if (!screen) {
        platform::Log::Warning("!!!!! UIEventPackageItem.OnClick_Buy() UIBase Not Exist");
        return;
    }
    // The row hands over its index, its product and a callback to its own refresh, so the screen
    // can redraw this row without rebuilding the list.
    screen->TouchBuy(m_EventIndex, *m_CashStoreData, ui::Reply(this, &UIEventPackageItem::RefreshBuyBtnState));
}

// ================================================================ the list screen

void UIEventPackage::BringIn() {
    UIBase::BringIn();
    // Parts, click handlers and rows are set up on the first call only. Without this guard a
    // second call would add the back handler again and make every row twice.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* r = object();
    BackBtn = ui::Part<tk::TouchItem>(r, "BackBtn");
    TodayNotShowBtn = ui::Part<tk::TouchItem>(r, "TodayNotShowBtn");
    TxtTodayNotShow = ui::Part<tk::TextMesh>(r, "TodayNotShowBtn/TxtTodayNotShow");
    TxtTitle = ui::Part<tk::TextMesh>(r, "TxtTitle");
    TxtPackageInfo = ui::Part<tk::TextMesh>(r, "TxtPackageInfo");
    TxtBuyInfo = ui::Part<tk::TextMesh>(r, "TxtBuyInfo");
    TxtEndTime = ui::Part<tk::TextMesh>(r, "TxtEndTime");
    PackageListGrid = ui::Part<CustomGrid>(r, "PackageListGrid");
    // 1
    if (tk::TouchItem* back = BackBtn.get()) back->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(TodayNotShowBtn, this, &UIEventPackage::TouchTodayNotShoBtn);
    ui::SetLabel(TxtTodayNotShow, TextData::GlovalText.get(32));
    init();
}

void UIEventPackage::init() {
    // 2
    ui::SetLabel(TxtTitle, TextData::EventUIText.get(10));
    ui::SetLabel(TxtPackageInfo, TextData::EventUIText.get(15));
    ui::SetLabel(TxtBuyInfo, TextData::GlovalText.get(16));
    // The screen has a single countdown, and the first event's end time stands for the whole list.
    const PackageEventData* first = packagesale::EventAt(0);
    if (!first) {
        ui::Show(TxtEndTime, false);
        platform::Log::Warning("UIEventPackage: the package event list is empty; no rows and no countdown");
        return;
    }
    m_EndTime = first->EndTime;
    ui::Show(TxtEndTime, m_EndTime > TimeManager::GameNow());
    // Fills the text now, so the label does not show its layout text until the next Update().
    UpdateCountdown();
    const size_t n = EventManager::instance().packageEventList().size();
    for (size_t i = 0; i < n; ++i) MakePackage(i);
    // Runs after all the rows are in, since the grid can place only the children it already has.
    if (CustomGrid* grid = PackageListGrid.get()) grid->Reposition();
}

// Builds one row from the registered layout. If the layout can't be made or lacks the row
// component, the event is skipped, so a position in m_Rows need not equal the event index.
void UIEventPackage::MakePackage(size_t eventIndex) {
    eng::Object* o = tk::Layouts::Instantiate(UIEventPackageItem::kLayout);
    auto* row = o ? o->GetComponent<UIEventPackageItem>() : nullptr;
    if (!row) {
        // An object without the row component would otherwise stay behind with no owner here.
        if (o) eng::Object::Destroy(o);
        return;
    }
    o->SetParent(ui::ObjectOf(PackageListGrid) ? ui::ObjectOf(PackageListGrid) : object(), false);
    o->setName("Row" + std::to_string(eventIndex));
    o->transform().setLocalPosition({0.f, 0.f, -0.1f});
    // The row is parented before it is filled, and it gets this screen so that its buy click can
    // come back to TouchBuy().
    row->SetData(eventIndex, this);
    m_Rows.push_back(row);
}

void UIEventPackage::Update() {
    // Once UpdateCountdown() has hidden the label, this test stops further work on it.
    if (isRun() && ui::Shown(TxtEndTime)) UpdateCountdown();
}

void UIEventPackage::UpdateCountdown() {
    // 3
    const eng::DateTime now = TimeManager::GameNow();
    // The comparison is strict: at the exact end time a span of zero is still written, and any
    // later moment hides the label. The span taken below is therefore never negative.
    if (m_EndTime < now) {
        ui::Show(TxtEndTime, false);
        return;
    }
    checkSpanTime = m_EndTime - now;
    tempStr = packagesale::Countdown(checkSpanTime);
    ui::SetText(TxtEndTime, tempStr);
}

// Starts the purchase of one row. The index, product and refresh callback are kept in members, as
// the answer comes back through paymentPopUpResultDel(), which is given none of them.
void UIEventPackage::TouchBuy(size_t eventIndex, const CashStoreData& product, std::function<void()> refresh) {
    // A second purchase while one is out would hand its reply another event's row.
    if (m_Purchase && m_Purchase->busy()) return;
    // The list may have become shorter since the row was made, so the index is checked before
    // anything is stored.
    const PackageEventData* event = packagesale::EventAt(eventIndex);
    if (!event) return;
    buyPackageEventData = eventIndex;
    buyCashStoreData = product;
    buyRefreshDel = std::move(refresh);
    // One purchase object per purchase: its hooks name this event and this row.
    StorePurchase::Hooks hooks = CountingHooks(event->nIDX);
    // The hook holds its own copy of the callback, so it keeps refreshing the row it was made for
    // even after buyRefreshDel is set for another row.
    hooks.closing = [refresh = buyRefreshDel] {
        if (refresh) refresh();
    };
    // Replaces the purchase of the previous row, which the busy test above has shown to be no
    // longer out.
    m_Purchase = StorePurchase::Make(event->nIDX, std::move(hooks));
    // The callback answers Yes directly, so this class opens no confirmation popup of its own.
    StorePurchase::TouchBuy(m_Purchase.get(), [this] { paymentPopUpResultDel(PopResult::Yes, PopupParam()); });
}

void UIEventPackage::paymentPopUpResultDel(PopResult answer, const PopupParam& param) {
    if (!m_Purchase || !buyCashStoreData) return;
    // The product must be set before the answer is passed on, because the purchase is made from
    // the event index and hooks alone.
    m_Purchase->setProduct(*buyCashStoreData);
    m_Purchase->paymentPopUpResultDel(answer, param);
}

bool UIEventPackage::Check_BackKeyEvent() { return !(m_Purchase && m_Purchase->busy()); }

void UIEventPackage::TouchTodayNotShoBtn() {
    // Leaving now would take the screen away while its purchase is still out.
    if (m_Purchase && m_Purchase->busy()) return;
    // 8: the first event names the day's flag, whichever rows were bought.
    if (const PackageEventData* first = packagesale::EventAt(0)) EventManager::instance().PackageEventOpenSave(first->saveKey(), true);
    UIManager& ui = UIManager::instance();
    // The day's flag is saved before this call, and nothing of this screen is used after it, since
    // the release may end the screen.
    ui.release_UI();
    ui.BringIn_UI();
}

void UIEventPackage::backPopUp() { UIBase::backPopUp(); }

// ================================================================ one event on its own

void PackageEventUI::BringIn() {
    UIBase::BringIn();
    // As on the list screen, the setup runs once, so handlers and icons are not added again when
    // the screen is brought in a second time.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* r = object();
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "m_BuyBtn");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_todayNotShowBtn = ui::Part<tk::TouchItem>(r, "m_todayNotShowBtn");
    m_todayNotShowText = ui::Part<tk::TextMesh>(r, "m_todayNotShowBtn/m_todayNotShowText");
    m_titleText = ui::Part<tk::TextMesh>(r, "m_titleText");
    m_PackageInfo = ui::Part<tk::TextMesh>(r, "m_PackageInfo");
    m_BuyInfo = ui::Part<tk::TextMesh>(r, "m_BuyInfo");
    m_oriPriceText = ui::Part<tk::TextMesh>(r, "m_oriPriceText");
    m_buyPriceText = ui::Part<tk::TextMesh>(r, "m_BuyBtn/m_buyPriceText");
    m_EndTimeText = ui::Part<tk::TextMesh>(r, "m_EndTimeText");
    m_Tr = ui::Part(r, "m_Tr");
    m_CheckIcon = ui::Part(r, "m_CheckIcon");
    // 1
    if (tk::TouchItem* back = m_BackBtn.get()) back->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(m_BuyBtn, this, &PackageEventUI::TouchBuyBtn);
    ui::Bind(m_todayNotShowBtn, this, &PackageEventUI::TouchTodayNotShoBtn);
    // One class serves both single-event screens, and the screen type picks the event. If the list
    // has no such element, m_EventIndex stays empty, eventData() gives null and init() takes its
    // path without an event.
    const size_t index = uiInfoType() == UI_InfoType::PackageUI1 ? 0 : 1;
    if (packagesale::EventAt(index)) m_EventIndex = index;
    else
        platform::Log::Warning("PackageEventUI " + std::string(UI_InfoTypeName(uiInfoType())) + ": the package event list has no element " +
                               std::to_string(index) + "; nothing to buy");
    ui::SetLabel(m_todayNotShowText, TextData::GlovalText.get(32));
    init();
}

// Fills the screen and makes its purchase object. The number in the title is the screen number
// less 75, so screen 76 shows 1 and screen 77 shows 2.
void PackageEventUI::init() {
    const PackageEventData* event = eventData();
    // 2.3
    ui::SetLabel(m_titleText, StringFormat(TextDataShared::StatInfoText[0], TextData::EventUIText.get(10),
                                           int32_t(uiInfoType()) - 75));
    ui::SetLabel(m_PackageInfo, TextData::EventUIText.get(15));
    ui::SetLabel(m_BuyInfo, TextData::GlovalText.get(16));
    // With no event the button is disabled, the prices are blanked and the function ends before
    // m_Purchase is made, so paymentPopUpResultDel() later returns at its first test.
    if (!event) {
        ui::Show(m_EndTimeText, false);
        ui::Show(m_CheckIcon, false);
        if (tk::TouchItem* buy = m_BuyBtn.get()) buy->setEnabled(false);
        ui::SetText(m_oriPriceText, std::string());
        ui::SetText(m_buyPriceText, std::string());
        return;
    }
    // A missing row does not stop the setup: the prices stay blank, the VIP icon counts 0, and
    // paymentPopUpResultDel() refuses to go on without a product.
    if (const CashStoreData* row = StoreRow(*event)) m_pCashStoreData = *row;
    else platform::Log::Error("m_pCashStoreData is NULL");
    // 2.1
    m_EndTime = event->EndTime;
    ui::Show(m_EndTimeText, m_EndTime > TimeManager::GameNow());
    UpdateCountdown();
    // 2.2
    set_BuyBtnState();
    // 2.4
    if (m_pCashStoreData) {
        const packageprice::Texts prices = packageprice::For(*m_pCashStoreData, event->nVwCh, event->nVwCh);
        ui::SetLabel(m_oriPriceText, prices.crossed);
        ui::SetLabel(m_buyPriceText, prices.sale);
        // The text is resized only when the platform knows a price for the product.
        if (PlatformManager::instance().getCashPrice(m_pCashStoreData->productID()) > 0.0) {
            // Character size 10 is the layout's own (scale 1).
            const float size = prices.crossed.size() < 12 ? 1.f : 0.8f;
            for (tk::TextMesh* mesh : {m_oriPriceText.get(), m_buyPriceText.get()})
                if (mesh) mesh->setCharacterSize(size);
        }
    } else {
        ui::SetText(m_oriPriceText, std::string());
        ui::SetText(m_buyPriceText, std::string());
    }
    // 2.5
    if (m_ItemList.empty()) {
        // The row holds n rewards and one VIP icon, so n + 1 is passed as the icon count. With two
        // rewards the slots are 0 and 1, and the VIP icon takes slot 2 of 3.
        const auto n = int32_t(event->rewardItemList.size());
        for (int32_t i = 0; i < n; ++i) {
            const EventRewardData& reward = event->rewardItemList[size_t(i)];
            make_ItemIconObj(MoneyType(reward.ItTp), reward.ItIdx, reward.ItNum, i, n + 1);
        }
        make_ItemIconObj(MoneyType::VIP_Point, 0, m_pCashStoreData ? m_pCashStoreData->vipPoint() : 0, n, n + 1);
    }
    // The purchase of this screen's event; it counts whether or not the screen still shows.
    StorePurchase::Hooks hooks = CountingHooks(event->nIDX);
    hooks.closing = ui::Reply(this, [](PackageEventUI& s) {
        // The reply can come when another screen is in front. Going back then would close that
        // screen, so this is done only if this one is current.
        if (UIManager::instance().NowUiBase() == &s) UIManager::instance().TouchBackUIBtn();
    });
    m_Purchase = StorePurchase::Make(event->nIDX, std::move(hooks));
}

// Disables the button itself, unlike the list row, which only tints it. The check mark shows in
// every state but Run.
void PackageEventUI::set_BuyBtnState() {
    const PackageEventData* event = eventData();
    const bool run = event && event->comSta == KEventComSta::Run;
    if (tk::TouchItem* buy = m_BuyBtn.get()) buy->setEnabled(run);
    ui::Show(m_CheckIcon, !run);
}

eng::Vector3 PackageEventUI::get_Position(int32_t index, int32_t icons) const {
    // Centres the row on x 190, whatever the number of icons. For 3 icons the x values are 47.5 +
    // 190 - 142.5 = 95, then 190 and 285. The m_Tr node sits at x -190, so on the screen they come
    // to -95, 0 and 95; change one 190 and the other must follow.
    return {ITEM_WID / 2.f + ITEM_WID * float(index) + 190.f - ITEM_WID * float(icons) / 2.f, m_ListItemPos.y, m_ListItemPos.z};
}

void PackageEventUI::make_ItemIconObj(MoneyType type, int32_t id, int64_t count, int32_t index, int32_t icons) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_Tr.get() ? m_Tr.get() : object(), get_Position(index, icons));
    // A failed icon leaves its slot empty, as the others are placed by index and do not close up.
    if (!icon) return;
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_IconData(type, id);
    icon->set_HaveNum(count);
    m_ItemList.emplace_back(icon);
}

void PackageEventUI::Update() {
    if (isRun() && ui::Shown(m_EndTimeText)) UpdateCountdown();
}

void PackageEventUI::UpdateCountdown() {
    // 4
    const eng::DateTime now = TimeManager::GameNow();
    // Same rule as the list screen: zero is still shown, and a passed end hides the label, which
    // also ends the calls from Update().
    if (m_EndTime < now) {
        ui::Show(m_EndTimeText, false);
        return;
    }
    checkSpanTime = m_EndTime - now;
    tempStr = packagesale::Countdown(checkSpanTime);
    ui::SetText(m_EndTimeText, tempStr);
}

void PackageEventUI::TouchBuyBtn() {
    // The event's state is not tested here but in paymentPopUpResultDel(), at the moment the
    // purchase would go on.
    StorePurchase::TouchBuy(m_Purchase.get(), [this] { paymentPopUpResultDel(PopResult::Yes, PopupParam()); });
}

void PackageEventUI::paymentPopUpResultDel(PopResult answer, const PopupParam& param) {
    const PackageEventData* event = eventData();
    // The state is read anew from the event list, so an event that left Run after the button was
    // drawn is not bought again.
    if (!m_Purchase || !m_pCashStoreData || !event || event->comSta != KEventComSta::Run) return;
    m_Purchase->setProduct(*m_pCashStoreData);
    m_Purchase->paymentPopUpResultDel(answer, param);
}

bool PackageEventUI::Check_BackKeyEvent() { return !(m_Purchase && m_Purchase->busy()); }

void PackageEventUI::TouchTodayNotShoBtn() {
    if (m_Purchase && m_Purchase->busy()) return;
    // This screen saves the flag under its own event's key, while the list screen uses the first
    // event's key.
    if (const PackageEventData* event = eventData()) EventManager::instance().PackageEventOpenSave(event->saveKey(), true);
    UIManager::instance().TouchBackUIBtn();
}

// The icons are released only after the base class has done its own closing work.
void PackageEventUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void PackageEventUI::Release() {
    // 8
    for (const eng::Ref<Item_IconObj>& icon : m_ItemList)
        if (Item_IconObj* i = icon.get()) i->Release();
    // Emptying the list means a second call finds nothing to release.
    m_ItemList.clear();
}

// ================================================================ layouts

namespace {

using storelayout::CentredLabel;

// Builds the objects that the screens search by name. Each node name and parent here must match a
// path given to ui::Part: "BtnBuyObj/TxtBuyPrice", for example, needs TxtBuyPrice to be a child of
// BtnBuyObj. A renamed node is no longer found.
void RegisterPackageEventLayouts() {
    using tk::Layouts;
    Layouts::Register(UIEventPackageItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("UIEventPackageItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 940, 120);
        eng::Object* grid = Layouts::Node(root, "ItemGrid", {-440.f, 12.f, -1.f});
        auto* g = grid->AddComponent<CustomGrid>();
        g->Arrangement = CustomGrid::ArrangementEnum::Horizontal;
        g->Pivot = CustomGrid::PivotEnum::LeftCenter;
        g->CellWidth = 90.f;
        CentredLabel(root, "TxtOriPriceTitle", {180.f, 30.f, -1.f}, 140);
        CentredLabel(root, "TxtOriPrice", {180.f, -5.f, -1.f}, 160);
        CentredLabel(root, "TxtBuyCnt", {180.f, -38.f, -1.f}, 160);
        eng::Object* buy = Layouts::Button(root, "BtnBuyObj", {360.f, 0.f, -2.f}, 180.f, 64.f);
        // The button image is a separate child so that RefreshBuyBtnState() can find it and tint
        // it alone, leaving the price text as it is.
        Layouts::SpriteNode(buy, "ImgBtnBuy", "CommonButton_18", {0.f, 0.f, 0.5f}, 180, 64);
        CentredLabel(buy, "TxtBuyPrice", {0.f, 0.f, -0.5f}, 160);
        Layouts::SpriteNode(root, "IconArrow", "Common_Arrow", {262.f, 0.f, -2.f}, 24, 32);
        Layouts::SpriteNode(root, "CheckIconObj", "Common_Check", {430.f, 26.f, -3.f}, 50, 50);
        // Added last, when all the children that BindParts() looks for exist.
        root->AddComponent<UIEventPackageItem>();
        return root;
    });
    Layouts::Register(UIManager::LayoutPath(UIEventPackage::kInfoType), [] {
        eng::Object* root = eng::Object::Create("UIEventPackage");
        root->transform().setLocalPosition({0.f, 0.f, packagelayout::kFrontZ});
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, -2.f}, 1040, 600);
        Layouts::Button(root, "BackBtn", {-450.f, 190.f, -3.f}, 80.f, 60.f, "Common_Back");
        CentredLabel(root, "TxtTitle", {0.f, 205.f, -3.f}, 500);
        CentredLabel(root, "TxtPackageInfo", {0.f, 168.f, -3.f}, 600);
        CentredLabel(root, "TxtEndTime", {330.f, 200.f, -3.f}, 260);
        eng::Object* grid = Layouts::Node(root, "PackageListGrid", {0.f, 90.f, -3.f});
        auto* g = grid->AddComponent<CustomGrid>();
        g->Arrangement = CustomGrid::ArrangementEnum::Vertical;
        g->Pivot = CustomGrid::PivotEnum::CenterTop;
        // The row's back is 120 high, so a step of 125 leaves a gap of 5 between rows.
        g->CellHeight = 125.f;
        CentredLabel(root, "TxtBuyInfo", {-200.f, -236.f, -3.f}, 420);
        eng::Object* notToday = Layouts::Button(root, "TodayNotShowBtn", {330.f, -245.f, -3.f}, 260.f, 46.f, "CommonButton_02_off");
        CentredLabel(notToday, "TxtTodayNotShow", {0.f, 0.f, -0.5f}, 240);
        root->AddComponent<UIEventPackage>();
        return root;
    });
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::PackageUI1), [] {
        eng::Object* root = eng::Object::Create("PackageEventUI");
        root->transform().setLocalPosition({0.f, 0.f, packagelayout::kFrontZ});
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, -2.f}, 1040, 600);
        Layouts::Button(root, "m_BackBtn", {-450.f, 190.f, -3.f}, 80.f, 60.f, "Common_Back");
        CentredLabel(root, "m_titleText", {0.f, 200.f, -3.f}, 500);
        CentredLabel(root, "m_PackageInfo", {0.f, 150.f, -3.f}, 600);
        CentredLabel(root, "m_EndTimeText", {330.f, 200.f, -3.f}, 260);
        // The icons' row is centred on x 190 of this node.
        Layouts::Node(root, "m_Tr", {-190.f, 40.f, -3.f});
        CentredLabel(root, "m_oriPriceText", {120.f, -110.f, -3.f}, 240);
        // The image belongs to the button itself here, as this screen disables the button and has
        // no separate sprite to tint.
        eng::Object* buy = Layouts::Button(root, "m_BuyBtn", {120.f, -170.f, -3.f}, 240.f, 64.f, "CommonButton_18");
        CentredLabel(buy, "m_buyPriceText", {0.f, 0.f, -0.5f}, 220);
        // Lies at z -4 against the button's -3, and its x of 230 puts it over the button's right
        // edge, which is at 120 + 120 = 240.
        Layouts::SpriteNode(root, "m_CheckIcon", "Common_Check", {230.f, -170.f, -4.f}, 60, 60);
        CentredLabel(root, "m_BuyInfo", {-250.f, -110.f, -3.f}, 300);
        eng::Object* notToday = Layouts::Button(root, "m_todayNotShowBtn", {330.f, -245.f, -3.f}, 260.f, 46.f, "CommonButton_02_off");
        CentredLabel(notToday, "m_todayNotShowText", {0.f, 0.f, -0.5f}, 240);
        root->AddComponent<PackageEventUI>();
        return root;
    });
}

// Initialising this constant is what hands the layouts over when the program loads, so no other
// function here has to call the registration.
const bool kLayoutsAdded = AddScreenLayouts("shop/PackageEventUI", &RegisterPackageEventLayouts);

}  // namespace
