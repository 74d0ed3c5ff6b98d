#pragma once
// The raid room's chat panel: the room's lines as rows (RealRaidMsgListItem, the newest 30) in a
// scroll area that follows the newest line while the reader is at the end, and the input whose
// done key sends a line to the room.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class TextLabel;
namespace tk {
class ScrollArea;
class TextInput;
class TouchItem;
}  // namespace tk

class RealRaidMsgListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ChattingUI/RealRaidMsgListItem";
    void Awake() override;
    void set_ListItem(const std::string& text);
    float listHei() const { return m_MsgHeight; }
    const std::string& message() const { return m_sMsg; }

    eng::Ref<TextLabel> m_TextLabel;

private:
    void Bind();
    bool m_bBound = false;
    std::string m_sMsg;
    float m_MsgHeight = 0.f;
};

class RealRaidChatting_Window : public eng::Component {
public:
    static constexpr size_t kRowMax = 30;
    // The longest line sent, in characters (code points).
    static constexpr size_t kMaxChars = 60;

    void Awake() override;
    // Clears the panel's callback of the room chat kind.
    void Release();
    // The newest room line as a row (the callback of the room chat kind).
    void ReceiveMessage();
    // The input's line to the room, or the notice of an empty or too long one.
    void SendMessage();

    const std::vector<eng::Ref<RealRaidMsgListItem>>& chatList() const { return m_ChatList; }
    float scrollValue() const;
    void setScrollValue(float value);

    eng::Ref<tk::TouchItem> m_SendBtn;
    eng::Ref<tk::TextInput> m_InputText;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_Tr;

private:
    void Layout();
    std::vector<eng::Ref<RealRaidMsgListItem>> m_ChatList;
    float m_StartY = 0.f;
    float m_BottmY = 0.f;
};

// The count of characters (code points) of UTF-8 text.
size_t Utf8Chars(const std::string& text);
