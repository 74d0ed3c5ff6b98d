#pragma once
// The server choice of the title screen: the list screen (one row per server of the list, in the
// list's order) and the two-server screen (two fixed rows). Each row shows the server's status and,
// where this sign-in already has a character there, its level. The first opening while the
// sign-in's account list was never fetched points the client at the first open server and asks
// for the list (SetMemberCheck); later openings only show what is saved.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "net/ServerData.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class AccountData;
class TextLabel;

// Registers the layouts of both screens and of the list row (replacing the placeholders).
void RegisterServerSelectLayouts();

// A row's selection callback, with the server's Index.
using selectServerListDel = std::function<void(int32_t)>;

// `PopUpText` 24 with the countdown to the server's opening time.
std::string ServerOpenStr(const ServerData& server);
// A closed server (status 2, unless the developer switch lets it in) shows its message, when it
// has one longer than two characters, else the countdown; true when it was closed.
bool AlertIfClosed(const ServerData& server);
// Points the web client and the socket client at the server's addresses.
void PointClientAt(const ServerData& server);

class ServerListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/TitleUI/ServerListItem";
    static constexpr float kRowHeight = 50.f;

    void Awake() override;
    void setServerData(const ServerData& server, selectServerListDel del);
    void updateList();
    // A closed server refuses the tap with its alert; any other calls the row's callback.
    void TouchSelect();
    std::string ServerOpenStr() const { return ::ServerOpenStr(m_pServerData); }
    const ServerData& serverData() const { return m_pServerData; }
    const AccountData* accountData() const { return m_pAccData; }

    ServerData m_pServerData;
    eng::Ref<tk::TouchItem> m_btn;
    eng::Ref<tk::TextMesh> m_serverNameText;
    eng::Ref<tk::TextMesh> m_serverStatus;
    eng::Ref<eng::Object> m_newIcon;
    eng::Ref<tk::TextMesh> m_serverCharLv;
    selectServerListDel m_del;
    const AccountData* m_pAccData = nullptr;
};

class UI_SelectServer : public UIBase {
public:
    void Awake() override;
    void BringIn() override;

    void MakeServerList();
    void UpdateServerList();
    void subServerListSelectDel(int32_t serverIndex);
    void reciveAccountInfo(const JsonValue& data);
    void TouchOut();

    const std::vector<eng::Ref<ServerListItem>>& rows() const { return m_mainServerList; }
    int lastPlayServerIndex() const { return m_nLastPlayServerIndex; }

    eng::Ref<tk::ScrollArea> mainServerList;
    eng::Ref<eng::Object> mainServerListParents;
    eng::Ref<tk::TextMesh> m_lastLoginServerName;
    eng::Ref<tk::TextMesh> m_lastLoginServerStatus;
    eng::Ref<TextLabel> m_lastLoginTitle;
    eng::Ref<tk::TouchItem> m_outBtn;
    eng::Ref<tk::TextMesh> m_TitleServerName;
    eng::Ref<tk::TextMesh> m_TitleServerStatus;
    eng::Ref<tk::TextMesh> m_TitleServerLv;

private:
    std::vector<eng::Ref<ServerListItem>> m_mainServerList;
    int m_nLastPlayServerIndex = -1;
};

class ServerListItem2 : public eng::Component {
public:
    void Awake() override;
    void setServerData(const ServerData& server, selectServerListDel del);
    void updateList();
    // A closed server shows its alert and is selected all the same.
    void TouchSelect();
    std::string ServerOpenStr() const { return ::ServerOpenStr(m_pServerData); }
    // White when selected, grey otherwise.
    void SelectColor(bool selected);
    bool selected() const { return m_bSelected; }
    const ServerData& serverData() const { return m_pServerData; }
    bool hasServer() const { return m_bHasServer; }
    const AccountData* accountData() const { return m_pAccData; }

    eng::Ref<tk::TouchItem> m_btn;
    eng::Ref<tk::TextMesh> m_serverStatus;
    eng::Ref<tk::TextMesh> m_serverCharLv;
    eng::Ref<tk::Sprite> m_ServerImg;
    selectServerListDel m_del;
    const AccountData* m_pAccData = nullptr;

private:
    ServerData m_pServerData;
    bool m_bHasServer = false;
    bool m_bSelected = false;
};

class UI_SelectServer2 : public UIBase {
public:
    static constexpr size_t kRows = 2;

    void Awake() override;
    void BringIn() override;

    void MakeServerList();
    void UpdateServerList();
    void subServerListSelectDel(int32_t serverIndex);
    void reciveAccountInfo(const JsonValue& data);
    void TouchOk();

    std::array<eng::Ref<ServerListItem2>, kRows> m_ServerList;
    eng::Ref<tk::TouchItem> m_OkBtn;
};
