/*
 * Runs the draw screen: four buttons that draw one or ten items for gold or diamonds, the
 * bookkeeping of the reply and the show of the cards. Gacha and ReGacha choose between tickets, a
 * free draw and payment and end in SendDraw; DrawItemReceiveDel then updates the account and makes
 * the cards, and the book opens or, on a redraw, the cards start at once. UpdatePresentation
 * launches at most one ordinary card a frame with growing tween delays, tween callbacks turn them
 * over, and EndAnimation counts them until EndPresentation shows the result buttons. m_UIAniState
 * is Run from the accepted reply until then and blocks new draws and the OK button. ClearCards has
 * to run before cards are made, as they are appended to lists. OkTouchEvent returns to the draw
 * view, where set_GachaUI takes the gauge from the account again.
 */
#include "shop/gacha/screens/UI_Gacha.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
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

using tk::Tween;

constexpr int32_t kHeroKind = int32_t(MoneyType::Mon);
constexpr int32_t kAnyStoneKind = int32_t(MoneyType::AnySoStn);
// Indexed by Button, so the order has to follow that enum. The code also relies on the pattern
// itself: values below 2 are gold, even values draw one and odd values draw ten.
constexpr const char* kButtonNames[] = {"m_GoldGacha_1", "m_GoldGacha_10", "m_DiaGacha_1", "m_DiaGacha_10"};
// Indexed by the value of GachaAniState in set_AniState and in UpdatePresentation, so a clip and
// its state have to keep the same position.
constexpr const char* kBookClips[] = {"Action", "Idle", "Book_open_R", "Book_open_L", "Book_idle_R", "Book_idle_L"};

bool TutorialRuns() {
    // Asks for the live manager, which may be null, so the question can be put when there is no
    // tutorial manager at all.
    TutoManager* t = TutoManager::live();
    return t && t->IsPlay();
}

std::string D2(int v) { return CsFormat("{0:D2}", {v}); }

// The hours come separately because the callers take different parts of the span: the gold label
// passes the hours component, the diamond label the total hours. 1 hour, 5 minutes and 9 seconds
// fill the text with 01, 05 and 09.
std::string Countdown(int hours, eng::TimeSpan left) {
    return CsFormat(TextData::NewGachaUIText.get(2), {D2(hours), D2(left.minutes()), D2(left.seconds())});
}

std::string FreeWithTickets(int64_t shown, int32_t of) {
    return CsFormat(TextDataShared::StatInfoText[0], {TextData::GachaUIText.get(0), CsFormat("{0}/{1}", {shown, of})});
}

std::string FreeWithCount(int64_t count) {
    return CsFormat(TextDataShared::StatInfoText[0], {TextData::GachaUIText.get(0), std::to_string(count)});
}

// The rows of a reply list that are lists of at least `width` integers; the others are logged.
bool IntRow(const JsonValue& row, size_t width, std::string_view list) {
    // The size is tested before the cells, and the loop stops at the first failure, so no index
    // leaves the row. Cells beyond the width are not looked at.
    bool ok = row.is_array() && row.size() >= width;
    for (size_t i = 0; ok && i < width; ++i) ok = row[i].is_number_integer();
    if (!ok) platform::Log::Warning("DrawItem: a row of \"" + std::string(list) + "\" skipped: " + platform::TerminalSafe(JsonDump(row)));
    return ok;
}

template <class F>
void EachRow(const JsonValue& reply, std::string_view key, size_t width, F f) {
    // A reply without the list calls nothing. A malformed row is left out and the rows after it
    // still count.
    if (const JsonValue* rows = JsonDecode::memberList(reply, key))
        for (const JsonValue& row : *rows)
            if (IntRow(row, width, key)) f(row);
}

eng::Routine OpeningRoutine(eng::Ref<UI_Gacha> self) {
    co_await eng::WaitSeconds(UI_Gacha::kOpenWait);
    // The screen may have been destroyed during the wait, so the reference is resolved again
    // before anything is touched. UpdateAnimation is the switch that lets UpdatePresentation start
    // launching cards.
    UI_Gacha* s = self.get();
    if (!s) co_return;
    SoundManager::instance().PlaySound(SoundIndex::Gacha_start);
    EffectManager::instance().addUIOneShotEffect("Book_00", s->m_Mask.get(), UI_Gacha::BookEffectPos);
    s->UpdateAnimation = true;
}

}  // namespace

// ================================================================ rules

int32_t UI_Gacha::ButtonPrice(Button b) {
    switch (b) {
        case GoldGacha_1: return DefineClass::GACHA_GOLD;
        case GoldGacha_10: return DefineClass::GACHA_GOLD_MULTI;
        // The half price is an integer division, so an odd price is rounded down: 25 would become
        // 12. The price depends on the account's sale state at the time of the call.
        case DiaGacha_1: return UserMain::instance().SaleGoBellDrawItem() != 0 ? DefineClass::GACHA_DIA / 2 : DefineClass::GACHA_DIA;
        case DiaGacha_10: return DefineClass::GACHA_DIA_MULTI;
    }
    return 0;
}

int32_t UI_Gacha::ClampGauge(int64_t value) {
    // The upper end is held at 0 or more because std::clamp needs a range that is not reversed.
    // The comparison is made in 64 bits before narrowing: with a top of 10, a value of 12 becomes
    // 10 and -1 becomes 0, both logged.
    const int32_t top = std::max(0, DefineClass::GACHA_MAXGAGECOUNT);
    if (value >= 0 && value <= top) return int32_t(value);
    platform::Log::Warning("gacha: gauge " + std::to_string(value) + " outside 0…" + std::to_string(top) + ", kept within");
    return int32_t(std::clamp<int64_t>(value, 0, top));
}

eng::Vector3 UI_Gacha::CardSlot(int i, int count) {
    // A single card sits in the middle. Otherwise columns are 120 apart from x -240, and exactly
    // ten cards use a second line. With five slots to a row, card 7 gets x = 2 * 120 - 240 = 0 and
    // y = -150.
    if (count <= 1) return {0.f, 0.f, listIconPos.z};
    const float x = float(i % kSlotsPerRow) * 120.f - 240.f;
    const float y = count == 10 ? float(i / kSlotsPerRow) * -150.f : 0.f;
    return {x, y, listIconPos.z};
}

void UI_Gacha::Trace(const std::string& line) const {
    if (onTrace) onTrace(line);
}

// ================================================================ start and showing

