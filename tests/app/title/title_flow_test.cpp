// The title flow's states, waits and answers, driven by hand.
#include "TitleHarness.h"

#include "net/NetSockets.h"
#include "net/SocketData.h"
#include "platform/NativeActivity.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "platform/Settings.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/PopupRecord.h"

namespace {

// These are the states one setState(Init) walks through by itself. PlatformLogin comes last
// because there the flow stops and waits for a sign-in.
const std::vector<std::string> kToSignIn = {"Init", "MoreGame", "GameAgree", "GDPR", "PlatformLogin"};

// States entered from the start-button wait to the end of the title. MemberLogin stands twice
// because the test below first answers the login with 105: the join that follows leads to a second
// login.
const std::vector<std::string> kFromStart = {
    "GameLoginWait", "VersionCheck", "ResourceDown", "ResourceLoad", "LoadTableData", "GetServerTime",
    "MemberLogin", "MemberLogin", "UserInfo_PmtMtrList", "UserInfo_EtcItLst", "UserInfo_UpMtrList",
    "UserInfo_MonList", "UserInfoResult", "GetMissionData", "GetEventData", "GetPostData", "GetChatBlc",
    "GetGuildData", "GetBroData", "GetNotice", "End"};

// A reply carrying nothing but its result code, for answers where the code alone decides the next
// step.
JsonValue Code(int32_t code) { return JsonValue{{"ResultCode", code}}; }

}  // namespace

TEST_F(TitleByHand, NormalStartWalksEveryStateInOrder) {
    Title().setState(TITLESTATE::Init);
    EXPECT_EQ(Names(), kToSignIn);
    states.clear();

    // The recorded states were cleared just before, so the second list begins with the wait for
    // the start button and holds nothing from the sign-in half.
    WaitForStart();
    Start(OpenServer());
    Answer("GetVersion");
    AnswerTables();
    ASSERT_EQ(Title().state(), TITLESTATE::MemberLogin);
    EXPECT_FALSE(TutoManager::instance().LodingChkFlag);
    // 105 makes the title ask for a join, and the accepted join (0) makes it log in again. Only
    // the second login reply carries the account id and session that are checked below, so the
    // three answers must come in this order.
    Answer("SetMemberLogin", Code(105));
    Answer("SetMemberJoin", Code(0));
    Answer("SetMemberLogin", JsonValue{{"ResultCode", 0}, {"UserID", 77}, {"SessionID", "s-77"}});
    AnswerAll();

    EXPECT_EQ(Names(), kFromStart);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(UserMain::instance().UserID(), 77);
    EXPECT_EQ(URLData::SessionID, "s-77");
    // The socket connects to the chosen server's socket address with the account's id.
    EXPECT_EQ(NetSockets::instance().connectedUserIds(), std::vector<int32_t>{77});
    EXPECT_EQ(NetSockets::instance().UserID, 77);
    EXPECT_NE(NetSockets::instance().state, NETSTATE::NONE);
    // After the end state no request may be left waiting for an answer.
    EXPECT_TRUE(Next().empty());
}

