/*
 * Builds and runs two guild popups: the player's own window, where a hero is dispatched or the
 * guild is left, and another member's window, where a leader can expel that member. Build
 * functions registered under the layout names create the object trees, and `bindParts` finds the
 * nodes again by the same names. The first `BringIn` takes the member record from the open
 * arguments and fills the window; later calls stop after the base class. Server actions run from
 * button to question popup to answer handler to request to reply handler. A chosen hero is only a
 * local choice until the dispatch reply writes it into the member record.
 */
#include "social/guild/screens/GuildMemberWindows.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/text/CsFormat.h"
#include "data/text/NetErrData.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

void Trace(const std::string& line) {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

std::string Pair(std::string_view caption, std::string_view value) { return StringFormat("{0} : {1}", caption, value); }

// Level 30 gives "Lv.30" on the left of the slash. Text 18 is itself used as a format string with
// `vip` as its argument, so a translation has to keep the {0} placeholder.
std::string TeamLevel(int32_t level, int32_t vip) {
    return StringFormat("{0} / {1}", StringFormat("Lv.{0}", level), StringFormat(TextData::GuildUIText.get(18), vip));
}

std::string Kills(int32_t count) { return StringFormat("{0}{1}", count, TextData::GuildUIText.get(24)); }

// The callback holds a `Ref` instead of the raw owner and looks it up when the answer arrives. If
// that lookup gives null, the answer is dropped and no handler runs.
template <class X>
void Ask(PopupType type, const std::string& text, X* owner, void (X::*fn)(PopResult, const PopupParam&)) {
    eng::Ref<X> self(owner);
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(type, "", text, [self, fn](PopResult r, const PopupParam& p) {
                                              if (X* s = self.get()) (s->*fn)(r, p);
                                          }));
}

// `Release` has to run before the object is destroyed, while the icon can still be used. The
// reference is emptied in every case, so a call on an empty or already destroyed icon does
// nothing.
void DestroyIcon(eng::Ref<Unit_IconObj>& icon) {
    if (Unit_IconObj* made = icon.get()) {
        made->Release();
        eng::Object::Destroy(made->object());
    }
    icon = eng::Ref<Unit_IconObj>();
}

}  // namespace

// ================================================================ the player's window

void GuildMyInfoWindow::Awake() { bindParts(); }

// Called from `Awake`, `Start` and `BringIn`, so whichever runs first does the lookup and the
// others return at once. The names are the ones given in `BuildMyWindow`; a node renamed there has
// to be renamed here too.
void GuildMyInfoWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_TeamLvText = ui::Part(r, "m_TeamLvText");
    m_PartyPower = ui::Part<tk::TextMesh>(r, "m_PartyPower");
    m_TodayKillCount = ui::Part(r, "m_TodayKillCount");
    m_TotalKillCount = ui::Part<tk::TextMesh>(r, "m_TotalKillCount");
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_UnitNoneText = ui::Part(r, "m_UnitNoneText");
    m_GetBlkCoText = ui::Part(r, "m_GetBlkCoText");
    m_DefenceTimeText = ui::Part(r, "m_DefenceTimeText");
    m_GetBlkCoCnt = ui::Part<tk::TextMesh>(r, "m_GetBlkCoCnt");
    m_DefenceTimeCnt = ui::Part<tk::TextMesh>(r, "m_DefenceTimeCnt");
    for (int i = 0; i < kTypes; ++i) {
        m_aTypeBtn[i] = ui::Part<tk::TouchItem>(r, "m_aTypeBtn" + std::to_string(i));
        m_aTypeBtnSprite[i] = ui::Part<tk::Sprite>(r, "m_aTypeBtn" + std::to_string(i) + "/Back");
    }
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_UnitListTr = ui::Part(r, "m_Scroll/m_UnitListTr");
    if (tk::ScrollArea* area = m_Scroll.get()) area->setContent(m_UnitListTr.get());
    m_OKBtn = ui::Part<tk::TouchItem>(r, "m_OKBtn");
    m_CloseBtn = ui::Part<tk::TouchItem>(r, "m_CloseBtn");
    m_GuildOutBtn = ui::Part<tk::TouchItem>(r, "m_GuildOutBtn");
}

