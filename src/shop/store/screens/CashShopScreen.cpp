/*
 * Shows one store product as a row, the Korean purchase notice and the popup for a gained VIP
 * level. A row gets its product and click delegate in set_Data, which binds the parts and fills in
 * what stays fixed; refresh then derives what can change, such as price, lock, bonus and totals,
 * and can be run again at any later time. Touch_Down, Update and Touch_Release together tell a tap
 * from a drag, and a tap hands the product to the delegate. The popup ends by a press or by its
 * own clock, and both ways go through m_bClosed so that one result is sent.
 */
#include "shop/store/screens/CashShopScreen.h"

#include <algorithm>
#include <cmath>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/SupportLanguage.h"
#include "data/text/TextData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/store/StorePurchase.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"
#include "ui/TextSize.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

const eng::Color kYellow{1.f, 0.82f, 0.f, 1.f};

std::string Thousands(int64_t n) { return CsFormatValue(FmtArg(n), "N0"); }

std::string PassName(MoneyType type) {
    switch (type) {
        case MoneyType::MonthPay: return TextData::CashShopText.get(0);
        case MoneyType::AnySoulStnMonthPay: return TextData::CashShopText.get(1);
        case MoneyType::PremiumMonthPay: return TextData::CashShopText.get(2);
        default: return {};
    }
}

}  // namespace

// ================================================================ a store product row

bool CashShopListItem::IsPass(MoneyType type) {
    // The three pass types are listed again in PassName, PassEndTime, PassPerDay, set_Data and
    // refresh, so a new pass has to be added to each of them.
    return type == MoneyType::MonthPay || type == MoneyType::AnySoulStnMonthPay || type == MoneyType::PremiumMonthPay;
}

std::string CashShopListItem::PassEndTime(MoneyType type) {
    const UserMain& user = UserMain::instance();
    switch (type) {
        case MoneyType::MonthPay: return user.monthPayEndTime();
        case MoneyType::AnySoulStnMonthPay: return user.anySoulMonthPayTime();
        case MoneyType::PremiumMonthPay: return user.premiumMonthPayTime();
        default: return {};
    }
}

// An end time that fails TimeNullCheck means no running pass and is not parsed. The comparison is
// strict: a pass whose end equals the present moment is over and can be bought again.
bool CashShopListItem::PassActive(MoneyType type) {
    if (!IsPass(type)) return false;
    const std::string end = PassEndTime(type);
    if (!TimeManager::TimeNullCheck(end)) return false;
    return TimeManager::ParseExact(end) > TimeManager::GameNow();
}

int32_t CashShopListItem::PassPerDay(MoneyType type) {
    switch (type) {
        case MoneyType::MonthPay: return GameData::MonthPayRewardNum;
        case MoneyType::AnySoulStnMonthPay: return GameData::MonthPayAnySoulNum;
        case MoneyType::PremiumMonthPay: return GameData::PremiumMonthPayRewardNum;
        default: return 0;
    }
}

