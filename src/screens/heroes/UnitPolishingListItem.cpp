// One star row of the polishing tab: values, gauges and the pending proposal; the roll and apply
// requests; and the automatic loop (roll, wait, judge, apply or roll again) with its overlay and
// stop question. Replies are totals: they are stored as they come, never added up here.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/heroes/UnitPolHis.h"
#include "screens/heroes/UI_UnitPolishing.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"

namespace {

using hudlookup::Show;

constexpr int32_t kStoneIndex = 1;  // etc item 65: the stone index the senders shift by 64
constexpr float kOverlayZ = -600.f;

// A negative count is raised to 0 before the cast, which would otherwise turn it into a huge size
// and run the loops far out of range.
size_t StatNum() { return size_t(std::max(0, DefineClass::UnitPolishingStatNum)); }

void OnClick(eng::Object* o, std::function<void()> fn) {
    if (auto* t = o ? o->GetComponent<tk::TouchItem>() : nullptr) t->AddClick(std::move(fn));
}

using ui::SetText;

void Ask(const std::string& text, std::function<void(PopResult)> answer) {
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", text, [answer = std::move(answer)](PopResult r, const PopupParam&) { answer(r); }));
}

// Looks up by star alone and does not ask whose proposal it is; hasOwnProposal adds the test for
// the hero.
const std::vector<int32_t>* ProposalOf(int32_t star) {
    const auto& his = UserMain::instance().getUnitPolHis();
    return his ? his->UnitPolHisDic.find(star) : nullptr;
}

}  // namespace

// ---- drawing ----

void UnitPolishingListItem::initData(UnitData* hero, int32_t star) {
    // refreshData comes through here again, so the click handlers are attached on the first call
    // only.
    if (!m_bInit) {
        m_bInit = true;
        bindButtons();
        m_bAutoOn = false;
    }
    m_pUnitData = hero;
    m_nEvolNum = star;
    const UnitTableData* unitRow = hero ? hero->unitTableData() : nullptr;
    // The row depends on the hero's grow type and the star together. Without one, maxOf answers 0
    // for each option and the gauges stay empty.
    m_pTableData = unitRow ? TableDataManager::instance().get_unitPolishingData(unitRow->growType, star) : nullptr;
    if (!m_pTableData && hero)
        platform::Log::Warning("polishing: no polishing row for grow type " +
                               std::to_string(unitRow ? unitRow->growType : -1) + " star " + std::to_string(star));
    set_UnitPolishingListItem();
    // Has to come after the redraw, which hides the apply button and the proposal lines through
    // applyBtnOff.
    if (hasOwnProposal()) showProposal();
}

// The mode is stored first because the redraw inside initData reads it to choose between the two
// polishing captions and to hide the auto button.
void UnitPolishingListItem::refreshData(UnitData* hero, bool fixedMode) {
    m_bFixPolishing = fixedMode;
    initData(hero, m_nEvolNum);
}

void UnitPolishingListItem::bindButtons() {
    OnClick(m_polishingBtn.get(), [this] { Polishing(); });
    OnClick(m_applyBtn.get(), [this] { ApplyPolishing(); });
    OnClick(m_lockMaskObj.get(), [this] { LockPopup(); });
    OnClick(m_AutoBtn.get(), [this] { AutoPolishing(); });
}

void UnitPolishingListItem::set_UnitPolishingListItem() {
    // A row opens once the hero's evolution reaches its star: evolution 3 opens rows 1 to 3 and
    // leaves row 4 locked. No hero counts as locked.
    const bool locked = !m_pUnitData || m_pUnitData->evolutionNum() < m_nEvolNum;
    Show(m_lockMaskObj.get(), locked);
    Show(m_AutoBtn.get(), !locked && !m_bFixPolishing);
    Show(m_openObj.get(), !locked);
    Show(m_lockSpriteTrans.get(), locked);
    for (size_t i = 0; i < m_starObjArr.size(); ++i) Show(m_starObjArr[i].get(), locked && int32_t(i) < m_nEvolNum);
    // Shifts the lock by 35 for each star, centred on the third: star 1 gives -70, star 3 gives 0
    // and star 5 gives 70.
    if (locked && m_lockSpriteTrans)
        m_lockSpriteTrans->transform().setLocalPosition({35.f * float(m_nEvolNum) - 105.f, 0.f, 0.f});
    applyBtnOff();
    // Must follow the mask's Show above, because a row with all its options at their maximum puts
    // the mask back on.
    set_UnitPolishingNumText();
    Show(m_FixPolishingObj.get(), m_bFixPolishing);
    Show(m_PolishingTextImg.get(), !m_bFixPolishing);
}

