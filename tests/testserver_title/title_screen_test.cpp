// The title screen and the server choice over HTTP against the local game server, driven by taps:
// the status line, the server screens, the refusal of closed servers, the start with its saved
// choice and the join check's answers, and the refresh of a closed server's entry.
#include <algorithm>

#include "TitleFlowHarness.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "screens/title/UI_SelectServer.h"

namespace {

// Adds helpers that read the server screens as the player sees them: text without its colour tag,
// and a hidden level as "-". Tests that loop over cases call TearDown and SetUp at the end of each
// round, so no case sees the settings or popups of the one before, and the last SetUp leaves a
// live client for the framework's own TearDown.
class TitleScreenE2E : public TitleFlowE2E {
protected:
    // Opens the server choice from the title screen; the screen now on top.
    UIBase* OpenChoice() {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed tap is recorded and the caller still gets whatever screen is
        // on top, so callers check the result themselves.
        EXPECT_TRUE(Click(TitleUIControl::kServerButton));
        return UI().NowUiBase();
    }
    // Cuts from the first '>' to the last closing tag. In "<color=#fff>Lv.23</color>" open is 11
    // and close is 17, so 5 characters from position 12 remain: "Lv.23".
    static std::string Plain(const std::string& marked) {
        // "<color=#...>text</color>" → "text"
        const size_t open = marked.find('>');
        const size_t close = marked.rfind("</color>");
        // Text without the markup comes back unchanged. The last condition keeps the unsigned
        // length below from wrapping around when the closing tag is found before the first '>', as
        // in a lone "</color>".
        if (open == std::string::npos || close == std::string::npos || close < open) return marked;
        return marked.substr(open + 1, close - open - 1);
    }
    // One entry per row in screen order, so a test can compare the whole list at once. An empty
    // row, a missing label and an inactive label all read as "-", whatever text a hidden label
    // still holds.
    static std::vector<std::string> Levels(const UI_SelectServer& screen) {
        std::vector<std::string> out;
        for (const auto& row : screen.rows()) {
            const tk::TextMesh* lv = row.get() ? row.get()->m_serverCharLv.get() : nullptr;
            out.push_back(lv && lv->object()->activeSelf() ? Plain(lv->text()) : "-");
        }
        return out;
    }
    size_t Count(const std::string& request) const { return server.requests(request).size(); }
};

}  // namespace

TEST_F(TitleScreenE2E, StatusLineShowsTheTextOfEachFlowState) {
    BootToServerChoice();
    TitleUIControl* screen = TitleScreen();
    ASSERT_NE(screen, nullptr);
    // The text index is the state number plus 14 throughout this test, so state 11 looks for entry
    // 25, the one taken out below.
    EXPECT_EQ(screen->statusLine(), "Choose a server");  // state 7 → TitleText 21
    // State 11's text is missing from this language.
    std::vector<std::pair<int, std::string>> texts(TextData::TitleText.begin(), TextData::TitleText.end());
    // The entries were copied first, since they are put back from that copy after the clear.
    TextData::TitleText.clear();
    for (auto& [index, text] : texts)
        if (index != 25) TextData::TitleText.set(index, text);
    struct Case {
        TITLESTATE state;
        const char* shown;
    };
    // The order matters: the cases share one screen, and those that change nothing expect the line
    // left by the case before. GetServerTime and End keep the text of LoadTableData, and None
    // keeps that of MoreGame.
    const Case cases[] = {
        {TITLESTATE::LoadTableData, "Loading game data"},  // 10 → 24
        {TITLESTATE::GetServerTime, "Loading game data"},  // no text 25: the line stays
        {TITLESTATE::End, "Loading game data"},            // 28 never changes it
        {TITLESTATE::MemberLogin, "Logging in"},           // 12 → 26
        {TITLESTATE::MoreGame, "More games"},              // 27 → 41
        {TITLESTATE::None, "More games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TITLESTATEName(c.state));
        // The state is written directly instead of being reached by the flow, then one frame lets
        // the screen pick it up.
        TitleManager::instance().m_titleState = c.state;
        Step(1);
        EXPECT_EQ(screen->statusLine(), c.shown);
    }
}

TEST_F(TitleScreenE2E, TwoServersOpenTheTwoServerScreenOneOrThreeTheList) {
    struct Case {
        const char* list;  // "" : the local server's own one-server list
        UI_InfoType opened;
    };
    // One and three servers lead to the same screen, so the two-server screen is tied to a count
    // of exactly two and not to "more than one".
    for (const Case& c : {Case{"", UI_InfoType::ServerSelect}, Case{"two_servers.json", UI_InfoType::ServerSelect2},
                          Case{"three_servers.json", UI_InfoType::ServerSelect}}) {
        SCOPED_TRACE(c.list);
        if (*c.list) UseList(c.list);
        BootToServerChoice();
        UIBase* choice = OpenChoice();
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->uiInfoType(), c.opened);
        TearDown();
        SetUp();
    }
}