void UI_Gacha::Bind() {
    // Start and BringIn both call this, so whichever comes first finds the parts and the other
    // returns here. It also keeps the four draw buttons from being bound twice.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    for (int i = 0; i < 4; ++i) {
        const std::string b = kButtonNames[i];
        ButtonParts& p = m_Buttons[size_t(i)];
        p.btn = ui::Part<tk::TouchItem>(r, "m_HideObj/" + b);
        p.caption = ui::Part<tk::TextMesh>(r, "m_HideObj/" + b + "/Caption");
        p.time = ui::Part<tk::TextMesh>(r, "m_HideObj/" + b + "/TimeText");
        p.price = ui::Part<tk::TextMesh>(r, "m_HideObj/" + b + "/PriceText");
        ui::Bind(p.btn, this, [i](UI_Gacha& s) { s.Gacha(Button(i)); });
    }
    m_goldSaleMark = ui::Part(r, "m_HideObj/m_GoldGacha_10/m_goldSaleMark");
    m_GoBellDrawSaleIcon = ui::Part(r, "m_HideObj/m_DiaGacha_1/m_GoBellDrawSaleIcon");
    m_FirstGobellObj = ui::Part(r, "m_HideObj/m_DiaGacha_1/m_FirstGobellObj");
    m_PremiumBtn = ui::Part<tk::TouchItem>(r, "m_HideObj/m_PremiumBtn");
    m_PremiumCaption = ui::Part<tk::TextMesh>(r, "m_HideObj/m_PremiumBtn/Caption");
    m_PremiumPrice = ui::Part<tk::TextMesh>(r, "m_HideObj/m_PremiumBtn/PriceText");
    PrmEventObj = ui::Part(r, "m_HideObj/m_PremiumBtn/PrmEventObj");
    NoExistCoolTimePremiumMoveOjb = ui::Part(r, "m_HideObj/m_PremiumBtn/MoveObj");
    m_PremiumTextObj = ui::Part(r, "m_HideObj/m_PremiumBtn/MoveObj/m_PremiumTextObj");
    m_PremiumText = ui::Part<tk::TextMesh>(r, "m_HideObj/m_PremiumBtn/MoveObj/m_PremiumTextObj/Text");
    m_ProductInfoBtn = ui::Part<tk::TouchItem>(r, "m_HideObj/ProductInfoBtn");
    m_ProductInfoCaption = ui::Part<tk::TextMesh>(r, "m_HideObj/ProductInfoBtn/Caption");
    m_GaugeBar = ui::Part<tk::ProgressBar>(r, "GaugeBar");
    m_GaugeText = ui::Part<tk::TextMesh>(r, "GaugeBar/GaugeText");
    m_TitleObj = ui::Part(r, "TitleObj");
    m_HideObj = ui::Part(r, "m_HideObj");
    m_Mask = ui::Part(r, "m_Mask");
    m_GachaListTr = ui::Part(r, "m_Mask/m_GachaListTr");
    BonusUnitEffTr = ui::Part(r, "m_Mask/BonusUnitEffTr");
    m_OkBtn = ui::Part<tk::TouchItem>(r, "m_Mask/m_OkBtn");
    m_ReGachaBtn = ui::Part<tk::TouchItem>(r, "m_Mask/m_ReGachaBtn");
    m_ReGachaText = ui::Part<tk::Sprite>(r, "m_Mask/m_ReGachaBtn/Text");
    m_ReGachaIcon = ui::Part<tk::Sprite>(r, "m_Mask/m_ReGachaBtn/Icon");
    m_ReGachaPrice = ui::Part<tk::TextMesh>(r, "m_Mask/m_ReGachaBtn/PriceText");
    m_ReGachaSaleMark = ui::Part<tk::Sprite>(r, "m_Mask/m_ReGachaBtn/m_ReGachaSaleMark");
    m_BookAni = ui::Part<eng::Animation>(r, "Book");
    DoubleEventObj = ui::Part(r, "DoubleEventObj");
    TxtDoubleEventTime = ui::Part<tk::TextMesh>(r, "DoubleEventObj/Text");
    StoneDoubleUpObj = ui::Part(r, "StoneDoubleUpObj");
    TxtStoneDoubleEventTime = ui::Part<tk::TextMesh>(r, "StoneDoubleUpObj/Text");
    m_MonEv4Obj = ui::Part(r, "m_MonEv4Obj");
    m_MonEv4Text = ui::Part<tk::TextMesh>(r, "m_MonEv4Obj/Text");
}

void UI_Gacha::Start() {
    Bind();
    ui::Bind(m_ReGachaBtn, this, &UI_Gacha::ReGacha);
    ui::Bind(m_PremiumBtn, this, &UI_Gacha::OnClick_Premium);
    ui::Bind(m_OkBtn, this, &UI_Gacha::OkTouchEvent);
    ui::Bind(m_ProductInfoBtn, this, &UI_Gacha::OnClick_GachaProductInfo);
    ui::SetLabel(m_ProductInfoCaption, TextData::NewGachaUIText.get(17));
    TutoManager& tuto = TutoManager::instance();
    if (m_Buttons[DiaGacha_1].btn) tuto.BtnAdd(kTutoDiaBtn, m_Buttons[DiaGacha_1].btn->object());
    if (m_OkBtn) tuto.BtnAdd(kTutoOkBtn, m_OkBtn->object());
    if (m_BookAni) ui::Show(m_BookAni->object(), true);
    // The reply fills the two event banners in DoubleEventResult, independently of any draw.
    NetManager::instance().SendDrawItemDoubleEventLst(ui::Reply(this, &UI_Gacha::DoubleEventResult));
}

void UI_Gacha::OnDestroy() {
    // The card icons are given back before the base class tears the screen down.
    ClearCards();
    UIBase::OnDestroy();
}

void UI_Gacha::BringIn() {
    Bind();
    // The local name does not get in the way of the ui namespace used below: a name in front of ::
    // is looked up among namespaces and types, not variables.
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    UIBase::BringIn();
    ui.set_AllUI(TopUIType::GoBell_Gold_WtBell);
    if (!m_bInit) {
        m_bInit = true;
        set_GachaUI();
        const eng::DateTime end = UserMain::instance().MonEv4GageTm();
        if (TimeManager::GameNow() < end) {
            // Remembers the end that is already known, so EndPresentation does not announce a
            // period that was running when the screen first came in.
            m_PreMonEv4Time = end;
            ShowMonEv4(true);
        } else {
            ShowMonEv4(false);
        }
    } else {
        if (m_bMonEv4Active) {
            // Turning the banner off first clears its active flag, so turning it on starts the
            // refresh timer from 0. If the period has ended meanwhile, the second call leaves it
            // hidden.
            ShowMonEv4(false);
            ShowMonEv4(true);
        } else {
            ShowMonEv4(false);
        }
        set_AniState(GachaAniState::Start);
    }
    const bool selDraw = EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::SELDRAWCNT) != nullptr;
    ui::Show(PrmEventObj, selDraw);
}

void UI_Gacha::backPopUp() { UIBase::backPopUp(); }

bool UI_Gacha::Check_BackKeyEvent() {
    // False uses the key up. While the cards move nothing happens; with the results on screen the
    // key acts as the OK button; otherwise the result is true.
    if (m_UIAniState == UIAniState::Run) return false;
    if (ui::Shown(m_Mask) && ui::Shown(m_OkBtn)) {
        OkTouchEvent();
        return false;
    }
    return true;
}

// ================================================================ layout

void UI_Gacha::set_GachaUI() {
    UserMain& user = UserMain::instance();
    if (eng::Object* title = m_TitleObj.get()) title->transform().setLocalPosition(TitlePosNormal);
    // At least 1, because the gauge's share is a division by this value.
    const int32_t top = std::max(1, DefineClass::GACHA_MAXGAGECOUNT);
    // Two counters start from the account's gauge. m_nMileage counts diamond cards as they are
    // launched and decides when the bonus card is due; CurrentGauge counts them later, after their
    // spin, for the gauge on the screen.
    CurrentGauge = m_nMileage = ClampGauge(user.GachaMileageGauge());
    if (tk::ProgressBar* bar = m_GaugeBar.get()) bar->setValue(float(CurrentGauge) / float(top));
    ui::SetText(m_GaugeText, CsFormat(TextDataShared::StatInfoText[9], {CurrentGauge, DefineClass::GACHA_MAXGAGECOUNT}));
    ui::Show(m_FirstGobellObj, (user.FirstDrawItem() & 1) != 0 && !TutorialRuns());
    for (int i = 0; i < 4; ++i) {
        const bool gold = i < 2;
        const int count = i % 2 == 0 ? 1 : 10;
        ui::SetLabel(m_Buttons[size_t(i)].caption, CsFormat(TextData::NewGachaUIText.get(gold ? 1 : 0), {count}));
    }
    ui::SetText(m_Buttons[GoldGacha_1].price, std::to_string(ButtonPrice(GoldGacha_1)));
    ui::SetText(m_Buttons[GoldGacha_10].price, std::to_string(ButtonPrice(GoldGacha_10)));
    ui::SetText(m_Buttons[DiaGacha_1].price, std::to_string(ButtonPrice(DiaGacha_1)));
    ui::SetText(m_Buttons[DiaGacha_10].price, user.playerPoint(MoneyType::DiaDwTk) < kDiaMultiTickets
                                                   ? std::to_string(ButtonPrice(DiaGacha_10))
                                                   : TextData::GachaUIText.get(7));
    ui::SetLabel(m_PremiumCaption, TextData::NewGachaUIText.get(3));
    ui::SetText(m_PremiumPrice, std::to_string(DefineClass::PRM_DRAWITEM_PRICE));
    ui::Show(m_GoBellDrawSaleIcon, user.SaleGoBellDrawItem() == 1);
    // Clears what UpdateLabels remembers about free labels. Prices have just been written as paid
    // ones, so the next frame sees a free draw as a change and rewrites its label.
    m_FreeGoldGacha = m_FreeDiaGacha = false;
    m_bTicketFree = m_bDiaFreeShown = false;
    // The opening clip plays the first time; on the return from a result the book goes to its idle
    // clip.
    set_AniState(m_AniState == GachaAniState::None ? GachaAniState::Start : GachaAniState::IDLE);
    UpdateAnimation = false;
    idx = 0;
    EndCheckCnt = 0;
    // Waiting time of the first card after the book has opened. A redraw sets 0 instead, as no
    // book opens then.
    delay = kFirstDelay;
}