void CashShopListItem::set_Data(const CashStoreData& product, PaymentClickDel del) {
    eng::Object* r = object();
    m_Icon = ui::Part<tk::Sprite>(r, "Icon");
    m_PassBadge = ui::Part<tk::Sprite>(r, "PassBadge");
    m_NameText = ui::Part<tk::TextMesh>(r, "NameText");
    m_VipPointText = ui::Part<tk::TextMesh>(r, "VipPointText");
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "BuyBtn");
    m_BtnSprite = ui::Part<tk::Sprite>(r, "BuyBtn/Label");
    m_PriceText = ui::Part<tk::TextMesh>(r, "BuyBtn/PriceText");
    m_SubText1 = ui::Part<tk::TextMesh>(r, "SubText1");
    m_SubText2 = ui::Part<tk::TextMesh>(r, "SubText2");
    m_MoneyIcon = ui::Part<tk::Sprite>(r, "MoneyIcon");
    m_RecommendIcon = ui::Part(r, "RecommendIcon");
    m_LimitedIcon = ui::Part(r, "LimitedIcon");
    m_TotalText = ui::Part<tk::TextMesh>(r, "TotalText");
    m_OfferBadge = ui::Part(r, "OfferBadge");
    m_OfferText = ui::Part<tk::TextMesh>(r, "OfferBadge/OfferText");
    m_Product = product;
    m_ClickDel = std::move(del);

    const MoneyType type = product.itemType();
    // Cash products count up from picture 17, so item 3 shows LobbyShop_20. A type without a
    // branch below keeps 17.
    int icon = 17;
    if (type == MoneyType::Cash) icon = product.itemID() + 17;
    else if (type == MoneyType::MonthPay) icon = 40;
    else if (type == MoneyType::AnySoulStnMonthPay) icon = 41;
    else if (type == MoneyType::PremiumMonthPay) icon = 42;
    ui::SetSprite(m_Icon, StringFormat("LobbyShop_{0}", icon));
    ui::Show(m_PassBadge, type == MoneyType::AnySoulStnMonthPay || type == MoneyType::PremiumMonthPay);
    ui::SetSprite(m_PassBadge, StringFormat("LobbyShop_{0}", type == MoneyType::AnySoulStnMonthPay ? 44 : 43));
    ui::SetText(m_NameText, IsPass(type) ? PassName(type) : product.itemName());
    ui::SetText(m_VipPointText, StringFormat(TextData::PopUpText.get(75), product.vipPoint()));

    // Press and release are bound separately instead of as one click, because the row has to
    // compare the two positions to know a drag of the list.
    if (m_BuyBtn) {
        m_BuyBtn->AddPress(ui::Reply(this, &CashShopListItem::Touch_Down));
        m_BuyBtn->AddRelease(ui::Reply(this, &CashShopListItem::Touch_Release));
    }
    refresh();
}

// Works from the stored product and the present account and event state, so CashShopUI can call it
// again after a purchase. It does nothing before set_Data has stored a product. The lock is
// cleared first and set again for a running pass, which lets an expired pass become buyable.
void CashShopListItem::refresh() {
    if (!m_Product) return;
    const CashStoreData& p = *m_Product;
    const MoneyType type = p.itemType();
    // 1, 2, 3
    m_bTouchLock = false;
    if (IsPass(type) && PassActive(type)) {
        // The time left is a snapshot: Update does not count it down, so the text changes with the
        // next refresh.
        const std::string left = TimeManager::TimeLeftString(TimeManager::ParseExact(PassEndTime(type)) - TimeManager::GameNow());
        ui::SetText(m_PriceText, StringFormat("{0} {1}", left, TextData::TimeText.get(4)));
        ui::SetSprite(m_BtnSprite, "CommonIcon_cursor01");
        m_bTouchLock = true;
    } else {
        ui::SetSprite(m_BtnSprite, StringFormat("CommonButton_{0}", 18));
        PlatformManager& store = PlatformManager::instance();
        std::string price;
        // The store is asked for its price text on these two markets. On other markets, or when
        // the store returns an empty text, the price is built from the table's cashNum.
        if (store.MarketID == int32_t(MaketID::Google) || store.MarketID == int32_t(MaketID::Apple))
            price = store.getCashPriceString(p.productID());
        if (price.empty()) price = StringFormat(TextData::ShopUIText.get(7), Thousands(p.cashNum()));
        ui::SetText(m_PriceText, price);
    }
    // 4
    const BuyCashEventData* event = EventManager::instance().get_BuyCashEventData(type, p.itemID());
    // Holds while the product's event is of type 1 and its buyFlag is still 0; a product without
    // an event gets no double bonus. CashShopUI::AfterToast sets the flag to 1 before it refreshes
    // the row, which ends the bonus display.
    m_bDoubleBonus = event && event->EvTp == 1 && event->buyFlag == 0;
    // 5
    SetSubTexts();
    int64_t total = 0;
    // The double bonus replaces the event bonus and is not added to it: 100 items with an event
    // bonus of 20 total 200 while doubled and 120 otherwise. The widening to 64 bits comes before
    // the arithmetic, so large counts do not overflow.
    if (type == MoneyType::Cash) total = m_bDoubleBonus ? int64_t(p.itemCount()) * 2 : int64_t(p.itemCount()) + p.eventBonus();
    else if (type == MoneyType::MonthPay) total = MONTH_PAY_TOT;
    else if (type == MoneyType::AnySoulStnMonthPay) total = ANY_SOUL_STN_MONTY_PAY_TOT;
    else if (type == MoneyType::PremiumMonthPay) total = PREMIUM_MONTH_PAY;
    ui::SetText(m_TotalText,
                StringFormat(TextData::ShopUIText.get(type == MoneyType::AnySoulStnMonthPay ? 22 : 21), Thousands(total)));
    EventManager& events = EventManager::instance();
    const bool offer = events.isFirstBuyPackageType(type) && events.isPossibleFirstBuyPackage();
    ui::Show(m_OfferBadge, offer);
    if (offer) ui::SetText(m_OfferText, StringFormat("+{0}", TextData::EventUIText.get(40)));
}

