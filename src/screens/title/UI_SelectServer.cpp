/*
 * Builds and runs the two ways to choose a game server: a scrolling list and a pair of fixed
 * picture rows. On its first BringIn a screen fills its rows from NetManager's server list, then
 * CheckAccounts either refreshes the level labels from AccountManager or asks for the account list
 * first. A touched row reports its server's Index to the screen, which copies that server into
 * URLData::serverData, the choice both screens share. The list closes on a pick, while the pair
 * waits for OK. Rows must exist before CheckAccounts runs, since it may refresh them at once.
 */
#include "screens/title/UI_SelectServer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "app/AccountManager.h"
#include "app/TimeManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "player/records/GameData.h"
#include "screens/title/TitleUIControl.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"

namespace {

// The Status that AlertIfClosed answers with a message and that CheckAccounts passes over when it
// looks for a first choice.
constexpr int32_t kStatusClosed = 2;
constexpr int kPopTextOpenTime = 24;
// Local y of the first list row. Later rows go down by kRowHeight, so the first three stand at
// 160, 110 and 60.
constexpr float kRowTop = 160.f;


using ui::SetText;

using ui::Show;

// The level label of a row: shown only for a server where this sign-in has a character.
void ShowLevel(const eng::Ref<tk::TextMesh>& label, const ServerData& server, const AccountData* acc) {
    tk::TextMesh* mesh = label.get();
    if (!mesh) return;
    Show(mesh->object(), acc != nullptr);
    // Without an account the old text stays on the mesh, unseen because its object was just
    // hidden.
    if (acc) mesh->setText(server.statusLvText(acc->m_nLv));
}

// ---- layouts ----

eng::Object* BuildListRow() {
    eng::Object* root = eng::Object::Create("ServerListItem");
    tk::Layouts::Button(root, "btn", {0.f, 0.f, -1.f}, 700.f, 46.f);
    tk::Layouts::Label(root, "serverName", {-200.f, 0.f, -2.f});
    tk::Layouts::Label(root, "serverStatus", {60.f, 0.f, -2.f});
    tk::Layouts::SpriteNode(root, "newIcon", "Title_New", {-320.f, 0.f, -2.f}, 40, 30);
    tk::Layouts::Label(root, "serverCharLv", {260.f, 0.f, -2.f});
    // Added last, when the children that Awake looks up by name are already in place.
    root->AddComponent<ServerListItem>();
    return root;
}

// The choice opens over the title screen, which stays up behind it: a full-screen mask in front of
// the title takes the touches that miss the choice's own controls.
eng::Object* Root(const char* name) {
    eng::Object* root = eng::Object::Create(name);
    eng::Object* body = tk::Layouts::Node(root, "Body", {0.f, 0.f, -10.f});
    // Body stands at z -10 and the mask at 1 inside it, so the mask ends up at -9: still ahead of
    // the title, but behind the backing at 0.5 and the controls at -1.
    tk::Layouts::Button(body, "Mask", {0.f, 0.f, 1.f}, 1280.f, 800.f);
    return root;
}

eng::Object* BuildSelectServer() {
    eng::Object* root = Root("SelectServer");
    eng::Object* body = root->Find("Body");
    tk::Layouts::SpriteNode(body, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 900, 640);
    tk::Layouts::Label(body, "TitleServerName", {-200.f, 210.f, -1.f});
    tk::Layouts::Label(body, "TitleServerStatus", {60.f, 210.f, -1.f});
    tk::Layouts::Label(body, "TitleServerLv", {260.f, 210.f, -1.f});
    // The scroll area gets a separate content node. MakeServerList hangs the rows under that node,
    // and Awake finds it as Body/mainServerList/mainServerListParents, so the names must stay in
    // step.
    eng::Object* scroll = tk::Layouts::Node(body, "mainServerList", {0.f, 0.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 720.f;
    area->height = 360.f;
    area->setContent(tk::Layouts::Node(scroll, "mainServerListParents"));
    tk::Layouts::Label(body, "lastLoginTitle", {-300.f, -250.f, -1.f})->AddComponent<TextLabel>();
    tk::Layouts::Label(body, "lastLoginServerName", {-100.f, -250.f, -1.f});
    tk::Layouts::Label(body, "lastLoginServerStatus", {120.f, -250.f, -1.f});
    tk::Layouts::Button(body, "btn_Out", {400.f, 270.f, -1.f}, 60.f, 60.f, "Common_Close");
    root->AddComponent<UI_SelectServer>();
    return root;
}

eng::Object* BuildSelectServer2() {
    eng::Object* root = Root("SelectServer2");
    eng::Object* body = root->Find("Body");
    tk::Layouts::SpriteNode(body, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 900, 560);
    for (size_t i = 0; i < UI_SelectServer2::kRows; ++i) {
        // Rows 360 wide at x -200 and 200 cover -380 to -20 and 20 to 380, which leaves a gap of
        // 40. The choice of x knows just these two places, so raising kRows needs new positions
        // here.
        eng::Object* row = tk::Layouts::Node(body, "ServerList" + std::to_string(i), {i == 0 ? -200.f : 200.f, 40.f, -1.f});
        tk::Layouts::SpriteNode(row, "ServerImg", "Title_Server_" + std::to_string(i), {0.f, 0.f, 0.f}, 360, 300);
        tk::Layouts::Button(row, "btn", {0.f, 0.f, -1.f}, 360.f, 300.f);
        tk::Layouts::Label(row, "serverStatus", {0.f, -110.f, -2.f});
        tk::Layouts::Label(row, "serverCharLv", {0.f, 110.f, -2.f});
        row->AddComponent<ServerListItem2>();
    }
    tk::Layouts::Button(body, "btn_OK", {0.f, -220.f, -1.f}, 200.f, 60.f, "ButtonText_0");
    root->AddComponent<UI_SelectServer2>();
    return root;
}

// The first opening while the sign-in's account list was never fetched: the first server that is
// not closed becomes the choice, so that SetMemberCheck can go to it. The reply is kept by the
// account list even when the screen has closed meanwhile; a time-out delivers none.
template <class Screen>
void CheckAccounts(Screen* screen) {
    // Works for both screens because each has UpdateServerList and reciveAccountInfo under the
    // same names.
    const std::vector<ServerData>& list = NetManager::instance().serverList();
    const ServerData* open = nullptr;
    for (const ServerData& s : list)
        if (s.Status != kStatusClosed) {
            open = &s;
            break;
        }
    // With an empty list or only closed servers there is nobody to ask, and with a fetched list
    // there is nothing to ask. In both cases the rows are refreshed from what AccountManager holds
    // and the current choice is left alone.
    if (!open || AccountManager::instance().haveServerData()) {
        screen->UpdateServerList();
        return;
    }
    // The choice and the client's addresses are set before the request, so that the request goes
    // out with the client already pointed at this server. Level labels stay hidden until the reply
    // refreshes the rows.
    URLData::serverData = *open;
    PointClientAt(*open);
    // The callback holds a Ref instead of the raw pointer because the screen can be gone when the
    // reply comes; get() then yields null and just the account list is updated.
    eng::Ref<Screen> self(screen);
    NetManager::instance().getAccountInfo([self](const JsonValue& data) {
        // A reply that is not a JSON object is dropped, and the account list stays unfetched as
        // far as this code is concerned.
        if (!data.is_object()) return;
        if (Screen* s = self.get()) s->reciveAccountInfo(data);
        else AccountManager::instance().reciveAccInfo(data);
    });
}

void CloseChoice() {
    UIManager& ui = UIManager::instance();
    // The screen is released first, so the menu controls are refreshed for what remains after it.
    ui.release_UI();
    ui.refreshMenuControl();
}

}  // namespace

void RegisterServerSelectLayouts() {
    // The two screens are registered under the path UIManager gives for their kind. The list row
    // has no kind and uses its own kLayout, the same key MakeServerList instantiates.
    tk::Layouts::Register(UIManager::LayoutPath(UI_InfoType::ServerSelect), &BuildSelectServer);
    tk::Layouts::Register(UIManager::LayoutPath(UI_InfoType::ServerSelect2), &BuildSelectServer2);
    tk::Layouts::Register(ServerListItem::kLayout, &BuildListRow);
}

std::string ServerOpenStr(const ServerData& server) {
    const TimeManager* clock = TimeManager::instance();
    // With a live TimeManager the countdown is asked for by end time. Without one, the span left
    // until EndTime is worked out here and passed to the static form, so the text can be made
    // either way.
    const std::string left = clock ? clock->getCountDownText(server.EndTime)
                                   : TimeManager::getCountDownText(server.EndTime - TimeManager::GameNow());
    return StringFormat(TextData::PopUpText.get(kPopTextOpenTime), left);
}

bool AlertIfClosed(const ServerData& server) {
    // With the developer switch on, a closed server counts as open here. CheckAccounts does not
    // look at the switch and still skips closed servers.
    if (server.Status != kStatusClosed || GameData::Debug_ChannelIn) return false;
    // A message of one or two characters is a placeholder, not a message.
    PopUpManager::instance().addAlertPopDialog(server.Msg.size() > 2 ? server.Msg : ServerOpenStr(server));
    return true;
}

// ---- list row ----

void ServerListItem::Awake() {
    eng::Object* root = object();
    m_btn = ui::Optional<tk::TouchItem>(root, "btn");
    m_serverNameText = ui::Optional<tk::TextMesh>(root, "serverName");
    m_serverStatus = ui::Optional<tk::TextMesh>(root, "serverStatus");
    m_newIcon = root ? root->Find("newIcon") : nullptr;
    m_serverCharLv = ui::Optional<tk::TextMesh>(root, "serverCharLv");
    ui::Bind(m_btn, this, &ServerListItem::TouchSelect);
}

void ServerListItem::setServerData(const ServerData& server, selectServerListDel del) {
    // The row keeps its own copy, so later changes to NetManager's list do not reach it until
    // setServerData is called again.
    m_pServerData = server;
    m_del = std::move(del);
    SetText(m_serverNameText, server.serverText());
    SetText(m_serverStatus, server.statusText());
    Show(m_newIcon.get(), server.isNewServer());
    // Accounts may not be known yet, so the level stays hidden until updateList finds one for this
    // server.
    if (tk::TextMesh* lv = m_serverCharLv.get()) Show(lv->object(), false);
}

void ServerListItem::updateList() {
    // Looked up again on every refresh by the server's Index, not by the row's position. Null
    // means no character there, and ShowLevel then hides the label.
    m_pAccData = AccountManager::instance().getAccountData(m_pServerData.Index);
    ShowLevel(m_serverCharLv, m_pServerData, m_pAccData);
}

void ServerListItem::TouchSelect() {
    if (AlertIfClosed(m_pServerData)) return;
    // The button is bound in Awake, before setServerData supplies the callback, so an empty
    // callback has to be tolerated.
    if (m_del) m_del(m_pServerData.Index);
}

// ---- list screen ----

void UI_SelectServer::Awake() {
    eng::Object* root = object();
    mainServerList = ui::Optional<tk::ScrollArea>(root, "Body/mainServerList");
    mainServerListParents = root ? root->Find("Body/mainServerList/mainServerListParents") : nullptr;
    m_lastLoginServerName = ui::Optional<tk::TextMesh>(root, "Body/lastLoginServerName");
    m_lastLoginServerStatus = ui::Optional<tk::TextMesh>(root, "Body/lastLoginServerStatus");
    m_lastLoginTitle = ui::Optional<TextLabel>(root, "Body/lastLoginTitle");
    m_outBtn = ui::Optional<tk::TouchItem>(root, "Body/btn_Out");
    m_TitleServerName = ui::Optional<tk::TextMesh>(root, "Body/TitleServerName");
    m_TitleServerStatus = ui::Optional<tk::TextMesh>(root, "Body/TitleServerStatus");
    m_TitleServerLv = ui::Optional<tk::TextMesh>(root, "Body/TitleServerLv");
}

void UI_SelectServer::BringIn() {
    UIBase::BringIn();
    // The captions, the rows and the account check are set up once per screen object. A repeated
    // BringIn ends here after the base class has done its part.
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(m_outBtn, this, &UI_SelectServer::TouchOut);
    SetText(m_TitleServerName, TextData::TitleText.get(12));
    SetText(m_TitleServerStatus, TextData::TitleText.get(13));
    SetText(m_TitleServerLv, TextData::GuildUIText.get(20));
    if (TextLabel* title = m_lastLoginTitle.get()) title->setText(TextData::TitleText.get(14));

    const std::vector<ServerData>& list = NetManager::instance().serverList();
    const int32_t last = URLData::LastPlayServer();
    // Holds a position in the list, not a server Index: with Index values 5, 8 and 9 and a last
    // server of 8 it becomes 1. It stays -1 when the last server is no longer listed, and the
    // last-login texts are then not filled.
    m_nLastPlayServerIndex = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Index == last) m_nLastPlayServerIndex = int(i);
    // Comes before CheckAccounts, which may call UpdateServerList straight away and would find no
    // rows to refresh.
    MakeServerList();
    // Has to be written before CheckAccounts, which can replace URLData::serverData with the first
    // open server and would put the wrong name in the last-login line.
    if (m_nLastPlayServerIndex >= 0) {
        SetText(m_lastLoginServerName, URLData::serverData.serverText());
        SetText(m_lastLoginServerStatus, URLData::serverData.statusText());
    }
    CheckAccounts(this);
}

void UI_SelectServer::MakeServerList() {
    eng::Object* parent = mainServerListParents.get();
    const std::vector<ServerData>& list = NetManager::instance().serverList();
    m_mainServerList.clear();
    m_mainServerList.reserve(list.size());
    // Made once and copied into each row. A touched row hands back its server's Index, so one
    // callback serves the whole list.
    const selectServerListDel select = ui::Reply(this, &UI_SelectServer::subServerListSelectDel);
    for (size_t i = 0; i < list.size(); ++i) {
        eng::Object* row = tk::Layouts::Instantiate(ServerListItem::kLayout);
        if (!row) continue;
        if (parent) row->SetParent(parent, false);
        // The place comes from the list position, not from the number of rows made so far. A row
        // that could not be built therefore leaves a gap and the others keep their places.
        row->transform().setLocalPosition({0.f, kRowTop - ServerListItem::kRowHeight * float(i), 0.f});
        ServerListItem* item = row->GetComponent<ServerListItem>();
        if (!item) continue;
        item->setServerData(list[i], select);
        m_mainServerList.emplace_back(item);
    }
    // Counts servers, not built rows, to agree with the positions above. Ten servers make 500 of
    // content in an area 360 high, so the list scrolls; seven make 350 and fit.
    if (tk::ScrollArea* area = mainServerList.get()) area->contentHeight = ServerListItem::kRowHeight * float(list.size());
}

void UI_SelectServer::UpdateServerList() {
    // Rows are held by Ref, and one whose object is gone is passed over.
    for (const auto& row : m_mainServerList)
        if (ServerListItem* item = row.get()) item->updateList();
}

void UI_SelectServer::reciveAccountInfo(const JsonValue& data) {
    // Stored first, because the rows read their accounts back from AccountManager; the other way
    // round they would show the levels from before the reply.
    AccountManager::instance().reciveAccInfo(data);
    UpdateServerList();
}

// Nothing is saved here: the choice is saved when the game starts on it.
void UI_SelectServer::subServerListSelectDel(int32_t serverIndex) {
    // The Index is looked up in NetManager's current list and the whole record is copied. If no
    // server has that Index, the earlier choice stands and the screen closes all the same.
    for (const ServerData& s : NetManager::instance().serverList())
        if (s.Index == serverIndex) {
            URLData::serverData = s;
            break;
        }
    TouchOut();
}

void UI_SelectServer::TouchOut() { CloseChoice(); }

// ---- two-server row ----

void ServerListItem2::Awake() {
    eng::Object* root = object();
    m_btn = ui::Optional<tk::TouchItem>(root, "btn");
    m_serverStatus = ui::Optional<tk::TextMesh>(root, "serverStatus");
    m_serverCharLv = ui::Optional<tk::TextMesh>(root, "serverCharLv");
    m_ServerImg = ui::Optional<tk::Sprite>(root, "ServerImg");
    ui::Bind(m_btn, this, &ServerListItem2::TouchSelect);
}

void ServerListItem2::setServerData(const ServerData& server, selectServerListDel del) {
    m_pServerData = server;
    // Tells a filled row from an unused one. When the list has a single server the second row
    // never gets here, and updateList, TouchSelect and the screen's own loops pass it over.
    m_bHasServer = true;
    m_del = std::move(del);
    SetText(m_serverStatus, server.statusText());
    if (tk::TextMesh* lv = m_serverCharLv.get()) Show(lv->object(), false);
}

void ServerListItem2::updateList() {
    if (!m_bHasServer) return;
    m_pAccData = AccountManager::instance().getAccountData(m_pServerData.Index);
    ShowLevel(m_serverCharLv, m_pServerData, m_pAccData);
}

void ServerListItem2::TouchSelect() {
    if (!m_bHasServer) return;
    AlertIfClosed(m_pServerData);
    if (m_del) m_del(m_pServerData.Index);
}

void ServerListItem2::SelectColor(bool selected) {
    // Recorded even when the picture is missing, so selected() stays right without it.
    m_bSelected = selected;
    if (tk::Sprite* img = m_ServerImg.get()) img->setColor(selected ? eng::Color::white() : eng::Color{0.5f, 0.5f, 0.5f, 1.f});
}

// ---- two-server screen ----

void UI_SelectServer2::Awake() {
    eng::Object* root = object();
    // The paths must match the names BuildSelectServer2 gives its rows: Body/ServerList0 and
    // Body/ServerList1.
    for (size_t i = 0; i < kRows; ++i) m_ServerList[i] = ui::Optional<ServerListItem2>(root, "Body/ServerList" + std::to_string(i));
    m_OkBtn = ui::Optional<tk::TouchItem>(root, "Body/btn_OK");
}

void UI_SelectServer2::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(m_OkBtn, this, &UI_SelectServer2::TouchOk);
    // Greys the filled rows and stores their servers, which the search for the current choice
    // below depends on.
    MakeServerList();
    // Runs before the highlight is chosen, because it can set URLData::serverData to the first
    // open server, and that is the row to light up.
    CheckAccounts(this);
    // The choice as it stands, else the first row.
    bool found = false;
    // Index 0 is taken as no choice made yet, so the search is skipped and the first row is lit.
    if (URLData::serverData.Index != 0)
        for (const auto& row : m_ServerList) {
            ServerListItem2* item = row.get();
            if (!item || !item->hasServer() || item->serverData().Index != URLData::serverData.Index) continue;
            item->SelectColor(true);
            found = true;
            break;
        }
    if (!found)
        if (ServerListItem2* first = m_ServerList[0].get()) first->SelectColor(true);
}