void UI_Gacha::set_AniState(GachaAniState state) {
    // The state is stored even if the book is missing. None has no clip and must not reach the
    // name table.
    m_AniState = state;
    eng::Animation* book = m_BookAni.get();
    if (!book || state == GachaAniState::None) return;
    const auto i = size_t(state);
    // The three opening clips run once, because UpdatePresentation waits for them to stop before
    // it changes to the matching idle clip. The idle clips loop.
    const bool once = state == GachaAniState::Start || state == GachaAniState::GoldOpen || state == GachaAniState::DiaOpen;
    if (eng::AnimationState* clip = book->state(kBookClips[i])) clip->wrapMode = once ? eng::WrapMode::Once : eng::WrapMode::Loop;
    book->CrossFade(kBookClips[i]);
}

// ================================================================ every frame

void UI_Gacha::Update() {
    if (!m_bInit) return;
    UpdatePresentation();
    UpdateLabels();
    RefreshBanners(eng::Engine::instance().deltaTime());
}

void UI_Gacha::UpdateLabels() {
    UserMain& user = UserMain::instance();
    const eng::DateTime now = TimeManager::GameNow();
    // Gold 1×.
    const int64_t gold = user.playerPoint(MoneyType::DwTk);
    // Stays false unless the ticket branch below finds enough tickets for a free ten-draw; the
    // ten-draw button's mark, time and price are then set from it.
    bool goldMultiFree = false;
    ButtonParts& g1 = m_Buttons[GoldGacha_1];
    // Without a ticket the single gold draw is paid, whatever the free time says. m_bTicketFree
    // remembers that the price label reads free, so the price is written back only when that
    // changes.
    if (gold <= 0) {
        ui::SetText(g1.time, TextData::GachaUIText.get(1));
        m_FreeGoldGacha = false;
        if (m_bTicketFree) ui::SetText(g1.price, std::to_string(ButtonPrice(GoldGacha_1)));
        m_bTicketFree = false;
    } else if (now >= user.GoldGachaTime() || gold >= kGoldFreeTickets) {
        m_FreeGoldGacha = true;
        ticketString = FreeWithTickets(gold, kGoldFreeTickets);
        ui::SetText(g1.time, ticketString);
        if (!m_bTicketFree) ui::SetText(g1.price, TextData::GachaUIText.get(7));
        m_bTicketFree = true;
        // This branch is entered when the free time has come or enough tickets are held, so the
        // ten-draw needs a test of its own.
        goldMultiFree = gold >= kGoldMultiFreeTickets;
    } else {
        const eng::TimeSpan left = user.GoldGachaTime() - now;
        ui::SetText(g1.time, Countdown(left.hours(), left));
        if (m_bTicketFree) ui::SetText(g1.price, std::to_string(ButtonPrice(GoldGacha_1)));
        m_bTicketFree = false;
        m_FreeGoldGacha = false;
    }
    ButtonParts& g10 = m_Buttons[GoldGacha_10];
    ui::Show(m_goldSaleMark, !goldMultiFree);
    ui::Show(g10.time, goldMultiFree);
    if (goldMultiFree) {
        ui::SetText(g10.price, TextData::GachaUIText.get(7));
        // Whole ten-draws that the tickets cover: if one took 10, 25 tickets would show 2.
        ui::SetText(g10.time, FreeWithCount(gold / kGoldMultiFreeTickets));
    } else {
        ui::SetText(g10.price, std::to_string(ButtonPrice(GoldGacha_10)));
    }
    // Diamond 1×.
    const int64_t dia = user.playerPoint(MoneyType::DiaDwTk);
    ButtonParts& d1 = m_Buttons[DiaGacha_1];
    const bool diaTimeDue = now >= user.GoBellGachaTime();
    // The timed free draw counts as free only with no diamond ticket left; held tickets are used
    // first, as in Gacha.
    if (dia <= 0 && diaTimeDue) {
        m_FreeDiaGacha = true;
        ui::SetText(d1.time, TextData::GachaUIText.get(0));
        if (!m_bDiaFreeShown) {
            ui::SetText(d1.price, TextData::GachaUIText.get(7));
            ui::Show(m_GoBellDrawSaleIcon, false);
        }
        m_bDiaFreeShown = true;
        ui::Show(m_FirstGobellObj, false);
    } else if (dia <= 0) {
        const eng::TimeSpan left = user.GoBellGachaTime() - now;
        // Total hours, so a wait of more than a day keeps counting: 1 day and 2 hours shows 26.
        ui::SetText(d1.time, Countdown(int(left.totalHours()), left));
        if (m_bDiaFreeShown) {
            ui::SetText(d1.price, std::to_string(ButtonPrice(DiaGacha_1)));
            ui::Show(m_GoBellDrawSaleIcon, user.SaleGoBellDrawItem() == 1);
        }
        m_bDiaFreeShown = false;
        m_FreeDiaGacha = false;
    } else {
        // The timed free draw is added to the tickets once it is due: 3 tickets show 3 before that
        // time and 4 after it.
        ui::SetText(d1.time, FreeWithCount(dia + (diaTimeDue ? 1 : 0)));
        ui::SetText(d1.price, TextData::GachaUIText.get(7));
        ui::Show(m_GoBellDrawSaleIcon, false);
        // The free flag keeps what it was (a ticket draw is no free draw); the label shows free.
        m_bDiaFreeShown = true;
    }
    ButtonParts& d10 = m_Buttons[DiaGacha_10];
    ui::Show(d10.time, dia >= kDiaMultiTickets);
    if (dia < kDiaMultiTickets) {
        ui::SetText(d10.price, std::to_string(ButtonPrice(DiaGacha_10)));
    } else {
        ui::SetText(d10.price, TextData::GachaUIText.get(7));
        ui::SetText(d10.time, FreeWithCount(dia / kDiaMultiTickets));
    }
    // Premium.
    const int64_t prm = user.playerPoint(MoneyType::PrmSelCnt);
    const eng::DateTime prmEnd = user.PrmDrawItemTm();
    // With no premium count and no waiting time the status text goes and the rest of the button
    // moves down by 15; the other branch moves it back to 0.
    if (prm <= 0 && now >= prmEnd) {
        ui::Show(m_PremiumTextObj, false);
        if (eng::Object* o = NoExistCoolTimePremiumMoveOjb.get()) o->transform().setLocalPosition({0.f, -15.f, 0.f});
    } else {
        if (prm <= 0) {
            const eng::TimeSpan left = prmEnd - now;
            ui::SetText(m_PremiumText, CsFormat(TextData::NewGachaUIText.get(5),
                                                {int(left.totalHours()), D2(left.minutes()), D2(left.seconds())}));
        } else {
            const bool selDraw = EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::SELDRAWCNT) != nullptr;
            const std::string count = selDraw ? CsFormat("<color=#fff58900><size=28>{0}</size></color>", {prm}) : std::to_string(prm);
            ui::SetText(m_PremiumText, CsFormat(TextData::NewGachaUIText.get(4), {count}));
        }
        ui::Show(m_PremiumTextObj, true);
        if (eng::Object* o = NoExistCoolTimePremiumMoveOjb.get()) o->transform().setLocalPosition({0.f, 0.f, 0.f});
    }
}

