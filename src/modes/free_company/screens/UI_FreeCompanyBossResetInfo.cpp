/*
 * Lets the player swap the current boss for a rerolled one, showing the current boss on the left
 * and the candidate, or the current boss again while none is pending, on the right. A reroll
 * passes through ResetBtnUI, which may ask first, to set_ResetWaitBoss, which checks the count and
 * the GoBell and sends the request. A commit goes out from ChangeBtnUI. Both replies pass through
 * ApplyReply, which must accept the boss list before anything is redrawn. Update, the buttons and
 * the device's back key all leave through CloseBtnUI, which acts once per opening.
 */
#include "modes/free_company/screens/UI_FreeCompanyBossResetInfo.h"

#include <string>

#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/free_company/screens/UI_FreeCompanyResult.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

FreeCompanyManager_2& Manager() { return FreeCompanyManager_2::instance(); }

bool InBattle() { return Manager().freeCompanyState() == FreeCompanyState::FreeCompanyBattle; }

// The candidate sits in entry 0 of the boss list.
FreeCompanyData* Candidate() {
    std::vector<FreeCompanyData>& list = Manager().freeCompanyList();
    // The pointer leads into the manager's own vector, so fetch it again after a reply instead of
    // keeping it: a reply replaces the list.
    return list.empty() ? nullptr : &list.front();
}

}  // namespace

// Entry 0 alone proves nothing: with a reroll count of 0 it is ignored, and once its bGetItem is
// set it no longer counts as pending.
bool UI_FreeCompanyBossResetInfo::CandidatePending() {
    const FreeCompanyData* boss = Manager().selectFreeCompanyData();
    const FreeCompanyData* candidate = Candidate();
    return boss && candidate && boss->monResetCount() >= 1 && !candidate->bGetItem();
}

// Feeds the texts only. set_ResetWaitBoss decides on the price by the fixed constant, so the two
// can differ while an event runs.
int32_t UI_FreeCompanyBossResetInfo::ShownFreeCount() {
    if (const SysOpConEvtData* evt = EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::FRECMY_FREERST))
        return evt->conVal;
    return DefineClass::FreeCompanyBossFreeResetCount;
}

// An unknown VIP level yields 0, which leaves just the free rerolls.
int32_t UI_FreeCompanyBossResetInfo::PaidAllowance() {
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
    return vip ? vip->maxCompUnitNum() : 0;
}

// Reroll and commit are both sent through FreCmyBossReset, so this one test keeps either from
// overlapping the other.
bool UI_FreeCompanyBossResetInfo::RequestOut() { return NetManager::instance().IsPending(NetRequest::FreCmyBossReset); }

void UI_FreeCompanyBossResetInfo::Awake() { Bind(); }

void UI_FreeCompanyBossResetInfo::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_FirstObj = ui::Part(r, "m_FirstObj");
    m_FirstResetInfoText = ui::Part<tk::TextMesh>(r, "m_FirstObj/m_FirstResetInfoText");
    m_FirstResetBtn = ui::Part<tk::TouchItem>(r, "m_FirstObj/m_FirstResetBtn");
    m_FirstDiaResetInfoText = ui::Part<tk::TextMesh>(r, "m_FirstObj/m_FirstDiaResetInfoText");
    m_ResetObj = ui::Part(r, "m_ResetObj");
    m_ResetBtn = ui::Part<tk::TouchItem>(r, "m_ResetObj/m_ResetBtn");
    m_ChangeBtn = ui::Part<tk::TouchItem>(r, "m_ResetObj/m_ChangeBtn");
    m_DiaResetInfoText = ui::Part<tk::TextMesh>(r, "m_ResetObj/m_DiaResetInfoText");
    m_NowBossInfoWindow = ui::Part<FreeCompanyBossInfoWindow>(r, "m_NowBossInfoWindow");
    m_BossInfoWindow = ui::Part<FreeCompanyBossInfoWindow>(r, "m_BossInfoWindow");
    m_CloseBtn = ui::Part<tk::TouchItem>(r, "m_CloseBtn");
}