// Runs GameAgree for three language and saved-value pairs. Without the popup the flow runs on to
// PlatformLogin inside setState; with it the flow rests in GameAgree until the popup is answered.
TEST_F(TitleByHand, TermsPopupOnlyInKoreanWithoutTheSavedAgreement) {
    struct Case {
        const char* name;
        SupportLanguage language;
        int saved;  // -1: never saved
        bool popup;
    };
    const Case cases[] = {
        {"Korean, never agreed", SupportLanguage::ko, -1, true},
        {"Korean, agreed before", SupportLanguage::ko, 1, false},
        {"English", SupportLanguage::en, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // googletest has already run SetUp for this test and runs TearDown after it, so each case
        // closes the current world first and opens a new one. That order keeps the calls paired.
        TearDown();
        SetUp();
        Main::instance().language = c.language;
        // -1 leaves the key out altogether, which is a different case from a stored value.
        if (c.saved >= 0) platform::Settings::instance().SetInt("GA", c.saved);
        // The title screen opens after the step, so it must not exist while the popup waits.
        TITLESTATE whenScreenOpened = TITLESTATE::None;
        // This replaces the state hook, so it has to record the states itself. It also notes the
        // first state at whose entry the title screen already existed.
        TitleManager::onStateEntered = [&](TITLESTATE s) {
            states.push_back(s);
            if (whenScreenOpened == TITLESTATE::None && UIManager::instance().FindUIBase(UI_InfoType::TitleUI))
                whenScreenOpened = s;
        };
        Title().setState(TITLESTATE::GameAgree);
        EXPECT_NE(UIManager::instance().FindUIBase(UI_InfoType::TitleUI), nullptr);
        // None means that no state entry so far saw the screen, although it is there once setState
        // has returned. The check has to come before the popup is answered, because the answer
        // enters further states with the screen already open.
        EXPECT_EQ(whenScreenOpened, TITLESTATE::None);
        const std::vector<size_t> agree = PopupsOf(PopUpUI::AgreePop);
        // An assertion rather than an expectation, since agree[0] is used below and must exist.
        ASSERT_EQ(agree.size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(Title().state(), TITLESTATE::GameAgree);
            ASSERT_TRUE(PopupRecord::Current().answer(agree[0], PopResult::OK));
            EXPECT_EQ(platform::Settings::instance().GetInt("GA", 0), 1);
        }
        EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);
    }
}

// Covers both ways past MoreGame when no list arrives: at once on a first start, and by running
// out of time on a later one. The second part depends on the key that the first part stored.
TEST_F(TitleByHand, FirstStartSkipsTheMoreGamesWaitLaterStartsWaitFiveSeconds) {
    // First start ever: the key is stored and the flow goes on with no popup.
    Title().setState(TITLESTATE::MoreGame);
    EXPECT_EQ(platform::Settings::instance().GetInt("FirstRunAppKey", 0), 1);
    EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);

    // A later start waits for the list, up to 5 s of frame time.
    Title().setState(TITLESTATE::MoreGame);
    EXPECT_EQ(Title().state(), TITLESTATE::MoreGame);
    // Four frames of 1 s make 4 s, which is still below the limit, so the state must hold.
    for (int i = 0; i < 4; ++i) {
        eng::Engine::instance().Step(1.f);
        Title().check_MoreGameDataLoad();
    }
    EXPECT_EQ(Title().state(), TITLESTATE::MoreGame);
    // The fifth frame brings the wait to exactly 5 s, and that is already enough to go on.
    eng::Engine::instance().Step(1.f);
    Title().check_MoreGameDataLoad();
    EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);

    // The waited time survives a restart: the next pass moves on at its first check.
    Title().setState(TITLESTATE::MoreGame);
    // A hundredth of a second suffices because the 5 s already waited were not set back when the
    // state was entered again.
    eng::Engine::instance().Step(0.01f);
    Title().check_MoreGameDataLoad();
    EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);
    EXPECT_TRUE(PopupsOf(PopUpUI::MoreGamePopControl).empty());
}

