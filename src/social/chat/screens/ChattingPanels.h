#pragma once
// The pieces around the chat window: the player popup of a chat line, the block-list panel with
// its rows, the paid shout panel. None is a screen or a popup of the popup stack: each scales in
// when made and destroys itself when its closing scale ends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk

// Shared opening and closing of the chat panels.
class ChatPanel : public eng::Component {
public:
    static constexpr float kInSeconds = 0.3f;
    static constexpr float kOutSeconds = 0.2f;
    // Places the panel and scales its window in.
    void OpenIn(eng::Object* window);
    // Scales the window out; the panel goes when that ends. Once only.
    void Close();
    // At once, without the closing scale (the chat window's back key).
    void Destroy();
    bool closing() const { return m_bClosing; }

protected:
    eng::Ref<eng::Object> m_Window;
    bool m_bClosing = false;
};

using WhisperDelegate = std::function<void(int32_t userId, const std::string& name)>;

class Chatting_UserInfoPop : public ChatPanel {
public:
    static constexpr const char* kBlockedCaption = "ButtonText_85";

    void Initialize(int32_t userId, int32_t level, int32_t frameIdx, int32_t heroIdx, const std::string& name,
                    const std::string& guildName, WhisperDelegate whisper);
    void WhisperBtn();
    void BlockBtn();
    void BlockReceive(const JsonValue& reply);
    void FriendBtn();
    void InvitePopResult();
    void InviteReceive(const JsonValue& reply);
    void OutEvent() { Close(); }

    int32_t m_nUserID = 0;
    std::string m_sUserName, m_sGuildName;
    WhisperDelegate m_WhisperDel;
    eng::Ref<tk::TextMesh> m_UserName;
    eng::Ref<tk::Sprite> BlockText;
    eng::Ref<tk::TouchItem> m_FriendBtn, m_WhisperBtn, m_BlockBtn, m_OutBtn, m_Mask;
    bool m_bInit = false, m_bInvite = false;
};

class Chatting_BlockList;

class BlockListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ChattingUI/BlockListItem";
    void SetUI(Chatting_BlockList* owner, int64_t userId, const std::string& nickName);
    void EventBtnBlock();
    void BlockReceive(const JsonValue& reply);

    int64_t m_nUserID = 0;
    eng::Ref<tk::TouchItem> BlockBtn;
    eng::Ref<tk::TextMesh> BlockText;
    eng::Ref<Chatting_BlockList> BlockListUI;
};

class Chatting_BlockList : public ChatPanel {
public:
    static constexpr const char* kLayout = "UI_RH/ChattingUI/Chatting_BlockList";
    static constexpr float kRowTop = 205.f;
    static constexpr float kRowStep = 85.f;

    void Start() override;
    void Update() override;
    void CreateBlockUserList();
    void OutEvent() { Close(); }
    // Adding a player by a typed name is not offered: the button reads nothing and does nothing.
    void BtnEventBlockListAddUser() {}

    eng::Ref<eng::Object> ScrollParent;
    eng::Ref<tk::ScrollArea> ScrollArea;
    eng::Ref<tk::TextInput> m_InputText;
    eng::Ref<tk::TouchItem> m_BlockAddUserBtn, m_OutBtn, m_Mask;
    std::vector<eng::Ref<BlockListItem>> m_LisItem;
};

class Chatting_Shout : public ChatPanel {
public:
    static constexpr const char* kLayout = "UI_RH/ChattingUI/Chatting_shout";
    static constexpr int32_t kPrice = 10;

    void Start() override;
    void Update() override;
    void BtnEventShoutChatting();
    void OutEvent() { Close(); }

    eng::Ref<tk::TextMesh> InfoText, m_InputLabel;
    eng::Ref<tk::TextInput> m_InputText;
    eng::Ref<tk::TouchItem> m_ShoutBtn, m_Mask, m_outBtn;
};
