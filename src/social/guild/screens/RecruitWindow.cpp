/*
 * Lists the players who ask to join the guild and lets the user accept or reject each. Initialize
 * sends the list request, and its reply creates one row object per applicant and lays the rows
 * out. A row sends its own answer and, when the reply arrives, reports the applicant's ID to the
 * window, which destroys the row and closes the gap. The window holds rows by Ref, while each row
 * holds only a callback to the window.
 */
#include "social/guild/screens/RecruitWindow.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"

namespace {

// The hook is optional: with no listener set, the line is dropped.
void Trace(const std::string& line) {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

}  // namespace

// ================================================================ row

void RecruitListItem::Awake() { bindParts(); }

void RecruitListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UserIconTr = ui::Part(r, "m_UserIconTr");
    m_UserLv = ui::Part<tk::TextMesh>(r, "m_UserLv");
    m_UserName = ui::Part(r, "m_UserName");
    m_TeamPower = ui::Part(r, "m_TeamPower");
    m_VIPLv = ui::Part(r, "m_VIPLv");
    m_AcceptBtn = ui::Part<tk::TouchItem>(r, "m_AcceptBtn");
    m_RejectBtn = ui::Part<tk::TouchItem>(r, "m_RejectBtn");
}

void RecruitListItem::Start() {
    bindParts();
    ui::Bind(m_AcceptBtn, this, &RecruitListItem::AcceptBtn);
    ui::Bind(m_RejectBtn, this, &RecruitListItem::RejectBtn);
}

// Reads the applicant by position: cell 1 is the user ID, 2 the power, 3 the level, 4 the VIP
// level, 5 and 6 the icon, 7 the nick. The size is checked before anything is written, and false
// tells the caller to discard the object. For a row that isn't an array the log reports 0 cells.
bool RecruitListItem::set_ListItem(const JsonValue& row, DeleteDel del) {
    bindParts();
    if (!row.is_array() || row.size() < kCells) {
        platform::Log::Warning("RecruitListItem: an applicant row of " + std::to_string(row.is_array() ? row.size() : 0) +
                               " cells, " + std::to_string(kCells) + " wanted; skipped");
        return false;
    }
    m_UserID = JsonDecode::cellLong(row, 1);
    const int32_t power = JsonDecode::cellInt(row, 2);
    ui::SetText(m_UserLv, std::to_string(JsonDecode::cellInt(row, 3)));
    m_sNick = JsonDecode::cellText(row, 7);
    ui::SetLabel(m_UserName, m_sNick);
    ui::SetLabel(m_TeamPower, StringFormat("{0} {1}", TextData::RankBattleUIText.get(7), power));
    ui::SetLabel(m_VIPLv, StringFormat(TextData::GuildUIText.get(18), JsonDecode::cellInt(row, 4)));
    if (User_IconObj* icon = UIManager::instance().MakeUserIconObj(m_UserIconTr.get(), {0.f, 0.f, 0.f})) {
        icon->transform().setLocalScale({1.f, 1.f, 1.f});
        // The icon takes cell 6 first and cell 5 second, the reverse of their order in the row.
        icon->set_UserIcon(JsonDecode::cellInt(row, 6), JsonDecode::cellInt(row, 5));
        m_UserIcon = eng::Ref<User_IconObj>(icon);
    }
    m_Del = std::move(del);
    return true;
}

void RecruitListItem::AcceptBtn() {
    // NetManager is shared by all rows, so an answer in flight for one applicant blocks both
    // buttons on every row until it is done. This also keeps a double tap from sending the same
    // answer twice.
    if (NetManager::instance().IsPending(NetRequest::BldAlcApprvl) || NetManager::instance().IsPending(NetRequest::BldAlcRjctn)) return;
    Trace("guild requests: accept " + m_sNick);
    // Both callbacks end in answered, so the row goes away whichever of the two the reply arrives
    // through.
    NetManager::instance().SendGuildJoinAccept(m_UserID, ui::Reply(this, &RecruitListItem::ListItemDeleteDel),
                                               ui::Reply(this, &RecruitListItem::resultDel));
}