TEST_F(TitleScreenE2E, AClosedServerIsRefusedWithItsMessageOrTheCountdown) {
    for (const char* msg : {"Closed@$for@$works", "ab"}) {
        SCOPED_TRACE(msg);
        // The first round puts the fixture's own message back in its place; the second swaps in
        // "ab", which brings up the countdown instead. The fixture must contain the message, or
        // replace throws on the position find returns.
        std::string list = ReadList("closed_default.json");
        list.replace(list.find("Closed@$for@$works"), std::string("Closed@$for@$works").size(), msg);
        server.setReply("ServerList", list);
        BootToServerChoice();
        ASSERT_EQ(URLData::serverData.Index, 1);
        // Forgets the requests of the boot, so the empty log checked below covers just the tap and
        // the thirty frames after it.
        server.clearRequests();
        ASSERT_TRUE(Click(TitleUIControl::kStartButton));
        ASSERT_EQ(PopUpManager::instance().get_PopNum(), 1);
        const std::string shown = LastPopupText();
        if (std::string(msg) == "ab") {
            // rfind with position 0 tests the start of the text. The remaining time changes from
            // run to run, so the test only asks that something follows the prefix.
            EXPECT_EQ(shown.rfind("The server opens in ", 0), 0u) << shown;
            EXPECT_GT(shown.size(), std::string("The server opens in ").size()) << shown;
        } else {
            EXPECT_EQ(shown, "Closed for works");
        }
        Step(30);
        EXPECT_EQ(Title(), TITLESTATE::GameLoginWait);
        EXPECT_TRUE(server.requests().empty());
        // The refusal comes before the choice is saved: a closed server does not become the last
        // played one.
        EXPECT_FALSE(platform::Settings::instance().HasKey("LPServer"));
        TearDown();
        SetUp();
    }
}

