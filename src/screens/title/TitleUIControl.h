#pragma once
// The title screen, the view of the title flow: a status line that follows the flow's state; while
// the flow waits for the sign-in, the sign-in view with the Google Play Games, Facebook and guest
// buttons; once the server list is in, the chosen server with its status, the server choice and the
// start, which refuses a closed server, saves the choice, points the client at the server and hands
// back to the flow (asking the server first whether this account may join a server that does not
// take everyone).
#include <cstdint>
#include <string>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class TextLabel;
class TextReSize;
class TitleManager;
enum class PopResult : int32_t;
class PopupParam;

// Registers the title screen's layout under the TitleUI kind's path (replacing the placeholder).
void RegisterTitleLayouts();

class TitleUIControl : public UIBase {
public:
    // Control names of the layout.
    static constexpr const char* kPlatformViewButton = "btn_PlatformView";
    static constexpr const char* kPlatformViewCloseButton = "btn_PlatformViewClose";
    static constexpr const char* kGpgsButton = "btn_GPGS";
    static constexpr const char* kFbButton = "btn_FB";
    static constexpr const char* kGuestButton = "btn_Guest";
    static constexpr const char* kServerButton = "btn_Server";
    static constexpr const char* kStartButton = "btn_Start";
    // Seconds between the refreshes of a closed server's entry.
    static constexpr float kCloseUpdateSeconds = 30.f;
    static constexpr int32_t kFirstTimeOpenView = 46;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The back key on the title belongs to the quit rule, not to the screen stack.
    bool Check_BackKeyEvent() override { return false; }
    void refreshValue() override;

    void UpdateTitleState();
    void TouchPlatformOpenBtn(tk::TouchItem* item);
    void TouchGpgsGCLogin();
    void TouchFBLogin();
    void TouchGuestLogin();
    void TouchServerSelect();
    void TouchGameStart();
    void guestPopResult(PopResult result, const PopupParam& param);
    void ResultJoinChkLogin(const JsonValue& data);
    void serverJoinPopResult(PopResult result, const PopupParam& param);
    void removeUserPop(PopResult result, const PopupParam& param);
    std::string ServerOpenStr() const;

    // What the player reads: the status line, and whether the start panel and the sign-in view show.
    std::string statusLine() const;
    bool gameLoginShown() const;
    bool loginViewShown() const;
    int32_t uiTitleState() const { return m_uiTitleState; }
    float closeUpdate() const { return m_ncloseUpdate; }

    eng::Ref<tk::TextMesh> statusText;
    eng::Ref<tk::TextMesh> m_LoginText;
    eng::Ref<tk::TouchItem> m_platformViewBtn;
    eng::Ref<tk::TouchItem> m_platformViewCloseBtn;
    eng::Ref<eng::Object> m_pLoginView;
    eng::Ref<tk::TouchItem> m_gpgsLoginButton;
    eng::Ref<tk::TouchItem> m_fbLoginButton;
    eng::Ref<tk::TouchItem> m_GuestLogin;
    eng::Ref<eng::Object> m_gameLoginObj;
    eng::Ref<TextReSize> m_serverNameText;
    eng::Ref<TextLabel> m_serverStatusText;
    eng::Ref<tk::TouchItem> m_ServerButton;
    eng::Ref<tk::TouchItem> m_GameStartButton;
    eng::Ref<tk::Sprite> m_back1;
    eng::Ref<tk::TextMesh> m_gameVersion;
    eng::Ref<eng::Object> m_titleAniObj;

private:
    // The flow object is looked up each time: a restart replaces it.
    static TitleManager& CheckTitleMain();
    void SignInPhase();

    int32_t m_uiTitleState = 0;
    float m_ncloseUpdate = kCloseUpdateSeconds;
};
