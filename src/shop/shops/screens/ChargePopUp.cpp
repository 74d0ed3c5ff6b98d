/*
 * Runs one popup in two modes, exchanging GoBell for gold or for WtBell, with a daily count, a
 * reset countdown and, for gold, a history list. Showing it goes through BringIn to set_Popup,
 * which picks the mode from the popup's ID, loads the table rows and fills the window. A button
 * checks its conditions and sends a request; the reply handler stores the server's balances and
 * count, then refreshes the offer through set_TradeRate. Gold replies also feed the saved history
 * and a queue of floating lines that Update releases one at a time.
 */
#include "shop/shops/screens/ChargePopUp.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <limits>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "shop/shops/screens/ChargeWtBellWindow.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// Used both to register the row's layout and to instantiate it, so the two cannot drift apart.
constexpr const char* kHisRowLayout = "UI_RH/ListItem/GoldChangeHisListItem";
// Seconds between two floating lines; Update counts them down with the frame's delta time.
constexpr float kLineGap = 0.35f;

std::string CommonIconName(int32_t n) { return TextData::getSpriteName(TextData::CommonIcon, n); }

}  // namespace

// ---------------------------------------------------------------- offers

int64_t ChargePopUp::GoldOffer(int32_t level, int32_t count) {
    // The gold grows with the player's level and with the exchanges already made today: level 10
    // after 3 exchanges gives 10000 + 15000 + 50000 = 75000.
    return int64_t(level) * 1000 + int64_t(count) * 5000 + 50000;
}

// Gathers the run of exchanges that cost the same as the next one, up to kMaxMulti, and sums their
// prices. With prices 10, 10, 20 from the current count, the second pass sees 20 ahead and stops,
// giving n = 2 and a price of 20.
ChargePopUp::Multi ChargePopUp::MultiOffer(const ShopTableData& shop, int32_t count) {
    Multi m;
    for (int32_t i = 0; i < kMaxMulti; ++i) {
        const int32_t price = shop.get_ResetNum(count + i);
        m.price += price;
        m.n = i + 1;
        if (price != shop.get_ResetNum(count + i + 1)) break;
    }
    return m;
}

// Both modes share the count logic; m_ChargeType must be set before this or DailyLimit is asked,
// which set_Popup does first.
int32_t ChargePopUp::DailyCount() const {
    const UserMain& user = UserMain::instance();
    return m_ChargeType == ShopType::GoGsShop ? user.GoldGooseCount() : user.resetWtBellCount();
}

int32_t ChargePopUp::DailyLimit() const {
    // Without a VIP row the limit is 0, so set_TradeRate shows the closed state and offers no
    // exchange.
    if (!m_VIPData) return 0;
    return m_ChargeType == ShopType::GoGsShop ? m_VIPData->dailyGoGs() : m_VIPData->resetWtBell();
}

// ---------------------------------------------------------------- opening and showing

