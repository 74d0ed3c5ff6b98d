/*
 * Builds and drives the guild settings dialog with its child windows: a text editor, a sub-leader
 * picker and a hand-over list. Initialize copies the guild's values into labels and cursors; the
 * editor and the arrows change only those copies, and OutBtn compares them with the guild data and
 * sends one request if something differs. A rename, a new set of sub-leaders and a hand-over each
 * go out by their own request instead. The creator calls a window's Initialize right after
 * instantiating it, so binding of parts is guarded and may be reached from several entry points.
 * The builders at the end make the object trees, and their node names must match the paths that
 * bindParts looks up.
 */
#include "social/guild/screens/GuildOption.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Does nothing unless a listener is set on UI_Guild; callers build the string either way.
void Trace(const std::string& line) {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

// Asks the wrapping components before the bare mesh, so the mesh's own text counts only on a label
// that has neither TextReSize nor TextLabel. A null label, or one with none of the three, reads as
// empty.
std::string LabelText(eng::Object* label) {
    if (!label) return {};
    if (TextReSize* shrink = label->GetComponent<TextReSize>()) return shrink->text();
    if (TextLabel* wrap = label->GetComponent<TextLabel>()) return wrap->text();
    if (tk::TextMesh* mesh = label->GetComponent<tk::TextMesh>()) return mesh->text();
    return {};
}

// A child window made from a layout under `parent`, in front of it.
eng::Object* MakeChildWindow(const char* layout, eng::Object* parent) {
    eng::Object* window = tk::Layouts::Instantiate(layout);
    if (!window) {
        platform::Log::Error(std::string("GuildOption: no layout ") + layout);
        return nullptr;
    }
    window->SetParent(parent, false);
    // Smaller z is nearer the viewer. The nodes BuildOption places lie between 2 (the mask) and
    // -1.8 (the rank number), so at -100 even the child's own mask, at -98, lies in front of them.
    window->transform().setLocalPosition({0.f, 0.f, -100.f});
    return window;
}

// The separator goes before each id except the first: 3 and 7 give "[3,7]", an empty list gives
// "[]".
std::string Ids(const std::vector<int64_t>& ids) {
    std::string out;
    for (int64_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return "[" + out + "]";
}

}  // namespace

// Looks up the parts that both kinds of member row share; the names are those BuildMemberRow gives
// its nodes. There is no guard here, as the owning row's bindParts already runs just once.
void GuildMemberRowParts::bindRowParts(eng::Object* r) {
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_UserName = ui::Part(r, "m_UserName");
    m_UserLv = ui::Part<tk::TextMesh>(r, "m_UserLv");
    m_BattlePointVip = ui::Part(r, "m_BattlePointVip");
    m_LastLoginTime = ui::Part(r, "m_LastLoginTime");
    m_NullUnitText = ui::Part<tk::TextMesh>(r, "m_NullUnitText");
}

// Fills a row from the member record. A missing hero and a hero with table id 0 both count as
// "none dispatched": the row then shows text 15 where the icon would stand. The parts must be
// bound first.
void GuildMemberRowParts::fillRow(const GuildUserData& member) {
    const std::shared_ptr<UnitData>& hero = member.guildUnitData().unitData();
    if (hero && hero->unitTableID() != 0) {
        if (Unit_IconObj* made = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), {0.f, 0.f, 0.f})) {
            made->set_UnitData(*hero);
            // Kept so that releaseRowIcon can release the icon when the window closes.
            m_UnitIcon = eng::Ref<Unit_IconObj>(made);
        }
        ui::Show(m_NullUnitText.get(), false);
    } else {
        ui::Show(m_NullUnitText.get(), true);
        ui::SetText(m_NullUnitText.get(), TextData::GuildUIText.get(15));
    }
    ui::SetLabel(m_UserName.get(), StringFormat("{0} : {1}", TextData::GlovalText.get(44), member.userNick()));
    // The inner format puts the VIP level into text 18, the outer one sets the hero's power before
    // it. With no hero the power reads 0, so the line keeps its form.
    ui::SetLabel(m_BattlePointVip.get(), StringFormat("{0} / {1}", hero ? hero->power() : 0,
                                                       StringFormat(TextData::GuildUIText.get(18), member.m_nUserVIPLv)));
    ui::SetText(m_UserLv.get(), std::to_string(member.m_nUserLv));
    ui::SetLabel(m_LastLoginTime.get(), StringFormat("{0} : {1}", TextData::GuildUIText.get(35), GuildRowLastLoginText(member)));
}

// Hero icons are made by UIManager and given up through their own Release, so the windows call
// this before they destroy themselves. A row without a hero holds no icon and nothing happens.
void GuildMemberRowParts::releaseRowIcon() {
    if (Unit_IconObj* made = m_UnitIcon.get()) made->Release();
}

// Shows the time since the last login in the largest unit that reaches one, cut down to a whole
// number. 26 hours are 1.08 days and give 1 with text 8; 90 minutes are 1.5 hours and give 1 with
// text 9; 45 minutes stay 45 with text 10. Text 12 closes the phrase in all three cases.
std::string GuildRowLastLoginText(const GuildUserData& member) {
    const TimeManager* clock = TimeManager::instance();
    // Without a TimeManager instance the static game time stands in, so the row can still be
    // filled.
    const eng::DateTime now = clock ? clock->Now() : TimeManager::GameNow();
    const eng::TimeSpan span = now - member.m_LastJoinTime;
    std::string amount;
    if (span.totalDays() >= 1.0) {
        amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalDays()), TextData::TimeText.get(8));
    } else if (span.totalHours() < 1.0) {
        // A login time ahead of the clock gives a negative span, which also lands in this branch;
        // the clamp shows it as 0 rather than as minus minutes.
        amount = StringFormat("{0}{1}", static_cast<int64_t>(std::max(0.0, span.totalMinutes())), TextData::TimeText.get(10));
    } else {
        amount = StringFormat("{0}{1}", static_cast<int64_t>(span.totalHours()), TextData::TimeText.get(9));
    }
    return StringFormat("{0} {1}", amount, TextData::TimeText.get(12));
}

