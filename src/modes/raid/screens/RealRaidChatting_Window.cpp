/*
 * Shows the raid room's chat and sends the player's own lines. An incoming chat event makes
 * ReceiveMessage build one row from the newest line in NetSockets; Layout then stacks the rows
 * again by their measured heights. The scroll position is read before the row is added and moved
 * to the end afterwards only if it was at the end. SendMessage checks the input and passes the
 * line on without adding a row itself. Awake registers the chat callback, and Release has to clear
 * it when the room screen closes.
 */
#include "modes/raid/screens/RealRaidChatting_Window.h"

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "net/ChattingData.h"
#include "net/NetSockets.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/screens/ScreenLayouts.h"

namespace {
constexpr int32_t kEmptyText = 0, kTooLongText = 6;  // ChattingUIText
// The row's label starts at x -150, so this width makes it end at 150 and keeps it centred.
constexpr int kRowWidth = 300;
}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). The euro sign, E2 82 AC,
// counts once: E2 is counted, 82 and AC are skipped.
size_t Utf8Chars(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// ================================================================ row

void RealRaidMsgListItem::Awake() { Bind(); }

// Runs its lookup once, from Awake or from set_ListItem, whichever comes first.
void RealRaidMsgListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_TextLabel = ui::Part<TextLabel>(object(), "m_TextLabel");
}

void RealRaidMsgListItem::set_ListItem(const std::string& text) {
    Bind();
    m_sMsg = text;
    TextLabel* label = m_TextLabel.get();
    if (!label) return;
    label->setText(text);
    // The height is measured after the text is set, because a wrapped line is taller. Without a
    // label it stays 0 and the row takes no room in Layout.
    m_MsgHeight = label->GetHeightSize();
}

// ================================================================ panel

void RealRaidChatting_Window::Awake() {
    eng::Object* r = object();
    m_SendBtn = ui::Part<tk::TouchItem>(r, "m_SendBtn");
    m_InputText = ui::Part<tk::TextInput>(r, "m_InputText");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/m_Tr");
    ui::Bind(m_SendBtn, this, &RealRaidChatting_Window::SendMessage);
    ui::Show(m_SendBtn, false);
    if (tk::TextInput* input = m_InputText.get())
        input->onSubmit = ui::Reply(this, [](RealRaidChatting_Window& me, const std::string&) { me.SendMessage(); });
    NetSockets::instance().AddEventCall(NETKIND::RAID_ROOM_CHATTING, ui::Reply(this, &RealRaidChatting_Window::ReceiveMessage));
    // Half the visible length is the top edge of an area centred on its origin; Layout places the
    // first row there.
    if (tk::ScrollArea* area = m_ScrollArea.get()) m_StartY = area->visibleLength() * 0.5f;
    setScrollValue(1.f);
}

void RealRaidChatting_Window::Release() { NetSockets::instance().AddEventCall(NETKIND::RAID_ROOM_CHATTING, nullptr); }

// The position from 0 to 1. Content that fits the area counts as being at the end, so the first
// lines are followed too.
float RealRaidChatting_Window::scrollValue() const {
    const tk::ScrollArea* area = m_ScrollArea.get();
    if (!area || area->maxScroll() <= 0.f) return 1.f;
    return area->scrollPos() / area->maxScroll();
}

void RealRaidChatting_Window::setScrollValue(float value) {
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->SetScroll(value * area->maxScroll());
}

void RealRaidChatting_Window::ReceiveMessage() {
    const auto& lines = NetSockets::instance().raidChattingList();
    if (lines.empty()) return;
    // Read before the new row grows the content; afterwards the old position would no longer equal
    // the end.
    const float value = scrollValue();
    eng::Object* o = tk::Layouts::Instantiate(RealRaidMsgListItem::kLayout);
    if (!o) return;
    if (eng::Object* parent = m_Tr.get()) o->transform().SetParent(&parent->transform(), false);
    RealRaidMsgListItem* row = o->GetComponent<RealRaidMsgListItem>();
    if (!row) return;
    row->set_ListItem(lines.back());
    m_ChatList.emplace_back(row);
    // Rows arrive one at a time, so dropping a single one, 31 down to 30, is enough to keep the
    // limit.
    if (m_ChatList.size() > kRowMax) {
        if (RealRaidMsgListItem* oldest = m_ChatList.front().get()) eng::Object::DestroyImmediate(oldest->object());
        m_ChatList.erase(m_ChatList.begin());
    }
    Layout();
    if (value >= 1.f) setScrollValue(1.f);
}

// Restacks all rows from the top, since removing the oldest moves the others up. With m_StartY 55
// and row heights 20 and 40, the rows stand at y 55 and 35, m_BottmY ends at 60 and the content
// height is 70.
void RealRaidChatting_Window::Layout() {
    m_BottmY = 0.f;
    for (size_t i = 0; i < m_ChatList.size(); ++i) {
        RealRaidMsgListItem* row = m_ChatList[i].get();
        if (!row) continue;
        row->object()->setName("RealRaidMsgListItem_" + std::to_string(i));
        row->transform().setLocalPosition({0.f, m_StartY - m_BottmY, 0.f});
        m_BottmY += row->listHei();
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = m_BottmY + 10.f;
}

// The length is checked on the text as typed, before checkWords. A refused line stays in the input
// so it can be shortened; only a sent one is cleared.
void RealRaidChatting_Window::SendMessage() {
    tk::TextInput* input = m_InputText.get();
    if (!input) return;
    const std::string text = input->text();
    if (text.empty()) return PopUpManager::instance().addTimePopDialog(TextData::ChattingUIText.get(kEmptyText));
    if (Utf8Chars(text) > kMaxChars) return PopUpManager::instance().addTimePopDialog(TextData::ChattingUIText.get(kTooLongText));
    NetSockets::instance().SendRaidChattingMsg(ChattingData::checkWords(text));
    input->setText("");
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildMsgRow() {
    eng::Object* root = eng::Object::Create("RealRaidMsgListItem");
    eng::Object* text = Layouts::Label(root, "m_TextLabel", {-150.f, 0.f, -0.5f});
    text->AddComponent<TextLabel>()->maxWidth = kRowWidth;
    // Bind looks for m_TextLabel by name, so the label must exist under that name before it runs.
    root->AddComponent<RealRaidMsgListItem>();
    return root;
}

}  // namespace

void RegisterRealRaidChatLayouts() { Layouts::Register(RealRaidMsgListItem::kLayout, &BuildMsgRow); }

namespace {
// The constant exists for its initialiser, which hands the registration function over at start-up.
const bool kLayoutsAdded = AddScreenLayouts("raid/RealRaidChatting_Window", &RegisterRealRaidChatLayouts);
}  // namespace