void ChargePopUp::initPopUp(std::optional<PopupData> popupData) {
    // The time is taken once per opening. load_His derives the exchange day from it and add_Log
    // stamps every new record with it, so it has to be set before BringIn at the end of this
    // method.
    Now = TimeManager::GameNow();
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    // These paths must match the node names given in BuildChargePopUp; renaming a node there means
    // changing it here too.
    m_MainWindow = ui::Part(r, "MainWindow");
    m_HisWindow = ui::Part(r, "HisWindow");
    m_HisScroll = ui::Part<tk::ScrollArea>(r, "HisWindow/HisScroll");
    m_HisListTr = ui::Part(r, "HisWindow/HisScroll/HisListTr");
    m_WtBellHolder = ui::Part(r, "WtBellHolder");
    m_Icon = ui::Part<tk::Sprite>(r, "MainWindow/Icon");
    m_TitleText = ui::Part<tk::TextMesh>(r, "MainWindow/TitleText");
    m_GuideText = ui::Part<tk::TextMesh>(r, "MainWindow/GuideText");
    m_AlertText = ui::Part<tk::TextMesh>(r, "MainWindow/AlertText");
    m_CountText = ui::Part<tk::TextMesh>(r, "MainWindow/CountText");
    m_ResetTimeText = ui::Part<tk::TextMesh>(r, "MainWindow/ResetTimeText");
    m_TradeRate = ui::Part(r, "MainWindow/TradeRate");
    m_GoBellText = ui::Part<tk::TextMesh>(r, "MainWindow/TradeRate/GoBellText");
    m_GoodsText = ui::Part<tk::TextMesh>(r, "MainWindow/TradeRate/GoodsText");
    m_GoodsIcon = ui::Part<tk::Sprite>(r, "MainWindow/TradeRate/GoodsIcon");
    m_TradeBtn = ui::Part<tk::TouchItem>(r, "MainWindow/TradeBtn");
    m_MultiTradeBtn = ui::Part<tk::TouchItem>(r, "MainWindow/MultiTradeBtn");
    m_VIPBtn = ui::Part<tk::TouchItem>(r, "MainWindow/VIPBtn");
    m_CloseBtn = ui::Part<tk::TouchItem>(r, "MainWindow/CloseBtn");
    ui::Bind(m_TradeBtn, this, &ChargePopUp::Trade_Btn);
    ui::Bind(m_MultiTradeBtn, this, &ChargePopUp::MultiTrade_Btn);
    ui::Bind(m_VIPBtn, this, &ChargePopUp::pop_VIPGuide);
    ui::Bind(m_CloseBtn, this, &ChargePopUp::OutEvent);
    if (m_TradeBtn) TutoManager::instance().BtnAdd(kTutoTradeButton, m_TradeBtn->object());
    // Comes last because it leads to set_Popup, which writes into the parts looked up above.
    BringIn();
}

// The first showing records the popup's resting position. Later showings put it back there,
// undoing the shift made by Dismiss, and every showing refills the content.
void ChargePopUp::BringIn() {
    PopupControl::BringIn();
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        StartPos = transform().localPosition();
    } else {
        transform().setLocalPosition(StartPos);
    }
    set_Popup();
}

// A popup opened above leaves this one in sight, behind it.
void ChargePopUp::Dismiss() { transform().setLocalPosition(StartPos + eng::Vector3{0.f, 0.f, 100.f}); }

// Refills everything that depends on the mode, the VIP level or the tables. The mode and the two
// table rows come first, as the reset time, the history and the offer are all worked out from
// them.
void ChargePopUp::set_Popup() {
    m_ChargeType = m_PopupID == PopUpUI::ChargeWtBellPopUp ? ShopType::WtBellShop : ShopType::GoGsShop;
    const TableDataManager& tables = TableDataManager::instance();
    m_VIPLv = UserMain::instance().VIPLv();
    m_VIPData = tables.get_VIPTableData(m_VIPLv);
    m_StoreData = tables.get_ShopTableData(m_ChargeType);
    // On the first showing m_bFilled is still false, so this only sets and prints the time. The
    // rollover in update_ResetTimeText, which zeroes the daily count, stays off until the window
    // has been filled.
    set_ResetTime();
    if (m_ChargeType == ShopType::GoGsShop) {
        ui::SetSprite(m_Icon, CommonIconName(73));
        ui::SetText(m_TitleText, TextData::ChargeUIText.get(5));
        ui::SetText(m_GuideText, TextData::ChargeUIText.get(6));
        ui::SetText(m_AlertText, TextData::ChargeUIText.get(7));
        ui::Show(m_HisWindow, true);
        ui::Show(m_WtBellHolder, false);
        if (m_MainWindow) m_MainWindow->transform().setLocalPosition({200.f, 0.f, 0.f});
        // The file is read once in the popup's life. After that the list in memory is the current
        // one, and add_Log extends it, so showing the popup again neither reloads it nor builds
        // its rows twice.
        if (!m_ChangeGoldLogList) {
            m_ChangeGoldLogList.emplace();
            load_His();
            set_GoldChangeHis();
        }
    } else {
        ui::SetSprite(m_Icon, CommonIconName(74));
        ui::SetText(m_TitleText, StringFormat(TextData::ChargeUIText.get(0), TextData::UserPointText.get(int(MoneyType::WtBell))));
        ui::SetText(m_AlertText, TextData::ChargeUIText.get(1));
        ui::Show(m_HisWindow, false);
        CheckInvenWtBell();
    }
    set_TradeRate();
    m_bFilled = true;
}