// ================================================================ text editor

void ChangeGuildInfoWindow::Awake() { bindParts(); }

// Runs its lookups once, however often it is called. Awake, Start and init all call it, so the
// parts are there whichever comes first. A path with a slash leads to a child of the named node.
void ChangeGuildInfoWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_TitleText = ui::Part<tk::TextMesh>(r, "m_TitleText");
    m_MainText = ui::Part<tk::TextMesh>(r, "m_MainText");
    m_SubText = ui::Part(r, "m_SubText");
    m_GoBellIcon = ui::Part(r, "m_SubText/m_GoBellIcon");
    m_SearchText = ui::Part<tk::TextInput>(r, "m_SearchText");
    m_InputText = ui::Part<tk::TextMesh>(r, "m_SearchText/m_InputText");
    m_OKBtn = ui::Part<tk::TouchItem>(r, "m_OKBtn");
    m_CancelBtn = ui::Part<tk::TouchItem>(r, "m_CancelBtn");
}

void ChangeGuildInfoWindow::Start() {
    bindParts();
    ui::Bind(m_OKBtn, this, &ChangeGuildInfoWindow::Change);
    ui::Bind(m_CancelBtn, this, &ChangeGuildInfoWindow::Close);
}

// Entry for the notice editor. It stores the label in m_OutputNoticeText, which ChangeText picks
// only for the Notice type, so label and type have to be passed in matching pairs.
void ChangeGuildInfoWindow::Initialize(eng::Object* noticeLabel, GuildChangeTextType type) {
    m_ChangeType = type;
    m_OutputNoticeText = eng::Ref<eng::Object>(noticeLabel);
    init();
}

// Entry for the name and the intro. Its label goes to m_OutputText, the one ChangeText writes for
// any type other than Notice.
void ChangeGuildInfoWindow::Initialize_2(eng::Object* label, GuildChangeTextType type) {
    m_ChangeType = type;
    m_OutputText = eng::Ref<eng::Object>(label);
    init();
}

// Sets titles, length limit and price line from m_ChangeType, which both entry methods store
// before they call this. The name's values are the defaults, and the two tests below replace them
// for the intro and the notice.
void ChangeGuildInfoWindow::init() {
    bindParts();
    int what = 38, limit = kNameLimit;
    // The comma operator keeps both assignments under the one condition, so the text number and
    // the limit change together.
    if (m_ChangeType == GuildChangeTextType::Intro) what = 39, limit = kIntroLimit;
    if (m_ChangeType == GuildChangeTextType::Notice) what = 50, limit = kNoticeLimit;
    const std::string subject = TextData::GuildUIText.get(what);
    ui::SetText(m_TitleText, StringFormat(TextData::GuildUIText.get(45), subject));
    ui::SetText(m_MainText, StringFormat(TextData::GuildUIText.get(46), subject));
    const bool name = m_ChangeType == GuildChangeTextType::Name;
    // Only the rename costs GoBell, so the price line with its icon is hidden for the other two
    // texts.
    ui::Show(m_SubText, name);
    if (name) {
        ui::SetLabel(m_SubText, StringFormat(TextData::GuildUIText.get(47), DefineClass::GUILDNAME_CHANGE_GOBELL));
        const TextLabel* label = m_SubText ? m_SubText->GetComponent<TextLabel>() : nullptr;
        const float width = label ? label->GetWidthSize() : 0.f;
        // Puts the icon to the left of the price text, which is taken as centred on its node. At a
        // width of 100 the text begins at -50 and the icon's centre goes to -68; being 26 wide, it
        // ends at -55 and leaves a gap of 5. The label has to be set first, as the width is
        // measured from it.
        if (eng::Object* icon = m_GoBellIcon.get()) icon->transform().setLocalPosition({-width / 2.f - 18.f, 0.f, 0.f});
    }
    if (tk::TextInput* input = m_SearchText.get()) {
        input->maxLength = limit;
        input->onChange = ui::Reply(this, [](ChangeGuildInfoWindow& s, const std::string&) { s.showInput(); });
    }
    // Brings the label in line with the field once by hand, before a first edit has called
    // onChange.
    showInput();
}

// Copies the field's text into the visible label. typed() reads that label back, so this copy is
// what links the input to the text that gets sent or shown. Without a field the label is emptied.
void ChangeGuildInfoWindow::showInput() {
    ui::SetLabel(ui::ObjectOf(m_InputText), m_SearchText ? m_SearchText->text() : std::string());
}

std::string ChangeGuildInfoWindow::typed() const { return LabelText(ui::ObjectOf(m_InputText)); }

// Only a rename goes to the server from here. Intro and notice are just written back to the option
// window's labels, and GuildOption::OutBtn sends them later with the other options.
void ChangeGuildInfoWindow::Change() {
    if (m_ChangeType != GuildChangeTextType::Name) return ChangeText();
    // The paid change goes out once, however often OK is pressed while it is on its way.
    if (NetManager::instance().IsPending(NetRequest::BldAlcChgOpt)) return;
    Trace("guild options: rename to " + typed());
    NetManager::instance().SendSetGuildName(typed(), ui::Reply(this, &ChangeGuildInfoWindow::ChangeNameReceive));
}

// Runs once the rename is answered. The GoBell balance is touched only if the reply carries one,
// and the guild data takes the name from the reply. ChangeText comes last because it destroys this
// window.
void ChangeGuildInfoWindow::ChangeNameReceive(const JsonValue& data) {
    if (JsonDecode::has(data, "GoBell")) UserMain::instance().updateSeverPoint(MoneyType::GoBell, JsonDecode::memberLong(data, "GoBell"));
    GuildManager::instance().update_MyGuildName(JsonDecode::memberText(data, "GudNm"));
    PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(84));
    ChangeText();
}