TEST_F(TitleByHand, MoreGamesPopupNeedsTwelveGamesAndOpensOncePerRun) {
    // Marks this as a later start. Without the key the state would pass at once and never look at
    // the list.
    platform::Settings::instance().SetInt("FirstRunAppKey", 1);
    PlatformManager& bridge = PlatformManager::instance();
    // Plays the part of a finished list load: it fills the keys and the package-to-image map with
    // the given number of games, then raises the flag that marks the load as complete. Both
    // containers are cleared first so that counts from an earlier call don't add up.
    auto loadList = [&bridge](size_t games) {
        bridge.moreGameKeyList.clear();
        bridge.moreGameList.clear();
        for (size_t i = 0; i < games; ++i) {
            bridge.moreGameKeyList.push_back("game" + std::to_string(i));
            bridge.moreGameList["pkg" + std::to_string(i)] = "img" + std::to_string(i);
        }
        bridge.m_bMoreGameLoadCom = true;
    };

    // One game short of the limit: the list is complete, yet the flow goes on without a popup.
    loadList(11);
    Title().setState(TITLESTATE::MoreGame);
    Title().check_MoreGameDataLoad();
    EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);
    EXPECT_TRUE(PopupsOf(PopUpUI::MoreGamePopControl).empty());

    loadList(12);
    Title().setState(TITLESTATE::MoreGame);
    Title().check_MoreGameDataLoad();
    const std::vector<size_t> pops = PopupsOf(PopUpUI::MoreGamePopControl);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_TRUE(Title().m_bMakeMoreGamePop);
    // Opening the popup takes one entry out of the map: of pkg0 to pkg11, pkg0 goes and 11 remain.
    EXPECT_EQ(bridge.moreGameList.size(), 11u);
    EXPECT_EQ(bridge.moreGameList.count("pkg0"), 0u);
    EXPECT_EQ(Title().state(), TITLESTATE::MoreGame);
    ASSERT_TRUE(PopupRecord::Current().answer(pops[0], PopResult::OK));
    EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);

    // Once opened in this run it never opens again, and the list is not even asked for.
    loadList(12);
    // With the flag down, a flow that waited for the list would stay in MoreGame. Reaching
    // PlatformLogin therefore shows that the wait was skipped.
    bridge.m_bMoreGameLoadCom = false;
    Title().setState(TITLESTATE::Init);
    EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);
    // The record keeps answered popups too, so the one counted here is the popup from before.
    EXPECT_EQ(PopupsOf(PopUpUI::MoreGamePopControl).size(), 1u);
    EXPECT_EQ(bridge.moreGameKeyList.size(), 12u);
}

TEST_F(TitleByHand, ConsentPopupForEuOrUnknownCountriesWithoutTheSavedConsent) {
    struct Case {
        const char* country;
        int saved;  // -1: never saved
        bool popup;
    };
    // An EU country and an unknown one ask for consent, a country outside the EU does not, and a
    // saved consent silences the popup for an EU country.
    const Case cases[] = {{"DE", -1, true}, {"", -1, true}, {"us", -1, false}, {"fr", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("country '") + c.country + "'");
        TearDown();
        SetUp();
        // The device itself answers the country (an empty one too).
        NativeBinding::s_country.clear();
        // The country is set before the activity is handed over, because the move leaves the local
        // pointer empty.
        auto device = std::make_unique<platform::DesktopActivity>();
        device->country = c.country;
        platform::NativeActivity::SetCurrent(std::move(device));
        if (c.saved >= 0) platform::Settings::instance().SetInt("GDPR_AgreeKey", c.saved);
        Title().setState(TITLESTATE::GDPR);
        EXPECT_EQ(PopupsOf(PopUpUI::GDPR_AgreePop).size(), c.popup ? 1u : 0u);
        EXPECT_EQ(Title().state(), c.popup ? TITLESTATE::GDPR : TITLESTATE::PlatformLogin);
        // The flag does not simply follow the popup: "fr" with a saved consent opens none and
        // still counts as an EU country.
        EXPECT_EQ(GameData::bEU_Country, c.popup || c.saved == 1);
    }
}