void RecruitListItem::RejectBtn() {
    // Tests the accept request as well, so an applicant can't be rejected while an acceptance is
    // still under way.
    if (NetManager::instance().IsPending(NetRequest::BldAlcApprvl) || NetManager::instance().IsPending(NetRequest::BldAlcRjctn)) return;
    Trace("guild requests: reject " + m_sNick);
    NetManager::instance().SendGuildJoinReject(m_UserID, ui::Reply(this, &RecruitListItem::ListItemDeleteDel),
                                               ui::Reply(this, &RecruitListItem::resultDel));
}

void RecruitListItem::ListItemDeleteDel(const JsonValue& /*data*/) { answered(); }

void RecruitListItem::resultDel(const JsonValue& /*data*/) { answered(); }

// Answered either way: the applicant leaves the list.
void RecruitListItem::answered() {
    // The icon is released first because m_Del leads to RecruitWindow::ListItemDelete, which
    // destroys this row's object. Nothing may use the row after that call.
    Release_Asset();
    if (m_Del) m_Del(m_UserID);
}

void RecruitListItem::Release_Asset() {
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// ================================================================ window

void RecruitWindow::Awake() { bindParts(); }

void RecruitWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_ListTr = ui::Part(r, "m_Scroll/m_ListTr");
    // The scroll area moves m_ListTr, and the rows are parented to that node, so they scroll
    // together.
    if (tk::ScrollArea* area = m_Scroll.get()) area->setContent(m_ListTr.get());
    m_NullText = ui::Part<tk::TextMesh>(r, "m_NullText");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
}

void RecruitWindow::Start() {
    bindParts();
    ui::Bind(m_OutBtn, this, &RecruitWindow::OutBtn);
}

// Only sends the request; the list and the text for an empty list appear once the reply is in.
void RecruitWindow::Initialize() {
    bindParts();
    NetManager::instance().SendGuildRecruitList(UserMain::instance().GuildIdx(),
                                                ui::Reply(this, &RecruitWindow::RecruitListReceive));
}

// Expects GudAppUserLst.Data to be an array of rows. If either level is missing, a warning is
// logged and the window still finishes its layout, so the user sees the text for an empty list
// rather than a blank window.
void RecruitWindow::RecruitListReceive(const JsonValue& data) {
    const JsonValue* dic = JsonDecode::member(data, "GudAppUserLst");
    const JsonValue* rows = dic ? JsonDecode::member(*dic, "Data") : nullptr;
    if (rows && rows->is_array()) {
        for (const JsonValue& row : *rows) {
            // The limit counts rows actually created, so malformed ones don't use up places. A
            // reply with exactly kMaxRows good rows ends the loop without the warning.
            if (m_RecruitList.size() >= kMaxRows) {
                platform::Log::Warning("RecruitWindow: " + std::to_string(kMaxRows) + " applicants shown; the rest are left out");
                break;
            }
            make_RecruitListItem(row);
        }
    } else {
        platform::Log::Warning("RecruitWindow: the reply holds no applicant rows");
    }
    set_RecruitList();
    // The new request mark is cleared for an unreadable reply too.
    GuildManager::instance().isNewRequest = false;
}

// A row enters m_RecruitList only after it has been filled. On failure the whole object is
// destroyed, so no half-filled row stays under m_ListTr.
void RecruitWindow::make_RecruitListItem(const JsonValue& row) {
    eng::Object* obj = tk::Layouts::Instantiate(RecruitListItem::kLayout);
    if (!obj) {
        platform::Log::Error("RecruitWindow: no applicant row layout");
        return;
    }
    obj->SetParent(m_ListTr.get(), false);
    RecruitListItem* item = obj->GetComponent<RecruitListItem>();
    if (!item || !item->set_ListItem(row, ui::Reply(this, &RecruitWindow::ListItemDelete))) {
        eng::Object::Destroy(obj);
        return;
    }
    m_RecruitList.emplace_back(item);
}