void GuildMyInfoWindow::Start() {
    bindParts();
    // All filter buttons share one handler. Each lambda keeps its own copy of the button
    // reference, and `click_TypeBtn` works out the filter from that pointer.
    for (const eng::Ref<tk::TouchItem>& b : m_aTypeBtn) ui::Bind(b, this, [b](GuildMyInfoWindow& s) { s.click_TypeBtn(b.get()); });
    ui::Bind(m_OKBtn, this, &GuildMyInfoWindow::OKBtn);
    ui::Bind(m_CloseBtn, this, &GuildMyInfoWindow::close_Window);
    ui::Bind(m_GuildOutBtn, this, &GuildMyInfoWindow::GuildOut);
}

// The order matters: the hero icons must exist before `set_Data`, because `set_StartUnit` inside
// it puts the check mark on the dispatched one. `set_TypeBtn` comes last and lays the list out
// again under the "all" filter.
void GuildMyInfoWindow::BringIn() {
    bindParts();
    UIBase::BringIn();
    if (m_bShown) return;
    m_bShown = true;
    object()->transform().setLocalPosition({0.f, 0.f, -1200.f});
    set_UnitList();
    // Missing arguments or an empty member leave a null pointer, which is replaced by a blank
    // record below. The rest of the window can then read `m_UserData` without a check of its own.
    m_UserData = takeOpenArgs<Args>().value_or(Args{}).member;
    if (!m_UserData) {
        platform::Log::Warning("GuildMyInfoWindow: no member record to show");
        m_UserData = std::make_shared<GuildUserData>();
    }
    set_Data();
    m_CurrentType = kAllTypes;
    set_TypeBtn();
}

// Null means that no hero is dispatched. The pointer leads into the member record, and
// `DispatchReceive` replaces the unit there, so fetch it again after a reply instead of keeping
// it.
const UnitData* GuildMyInfoWindow::dispatched() const {
    return m_UserData ? m_UserData->guildUnitData().unitData().get() : nullptr;
}

// Heroes whose upgrade number is 0 get no icon and so can't be chosen here.
void GuildMyInfoWindow::set_UnitList() {
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.upgradeNum() != 0) make_UnitIcon(hero);
    sort_UnitList();
}

void GuildMyInfoWindow::make_UnitIcon(const UnitData& hero) {
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitListTr.get(), {0.f, 0.f, 0.f});
    if (!icon) return;
    icon->set_UnitData(hero, ui::Reply(this, &GuildMyInfoWindow::set_SelectUnit));
    m_UnitList.emplace_back(icon);
}

// Hides every icon, sorts the live ones by power and then places only those that pass the filter.
// `m_UnitList` is rebuilt in sorted order and still holds the filtered-out icons, so the next
// filter can bring them back. References whose icon is gone are dropped on the way.
void GuildMyInfoWindow::sort_UnitList() {
    for (auto it = m_UnitList.rbegin(); it != m_UnitList.rend(); ++it)
        if (Unit_IconObj* icon = it->get()) {
            icon->transform().setLocalPosition({-500.f, 0.f, 0.f});
            icon->object()->SetActive(false);
        }
    std::vector<Unit_IconObj*> icons;
    for (const eng::Ref<Unit_IconObj>& ref : m_UnitList)
        if (Unit_IconObj* icon = ref.get()) icons.push_back(icon);
    // The sort is stable, so heroes the comparison treats as equal keep their order from the
    // previous pass and don't swap places when the filter changes.
    std::stable_sort(icons.begin(), icons.end(), UnitIconCompare(SortType::Power));
    m_UnitList.clear();
    for (Unit_IconObj* icon : icons) m_UnitList.emplace_back(icon);
    int shown = 0;
    for (Unit_IconObj* icon : icons) {
        const UnitData* hero = icon->m_Data;
        const UnitTableData* row = hero ? hero->unitTableData() : nullptr;
        // A hero without a table row has no job to compare, so it appears only under the "all"
        // filter.
        const bool match = m_CurrentType == kAllTypes || (row && static_cast<int32_t>(row->jobType) == m_CurrentType);
        if (!match) continue;
        // The cell comes from the count of icons already shown, not from the position in the
        // sorted list, so filtered-out heroes leave no gaps. With five columns, for example, the
        // eighth match has `shown` 7 and lands in column 2, row 1, both counted from 0.
        icon->transform().setLocalPosition(get_Position(shown % kColumns, shown / kColumns));
        icon->object()->SetActive(true);
        ++shown;
    }
    // Subtracting 1 keeps a full row from counting as the start of another. With five columns, 10
    // heroes give 9 / 5 = 1, so two rows, while 11 give 10 / 5 = 2, so three. An empty result
    // still gets the height of one row.
    const int lastRow = shown == 0 ? 0 : (shown - 1) / kColumns;
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // The factor 0.85 is the scale that `BuildMyWindow` gives the list node: icons are placed
        // in unscaled list units, while this height is in the units of the scroll area. Change
        // both together.
        area->contentHeight = TERM * 0.85f * static_cast<float>(lastRow + 1) + 15.f;
        // A new filter can make the list much shorter, so the view goes back to the top instead of
        // keeping an offset past the end.
        area->SetScroll(0.f);
    }
    Trace("guild own window: filter " + std::to_string(m_CurrentType) + ", " + std::to_string(shown) + " heroes");
}