// Writes the text to the label that belongs to the type, tells the listener if there is one, then
// closes the editor.
void ChangeGuildInfoWindow::ChangeText() {
    const std::string text = typed();
    ui::SetLabel(m_ChangeType == GuildChangeTextType::Notice ? m_OutputNoticeText.get() : m_OutputText.get(), text);
    // The listener gets the field's own text rather than what the label gave back. GuildOption
    // sets a listener only for the notice, where this string becomes the one compared and sent.
    if (m_Del) m_Del(m_SearchText ? m_SearchText->text() : text);
    eng::Object::Destroy(object());
}

// Cancelling leaves the option window's labels as they were, because only ChangeText writes to
// them.
void ChangeGuildInfoWindow::Close() { eng::Object::Destroy(object()); }

// ================================================================ sub-leader rows

void GuildSubLeaderSetListItem::Awake() { bindParts(); }

void GuildSubLeaderSetListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Row.bindRowParts(r);
    m_CheckObj = ui::Part(r, "m_SetBtn/m_CheckObj");
    m_SetBtn = ui::Part<tk::TouchItem>(r, "m_SetBtn");
}

void GuildSubLeaderSetListItem::Start() {
    bindParts();
    ui::Bind(m_SetBtn, this, &GuildSubLeaderSetListItem::Set);
}

// Binds first, since the window calls this straight after making the row, possibly before Start,
// and fillRow writes to the bound parts. The row keeps its own copy of the member, which click_Del
// later asks for the id.
void GuildSubLeaderSetListItem::set_Data(const GuildUserData& member, SubLeaderSetDel del) {
    bindParts();
    m_UserData = member;
    m_Del = std::move(del);
    m_Row.fillRow(m_UserData);
}

// The row doesn't tick itself. The window knows how many are chosen already, so it decides in
// click_Del and answers through check_Active.
void GuildSubLeaderSetListItem::Set() {
    if (m_Del) m_Del(this);
}

// Sets flag and tick together, so the state click_Del tests is the one the player sees.
void GuildSubLeaderSetListItem::check_Active(bool on) {
    m_bCheck = on;
    ui::Show(m_CheckObj, on);
}

void GuildSubLeaderSetListItem::Release() { m_Row.releaseRowIcon(); }

// ================================================================ sub-leader window

void GuildSubLeaderSetWindow::Awake() { bindParts(); }

void GuildSubLeaderSetWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_ListTr = ui::Part(r, "m_Scroll/m_ListTr");
    // The list node moves as the scroll area's content, so the rows are parented to it and not to
    // the window.
    if (tk::ScrollArea* area = m_Scroll.get()) area->setContent(m_ListTr.get());
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
}

// Makes one row per guild member other than the player and remembers what to call once the server
// has taken the new choice. It needs myGuildData to be set.
void GuildSubLeaderSetWindow::Initialize(voidDel done) {
    bindParts();
    // Keeps the OK button from being bound again if Initialize is called more than once.
    if (!bInit) {
        bInit = true;
        ui::Bind(m_OutBtn, this, &GuildSubLeaderSetWindow::SetBtn);
    }
    m_Del = std::move(done);
    m_SubLeaderIDList.clear();
    int n = 0;
    // A copy of the shared pointer, so the member list stays alive while the loop walks it.
    const std::shared_ptr<GuildData> guild = GuildManager::instance().myGuildData;
    for (const GuildUserData& member : guild->guildUserList)
        if (!member.m_bMyUnit) make_ListItem(member, n++);
    // One TERM per row, the same step the rows are meant to be spaced by, so the scroll range
    // follows the number of members: ten others give ten times TERM.
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = TERM * static_cast<float>(n);
    Trace("guild sub-leaders: " + std::to_string(n) + " members, chosen " + Ids(m_SubLeaderIDList));
}

void GuildSubLeaderSetWindow::make_ListItem(const GuildUserData& member, int index) {
    eng::Object* obj = tk::Layouts::Instantiate(GuildSubLeaderSetListItem::kLayout);
    if (!obj) {
        platform::Log::Error("GuildSubLeaderSetWindow: no member row layout");
        return;
    }
    obj->SetParent(m_ListTr.get(), false);
    obj->transform().setLocalPosition(get_Position(index));
    GuildSubLeaderSetListItem* row = obj->GetComponent<GuildSubLeaderSetListItem>();
    if (!row) return;
    m_UserList.emplace_back(row);
    row->set_Data(member, ui::Reply(this, &GuildSubLeaderSetWindow::click_Del));
    row->check_Active(member.m_bSubLeader);
    // A present sub-leader enters both lists: the choice that clicks will change, and the starting
    // set that SetBtn compares it with.
    if (member.m_bSubLeader) {
        m_SubLeaderIDList.push_back(member.userID());
        m_StartSubLeaderIDList.push_back(member.userID());
    }
}

// Toggles a member while keeping the tick and m_SubLeaderIDList in step. Unticking is tested
// first, so it still works when the limit is reached; ticking one more than kMaxSubLeaders brings
// an alert and changes nothing.
void GuildSubLeaderSetWindow::click_Del(GuildSubLeaderSetListItem* row) {
    if (!row) return;
    const int64_t id = row->guildUserData().userID();
    if (row->bCheck()) {
        auto it = std::find(m_SubLeaderIDList.begin(), m_SubLeaderIDList.end(), id);
        if (it != m_SubLeaderIDList.end()) m_SubLeaderIDList.erase(it);
        row->check_Active(false);
    } else if (m_SubLeaderIDList.size() < kMaxSubLeaders) {
        row->check_Active(true);
        m_SubLeaderIDList.push_back(id);
    } else {
        PopUpManager::instance().addAlertPopDialog(TextData::GuildUIText.get(80));
        return;
    }
    Trace("guild sub-leaders: chosen " + Ids(m_SubLeaderIDList));
}

