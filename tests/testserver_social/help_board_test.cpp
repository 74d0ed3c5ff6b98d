// The help-request board against the local game server on the 10:00 clock of 25 December, played
// by taps: the own request's panel and its cancel, renew and collect, the board's order and rows,
// the help check by progress and the stage entry screen it opens, the minute refresh of the times.
#include "FriendsHarness.h"
#include "SocketServer.h"
#include "app/TimeManager.h"
#include "engine/Clock.h"
#include "data/text/TextData.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "social/requests/screens/StgRequestUI.h"
#include "toolkit/Sprite.h"
#include "ui/ScreenParts.h"

namespace {

class HelpBoard : public FriendsE2E {
protected:
    static std::string Board(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "requests" / file);
    }
    // Logs in on the 10:00 clock and opens the board as the lobby's request button does.
    StgRequestUI* OpenBoard(std::vector<std::pair<std::string, std::string>> replies = {}, int tab = 0) {
        replies.emplace_back("GetSerTm", ReadFile(TestDataDir() / "server" / "variants" / "GetSerTm_1225.json"));
        LogIn({replies, {}});
        if (HasFatalFailure()) return nullptr;
        GameData::SelRequestDgnTabIndex = tab;
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::StgRequestUI);
        EXPECT_TRUE(RunUntil([] { return Board() && Answered(); }));
        Step(5);
        return Board();
    }
    static StgRequestUI* Board() { return dynamic_cast<StgRequestUI*>(UI().NowUiBase()); }
    static bool Answered() {
        NetManager& net = NetManager::instance();
        for (NetRequest r : {NetRequest::NewReqBrdLst, NetRequest::ChgReqBrd, NetRequest::ChkReqBrdStat, NetRequest::ClrReqBrd})
            if (net.IsPending(r)) return false;
        return !net.bConnecting;
    }
    bool Settle() { return RunUntil([] { return Answered(); }); }
    static std::vector<int32_t> Listed() {
        std::vector<int32_t> out;
        for (const auto& r : Board()->m_RequestDataList) out.push_back(r->requestIdx());
        return out;
    }
    // The shown row bound to request `idx`.
    static RequestListItem* Row(int32_t idx) {
        for (const auto& row : Board()->m_RequestListItem)
            if (row && row->object()->activeSelf() && row->requestData && row->requestData->requestIdx() == idx) return row.get();
        return nullptr;
    }
    bool TapTab(int i) {
        const bool ok = Tap(Board()->m_RequestTabBtn[size_t(i)]->object());
        return ok && Settle();
    }
    // Answers the newest popup with its Yes button.
    void Yes() {
        ASSERT_TRUE(RunUntil([] { return PopupKind() != "" && PopupKind() != "TimePop"; }, 60));
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        ASSERT_TRUE(Tap(top->object()->Find("btn_Yes")));
        ASSERT_TRUE(Settle());
        Step(5);
    }
};

TEST_F(HelpBoard, OpenRequestsComeFirstTheLaterEndFirstAndTheOwnRowHasNoHelpButton) {
    ASSERT_NE(OpenBoard(), nullptr);
    EXPECT_EQ(Payloads("NewReqBrdLst").back().value("DgnTp", -1), 0);
    // Ash (Wait, 26th 09:00), Kim (Wait, 11:00), Mira (Wait, 09:00); then the cleared: own (20:00),
    // Rowan (12:00).
    EXPECT_EQ(Listed(), (std::vector<int32_t>{44, 43, 42, 33, 41}));
    RequestListItem* kim = Row(43);
    ASSERT_NE(kim, nullptr);
    EXPECT_NE(kim->m_NickNameText->text().find("Kim"), std::string::npos);
    EXPECT_NE(kim->m_RequestAreaName->text().find("Stage 1-4"), std::string::npos);
    EXPECT_TRUE(ui::Shown(kim->m_HelpBtn));
    RequestListItem* own = Row(33);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(ui::Shown(own->m_HelpBtn));
    RequestListItem* rowan = Row(41);
    ASSERT_NE(rowan, nullptr);
    EXPECT_TRUE(ui::Shown(rowan->m_ComObj));
    EXPECT_FALSE(ui::Shown(rowan->m_HelpBtn));
    // The own cleared request: shown, and collected with the complete button.
    EXPECT_TRUE(Visible("m_MyRequestObj"));
    EXPECT_EQ(Board()->m_MyRequestComBtnImg->spriteName(), "CommonButton_eOn");
}