void UI_FreeCompanyBossResetInfo::BringIn() {
    UIBase::BringIn();
    // Without this a second opening would find the flag still set, and neither the button nor
    // Update could close the screen.
    m_bClosed = false;
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    EventManager& events = EventManager::instance();
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_CloseBtn, this, &UI_FreeCompanyBossResetInfo::CloseBtnUI);
        // Both reset buttons share one handler, since set_BotBtn shows just one of their groups at
        // a time.
        ui::Bind(m_ResetBtn, this, &UI_FreeCompanyBossResetInfo::ResetBtnUI);
        ui::Bind(m_FirstResetBtn, this, &UI_FreeCompanyBossResetInfo::ResetBtnUI);
        ui::Bind(m_ChangeBtn, this, &UI_FreeCompanyBossResetInfo::ChangeBtnUI);
        for (FreeCompanyBossInfoWindow* w : {m_NowBossInfoWindow.get(), m_BossInfoWindow.get()})
            if (w) ui::SetText(w->m_GetItemTitleText, TextData::FreeCompanyText.get(10));
        ui::SetText(m_FirstResetInfoText, TextData::FreeCompanyText.get(17));
        Tutorial::instance().BtnAdd(51, ui::ObjectOf(m_FirstResetBtn));
        Tutorial::instance().BtnAdd(52, ui::ObjectOf(m_ChangeBtn));
        const eng::Vector3 one{1.f, 1.f, 1.f};
        m_GrdBadge = events.set_SysOpEventIcon(int32_t(Con_Nomal_Idx::FRECMY_GRD), m_GrdBadge.get(), object(), {-99.f, 145.f, -5.f}, one);
        m_FirstFreeBadge = events.set_SysOpEventIcon(int32_t(Con_Nomal_Idx::FRECMY_FREERST), m_FirstFreeBadge.get(),
                                                     ui::ObjectOf(m_FirstResetBtn), {69.f, 43.f, -5.f}, one);
        m_ResetFreeBadge = events.set_SysOpEventIcon(int32_t(Con_Nomal_Idx::FRECMY_FREERST), m_ResetFreeBadge.get(),
                                                     ui::ObjectOf(m_ResetBtn), {93.f, 30.f, -5.f}, one);
    }
    // Runs at each opening, unlike the wiring above, because the manager's bosses may have changed
    // since the last visit.
    set_NowBoss();
    set_WaitBoss(false);
    evtIconObj = events.set_SysOpEventIcon(int32_t(Con_Nomal_Idx::FRECMY_REWARD), evtIconObj.get(), object(), {-57.f, -55.f, -5.f},
                                           {1.f, 1.f, 1.f});
}

void UI_FreeCompanyBossResetInfo::Update() {
    // A boss that dies while the player looks here ends the visit: nothing may be rerolled then.
    if (!m_bClosed && !InBattle()) CloseBtnUI();
}

void UI_FreeCompanyBossResetInfo::DeviceBackBtn() {
    UIBase::DeviceBackBtn();
    CloseBtnUI();
}