void ChargePopUp::set_ResetTime() {
    if (m_StoreData)
        if (TimeManager* time = TimeManager::instance())
            m_ResetCountTime = time->get_ResetTime(m_StoreData->baseTime(), m_StoreData->resetTerm());
    update_ResetTimeText();
}

// Redraws the offer from the current daily count, so it has to run after each change of that
// count. Both reply handlers and the daily rollover end with it or call it after storing the new
// count.
void ChargePopUp::set_TradeRate() {
    const int32_t count = DailyCount();
    const int32_t limit = DailyLimit();
    // Kept in a member because Trade_Btn later checks the player's GoBell against this same price,
    // the one on display.
    m_NeedGoBell = m_StoreData ? m_StoreData->get_ResetNum(count) : 0;
    ui::SetText(m_CountText, StringFormat(TextData::ChargeUIText.get(8), StringFormat(TextData::StatInfoText[11], count, limit)));
    const bool gold = m_ChargeType == ShopType::GoGsShop;
    if (!gold) ui::SetText(m_GuideText, StringFormat(TextData::ChargeUIText.get(2), m_NeedGoBell));
    // The window has two faces. With count 2 and limit 3 the rate and trade buttons show; at count
    // 3 they give way to the alert text and the VIP button.
    const bool open = count < limit;
    ui::Show(m_TradeRate, open);
    ui::Show(m_TradeBtn, open);
    ui::Show(m_MultiTradeBtn, open && gold && m_VIPLv > 0);
    ui::Show(m_AlertText, !open);
    ui::Show(m_VIPBtn, !open);
    if (!open) return;
    ui::SetText(m_GoBellText, std::to_string(m_NeedGoBell));
    const int64_t goods = gold ? GoldOffer(UserMain::instance().playerLv(), count) : kStaminaPerTrade;
    ui::SetText(m_GoodsText, std::to_string(goods));
    ui::SetSprite(m_GoodsIcon, CommonIconName(gold ? 12 : 27));
    // Above VIP level 0 the single button moves left to make room for the multiple one at x 110;
    // otherwise it stands alone in the centre.
    if (gold && m_TradeBtn) {
        eng::Vector3 p = m_TradeBtn->transform().localPosition();
        p.x = m_VIPLv > 0 ? -110.f : 0.f;
        m_TradeBtn->transform().setLocalPosition(p);
    }
}

// Prints the countdown and, once the reset moment has passed, starts the new day locally by
// zeroing the count of the current mode without waiting for a server reply.
void ChargePopUp::update_ResetTimeText() {
    eng::DateTime now = TimeManager::GameNow();
    // The next reset time is fetched in the same branch because the branch repeats on each call
    // for as long as now is later than m_ResetCountTime.
    if (m_bFilled && now > m_ResetCountTime) {
        if (m_StoreData)
            if (TimeManager* time = TimeManager::instance())
                m_ResetCountTime = time->get_ResetTime(m_StoreData->baseTime(), m_StoreData->resetTerm());
        UserMain& user = UserMain::instance();
        if (m_ChargeType == ShopType::GoGsShop) user.GoldGooseCount(0);
        else user.resetWtBellCount(0);
        set_TradeRate();
    }
    // Held at zero so a reset time already passed never prints negative parts. 3725 seconds left
    // give 1 hour, 2 minutes and 5 seconds.
    const int64_t left = std::max<int64_t>(0, (m_ResetCountTime - now).ticks() / eng::TimeSpan::TicksPerSecond);
    ui::SetText(m_ResetTimeText, StringFormat(TextData::TimeText.get(17),
                                              StringFormat(TextData::StatInfoText[19], int32_t(left / 3600),
                                                           int32_t(left / 60 % 60), int32_t(left % 60))));
}