// The OK button: sends the choice only if it differs from the starting one.
void GuildSubLeaderSetWindow::SetBtn() {
    // Both lists are sorted so that the order of the clicks doesn't count. Starting from 5 and 9,
    // unticking 5 and ticking it again leaves 9, 5, which sorts back to 5, 9 and is seen as
    // unchanged.
    std::sort(m_SubLeaderIDList.begin(), m_SubLeaderIDList.end());
    std::sort(m_StartSubLeaderIDList.begin(), m_StartSubLeaderIDList.end());
    if (m_SubLeaderIDList == m_StartSubLeaderIDList) {
        Trace("guild sub-leaders: unchanged");
        // With nothing to send only this window goes away. m_Del isn't called, so the option
        // window behind it stays open.
        Release();
        eng::Object::Destroy(object());
        return;
    }
    // A second press while the request is on its way is dropped, so the choice isn't sent twice.
    if (NetManager::instance().IsPending(NetRequest::ChgSubHeadUser)) return;
    Trace("guild sub-leaders: send " + Ids(m_SubLeaderIDList));
    NetManager::instance().SendChgSubHeadUser(m_SubLeaderIDList, ui::Reply(this, &GuildSubLeaderSetWindow::Receive_ChgSubHeadUser));
}

// Carries the accepted choice into the local guild data. The id list and the flag on each member
// are both written, because rows are ticked from the flag.
void GuildSubLeaderSetWindow::Receive_ChgSubHeadUser(const JsonValue& /*data*/) {
    GuildData& guild = *GuildManager::instance().myGuildData;
    guild.subLeaderUserID = m_SubLeaderIDList;
    for (GuildUserData& member : guild.guildUserList)
        member.m_bSubLeader =
            std::find(m_SubLeaderIDList.begin(), m_SubLeaderIDList.end(), member.userID()) != m_SubLeaderIDList.end();
    Release();
    // SubLeaderSetUI passes GuildOption::CloseWindow here, so success closes the settings as a
    // whole.
    if (m_Del) m_Del();
}

// Releases the hero icons of the rows. The references are tested because a row may be gone by now.
void GuildSubLeaderSetWindow::Release() {
    for (const eng::Ref<GuildSubLeaderSetListItem>& row : m_UserList)
        if (GuildSubLeaderSetListItem* r = row.get()) r->Release();
}

// ================================================================ hand-over rows

void GuildLeaderLeaveListItem::Awake() { bindParts(); }

void GuildLeaderLeaveListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Row.bindRowParts(r);
    m_LeaveBtn = ui::Part<tk::TouchItem>(r, "m_LeaveBtn");
}

void GuildLeaderLeaveListItem::Start() {
    bindParts();
    ui::Bind(m_LeaveBtn, this, &GuildLeaderLeaveListItem::Leave);
}

void GuildLeaderLeaveListItem::set_Data(const GuildUserData& member, voidDel del) {
    bindParts();
    m_UserData = member;
    m_Del = std::move(del);
    m_Row.fillRow(m_UserData);
}

// Asks for confirmation before anything is sent; the request itself starts in LeavePopResult.
void GuildLeaderLeaveListItem::Leave() {
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::GuildUIText.get(79),
                                                                        ui::Reply(this, &GuildLeaderLeaveListItem::LeavePopResult)));
}

// Any answer other than Yes ends here without a request. While one hand-over is pending, a second
// is held back, on this row or another, since the pending state is asked of the NetManager and not
// kept by the row.
void GuildLeaderLeaveListItem::LeavePopResult(PopResult result, const PopupParam& /*param*/) {
    if (result != PopResult::Yes) return;
    if (NetManager::instance().IsPending(NetRequest::ChgBldAlcHead)) return;
    Trace("guild hand-over: to " + m_UserData.userNick());
    NetManager::instance().SendGuildLeaderLeave(m_UserData.userID(), ui::Reply(this, &GuildLeaderLeaveListItem::LeaveReceive));
}

// The row only reports success. m_Del is the window's LeaveDel, which closes the list and then the
// settings.
void GuildLeaderLeaveListItem::LeaveReceive(const JsonValue& /*data*/) {
    Release();
    if (m_Del) m_Del();
}

void GuildLeaderLeaveListItem::Release() { m_Row.releaseRowIcon(); }

// ================================================================ hand-over window

void GuildLeaderLeaveWindow::Awake() { bindParts(); }

void GuildLeaderLeaveWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_ListTr = ui::Part(r, "m_Scroll/m_ListTr");
    if (tk::ScrollArea* area = m_Scroll.get()) area->setContent(m_ListTr.get());
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
}

void GuildLeaderLeaveWindow::Start() {
    bindParts();
    ui::Bind(m_OutBtn, this, &GuildLeaderLeaveWindow::OutBtn);
}

// The leader's own record is skipped, so the hand-over can't be offered to the player. As in the
// sub-leader window, the index counts only the rows shown and leaves no gap in the list.
void GuildLeaderLeaveWindow::Initialize(voidDel done) {
    bindParts();
    m_Del = std::move(done);
    int n = 0;
    for (const GuildUserData& member : GuildManager::instance().myGuildData->guildUserList)
        if (!member.m_bMyUnit) make_ListItem(member, n++);
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = TERM * static_cast<float>(n);
    Trace("guild hand-over: " + std::to_string(n) + " members");
}

void GuildLeaderLeaveWindow::make_ListItem(const GuildUserData& member, int index) {
    eng::Object* obj = tk::Layouts::Instantiate(GuildLeaderLeaveListItem::kLayout);
    if (!obj) {
        platform::Log::Error("GuildLeaderLeaveWindow: no member row layout");
        return;
    }
    obj->SetParent(m_ListTr.get(), false);
    obj->transform().setLocalPosition(get_Position(index));
    GuildLeaderLeaveListItem* row = obj->GetComponent<GuildLeaderLeaveListItem>();
    if (!row) return;
    m_UserList.emplace_back(row);
    row->set_Data(member, ui::Reply(this, &GuildLeaderLeaveWindow::LeaveDel));
}

