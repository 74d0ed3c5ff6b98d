#pragma once
// The chat window `ChattingUI` (73): five tabs over the socket client's chat lists, a message input
// with a second input whose meaning changes by tab (channel number, whisper target, guild name), and
// the block-list and shout panels. The lines themselves, the word filter and the socket bodies are
// the socket client's; the window only shows and sends.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "net/NetSockets.h"
#include "ui/UIBase.h"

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
class ChattingData;
class Chatting_BlockList;
class Chatting_Shout;
class MsgListItem;

class Chatting_Window : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/ChattingUI/Chatting_Window";
    static constexpr size_t kTabCount = 5;
    // One row more than a stored list holds, so a live line past a full list reuses the oldest.
    static constexpr size_t kMaxRows = 31;
    static constexpr float kRowGap = 7.f;
    static constexpr float kListBottom = 264.f;
    static constexpr float kListExtra = 160.f;
    static constexpr int32_t kMinLevel = 10;
    // Longer texts are refused, counted in 16-bit units as the server counts them.
    static constexpr size_t kMaxTextUnits = 60;

    // The window now open, or null.
    static Chatting_Window* instance;
    // The last whisper target, kept for the whole run.
    static inline std::string SecretTalkNickSave;
    // Lines shown and the panels opened, for the client's trace; names and lines are others'.
    static inline std::function<void(std::string_view line)> onTrace;
    static void Trace(std::string_view line) {
        if (onTrace) onTrace(line);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void BringIn() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;

    void set_TabButton(eng::Object* button);
    void set_Tab();
    void set_DefaultText();
    void ChattingListLoad();
    void CreateChattingObj(const ChattingData& line);
    void SetChattingListPosition();
    void Rec_Chatting(const ChattingData& line);
    void check_ChattingGoods();
    void send_Chatting();
    void ChanelMove();
    void ChannelMoveSuccess();
    void OutEvent();
    void BtnEventBlkList();
    void BtnEventShot();

    eng::Object* tabButton(ChattingKind kind) const;
    // Text length in 16-bit units (a character past the basic plane counts two).
    static size_t Utf16Length(std::string_view utf8);

    int32_t m_CurrentTabType = 0;
    std::vector<eng::Ref<MsgListItem>> m_ChatList;
    std::array<eng::Ref<tk::TouchItem>, kTabCount> m_aTabBtn;
    std::array<eng::Ref<tk::Sprite>, kTabCount> m_aTabBtnSprite;
    std::array<eng::Ref<tk::TextMesh>, kTabCount> m_aTabBtnText;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_List, MsgInputBoxObj;
    eng::Ref<tk::TextInput> m_InputText, m_SubInputText;
    eng::Ref<tk::TextMesh> m_InputLabel, m_SubInputLabel, m_SubPlaceholder, m_DefaultText;
    eng::Ref<tk::TouchItem> m_OutBtn, m_BlkListBtn, m_ShotBtn;
    eng::Ref<Chatting_BlockList> m_pChatting_BlockList;
    eng::Ref<Chatting_Shout> m_pChatting_shout;
    // Rows made (not reused) since the window opened: the flood benchmark reads it.
    int rowsMade = 0;

private:
    void Bind();
    void Leave();
    bool m_bBound = false;
    bool m_bInputDone = false, m_bSubInputDone = false;
    std::string m_SubPlaceholderText, m_InputPlaceholderText;
    int m_messageKey = 0;
};