int32_t UnitPolishingListItem::maxOf(size_t option) const {
    if (!m_pTableData || option >= m_pTableData->optionMaxList.size()) return 0;
    return m_pTableData->optionMaxList[option];
}

// Besides drawing, this refills m_OptionNumList, which check_MaxPolishing reads; after the hero's
// values change it has to run before that test.
void UnitPolishingListItem::set_UnitPolishingNumText() {
    const size_t n = StatNum();
    m_OptionNumList.assign(n, 0);
    // Starts false without options or without a table row, so a row whose data is missing is not
    // taken for a finished one.
    bool all = n > 0 && m_pTableData;
    for (size_t i = 0; i < n; ++i) {
        const int32_t value = m_pUnitData ? m_pUnitData->getUnitPolishingData(m_nEvolNum, int32_t(i)) : 0;
        m_OptionNumList[i] = value;
        const int32_t max = maxOf(i);
        const int32_t stat = m_pTableData && i < m_pTableData->statTypeList.size()
                                 ? int32_t(m_pTableData->statTypeList[i]) : 0;
        if (i < m_optionData.size())
            SetText(m_optionData[i], CsFormat(TextData::StatInfoText[0],
                                              {TextData::StatTypeText.get(stat),
                                               TextData::UI_Orange(CsFormat(TextData::StatInfoText[4], {value}))}));
        if (i < m_GaugeBar.size())
            if (tk::ProgressBar* bar = m_GaugeBar[i].get()) {
                Show(bar->object(), value > 0);
                // A maximum of 0 would divide by zero: that gauge stays empty.
                bar->setValue(max > 0 ? std::clamp(float(value) / float(max), 0.f, 1.f) : 0.f);
            }
        if (i < m_optionMax.size())
            SetText(m_optionMax[i], CsFormat(TextData::StatInfoText[0], {TextData::GlovalText.get(3), max}));
        if (value < max) all = false;
    }
    bMaxNum = all;
    // The same mask serves the locked and the finished row; bMaxNum lets LockPopup choose the
    // right message. The mask is only ever switched on here, and taken off in
    // set_UnitPolishingListItem.
    if (bMaxNum) Show(m_lockMaskObj.get(), true);
}

// A negative change goes in as a plain number with its own minus sign, while zero and gains go
// through the stat format. Zero keeps the uncoloured line.
std::string UnitPolishingListItem::ProposalLine(int32_t change) {
    const std::string inner = change >= 0 ? CsFormat(TextData::StatInfoText[4], {change}) : std::to_string(change);
    const std::string line = CsFormat(TextData::StatInfoText[22], {inner});
    if (change > 0) return TextData::UI_Green(line);
    if (change < 0) return TextData::UI_Red(line);
    return line;
}

// A line with no entry in the proposal is drawn as a change of 0 instead of keeping an older text.
void UnitPolishingListItem::showProposal() {
    const std::vector<int32_t>* proposal = ProposalOf(m_nEvolNum);
    for (size_t i = 0; i < m_resultPolishingNum.size(); ++i) {
        const int32_t d = proposal && i < proposal->size() ? (*proposal)[i] : 0;
        if (tk::TextMesh* m = m_resultPolishingNum[i].get()) {
            m->setText(ProposalLine(d));
            Show(m->object(), true);
        }
    }
    Show(m_applyBtn.get(), true);
}