// Tries the two versions on either side of the limit. Both replies must store the market and terms
// addresses; only 50 may lead on to the tables.
TEST_F(TitleByHand, VersionFiftyPassesFiftyOneForcesTheUpdate) {
    for (int version : {50, 51}) {
        SCOPED_TRACE(version);
        TearDown();
        SetUp();
        Title().setState(TITLESTATE::VersionCheck);
        Answer("GetVersion", JsonValue{{"ResultCode", 0}, {"Version", version}, {"MktUrl", "market://x"}, {"TermsUrl", "t://y"}});
        EXPECT_EQ(URLData::MarketURL, "market://x");
        EXPECT_EQ(URLData::TermsUrl, "t://y");
        if (version == 50) {
            // One reply carries the flow through the resource states as far as LoadTableData,
            // whose first request is the reference time.
            EXPECT_EQ(Title().state(), TITLESTATE::LoadTableData);
            EXPECT_EQ(Next(), "GetReferenceDBTime");
            continue;
        }
        EXPECT_EQ(Title().state(), TITLESTATE::VersionCheck);
        EXPECT_TRUE(Next().empty());
        const auto& all = PopupRecord::Current().requests();
        ASSERT_EQ(all.size(), 1u);
        ASSERT_TRUE(all[0].data);
        EXPECT_EQ(all[0].data->oriType(), PopupType::Choise);
        // Yes both opens the market page taken from the reply and asks the application to quit.
        ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::Yes));
        EXPECT_EQ(eng::Application::openedURLs, std::vector<std::string>{"market://x"});
        EXPECT_TRUE(Main::instance().applicationQuitRequested);
    }
}

// Three refusals of the same login, each in a new world: one ends the game after its notice, one
// sends the client back to Init, and an unknown code ends in the error popup.
TEST_F(TitleByHand, LoginAnswers) {
    // 107: the consent is forgotten and the leave notice quits.
    platform::Settings::instance().SetInt("GDPR_AgreeKey", 1);
    Title().setState(TITLESTATE::MemberLogin);
    Answer("SetMemberLogin", Code(107));
    EXPECT_FALSE(platform::Settings::instance().HasKey("GDPR_AgreeKey"));
    const std::vector<size_t> leave = PopupsOf(PopUpUI::GDPR_LeavePop);
    ASSERT_EQ(leave.size(), 1u);
    // The notice alone must not quit; only its answer does.
    EXPECT_FALSE(Main::instance().applicationQuitRequested);
    ASSERT_TRUE(PopupRecord::Current().answer(leave[0], PopResult::OK));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);

    // 109: the blocked notice, whose answer resets the client to Init.
    TearDown();
    SetUp();
    Title().setState(TITLESTATE::MemberLogin);
    Answer("SetMemberLogin", Code(109));
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    // The state is set by hand so that the change back to Init can be seen.
    Main::instance().mainState = MainState::Title;
    ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::OK));
    EXPECT_EQ(Main::instance().mainState, MainState::Init);
    EXPECT_FALSE(Main::instance().applicationQuitRequested);

    // Any other code: the error popup instead of a frozen title.
    TearDown();
    SetUp();
    Title().setState(TITLESTATE::MemberLogin);
    Answer("SetMemberLogin", Code(42));
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    ASSERT_TRUE(PopupRecord::Current().requests()[0].data);
    EXPECT_EQ(PopupRecord::Current().requests()[0].data->title(), "ERROR");
    // The text has to name the step that failed, and no request may follow by itself.
    EXPECT_NE(PopupRecord::Current().requests()[0].data->subtext().find("MemberLogin"), std::string::npos);
    EXPECT_TRUE(Next().empty());
    ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::OK));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
}

TEST_F(TitleByHand, JoinRefusedShowsTheResultCodeAndStays) {
    Title().setState(TITLESTATE::MemberLogin);
    Answer("SetMemberLogin", Code(105));
    const NetRecorder::Request* join = Net().nextPending();
    ASSERT_TRUE(join);
    EXPECT_EQ(NetRequestName(join->type), "SetMemberJoin");
    // Payload values are JSON text, so an empty nickname arrives as two quote characters. If the
    // key were missing the flag would stay false, so this checks that the field is sent as well as
    // empty.
    bool emptyNick = false;
    for (const auto& [key, value] : join->payload)
        if (key == "NickName") emptyNick = value == "\"\"";
    EXPECT_TRUE(emptyNick);
    Answer("SetMemberJoin", Code(103));
    EXPECT_EQ(Title().state(), TITLESTATE::MemberLogin);
    EXPECT_TRUE(Next().empty());
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    EXPECT_EQ(PopupRecord::Current().requests()[0].kind, PopUpManager::RequestKind::Alert);
}