void GuildLeaderLeaveWindow::LeaveDel() {
    // Copied to a local first, because OutBtn destroys this window and its member may be gone
    // before the call below.
    voidDel done = m_Del;
    OutBtn();
    if (done) done();
}

// Serves both the close button and the end of a successful hand-over. The icons are released while
// the rows can still be reached, then the window is destroyed.
void GuildLeaderLeaveWindow::OutBtn() {
    for (const eng::Ref<GuildLeaderLeaveListItem>& row : m_UserList)
        if (GuildLeaderLeaveListItem* r = row.get()) r->Release();
    eng::Object::Destroy(object());
}

// ================================================================ option window

void GuildOption::Awake() { bindParts(); }

void GuildOption::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_RankingIcon = ui::Part<GuildInfo>(r, "m_RankingIcon");
    m_GuildNameText = ui::Part(r, "m_GuildNameText");
    m_GuildIntroText = ui::Part(r, "m_GuildIntroText");
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_GuildNoticeText = ui::Part(r, "m_Scroll/Content/m_GuildNoticeText");
    // The rename, sub-leader and hand-over buttons are children of this node, so hiding it hides
    // all three at once.
    m_SubMasterOffObj = ui::Part(r, "m_SubMasterOffObj");
    m_ChangeNameBtn = ui::Part<tk::TouchItem>(r, "m_SubMasterOffObj/m_ChangeNameBtn");
    m_ChangeIntroBtn = ui::Part<tk::TouchItem>(r, "m_ChangeIntroBtn");
    m_ChangeNoticeBtn = ui::Part<tk::TouchItem>(r, "m_ChangeNoticeBtn");
    m_JoinTypeText = ui::Part<tk::TextMesh>(r, "m_JoinTypeText");
    m_MinLvText = ui::Part<tk::TextMesh>(r, "m_MinLvText");
    m_JoinType_LB = ui::Part<tk::TouchItem>(r, "m_JoinType_LB");
    m_JoinType_RB = ui::Part<tk::TouchItem>(r, "m_JoinType_RB");
    m_MinLv_LB = ui::Part<tk::TouchItem>(r, "m_MinLv_LB");
    m_MinLv_RB = ui::Part<tk::TouchItem>(r, "m_MinLv_RB");
    m_LeaveBtn = ui::Part<tk::TouchItem>(r, "m_SubMasterOffObj/m_LeaveBtn");
    m_SubLeaderSetBtn = ui::Part<tk::TouchItem>(r, "m_SubMasterOffObj/m_SubLeaderSetBtn");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
}

void GuildOption::Start() {
    bindParts();
    ui::Bind(m_ChangeNameBtn, this, &GuildOption::ChangeName);
    // The lambda copies the reference, since the braced list ends with the loop while the handler
    // lives on. Paired buttons share one method, which tells them apart by the pointer passed in.
    for (const eng::Ref<tk::TouchItem>& b : {m_ChangeIntroBtn, m_ChangeNoticeBtn})
        ui::Bind(b, this, [b](GuildOption& s) { s.ChangeText(b.get()); });
    for (const eng::Ref<tk::TouchItem>& b : {m_JoinType_LB, m_JoinType_RB})
        ui::Bind(b, this, [b](GuildOption& s) { s.ChangeJoinTypeBtn(b.get()); });
    for (const eng::Ref<tk::TouchItem>& b : {m_MinLv_LB, m_MinLv_RB})
        ui::Bind(b, this, [b](GuildOption& s) { s.ChangeMinLvBtn(b.get()); });
    ui::Bind(m_LeaveBtn, this, &GuildOption::Leave);
    ui::Bind(m_SubLeaderSetBtn, this, &GuildOption::SubLeaderSetUI);
    ui::Bind(m_OutBtn, this, &GuildOption::OutBtn);
}

// Sets up the working copies that OutBtn later compares with m_GuildData. The guild data itself
// isn't changed by editing, so it serves as the baseline until the server has answered.
void GuildOption::Initialize() {
    bindParts();
    m_GuildData = GuildManager::instance().myGuildData;
    const GuildData& guild = *m_GuildData;
    if (GuildInfo* card = m_RankingIcon.get()) card->set_Data(m_GuildData);
    ui::SetLabel(m_GuildNameText, guild.name);
    ui::SetLabel(m_GuildIntroText, guild.info);
    ui::SetLabel(m_GuildNoticeText, guild.notice);
    // The notice is also kept as a plain string. OutBtn compares and sends this one, not the text
    // read from the label.
    m_sNotiText = guild.notice;
    m_JoinTypeCursor = guild.joinType;
    // Filled before ChangeJoinType below, which reads from this array.
    JoinTypeText[0] = TextData::GuildUIText.get(41);
    JoinTypeText[1] = TextData::GuildUIText.get(42);
    m_MinLvCursor = guild.limitLevel;
    ChangeJoinType();
    ChangeMinLv();
    // The list includes the player, so a size of 1 means there is nobody to promote or to hand the
    // guild to, and both buttons are hidden.
    const bool others = guild.guildUserList.size() > 1;
    ui::Show(m_LeaveBtn, others);
    ui::Show(m_SubLeaderSetBtn, others);
    if (guild.isSubLeader()) ui::Show(m_SubMasterOffObj, false);
    else if (guild.isLeader()) ui::Show(m_SubMasterOffObj, true);
    // Comes after the notice label is set, because the scroll height is measured from its text.
    reset_NoticeScroll();
    Trace("guild options: " + guild.name + " join type " + std::to_string(m_JoinTypeCursor) + " level " +
          std::to_string(m_MinLvCursor) + (others ? "" : ", alone"));
}