// Lays out whatever the list now holds; it runs after the reply and after each removal. Dead Refs
// take no index, so the visible rows stay contiguous.
void RecruitWindow::set_RecruitList() {
    int i = 0;
    std::string names;
    for (const eng::Ref<RecruitListItem>& row : m_RecruitList) {
        RecruitListItem* item = row.get();
        if (!item) continue;
        item->transform().setLocalPosition(get_Position(i++));
        names += " " + item->nick();
    }
    // Each row takes 113, its 106 high back plus a gap of 7. Four rows make 452 and fit the 456
    // high area; a fifth makes 565 and needs scrolling.
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = 113.f * static_cast<float>(i);
    ui::Show(m_NullText, i == 0);
    if (i == 0) ui::SetText(m_NullText, TextData::GuildUIText.get(19));
    Trace("guild requests:" + (i == 0 ? std::string(" nobody") : names));
}

void RecruitWindow::ListItemDelete(int64_t userId) {
    for (auto it = m_RecruitList.begin(); it != m_RecruitList.end(); ++it) {
        RecruitListItem* item = it->get();
        if (!item || item->userID() != userId) continue;
        eng::Object::Destroy(item->object());
        // Erasing invalidates the iterator, so the loop has to end here. An ID that matches no row
        // removes nothing, and the list is simply laid out again.
        m_RecruitList.erase(it);
        break;
    }
    set_RecruitList();
}

// Releases the icons of the rows still listed before the window and its children go, then has
// UIManager bring in the screen underneath.
void RecruitWindow::OutBtn() {
    for (const eng::Ref<RecruitListItem>& row : m_RecruitList)
        if (RecruitListItem* item = row.get()) item->Release_Asset();
    eng::Object::Destroy(object());
    UIManager::instance().BringIn_UI();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Builds the window's nodes under the names bindParts looks for; the component is added last, once
// they all exist.
eng::Object* BuildWindow() {
    eng::Object* root = eng::Object::Create("RecruitWindow");
    // The mask keeps touches off the guild screen behind.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -35.f, 1.f}, 720, 520);
    Layouts::Button(root, "m_OutBtn", {370.f, 200.f, -1.f}, 56.f, 56.f, "Common_Close");
    // The first row sits 175 above the area's centre.
    eng::Object* scroll = Layouts::Node(root, "m_Scroll", {0.f, -35.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 680.f;
    area->height = 456.f;
    area->setContent(Layouts::Node(scroll, "m_ListTr", {0.f, 0.f, 0.f}));
    Layouts::Caption(root, "m_NullText", {0.f, -35.f, -1.f})->SetActive(false);
    root->AddComponent<RecruitWindow>();
    return root;
}

// The buttons are centred at 140 and 270 and are 120 wide, so 10 lies between them and the second
// ends at 330, the edge of the 660 wide back. The fitting labels end at 25 at the furthest, clear
// of the first button, which starts at 80.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("RecruitListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 660, 106);
    Layouts::Node(root, "m_UserIconTr", {-275.f, 0.f, -1.f});
    Layouts::Label(root, "m_UserLv", {-225.f, 30.f, -1.f});
    FittingLabel(root, "m_UserName", {-175.f, 30.f, -1.f}, 200);
    FittingLabel(root, "m_TeamPower", {-225.f, 0.f, -1.f}, 240);
    FittingLabel(root, "m_VIPLv", {-225.f, -30.f, -1.f}, 240);
    Layouts::Button(root, "m_AcceptBtn", {140.f, 0.f, -1.f}, 120.f, 50.f, "ButtonText_Accept");
    Layouts::Button(root, "m_RejectBtn", {270.f, 0.f, -1.f}, 120.f, 50.f, "ButtonText_Reject");
    root->AddComponent<RecruitListItem>();
    return root;
}

}  // namespace

void RegisterRecruitLayouts() {
    Layouts::Register(RecruitWindow::kLayout, &BuildWindow);
    Layouts::Register(RecruitListItem::kLayout, &BuildRow);
}

namespace {
// Runs during static initialisation, so both layouts are announced before the window is first
// opened.
const bool kLayoutsAdded = AddScreenLayouts("guild/RecruitWindow", &RegisterRecruitLayouts);
}  // namespace