// Levels 3 and 4 lie on either side of the limit. At 3 the flow goes straight to "Adv"; at 4 it
// asks for the parties first and then goes to the same request.
TEST_F(TitleByHand, PartyIsAskedOnlyAboveLevelThreeWithAnEmptyNormalParty) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        // The flow is entered after the login here, so the account id that a login reply would
        // bring is set by hand.
        UserMain::instance().UserID(77);
        Title().setState(TITLESTATE::UserInfoResult);
        JsonValue info = Fixture("GetUserInfo");
        info["UserInfo"]["UserLv"] = level;
        Answer("GetUserInfo", info);
        if (level == 4) {
            ASSERT_EQ(Next(), "GetMonParties");
            const NetRecorder::Request* party = Net().nextPending();
            bool typeTwo = false;
            for (const auto& [key, value] : party->payload)
                if (value == "2") typeTwo = true;
            EXPECT_TRUE(typeTwo);
            Answer("GetMonParties");
        }
        EXPECT_EQ(Next(), "Adv");
    }
}

TEST_F(TitleByHand, FailingBridgeInitIsRetriedThreeTimesThenStops) {
    int calls = 0;
    Title().initBridge = [&calls](std::function<void(bool, const std::string&)> answer) {
        ++calls;
        answer(false, "no bridge");
    };
    Title().setState(TITLESTATE::Init);
    // The first attempt does not count as a retry, hence the added one.
    EXPECT_EQ(calls, 1 + TitleManager::kMaxInitRetries);
    EXPECT_EQ(Title().state(), TITLESTATE::Init);
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    ASSERT_TRUE(PopupRecord::Current().requests()[0].data);
    EXPECT_EQ(PopupRecord::Current().requests()[0].data->title(), "ERROR");

    // A bridge that comes up on the second try goes on.
    TearDown();
    SetUp();
    calls = 0;
    // Fails once and then succeeds: the first call compares 1 > 1, the second 2 > 1.
    Title().initBridge = [&calls](std::function<void(bool, const std::string&)> answer) { answer(++calls > 1, ""); };
    Title().setState(TITLESTATE::Init);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Title().state(), TITLESTATE::PlatformLogin);
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
}

TEST_F(TitleByHand, RestartKeepsTheInstanceAndDropsRepliesOfTheEarlierPass) {
    // This pass also stores the first-start key, which is why the pass after the restart stops in
    // MoreGame.
    Title().setState(TITLESTATE::Init);
    // A value that is neither zero nor the limit, so a reset by the restart would show.
    Title().m_fWaitMoreGameRunTime = 3.f;
    TitleManager* before = &Title();
    Title().setState(TITLESTATE::VersionCheck);
    ASSERT_EQ(Next(), "GetVersion");
    Main::instance().restartGame(false);
    EXPECT_EQ(&TitleManager::instance(), before);
    EXPECT_EQ(Title().m_fWaitMoreGameRunTime, 3.f);

    // The new pass starts (no first start now: it waits for the list); the late version reply
    // of the old pass moves nothing.
    Title().setState(TITLESTATE::Init);
    ASSERT_EQ(Title().state(), TITLESTATE::MoreGame);
    ASSERT_EQ(Next(), "GetVersion");
    // In a running pass this version would lead on to the tables. Here the request belongs to the
    // pass before the restart, so neither the state nor the request queue may move.
    Net().deliverNext(JsonValue{{"ResultCode", 0}, {"Version", 50}});
    EXPECT_EQ(Title().state(), TITLESTATE::MoreGame);
    EXPECT_TRUE(Next().empty());
}

