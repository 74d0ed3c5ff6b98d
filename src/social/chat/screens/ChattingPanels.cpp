/*
 * Runs the panels that hang around the chat window: a player popup, the block list with its rows,
 * and the paid shout. Each opens through OpenIn, which hangs it under the live chat window and
 * springs its window part up in scale, and leaves through Close, which shrinks it and then
 * destroys it. Buttons check local state first, then send a request or message, and the reply
 * handlers update shared records. The popup and the rows both work on NetSockets' BlockList, which
 * is keyed by user id, so a change made in one shows when the other is next built.
 */
#include "social/chat/screens/ChattingPanels.h"

#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "net/ChattingData.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/chat/screens/Chatting_Window.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/Tutorial.h"

namespace {

void Toast(const std::string& text) { PopUpManager::instance().addTimePopDialog(text); }

bool TutorialPlaying() { return Tutorial::instance().IsPlayLive(); }

// The refusals of a typed line: empty, or longer than the chat allows (16-bit units).
bool LengthRefused(const std::string& text) {
    // Counted on the text as typed, before any word filter runs, so the limit applies to what the
    // player sees in the input.
    const size_t units = Chatting_Window::Utf16Length(text);
    if (units == 0) {
        Toast(TextData::ChattingUIText.get(0));
        return true;
    }
    if (units > Chatting_Window::kMaxTextUnits) {
        Toast(TextData::ChattingUIText.get(6));
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- shared opening and closing

void ChatPanel::OpenIn(eng::Object* window) {
    // Hung under the chat window, in front of its list and controls: it goes with the window and
    // takes the window's touches while it shows.
    if (eng::Object* root = object()) {
        if (Chatting_Window* chat = Chatting_Window::instance; chat && chat->object()) {
            root->SetParent(chat->object(), false);
            root->transform().setLocalPosition({0.f, 0.f, -100.f});
        } else {
            // Without a chat window the panel stands alone at the depth it would have had as a
            // child: the window sits at -1100 and the panel 100 in front of it, which makes -1200.
            root->transform().setLocalPosition({0.f, 0.f, -1200.f});
        }
    }
    // Stored even when null, because Close reads it to choose between the closing scale and
    // destroying at once.
    m_Window = window;
    if (!window) return;
    // The small scale is set directly as well as given to the animation, so the window cannot show
    // at full size before the first animated step.
    window->transform().setLocalScale(DefineClass::g0_1Vector);
    tk::ScaleTo::Play(window, DefineClass::g0_1Vector, eng::Vector3::one(), kInSeconds, tk::ValueCurve::Spring);
}

void ChatPanel::Close() {
    // Close is called again on each frame of a running tutorial by the panels' Update. Without
    // this guard each call would start the closing scale afresh.
    if (m_bClosing) return;
    m_bClosing = true;
    eng::Object* window = m_Window.get();
    // With no window part there is nothing to animate and no end callback would come, so the panel
    // goes right away.
    if (!window) {
        Destroy();
        return;
    }
    tk::ScaleTo::Play(window, eng::Vector3::one(), eng::Vector3::zero(), kOutSeconds, tk::ValueCurve::Spring, ui::Reply(this, &ChatPanel::Destroy));
}

void ChatPanel::Destroy() {
    // Set here too because Destroy can be called without Close; a later Close then starts no
    // animation on a panel that is going.
    m_bClosing = true;
    if (eng::Object* root = object()) eng::Object::Destroy(root);
}

// ---------------------------------------------------------------- the player popup

void Chatting_UserInfoPop::Initialize(int32_t userId, int32_t, int32_t, int32_t, const std::string& name,
                                      const std::string& guildName, WhisperDelegate whisper) {
    eng::Object* root = object();
    // The parts are looked up and bound on the first call; a repeated call reuses them and only
    // opens the window again with the new player's data.
    if (!m_bInit) {
        m_bInit = true;
        m_UserName = ui::Part<tk::TextMesh>(root, "m_Window/m_UserName");
        BlockText = ui::Part<tk::Sprite>(root, "m_Window/m_BlockBtn/Text");
        m_FriendBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_FriendBtn");
        m_WhisperBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_WhisperBtn");
        m_BlockBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_BlockBtn");
        m_OutBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_OutBtn");
        m_Mask = ui::Part<tk::TouchItem>(root, "m_Mask");
        ui::Bind(m_FriendBtn, this, &Chatting_UserInfoPop::FriendBtn);
        ui::Bind(m_WhisperBtn, this, &Chatting_UserInfoPop::WhisperBtn);
        ui::Bind(m_BlockBtn, this, &Chatting_UserInfoPop::BlockBtn);
        ui::Bind(m_OutBtn, this, &Chatting_UserInfoPop::OutEvent);
        ui::Bind(m_Mask, this, &Chatting_UserInfoPop::OutEvent);
    }
    OpenIn(ui::Node(root, "m_Window"));
    m_nUserID = userId;
    m_sUserName = name;
    m_sGuildName = guildName;
    m_WhisperDel = std::move(whisper);
    ui::SetText(m_UserName, name);
    // Only a player already blocked gets the other caption; otherwise the layout's sprite is left
    // as it is.
    if (NetSockets::instance().Check_BlockUser(userId)) ui::SetSprite(BlockText, kBlockedCaption);
    const std::vector<int64_t>& invited = GameData::InviteBroList;
    // Read once at opening and then kept in step by InviteReceive, so FriendBtn need not search
    // the list. The id is widened because the list holds 64-bit ids.
    m_bInvite = std::find(invited.begin(), invited.end(), int64_t(userId)) != invited.end();
}

void Chatting_UserInfoPop::WhisperBtn() {
    if (m_WhisperDel) m_WhisperDel(m_nUserID, m_sUserName);
    Close();
}

void Chatting_UserInfoPop::BlockBtn() {
    // Players cannot block themselves. The popup stays open after this refusal.
    if (int64_t(m_nUserID) == UserMain::instance().UserID()) {
        Toast(TextData::ChattingUIText.get(8));
        return;
    }
    // The wanted state is worked out from BlockList, which changes only when an answer arrives, so
    // a second tap during the request would just ask for the same thing again.
    if (NetManager::instance().IsPending(NetRequest::SetChatBlc)) return;
    // The button is a toggle: a player on the list sends false (unblock), one not on it sends true
    // (block).
    const bool block = !NetSockets::instance().Check_BlockUser(m_nUserID);
    NetManager::instance().SendSetChatBlock(block, m_nUserID, ui::Reply(this, &Chatting_UserInfoPop::BlockReceive));
}

void Chatting_UserInfoPop::BlockReceive(const JsonValue&) {
    // By the list as it is now: a second answer for the same player undoes nothing twice.
    std::map<int64_t, std::string>& list = NetSockets::instance().BlockList;
    if (auto it = list.find(m_nUserID); it != list.end()) list.erase(it);
    else list[m_nUserID] = m_sUserName;
    Close();
}

void Chatting_UserInfoPop::FriendBtn() {
    // A player invited earlier gets a notice instead of the question, and no request goes out.
    if (m_bInvite) {
        Toast(TextData::BroUIText.get(21));
        return;
    }
    // The invitation is sent from the dialog's reply and only on Yes; any other result leaves the
    // popup as it was.
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", StringFormat(TextData::BroUIText.get(9), m_sUserName),
                                      ui::Reply(this, [](Chatting_UserInfoPop& s, PopResult r, const PopupParam&) {
                                          if (r == PopResult::Yes) s.InvitePopResult();
                                      })));
}

void Chatting_UserInfoPop::InvitePopResult() {
    if (NetManager::instance().IsPending(NetRequest::BroInvite)) return;
    NetManager::instance().SendBroInvite(m_nUserID, ui::Reply(this, &Chatting_UserInfoPop::InviteReceive));
}

void Chatting_UserInfoPop::InviteReceive(const JsonValue&) {
    SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
    Toast(TextData::BroUIText.get(15));
    // The shared list makes the next popup for this player start as invited, while m_bInvite
    // covers this popup, which stays open after the answer.
    GameData::InviteBroList.push_back(m_nUserID);
    m_bInvite = true;
}

// ---------------------------------------------------------------- the block list

void Chatting_BlockList::Start() {
    eng::Object* root = object();
    ScrollArea = ui::Part<tk::ScrollArea>(root, "m_Window/ScrollArea");
    ScrollParent = ui::Part(root, "m_Window/ScrollArea/ScrollParent");
    // The scroll area has to know its content node before CreateBlockUserList hangs rows under it
    // and sets the height.
    if (tk::ScrollArea* a = ScrollArea.get()) a->setContent(ScrollParent.get());
    m_InputText = ui::Part<tk::TextInput>(root, "m_Window/m_InputText");
    m_BlockAddUserBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_BlockAddUserBtn");
    m_OutBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_OutBtn");
    m_Mask = ui::Part<tk::TouchItem>(root, "m_Mask");
    OpenIn(ui::Node(root, "m_Window"));
    ui::Bind(m_BlockAddUserBtn, this, &Chatting_BlockList::BtnEventBlockListAddUser);
    ui::Bind(m_OutBtn, this, &Chatting_BlockList::OutEvent);
    ui::Bind(m_Mask, this, &Chatting_BlockList::OutEvent);
    CreateBlockUserList();
}

void Chatting_BlockList::Update() {
    if (TutorialPlaying()) Close();
}

void Chatting_BlockList::CreateBlockUserList() {
    // The list is rebuilt from nothing each time, so rows close up after an unblock without any
    // being moved. Row objects are destroyed before the references to them are dropped.
    for (const eng::Ref<BlockListItem>& row : m_LisItem)
        if (BlockListItem* r = row.get()) eng::Object::Destroy(r->object());
    m_LisItem.clear();
    int i = 0;
    // BlockList is a map, so rows come in ascending order of user id, not in the order the players
    // were blocked.
    for (const auto& [id, nick] : NetSockets::instance().BlockList) {
        eng::Object* o = tk::Layouts::Instantiate(BlockListItem::kLayout);
        if (!o) break;
        o->setName("Block" + std::to_string(id));
        o->SetParent(ScrollParent.get() ? ScrollParent.get() : object(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        // Rows run downwards from kRowTop: the first at 205, the second at 120, the third at 35.
        o->transform().setLocalPosition({0.f, kRowTop - kRowStep * float(i), -14.f});
        if (auto* row = o->GetComponent<BlockListItem>()) {
            row->SetUI(this, id, nick);
            m_LisItem.emplace_back(row);
        }
        ++i;
    }
    // One row step is added as room at the end: three rows give 3 * 85 + 85 = 340, and an empty
    // list still gives 85.
    if (tk::ScrollArea* a = ScrollArea.get()) a->contentHeight = kRowStep * float(i) + kRowStep;
}

void BlockListItem::SetUI(Chatting_BlockList* owner, int64_t userId, const std::string& nickName) {
    eng::Object* root = object();
    BlockBtn = ui::Part<tk::TouchItem>(root, "BlockBtn");
    BlockText = ui::Part<tk::TextMesh>(root, "BlockText");
    // Kept so that the answer to an unblock can have the whole list rebuilt.
    BlockListUI = owner;
    m_nUserID = userId;
    ui::SetText(BlockText, nickName);
    ui::Bind(BlockBtn, this, &BlockListItem::EventBtnBlock);
}

void BlockListItem::EventBtnBlock() {
    // The same pending request is shared by all rows and the player popup, so one block change is
    // under way at a time.
    if (NetManager::instance().IsPending(NetRequest::SetChatBlc)) return;
    // A row exists only for a blocked player, so it sends false, never a toggle.
    NetManager::instance().SendSetChatBlock(false, m_nUserID, ui::Reply(this, &BlockListItem::BlockReceive));
}

void BlockListItem::BlockReceive(const JsonValue&) {
    NetSockets::instance().BlockList.erase(m_nUserID);
    // The rebuild destroys this row's own object too, so it has to stay the last step here.
    if (Chatting_BlockList* list = BlockListUI.get()) list->CreateBlockUserList();
}

// ---------------------------------------------------------------- the shout panel

void Chatting_Shout::Start() {
    eng::Object* root = object();
    InfoText = ui::Part<tk::TextMesh>(root, "m_Window/InfoText");
    m_InputText = ui::Part<tk::TextInput>(root, "m_Window/m_InputText");
    m_InputLabel = ui::Part<tk::TextMesh>(root, "m_Window/m_InputText/Label");
    m_ShoutBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_ShoutBtn");
    m_outBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_outBtn");
    m_Mask = ui::Part<tk::TouchItem>(root, "m_Mask");
    ui::SetText(InfoText, TextData::ChattingText.get(8));
    OpenIn(ui::Node(root, "m_Window"));
    ui::Bind(m_ShoutBtn, this, &Chatting_Shout::BtnEventShoutChatting);
    ui::Bind(m_outBtn, this, &Chatting_Shout::OutEvent);
    ui::Bind(m_Mask, this, &Chatting_Shout::OutEvent);
}

void Chatting_Shout::Update() {
    // The label is a separate text part and is refreshed from the input each frame.
    if (const tk::TextInput* input = m_InputText.get()) ui::SetText(m_InputLabel, input->text());
    if (TutorialPlaying()) Close();
}

void Chatting_Shout::BtnEventShoutChatting() {
    // The button can still be touched during the 0.2 s closing scale; without this check a second
    // tap would send, and charge for, another shout.
    if (closing()) return;
    // A missing input part counts as empty text and is refused just below.
    const std::string text = m_InputText ? m_InputText->text() : std::string();
    if (LengthRefused(text)) return;
    const std::string filtered = ChattingData::checkWords(text);
    UserMain& user = UserMain::instance();
    const MainState state = Main::instance().mainState;
    // In states past Menu, except FreeCompany, a shortage is reported here by a toast: with a
    // price of 10, 9 is refused and 10 goes on. In the other states the decision is left to
    // checkPlayerPoint.
    if (int(state) > int(MainState::Menu) && state != MainState::FreeCompany &&
        user.playerPoint(MoneyType::GoBell) < kPrice) {
        Toast(StringFormat(TextData::PopUpText.get(3), kPrice, TextData::UserPointText.get(2)));
        return;
    }
    // The server takes the price; its answer sets the new total.
    if (!user.checkPlayerPoint(MoneyType::GoBell, kPrice)) return;
    NetSockets::instance().ShoutMessageSend(filtered);
    Close();
}
