/*
 * Runs the chat window: five tabs, one message input, a second input whose meaning depends on the
 * tab, and a list of recycled rows. BringIn picks the saved tab and subscribes to the socket
 * client; Leave undoes that. Picking a tab sets up the inputs and then reloads the list from the
 * socket client's stored lines, while new lines are appended as they arrive. Submitted text only
 * raises a flag, which Update turns into the checks and the send. The current tab is held in
 * m_CurrentTabType and mirrored in GameData, so it outlasts the window.
 */
#include "social/chat/screens/Chatting_Window.h"

#include <charconv>
#include <string>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/chat/screens/ChattingPanels.h"
#include "social/chat/screens/MsgListItem.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

Chatting_Window* Chatting_Window::instance = nullptr;

namespace {

// The position in this table must equal the ChattingKind value: tabButton uses the kind as an
// index into the parts found by these names, and set_Tab compares the index with the current tab.
constexpr const char* kTabNames[Chatting_Window::kTabCount] = {"m_TabChanel", "m_TabLobby", "m_TabSecretTalk",
                                                                "m_TabGuild", "m_TabSystem"};
// The order the touched button is matched in.
constexpr ChattingKind kMatchOrder[] = {ChattingKind::Chanel, ChattingKind::Guild, ChattingKind::SecretTalk,
                                        ChattingKind::Lobby, ChattingKind::System};

void Toast(const std::string& text) { PopUpManager::instance().addTimePopDialog(text); }

// A whole 32-bit number, optionally signed, and nothing else.
bool WholeNumber(const std::string& text, int32_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over by hand.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    // The whole text has to be used up: "+12" gives 12, while "12a", an empty text and a number
    // too large for 32 bits all fail.
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

size_t Chatting_Window::Utf16Length(std::string_view utf8) {
    size_t units = 0;
    // Only the first byte of each character is counted, which gives the UTF-16 length without
    // converting. One ASCII letter, one two-byte letter and one four-byte symbol make 1 + 1 + 2 =
    // 4 units.
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        units += c >= 0xF0 ? 2 : 1;         // four-byte sequences lie past the basic plane
    }
    return units;
}

void Chatting_Window::Bind() {
    // Both Start and BringIn call this, so whichever runs first finds the parts and the other
    // finds them ready.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    for (size_t i = 0; i < kTabCount; ++i) {
        const std::string tab = kTabNames[i];
        m_aTabBtn[i] = ui::Part<tk::TouchItem>(root, tab);
        m_aTabBtnSprite[i] = ui::Part<tk::Sprite>(root, tab + "/Back");
        m_aTabBtnText[i] = ui::Part<tk::TextMesh>(root, tab + "/Text");
    }
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_List = ui::Part(root, "m_Scroll/m_List");
    if (tk::ScrollArea* a = m_Scroll.get()) a->setContent(m_List.get());
    MsgInputBoxObj = ui::Part(root, "MsgInputBoxObj");
    m_InputText = ui::Part<tk::TextInput>(root, "MsgInputBoxObj/m_InputText");
    m_InputLabel = ui::Part<tk::TextMesh>(root, "MsgInputBoxObj/m_InputText/Label");
    m_DefaultText = ui::Part<tk::TextMesh>(root, "MsgInputBoxObj/m_InputText/m_DefaultText");
    m_SubInputText = ui::Part<tk::TextInput>(root, "MsgInputBoxObj/m_SubInputText");
    m_SubInputLabel = ui::Part<tk::TextMesh>(root, "MsgInputBoxObj/m_SubInputText/Label");
    m_SubPlaceholder = ui::Part<tk::TextMesh>(root, "MsgInputBoxObj/m_SubInputText/Placeholder");
    m_OutBtn = ui::Part<tk::TouchItem>(root, "m_OutBtn");
    m_BlkListBtn = ui::Part<tk::TouchItem>(root, "m_BlkListBtn");
    m_ShotBtn = ui::Part<tk::TouchItem>(root, "m_ShotBtn");
}