// Chooses one of three looks: a single centred line for the double bonus, two texts around the
// money icon for a cash bonus or a pass, or nothing. The product is read unchecked, because
// refresh, its one caller, has already tested it. As rows are refreshed repeatedly, each branch
// sets the visibility of all the parts it could have inherited from another look.
void CashShopListItem::SetSubTexts() {
    const CashStoreData& p = *m_Product;
    const MoneyType type = p.itemType();
    tk::TextMesh* first = m_SubText1.get();
    tk::TextMesh* second = m_SubText2.get();
    if (!first || !second) return;
    first->transform().setLocalScale(eng::Vector3::one());
    // Each refresh starts from the layout's size, so a shrunk pair never shrinks again.
    first->setFontSize(0);
    second->setFontSize(0);
    if (m_bDoubleBonus) {
        ui::Show(second, false);
        ui::Show(m_MoneyIcon, false);
        ui::Show(first, true);
        first->setAnchor(tk::TextAnchor::MiddleCenter);
        first->setColor(kYellow);
        first->setText(TextData::ShopUIText.get(5));
        TextSize size(first);
        const float w = size.GetTextWidth(first->text());
        // Scales the font by the ratio of the widths: a text 300 wide at size 20 gets 225 / 300 *
        // 20 = 15. Rounding down keeps it from ending above the limit, and the size stays at least
        // 1.
        if (w > kSubWidth)
            first->setFontSize(std::max(1, int(std::floor(kSubWidth / w * float(first->font().EffectiveSize(first->fontSize()))))));
        first->transform().setLocalPosition({0.f, first->transform().localPosition().y, -1.f});
        ui::Show(m_LimitedIcon, true);
        ui::Show(m_RecommendIcon, true);
        return;
    }
    first->setAnchor(tk::TextAnchor::MiddleLeft);
    ui::Show(m_LimitedIcon, false);
    std::string a, b;
    // A cash product without an event bonus has nothing to announce, so the whole line is hidden.
    if (type == MoneyType::Cash && p.eventBonus() < 1) {
        ui::Show(first, false);
        ui::Show(second, false);
        ui::Show(m_MoneyIcon, false);
        ui::Show(m_RecommendIcon, false);
        return;
    }
    if (type == MoneyType::Cash) {
        a = TextData::ShopUIText.get(6);
        b = StringFormat(TextData::ShopUIText.get(2), Thousands(p.eventBonus()));
    } else if (IsPass(type)) {
        a = TextData::ShopUIText.get(9);
        b = StringFormat(TextData::ShopUIText.get(2), Thousands(PassPerDay(type)));
    } else {
        ui::Show(first, false);
        ui::Show(second, false);
        ui::Show(m_MoneyIcon, false);
        ui::Show(m_RecommendIcon, false);
        return;
    }
    ui::Show(first, true);
    ui::Show(second, true);
    ui::Show(m_MoneyIcon, true);
    ui::Show(m_RecommendIcon, true);
    first->setColor(kYellow);
    first->setText(a);
    second->setText(b);
    second->setAnchor(tk::TextAnchor::MiddleLeft);
    ui::SetSprite(m_MoneyIcon, StringFormat("CommonIcon_{0}", type == MoneyType::AnySoulStnMonthPay ? 139 : 11));
    // The pair with the money icon between them, centred, or shrunk to the width.
    TextSize s1(first), s2(second);
    float w1 = s1.GetTextWidth(a), w2 = s2.GetTextWidth(b);
    const float y = first->transform().localPosition().y;
    // The 27 is the gap kept for the icon, whose middle lies 13.5 into it. Widths of 80 and 60
    // make 167 in total: the first text starts at -83.5, the icon sits at 10 and the second text
    // starts at 23.5, ending at 83.5.
    const float total = w1 + w2 + 27.f;
    float x1 = -total / 2.f;
    // The texts share 198, which is kSubWidth less the gap of 27, so they shrink while the gap
    // keeps its size. Widths adding up to 264 at size 20 give 198 / 264 * 20 = 15. The test for a
    // width above zero guards the division.
    if (total > kSubWidth && w1 + w2 > 0.f) {
        // An unset size is the font's default: the shrink starts from the size drawn.
        const int size = std::max(1, int(std::floor(198.f / (w1 + w2) * float(first->font().EffectiveSize(first->fontSize())))));
        first->setFontSize(size);
        second->setFontSize(size);
        // The icon and the second text are placed from the end of the first, so its width is
        // measured again at the new size. The pair then starts at the left edge, half of kSubWidth
        // from the middle.
        w1 = TextSize(first).GetTextWidth(a);
        x1 = -112.5f;
    }
    first->transform().setLocalPosition({x1, y, -1.f});
    if (tk::Sprite* icon = m_MoneyIcon.get()) icon->transform().setLocalPosition({x1 + w1 + 13.5f, y, -1.f});
    second->transform().setLocalPosition({x1 + w1 + 27.f, y, -1.f});
}