void GuildMyInfoWindow::set_TypeBtn() {
    for (int i = 0; i < kTypes; ++i) ui::SetSprite(m_aTypeBtnSprite[i], i == m_CurrentType ? "CommonButton_nOn" : "CommonButton_nOff");
    sort_UnitList();
}

// Only the job buttons are compared. Any other button, or null, falls through to `kAllTypes`.
// Tapping the filter already in use returns early, which also keeps the scroll position.
void GuildMyInfoWindow::click_TypeBtn(tk::TouchItem* button) {
    int type = kAllTypes;
    for (int i = 0; i < kAllTypes; ++i)
        if (button && button == m_aTypeBtn[i].get()) type = i;
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    set_TypeBtn();
}

void GuildMyInfoWindow::showPower(int32_t power) { ui::SetText(m_PartyPower, Pair(TextData::GuildUIText.get(21), std::to_string(power))); }

// Level and VIP level come from the player's account, while the kill counts and the dispatched
// hero come from the member record passed to the window.
void GuildMyInfoWindow::set_Data() {
    UserMain& user = UserMain::instance();
    ui::SetLabel(m_TeamLvText, Pair(TextData::GuildUIText.get(20), TeamLevel(user.playerLv(), user.VIPLv())));
    showPower(dispatched() ? dispatched()->power() : 0);
    ui::SetLabel(m_TodayKillCount, Pair(TextData::GuildUIText.get(22), Kills(m_UserData->m_nTodayKillCnt)));
    ui::SetText(m_TotalKillCount, Pair(TextData::GuildUIText.get(23), Kills(m_UserData->m_nTotalKillCnt)));
    set_StartUnit();
    // Starting at a full second lets the next `Update` pass its one-second test, so the two
    // running values appear at once instead of staying blank for a second.
    fRunTime = 1.f;
    ui::SetLabel(m_UnitNoneText, TextData::GuildUIText.get(15));
    ui::SetLabel(m_GetBlkCoText, Pair(TextData::GuildUIText.get(12), ""));
    ui::SetLabel(m_DefenceTimeText, Pair(TextData::GuildUIText.get(27), ""));
    const std::shared_ptr<GuildData>& guild = GuildManager::instance().myGuildData;
    const GuildUserData* own = guild->get_MyGuildUserData();
    // A leader can't leave while the guild list holds two or more entries, so the button is
    // hidden. A leader alone in the list keeps it, as does a player who isn't the leader.
    const bool leaderWithMembers = own && own->m_bLeader && guild->guildUserList.size() >= 2;
    ui::Show(m_GuildOutBtn, !leaderWithMembers);
    Trace("guild own window: " + m_UserData->userNick() + " hero " + std::to_string(m_nCurrentUnitIDX) +
          (leaderWithMembers ? ", no leave button" : ", leave button"));
}