void UI_Gacha::RefreshBanners(float dt) {
    const eng::DateTime now = TimeManager::GameNow();
    // The event banners are rewritten once per kRefresh, not each frame. DoubleEventResult sets
    // the timer to kRefresh and calls with 0 to force a pass at once.
    m_fEventRefresh += dt;
    if (m_fEventRefresh >= kRefresh) {
        m_fEventRefresh = 0.f;
        const auto banner = [&](eng::DateTime end, const eng::Ref<eng::Object>& obj, const eng::Ref<tk::TextMesh>& text) {
            if (!ui::Shown(obj)) return;
            // An event banner still shows at the very moment of its end, while ShowMonEv4 closes
            // its own at that moment. A hidden banner is skipped above, so it comes back only
            // through a new event reply.
            if (now > end) {
                ui::Show(obj, false);
                return;
            }
            ui::SetText(text, CsFormat(TextDataShared::StatInfoText[0],
                                       {TimeManager::TimeLeftString(end - now), TextData::TimeText.get(4)}));
        };
        banner(doubleEventEtime, DoubleEventObj, TxtDoubleEventTime);
        banner(stoneDoubleEventEtime, StoneDoubleUpObj, TxtStoneDoubleEventTime);
    }
    if (!m_bMonEv4Active) return;
    m_fMonEv4Refresh += dt;
    if (m_fMonEv4Refresh < kRefresh) return;
    m_fMonEv4Refresh = 0.f;
    // Called with true even when the period may be over: ShowMonEv4 checks the end itself and
    // hides the banner then.
    ShowMonEv4(true);
}

void UI_Gacha::ShowMonEv4(bool show) {
    const eng::DateTime now = TimeManager::GameNow();
    const eng::DateTime end = UserMain::instance().MonEv4GageTm();
    if (!show || now >= end) {
        m_bMonEv4Active = false;
        ui::Show(m_MonEv4Obj, false);
        return;
    }
    // The timer restarts only when the banner goes from hidden to shown.
    if (!m_bMonEv4Active) m_fMonEv4Refresh = 0.f;
    m_bMonEv4Active = true;
    // The banner moves to y -55 while the double event banner is up and to 14 otherwise. That is
    // why DoubleEventResult calls this again after changing that banner.
    if (eng::Object* o = m_MonEv4Obj.get())
        o->transform().setLocalPosition({kMonEv4X, ui::Shown(DoubleEventObj) ? -55.f : 14.f, -600.f});
    ui::Show(m_MonEv4Obj, true);
    const eng::TimeSpan left = end - now;
    // Minutes are the total, with no hours part: 1 hour, 5 minutes and 9 seconds read 65:09.
    ui::SetText(m_MonEv4Text, CsFormat("{0}:{1}", {D2(int(left.totalMinutes())), D2(left.seconds())}));
}

// ================================================================ draws

bool UI_Gacha::DrawBlocked() const {
    // One draw at a time: nothing while a draw is out or the cards still move.
    return NetManager::instance().IsPending(NetRequest::DrawItem) || m_UIAniState == UIAniState::Run;
}

void UI_Gacha::SendDraw(int32_t count, bool free, MoneyType kind, bool redraw) {
    // Tested again although Gacha and ReGacha have asked DrawBlocked: the answer to the diamond
    // dialog comes here later, without passing that test.
    if (NetManager::instance().IsPending(NetRequest::DrawItem)) return;
    Trace("gacha: draw " + std::to_string(count) + " kind " + std::to_string(int(kind)) + (free ? " free" : "") +
          (redraw ? " again" : ""));
    NetManager::instance().SendDrawItem(count, free, kind, 0,
                                        redraw ? ui::Reply(this, &UI_Gacha::ReDrawItemReceiveDel)
                                               : ui::Reply(this, &UI_Gacha::FirstDrawItemReceiveDel));
}

void UI_Gacha::AskMultiDia(int32_t price, bool redraw) {
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                          PopupData(PopupType::Choise, "", CsFormat(TextData::PopUpText.get(28), {price}),
                                                    ui::Reply(this, [redraw](UI_Gacha& s, PopResult r, const PopupParam&) {
                                                        // Anything but yes changes nothing, so on a redraw
                                                        // the old cards stay until the player agrees. Count,
                                                        // free flag and kind are read from the screen when
                                                        // the answer comes, not when the question was asked.
                                                        if (r != PopResult::Yes) return;
                                                        if (redraw) s.ClearCards();
                                                        s.SendDraw(s.m_GachaCount, s.freeGacha, s.m_GachaType, redraw);
                                                    })));
}

void UI_Gacha::Gacha(Button pressed) {
    if (DrawBlocked()) return;
    UserMain& user = UserMain::instance();
    // Derived from the button's value: DiaGacha_10 is 3, which is not below 2 and is odd, so it
    // draws ten for diamonds.
    m_GachaType = pressed < 2 ? MoneyType::Gold : MoneyType::GoBell;
    m_GachaCount = pressed % 2 == 0 ? 1 : 10;
    m_CheckPoint = ButtonPrice(pressed);
    // Enough diamond tickets send the draw at once, with no price check and no dialog, and not
    // marked as free. A ten-draw needs ten tickets here; with fewer it goes on as a paid one.
    if (m_GachaType == MoneyType::GoBell && user.playerPoint(MoneyType::DiaDwTk) >= m_GachaCount) {
        freeGacha = false;
        SendDraw(m_GachaCount, false, MoneyType::GoBell, false);
        return;
    }
    // Just a single draw can use the free flag. UpdateLabels leaves m_FreeDiaGacha unchanged while
    // tickets are held, but a single diamond draw with a ticket has already left above.
    freeGacha = (m_GachaType == MoneyType::Gold ? m_FreeGoldGacha : m_FreeDiaGacha) && m_GachaCount == 1;
    // During the tutorial both the currency check and the dialog are skipped. Otherwise gold
    // tickets are tried before the price is checked, and only the diamond ten-draw asks first.
    if (!freeGacha && !TutorialRuns()) {
        if (pressed == GoldGacha_10 && user.playerPoint(MoneyType::DwTk) >= kGoldMultiFreeTickets) {
            SendDraw(10, true, MoneyType::Gold, false);
            return;
        }
        if (!user.checkPlayerPoint(m_GachaType, m_CheckPoint)) return;
        if (pressed == DiaGacha_10) {
            AskMultiDia(m_CheckPoint, false);
            return;
        }
    }
    SendDraw(m_GachaCount, freeGacha, m_GachaType, false);
}