void ChargePopUp::Update() {
    PopupControl::Update();
    if (!m_bFilled) return;
    update_ResetTimeText();
    // Lines are released only while autoTextFlg is set. The trade buttons clear it to hold back
    // what is left of an earlier exchange, and GetGoldText sets it again with a new queue.
    if (!autoTextFlg || m_nNextLine >= m_PendingLines.size()) return;
    m_fLineWait -= eng::Engine::instance().deltaTime();
    if (m_fLineWait > 0.f) return;
    const eng::Color gold{1.f, 0.7411765f, 0.003921569f, 1.f};
    ::AutoScrollText* text = EffectManager::instance().AutoScrollText(object(), {0.f, 0.f, -100.f}, m_PendingLines[m_nNextLine],
                                                                      25, gold, gold, int(eng::TextAnchor::MiddleCenter), true, 0.5f,
                                                                      eng::Color::black(),
                                                                      0.f, 100.f, 1.f, true);
    // Remembered so that ClearScrollTexts can remove lines still floating when a new batch arrives
    // or the popup is released.
    if (text) m_ScrollTextList.emplace_back(text->object());
    ++m_nNextLine;
    m_fLineWait = kLineGap;
}

// ---------------------------------------------------------------- exchanges

void ChargePopUp::Trade_Btn() {
    // A request of the same kind still under way blocks a second one, so a double tap spends once.
    // The GoBell check is skipped during the tutorial, where the request goes out whatever the
    // player holds.
    NetManager& net = NetManager::instance();
    if (m_ChargeType == ShopType::GoGsShop) {
        if (net.IsPending(NetRequest::GoGs)) return;
        if (!TutoManager::instance().IsPlay() && !UserMain::instance().checkPlayerPoint(MoneyType::GoBell, m_NeedGoBell)) return;
        autoTextFlg = false;
        net.SendBuyGold(false, ui::Reply(this, &ChargePopUp::GoldTradeRecieveDel));
        return;
    }
    if (net.IsPending(NetRequest::BuyWtBell)) return;
    if (!TutoManager::instance().IsPlay() && !UserMain::instance().checkPlayerPoint(MoneyType::GoBell, m_NeedGoBell)) return;
    // Only a balance above the ceiling is refused; a balance exactly equal to it may still trade.
    if (UserMain::instance().playerPoint(MoneyType::WtBell) > kStaminaTradeCeiling) {
        PopUpManager::instance().addTimePopDialog(TextData::ChargeUIText.get(3), true);
        return;
    }
    net.SendBuyWtBell(ui::Reply(this, &ChargePopUp::WtBellTradeRecieveDel));
}

// Works out the offer and asks for confirmation; nothing is sent here. The price is kept in
// multiNeedGoBell so that MultiTradeReceive checks the same amount the player was shown.
void ChargePopUp::MultiTrade_Btn() {
    if (m_ChargeType != ShopType::GoGsShop || !m_StoreData) return;
    if (NetManager::instance().IsPending(NetRequest::GoGs)) return;
    autoTextFlg = false;
    const Multi m = MultiOffer(*m_StoreData, DailyCount());
    multiNeedGoBell = cs::ClampToInt32(m.price);
    m_nMultiNum = m.n;
    const std::string text = StringFormat(TextData::ChargeUIText.get(10), TextData::UI_Orange(std::to_string(multiNeedGoBell)),
                                          TextData::UI_Orange(std::to_string(m.n)));
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                          PopupData(PopupType::Choise, std::string(), text,
                                                    ui::Reply(this, &ChargePopUp::MultiTradeReceive)));
}

void ChargePopUp::MultiTradeReceive(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    NetManager& net = NetManager::instance();
    // The dialog stood open in between, so the pending request and the player's GoBell are tested
    // at the moment of the answer, not only when the button was pressed.
    if (net.IsPending(NetRequest::GoGs)) return;
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, multiNeedGoBell)) return;
    net.SendBuyGold(true, ui::Reply(this, &ChargePopUp::GoldTradeRecieveDel));
}