// Steps through join types 0 and 1, wrapping at both ends: left from 0 reaches -1 and becomes 1,
// right from 1 reaches 2 and becomes 0. Any button that isn't the left one counts as right.
void GuildOption::ChangeJoinTypeBtn(tk::TouchItem* button) {
    if (button == m_JoinType_LB.get()) {
        if (--m_JoinTypeCursor == -1) m_JoinTypeCursor = 1;
    } else {
        if (++m_JoinTypeCursor == 2) m_JoinTypeCursor = 0;
    }
    ChangeJoinType();
}

// Steps the level within kMinLevel to MAX_USERLEVEL, wrapping at both ends: left from kMinLevel
// goes to the maximum, right from the maximum goes back to kMinLevel.
void GuildOption::ChangeMinLvBtn(tk::TouchItem* button) {
    if (button == m_MinLv_LB.get()) {
        if (--m_MinLvCursor <= kMinLevel - 1) m_MinLvCursor = DefineClass::MAX_USERLEVEL;
    } else {
        if (++m_MinLvCursor > DefineClass::MAX_USERLEVEL) m_MinLvCursor = kMinLevel;
    }
    ChangeMinLv();
}

void GuildOption::ChangeJoinType() {
    // A join type outside the two known ones is shown as the first.
    ui::SetText(m_JoinTypeText, JoinTypeText[m_JoinTypeCursor == 1 ? 1 : 0]);
}

void GuildOption::ChangeMinLv() { ui::SetText(m_MinLvText, std::to_string(m_MinLvCursor)); }

// Tests the balance before asking, so a player short of GoBell never reaches the confirmation or
// the editor. Nothing is deducted here; the new balance arrives with the reply to the rename.
void GuildOption::ChangeName() {
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, DefineClass::GUILDNAME_CHANGE_GOBELL)) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", StringFormat(TextData::PopUpText.get(83), DefineClass::GUILDNAME_CHANGE_GOBELL),
                  ui::Reply(this, &GuildOption::ChangeNameResult)));
}

void GuildOption::ChangeNameResult(PopResult result, const PopupParam& /*param*/) {
    // Passing the rename button makes ChangeText keep its default type, Name.
    if (result == PopResult::Yes) ChangeText(m_ChangeNameBtn.get());
}

// Opens a child window over this one and returns its component, or null if the layout is unknown
// or its root has no such component. The pair is handed to m_Cover, which Update keeps running.
// The caller must still call the child's Initialize.
template <class T>
T* GuildOption::makeChild(const char* layout) {
    eng::Object* window = MakeChildWindow(layout, object());
    if (!window) return nullptr;
    m_Cover.Cover(object(), window);
    return window->GetComponent<T>();
}

void GuildOption::Update() { m_Cover.Update(); }

// Picks the text type from the button and opens the editor for it. The notice gets the layout with
// the taller field.
void GuildOption::ChangeText(tk::TouchItem* button) {
    GuildChangeTextType type = GuildChangeTextType::Name;
    if (button == m_ChangeIntroBtn.get()) type = GuildChangeTextType::Intro;
    else if (button == m_ChangeNoticeBtn.get()) type = GuildChangeTextType::Notice;
    ChangeGuildInfoWindow* editor = makeChild<ChangeGuildInfoWindow>(
        type == GuildChangeTextType::Notice ? ChangeGuildInfoWindow::kNoticeLayout : ChangeGuildInfoWindow::kInfoLayout);
    if (!editor) return;
    if (type == GuildChangeTextType::Notice) {
        editor->Initialize(m_GuildNoticeText.get(), type);
        // Only the notice needs a listener, as its stored string and the scroll height have to
        // follow the edit. The intro is read back from its label in OutBtn.
        editor->set_StringDel(ui::Reply(this, &GuildOption::reset_Noti));
    } else {
        editor->Initialize_2(type == GuildChangeTextType::Intro ? m_GuildIntroText.get() : m_GuildNameText.get(), type);
    }
}

// The editor writes the label before it calls this, so the height measured here is that of the new
// text.
void GuildOption::reset_Noti(const std::string& notice) {
    m_sNotiText = notice;
    reset_NoticeScroll();
}

// Adds a margin of 20 to the text's height: a notice 150 high gives 170, exactly the height of the
// area BuildOption makes. Without a label just the margin is left.
void GuildOption::reset_NoticeScroll() {
    const TextLabel* label = m_GuildNoticeText ? m_GuildNoticeText->GetComponent<TextLabel>() : nullptr;
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = (label ? label->GetHeightSize() : 0.f) + 20.f;
}

// The OK button saves on the way out. If intro, notice, join type and level all equal the guild's,
// the window closes at once; otherwise it stays open until OptionSettingReceive closes it.
void GuildOption::OutBtn() {
    if (!m_GuildData) return CloseWindow();
    const GuildData& guild = *m_GuildData;
    // The editor leaves a changed intro only in this label, so the label is where it has to be
    // read from.
    const std::string intro = LabelText(m_GuildIntroText.get());
    if (intro == guild.info && m_sNotiText == guild.notice && m_JoinTypeCursor == guild.joinType && m_MinLvCursor == guild.limitLevel) {
        Trace("guild options: unchanged");
        return CloseWindow();
    }
    // The same request kind that Change tests for a rename, so the options aren't sent while one
    // of that kind is under way.
    if (NetManager::instance().IsPending(NetRequest::BldAlcChgOpt)) return;
    Trace("guild options: send join type " + std::to_string(m_JoinTypeCursor) + " level " + std::to_string(m_MinLvCursor) +
          " intro \"" + intro + "\" notice \"" + m_sNotiText + "\"");
    NetManager::instance().SendSetGuildOption(intro, m_sNotiText, m_JoinTypeCursor, m_MinLvCursor,
                                              ui::Reply(this, &GuildOption::OptionSettingReceive));
}

