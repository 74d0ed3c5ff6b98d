// The title flow over HTTP against the local game server: a new account reaches the lobby, and
// the stops the flow has on the way.
#include <algorithm>
#include <memory>
#include <set>

#include "TitleFlowHarness.h"
#include "platform/StoreBilling.h"

namespace {

const std::vector<std::string> kNewAccountOrder = {
    "Init", "MoreGame", "GameAgree", "GDPR", "PlatformLogin", "InitNet", "GameLoginWait", "VersionCheck",
    "ResourceDown", "ResourceLoad", "LoadTableData", "GetServerTime", "MemberLogin", "MemberLogin",
    "UserInfo_PmtMtrList", "UserInfo_EtcItLst", "UserInfo_UpMtrList", "UserInfo_MonList", "UserInfoResult",
    "GetMissionData", "GetEventData", "GetPostData", "GetChatBlc", "GetGuildData", "GetBroData", "GetNotice", "End",
};

size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return size_t(std::find(names.begin(), names.end(), name) - names.begin());
}

}  // namespace

TEST_F(TitleFlowE2E, NewAccountReachesTheLobbyInTheFlowsOrder) {
    BootToServerChoice();
    ASSERT_TRUE(Click(TitleUIControl::kStartButton));
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }))
        << "stuck in " << TITLESTATEName(Title());

    EXPECT_EQ(Names(titleStates), kNewAccountOrder);
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    EXPECT_FALSE(Main::instance().applicationQuitRequested);

    // The guest was unknown: the first login was refused, the join made the account, the second
    // login opened the session of the fixture world's player.
    const std::string guestId = PlatformManager::instance().userID;
    ASSERT_FALSE(guestId.empty());
    EXPECT_EQ(server.accountUserId(guestId), std::optional<std::int64_t>(1001));
    EXPECT_EQ(UserMain::instance().UserID(), 1001);
    EXPECT_EQ(URLData::SessionID, "local-session-1001");
    const std::vector<std::string> names = RequestNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "SetMemberLogin"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "SetMemberJoin"), 1);
    EXPECT_LT(IndexOf(names, "SetMemberJoin"), IndexOf(names, "GetPmtMtrList"));

    // The account preload filled the account from the fixture world.
    UserMain& user = UserMain::instance();
    EXPECT_EQ(user.playerLv(), 14);
    EXPECT_TRUE(user.haveUnit(1));
    // Level 14 with no saved party: the party comes from the server, without the hero not owned.
    EXPECT_EQ(user.get_PartyInfo(DungeonType::Normal), (std::vector<int32_t>{1, 2, 5}));
    EXPECT_LT(IndexOf(names, "GetMonParties"), IndexOf(names, "Adv"));
    EXPECT_EQ(NetSockets::instance().BlockList, (std::map<int64_t, std::string>{{2002, "Spammer"}, {2005, "Loudmouth"}}));
    EXPECT_EQ(NetSockets::instance().connectedUserIds(), std::vector<int32_t>{1001});
    EXPECT_EQ(URLData::WebServerURL, server.baseUrl());
    EXPECT_EQ(URLData::LastPlayServer(), 1);

    // The lobby is open.
    ASSERT_FALSE(Stack().empty());
    EXPECT_EQ(Stack().back(), UI_InfoType::Lobby_Menu);
    EXPECT_EQ(mainStates.back(), MainState::Menu);
}

// A table reply that takes longer than the unpaced frames would run through 20 s of game time (the
// web client's limit for a request in flight) still loads: the frames keep to the wall clock while
// a transfer is out, as the client's own unpaced loop does, so a loaded machine's slow reply does
// not end in the retry popup.
TEST_F(TitleFlowE2E, ATableReplySlowerThanASecondStillLoadsWithoutTheRetryPopup) {
    server.setFault({"GetReferenceDB", testserver::FaultKind::Delay, 2000, 1, ""});
    BootToServerChoice();
    ASSERT_TRUE(Click(TitleUIControl::kStartButton));
    ASSERT_TRUE(RunUntil([] {
        return Main::instance().mainState == MainState::Menu || PopUpManager::instance().get_PopNum() > 0;
    })) << "stuck in " << TITLESTATEName(Title());
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    // Each batch was asked once: none was given up and sent again.
    std::set<std::string> payloads;
    for (const testserver::LoggedRequest& r : server.requests("GetReferenceDB"))
        EXPECT_TRUE(payloads.insert(r.payload).second) << r.payload;
}

TEST_F(TitleFlowE2E, NewerServerVersionOpensTheUpdatePopupAndEveryAnswerQuits) {
    for (PopResult answer : {PopResult::Yes, PopResult::No}) {
        SCOPED_TRACE(int(answer));
        server.setReply("GetVersion", R"({"Data":{"ResultCode":0,"Version":51,"MktUrl":"${SELF}/files/market.html"}})");
        BootToServerChoice();
        TitleScreen()->TouchGameStart();
        ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
        EXPECT_EQ(Title(), TITLESTATE::VersionCheck);
        EXPECT_TRUE(server.requests("GetReferenceDBTime").empty());
        EXPECT_FALSE(Main::instance().applicationQuitRequested);

        ASSERT_TRUE(AnswerTopPopup(answer));
        EXPECT_TRUE(Main::instance().applicationQuitRequested);
        const std::vector<std::string> expectedUrls =
            answer == PopResult::Yes ? std::vector<std::string>{server.baseUrl() + "/files/market.html"}
                                     : std::vector<std::string>{};
        EXPECT_EQ(eng::Application::openedURLs, expectedUrls);
        // Nothing more happens before the process ends.
        RunUntil([] { return false; }, 30);
        EXPECT_EQ(Title(), TITLESTATE::VersionCheck);

        // Next round from a fresh client.
        TearDown();
        SetUp();
    }
}