// Answers both the single and the multiple exchange. Balances and the daily count are taken from
// the reply, not calculated here, and the count is stored before set_TradeRate so that the next
// price and gold offer follow from it.
void ChargePopUp::GoldTradeRecieveDel(const JsonValue& reply) {
    TutoManager::instance().Set_TutoFlag(int(TutoBitFlag::TUTO_GOGS_FREE));
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong("Gold", reply));
    user.updateSeverPoint(MoneyType::GoBell, JsonDecode::toLong("GoBell", reply));
    user.GoldGooseCount(JsonDecode::toInt("GoGsCnt", reply));
    std::vector<std::string> lines;
    const JsonValue* log = JsonDecode::member(reply, "Log");
    if (log && log->is_array()) {
        size_t read = 0;
        for (const JsonValue& entry : *log) {
            // read counts every entry looked at, including those skipped below, so the cap bounds
            // the work done on a reply and not just the number of lines shown.
            if (read == size_t(kMaxMulti)) {
                platform::Log::Warning("GoGs: " + std::to_string(log->size() - read) + " Log entries past " +
                                       std::to_string(kMaxMulti) + " left out");
                break;
            }
            ++read;
            const int32_t mul = JsonDecode::toInt("MulNum", entry);
            const int64_t gold = JsonDecode::toLong("Gold", entry);
            const int32_t dia = JsonDecode::toInt("GoBell", entry);
            // A multiplier below 1 cannot divide the gold, and a base past the int range does not
            // fit the record: such an entry is left out of the lines and the history.
            if (mul < 1) {
                platform::Log::Warning("GoGs: Log entry with MulNum " + std::to_string(mul) + " left out");
                continue;
            }
            // The reply's gold already includes the multiplier, while the record keeps the base:
            // 160000 with a multiplier of 2 is stored as 80000 and 2.
            const int64_t base = gold / mul;
            if (base > std::numeric_limits<int32_t>::max() || base < 0) {
                platform::Log::Warning("GoGs: Log entry with base gold " + std::to_string(base) + " left out");
                continue;
            }
            lines.push_back(StringFormat(TextData::ChargeUIText.get(9), mul, base));
            // Each record goes to the front, so the last entry of the reply ends up on top of the
            // history, while the floating lines keep the reply's order.
            add_Log(dia, int32_t(base), mul);
        }
    }
    // Saved once after the loop, since each save rewrites the whole file.
    save_His();
    update_ListItemPos();
    GetGoldText(std::move(lines));
    set_TradeRate();
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
}

// The counterpart for WtBell has no history or floating lines: it stores both balances and the
// count, refreshes the offer and shows a timed message.
void ChargePopUp::WtBellTradeRecieveDel(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::WtBell, JsonDecode::toLong("WtBell", reply));
    user.updateSeverPoint(MoneyType::GoBell, JsonDecode::toLong("GoBell", reply));
    user.resetWtBellCount(JsonDecode::toInt("RsWtBellCnt", reply));
    set_TradeRate();
    PopUpManager::instance().addTimePopDialog(TextData::ChargeUIText.get(4), true);
}

void ChargePopUp::pop_VIPGuide() { PopUpManager::instance().addPopDialog(PopUpUI::VIPBenefitGuide2, std::nullopt); }

void ChargePopUp::OutEvent() { TouchOkButton(); }

void ChargePopUp::Release() {
    // The guard makes a repeated call harmless to the rest: the floating lines, the base release
    // and BringIn_UI are each handled once.
    if (m_bReleased) return;
    m_bReleased = true;
    ClearScrollTexts();
    PopupControl::Release();
    UIManager::instance().BringIn_UI();
}

// ---------------------------------------------------------------- stamina potions

void ChargePopUp::CheckInvenWtBell() {
    // Decides whether the WtBell mode gets a second window beside the main one. It runs on every
    // showing, and a holder that already has children is left as it is, so the window is not
    // embedded twice.
    if (!m_WtBellHolder) return;
    ui::Show(m_WtBellHolder, true);
    if (!m_WtBellHolder->children().empty()) return;
    const UserMain& user = UserMain::instance();
    bool held = false;
    // One non-zero count among the three items is enough; with none held the main window is
    // centred and keeps its own close button.
    for (int32_t id : {49, 50, 51}) held = held || user.get_EtcItemCount(id) != 0;
    if (!held) {
        if (m_MainWindow) m_MainWindow->transform().setLocalPosition({0.f, 0.f, 0.f});
        ui::Show(m_CloseBtn, true);
        return;
    }
    // With two windows side by side the main one gives up its close button. OutEvent is handed to
    // the embedded window as its callback, so closing can still reach this popup.
    ui::Show(m_CloseBtn, false);
    if (m_MainWindow) m_MainWindow->transform().setLocalPosition({-266.f, 0.f, 0.f});
    ChargeWtBellWindow::Embed(m_WtBellHolder.get(), ui::Reply(this, &ChargePopUp::OutEvent));
}

