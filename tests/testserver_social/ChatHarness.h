#pragma once
// The chat window against the local game server and its socket: the client logged in as the
// fixture player, the socket's scripted players done speaking, the window opened by the top bar's
// chat button and played by taps and typing.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SocketServer.h"
#include "app/TimeManager.h"
#include "engine/Input.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/chat/screens/ChattingPanels.h"
#include "social/chat/screens/Chatting_Window.h"
#include "social/chat/screens/MsgListItem.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/TextInput.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"

class ChatE2E : public StageScreenE2E {
protected:
    static constexpr int64_t kPlayer = 1001;
    static constexpr int32_t kMira = 2006;

    static NetSockets& Socket() { return NetSockets::instance(); }
    testserver::SocketServer& Endpoint() { return server->socket(); }

    // Logs in and lets Mira and Spammer say all they have to say (their scripts run once).
    void LogInAndHear() {
        LogIn();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return Socket().state == NETSTATE::CONNECT && !Endpoint0().loggedIn().empty(); }));
        for (int i = 0; i < 4; ++i) Endpoint().stepPlayers();
        ASSERT_TRUE(RunUntil([] { return !Socket().GuildData.empty() && !Socket().SystemData.empty(); }));
    }
    static testserver::SocketServer& Endpoint0() { return s_server->socket(); }

    // Opens the window with the top bar's chat button on the tab given.
    Chatting_Window* Open(ChattingKind tab = ChattingKind::Chanel) {
        GameData::ChattingTab = int32_t(tab);
        EXPECT_TRUE(Tap(UI().TopUiCont()->object()->Find("RightUI/ChattingBtn")));
        EXPECT_TRUE(RunUntil([] { return Window() != nullptr; }));
        Step(15);
        return Window();
    }
    static Chatting_Window* Window() { return dynamic_cast<Chatting_Window*>(UI().NowUiBase()); }

    // Types into the input at `path` of the window and presses the keyboard's done.
    void Type(const std::string& path, const std::string& text) {
        eng::Object* field = TopPart(path);
        ASSERT_NE(field, nullptr) << path;
        auto* input = field->GetComponent<tk::TextInput>();
        ASSERT_NE(input, nullptr);
        if (!input->selected()) {
            ASSERT_TRUE(Tap(field));
        }
        eng::Input::instance().TypeText(text + "\n");
        Step(4);
    }
    void TypeMessage(const std::string& text) { Type("MsgInputBoxObj/m_InputText", text); }
    void TypeSub(const std::string& text) { Type("MsgInputBoxObj/m_SubInputText", text); }
    static std::string SubText() { return Window()->m_SubInputText->text(); }

    // Frames until the server has more than `before` frames of `kind` from the client, or until a
    // frame would have left (the client paces its frames 0.1 s apart on the wall clock).
    bool SentMore(NETKIND kind, size_t before, bool expectMore = true) {
        for (int i = 0; i < 400; ++i) {
            if (Sent(kind).size() > before) return true;
            if (!expectMore && i >= 100) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return Sent(kind).size() > before;
    }

    bool TapTab(ChattingKind kind) {
        const bool ok = Tap(Window()->tabButton(kind));
        Step(4);
        return ok;
    }

    // The frames of `kind` the client sent to the socket server so far.
    std::vector<testserver::SocketFrameLog> Sent(NETKIND kind) {
        std::vector<testserver::SocketFrameLog> out;
        for (const auto& f : Endpoint().frames())
            if (f.fromClient && f.kind == int32_t(kind)) out.push_back(f);
        return out;
    }

    // A chat packet of lines from `user`, sent `age` before the game clock's now.
    static std::vector<uint8_t> Lines(const std::vector<std::string>& texts, int32_t user = 7001,
                                      eng::TimeSpan age = eng::TimeSpan(0)) {
        NETPACKET body(4096);
        body.InPutByte(static_cast<int32_t>(texts.size()));
        const int64_t ticks = (TimeManager::GameNow() - age).ticks();
        for (const std::string& text : texts) {
            body.InPutByte(user);
            body.InPutByte(uint8_t{1});
            body.InPutByte(std::string("P") + std::to_string(user));
            body.InPutByte(text);
            body.InPutByte(ticks);
        }
        return std::vector<uint8_t>(body.buffer.begin(), body.buffer.begin() + body.DataIndex);
    }
    void Deliver(NETKIND kind, const std::vector<uint8_t>& body) {
        ASSERT_TRUE(Endpoint().sendFrame(kPlayer, int32_t(kind), 0, body));
        Step(6);
    }

    static std::vector<std::string> RowTexts() {
        std::vector<std::string> out;
        for (const eng::Ref<MsgListItem>& row : Window()->m_ChatList) out.push_back(row->ChatData.ViewText());
        return out;
    }
    static bool HasRow(const std::string& part) {
        for (const std::string& t : RowTexts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    static MsgListItem* RowWith(const std::string& part) {
        for (const eng::Ref<MsgListItem>& row : Window()->m_ChatList)
            if (row->ChatData.ViewText().find(part) != std::string::npos) return row.get();
        return nullptr;
    }

    void SetUp() override {
        StageScreenE2E::SetUp();
        // The scripted players step only when a test says (the timer armed at the start runs out
        // before the login is done).
        server->socket().setStepSeconds(0);
        s_server = server.get();
        Chatting_Window::SecretTalkNickSave.clear();
    }
    void TearDown() override {
        s_server = nullptr;
        StageScreenE2E::TearDown();
    }
    inline static testserver::TestServer* s_server = nullptr;
};