TEST_F(TitleFlowE2E, BlockedAccountShowsTheNoticeAndGoesBackToInit) {
    server.setReply("SetMemberLogin", R"({"Data":{"ResultCode":109}})");
    BootToServerChoice();
    TitleScreen()->TouchGameStart();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
    EXPECT_EQ(Title(), TITLESTATE::MemberLogin);
    EXPECT_TRUE(server.requests("GetPmtMtrList").empty());

    titleStates.clear();
    mainStates.clear();
    ASSERT_TRUE(AnswerTopPopup(PopResult::OK));
    ASSERT_FALSE(mainStates.empty());
    EXPECT_EQ(mainStates.front(), MainState::Init);
    // The next frame starts the flow anew, and the instance kept its fields.
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Title; }, 10));
    ASSERT_FALSE(titleStates.empty());
    EXPECT_EQ(titleStates.front(), TITLESTATE::Init);
    EXPECT_FALSE(Main::instance().applicationQuitRequested);
}

TEST_F(TitleFlowE2E, ATableThatFailsToLoadStopsTheFlowWithItsErrorPopup) {
    server.setReply("GetReferenceDB", R"({"Data":{"T0":[1,2,3]}})");
    BootToServerChoice();
    TitleScreen()->TouchGameStart();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
    EXPECT_EQ(Title(), TITLESTATE::LoadTableData);
    EXPECT_TRUE(TitleManager::instance().LoadDataTableErr);
    PopupControl* popup = PopUpManager::instance().getLastPopUp();
    ASSERT_TRUE(popup && popup->PopupData_());
    EXPECT_EQ(popup->PopupData_()->title(), "ERROR");
    EXPECT_EQ(popup->PopupData_()->subtext().rfind("(LoadTableData :", 0), 0u) << popup->PopupData_()->subtext();
    // The flow went no further.
    RunUntil([] { return false; }, 30);
    EXPECT_TRUE(server.requests("SetMemberLogin").empty());
    ASSERT_TRUE(AnswerTopPopup(PopResult::OK));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
}

TEST_F(TitleFlowE2E, PendingPurchaseCheckEndsBeforeTheAccountIsAsked) {
    auto store = std::make_unique<platform::SandboxStore>();
    store->init = platform::SandboxInit::NoAnswer;
    platform::StoreBilling::SetCurrent(std::move(store));
    BootToServerChoice();
    TitleScreen()->TouchGameStart();
    // The store never initialises here: the check looks ten times, 0.2 s apart.
    ASSERT_TRUE(RunUntil([] { return Title() == TITLESTATE::MemberLogin && PlatformManager::instance().consumCheckRunning(); }));
    const size_t loginsSeen = server.requests("SetMemberLogin").size();
    EXPECT_EQ(loginsSeen, 2u);
    RunUntil([] { return false; }, 20);
    EXPECT_TRUE(PlatformManager::instance().consumCheckRunning());
    EXPECT_TRUE(server.requests("GetPmtMtrList").empty());
    EXPECT_EQ(Title(), TITLESTATE::MemberLogin);

    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }));
    EXPECT_FALSE(PlatformManager::instance().consumCheckRunning());
    EXPECT_EQ(server.requests("GetPmtMtrList").size(), 1u);
}

TEST_F(TitleFlowE2E, EuDeviceAgreesInTheConsentPopupOrQuitsByClosingIt) {
    NativeBinding::s_country = "de";
    ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
    EXPECT_EQ(Title(), TITLESTATE::GDPR);
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::GDPR_AgreePop);
    // No sign-in is offered while the consent is open.
    EXPECT_EQ(Button(TitleUIControl::kPlatformViewButton), nullptr);
    ASSERT_TRUE(Click("btn_Agree"));
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    EXPECT_EQ(platform::Settings::instance().GetInt("GDPR_AgreeKey", 0), 1);
    EXPECT_EQ(Title(), TITLESTATE::PlatformLogin);
    EXPECT_NE(Button(TitleUIControl::kPlatformViewButton), nullptr);
    EXPECT_FALSE(Main::instance().applicationQuitRequested);

    // Without agreeing there is no way on.
    TearDown();
    SetUp();
    NativeBinding::s_country = "de";
    ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
    ASSERT_TRUE(Click("btn_Close"));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
    EXPECT_FALSE(platform::Settings::instance().HasKey("GDPR_AgreeKey"));
}

TEST_F(TitleFlowE2E, RemovedAccountForgetsTheConsentAndTheLeaveNoticeQuits) {
    platform::Settings::instance().SetInt("GDPR_AgreeKey", 1);
    server.setReply("SetMemberLogin", R"({"Data":{"ResultCode":107}})");
    BootToServerChoice();
    ASSERT_TRUE(Click(TitleUIControl::kStartButton));
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::GDPR_LeavePop);
    EXPECT_FALSE(platform::Settings::instance().HasKey("GDPR_AgreeKey"));
    EXPECT_FALSE(Main::instance().applicationQuitRequested);
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
}