// Refreshes the two values that grow with time about once a second, not on every frame. The
// counter restarts from 0 and the excess is dropped: at 0.98 plus a frame of 0.05 it refreshes at
// 1.03, then counts from 0 again.
void GuildMyInfoWindow::Update() {
    if (!isRun() || !m_UserData) return;
    fRunTime += eng::Engine::instance().deltaTime();
    if (fRunTime < 1.f) return;
    fRunTime = 0.f;
    ui::SetText(m_GetBlkCoCnt, std::to_string(m_UserData->get_BlkCoCount(true)));
    ui::SetText(m_DefenceTimeCnt, StringFormat("{0}{1}", m_UserData->get_DefenceTime(), TextData::TimeText.get(9)));
}

// Puts the choice back to what the member record says. It runs when the window opens, when the
// dispatch question isn't answered with Yes and when the server refuses the dispatch, so a
// tentative choice never outlives any of these.
void GuildMyInfoWindow::set_StartUnit() {
    const UnitData* hero = dispatched();
    m_nCurrentUnitIDX = hero ? hero->unitTableID() : 0;
    bUnitSelectFlag = m_nCurrentUnitIDX != 0;
    ui::Show(m_UnitNoneText, m_nCurrentUnitIDX == 0);
    if (m_nCurrentUnitIDX == 0) {
        // Nothing dispatched: a hero chosen meanwhile is let go as well.
        DestroyIcon(m_UnitIcon);
        for (const eng::Ref<Unit_IconObj>& ref : m_UnitList)
            if (Unit_IconObj* icon = ref.get()) icon->set_CheckSelect(false);
        return;
    }
    DestroyIcon(m_UnitIcon);
    for (const eng::Ref<Unit_IconObj>& ref : m_UnitList)
        if (Unit_IconObj* icon = ref.get()) icon->set_CheckSelect(icon->tableID() == m_nCurrentUnitIDX);
    make_SelectedUnitIcon(*hero);
}

// Overwrites `m_UnitIcon` without destroying what it held, so callers run `DestroyIcon` first. The
// icon gets no tap callback, unlike those in the list. If none can be made, the reference stays
// empty.
void GuildMyInfoWindow::make_SelectedUnitIcon(const UnitData& hero) {
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), DefineClass::gUIZFrontPos);
    if (!icon) return;
    icon->set_UnitData(hero);
    m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
}

// Changes only what this window shows: the large icon, the check mark and `m_nCurrentUnitIDX`.
// Nothing is sent until `OKBtn` and its question. The shown power also stays that of the
// dispatched hero until the reply arrives.
void GuildMyInfoWindow::set_SelectUnit(Unit_IconObj* tapped) {
    if (!tapped || !tapped->m_Data) return;
    DestroyIcon(m_UnitIcon);
    make_SelectedUnitIcon(*tapped->m_Data);
    // `make_SelectedUnitIcon` may have produced nothing, hence the check. The large icon is for
    // display, so its touch object is switched off.
    if (Unit_IconObj* icon = m_UnitIcon.get())
        if (eng::Object* touch = icon->touchObject()) touch->SetActive(false);
    m_nCurrentUnitIDX = tapped->tableID();
    ui::Show(m_UnitNoneText, false);
    for (const eng::Ref<Unit_IconObj>& ref : m_UnitList)
        if (Unit_IconObj* icon = ref.get()) icon->set_CheckSelect(icon == tapped);
    Trace("guild own window: chose hero " + std::to_string(m_nCurrentUnitIDX));
}

// No dispatch is possible while guild battles run; the notice then closes the window. Otherwise
// the choice is compared with the dispatched hero, with 0 standing for none on both sides. An
// unchanged choice, including none at all, closes the window without a question or a request.
void GuildMyInfoWindow::OKBtn() {
    if (GuildManager::instance().check_GuildBattleTime()) {
        Trace("guild own window: guild battles run, no dispatch");
        return Ask(PopupType::Notice, TextData::GuildUIText.get(78), this, &GuildMyInfoWindow::TimeErrorPopResult);
    }
    const UnitData* hero = dispatched();
    if (m_nCurrentUnitIDX == (hero ? hero->unitTableID() : 0)) return close_Window();
    Ask(PopupType::Choise, TextData::PopUpText.get(76), this, &GuildMyInfoWindow::DispatchPopResult);
}

void GuildMyInfoWindow::TimeErrorPopResult(PopResult /*result*/, const PopupParam& /*param*/) { close_Window(); }