void UI_Gacha::ReGacha() {
    // None is the kind set by a premium result, which cannot be repeated from here.
    if (DrawBlocked() || m_GachaType == MoneyType::None) return;
    UserMain& user = UserMain::instance();
    if (m_GachaType == MoneyType::GoBell) {
        // The last reply may have changed the sale state, so the single price is worked out again.
        // The other prices stay as Gacha stored them.
        if (m_GachaCount == 1) m_CheckPoint = ButtonPrice(DiaGacha_1);
        if (user.playerPoint(MoneyType::DiaDwTk) >= m_GachaCount) {
            ClearCards();
            SendDraw(m_GachaCount, false, MoneyType::GoBell, true);
            return;
        }
    }
    // The choice runs in a fixed order: free single draw, tutorial, gold tickets for ten, then
    // payment. The first that fits decides the flag that is sent.
    bool flag = false;
    const bool kindFree = (m_GachaType == MoneyType::Gold ? m_FreeGoldGacha : m_FreeDiaGacha) && m_GachaCount == 1;
    if (kindFree) {
        flag = true;
    } else if (TutorialRuns()) {
        flag = false;
    } else if (m_GachaType == MoneyType::Gold && m_GachaCount == 10 && user.playerPoint(MoneyType::DwTk) >= kGoldMultiFreeTickets) {
        flag = true;
    } else {
        if (!user.checkPlayerPoint(m_GachaType, m_CheckPoint)) return;
        if (m_GachaType == MoneyType::GoBell && m_GachaCount == 10) {
            // The cards are not cleared on this way: AskMultiDia does it after a yes.
            freeGacha = false;
            AskMultiDia(m_CheckPoint, true);
            return;
        }
    }
    freeGacha = flag;
    ClearCards();
    SendDraw(m_GachaCount, flag, m_GachaType, true);
}

// ================================================================ the reply

bool UI_Gacha::DrawItemReceiveDel(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    if (TutorialRuns()) TutoManager::instance().TutoNext();
    const auto total = [&](std::string_view key, MoneyType kind) {
        // The reply carries new totals, not differences. A missing or non-integer one is logged
        // and leaves the held amount, so it does not turn into 0.
        if (const JsonValue* v = JsonDecode::member(reply, key); v && v->is_number_integer())
            user.updateSeverPoint(kind, v->get<int64_t>());
        else platform::Log::Warning("DrawItem: no \"" + std::string(key) + "\" total; the held value stays");
    };
    total("Gold", MoneyType::Gold);
    total("GoBell", MoneyType::GoBell);
    total("DiaDwTk", MoneyType::DiaDwTk);
    if (JsonDecode::has(reply, "TtlFlg")) user.m_TtlFlg = JsonDecode::toInt("TtlFlg", reply);
    if (JsonDecode::has(reply, "FirstDrawItem")) user.FirstDrawItem(JsonDecode::toInt("FirstDrawItem", reply));
    eng::DateTime t;
    if (JsonDecode::has(reply, "GoldFreeTime") && TimeManager::TryParseExact(JsonDecode::memberText(reply, "GoldFreeTime"), t))
        user.GoldGachaTime(t);
    if (JsonDecode::has(reply, "GoBellFreeTime") && TimeManager::TryParseExact(JsonDecode::memberText(reply, "GoBellFreeTime"), t))
        user.GoBellGachaTime(t);
    if (JsonDecode::has(reply, "MonEv4GageTm") && TimeManager::TryParseExact(JsonDecode::memberText(reply, "MonEv4GageTm"), t)) {
        // The old end is saved before it is overwritten. EndPresentation compares it with the
        // current time to tell a newly begun period from one already running.
        m_PreMonEv4Time = user.MonEv4GageTm();
        user.MonEv4GageTm(t);
    }
    // Only the account takes the new gauge now. The gauge on the screen still counts up card by
    // card and is set from the account again in set_GachaUI.
    if (const JsonValue* v = JsonDecode::member(reply, "Gage"); v && v->is_number_integer())
        user.GachaMileageGauge(ClampGauge(v->get<int64_t>()));
    else platform::Log::Warning("DrawItem: no \"Gage\"; the gauge stays");
    total("GoldTwTk", MoneyType::DwTk);
    user.SaleGoBellDrawItem(JsonDecode::memberInt(reply, "SaleDrawGoBell"));

    // The notable-draw ticker is refreshed at most once per reply; this allows it again.
    bNoticeFlg = false;
    const JsonValue* log = JsonDecode::memberList(reply, "Log");
    if (!log) platform::Log::Warning("DrawItem: the reply has no result list");
    int row = 0;
    if (log)
        for (const JsonValue& entry : *log) {
            // One row more than the count is accepted, for the bonus card: a ten-draw takes rows 0
            // to 9 as cards and row 10 as the bonus, and stops at an eleventh extra. Rows that
            // fail the check are not counted, so the next good row takes their number.
            if (row > m_GachaCount) {
                platform::Log::Warning("DrawItem: more than " + std::to_string(m_GachaCount + 1) + " results; the rest skipped");
                break;
            }
            // Decided before the width check, because a hero row needs a fifth cell for its stars
            // and the others four. The kind is compared in 64 bits, before any narrowing.
            const bool hero = entry.is_array() && !entry.empty() && entry[0].is_number_integer() && entry[0].get<int64_t>() == kHeroKind;
            if (!IntRow(entry, hero ? 5 : 4, "Log")) continue;
            const int32_t kind = JsonDecode::cellInt(entry, 0);
            // The kind to show may differ from the kind drawn: the hero flag comes from the first
            // cell, the icon's type from the second.
            const auto shown = MoneyType(JsonDecode::cellInt(entry, 1));
            const int32_t id = JsonDecode::cellInt(entry, 2);
            const int32_t count = JsonDecode::cellInt(entry, 3);
            if (hero) {
                const int32_t stars = std::clamp(JsonDecode::cellInt(entry, 4), 0, DefineClass::MAX_UNIT_EVOLUTION_NUM);
                make_GachaItemIcon(row, ItemIconData(id, shown, stars), count, true);
                TutoManager::instance().DrawItemMonIdx = id;
                NetSockets::instance().CardBuyMessageSend(kHeroKind, id, stars);
            } else {
                make_GachaItemIcon(row, ItemIconData(shown, id, count), count, false);
                if (kind == kAnyStoneKind) NetSockets::instance().CardBuyMessageSend(kAnyStoneKind, id, count);
            }
            ++row;
        }
    // This list and the ones like it hold an id and its new total in two cells. MonLst carries an
    // evolution instead of a total, and in Goods the first cell is the money type itself.
    EachRow(reply, "PmtMtrLst", 2, [&](const JsonValue& r) {
        user.updateSeverPoint(MoneyType::PmtMtr, JsonDecode::cellInt(r, 0), JsonDecode::cellLong(r, 1));
    });
    EachRow(reply, "EtcItLst", 2, [&](const JsonValue& r) {
        user.updateSeverPoint(MoneyType::EtcIt, JsonDecode::cellInt(r, 0), JsonDecode::cellLong(r, 1));
    });
    EachRow(reply, "UpMtrLst", 2, [&](const JsonValue& r) {
        user.updateSeverPoint(MoneyType::UpMtr, JsonDecode::cellInt(r, 0), JsonDecode::cellLong(r, 1));
    });
    EachRow(reply, "MonLst", 2, [&](const JsonValue& r) {
        const int32_t id = JsonDecode::cellInt(r, 0);
        const int32_t evo = std::clamp(JsonDecode::cellInt(r, 1), 0, DefineClass::MAX_UNIT_EVOLUTION_NUM);
        user.set_NewUnit(id, evo);
        std::vector<int32_t>& fresh = GameData::GetGatchaNewUnit;
        // The list of new units outlives this reply, so an id already in it is not added again.
        if (std::find(fresh.begin(), fresh.end(), id) == fresh.end()) fresh.push_back(id);
        ThirdPartyManager::instance().sendUnitEvolution(id, evo);
    });
    EachRow(reply, "SoStn", 2, [&](const JsonValue& r) {
        user.updateSeverPoint(MoneyType::SoStn, JsonDecode::cellInt(r, 0), JsonDecode::cellLong(r, 1));
    });
    EachRow(reply, "Goods", 2, [&](const JsonValue& r) {
        user.updateSeverPoint(MoneyType(JsonDecode::cellInt(r, 0)), JsonDecode::cellLong(r, 1));
    });
    if (JsonDecode::memberInt(reply, "GageFlag") == 1) ThirdPartyManager::instance().sendFirstTimeExperience(45);
    // After the last total has been stored, so the top bar reads the new amounts.
    UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    Trace("gacha: " + std::to_string(m_GachaList.size()) + " cards" + (m_GachaBonusUnit ? " and a bonus" : ""));
    // False when no ordinary card came out of the reply. Both callers then stop before any button
    // is hidden or the presentation begins; the account updates above stay in force.
    return !m_GachaList.empty();
}