void CashShopListItem::Touch_Down() {
    m_PressPos = eng::Input::instance().mousePosition();
    m_bPressed = true;
}

// Cancels the press for good once the pointer has moved sideways far enough; coming back does not
// restore it. Pressed at x 300, a move to 319 still counts as a tap and one to 320 does not.
// Vertical movement is ignored.
void CashShopListItem::Update() {
    if (!m_bPressed) return;
    if (std::fabs(eng::Input::instance().mousePosition().x - m_PressPos.x) >= kDragCancel) m_bPressed = false;
}

void CashShopListItem::Touch_Release() {
    // The pointer may have moved since the last frame's Update, so the distance is checked once
    // more before the tap is decided.
    Update();
    const bool tapped = m_bPressed;
    m_bPressed = false;
    // A running pass keeps its row locked, so tapping it has no effect.
    if (!tapped || m_bTouchLock || !m_Product) return;
    if (!GameData::InAppOn) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(39));
        return;
    }
    if (m_ClickDel) m_ClickDel(*m_Product);
}

// ================================================================ the notice

void CashWarningObj::Start() {
    eng::Object* r = object();
    m_Text = ui::Part<tk::TextMesh>(r, "NoticeText");
    m_DetailBtn = ui::Part<tk::TouchItem>(r, "DetailBtn");
    // In other languages the whole object is switched off, and neither the text nor the button is
    // set up.
    if (CurrentLanguage::Get() != SupportLanguage::ko) {
        r->SetActive(false);
        return;
    }
    ui::SetText(m_Text, kKoreanNotice);
    // Only a web address opens in the browser.
    const bool web = URLData::TermsUrl.rfind("http://", 0) == 0 || URLData::TermsUrl.rfind("https://", 0) == 0;
    ui::Show(m_DetailBtn, web);
    ui::Bind(m_DetailBtn, this, &CashWarningObj::OpenTerms);
}