TEST_F(HelpBoard, CancellingWaitsAnHourAfterPostingUnlessTheStageIsCleared) {
    struct Case {
        const char* what;
        const char* ends;  // posted 24 hours before
        int32_t stars;     // on stage 70, a normal stage
        bool sent;
    } cases[] = {
        {"posted 59 minutes ago", "2026-12-26 09:01:00", 0, false},
        {"posted 61 minutes ago", "2026-12-26 08:59:00", 0, true},
        {"posted now, one star", "2026-12-26 10:00:00", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string list = Board("variants/NewReqBrdLst_wait.json");
        list = std::regex_replace(list, std::regex("2026-12-26 09:30:00"), c.ends);
        ASSERT_NE(OpenBoard({{"NewReqBrdLst", list}}), nullptr);
        UserMain::instance().set_StageStarNum(70, c.stars);
        Board()->refresh_MyRequestBtn();
        EXPECT_EQ(Board()->m_MyRequestCancelBtnImg->spriteName(), c.sent ? "CommonButton_eOn" : "CommonButton_Disable");
        ASSERT_TRUE(Tap(Board()->m_MyRequestCancel->object()));
        if (!c.sent) {
            ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 30));
            EXPECT_EQ(PopupText(), TextData::RequestText.get(27));
            EXPECT_TRUE(Payloads("ChgReqBrd").empty());
        } else {
            Yes();
            ASSERT_EQ(Payloads("ChgReqBrd").size(), 1u);
            EXPECT_EQ(Payloads("ChgReqBrd").back().value("ChgFlg", -1), 2);
            // The price comes back and the list is asked again.
            EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 490);
            EXPECT_EQ(Payloads("NewReqBrdLst").size(), 2u);
        }
        Restart();
    }
}

TEST_F(HelpBoard, AnEndedRequestOfAClearedStageHidesCompleteAndARenewAnnouncesItAgain) {
    ASSERT_NE(OpenBoard({{"NewReqBrdLst", Board("variants/NewReqBrdLst_ended.json")}}), nullptr);
    UserMain::instance().set_StageStarNum(70, 0);
    Board()->refresh_MyRequestBtn();
    EXPECT_EQ(Board()->m_MyRequestComText->text(), TextData::RequestText.get(22));
    EXPECT_TRUE(ui::Shown(Board()->m_MyRequestCom));
    UserMain::instance().set_StageStarNum(70, 1);
    Board()->refresh_MyRequestBtn();
    EXPECT_FALSE(ui::Shown(Board()->m_MyRequestCom));
    EXPECT_EQ(Board()->m_MyRequestCancelBtnImg->spriteName(), "CommonButton_eOn");
    // Not cleared: renewing sends the change and the socket notice with the renewed stage.
    UserMain::instance().set_StageStarNum(70, 0);
    Board()->refresh_MyRequestBtn();
    ASSERT_TRUE(Tap(Board()->m_MyRequestCom->object()));
    Yes();
    EXPECT_EQ(Payloads("ChgReqBrd").back().value("ChgFlg", -1), 1);
    ASSERT_NE(UserMain::instance().myRequestData(), nullptr);
    EXPECT_EQ(UserMain::instance().myRequestData()->requestIdx(), 34);
    ASSERT_TRUE(RunUntil([this] {
        for (const auto& f : server->socket().frames())
            if (f.fromClient && f.kind == int32_t(NETKIND::DGN_SUPOORT_REQUEST)) return true;
        return false;
    }));
}