void UI_Gacha::FirstDrawItemReceiveDel(const JsonValue& reply) {
    // Needed before the reply is read, because the new cards are appended to the lists.
    ClearCards();
    if (!DrawItemReceiveDel(reply)) return;
    set_AniState(m_GachaType == MoneyType::Gold ? GachaAniState::GoldOpen : GachaAniState::DiaOpen);
    StartOpening();
}

void UI_Gacha::StartOpening() {
    // Set before the wait in OpeningRoutine, so draws, the OK button and the back key are blocked
    // from this moment although no card moves yet.
    m_UIAniState = UIAniState::Run;
    if (m_GachaType == MoneyType::GoBell)
        if (eng::Object* title = m_TitleObj.get()) title->transform().setLocalPosition(TitlePosFront);
    ui::Show(m_OkBtn, false);
    ui::Show(m_ReGachaBtn, false);
    ui::Show(m_HideObj, false);
    ui::Show(m_Mask, true);
    StartRoutine(OpeningRoutine(eng::Ref<UI_Gacha>(this)));
}

void UI_Gacha::ReDrawItemReceiveDel(const JsonValue& reply) {
    ClearCards();
    if (!DrawItemReceiveDel(reply)) return;
    ui::Show(m_OkBtn, false);
    ui::Show(m_ReGachaBtn, false);
    m_UIAniState = UIAniState::Run;
    // A redraw skips the book and the wait: the mask is still up from the last result, and the
    // first card is launched in the next presentation pass. The index has to go back to 0, since
    // it stands past the last old card.
    UpdateAnimation = true;
    SoundManager::instance().PlaySound(SoundIndex::Gacha_start);
    idx = 0;
    delay = 0.f;
}

void UI_Gacha::set_PrmDrwaItemResult(int32_t heroId, int32_t stones) {
    ClearCards();
    freeGacha = false;
    // None keeps the redraw button hidden at the end. The count of 1 makes row 0 an ordinary card;
    // with 0 it would be filed as the bonus.
    m_GachaType = MoneyType::None;
    m_GachaCount = 1;
    make_GachaItemIcon(0, ItemIconData(MoneyType::SoStn, heroId, stones), stones, false);
    set_AniState(GachaAniState::DiaOpen);
    StartOpening();
}

void UI_Gacha::DoubleEventResult(const JsonValue& reply) {
    // An event the reply does not name keeps the minimum date, so the comparison with the current
    // time below hides its banner.
    doubleEventEtime = stoneDoubleEventEtime = eng::DateTime::MinValue;
    if (const JsonValue* rows = JsonDecode::memberList(reply, "EventLst")) {
        size_t n = 0;
        for (const JsonValue& row : *rows) {
            // Counts the rows looked at, bad ones included, so a very long list ends after 100.
            if (n++ >= 100) break;
            if (!row.is_array() || row.size() < 3 || !row[2].is_string()) continue;
            eng::DateTime end;
            if (!TimeManager::TryParseExact(row[2].get<std::string>(), end)) continue;
            const int32_t a = JsonDecode::cellInt(row, 0), b = JsonDecode::cellInt(row, 1);
            // The first two cells choose the banner that gets the end date. Other pairs are
            // ignored, and of two rows with the same pair the later one wins.
            if (a == 2 && b == 28) stoneDoubleEventEtime = end;
            else if (a == 3 && b == 27) doubleEventEtime = end;
        }
    }
    const eng::DateTime now = TimeManager::GameNow();
    ui::Show(DoubleEventObj, now <= doubleEventEtime);
    ui::Show(StoneDoubleUpObj, now <= stoneDoubleEventEtime);
    m_fEventRefresh = kRefresh;
    RefreshBanners(0.f);
    if (m_bMonEv4Active) ShowMonEv4(true);
}

// ================================================================ the presentation

void UI_Gacha::make_GachaItemIcon(int row, const ItemIconData& data, int32_t count, bool hero) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_GachaListTr.get(), {0.f, 0.f, 0.f});
    if (!icon) return;
    eng::Object* o = icon->object();
    o->setName("Card" + std::to_string(row));
    // Scale zero and inactive: the card stays out of sight until LaunchCard or LaunchBonus turns
    // it on and its scale tween begins.
    o->transform().setLocalScale(eng::Vector3::zero());
    icon->set_IconData(data, {}, hero);
    if (data.type() == MoneyType::Mon) icon->hide_HaveNum(true);
    else icon->set_HaveNum(count);
    o->SetActive(false);
    GachaCard card{icon, data.type(), data.tableID(), count, data.evol(), hero};
    // The card and its object go into two lists at the same index, which LaunchCard relies on. An
    // icon that could not be made has returned above, so the lists stay in step.
    if (row < m_GachaCount) {
        m_GachaList.push_back(card);
        m_GachaObjList.push_back(o);
    } else {
        m_GachaBonusUnit = card;
        m_GachaBonusUnitObj = o;
    }
}

void UI_Gacha::UpdatePresentation() {
    // The book settles into the idle of the clip that opened it.
    if (eng::Animation* book = m_BookAni.get()) {
        // A state moves on only when its own clip has stopped, so each call does nothing unless
        // the book is in that state.
        const auto settle = [&](GachaAniState from, GachaAniState to) {
            if (m_AniState == from && !book->IsPlaying(kBookClips[size_t(from)])) set_AniState(to);
        };
        settle(GachaAniState::Start, GachaAniState::IDLE);
        settle(GachaAniState::GoldOpen, GachaAniState::GoldOpenIDLE);
        settle(GachaAniState::DiaOpen, GachaAniState::DiaOpenIDLE);
    }
    // The gauge fills over one second from where it stood. It runs before the UpdateAnimation test
    // below, so it goes on while a hero's pop-up holds the cards back.
    if (m_GachaType == MoneyType::GoBell && GaugeUpdate) {
        RunTime += eng::Engine::instance().deltaTime();
        const float target = float(CurrentGauge) / float(std::max(1, DefineClass::GACHA_MAXGAGECOUNT));
        const float t = std::clamp(RunTime, 0.f, 1.f);
        const float value = m_GaugeFrom + (target - m_GaugeFrom) * t;
        if (tk::ProgressBar* bar = m_GaugeBar.get()) bar->setValue(value);
        if (t >= 1.f) GaugeUpdate = false;
    }
    if (!UpdateAnimation) return;
    // Tested apart from the remaining cards, so a gauge filled by the last card still brings its
    // bonus. With a gauge of 95 out of 100, five cards are launched, then the bonus, then the
    // other five.
    if (m_GachaType == MoneyType::GoBell && m_nMileage >= DefineClass::GACHA_MAXGAGECOUNT) LaunchBonus();
    // UpdateAnimation is asked again because a bonus hero has just switched it off. One card is
    // launched per frame; the visible spacing comes from the growing delay, not from the frames.
    if (UpdateAnimation && idx < int(m_GachaList.size())) LaunchCard();
}

