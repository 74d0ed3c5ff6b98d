/*
 * Shows incoming chat lines one at a time in a small box in the lobby. Static hooks let the lobby
 * build the ticker and switch it on or off without including this class. Once started, the ticker
 * subscribes to the socket client, and each accepted line replaces the text and restarts a
 * countdown that Update runs down until the box is hidden.
 */
#include "social/chat/screens/Chatting_LobbyText.h"

#include "app/TimeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/ChattingData.h"
#include "net/NetSockets.h"
#include "screens/lobby/LobbyChatTicker.h"
#include "social/chat/screens/Chatting_Window.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

Chatting_LobbyText* Chatting_LobbyText::instance = nullptr;

namespace {
// The comma expression fills both hooks during static initialisation, and the constant exists only
// to make that happen.
const bool kLobbyTicker = (LobbyChatTicker::build = &Chatting_LobbyText::Build,
                           LobbyChatTicker::enable = &Chatting_LobbyText::EnableRopRightChat, true);
}  // namespace

void Chatting_LobbyText::Build(eng::Object* lobbyRoot) {
    eng::Object* root = tk::Layouts::Node(lobbyRoot, "Chatting_LobbyText", {0.f, -250.f, -2.f});
    eng::Object* ticker = tk::Layouts::Node(root, "ChattingObj");
    tk::Layouts::SpriteNode(ticker, "BoxImgObj", "Common_ListBack", {0.f, 0.f, 0.5f}, 200, 40);
    tk::Layouts::Caption(ticker, "ChattingText", {0.f, 0.f, -0.5f});
    root->AddComponent<Chatting_LobbyText>();
}

void Chatting_LobbyText::EnableRopRightChat(bool on) {
    bRopRightChat = on;
    // Switching on shows nothing by itself; the box returns with the next line. Switching off also
    // zeroes the timer, so shown() turns false and Update has nothing left to count.
    if (on || !instance) return;
    instance->timer = 0.f;
    ui::Show(instance->ChattingObj, false);
}

void Chatting_LobbyText::Start() {
    eng::Object* root = object();
    ChattingObj = ui::Part(root, "ChattingObj");
    BoxImgObj = ui::Part<tk::Sprite>(root, "ChattingObj/BoxImgObj");
    ChattingText = ui::Part<tk::TextMesh>(root, "ChattingObj/ChattingText");
    instance = this;
    Subscribe();
    ui::Show(ChattingObj, false);
}

void Chatting_LobbyText::Subscribe() {
    // The lobby may stand before the socket client is made (a lobby without a login).
    NetSockets* sockets = NetSockets::find();
    // The key doubles as the subscribed flag, so repeated calls add no second handler.
    if (m_key || !sockets) return;
    m_key = sockets->delServerMessage.Add(ui::Reply(this, &Chatting_LobbyText::ShowChatting));
}

void Chatting_LobbyText::OnDestroy() {
    if (m_key)
        if (NetSockets* sockets = NetSockets::find()) sockets->delServerMessage.Remove(m_key);
    m_key = 0;
    // A ticker started later may already have taken the pointer, and it must not be cleared by the
    // older one.
    if (instance == this) instance = nullptr;
}

bool Chatting_LobbyText::shown() const { return ui::Shown(ChattingObj) && timer > 0.f; }

void Chatting_LobbyText::ShowChatting(const ChattingData& line) {
    if (!bRopRightChat) return;
    // A line exactly 300 s old still shows; one 301 s old is dropped.
    if ((TimeManager::GameNow() - line.time).totalSeconds() > kMaxAgeSeconds) return;
    ChattingData shown = line;
    ui::Show(ChattingObj, true);
    ui::SetText(ChattingText, shown.ViewText());
    timer = kShowSeconds;
    if (tk::Sprite* box = BoxImgObj.get()) {
        // Measured after the text is set, so the box fits the new line: a text 120 wide gives a
        // box of 150, with the height unchanged.
        const float width = ChattingText ? ChattingText->localSize().x : 0.f;
        box->SetDimensions(int(width + 30.f), box->height());
    }
    Chatting_Window::Trace("chat ticker: " + shown.ViewText());
}

void Chatting_LobbyText::Update() {
    // Retried each frame until the socket client exists.
    if (!m_key) Subscribe();
    if (timer <= 0.f) return;
    timer -= eng::Engine::instance().deltaTime();
    if (timer <= 0.f) ui::Show(ChattingObj, false);
}