// The guild data takes the values from the reply, not from the cursors, so it holds what the
// server reports back.
void GuildOption::OptionSettingReceive(const JsonValue& data) {
    PopUpManager::instance().addTimePopDialog(TextData::GuildUIText.get(43));
    GuildManager::instance().update_MyGuildOption(JsonDecode::memberText(data, "GudDec"), JsonDecode::memberText(data, "GudNoti"),
                                                  JsonDecode::memberInt(data, "NowJoinFlg"), JsonDecode::memberInt(data, "MinUserLv"));
    CloseWindow();
}

void GuildOption::SubLeaderSetUI() {
    GuildSubLeaderSetWindow* window = makeChild<GuildSubLeaderSetWindow>(GuildSubLeaderSetWindow::kLayout);
    if (!window) return;
    // The window calls back only after a change was accepted, and the settings then close along
    // with it.
    window->Initialize(ui::Reply(this, &GuildOption::CloseWindow));
}

void GuildOption::Leave() {
    GuildLeaderLeaveWindow* window = makeChild<GuildLeaderLeaveWindow>(GuildLeaderLeaveWindow::kLayout);
    if (!window) return;
    window->Initialize(ui::Reply(this, &GuildOption::CloseWindow));
}

void GuildOption::CloseWindow() {
    eng::Object::Destroy(object());
    UIManager::instance().BringIn_UI();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// The common frame of these windows. Depth runs from the mask at 2 through the background at 1 to
// the controls at about -1, so taps on the controls aren't caught by the mask.
eng::Object* Window(const char* name, int w, int h) {
    eng::Object* root = eng::Object::Create(name);
    // The mask keeps touches off what lies behind.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, w, h);
    return root;
}

// Makes a scroll area with an empty content node as its child. The content name has to be the one
// the window's bindParts looks up below m_Scroll.
eng::Object* Scroll(eng::Object* parent, const char* name, const char* content, eng::Vector3 at, float w, float h) {
    eng::Object* o = Layouts::Node(parent, name, at);
    auto* area = o->AddComponent<tk::ScrollArea>();
    area->width = w;
    area->height = h;
    area->setContent(Layouts::Node(o, content));
    return o;
}

eng::Object* BuildOption() {
    eng::Object* root = Window("GuildOption", 860, 500);
    // Lowered by 30, the 500 high background spans 220 to -280 and so takes in the bottom buttons
    // at -225.
    root->Find("Back")->transform().setLocalPosition({0.f, -30.f, 1.f});
    eng::Object* card = Layouts::Node(root, "m_RankingIcon", {-350.f, 160.f, -1.f});
    Layouts::SpriteNode(card, "m_RankIcon", "RankBattle_16", {0.f, 0.f, -0.5f}, 64, 64);
    // Starts hidden; the rank card is filled through GuildInfo::set_Data in Initialize.
    Layouts::SpriteNode(card, "m_RankIconNum", "RankBattle_20", {0.f, 0.f, -0.8f}, 40, 20)->SetActive(false);
    card->AddComponent<GuildInfo>();
    FittingLabel(root, "m_GuildNameText", {-290.f, 180.f, -1.f}, 420);
    FittingLabel(root, "m_GuildIntroText", {-290.f, 135.f, -1.f}, 420);
    Layouts::Button(root, "m_ChangeIntroBtn", {300.f, 135.f, -1.f}, 150.f, 40.f, "ButtonText_GuildIntro");
    eng::Object* scroll = Scroll(root, "m_Scroll", "Content", {-110.f, 0.f, -1.f}, 580.f, 170.f);
    // The text starts at -280 and wraps at 560, so it ends at 280 and keeps 10 free on both sides
    // of the 580 wide area.
    Layouts::Label(scroll->Find("Content"), "m_GuildNoticeText", {-280.f, 75.f, -0.5f})->AddComponent<TextLabel>()->maxWidth = 560;
    Layouts::Button(root, "m_ChangeNoticeBtn", {300.f, 60.f, -1.f}, 150.f, 40.f, "ButtonText_GuildNotice");
    Layouts::Button(root, "m_JoinType_LB", {-300.f, -135.f, -1.f}, 44.f, 44.f, "Common_ArrowL");
    Layouts::Caption(root, "m_JoinTypeText", {-160.f, -135.f, -1.f});
    Layouts::Button(root, "m_JoinType_RB", {-20.f, -135.f, -1.f}, 44.f, 44.f, "Common_ArrowR");
    Layouts::Button(root, "m_MinLv_LB", {120.f, -135.f, -1.f}, 44.f, 44.f, "Common_ArrowL");
    Layouts::Caption(root, "m_MinLvText", {200.f, -135.f, -1.f});
    Layouts::Button(root, "m_MinLv_RB", {280.f, -135.f, -1.f}, 44.f, 44.f, "Common_ArrowR");
    // What a sub-leader does not see: the paid rename, the sub-leaders and the hand-over.
    eng::Object* leader = Layouts::Node(root, "m_SubMasterOffObj", {0.f, 0.f, -1.f});
    Layouts::Button(leader, "m_ChangeNameBtn", {300.f, 180.f, 0.f}, 150.f, 40.f, "ButtonText_GuildRename");
    Layouts::Button(leader, "m_SubLeaderSetBtn", {-250.f, -225.f, 0.f}, 180.f, 50.f, "ButtonText_SubLeader");
    Layouts::Button(leader, "m_LeaveBtn", {-50.f, -225.f, 0.f}, 180.f, 50.f, "ButtonText_HandOver");
    Layouts::Button(root, "m_OutBtn", {300.f, -225.f, -1.f}, 160.f, 50.f, "ButtonText_OK");
    // Added once the nodes are in place: bindParts looks them up a single time, and its guard
    // would keep a part missing then from being found later.
    root->AddComponent<GuildOption>();
    return root;
}

// One builder for both editor layouts; the notice only gets a taller window and field. The price
// line is built in both, and init hides it when the type isn't Name.
eng::Object* BuildEditor(const char* name, bool notice) {
    eng::Object* root = Window(name, 620, notice ? 420 : 340);
    Layouts::Caption(root, "m_TitleText", {0.f, notice ? 170.f : 130.f, -1.f});
    Layouts::Caption(root, "m_MainText", {0.f, notice ? 120.f : 80.f, -1.f});
    eng::Object* sub = Layouts::Caption(root, "m_SubText", {0.f, 40.f, -1.f});
    sub->AddComponent<TextLabel>();
    Layouts::SpriteNode(sub, "m_GoBellIcon", "CommonIcon_GoBell", {0.f, 0.f, 0.f}, 26, 26);
    eng::Object* input = Layouts::Node(root, "m_SearchText", {0.f, notice ? 0.f : -20.f, -1.f});
    auto* field = input->AddComponent<tk::TextInput>();
    field->width = 540.f;
    field->height = notice ? 160.f : 48.f;
    Layouts::SpriteNode(input, "Back", "Common_InputBack", {0.f, 0.f, 1.f}, 540, notice ? 160 : 48);
    // Wraps at 520 inside the 540 wide field, which leaves 10 on either side.
    Layouts::Caption(input, "m_InputText", {0.f, 0.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 520;
    const float y = notice ? -160.f : -110.f;
    Layouts::Button(root, "m_OKBtn", {-100.f, y, -1.f}, 160.f, 52.f, "ButtonText_OK");
    Layouts::Button(root, "m_CancelBtn", {100.f, y, -1.f}, 160.f, 52.f, "ButtonText_Cancel");
    root->AddComponent<ChangeGuildInfoWindow>();
    return root;
}

// Builds the row for either list. The check flag must fit the Row type: the sub-leader row looks
// for m_SetBtn with its tick, the hand-over row for m_LeaveBtn.
template <class Row>
eng::Object* BuildMemberRow(const char* name, bool check) {
    eng::Object* root = eng::Object::Create(name);
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 640, 108);
    Layouts::Node(root, "m_UnitIconTr", {-260.f, 0.f, -1.f});
    // Shares its place with the icon node and starts hidden; fillRow shows it only when there is
    // no hero.
    Layouts::Caption(root, "m_NullUnitText", {-260.f, 0.f, -1.f})->SetActive(false);
    Layouts::Label(root, "m_UserLv", {-195.f, 32.f, -1.f});
    FittingLabel(root, "m_UserName", {-150.f, 32.f, -1.f}, 260);
    FittingLabel(root, "m_BattlePointVip", {-195.f, 0.f, -1.f}, 300);
    FittingLabel(root, "m_LastLoginTime", {-195.f, -32.f, -1.f}, 300);
    if (check) {
        eng::Object* set = Layouts::Button(root, "m_SetBtn", {240.f, 0.f, -1.f}, 80.f, 80.f, "Common_CheckBack");
        Layouts::SpriteNode(set, "m_CheckObj", "Common_Check", {0.f, 0.f, -0.5f}, 50, 50)->SetActive(false);
    } else {
        Layouts::Button(root, "m_LeaveBtn", {230.f, 0.f, -1.f}, 140.f, 50.f, "ButtonText_HandOver");
    }
    root->AddComponent<Row>();
    return root;
}

template <class W>
eng::Object* BuildMemberWindow(const char* name, const char* outSprite) {
    // The first row sits 180 above the area's centre.
    eng::Object* root = Window(name, 700, 560);
    // Lowered by 30, the 560 high background reaches down to -310 and takes in the button at -280,
    // whose lower edge is at -305.
    root->Find("Back")->transform().setLocalPosition({0.f, -30.f, 1.f});
    // The area's top edge is 234 above its centre, half of 468. A first row centred at 180 and 108
    // high reaches up to 180 + 54 = 234, so it meets the edge exactly. A change to the row height
    // or the area height has to keep this sum.
    Scroll(root, "m_Scroll", "m_ListTr", {0.f, -14.f, -1.f}, 660.f, 468.f);
    Layouts::Button(root, "m_OutBtn", {0.f, -280.f, -1.f}, 160.f, 50.f, outSprite);
    root->AddComponent<W>();
    return root;
}

}  // namespace

// ChangeGuildInfoWindow is registered under two layouts, since GuildOption::ChangeText chooses
// between them by text type.
void RegisterGuildOptionLayouts() {
    Layouts::Register(GuildOption::kLayout, &BuildOption);
    Layouts::Register(ChangeGuildInfoWindow::kInfoLayout, [] { return BuildEditor("ChangeGuildInfoWindow", false); });
    Layouts::Register(ChangeGuildInfoWindow::kNoticeLayout, [] { return BuildEditor("ChangeGuildNoticeWindow", true); });
    Layouts::Register(GuildSubLeaderSetListItem::kLayout,
                      [] { return BuildMemberRow<GuildSubLeaderSetListItem>("GuildSubLeaderSetListItem", true); });
    Layouts::Register(GuildLeaderLeaveListItem::kLayout,
                      [] { return BuildMemberRow<GuildLeaderLeaveListItem>("GuildLeaderLeaveListItem", false); });
    Layouts::Register(GuildSubLeaderSetWindow::kLayout,
                      [] { return BuildMemberWindow<GuildSubLeaderSetWindow>("GuildSubLeaderSetWindow", "ButtonText_OK"); });
    Layouts::Register(GuildLeaderLeaveWindow::kLayout,
                      [] { return BuildMemberWindow<GuildLeaderLeaveWindow>("GuildLeaderLeaveWindow", "ButtonText_Close"); });
}

namespace {
// The constant exists for its initialiser, which hands the registration function over during
// static initialisation, before any of these windows is opened.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildOption", &RegisterGuildOptionLayouts);
}  // namespace