void UI_FreeCompanyBossResetInfo::CloseBtnUI() {
    // Update, the close button and the back key can each get here, and a second pass would release
    // another screen.
    if (m_bClosed) return;
    m_bClosed = true;
    Release();
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// Clears the drop icons and the remembered grade of both windows, so that the next opening builds
// them afresh.
void UI_FreeCompanyBossResetInfo::Release() {
    if (FreeCompanyBossInfoWindow* w = m_NowBossInfoWindow.get()) w->Release();
    if (FreeCompanyBossInfoWindow* w = m_BossInfoWindow.get()) w->Release();
}

void UI_FreeCompanyBossResetInfo::set_NowBoss() {
    const FreeCompanyData* boss = Manager().selectFreeCompanyData();
    // The table id is the boss index without its last digit, so an index of 1234 gives 123; the
    // grade is passed separately.
    if (FreeCompanyBossInfoWindow* w = m_NowBossInfoWindow.get(); w && boss) w->set_Unit(boss->monIndex() / 10, boss->monGradeNum(), false);
}

void UI_FreeCompanyBossResetInfo::set_WaitBoss(bool animate) {
    // With no candidate pending, the right window repeats the current boss instead of staying
    // empty.
    const FreeCompanyData* shown = CandidatePending() ? Candidate() : Manager().selectFreeCompanyData();
    if (FreeCompanyBossInfoWindow* w = m_BossInfoWindow.get(); w && shown) w->set_Unit(shown->monIndex() / 10, shown->monGradeNum(), animate);
    set_BotBtn();
}

// Fills both captions with the same text, since either group may be the one shown. While n is
// below the shown free count it tells the free rerolls left: 3 free and n = 1 gives 2.
void UI_FreeCompanyBossResetInfo::set_BotBtn() {
    const FreeCompanyData* boss = Manager().selectFreeCompanyData();
    const int32_t n = boss ? boss->monResetCount() : 0;
    const int32_t free = ShownFreeCount();
    std::string text;
    if (n < free) {
        text = TextData::FormatText(TextData::FreeCompanyText.get(9), free - n);
    } else {
        // The paid count is the game's own, whatever an event gives away.
        const int32_t left = PaidAllowance() + DefineClass::FreeCompanyBossFreeResetCount - n;
        // With an allowance of 5, a fixed free count of 3 and n = 4, left is 4. It reaches 0 at n
        // = 8, the very count at which set_ResetWaitBoss refuses.
        text = TextData::FormatText(TextData::StatInfoText[0], DefineClass::FreeCompanyBossResetDia,
                                    TextData::FormatText(TextData::StageUIText.get(32), left));
    }
    ui::SetText(m_FirstDiaResetInfoText, text);
    ui::SetText(m_DiaResetInfoText, text);
    const bool pending = CandidatePending();
    // The two groups exclude each other: the change button is reachable only while there is a
    // candidate to take.
    ui::Show(m_ResetObj, pending);
    ui::Show(m_FirstObj, !pending);
}

// The battle state is tested first, then an outstanding request, and only then is the player asked
// about a good candidate, so no question appears that could not be acted on at that moment.
void UI_FreeCompanyBossResetInfo::ResetBtnUI() {
    if (!InBattle()) {
        CloseBtnUI();
        return;
    }
    if (RequestOut()) return;
    const FreeCompanyData* candidate = Candidate();
    if (CandidatePending() && candidate && candidate->monGradeNum() >= kWarnGrade) {
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::FreeCompanyText.get(15),
                                          ui::Reply(this, [](UI_FreeCompanyBossResetInfo& me, PopResult r, const PopupParam&) {
                                              me.WarningResetPopResult(r);
                                          })));
        // Nothing is sent yet; WarningResetPopResult carries on once the player has answered.
        return;
    }
    set_ResetWaitBoss();
}

void UI_FreeCompanyBossResetInfo::WarningResetPopResult(PopResult result) {
    if (result != PopResult::Yes) return;
    // The battle may have ended while the question stood open, so the state is tested again before
    // anything is sent.
    if (InBattle()) set_ResetWaitBoss();
    else PopUpManager::instance().addTimePopDialog(TextData::FreeCompanyText.get(16));
}

void UI_FreeCompanyBossResetInfo::set_ResetWaitBoss() {
    // Tested again here because the route through the question arrives some time after ResetBtnUI
    // made its own test.
    if (RequestOut()) return;
    const FreeCompanyData* boss = Manager().selectFreeCompanyData();
    if (!boss) return;
    const int32_t n = boss->monResetCount();
    // The price applies after the game's own free rerolls; an event's extra ones are the server's.
    const int32_t free = DefineClass::FreeCompanyBossFreeResetCount;
    // With 3 free and an allowance of 5, n from 0 to 2 skips the GoBell check, 3 to 7 needs the
    // price, and 8 is refused. The limit comes before the purse, so a player at the limit is told
    // so whatever GoBell he holds.
    if (n >= free) {
        if (n >= PaidAllowance() + free) {
            PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                                  PopupData(PopupType::Notice, TextData::FreeCompanyText.get(14)));
            return;
        }
        if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, DefineClass::FreeCompanyBossResetDia)) return;
    }
    // False asks for a new candidate, while ChangeBtnUI passes true to take the pending one. No
    // GoBell is deducted here; the new total comes with the reply.
    NetManager::instance().FreCmyBossReset(false, ui::Reply(this, &UI_FreeCompanyBossResetInfo::Receive_FreCmyBossReset));
}

bool UI_FreeCompanyBossResetInfo::ApplyReply(const JsonValue& reply) {
    // Both keys are checked before either is used, so a partial reply changes nothing.
    if (!JsonDecode::has(reply, "GoBell") || !JsonDecode::has(reply, "FreCmyLst")) {
        platform::Log::Warning("UI_FreeCompanyBossResetInfo: a reroll reply without \"GoBell\" or \"FreCmyLst\"; refused");
        return false;
    }
    const int64_t goBell = JsonDecode::toLong("GoBell", reply);
    // The list goes first: a list the manager refuses leaves the GoBell total as it was too.
    if (!Manager().Recieve_FreeCompanyLst(*JsonDecode::toList("FreCmyLst", reply))) return false;
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, goBell);
    return true;
}