void GuildMyInfoWindow::DispatchPopResult(PopResult result, const PopupParam& /*param*/) {
    if (result != PopResult::Yes) return set_StartUnit();
    // While an earlier dispatch still waits for its reply, a second Yes sends nothing and the
    // choice on screen stays as it is.
    if (NetManager::instance().IsPending(NetRequest::MonDsp)) return;
    Trace("guild own window: dispatch hero " + std::to_string(m_nCurrentUnitIDX));
    NetManager::instance().SendGuildDispatch(m_nCurrentUnitIDX, ui::Reply(this, &GuildMyInfoWindow::DispatchReceive));
}

// A status other than 0 is a refusal: the player sees the message for that code and the window
// returns to the dispatched hero. On success the record takes over the chosen hero, so
// `dispatched()` then matches the choice and another OK simply closes the window.
void GuildMyInfoWindow::DispatchReceive(const JsonValue& data) {
    const int32_t status = JsonDecode::memberInt(data, "Status");
    if (status != 0) {
        Trace("guild own window: dispatch refused with " + std::to_string(status));
        PopUpManager::instance().addTimePopDialog(NetManager::instance().ErrText().getResultCodeMsg(status));
        return set_StartUnit();
    }
    eng::DateTime when;
    // An unreadable time doesn't undo the dispatch, which the server has accepted. The hero is
    // still taken over, and only the two time updates are skipped.
    const bool timed = TimeManager::TryParseExact(JsonDecode::memberText(data, "DspTm"), when);
    if (!timed) platform::Log::Warning("GuildMyInfoWindow: the dispatch reply's time is unreadable; the dispatch time is kept");
    // The guild's record of the player and the record this window was opened with are reached by
    // different paths and may be separate objects, so the time is written to both.
    if (GuildUserData* own = GuildManager::instance().myGuildData->get_MyGuildUserData(); own && timed) own->update_DispatchTime(when);
    // The hero is read from the large icon, not looked up by ID. Without an icon the record is
    // left alone and the power is shown as 0.
    const UnitData* chosen = m_UnitIcon ? m_UnitIcon->m_Data : nullptr;
    if (chosen) {
        // The member record keeps a display copy: its power as shown now.
        m_UserData->m_GuildUnitData.m_UnitData = std::make_shared<UnitData>(chosen->unitTableID(), chosen->level(), chosen->TranscendCount(),
                                                                            chosen->power(), chosen->upgradeNum(), chosen->evolutionNum());
        m_UserData->m_nDispatchTableId = chosen->unitTableID();
        if (timed) m_UserData->update_DispatchTime(when);
    }
    showPower(chosen ? chosen->power() : 0);
    Trace("guild own window: dispatched hero " + std::to_string(m_nCurrentUnitIDX) + " power " +
          std::to_string(chosen ? chosen->power() : 0));
}

// The release comes first, so that `BringIn_UI` works on what remains once this window is gone.
void GuildMyInfoWindow::close_Window() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void GuildMyInfoWindow::GuildOut() { Ask(PopupType::Choise, TextData::PopUpText.get(81), this, &GuildMyInfoWindow::GuildOutPopResult); }

void GuildMyInfoWindow::GuildOutPopResult(PopResult result, const PopupParam& /*param*/) {
    if (result != PopResult::Yes) return;
    if (NetManager::instance().IsPending(NetRequest::BldAlcOut)) return;
    // Leaving and expelling are the same request and differ only in the user ID: the player's own
    // here, the member's in `ExpelPopResult`. Both handlers also test the same pending request, so
    // neither sends one while the other is under way.
    NetManager::instance().SendGuildOut(UserMain::instance().UserID(), ui::Reply(this, &GuildMyInfoWindow::GuildOutReceive));
}

void GuildMyInfoWindow::GuildOutReceive(const JsonValue& /*data*/) {
    PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(82));
    UserMain::instance().GuildIdx(0);
    // The guild object is kept and only its index and level are cleared, so everything that shares
    // the pointer sees 0. The account's own guild index is cleared separately just before.
    if (const std::shared_ptr<GuildData>& guild = GuildManager::instance().myGuildData) {
        guild->guildIndex = 0;
        guild->Level = 0;
    }
    NetSockets::instance().SendGuildOut();
    Trace("guild own window: left the guild");
    // Leaving takes one more release than an ordinary close. With the one inside `close_Window`,
    // two releases run before a single `BringIn_UI`.
    UIManager::instance().release_UI();
    close_Window();
}