TEST_F(TitleScreenE2E, StartKeepsThePerServerSettingsOnlyOnTheLastPlayedServerAndSavesTheChoiceFirst) {
    struct Case {
        const char* what;
        int tapRow;  // -1: start on the selection as it came
        int started;
        bool forgotten;
    };
    // Both rounds start with server 2 saved and selected. Starting on it keeps ALCTime; tapping
    // row 0 first makes the start go to server 1, which saves 1 and drops ALCTime.
    const Case cases[] = {{"the last played server", -1, 2, false}, {"another server", 0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseList("three_servers.json");
        URLData::setLastPlayServer(2);
        platform::Settings::instance().SetString("ALCTime", "x");
        // Each request as it leaves, with the saved server at that moment.
        std::vector<int> savedAtRequest;
        NetManager::onRequestPosted = [&savedAtRequest](NetRequest) { savedAtRequest.push_back(URLData::LastPlayServer()); };
        BootToServerChoice();
        ASSERT_EQ(URLData::serverData.Index, 2);
        if (c.tapRow >= 0) {
            auto* list = dynamic_cast<UI_SelectServer*>(OpenChoice());
            ASSERT_NE(list, nullptr);
            // Opening the choice can send the account question, so the tap waits until no request
            // is in flight.
            ASSERT_TRUE(RunUntil([] { return !NetManager::instance().bConnecting; }));
            ASSERT_GT(list->rows().size(), size_t(c.tapRow));
            ServerListItem* row = list->rows()[size_t(c.tapRow)].get();
            ASSERT_TRUE(row && row->m_btn.get());
            Tap(row->m_btn.get()->object());
            EXPECT_EQ(UI().NowUiBase(), TitleScreen());
        }
        // Drops the entries of the boot and of the server choice, so the front one belongs to the
        // first request after the start.
        savedAtRequest.clear();
        ASSERT_TRUE(Click(TitleUIControl::kStartButton));
        // Searches the recorded states and not the current one, since the flow may already have
        // moved past ResourceDown when the condition is looked at.
        ASSERT_TRUE(RunUntil([this] {
            return std::find(titleStates.begin(), titleStates.end(), TITLESTATE::ResourceDown) != titleStates.end();
        }));
        ASSERT_FALSE(savedAtRequest.empty());
        // The second case is what proves the order: if the save came after the first request, the
        // front entry would still be 2 instead of 1.
        EXPECT_EQ(savedAtRequest.front(), c.started);
        EXPECT_EQ(URLData::LastPlayServer(), c.started);
        EXPECT_EQ(platform::Settings::instance().HasKey("ALCTime"), !c.forgotten);
        // Joining is open on every server of this list: no join check went out.
        EXPECT_TRUE(server.requests("SetMemberLogin").empty());
        // The hook holds a reference to this round's vector, so it is taken off before the vector
        // goes out of scope and the next client starts sending.
        NetManager::onRequestPosted = nullptr;
        TearDown();
        SetUp();
    }
}

TEST_F(TitleScreenE2E, TheJoinCheckTakesTheBranchOfItsCode) {
    // `after` is the first state entered after the tap, or the state the flow is still in when
    // none was entered.
    struct Case {
        int code;
        TITLESTATE after;
        PopUpUI popup;
    };
    const Case cases[] = {{0, TITLESTATE::VersionCheck, PopUpUI::None},
                          {105, TITLESTATE::GameLoginWait, PopUpUI::NormalPop},
                          {107, TITLESTATE::GameLoginWait, PopUpUI::GDPR_LeavePop},
                          {999, TITLESTATE::GameLoginWait, PopUpUI::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The loop below rewrites one match at a time and ends because the new text no longer
        // matches. The 14 is the length of the searched text, quotes included.
        std::string list = ReadList("two_servers.json");
        // Joining is closed on both servers: the start asks first.
        for (size_t at; (at = list.find("\"JoinOnOff\": 1")) != std::string::npos;) list.replace(at, 14, "\"JoinOnOff\": 0");
        server.setReply("ServerList", list);
        // The consent is stored up front so its removal can be seen: code 107 erases the key and
        // the other codes leave it.
        platform::Settings::instance().SetInt("GDPR_AgreeKey", 1);
        BootToServerChoice();
        // The account exists (code 0), or the join check answers the fixture's code.
        if (c.code == 0) server.joinAccount(PlatformManager::instance().userID);
        else server.setReply("SetMemberLogin", ReadList("SetMemberLogin_" + std::to_string(c.code) + ".json"));
        server.clearRequests();
        titleStates.clear();
        platform::LogCapture log;
        ASSERT_TRUE(Click(TitleUIControl::kStartButton));
        // Both conditions are needed. The client is also idle before it sends, and the server logs
        // the request before the client has dealt with the reply.
        ASSERT_TRUE(RunUntil([this] { return !server.requests("SetMemberLogin").empty() && !NetManager::instance().bConnecting; }));
        Step(3);
        EXPECT_EQ(RequestNames().front(), "SetMemberLogin");
        // With code 0 the flow keeps running during the wait, so the current state may be past
        // VersionCheck; the first recorded one is compared. The refused codes record no state and
        // fall back to the current one.
        EXPECT_EQ(titleStates.empty() ? Title() : titleStates.front(), c.after);
        EXPECT_EQ(popupbridge::TopPopupKind(), c.popup);
        EXPECT_EQ(platform::Settings::instance().HasKey("GDPR_AgreeKey"), c.code != 107);
        // Compares two booleans, so the log line must appear for 999 and must be absent for the
        // other codes. Codes 0 and 999 both show no popup, which makes this line part of what
        // tells them apart.
        EXPECT_EQ(log.contains(platform::LogLevel::Error, "ResultJoinChkLogin 999 Code Not Define!!"), c.code == 999);
        if (c.code == 105) {
            EXPECT_EQ(LastPopupText(), TextData::PopUpText.get(70));
            ASSERT_TRUE(Click("btn_OK"));
            EXPECT_TRUE(TitleScreen()->gameLoginShown());
        }
        if (c.code == 107) {
            ASSERT_TRUE(Click("btn_OK"));
            EXPECT_TRUE(Main::instance().applicationQuitRequested);
        }
        if (c.code == 999) { EXPECT_TRUE(TitleScreen()->gameLoginShown()); }
        TearDown();
        SetUp();
    }
}

TEST_F(TitleScreenE2E, AChosenClosedServerIsFetchedAgainEveryThirtySeconds) {
    UseList("closed_default.json");
    BootToServerChoice();
    ASSERT_EQ(URLData::serverData.Status, 2);
    const size_t lists = Count("ServerList");
    const int framesPerRefresh = int(TitleUIControl::kCloseUpdateSeconds / kDt);
    // The second round shows that the refresh repeats, and is not a single retry after the boot.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Something else saved meanwhile: the refresh writes the closed server's index again.
        URLData::setLastPlayServer(9);
        // Stops 40 frames short of the interval, where no new list may have been asked for. The
        // next wait allows 80 frames, so the request must come within about 40 frames either side
        // of the due time, which also absorbs the few frames spent between rounds.
        RunUntil([] { return false; }, framesPerRefresh - 40);
        EXPECT_EQ(Count("ServerList"), lists + size_t(round - 1));
        ASSERT_TRUE(RunUntil([&] { return Count("ServerList") == lists + size_t(round); }, 80));
        EXPECT_EQ(URLData::LastPlayServer(), 1);
        ASSERT_TRUE(RunUntil([] { return NetManager::instance().init(); }));
        EXPECT_EQ(URLData::serverData.Index, 1);
    }
}

TEST_F(TitleScreenE2E, FirstOpeningMovesTheChoiceAndAsksTheAccountsOnceThenShowsTheirLevels) {
    UseList("three_servers.json");
    server.setReply("SetMemberCheck", ReadList("SetMemberCheck.json"));
    URLData::setLastPlayServer(3);
    BootToServerChoice();
    ASSERT_EQ(URLData::serverData.Index, 3);
    auto* list = dynamic_cast<UI_SelectServer*>(OpenChoice());
    ASSERT_NE(list, nullptr);
    // Moved to the first open server, which the account question goes to.
    EXPECT_EQ(URLData::serverData.Index, 1);
    // The request must have arrived and its reply been handled before the levels can be read; two
    // more frames let the rows show them.
    ASSERT_TRUE(RunUntil([&] { return Count("SetMemberCheck") == 1 && !NetManager::instance().bConnecting; }));
    Step(2);
    EXPECT_EQ(Levels(*list), (std::vector<std::string>{"Lv.23", "-", "Lv.7"}));
    ASSERT_EQ(list->rows().size(), 3u);
    EXPECT_EQ(Plain(list->rows()[0].get()->m_serverNameText.get()->text()), "North Star");
    EXPECT_TRUE(list->rows()[2].get()->m_newIcon.get()->activeSelf());
    EXPECT_FALSE(list->rows()[0].get()->m_newIcon.get()->activeSelf());

    // Closed without a choice, opened again: nothing is asked, nothing moves.
    ASSERT_TRUE(Click("btn_Out"));
    // Selects the second entry by hand, which is server 2. The first opening moved the choice to
    // 1, so a second move would show up as a change away from 2.
    URLData::serverData = NetManager::instance().serverList()[1];
    list = dynamic_cast<UI_SelectServer*>(OpenChoice());
    ASSERT_NE(list, nullptr);
    Step(10);
    EXPECT_EQ(Count("SetMemberCheck"), 1u);
    EXPECT_EQ(URLData::serverData.Index, 2);
    EXPECT_EQ(Levels(*list), (std::vector<std::string>{"Lv.23", "-", "Lv.7"}));
}

TEST_F(TitleScreenE2E, AClosedRowIsRefusedInTheListButChosenInTheTwoServerScreen) {
    // The list: the closed row keeps the choice as it was and the screen open.
    UseList("closed_default.json");
    BootToServerChoice();
    auto* list = dynamic_cast<UI_SelectServer*>(OpenChoice());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().bConnecting; }));
    const int before = URLData::serverData.Index;
    // Opening the list has already moved the choice off closed server 1. Without this the
    // unchanged index checked after the tap would prove nothing, as the tapped row is that same
    // server.
    ASSERT_NE(before, 1);
    Tap(list->rows()[0].get()->m_btn.get()->object());
    EXPECT_EQ(LastPopupText(), "Closed for works");
    EXPECT_EQ(URLData::serverData.Index, before);
    EXPECT_EQ(UI().NowUiBase(), list);

    // The two-server screen: the alert, and the closed server is chosen all the same.
    ASSERT_TRUE(Click("btn_OK"));
    TearDown();
    SetUp();
    std::string two = ReadList("two_servers.json");
    // Turns the first status 3 in the list into 2, the closed status, which makes the second
    // server the closed one. The 11 is the length of the replaced text.
    two.replace(two.find("\"Status\": 3"), 11, "\"Status\": 2");
    server.setReply("ServerList", two);
    BootToServerChoice();
    auto* pair = dynamic_cast<UI_SelectServer2*>(OpenChoice());
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().bConnecting; }));
    EXPECT_TRUE(pair->m_ServerList[0].get()->selected());
    Tap(pair->m_ServerList[1].get()->m_btn.get()->object());
    ASSERT_EQ(PopUpManager::instance().get_PopNum(), 1);
    EXPECT_EQ(URLData::serverData.Index, 2);
    EXPECT_TRUE(pair->m_ServerList[1].get()->selected());
    EXPECT_FALSE(pair->m_ServerList[0].get()->selected());
    // Both buttons have the same name, so the order counts: the first click answers the alert on
    // top, and the second confirms the server screen beneath it.
    ASSERT_TRUE(Click("btn_OK"));  // the alert
    ASSERT_TRUE(Click("btn_OK"));  // the screen
    EXPECT_EQ(UI().NowUiBase(), TitleScreen());
    // Choosing a closed server does not open it: the start is refused with one popup and the flow
    // stays where it was.
    ASSERT_TRUE(Click(TitleUIControl::kStartButton));
    EXPECT_EQ(Title(), TITLESTATE::GameLoginWait);
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 1);
}

TEST_F(TitleScreenE2E, TheOpenButtonShowsAgainWhileTheSignInViewIsOpenAndTheCloseButtonClosesTheView) {
    ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
    ASSERT_TRUE(RunUntil([] { return Title() == TITLESTATE::PlatformLogin && TitleScreen(); }));
    ASSERT_TRUE(Click(TitleUIControl::kPlatformViewButton));
    // The open button returns on the next frame, not at the tap, so the two checks below see it
    // together with the view's guest button.
    Step(1);
    EXPECT_NE(Button(TitleUIControl::kGuestButton), nullptr) << "the sign-in view is open";
    EXPECT_NE(Button(TitleUIControl::kPlatformViewButton), nullptr) << "a hidden open button shows again";
    ASSERT_TRUE(Click(TitleUIControl::kPlatformViewCloseButton));
    EXPECT_EQ(Button(TitleUIControl::kGuestButton), nullptr);
    EXPECT_NE(Button(TitleUIControl::kPlatformViewButton), nullptr);
    // Closing the view without signing in leaves the flow waiting in the same state, with the open
    // button there for another try.
    EXPECT_EQ(Title(), TITLESTATE::PlatformLogin);
}