void UnitPolishingListItem::applyBtnOff() {
    Show(m_applyBtn.get(), false);
    for (const auto& line : m_resultPolishingNum)
        if (tk::TextMesh* m = line.get()) Show(m->object(), false);
}

// ---- tests ----

bool UnitPolishingListItem::hasOwnProposal() const {
    const auto& his = UserMain::instance().getUnitPolHis();
    // The history names one hero in MonIdx, so proposals rolled for another hero are ignored here
    // even when the star matches.
    if (!his || !m_pUnitData || his->MonIdx != m_pUnitData->unitTableID()) return false;
    const std::vector<int32_t>* proposal = his->UnitPolHisDic.find(m_nEvolNum);
    // A list made up of zeros counts as no proposal.
    return proposal && std::any_of(proposal->begin(), proposal->end(), [](int32_t d) { return d != 0; });
}

// Weighs each change against its option's maximum, so that options of different scale compare
// fairly. With +3 of 30 and -2 of 10 the sum is 0.1 - 0.2 = -0.1: refused, although the plain
// numbers add up to +1. A sum of exactly 0 is refused too, and an automatic run then rolls again.
bool UnitPolishingListItem::check_Good() const {
    const std::vector<int32_t>* proposal = ProposalOf(m_nEvolNum);
    if (!proposal) return false;
    double sum = 0.0;
    for (size_t i = 0; i < proposal->size() && i < StatNum(); ++i) {
        const int32_t max = maxOf(i);
        if (max == 0) continue;  // an option without a maximum weighs nothing
        sum += double((*proposal)[i]) / double(max);
    }
    return sum > 0.0;
}

// One option at its maximum is enough here, whereas bMaxNum needs all of them. It works on the
// values of the last redraw, not on the hero directly.
bool UnitPolishingListItem::check_MaxPolishing() const {
    for (size_t i = 0; i < m_OptionNumList.size(); ++i)
        if (m_OptionNumList[i] >= maxOf(i)) return true;
    return false;
}

// ---- roll and apply ----

void UnitPolishingListItem::Polishing() {
    // A roll still under way blocks another, so quick taps cannot send two requests. An automatic
    // run loses nothing by this, since the pending reply carries it on.
    if (NetManager::instance().IsPending(NetRequest::MonPolsSetRand)) return;
    UserMain& user = UserMain::instance();
    // Out of stones, a run closes with its summary, while a single press gets the short notice.
    if (user.get_PolishingTk(kStoneIndex) <= 0) {
        if (m_bAutoOn) End_Auto();
        else PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(99));
        return;
    }
    // Fixed mode also costs GoBell, tested before each roll; a run that can no longer pay ends
    // here.
    if (m_bFixPolishing && !user.checkPlayerPoint(MoneyType::GoBell, DefineClass::FIX_POLISHING_PRICE)) {
        if (m_bAutoOn) End_Auto();
        return;
    }
    sendRoll();
}

void UnitPolishingListItem::sendRoll() {
    if (!m_pUnitData) return;
    NetManager::instance().send_UnitPolsRand(m_pUnitData->unitTableID(), m_nEvolNum, kStoneIndex, 1, m_bFixPolishing,
                                             ui::Reply(this, &UnitPolishingListItem::PolishingReceive));
}

void UnitPolishingListItem::PolishingReceive(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    // The proposal has to be stored first, because both the refresh callback and showProposal may
    // read it from the history.
    user.setUnitPolRandResult(reply);
    // The balance changes only if the reply holds a readable number; a missing or malformed one
    // leaves the old balance instead of setting it to 0.
    int64_t gems = 0;
    if (reply.is_object() && reply.contains("GoBell") && JsonDecode::TryToLong(reply["GoBell"], gems))
        user.updateSeverPoint(MoneyType::GoBell, gems);
    user.updateSeverPoint(MoneyType::EtcIt, JsonDecode::toInt("EtcItIdx", reply), JsonDecode::toLong("EtcItCnt", reply));
    if (m_RefreshDel) m_RefreshDel();
    // Comes after the refresh callback: should that redraw this row, applyBtnOff hides the lines,
    // and this call brings them back.
    showProposal();
    SoundManager::instance().playFxSound(SoundIndex::skillGaugeEffectSound);
    if (m_bAutoOn) {
        // Counts rolls that were answered, not those sent, so a request without a reply does not
        // show up in the overlay or the summary.
        ++m_nAutoPolishingCount;
        if (AutoPolishingUI* overlay = m_AutoPolishingUI.get()) overlay->set_Count(m_nAutoPolishingCount, m_nStartPolishingNum);
        startDelay();
    }
}