void GuildMyInfoWindow::backPopUp() {
    Release();
    UIBase::backPopUp();
}

// Only releases the icons. Unlike `DestroyIcon`, it neither destroys their objects nor empties the
// references.
void GuildMyInfoWindow::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
    for (const eng::Ref<Unit_IconObj>& ref : m_UnitList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
}

// ================================================================ another member's window

void GuildMemberInfoWindow::Awake() { bindParts(); }

void GuildMemberInfoWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildUnitIconTr = ui::Part(r, "m_GuildUnitIconTr");
    m_TeamLvText = ui::Part(r, "m_TeamLvText");
    m_LastLoginTimeText = ui::Part(r, "m_LastLoginTimeText");
    m_TodayKillCount = ui::Part(r, "m_TodayKillCount");
    m_TotalKillCount = ui::Part(r, "m_TotalKillCount");
    m_PartyPowerText = ui::Part(r, "m_PartyPowerText");
    m_PartyPower = ui::Part<tk::TextMesh>(r, "PowerGroup/m_PartyPower");
    m_PartyPowerIcon = ui::Part(r, "PowerGroup/m_PartyPowerIcon");
    m_ExpelBtn = ui::Part<tk::TouchItem>(r, "m_ExpelBtn");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
}

void GuildMemberInfoWindow::Start() {
    bindParts();
    ui::Bind(m_ExpelBtn, this, &GuildMemberInfoWindow::Expel);
    ui::Bind(m_OutBtn, this, &GuildMemberInfoWindow::OutBtn);
}

// All values are written once, when the window first opens; nothing here refreshes them while it
// stays open.
void GuildMemberInfoWindow::BringIn() {
    bindParts();
    UIBase::BringIn();
    if (m_bShown) return;
    m_bShown = true;
    object()->transform().setLocalPosition({0.f, 0.f, -1200.f});
    Args opening = takeOpenArgs<Args>().value_or(Args{});
    // Only `member` is moved out of the arguments. `ranking` stays intact and is read further
    // down, when the card is filled.
    m_UserData = std::move(opening.member);
    if (!m_UserData) {
        platform::Log::Warning("GuildMemberInfoWindow: no member record to show");
        m_UserData = std::make_shared<GuildUserData>();
    }
    const GuildUserData& member = *m_UserData;
    ui::SetLabel(m_TeamLvText, Pair(TextData::GuildUIText.get(20), TeamLevel(member.m_nUserLv, member.m_nUserVIPLv)));
    ui::SetLabel(m_LastLoginTimeText, Pair(TextData::GuildUIText.get(35), LastLoginTimeText()));
    ui::SetLabel(m_TodayKillCount, Pair(TextData::GuildUIText.get(22), Kills(member.m_nTodayKillCnt)));
    ui::SetLabel(m_TotalKillCount, Pair(TextData::GuildUIText.get(23), Kills(member.m_nTotalKillCnt)));
    ui::SetLabel(m_PartyPowerText, TextData::GuildUIText.get(21));
    const std::string power = std::to_string(member.dispatchPower());
    ui::SetText(m_PartyPower, power);
    // Moves the icon left as the number gets wider, by 7 units per digit plus a fixed 17. A power
    // of 12345 has five digits and gives x = -35 - 17 = -52; a single digit gives -24.
    if (eng::Object* icon = m_PartyPowerIcon.get())
        icon->transform().setLocalPosition({-7.f * static_cast<float>(power.size()) - 17.f, 2.f, 0.f});
    if (eng::Object* obj = tk::Layouts::Instantiate(GuildUnitIconObj::kLayout)) {
        obj->SetParent(m_GuildUnitIconTr.get(), false);
        obj->transform().setLocalScale({1.f, 1.f, 1.f});
        obj->transform().setLocalPosition({0.f, 0.f, 0.f});
        if (GuildUnitIconObj* card = obj->GetComponent<GuildUnitIconObj>()) {
            card->set_UnitData(m_UserData, opening.ranking);
            // The card here only shows the member: no tap opens another window from it.
            card->setEnabled(false);
            m_GuildUnitIcon = eng::Ref<GuildUnitIconObj>(card);
        }
    }
    // The button depends on whether the player leads the guild, not on the member shown.
    const bool leader = GuildManager::instance().myGuildData->isLeader();
    ui::Show(m_ExpelBtn, leader);
    Trace("guild member window: " + member.userNick() + " last login " + LastLoginTimeText() + (leader ? ", expel button" : ""));
}