// ---------------------------------------------------------------- history

void ChargePopUp::load_His() {
    if (!m_ChangeGoldLogList) m_ChangeGoldLogList.emplace();
    *m_ChangeGoldLogList = goldhistory::Load(DefineClass::FileDownUrl(), UserMain::instance().UserID());
    // Without a shop row the exchange day starts at midnight. With base hour 5 and an opening at
    // 03:00, the day began at 05:00 yesterday, and records from then on are kept.
    const int32_t baseHour = m_StoreData ? m_StoreData->baseTime() : 0;
    m_GoGsShopResetTime = goldhistory::DayStart(Now, baseHour);
    // Pruning changes only the list in memory; the old records leave the file at the next
    // save_His.
    goldhistory::Prune(*m_ChangeGoldLogList, m_GoGsShopResetTime);
}

void ChargePopUp::save_His() {
    // A list that was never loaded or added to is not written, which keeps an existing file from
    // being replaced by an empty one.
    if (!m_ChangeGoldLogList) return;
    goldhistory::Save(DefineClass::FileDownUrl(), UserMain::instance().UserID(), *m_ChangeGoldLogList);
}

// Puts the record first, keeping the newest-first order that the file and the rows rely on. It
// does not save; the caller does so after its last record.
void ChargePopUp::add_Log(int32_t useDia, int32_t getGold, int32_t multiNum) {
    if (!m_ChangeGoldLogList) m_ChangeGoldLogList.emplace();
    const ChangeGoldLog log(useDia, getGold, multiNum, Now);
    m_ChangeGoldLogList->insert(m_ChangeGoldLogList->begin(), log);
    // The size already includes the new record. A row is made only while there are fewer than
    // kHisRows; beyond that the existing rows are refilled by update_ListItemPos.
    if (m_LogObjList.size() < std::min(kHisRows, m_ChangeGoldLogList->size())) make_LogListItem(0, log);
    update_ListItemPos();
}