void UI_Gacha::LaunchBonus() {
    // Set back before the card is looked for: with a missing bonus card the warning would
    // otherwise repeat each frame.
    m_nMileage = 0;
    if (!m_GachaBonusUnit || !m_GachaBonusUnitObj) {
        platform::Log::Warning("DrawItem: the gauge filled but the reply has no bonus card; the count starts again");
        return;
    }
    const GachaCard card = *m_GachaBonusUnit;
    // A hero stops further launches until its pop-up is closed; GetUnitPopEndDel switches them on
    // again. Cards already launched finish their way.
    if (card.hero) {
        UpdateAnimation = false;
        GetUnit = true;
    }
    delay += 1.f;
    eng::Object* o = m_GachaBonusUnitObj.get();
    o->SetActive(true);
    // The two scale tweens join: the first ends at delay + 0.35, where the second starts, and that
    // one ends at delay + 0.7 together with the flight. The card arrives back to front, and Flip
    // turns it.
    Tween::Play(o, {Tween::Target::Scale, {0.f, 0.f, 1.f}, {2.f, 2.f, 1.f}, 0.15f, delay + 0.2f});
    Tween::Play(o, {Tween::Target::Scale, {2.f, 2.f, 1.f}, {1.5f, 1.5f, 1.f}, 0.35f, delay + 0.35f});
    eng::Ref<eng::Object> ref(o);
    Tween::Play(o, {Tween::Target::Rotation, {0.f, 180.f, 0.f}, {0.f, 180.f, 360.f}, 0.45f, delay, tk::ValueCurve::Linear, {},
                    [ref] { EffectManager::instance().addUIOneShotEffect("mix_GachaPosEffect", ref.get(), {0.f, 0.f, -10.f}); }});
    Tween::Play(o, {Tween::Target::Position, kBonusFrom, kBonusTo, 0.7f, delay, tk::ValueCurve::EaseInOutExpo,
                    ui::Reply(this, [](UI_Gacha& s) {
                        EffectManager::instance().addUIOneShotEffect("BonusUnitEffect", s.m_Mask.get(), {15.f, -235.f, -500.f});
                    }),
                    ui::Reply(this, [ref, card](UI_Gacha& s) {
                        if (ref.get()) s.Flip(ref.get(), true, card);
                    })});
    Invoke(ui::Reply(this, [](UI_Gacha& s) {
               if (eng::Object* fx =
                       EffectManager::instance().addOneShotEffect("Effect/UI/UI_Touch", s.BonusUnitEffTr.get(), {0.f, 0.f, -2000.f}, false))
                   fx->transform().setLocalScale({1.5f, 1.5f, 1.f});
           }),
           delay);
    // Makes EndAnimation wait for one card more than the list holds.
    m_bBonusGacha = true;
    Trace("gacha: bonus card after " + std::to_string(idx) + " cards");
}

void UI_Gacha::LaunchCard() {
    eng::Object* o = m_GachaObjList[size_t(idx)].get();
    // A card whose object is gone is stepped over, so the ones after it are still launched.
    if (!o) {
        ++idx;
        return;
    }
    const GachaCard card = m_GachaList[size_t(idx)];
    if (card.hero) {
        UpdateAnimation = false;
        GetUnit = true;
    }
    const int count = int(m_GachaList.size());
    // Each card of a larger draw waits 0.1 longer than the one before. After a redraw the delays
    // run from 0.1 to 1.0, so the tenth card lands about 1.7 seconds after its launch. A single
    // card gets no extra wait.
    if (count >= 2) delay += 0.1f;
    o->SetActive(true);
    Tween::Play(o, {Tween::Target::Scale, {0.f, 0.f, 1.f}, {1.2f, 1.2f, 1.f}, 0.15f, delay + 0.2f});
    Tween::Play(o, {Tween::Target::Scale, {1.2f, 1.2f, 1.f}, {1.f, 1.f, 1.f}, 0.35f, delay + 0.35f});
    eng::Ref<eng::Object> ref(o);
    // This callback plays its effect even without the screen, so it holds its own reference and
    // checks it before the gauge step. That step comes at the end of the spin, 0.45 seconds after
    // the delay.
    eng::Ref<UI_Gacha> self(this);
    Tween::Play(o, {Tween::Target::Rotation, {0.f, 180.f, 0.f}, {0.f, 180.f, 360.f}, 0.45f, delay, tk::ValueCurve::Linear, {},
                    [self, ref] {
                        EffectManager::instance().addUIOneShotEffect("mix_GachaPosEffect", ref.get(), {0.f, 0.f, -10.f});
                        if (UI_Gacha* s = self.get()) s->GaugeStep();
                    }});
    Tween::Play(o, {Tween::Target::Position, kCardLaunchPos, CardSlot(idx, count), 0.7f, delay, tk::ValueCurve::EaseInOutExpo, {},
                    ui::Reply(this, [ref, card](UI_Gacha& s) {
                        if (ref.get()) s.Flip(ref.get(), false, card);
                    })});
    ++idx;
    // Counted at launch, ahead of the gauge on the screen, so the bonus is queued directly behind
    // the card that fills the gauge.
    if (m_GachaType == MoneyType::GoBell) ++m_nMileage;
}

void UI_Gacha::Flip(eng::Object* card, bool bonus, GachaCard data) {
    eng::Ref<eng::Object> ref(card);
    std::function<void()> onStart;
    if (bonus)
        onStart = [ref] { EffectManager::instance().addUIOneShotEffect("HorizonEffect", ref.get(), {0.f, 0.f, -10.f}); };
    // Begins half a second after the card has landed and takes another half: the y angle goes from
    // 180 to 0, which shows the front. Only then is the card counted in EndAnimation.
    Tween::Play(card, {Tween::Target::Rotation, {0.f, 180.f, 0.f}, {0.f, 0.f, 0.f}, 0.5f, 0.5f, tk::ValueCurve::Spring,
                       std::move(onStart), ui::Reply(this, [ref, bonus, data](UI_Gacha& s) {
                           if (!ref.get()) return;
                           if (Item_IconObj* icon = data.icon.get()) {
                               // The name plate names the card; the icon's own name goes.
                               ui::Show(ui::Find(icon->object(), Item_IconObj::kItemName), false);
                               icon->set_GachaName(bonus);
                               icon->set_FrameEffect();
                           }
                           s.EndAnimation(data);
                       })});
}

void UI_Gacha::GaugeStep() {
    ++CurrentGauge;
    if (m_GachaType != MoneyType::Gold)
        ui::SetText(m_GaugeText, CsFormat(TextDataShared::StatInfoText[9], {CurrentGauge, DefineClass::GACHA_MAXGAGECOUNT}));
    // Starts from the bar's present value, not from the last target. Cards land faster than the
    // one-second fill, and a restart in mid-fill would otherwise make the bar jump.
    m_GaugeFrom = m_GaugeBar ? m_GaugeBar->value() : 0.f;
    RunTime = 0.f;
    GaugeUpdate = true;
}

