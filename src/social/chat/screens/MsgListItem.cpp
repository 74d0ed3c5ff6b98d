/*
 * Fills one chat row from a message and routes its touches. set_Data binds the widgets on first
 * use, copies the line, writes its text and, for guild lines, its time, then attaches the touch
 * handlers once. Those handlers read ChatData at the moment of the touch, so a reused row answers
 * for the line it now holds. A touch ends in a hero popup, a player popup or rebuilt text, and the
 * player popup's whisper button comes back through WhisperTo to the open chat window.
 */
#include "social/chat/screens/MsgListItem.h"

#include <string>

#include "app/TimeManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/chat/screens/ChattingPanels.h"
#include "social/chat/screens/Chatting_Window.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"

void MsgListItem::Awake() { Bind(); }

void MsgListItem::Bind() {
    // Awake and set_Data both come here, in either order. Without an object the flag stays clear,
    // so a later call can still bind.
    if (m_bBound || !object()) return;
    m_bBound = true;
    eng::Object* root = object();
    m_MsgText = ui::Part<tk::TextMesh>(root, "m_MsgText");
    m_MsgLabel = ui::Optional<TextLabel>(root, "m_MsgText");
    m_MsgTimeText = ui::Part<tk::TextMesh>(root, "m_MsgTimeText");
    m_NickText = ui::Part<tk::TextMesh>(root, "m_NickText");
    m_NickCollider = ui::Part<tk::TouchItem>(root, "m_NickTr/m_NickCollider");
    m_Collider = ui::Optional<tk::TouchItem>(root, "m_Collider");
}

float MsgListItem::textHeight() const {
    const tk::TextMesh* mesh = m_MsgText.get();
    return mesh ? mesh->localSize().y : 0.f;
}

void MsgListItem::set_Data(const ChattingData& line) {
    Bind();
    // TextClickDel passes the row's own ChatData back in; the address test spares it a copy onto
    // itself.
    if (&line != &ChatData) ChatData = line;
    // By the sender's id, so a script names a player's line.
    if (eng::Object* root = object()) root->setName("Msg" + std::to_string(ChatData.UserID));
    if (TextLabel* label = m_MsgLabel.get()) label->setText(ChatData.ViewText());
    else ui::SetText(m_MsgText, ChatData.ViewText());
    m_MsgTime = ChatData.time;

    const bool guild = ChatData.NetKind == NETKIND::GUILD_MESSAGE;
    ui::Show(m_MsgTimeText, guild);
    if (guild) {
        const eng::DateTime now = TimeManager::GameNow();
        // Age is counted in elapsed days, not calendar dates: a line sent at 23:00 and read at
        // 01:00 is 0 days old and still shows its clock time.
        const int days = (now - m_MsgTime).days();
        std::string shown;
        if (days != 0) {
            shown = StringFormat(TextData::StatInfoText[7], days,
                                 StringFormat(TextData::StatInfoText[0], TextData::TimeText.get(8), TextData::TimeText.get(12)));
        } else {
            const TimeManager* clock = TimeManager::instance();
            // The gap is taken off the stamp before display: with a gap of 3600 seconds, a line
            // stamped 15:00 shows 14:00. Without a TimeManager the stamp is shown unchanged.
            const eng::DateTime local = m_MsgTime.AddSeconds(-(clock ? clock->timeGapSec() : 0.0));
            shown = StringFormat(TextData::StatInfoText[28], local.hour(), local.minute());
        }
        ui::SetText(m_MsgTimeText, shown);
        if (tk::TextMesh* time = m_MsgTimeText.get()) {
            // Must follow the text update above, because the position depends on the new text's
            // width: a label 600 wide puts the time at x = 160.
            const float width = m_MsgText ? m_MsgText->localSize().x : 0.f;
            eng::Vector3 p = time->transform().localPosition();
            p.x = width - kTimeOffset;
            time->transform().setLocalPosition(p);
        }
    }

    // The handlers follow the first line the row showed, and stay when the row is reused.
    if (ColliderInitFlag || !m_Collider) return;
    ColliderInitFlag = true;
    if (hasHero()) {
        m_Collider->AddClick(ui::Reply(this, &MsgListItem::ClickDel));
        return;
    }
    if (static_cast<int64_t>(ChatData.UserID) != UserMain::instance().UserID()) {
        m_Collider->AddClick(ui::Reply(this, &MsgListItem::TextClickDel));
        // The name label is shown only while its width is measured and is hidden again below. The
        // touch area takes that width and moves right by half of it, so a name 120 wide gives an
        // area at x = 60.
        ui::Show(m_NickText, true);
        ui::SetText(m_NickText, ChatData.ViewNickName);
        const float w = m_NickText ? m_NickText->localSize().x : 0.f;
        if (tk::TouchItem* nick = m_NickCollider.get()) {
            ui::Show(nick, true);
            nick->width = w;
            nick->height = 35.f;
            eng::Vector3 p = nick->transform().localPosition();
            p.x = w / 2.f;
            nick->transform().setLocalPosition(p);
            nick->AddClick(ui::Reply(this, &MsgListItem::ClickDel));
        }
        ui::Show(m_NickText, false);
        return;
    }
    m_Collider->AddClick(ui::Reply(this, &MsgListItem::ClickDel));
}

void MsgListItem::ClickDel() {
    if (hasHero()) {
        // The dialog gets only an empty string, so the linked hero is handed over through these
        // two fields, which are set before it is requested.
        GameData::SelectedUnit = nullptr;
        GameData::SelectedUnsummonedUnit = ChatData.UnitTableID;
        PopUpManager::instance().addPopDialog(PopUpUI::UnitPopup, PopupData(std::string()));
        return;
    }
    const bool own = static_cast<int64_t>(ChatData.UserID) == UserMain::instance().UserID();
    const bool whisper = ChatData.NetKind == NETKIND::USER_SECRET_TALK;
    if (own && !whisper) return;
    if (own) UserInfoPopDel(ChatData.FromUserID, 0, 0, 0, ChatData.FromNickName, std::string());
    else UserInfoPopDel(ChatData.UserID, 0, 0, 0, ChatData.NickName, std::string());
}

void MsgListItem::TextClickDel() {
    ChatData.makeChatMsg();
    set_Data(ChatData);
}

void MsgListItem::UserInfoPopDel(int64_t userId, int32_t level, int32_t frameIdx, int32_t heroIdx, const std::string& name,
                                 const std::string& guildName) {
    // A line without a player name opens nothing, and no popup object is created for it.
    if (name.empty()) return;
    eng::Object* o = tk::Layouts::Instantiate(kUserInfoPopLayout);
    if (!o) return;
    auto* pop = o->GetComponent<Chatting_UserInfoPop>();
    if (!pop) return;
    // The row may be gone (reused, its window closed) when the whisper button is touched.
    pop->Initialize(static_cast<int32_t>(userId), level, frameIdx, heroIdx, name, guildName, &MsgListItem::WhisperTo);
    Chatting_Window::Trace("chat popup: " + name);
}

void MsgListItem::WhisperDel(int32_t userId, const std::string& name) { WhisperTo(userId, name); }

void MsgListItem::WhisperTo(int32_t, const std::string& name) {
    Chatting_Window* window = Chatting_Window::instance;
    if (!window) {
        platform::Log::Info("Chatting_Window.instance : is NULL");
        return;
    }
    // Saved before the tab changes, so the new target is already in place when the window handles
    // the switch.
    Chatting_Window::SecretTalkNickSave = name;
    window->set_TabButton(window->tabButton(ChattingKind::SecretTalk));
}
