#pragma once
// One row of the chat window's list: a copy of the line it shows (the socket client's lists reuse
// their slots, so a row keeps its own), its display line and, for guild lines, the time. Touches
// open the sender's player popup, the linked hero's popup, or re-render the line.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "net/ChattingData.h"

namespace eng {
class Object;
}
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class TextLabel;

class MsgListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ChattingUI/MsgListItem";
    static constexpr const char* kUserInfoPopLayout = "UI_RH/ChattingUI/Chatting_UserInfoPop";
    // The time label sits this far left of the text label's right end.
    static constexpr float kTimeOffset = 440.f;  // the row's text starts at x -470

    MsgListItem() = default;
    explicit MsgListItem(ChattingData data) : ChatData(std::move(data)) {}

    void Awake() override;

    void set_Data(const ChattingData& line);
    // A hero linked → its popup; the player's own line → nothing unless a whisper, whose recipient
    // it opens; any other line → its sender's popup.
    void ClickDel();
    // Builds the display line again from the current state and shows it.
    void TextClickDel();
    void UserInfoPopDel(int64_t userId, int32_t level, int32_t frameIdx, int32_t heroIdx, const std::string& name,
                        const std::string& guildName);
    void WhisperDel(int32_t userId, const std::string& name);
    static void WhisperTo(int32_t userId, const std::string& name);

    bool hasHero() const { return ChatData.UnitTableID != 0 && ChatData.UnitEvol != 0; }
    // The measured height of the text label (0 without one).
    float textHeight() const;

    ChattingData ChatData;
    eng::DateTime m_MsgTime;
    eng::Ref<tk::TextMesh> m_MsgText, m_MsgTimeText, m_NickText;
    eng::Ref<TextLabel> m_MsgLabel;
    eng::Ref<tk::TouchItem> m_NickCollider, m_Collider;
    bool ColliderInitFlag = false;

private:
    void Bind();
    bool m_bBound = false;
};