TEST_F(HelpBoard, HelpingNeedsTheProgressAndOpensTheStagesEntryScreen) {
    ASSERT_NE(OpenBoard({}, 1), nullptr);
    // Mira's Elite 1-4 lies past the elite progress (Elite 1-2): refused, nothing sent.
    ASSERT_NE(Row(51), nullptr);
    ASSERT_TRUE(Tap(Row(51)->m_HelpBtn->object()));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 30));
    EXPECT_EQ(PopupText(), TextData::RequestText.get(15));
    EXPECT_TRUE(Payloads("ChkReqBrdStat").empty());
    EXPECT_EQ(GameData::SelRequestData, nullptr);
    DismissToast();
    // A refused check forgets the chosen request.
    server->setReply("ChkReqBrdStat", Board("variants/ChkReqBrdStat_gone.json"));
    ASSERT_TRUE(Tap(Row(52)->m_HelpBtn->object()));
    ASSERT_TRUE(Settle());
    Step(5);
    EXPECT_EQ(Payloads("ChkReqBrdStat").back().value("ReqIdx", -1), 52);
    EXPECT_EQ(Payloads("ChkReqBrdStat").back().value("ReqUserID", -1), 2101);
    EXPECT_EQ(GameData::SelRequestData, nullptr);
    EXPECT_EQ(Board()->uiInfoType(), UI_InfoType::StgRequestUI);
    while (PopupKind() != "") {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        ASSERT_TRUE(Tap(top->object()->Find("btn_OK") ? top->object()->Find("btn_OK") : top->object()->Find("m_Mask")));
        Step(10);
    }
    // The tribe tab: a capture stage needs no progress and opens the elite entry screen.
    server->setReply("ChkReqBrdStat", R"({"Data": {"ResultCode": 0}})");
    ASSERT_TRUE(TapTab(2));
    ASSERT_NE(Row(62), nullptr);
    ASSERT_TRUE(Tap(Row(62)->m_HelpBtn->object()));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::EliteStageInfoEnter; }));
    ASSERT_NE(GameData::SelRequestData, nullptr);
    EXPECT_EQ(GameData::SelRequestData->requestIdx(), 62);
    ASSERT_TRUE(GameData::SelectStage.has_value());
    EXPECT_EQ(GameData::SelectStage->stageIndex(), 32833);
}

TEST_F(HelpBoard, CollectingRaisesTheStarsToThreeAndRemovesTheOwnRequest) {
    ASSERT_NE(OpenBoard(), nullptr);
    UserMain::instance().set_StageStarNum(70, 1);
    ASSERT_TRUE(Tap(Board()->m_MyRequestCom->object()));
    ASSERT_TRUE(Settle());
    Step(5);
    EXPECT_EQ(server->requests("ClrReqBrd").size(), 1u);
    EXPECT_EQ(UserMain::instance().get_StageStarNum(70), 3);
    EXPECT_EQ(UserMain::instance().myRequestData(), nullptr);
    EXPECT_FALSE(Visible("m_MyRequestObj"));
    EXPECT_NE(PopupText().find("Mira"), std::string::npos);
}

TEST_F(HelpBoard, TheTimesChangeOnceAMinute) {
    ASSERT_NE(OpenBoard(), nullptr);
    RequestListItem* kim = Row(43);  // ends 11:00, under an hour away: counted in minutes
    ASSERT_NE(kim, nullptr);
    // From here the clock moves with the frames, and the minute counts from now.
    eng::Clock::instance().setStepped(eng::Clock::instance().Now());
    Board()->m_fRunTime = 0.f;
    const std::string first = kim->m_LeftTime->text();
    Step(int(58.f / kDt));
    const std::string fresh = TimeManager::instance()->get_RequestLeftTimeText(kim->requestData->requestEndTime());
    ASSERT_NE(fresh, first) << "the setup needs a minute passed in the count";
    EXPECT_EQ(kim->m_LeftTime->text(), first);
    Step(int(3.f / kDt));
    EXPECT_NE(kim->m_LeftTime->text(), first);
}

}  // namespace