void Chatting_Window::Start() {
    Bind();
    instance = this;
    for (size_t i = 0; i < kTabCount; ++i) {
        eng::Object* button = ui::ObjectOf(m_aTabBtn[i]);
        // The captured pointer serves only as an identity to compare with the tabs; set_TabButton
        // never reads through it.
        ui::Bind(m_aTabBtn[i], this, [button](Chatting_Window& w) { w.set_TabButton(button); });
    }
    ui::Bind(m_OutBtn, this, &Chatting_Window::OutEvent);
    ui::Bind(m_BlkListBtn, this, &Chatting_Window::BtnEventBlkList);
    ui::Bind(m_ShotBtn, this, &Chatting_Window::BtnEventShot);
    if (tk::TextInput* input = m_InputText.get())
        input->onSubmit = ui::Reply(this, [](Chatting_Window& w, const std::string&) { w.m_bInputDone = true; });
    if (tk::TextInput* input = m_SubInputText.get())
        input->onSubmit = ui::Reply(this, [](Chatting_Window& w, const std::string&) { w.m_bSubInputDone = true; });
}

void Chatting_Window::OnDestroy() {
    // Covers a window destroyed without backPopUp; after an earlier Leave the key is 0 and nothing
    // is removed twice.
    Leave();
    if (instance == this) instance = nullptr;
}

void Chatting_Window::BringIn() {
    UIBase::BringIn();
    Bind();
    instance = this;
    if (eng::Object* root = object()) root->transform().setLocalPosition({0.f, 0.f, -1100.f});
    m_CurrentTabType = GameData::ChattingTab;
    // The saved tab may be the guild's although the player has no guild now. set_TabButton would
    // refuse it and leave the inputs unprepared, so the channel tab is chosen, and saved,
    // beforehand.
    if (m_CurrentTabType == int32_t(ChattingKind::Guild) && UserMain::instance().GuildIdx() == 0) {
        m_CurrentTabType = int32_t(ChattingKind::Chanel);
        GameData::ChattingTab = m_CurrentTabType;
    }
    NetSockets& sockets = NetSockets::instance();
    // A window brought in again without a Leave between would otherwise get each line twice.
    if (m_messageKey) sockets.delServerMessage.Remove(m_messageKey);
    m_messageKey = sockets.delServerMessage.Add(ui::Reply(this, &Chatting_Window::Rec_Chatting));
    // This is a single slot, replaced by assignment, unlike the keyed list of message handlers
    // above.
    sockets.delChanelMove = ui::Reply(this, &Chatting_Window::ChannelMoveSuccess);
    ui::SetText(m_aTabBtnText[0], TextData::NewStageUIText.get(5));
    ui::SetText(m_aTabBtnText[1], TextData::ChattingText.get(9));
    ui::SetText(m_aTabBtnText[2], TextData::ChattingText.get(12));
    ui::SetText(m_aTabBtnText[3], TextData::ChattingText.get(5));
    ui::SetText(m_aTabBtnText[4], TextData::ChattingText.get(13));
    // Called directly because the set_TabButton call below finds the tab already current and
    // returns before its own set_Tab. The pair is needed: this one fills the list, the next one
    // prepares the second input.
    set_Tab();
    set_TabButton(tabButton(static_cast<ChattingKind>(m_CurrentTabType)));
}

void Chatting_Window::Leave() {
    // Uses find, which can give null, because the socket client may not exist when the window
    // goes.
    if (NetSockets* sockets = NetSockets::find()) {
        if (m_messageKey) sockets->delServerMessage.Remove(m_messageKey);
        sockets->delChanelMove = nullptr;
    }
    m_messageKey = 0;
}

void Chatting_Window::backPopUp() {
    UIBase::backPopUp();
    Leave();
}

bool Chatting_Window::Check_BackKeyEvent() {
    // One press removes one panel, the block list before the shout. The panel goes at once,
    // without its closing scale, and clearing the reference lets its button open a new one. True
    // is returned only when neither was open.
    if (Chatting_BlockList* list = m_pChatting_BlockList.get()) {
        list->Destroy();
        m_pChatting_BlockList = nullptr;
        return false;
    }
    if (Chatting_Shout* shout = m_pChatting_shout.get()) {
        shout->Destroy();
        m_pChatting_shout = nullptr;
        return false;
    }
    return true;
}

eng::Object* Chatting_Window::tabButton(ChattingKind kind) const {
    const auto i = static_cast<size_t>(kind);
    // An index outside the tabs, such as a bad saved value, gives null, which set_TabButton
    // ignores.
    return i < kTabCount ? ui::ObjectOf(m_aTabBtn[i]) : nullptr;
}