// Shows the time since `m_LastJoinTime` in the largest unit that reaches 1, cut to a whole number.
// 50 hours are about 2.08 days and give 2 with the day text; 90 minutes give 1 with the hour text.
// Less than a minute, or a time ahead of the clock, falls through to the fixed text. A missing
// record gives an empty string.
std::string GuildMemberInfoWindow::LastLoginTimeText() const {
    if (!m_UserData) return {};
    const TimeManager* clock = TimeManager::instance();
    const eng::DateTime now = clock ? clock->Now() : TimeManager::GameNow();
    const eng::TimeSpan span = now - m_UserData->m_LastJoinTime;
    std::string amount;
    if (span.totalDays() >= 1.0) amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalDays()), TextData::TimeText.get(8));
    else if (span.totalHours() >= 1.0) amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalHours()), TextData::TimeText.get(9));
    else if (span.totalMinutes() >= 1.0) amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalMinutes()), TextData::TimeText.get(10));
    else return TextData::GlovalText.get(48);
    return StringFormat("{0} {1}", amount, TextData::TimeText.get(12));
}

void GuildMemberInfoWindow::Expel() { Ask(PopupType::Choise, TextData::PopUpText.get(79), this, &GuildMemberInfoWindow::ExpelPopResult); }

// Anything but Yes leaves the member in the guild and this window open. The window closes only
// once the reply reaches `ExpelReceive`.
void GuildMemberInfoWindow::ExpelPopResult(PopResult result, const PopupParam& /*param*/) {
    if (result != PopResult::Yes || !m_UserData) return;
    if (NetManager::instance().IsPending(NetRequest::BldAlcOut)) return;
    Trace("guild member window: expel " + m_UserData->userNick());
    NetManager::instance().SendGuildOut(m_UserData->userID(), ui::Reply(this, &GuildMemberInfoWindow::ExpelReceive));
}

void GuildMemberInfoWindow::ExpelReceive(const JsonValue& /*data*/) {
    PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(80));
    OutBtn();
}

void GuildMemberInfoWindow::OutBtn() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void GuildMemberInfoWindow::backPopUp() {
    Release();
    UIBase::backPopUp();
}