void UnitPolishingListItem::ApplyPolishing() {
    if (NetManager::instance().IsPending(NetRequest::MonPolsComit)) return;
    if (!m_pUnitData) return;
    NetManager::instance().send_UnitPolsCommit(m_pUnitData->unitTableID(), m_nEvolNum, ui::Reply(this, &UnitPolishingListItem::ApplyPolishingReceive));
}

void UnitPolishingListItem::ApplyPolishingReceive(const JsonValue& reply) {
    // The hero takes the new values before the texts are redrawn, because set_UnitPolishingNumText
    // reads them back from the hero. That redraw also supplies the values that check_MaxPolishing
    // tests further down.
    if (m_pUnitData) {
        if (const JsonValue* values = reply.is_object() ? JsonDecode::toList("MonPol", reply) : nullptr)
            m_pUnitData->updateUnitPolishingData(*values);
        m_pUnitData->reset_UnitData();
    }
    set_UnitPolishingNumText();
    UserMain::instance().setUnitPolRandResult(reply);
    // The result notice is for applies by hand. m_bNoResultPopup silences one reply, the one for
    // check_LastAuto's apply, and is cleared at once so that the next apply by hand reports again.
    if (!m_bAutoOn && !m_bNoResultPopup) PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(102));
    m_bNoResultPopup = false;
    applyBtnOff();
    SoundManager::instance().playFxSound(SoundIndex::Skill_levup);
    UIManager::instance().refreshMenuControl();
    // What follows only carries a run on: end it at a maximum, hold it while the stop question is
    // open, or roll again without a delay.
    if (!m_bAutoOn) return;
    if (eng::Object* btn = m_applyBtn.get()) EffectManager::instance().showTocuchEffect(btn->transform().position());
    if (check_MaxPolishing()) {
        End_Auto();
    } else if (m_bPause) {
        m_bRollOnResume = true;  // no stone is spent while the player is asked
    } else {
        Polishing();
    }
}

// ---- automatic polishing ----

void UnitPolishingListItem::startDelay() {
    // Both fields are set together, so each proposal gets its full waiting time whatever an
    // earlier wait left on the clock.
    m_bWait = true;
    m_fAutoWaitCount = 0.f;
}

void UnitPolishingListItem::Update() {
    // An open stop question freezes the clock without resetting it; after a "no" the wait goes on
    // from where it stood.
    if (!m_bAutoOn || !m_bWait || m_bPause) return;
    m_fAutoWaitCount += eng::Engine::instance().deltaTime();
    if (m_fAutoWaitCount <= kDecisionDelay) return;
    // Cleared before acting, so the next frame does not decide again while the request is on its
    // way.
    m_bWait = false;
    if (check_Good()) ApplyPolishing();
    else Polishing();
}

// Both tests come before the question, so the player is not asked to confirm a run that could not
// start.
void UnitPolishingListItem::AutoPolishing() {
    if (check_MaxPolishing()) {
        PopUpManager::instance().addTimePopDialog(TextData::PolishingUIText.get(5));
        return;
    }
    if (UserMain::instance().get_PolishingTk(kStoneIndex) <= 0) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(99));
        return;
    }
    Ask(TextData::PolishingUIText.get(2), ui::Reply(this, &UnitPolishingListItem::AutoPolishingPopResult));
}