TEST_F(TitleByHand, StartButtonRecordsTheServerAndAsksLoginFirstWhenJoiningIsOff) {
    // The last server is 3 and the chosen one is 5. The difference is what makes the saved
    // "ALCTime" go.
    URLData::setLastPlayServer(3);
    platform::Settings::instance().SetString("ALCTime", "x");
    WaitForStart();
    ServerData server = OpenServer(5);
    // With joining off, the login is asked while the title still stands in GameLoginWait, and the
    // version check begins only after a 0 reply.
    server.JoinOnOff = 0;
    Start(server);
    EXPECT_EQ(URLData::LastPlayServer(), 5);
    EXPECT_EQ(URLData::WebServerURL, "http://127.0.0.1:9");
    EXPECT_EQ(URLData::serverData.SocketPort, 7000);
    EXPECT_EQ(SocketData::ServerIp, "127.0.0.1");
    EXPECT_EQ(SocketData::ServerPort, 7000);
    // Another server than the last one: the per-server saved data went.
    EXPECT_FALSE(platform::Settings::instance().HasKey("ALCTime"));
    EXPECT_EQ(Title().state(), TITLESTATE::GameLoginWait);
    Answer("SetMemberLogin", Code(0));
    EXPECT_EQ(Title().state(), TITLESTATE::VersionCheck);

    // A server in maintenance is refused with its message.
    TearDown();
    SetUp();
    WaitForStart();
    ServerData down = OpenServer(2);
    down.Status = 2;
    down.Msg = "back at noon";
    Start(down);
    EXPECT_EQ(Title().state(), TITLESTATE::GameLoginWait);
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    EXPECT_EQ(PopupRecord::Current().requests()[0].text, "back at noon");
}

TEST_F(TitleByHand, NicknameCheckJoinsWithAValidNameOnly) {
    Title().setState(TITLESTATE::MemberLogin);
    Answer("SetMemberLogin", Code(105));
    Answer("SetMemberJoin", Code(103));  // the automatic join was refused; a nickname popup asks
    // Clears the notice of the refused join before the nickname checks begin.
    Pops().reset();

    // Collects each call of the callback, so a missing, early or doubled answer would show in the
    // list.
    std::vector<bool> answers;
    Title().NickNameCheck("x", [&answers](bool ok) { answers.push_back(ok); });
    // A name that is too short is refused on the spot, without a request to the server.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Next().empty());

    Title().NickNameCheck("Hero", [&answers](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(Next(), "SetMemberJoin");
    bool named = false;
    for (const auto& [key, value] : Net().nextPending()->payload)
        if (key == "NickName") named = value == "\"Hero\"";
    EXPECT_TRUE(named);
    // Still one answer: the result for a valid name is held back until the join reply arrives.
    EXPECT_EQ(answers.size(), 1u);
    Answer("SetMemberJoin", Code(0));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // The accepted join ends the nickname check, stores the first send time and starts the login
    // again.
    EXPECT_FALSE(Title().NickNameCheckResult);
    EXPECT_EQ(Next(), "SetMemberLogin");
    EXPECT_TRUE(platform::Settings::instance().HasKey("FirstSendTime"));
}

TEST_F(TitleByHand, FailedSignInShowsItsMessageOnly) {
    // Neither a failure without a message nor a success with one opens a popup, so the single
    // request counted below comes from the Facebook result.
    Title().PlatformLoginResult(false, "");
    Title().PlatformLoginResult(true, "ignored");
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
    Title().FBLoginResult(false, "login failed");
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    ASSERT_TRUE(PopupRecord::Current().requests()[0].data);
    EXPECT_EQ(PopupRecord::Current().requests()[0].data->subtext(), "login failed");
    EXPECT_EQ(PopupRecord::Current().requests()[0].data->oriType(), PopupType::Notice);
}