void GuildMemberInfoWindow::Release() {
    if (GuildUnitIconObj* card = m_GuildUnitIcon.get()) card->Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// The common base of both windows. Smaller z lies nearer the viewer: the mask at 2, the background
// at 1, and the parts that callers add mostly at -1.
eng::Object* Frame(const char* name, int w, int h) {
    eng::Object* root = eng::Object::Create(name);
    // In front of the screen it opens over; the mask keeps touches off that screen.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -10.f, 1.f}, w, h);
    return root;
}

// Node names and nesting are what `GuildMyInfoWindow::bindParts` searches for, so the two have to
// change together.
eng::Object* BuildMyWindow() {
    eng::Object* root = Frame("GuildMyInfoWindow", 940, 520);
    root->Find("Back")->transform().setLocalPosition({0.f, -45.f, 1.f});
    // The profile on the left.
    FittingLabel(root, "m_TeamLvText", {-440.f, 180.f, -1.f}, 300);
    Layouts::Label(root, "m_PartyPower", {-440.f, 150.f, -1.f});
    FittingLabel(root, "m_TodayKillCount", {-440.f, 120.f, -1.f}, 300);
    Layouts::Label(root, "m_TotalKillCount", {-440.f, 90.f, -1.f});
    Layouts::SpriteNode(root, "HeroBack", "Common_IconBack", {-360.f, -10.f, 0.5f}, 120, 120);
    Layouts::Node(root, "m_UnitIconTr", {-360.f, -10.f, -1.f});
    Layouts::Caption(root, "m_UnitNoneText", {-360.f, -10.f, -1.f});
    FittingLabel(root, "m_GetBlkCoText", {-440.f, -110.f, -1.f}, 160);
    Layouts::Label(root, "m_GetBlkCoCnt", {-290.f, -110.f, -1.f});
    FittingLabel(root, "m_DefenceTimeText", {-440.f, -140.f, -1.f}, 160);
    Layouts::Label(root, "m_DefenceTimeCnt", {-290.f, -140.f, -1.f});
    Layouts::Button(root, "m_GuildOutBtn", {-360.f, -240.f, -1.f}, 160.f, 50.f, "ButtonText_GuildOut");
    // The heroes on the right, with the job filters above them.
    const char* const types[GuildMyInfoWindow::kTypes] = {"JobType_0", "JobType_1", "JobType_2", "ButtonText_All"};
    for (int i = 0; i < GuildMyInfoWindow::kTypes; ++i) {
        // The buttons stand 100 units apart starting at -100, so the fourth one, "all", is at x =
        // 200. The index in the name is the filter number that `click_TypeBtn` compares.
        eng::Object* b = Layouts::Button(root, "m_aTypeBtn" + std::to_string(i), {-100.f + 100.f * static_cast<float>(i), 170.f, -1.f},
                                         90.f, 44.f, types[i]);
        // A child of the button, because the lookup path is the button's name followed by "/Back".
        // `set_TypeBtn` swaps this sprite to mark the active filter.
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 90, 44);
    }
    eng::Object* scroll = Layouts::Node(root, "m_Scroll", {110.f, -45.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 580.f;
    area->height = 360.f;
    eng::Object* list = Layouts::Node(scroll, "m_UnitListTr", {0.f, 0.f, 0.f});
    list->transform().setLocalScale({0.85f, 0.85f, 1.f});
    area->setContent(list);
    Layouts::Button(root, "m_OKBtn", {200.f, -245.f, -1.f}, 160.f, 50.f, "ButtonText_OK");
    Layouts::Button(root, "m_CloseBtn", {440.f, 190.f, -1.f}, 56.f, 56.f, "Common_Close");
    // Added after all nodes exist: the component looks its parts up a single time, and any node
    // missing at that moment would stay unbound.
    root->AddComponent<GuildMyInfoWindow>();
    return root;
}

eng::Object* BuildMemberWindow() {
    eng::Object* root = Frame("GuildMemberInfoWindow", 640, 420);
    Layouts::Node(root, "m_GuildUnitIconTr", {-190.f, 20.f, -1.f});
    FittingLabel(root, "m_TeamLvText", {-80.f, 120.f, -1.f}, 360);
    FittingLabel(root, "m_LastLoginTimeText", {-80.f, 85.f, -1.f}, 360);
    FittingLabel(root, "m_TodayKillCount", {-80.f, 50.f, -1.f}, 360);
    FittingLabel(root, "m_TotalKillCount", {-80.f, 15.f, -1.f}, 360);
    FittingLabel(root, "m_PartyPowerText", {-80.f, -20.f, -1.f}, 200);
    // The number and its icon share a parent node, so `BringIn` can shift the icon relative to the
    // number without knowing where the group stands in the window.
    eng::Object* power = Layouts::Node(root, "PowerGroup", {160.f, -20.f, -1.f});
    Layouts::Label(power, "m_PartyPower", {0.f, 0.f, 0.f});
    Layouts::SpriteNode(power, "m_PartyPowerIcon", "CommonIcon_Power", {0.f, 0.f, 0.f}, 24, 24);
    Layouts::Button(root, "m_ExpelBtn", {-100.f, -150.f, -1.f}, 160.f, 50.f, "ButtonText_GuildExpel");
    Layouts::Button(root, "m_OutBtn", {100.f, -150.f, -1.f}, 160.f, 50.f, "ButtonText_Close");
    root->AddComponent<GuildMemberInfoWindow>();
    return root;
}

}  // namespace

void RegisterGuildMemberWindowLayouts() {
    Layouts::Register(GuildMyInfoWindow::kLayout, &BuildMyWindow);
    Layouts::Register(GuildMemberInfoWindow::kLayout, &BuildMemberWindow);
}

namespace {
// The constant exists for its initializer, which hands the registration function over during
// static initialization, so no other code has to call it by name.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildMemberWindows", &RegisterGuildMemberWindowLayouts);
}  // namespace