void UnitPolishingListItem::AutoPolishingPopResult(PopResult result) {
    if (result != PopResult::Yes) return;
    m_nAutoPolishingCount = 0;
    m_bAutoOn = true;
    m_bRollOnResume = false;
    if (!m_AutoPolishingUI) {
        // Read before the first roll, so the overlay measures the run against the stones held at
        // its start.
        m_nStartPolishingNum = UserMain::instance().get_PolishingTk(kStoneIndex);
        if (eng::Object* o = tk::Layouts::Instantiate(AutoPolishingUI::kLayout)) {
            // In front of the whole screen the row lies on; popups stand in front of it.
            if (UIBase* screen = object()->GetComponentInParent<UIBase>()) o->transform().SetParent(&screen->transform(), false);
            o->transform().setLocalPosition({0.f, 0.f, kOverlayZ});
            m_AutoPolishingUI = o->GetComponent<AutoPolishingUI>();
        }
        if (AutoPolishingUI* overlay = m_AutoPolishingUI.get())
            overlay->init(0, m_nStartPolishingNum, ui::Reply(this, &UnitPolishingListItem::AutoCancelBtnUI));
    }
    // A proposal already waiting is judged first, after the usual delay, rather than being rolled
    // over; this costs no stone.
    if (hasOwnProposal()) startDelay();
    else Polishing();
}

// The overlay's button and the back key both lead here; the pause flag keeps a second press from
// opening a second question.
void UnitPolishingListItem::AutoCancelBtnUI() {
    if (m_bPause) return;
    m_bPause = true;
    Ask(TextData::PolishingUIText.get(3), ui::Reply(this, &UnitPolishingListItem::AutoCancelPopResult));
}

void UnitPolishingListItem::AutoCancelPopResult(PopResult result) {
    if (result == PopResult::Yes) {
        m_bRollOnResume = false;
        // An apply reply that arrives while the question is open can already have ended the run.
        // End_Auto then returns at once, so the pause is cleared separately below.
        End_Auto();
        m_bPause = false;
        return;
    }
    m_bPause = false;
    // Makes up for the roll held back by ApplyPolishingReceive. m_bAutoOn is tested again because
    // the run may have ended in the meantime.
    if (m_bRollOnResume && m_bAutoOn) {
        m_bRollOnResume = false;
        Polishing();
    }
}

// Leaves m_nAutoPolishingCount alone, because End_Auto still needs it for the summary after this
// call.
void UnitPolishingListItem::dropRun() {
    if (AutoPolishingUI* overlay = m_AutoPolishingUI.get()) eng::Object::Destroy(overlay->object());
    m_AutoPolishingUI = nullptr;
    m_bAutoOn = false;
    m_bPause = false;
    m_bWait = false;
    m_bRollOnResume = false;
    m_fAutoWaitCount = 0.f;
}

void UnitPolishingListItem::End_Auto() {
    if (!m_bAutoOn) return;
    // The run is switched off before check_LastAuto sends its apply. With m_bAutoOn still set, the
    // reply to that apply would roll again.
    dropRun();
    check_LastAuto();
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Notice, "", CsFormat(TextData::PolishingUIText.get(4), {m_nAutoPolishingCount})));
}

// A good proposal still waiting when the run ends is applied instead of being left behind. Its own
// notice is suppressed, since End_Auto opens the summary.
void UnitPolishingListItem::check_LastAuto() {
    if (!hasOwnProposal() || !check_Good()) return;
    m_bNoResultPopup = true;
    ApplyPolishing();
}

void UnitPolishingListItem::LockPopup() {
    if (bMaxNum) PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(100));
    else PopUpManager::instance().addTimePopDialog(CsFormat(TextData::PopUpText.get(101), {m_nEvolNum}));
}

// ---- lifetime ----

bool UnitPolishingListItem::Check_BackKeyEvent() {
    // During a run the back key only opens the stop question and the answer is false; otherwise it
    // is true.
    if (!m_bAutoOn) return true;
    AutoCancelBtnUI();
    return false;
}

// The screen is going: a run ends with it, without its summary.
void UnitPolishingListItem::Release() { dropRun(); }

// The overlay hangs under the screen and not under this row, so it has to be removed explicitly.
// After an earlier Release this finds no overlay and only resets the flags.
void UnitPolishingListItem::OnDestroy() { Release(); }