// The index serves twice: as the record's place in the scrolled list, GAP further down per step,
// and as the row's place in m_LogObjList, where it is held to the end of the list.
void ChargePopUp::make_LogListItem(size_t index, const ChangeGoldLog& log) {
    eng::Object* o = tk::Layouts::Instantiate(kHisRowLayout);
    if (!o) return;
    o->SetParent(m_HisListTr.get(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    o->transform().setLocalPosition({0.f, START_Y - GAP * float(index), 0.f});
    auto* row = o->GetComponent<GoldChangeHisListItem>();
    if (row) row->set_Data(log);
    m_LogObjList.insert(m_LogObjList.begin() + std::ptrdiff_t(std::min(index, m_LogObjList.size())), eng::Ref(row));
}

void ChargePopUp::set_GoldChangeHis() {
    if (!m_ChangeGoldLogList) return;
    // The scroll callback is attached once, however often the rows are set up.
    if (m_HisScroll && !m_bHisScrollHooked) {
        m_bHisScrollHooked = true;
        m_HisScroll->setOnScroll(ui::Reply(this, &ChargePopUp::show_HisRows));
    }
    const size_t n = std::min(kHisRows, m_ChangeGoldLogList->size());
    // Starts at the number of rows already made, so a repeated call adds only what is lacking.
    for (size_t i = m_LogObjList.size(); i < n; ++i) make_LogListItem(i, (*m_ChangeGoldLogList)[i]);
    update_ListItemPos();
}

void ChargePopUp::update_ListItemPos() {
    const size_t records = m_ChangeGoldLogList ? m_ChangeGoldLogList->size() : 0;
    // The height covers all records, not just the rows that exist, so the scroll range matches the
    // full history.
    if (m_HisScroll) m_HisScroll->contentHeight = GAP * float(records) + 25.f;
    m_nHisFirst = std::numeric_limits<size_t>::max();  // every row is placed and filled anew
    show_HisRows();
}

// The rows stand over the records the scroll shows (and one either side); a scroll that moves the
// window on refills and places them again, so a long history costs no more rows than a short one.
void ChargePopUp::show_HisRows() {
    if (!m_ChangeGoldLogList) return;
    const std::vector<ChangeGoldLog>& records = *m_ChangeGoldLogList;
    const size_t rows = m_LogObjList.size();
    size_t first = 0;
    // The size test also protects the subtraction below, which is unsigned and would wrap if there
    // were fewer records than rows.
    if (m_HisScroll && records.size() > rows) {
        // One is taken off to keep a row above the visible edge. Scrolled by 5.5 gaps, top is 4.5
        // and first is 4; with 30 records and 10 rows first stops at 20, so the last row meets the
        // last record.
        const float top = std::max(0.f, m_HisScroll->scrollPos() / GAP - 1.f);
        first = std::min(size_t(top), records.size() - rows);
    }
    // Scrolling within the same record needs no work, because the rows move along with the
    // content.
    if (first == m_nHisFirst) return;
    m_nHisFirst = first;
    for (size_t j = 0; j < rows; ++j) {
        GoldChangeHisListItem* row = m_LogObjList[j].get();
        const size_t i = first + j;
        if (!row || i >= records.size()) continue;
        row->set_Data(records[i]);
        // Placed by the record's index i, not the row's index j, so a reused row lands where its
        // record belongs in the full list.
        row->transform().setLocalPosition({0.f, START_Y - GAP * float(i), 0.f});
    }
}

// ---------------------------------------------------------------- floating lines

void ChargePopUp::ClearScrollTexts() {
    // A line may already be gone by itself, so each reference is resolved before its object is
    // destroyed.
    for (const eng::Ref<eng::Object>& t : m_ScrollTextList)
        if (eng::Object* o = t.get()) eng::Object::Destroy(o);
    m_ScrollTextList.clear();
}

// Replaces the queue and removes the lines of the batch before. With the wait at zero the first
// line appears at the next Update that gets that far, and the others follow about 0.35 seconds
// apart.
void ChargePopUp::GetGoldText(std::vector<std::string> lines) {
    ClearScrollTexts();
    autoTextFlg = true;
    m_PendingLines = std::move(lines);
    m_nNextLine = 0;
    m_fLineWait = 0.f;
}

// Called again whenever show_HisRows gives the row another record, so it must set every text that
// depends on the record and leave nothing over from the last one.
void GoldChangeHisListItem::set_Data(const ChangeGoldLog& log) {
    eng::Object* r = object();
    m_UseTitle = ui::Part<tk::TextMesh>(r, "UseTitle");
    m_GetTitle = ui::Part<tk::TextMesh>(r, "GetTitle");
    m_UseText = ui::Part<tk::TextMesh>(r, "UseText");
    m_GetText = ui::Part<tk::TextMesh>(r, "GetText");
    ui::SetText(m_UseTitle, TextData::ChargeUIText.get(12));
    ui::SetText(m_GetTitle, TextData::ChargeUIText.get(13));
    ui::SetText(m_UseText, std::to_string(log.useDia()));
    // A multiplier below 2 shows the gold alone. Otherwise the base and the multiplier are shown
    // side by side, not their product: 80000 and 2, not 160000.
    ui::SetText(m_GetText, log.multiNum() < 2 ? std::to_string(log.getGold())
                                              : StringFormat(TextData::StatInfoText[42], log.getGold(), log.multiNum()));
}

// ---------------------------------------------------------------- layouts

namespace {

using tk::Layouts;

// Builds the one node tree that serves both modes. Parts used by a single mode are always present,
// and set_Popup and set_TradeRate show or hide them.
eng::Object* BuildChargePopUp(const char* name) {
    eng::Object* root = eng::Object::Create(name);
    eng::Object* main = Layouts::Node(root, "MainWindow");
    // Back plates lie at z 1 and the controls at z -1; the smaller z is nearer the viewer, in line
    // with Dismiss, which adds 100 to move the popup behind.
    Layouts::SpriteNode(main, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 460, 440);
    Layouts::SpriteNode(main, "Icon", CommonIconName(73), {-180.f, 175.f, -1.f}, 50, 50);
    Layouts::Caption(main, "TitleText", {0.f, 175.f, -1.f});
    Layouts::Button(main, "CloseBtn", {195.f, 185.f, -1.f}, 60.f, 50.f, "Common_Close");
    Layouts::Caption(main, "GuideText", {0.f, 110.f, -1.f});
    Layouts::Caption(main, "AlertText", {0.f, 20.f, -1.f});
    eng::Object* rate = Layouts::Node(main, "TradeRate", {0.f, 30.f, -1.f});
    Layouts::SpriteNode(rate, "GoBellIcon", CommonIconName(2), {-150.f, 0.f, -1.f}, 40, 40);
    Layouts::Label(rate, "GoBellText", {-120.f, 0.f, -1.f});
    Layouts::SpriteNode(rate, "GoodsIcon", CommonIconName(12), {30.f, 0.f, -1.f}, 40, 40);
    Layouts::Label(rate, "GoodsText", {60.f, 0.f, -1.f});
    Layouts::Caption(main, "CountText", {0.f, -50.f, -1.f});
    Layouts::Caption(main, "ResetTimeText", {0.f, -90.f, -1.f});
    eng::Object* trade = Layouts::Button(main, "TradeBtn", {-110.f, -160.f, -1.f}, 180.f, 56.f, "CommonButton_02_off");
    Layouts::Caption(trade, "Caption", {0.f, 0.f, -1.f}, "Trade");
    eng::Object* multi = Layouts::Button(main, "MultiTradeBtn", {110.f, -160.f, -1.f}, 180.f, 56.f, "CommonButton_02_off");
    Layouts::Caption(multi, "Caption", {0.f, 0.f, -1.f}, "Trade all");
    eng::Object* vip = Layouts::Button(main, "VIPBtn", {0.f, -160.f, -1.f}, 180.f, 56.f, "CommonButton_02_off");
    Layouts::Caption(vip, "Caption", {0.f, 0.f, -1.f}, "VIP");
    eng::Object* his = Layouts::Node(root, "HisWindow", {-300.f, 0.f, 0.f});
    Layouts::SpriteNode(his, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 380, 440);
    eng::Object* scroll = Layouts::Node(his, "HisScroll", {0.f, -10.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 360.f;
    area->height = 380.f;
    // The history rows are parented to this node, so they move with the scroll.
    area->setContent(Layouts::Node(scroll, "HisListTr"));
    // Left empty on purpose: CheckInvenWtBell takes any child here to mean that the second window
    // is already embedded.
    Layouts::Node(root, "WtBellHolder", {250.f, 0.f, 0.f});
    root->AddComponent<ChargePopUp>();
    return root;
}

}  // namespace

// Both popup IDs share the builder and differ only in the root's name; the mode is chosen later
// from the ID. The child names of the history row must match those that set_Data looks up.
void RegisterChargePopUpLayouts() {
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::ChargeGoldPopUp), [] { return BuildChargePopUp("ChargeGoldPopUp"); });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::ChargeWtBellPopUp), [] { return BuildChargePopUp("ChargeWtBellPopUp"); });
    Layouts::Register(kHisRowLayout, [] {
        eng::Object* root = eng::Object::Create("GoldChangeHisListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 360, 46);
        Layouts::Label(root, "UseTitle", {-170.f, 0.f, -1.f});
        Layouts::Label(root, "UseText", {-100.f, 0.f, -1.f});
        Layouts::Label(root, "GetTitle", {-30.f, 0.f, -1.f});
        Layouts::Label(root, "GetText", {30.f, 0.f, -1.f});
        root->AddComponent<GoldChangeHisListItem>();
        return root;
    });
}

namespace {
// The initialiser is there for its effect: it hands over the registration function during static
// initialisation, and the constant itself is not read here.
const bool kLayoutsAdded = AddScreenLayouts("shop/ChargePopUp", &RegisterChargePopUpLayouts);
}  // namespace