void Chatting_Window::set_TabButton(eng::Object* button) {
    // Has to come before the search: a tab whose part was not found also yields null and would
    // match a null button.
    if (!button) return;
    ChattingKind kind = ChattingKind::System;
    bool found = false;
    for (ChattingKind k : kMatchOrder)
        if (tabButton(k) == button) {
            kind = k;
            found = true;
            break;
        }
    if (!found) return;
    tk::TextInput* sub = m_SubInputText.get();
    switch (kind) {
        case ChattingKind::Chanel:
            if (sub) sub->setText({});
            m_SubPlaceholderText = StringFormat(TextData::ChattingText.get(3), NetSockets::instance().ChanelPosSave);
            break;
        case ChattingKind::Guild:
            if (UserMain::instance().GuildIdx() == 0) {
                Toast(TextData::PopUpText.get(88));
                // Leaves before anything is changed, so the former tab stays current with its
                // inputs and its saved value.
                return;
            }
            if (sub) sub->setText({});
            m_SubPlaceholderText = GuildManager::instance().myGuildData ? GuildManager::instance().myGuildData->name : "";
            break;
        case ChattingKind::SecretTalk:
            // The last whisper target is put back before set_Tab runs below, because
            // set_DefaultText reads this input to name the target in the message placeholder.
            if (sub) sub->setText(SecretTalkNickSave);
            m_SubPlaceholderText = TextData::ChattingText.get(4);
            break;
        case ChattingKind::Lobby:
        case ChattingKind::System:
            if (sub) sub->setText({});
            m_SubPlaceholderText.clear();
            break;
    }
    // The system tab is read-only: its input box is hidden, and send_Chatting has nothing to send
    // for it.
    ui::Show(MsgInputBoxObj, kind != ChattingKind::System);
    ui::SetText(m_SubPlaceholder, m_SubPlaceholderText);
    // The guild's input only names the guild.
    if (sub) {
        sub->setEnabled(kind != ChattingKind::Guild);
        // Disabling the input is joined by dropping its focus, in case it was being typed in when
        // the guild tab was touched.
        if (kind == ChattingKind::Guild) sub->setSelected(false);
    }
    GameData::ChattingTab = int32_t(kind);
    // Touching the current tab again refreshes the second input and its placeholder but keeps the
    // list, its scroll position and the message being typed.
    if (int32_t(kind) == m_CurrentTabType) return;
    // The list node may have been scrolled in the former tab, so the new tab starts from the
    // resting position.
    if (eng::Object* list = m_List.get()) list->transform().setLocalPosition({0.f, 0.f, 0.f});
    m_CurrentTabType = int32_t(kind);
    set_Tab();
}

void Chatting_Window::set_Tab() {
    for (size_t i = 0; i < kTabCount; ++i)
        ui::SetSprite(m_aTabBtnSprite[i], int32_t(i) == m_CurrentTabType ? "CommonButton_nOn" : "CommonButton_nOff");
    set_DefaultText();
    ChattingListLoad();
}

void Chatting_Window::set_DefaultText() {
    // A half-typed message is dropped on each tab change, and also when a whisper target is
    // submitted, since both come through here.
    if (tk::TextInput* input = m_InputText.get()) input->setText({});
    if (m_CurrentTabType != int32_t(ChattingKind::SecretTalk)) {
        m_InputPlaceholderText = TextData::ChattingUIText.get(0);
        ui::SetText(m_DefaultText, m_InputPlaceholderText);
        return;
    }
    const std::string target = m_SubInputText ? m_SubInputText->text() : std::string();
    // A whisper without a target shows a different prompt, and the saved target is left untouched.
    if (target.empty()) {
        ui::SetText(m_DefaultText, TextData::ChattingUIText.get(1));
        return;
    }
    m_InputPlaceholderText = StringFormat(TextData::ChattingUIText.get(2), TextData::UI_Orange(target));
    ui::SetText(m_DefaultText, m_InputPlaceholderText);
    // Remembered so that the name is back in the second input when the player returns to this tab.
    SecretTalkNickSave = target;
}