void UI_Gacha::EndAnimation(const GachaCard& card) {
    ++EndCheckCnt;
    Trace("gacha: card " + std::to_string(int(card.kind)) + " " + std::to_string(card.tableId) + " x" + std::to_string(card.count) +
          (card.hero ? " hero " + std::to_string(card.stars) + " stars" : ""));
    // Counts turned cards against the list plus the bonus, if one was launched: ten cards and a
    // bonus need 11. The results may be shown here before the last hero's pop-up is added below.
    if (EndCheckCnt >= int(m_GachaList.size()) + (m_bBonusGacha ? 1 : 0)) EndPresentation();
    // GetUnit is set when a hero is launched and cleared below, so a launched hero brings one
    // pop-up. Closing it is what lets the remaining cards go on.
    if (!GetUnit || !card.hero) return;
    SoundManager::instance().PlaySound(SoundIndex::Gacha_hero);
    PopupData data(PopupType::None, "", "", ui::Reply(this, [](UI_Gacha& s, PopResult, const PopupParam&) { s.GetUnitPopEndDel(); }));
    JsonValue entry = JsonValue::array({card.tableId, card.stars, card.count});
    data.set_Object(std::move(entry));
    GetUnit = false;
    PopUpManager::instance().addPopDialog(PopUpUI::GetUnitPopUp, std::move(data));
    // More than two stars are needed, and the flag holds it to one refresh per reply even if
    // several such heroes come.
    if (card.stars > 2 && !bNoticeFlg) {
        // The ticker shows the newest notable draws, this one among them.
        Trace("gacha: ticker refreshed");
        if (NoticeUIControl* ticker = UIManager::instance().NoticeUiCont()) ticker->DrawMyUnitNotice();
        bNoticeFlg = true;
    }
}

void UI_Gacha::EndPresentation() {
    const eng::DateTime now = TimeManager::GameNow();
    const eng::DateTime end = UserMain::instance().MonEv4GageTm();
    // True when the previous period had ended and a new one runs. With an old end of 10:00, a new
    // one of 13:00 and the time 12:00 it is announced; an old end of 12:30 would count as still
    // running. Storing the new end stops a second announcement.
    if (m_PreMonEv4Time < now && end > now) {
        ShowMonEv4(true);
        m_PreMonEv4Time = end;
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop,
            PopupData(PopupType::Choise, "", TextData::PopUpText.get(53), ui::Reply(this, [](UI_Gacha& s, PopResult r, const PopupParam&) {
                          if (r == PopResult::Yes) s.OkTouchEvent();
                      })));
    }
    EndCheckCnt = 0;
    m_bBonusGacha = false;
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    ui::Show(m_OkBtn, true);
    // A premium result has the kind None and offers no redraw; SetReGachaPrice returns at once for
    // it too.
    ui::Show(m_ReGachaBtn, m_GachaType != MoneyType::None);
    SetReGachaPrice();
    // From here OkTouchEvent and the redraw are accepted again, which the dialog above needs when
    // its yes is answered.
    m_UIAniState = UIAniState::End;
    Trace("gacha: results shown");
}

void UI_Gacha::SetReGachaPrice() {
    if (m_GachaType == MoneyType::None) return;
    UserMain& user = UserMain::instance();
    const bool ten = m_GachaCount == 10;
    ui::SetSprite(m_ReGachaText, CsFormat(TextData::ButtonText, {ten ? 106 : 256}));
    ui::SetSprite(m_ReGachaIcon, CsFormat("CommonIcon_{0}", {m_GachaType == MoneyType::GoBell ? 11 : 12}));
    std::string price;
    int sale = 0;  // the sale mark's sprite number, 0 for none
    const int64_t dia = user.playerPoint(MoneyType::DiaDwTk), gold = user.playerPoint(MoneyType::DwTk);
    // Follows the order ReGacha decides in: tickets or a due free draw replace the price with the
    // free text, and a price is shown only when it will be charged. The sale number stays 0 where
    // no mark belongs.
    if (m_GachaType == MoneyType::GoBell && ten) {
        if (dia < m_GachaCount) {
            price = std::to_string(DefineClass::GACHA_DIA_MULTI);
            sale = 96;
        } else {
            price = TextData::GachaUIText.get(7);
        }
    } else if (m_GachaType == MoneyType::GoBell) {
        // One ticket is enough for a single draw, and without one the free time counts. Only after
        // both comes the sale with its halved price and mark.
        if (dia > 0 || TimeManager::GameNow() >= user.GoBellGachaTime()) {
            price = TextData::GachaUIText.get(7);
        } else if (user.SaleGoBellDrawItem() == 1) {
            price = std::to_string(DefineClass::GACHA_DIA / 2);
            sale = 97;
        } else {
            price = std::to_string(DefineClass::GACHA_DIA);
        }
    } else if (!ten) {
        price = gold > 4 ? TextData::GachaUIText.get(7) : std::to_string(DefineClass::GACHA_GOLD);
    } else if (gold < kGoldMultiFreeTickets) {
        price = std::to_string(DefineClass::GACHA_GOLD_MULTI);
        sale = 96;
    } else {
        price = TextData::GachaUIText.get(7);
    }
    ui::SetText(m_ReGachaPrice, price);
    ui::Show(m_ReGachaSaleMark, sale != 0);
    if (sale != 0) ui::SetSprite(m_ReGachaSaleMark, CsFormat("CommonIcon_{0}", {sale}));
}

void UI_Gacha::GetUnitPopEndDel() {
    // A full gauge has been used up by the bonus, so the number, the bar and the start of the next
    // fill go back to 0 together.
    if (CurrentGauge == DefineClass::GACHA_MAXGAGECOUNT) {
        CurrentGauge = 0;
        if (tk::ProgressBar* bar = m_GaugeBar.get()) bar->setValue(0.f);
        m_GaugeFrom = 0.f;
    }
    // Gold draws fill no gauge: their text stays what the account holds.
    if (m_GachaType != MoneyType::Gold)
        ui::SetText(m_GaugeText, CsFormat(TextDataShared::StatInfoText[9], {CurrentGauge, DefineClass::GACHA_MAXGAGECOUNT}));
    UpdateAnimation = true;
    // The pop-up has taken up the time the earlier cards needed, so the next card does not wait
    // for the delay summed up before it.
    delay = 0.f;
}

void UI_Gacha::ClearCards() {
    // The icons are released while their objects still exist, and the objects are destroyed after
    // that. Empty lists are fine, so callers need not ask whether there are cards.
    for (GachaCard& c : m_GachaList)
        if (Item_IconObj* icon = c.icon.get()) icon->Release();
    for (const eng::Ref<eng::Object>& o : m_GachaObjList)
        if (eng::Object* card = o.get()) eng::Object::Destroy(card);
    m_GachaList.clear();
    m_GachaObjList.clear();
    if (Item_IconObj* icon = m_GachaBonusUnit ? m_GachaBonusUnit->icon.get() : nullptr) icon->Release();
    if (m_GachaBonusUnitObj) eng::Object::Destroy(m_GachaBonusUnitObj.get());
    m_GachaBonusUnit.reset();
    m_GachaBonusUnitObj = nullptr;
    // Clears the counters tied to the old cards, but not idx, delay or UpdateAnimation; the
    // callers set those when a new show begins.
    m_bBonusGacha = false;
    GetUnit = false;
    EndCheckCnt = 0;
}

void UI_Gacha::OkTouchEvent() {
    if (m_UIAniState == UIAniState::Run) return;
    ClearCards();
    ui::Show(m_Mask, false);
    ui::Show(m_HideObj, true);
    m_UIAniState = UIAniState::Init;
    // After the state has left Run and the cards are gone. It writes prices, marks and gauge anew
    // and puts idx and delay back for the next opening.
    set_GachaUI();
    TutoManager& tuto = TutoManager::instance();
    tuto.LevelLvUpTutoPlayCheck();
    tuto.Check_UnitFirstEvolution();
    MissionManager::instance().showUIEndAlertPop();
}

void UI_Gacha::OnClick_GachaProductInfo() {
    platform::Log::Warning("===== OnClick_GachaProductInfo()");
    if (eng::Object* panel = tk::Layouts::Instantiate(kProductInfoLayout)) {
        panel->SetParent(object(), false);
        panel->transform().setLocalPosition({0.f, 0.f, -900.f});
    }
}

void UI_Gacha::OnClick_Premium() { UIManager::instance().addUIMenu(UI_InfoType::PrmDrawItemUI); }