void CashWarningObj::OpenTerms() {
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // It is repeated at the press because TermsUrl is shared data that may have changed since
    // Start decided about the button.
    if (URLData::TermsUrl.rfind("http://", 0) == 0 || URLData::TermsUrl.rfind("https://", 0) == 0)
        eng::Application::OpenURL(URLData::TermsUrl);
}

// ================================================================ the level-up popup

void VipLevelUpPopup::initPopUp(std::optional<PopupData> popupData) {
    // The base call comes first and is given popupData by move, so the data is read from
    // m_pPopupData afterwards and not from the parameter.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_BackPanel = ui::Part(r, "BackPanel");
    m_LevelText = ui::Part<tk::TextMesh>(r, "BackPanel/LevelText");
    m_InfoText = ui::Part<tk::TextMesh>(r, "BackPanel/InfoText");
    m_Mask = ui::Part<tk::TouchItem>(r, "m_Mask");
    ui::Bind(m_Mask, this, &VipLevelUpPopup::TouchMask);
    // Without data, or with an object that is not an int32_t, the level stays 0 and the table is
    // asked for that.
    if (m_pPopupData)
        if (const int32_t* level = std::any_cast<int32_t>(&m_pPopupData->popupObj())) m_nLevel = *level;
    ui::SetText(m_LevelText, StringFormat(TextData::GlovalText.get(42), m_nLevel));
    if (const VIPTableData* row = TableDataManager::instance().get_VIPTableData(m_nLevel)) {
        ui::SetLabel(m_InfoText, row->vipText());
    } else {
        platform::Log::Warning("VipLevelUpPopup: no VIP table row for level " + std::to_string(m_nLevel));
        ui::SetText(m_InfoText, "");
    }
    // The panel starts flat, with height scale 0, and BringIn springs it open to full size.
    if (eng::Object* back = m_BackPanel.get()) back->transform().setLocalScale({1.f, 0.f, 1.f});
    // Not yet shown: the first bringing in makes it visible and sounds.
    r->SetActive(false);
    BringIn();
}

// An inactive popup is shown through the base class and sounds; one that is already active just
// replays the opening of its panel. That is why initPopUp switches the object off before it calls
// this.
void VipLevelUpPopup::BringIn() {
    eng::Object* r = object();
    if (r && !r->activeSelf()) {
        PopupControl::BringIn();
        SoundManager::instance().PlaySound(SoundIndex::levelupSound);
    }
    if (eng::Object* back = m_BackPanel.get())
        tk::ScaleTo::Play(back, {1.f, 0.f, 1.f}, eng::Vector3::one(), kBackOpen, tk::ValueCurve::Spring);
}

void VipLevelUpPopup::Update() {
    PopupControl::Update();
    if (m_bClosed) return;
    m_fRunTime += eng::Engine::instance().deltaTime();
    // Closing sets m_bClosed before the result is sent, so neither a later frame nor a press on
    // the mask can send a second one.
    if (m_fRunTime > kCloseTime) {
        m_bClosed = true;
        sendPopResult(PopResult::OK, PopupParam());
    }
}

void VipLevelUpPopup::TouchMask() {
    // Presses up to and including kClickTime are dropped, so when several level-ups follow each
    // other a quick second tap does not close the next popup unread.
    if (m_bClosed || m_fRunTime <= kClickTime) return;
    m_bClosed = true;
    sendPopResult(PopResult::OK, PopupParam());
}