void Chatting_Window::ChattingListLoad() {
    for (const eng::Ref<MsgListItem>& ref : m_ChatList)
        if (MsgListItem* row = ref.get()) eng::Object::Destroy(row->object());
    m_ChatList.clear();
    NetSockets::ChatList& lines = NetSockets::instance().GetListData(static_cast<ChattingKind>(m_CurrentTabType));
    // Lines are added oldest first. With more lines than kMaxRows, CreateChattingObj reuses the
    // oldest rows, so the newest kMaxRows lines remain. Positions are worked out once, after the
    // last row.
    for (size_t i = 0; i < lines.size(); ++i) CreateChattingObj(lines[i]);
    SetChattingListPosition();
}

void Chatting_Window::CreateChattingObj(const ChattingData& line) {
    MsgListItem* row = nullptr;
    // At the limit the oldest row is taken from the front, given the new line and put at the back,
    // which keeps m_ChatList ordered from oldest to newest without making an object.
    if (m_ChatList.size() >= kMaxRows) {
        row = m_ChatList.front().get();
        m_ChatList.erase(m_ChatList.begin());
    }
    // Reached while the list is still growing, or when the oldest reference no longer had a row
    // behind it.
    if (!row) {
        eng::Object* o = tk::Layouts::Instantiate(MsgListItem::kLayout);
        if (!o) return;
        row = o->GetComponent<MsgListItem>();
        if (!row) {
            eng::Object::Destroy(o);
            return;
        }
        // Counts rows that were really made; reused ones do not add to it.
        ++rowsMade;
    }
    row->object()->SetParent(m_List.get() ? m_List.get() : object(), false);
    row->transform().setLocalScale(eng::Vector3::one());
    // The text goes in before SetChattingListPosition runs, because that reads the row's height.
    row->set_Data(line);
    m_ChatList.push_back(row);
}

void Chatting_Window::SetChattingListPosition() {
    float sum = 0.f;
    // Walks from the newest row to the oldest, stacking upwards, since row heights differ. If the
    // newest is 30 high and the one before it 50, they sit at 30 and 80 plus one and two gaps,
    // both less kListBottom.
    for (auto it = m_ChatList.rbegin(); it != m_ChatList.rend(); ++it) {
        MsgListItem* row = it->get();
        if (!row) continue;
        sum += row->textHeight() + kRowGap;
        row->transform().setLocalPosition({0.f, sum - kListBottom, 0.f});
    }
    if (tk::ScrollArea* a = m_Scroll.get()) a->contentHeight = sum + kListExtra;
}

void Chatting_Window::Rec_Chatting(const ChattingData& line) {
    // The guild tab takes guild messages only, so lines of another kind do not enter its list.
    if (m_CurrentTabType == int32_t(ChattingKind::Guild) && line.NetKind != NETKIND::GUILD_MESSAGE) return;
    CreateChattingObj(line);
    SetChattingListPosition();
    // The check on onTrace avoids building the row's text when nobody listens.
    if (onTrace && !m_ChatList.empty())
        if (MsgListItem* row = m_ChatList.back().get()) Trace("chat row: " + row->ChatData.ViewText());
}

void Chatting_Window::Update() {
    // The submit callbacks only set flags, so sending happens here, once per frame at most, and
    // the flag is cleared first.
    if (m_bInputDone) {
        m_bInputDone = false;
        check_ChattingGoods();
    }
    if (m_bSubInputDone) {
        m_bSubInputDone = false;
        // A submit in the second input means a new whisper target on the secret tab and a channel
        // number on the channel tab; on other tabs it has no effect.
        if (m_CurrentTabType == int32_t(ChattingKind::SecretTalk)) set_DefaultText();
        else if (m_CurrentTabType == int32_t(ChattingKind::Chanel)) ChanelMove();
    }
    // The typed texts over their placeholders.
    static const std::string kNone;
    const std::string& typed = m_InputText ? m_InputText->text() : kNone;
    ui::SetText(m_InputLabel, typed);
    ui::Show(m_DefaultText, typed.empty());
    const std::string& sub = m_SubInputText ? m_SubInputText->text() : kNone;
    ui::SetText(m_SubInputLabel, sub);
    ui::Show(m_SubPlaceholder, sub.empty());
    // OutEvent acts on the UI manager's current screen rather than on this object, so it is called
    // only while this window is running and is that screen.
    if (Tutorial::instance().IsPlayLive() && isRun() && UIManager::instance().NowUiBase() == this) OutEvent();
}