void UI_SelectServer2::MakeServerList() {
    const std::vector<ServerData>& list = NetManager::instance().serverList();
    const selectServerListDel select = ui::Reply(this, &UI_SelectServer2::subServerListSelectDel);
    // Stops at the shorter of the two: servers after the second get no row, and a row without a
    // server is left untouched.
    for (size_t i = 0; i < kRows && i < list.size(); ++i) {
        ServerListItem2* item = m_ServerList[i].get();
        if (!item) continue;
        item->setServerData(list[i], select);
        item->SelectColor(false);
    }
}

void UI_SelectServer2::UpdateServerList() {
    for (const auto& row : m_ServerList)
        if (ServerListItem2* item = row.get()) item->updateList();
}

void UI_SelectServer2::reciveAccountInfo(const JsonValue& data) {
    // As on the list screen, the accounts are stored before the rows read them.
    AccountManager::instance().reciveAccInfo(data);
    UpdateServerList();
}

// The screen stays open: OK closes it.
void UI_SelectServer2::subServerListSelectDel(int32_t serverIndex) {
    // One pass both saves the choice and recolours the pair, so the row chosen before turns grey
    // as the new one turns white. An Index that no row carries greys both and leaves the saved
    // choice as it was.
    for (const auto& row : m_ServerList) {
        ServerListItem2* item = row.get();
        if (!item || !item->hasServer()) continue;
        const bool match = item->serverData().Index == serverIndex;
        if (match) URLData::serverData = item->serverData();
        item->SelectColor(match);
    }
}

void UI_SelectServer2::TouchOk() { CloseChoice(); }