void UI_FreeCompanyBossResetInfo::Receive_FreCmyBossReset(const JsonValue& reply) {
    // A refused reply leaves the windows, the texts and the tutorial step as they were.
    if (!ApplyReply(reply)) return;
    SoundManager::instance().playFxSound(SoundIndex::Gacha_result);
    TutoManager::instance().NetRecvNext();
    set_NowBoss();
    // Only a fresh reroll animates the right window. The animation is also what swaps the drops on
    // icons that already exist.
    set_WaitBoss(true);
}

// Commits the candidate without a question or a price check.
void UI_FreeCompanyBossResetInfo::ChangeBtnUI() {
    if (!InBattle()) {
        CloseBtnUI();
        return;
    }
    if (RequestOut()) return;
    NetManager::instance().FreCmyBossReset(true, ui::Reply(this, &UI_FreeCompanyBossResetInfo::Receive_FreCmyBossResetCommit));
}

void UI_FreeCompanyBossResetInfo::Receive_FreCmyBossResetCommit(const JsonValue& reply) {
    if (!ApplyReply(reply)) return;
    FreeCompanyManager_2& m = Manager();
    // The manager switches bosses only after the new list is in place, and the screen closes last,
    // so whatever BringIn_UI brings back comes up after the change.
    m.reset_Boss();
    m.set_FreeCompanyInGameUI();
    m.set_FreeCompanyPushTime();
    CloseBtnUI();
}

// ================================================================ layouts

namespace {

// The node names and their nesting must match the paths in Bind, which looks the parts up by name.
eng::Object* BuildScreen() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("FreeCompanyBossResetUI");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 2.f}, 900, 600);
    Layouts::Button(root, "m_CloseBtn", {400.f, 255.f, -2.f}, 80.f, 70.f, "Common_Close");
    // The builder names each window m_BossInfoWindow. The left one is renamed so that Bind can
    // tell them apart, and the right one keeps the name.
    BuildFreeCompanyBossInfoWindow(root, {-200.f, 70.f, -1.f})->setName("m_NowBossInfoWindow");
    Layouts::SpriteNode(root, "Arrow", "Common_ArrowRight", {0.f, 70.f, -1.f}, 50, 50);
    BuildFreeCompanyBossInfoWindow(root, {200.f, 70.f, -1.f});
    eng::Object* first = Layouts::Node(root, "m_FirstObj", {0.f, -175.f, -1.f});
    Layouts::Caption(first, "m_FirstResetInfoText", {0.f, 40.f, 0.f});
    Layouts::Button(first, "m_FirstResetBtn", {0.f, -25.f, -1.f}, 200.f, 60.f, "ButtonText_Reset");
    Layouts::Caption(first, "m_FirstDiaResetInfoText", {0.f, -80.f, 0.f});
    eng::Object* reset = Layouts::Node(root, "m_ResetObj", {0.f, -175.f, -1.f});
    Layouts::Button(reset, "m_ResetBtn", {-130.f, -25.f, -1.f}, 200.f, 60.f, "ButtonText_Reset");
    Layouts::Button(reset, "m_ChangeBtn", {130.f, -25.f, -1.f}, 200.f, 60.f, "ButtonText_Change");
    Layouts::Caption(reset, "m_DiaResetInfoText", {-130.f, -80.f, 0.f});
    // Hidden until set_BotBtn finds a candidate pending.
    reset->SetActive(false);
    // Added after all the children, so that Bind finds them whenever Awake runs; m_bBound allows
    // no second lookup.
    root->AddComponent<UI_FreeCompanyBossResetInfo>();
    return root;
}

}  // namespace

void RegisterFreeCompanyBossResetLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::FreeCompanyBossResetUI), &BuildScreen);
}

namespace {
// Initialising this constant is what registers the layout; nothing here reads its value.
const bool kLayoutsAdded = AddScreenLayouts("free_company/UI_FreeCompanyBossResetInfo", &RegisterFreeCompanyBossResetLayouts);
}  // namespace