void Chatting_Window::check_ChattingGoods() {
    UserMain& user = UserMain::instance();
    const std::string sub = m_SubInputText ? m_SubInputText->text() : std::string();
    // Stops a whisper to oneself. This and the level refusal below both leave the typed message in
    // the input.
    if (sub == user.playerNickName()) {
        Toast(TextData::ChattingUIText.get(7));
        return;
    }
    if (user.playerLv() < kMinLevel) {
        Toast(StringFormat(TextData::PopUpText.get(4), kMinLevel));
        return;
    }
    send_Chatting();
}

void Chatting_Window::send_Chatting() {
    tk::TextInput* input = m_InputText.get();
    const std::string text = input ? input->text() : std::string();
    // The limit is checked on the typed text, and only then are the words filtered. A refused text
    // stays in the input so the player can shorten it.
    const size_t units = Utf16Length(text);
    if (units == 0) {
        Toast(TextData::ChattingUIText.get(0));
        return;
    }
    if (units > kMaxTextUnits) {
        Toast(TextData::ChattingUIText.get(6));
        return;
    }
    const std::string filtered = ChattingData::checkWords(text);
    NetSockets& sockets = NetSockets::instance();
    switch (static_cast<ChattingKind>(m_CurrentTabType)) {
        case ChattingKind::Chanel: sockets.ChattingMessageSend(NETKIND::CHANEL_MESSAGE, filtered); break;
        case ChattingKind::Lobby: sockets.ChattingMessageSend(NETKIND::LOBBY_CHANEL_MESSAGE, filtered); break;
        case ChattingKind::SecretTalk:
            // Taken from the input again at sending time, because the target may have been edited
            // without being submitted.
            SecretTalkNickSave = m_SubInputText ? m_SubInputText->text() : std::string();
            sockets.SendSecretMessage(SecretTalkNickSave, filtered);
            break;
        case ChattingKind::Guild: sockets.ChattingMessageSend(NETKIND::GUILD_MESSAGE, filtered); break;
        case ChattingKind::System: return;
    }
    // Cleared only after a send, so the next message starts empty.
    if (input) input->setText({});
}

void Chatting_Window::ChanelMove() {
    tk::TextInput* sub = m_SubInputText.get();
    if (!sub || sub->text().empty()) return;
    int32_t channel = 0;
    // Text that is not a whole number is ignored and stays in the input; it is cleared only once a
    // request has been sent.
    if (!WholeNumber(sub->text(), channel)) return;
    NetSockets::instance().SendChanelMove(channel);
    sub->setText({});
}

void Chatting_Window::ChannelMoveSuccess() {
    // Other tabs use the same placeholder for something else. They need no update, because
    // set_TabButton reads the new channel when the player comes back.
    if (m_CurrentTabType != int32_t(ChattingKind::Chanel)) return;
    m_SubPlaceholderText = StringFormat(TextData::ChattingText.get(3), NetSockets::instance().ChanelPosSave);
    ui::SetText(m_SubPlaceholder, m_SubPlaceholderText);
}

void Chatting_Window::OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void Chatting_Window::BtnEventBlkList() {
    // A further touch makes no second panel while the reference still holds one.
    if (m_pChatting_BlockList) return;
    eng::Object* o = tk::Layouts::Instantiate(Chatting_BlockList::kLayout);
    if (!o) return;
    // Only the reference is kept here, for the back key and the check above; the panel's own Start
    // hangs it under this window and scales it in.
    m_pChatting_BlockList = o->GetComponent<Chatting_BlockList>();
    Trace("chat panel: block list");
}

void Chatting_Window::BtnEventShot() {
    // Shouting needs the same level as an ordinary message, and it is checked before the panel is
    // made, so the player is told before typing anything.
    if (UserMain::instance().playerLv() < kMinLevel) {
        Toast(StringFormat(TextData::PopUpText.get(4), kMinLevel));
        return;
    }
    if (m_pChatting_shout) return;
    eng::Object* o = tk::Layouts::Instantiate(Chatting_Shout::kLayout);
    if (!o) return;
    m_pChatting_shout = o->GetComponent<Chatting_Shout>();
    Trace("chat panel: shout");
}
