// The stage information screen against the local game server, as the fixture player sees it:
// stars, sweep panel and counts, entry limits and resets, monsters and drops, the help-request
// stage, and start opening the party screen of the stage's kind.
#include <algorithm>
#include <regex>

#include "StageScreenHarness.h"
#include "app/TimeManager.h"
#include "events/events/EventManager.h"
#include "net/NetSockets.h"
#include "social/requests/RequestData.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

constexpr int32_t kNormal1_1 = 65;   // 3 stars
constexpr int32_t kNormal1_3 = 67;   // 2 stars
constexpr int32_t kElite1_3 = 4163;  // 3 stars, all 3 entries used today, no reset bought
constexpr int32_t kFort1_2 = 32834;  // capture stage: 3 stars, 8 monster entries, gold among its drops
constexpr int32_t kDaily1_1 = 8257;  // daily dungeon: no entries left

using K = UI_InfoType;

template <class T>
std::vector<T*> Icons(eng::Object* parent) {
    std::vector<T*> out;
    if (!parent) return out;
    for (eng::Object* child : parent->children())
        if (auto* icon = child->GetComponent<T>(); icon && child->activeSelf()) out.push_back(icon);
    return out;
}

}  // namespace

class StageInfo : public StageScreenE2E {};

TEST_F(StageInfo, StarsDecideBetweenTheStarConditionsAndTheSweepPanelAndItsCount) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, long long>> account;
        int32_t stage;
        bool sweep;
        std::string count;
    };
    const Case cases[] = {
        {"2 stars: the star conditions", {}, kNormal1_3, false, ""},
        {"3 stars, stamina 41 at cost 6 runs 6 times", {}, kNormal1_1, true, "x6"},
        {"3 stars, 4 tickets", {{"WtBell", 999}, {"ClrTk", 4}}, kNormal1_1, true, "x4"},
        {"3 stars, stamina and tickets for more than 10", {{"WtBell", 999}, {"ClrTk", 50}}, kNormal1_1, true, "x10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogIn({.replies = {}, .edits = {{"GetUserInfo", c.account}}});
        OpenStage(c.stage);
        ASSERT_EQ(Stack().back(), K::NormalStageInfoEnter);
        EXPECT_EQ(Visible("SweepObj"), c.sweep);
        EXPECT_EQ(Visible("ClearInfoObj"), !c.sweep);
        if (c.sweep) {
            EXPECT_EQ(LabelText("SweepObj/Sweep10/SweepBtnCount"), c.count);
            EXPECT_TRUE(Visible("SweepObj/Sweep10"));
        } else {
            EXPECT_EQ(LabelText("ClearInfoObj/TxtClearInfoTitle"), "Star conditions");
            EXPECT_EQ(LabelText("ClearInfoObj/TxtClear2"), "Win within 60 s");
        }
        const int stars = c.stage == kNormal1_3 ? 2 : 3;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Visible("Star" + std::to_string(i)), i < stars) << i;
        EXPECT_EQ(LabelText("StageTitle"), c.stage == kNormal1_3 ? "Stage 1-3" : "Stage 1-1");
        EXPECT_EQ(LabelText("StageStart/NeedWtBell"), "6");
        // Start (stamina held) opens the normal party screen over the hidden information screen.
        ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
        EXPECT_EQ(Stack().back(), K::NormalStageSetPartyEnter);
        EXPECT_EQ(Shown(), (std::vector<K>{K::NormalStageSetPartyEnter}));
        Restart();
    }
}

TEST_F(StageInfo, AnEliteStageWithItsEntriesUsedOffersTheResetOrTheVipGuide) {
    LogIn();  // VIP 2: the reset shop opens at VIP 1, one reset a stage
    OpenStage(kElite1_3);
    ASSERT_EQ(Stack().back(), K::EliteStageInfoEnter);
    EXPECT_EQ(LabelText("LeftCountObjBack/LimitEnterText"), "0/3");
    EXPECT_TRUE(Visible("SweepObj"));
    EXPECT_FALSE(Visible("SweepObj/Sweep"));
    EXPECT_FALSE(Visible("SweepObj/Sweep10"));
    EXPECT_EQ(LabelText("StageStart/NeedWtBell"), "10");  // the first reset's price
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(PopupKind(), "NormalPop");
    EXPECT_EQ(PopupText(), "Reset Elite entries for 10 gems? 1 left.");
    EXPECT_EQ(Stack().back(), K::EliteStageInfoEnter);

    // Yes buys the reset: the entries come back and the screen shows them.
    server->setReply("RsDgnCnt", R"({"Data": {"ResultCode": 0, "ItTp": 2, "ItNum": 470, "RsElCnt": 1}})");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return !server->requests("RsDgnCnt").empty() && LabelText("LeftCountObjBack/LimitEnterText") == "3/3"; }));
    EXPECT_EQ(Payloads("RsDgnCnt").at(0).at("StgIdx"), kElite1_3);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 470);
    EXPECT_TRUE(Visible("SweepObj/Sweep"));
    EXPECT_EQ(LabelText("StageStart/NeedWtBell"), "8");

    // Below the shop's VIP level the guide says which level opens it.
    Restart();
    EditReply("GetUserInfo", {{"VIPLv", 0}});
    LogIn();
    OpenStage(kElite1_3);
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(PopupKind(), "VIPGuidePop");
    EXPECT_EQ(PopupText(), "Needs VIP 1.");
    EXPECT_TRUE(server->requests("RsDgnCnt").empty());
}

TEST_F(StageInfo, ACaptureStagesSweepCountIgnoresStaminaAndItsListsKeepToTheirLimits) {
    // 5 entries, 10 tickets, stamina for one run only.
    EditReply("GetUserInfo", {{"OcptCnt", 5}, {"WtBell", 8}});
    LogIn();
    OpenStage(kFort1_2);
    EXPECT_EQ(GuildManager::instance().dayCaptureCtn, 5);
    EXPECT_EQ(LabelText("SweepObj/Sweep10/SweepBtnCount"), "x5");
    EXPECT_EQ(LabelText("LeftCountObjBack/LimitEnterText"), "5/10");
    EXPECT_EQ(UI().TopUiCont()->TopKind(), TopUIType::GoBell_Gold_BlkCo);
    EXPECT_EQ(LabelText("StgInfoText"), "");  // "0" means no description

    // Eight monster entries, the boss among them: the boss icon and six others.
    UIBase* screen = UI().NowUiBase();
    const auto bosses = Icons<FreeCompanyMonIcon>(screen->object()->Find("BossIconTr"));
    ASSERT_EQ(bosses.size(), 1u);
    ASSERT_NE(bosses[0]->UnitIcon(), nullptr);
    const auto monsters = Icons<Item_IconObj>(screen->object()->Find("EnemyTr"));
    ASSERT_EQ(monsters.size(), 6u);
    for (size_t i = 0; i < monsters.size(); ++i) {
        EXPECT_EQ(monsters[i]->type(), MoneyType::Mon);
        EXPECT_NE(monsters[i]->tableID(), 258);  // the boss is not repeated
        EXPECT_EQ(monsters[i]->transform().localPosition(), UI_NormalStgEnterInfo::get_MonIconPos(int32_t(i), 6));
    }
    // Drops: the gold entry makes no icon; the rest in money-type order, three to a row.
    const auto drops = Icons<Item_IconObj>(screen->object()->Find("GetItemScroll/GetItemTr"));
    std::vector<MoneyType> types;
    for (Item_IconObj* d : drops) types.push_back(d->type());
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<MoneyType>{MoneyType::ClrTk, MoneyType::SoStn, MoneyType::PmtMtr, MoneyType::PmtMtr,
                                             MoneyType::UpMtr, MoneyType::EtcIt, MoneyType::EtcIt}));
    std::vector<Item_IconObj*> byRow = drops;
    std::sort(byRow.begin(), byRow.end(), [](Item_IconObj* a, Item_IconObj* b) {
        const auto pa = a->transform().localPosition(), pb = b->transform().localPosition();
        return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
    for (size_t i = 1; i < byRow.size(); ++i) EXPECT_LE(int(byRow[i - 1]->type()), int(byRow[i]->type()));
    EXPECT_EQ(byRow[0]->transform().localPosition(), UI_NormalStgEnterInfo::get_ItemIconPos(0, 7));
    EXPECT_EQ(byRow[6]->transform().localPosition(), UI_NormalStgEnterInfo::get_ItemIconPos(6, 7));
}

TEST_F(StageInfo, ADailyDungeonWithoutEntriesUnderAutoRetryShowsOneAlertAndStopsIt) {
    LogIn();
    OpenStage(kDaily1_1);
    EXPECT_EQ(LabelText("LeftCountObjBack/LimitEnterText"), "0");
    UI().start_AutoRetry(DungeonType::Daily, 0);
    ASSERT_TRUE(GameData::bAutoRetry);
    Step(30);
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(PopupText(), "No entries left today.");
    EXPECT_EQ(Stack().back(), K::EliteStageInfoEnter);
}

TEST_F(StageInfo, AHelpRequestStageEntersFreeWithoutSweepOrStaminaCheck) {
    EditReply("GetUserInfo", {{"WtBell", 0}});
    LogIn();
    // Picked on the help-request board: another player's request on stage 1-1.
    GameData::SelRequestData = std::make_shared<RequestData>(71, kNormal1_1, 2002);
    OpenStage(kNormal1_1);
    EXPECT_FALSE(Visible("SweepObj"));
    EXPECT_EQ(LabelText("StageStart/NeedWtBell"), "0");
    EXPECT_EQ(UI().TopUiCont()->TopKind(), TopUIType::GoBell_Gold_WtBell);
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Stack().back(), K::NormalStageSetPartyEnter);

    // The same stage on its own needs the stamina: the point-buy prompt, and the screen stays.
    Restart();
    EditReply("GetUserInfo", {{"WtBell", 0}});
    LogIn();
    OpenStage(kNormal1_1);
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(Stack().back(), K::NormalStageInfoEnter);
}

TEST_F(StageInfo, StartOpensTheEliteKindsPartyScreenAndBackReturnsBelow) {
    LogIn();
    OpenStage(4162);  // elite 1-2: 2 entries left
    ASSERT_EQ(Stack().back(), K::EliteStageInfoEnter);
    EXPECT_EQ(LabelText("LeftCountObjBack/LimitEnterText"), "2/3");
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(Stack().back(), K::EliteStageSetPartyEnter);

    // A fresh visit, then back: the screen leaves the stack.
    UI().release_UI();
    OpenStage(kNormal1_1);
    const size_t depth = Stack().size();
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kBackBtn));
    EXPECT_EQ(Stack().size(), depth - 1);
    EXPECT_EQ(UI().FindUIBase(K::NormalStageInfoEnter), nullptr);
}

TEST_F(StageInfo, AHelpRequestIsPostedAfterThePriceQuestionAndAnnouncedOnTheSocket) {
    EditReply("GetUserInfo", {{"ReqIdx", 0}});  // no request of the player's own open
    LogIn();
    OpenStage(129);  // normal 2-1: no stars, outside world 1
    ASSERT_TRUE(Visible(UI_NormalStgEnterInfo::kRequestBtn));
    EXPECT_EQ(LabelText("RequestBtn/RequestBtnText"), "Ask for help");
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kRequestBtn));
    EXPECT_EQ(PopupKind(), "PricePopControl");
    EXPECT_EQ(PopupText(), "Post a help request?");
    server->setReply("SetReqBrd", R"({"Data": {"ResultCode": 0, "Goods": [[3, 4999999200]],
                                     "UserReqInfos": {"ReqIdx": 90, "ReqFlg": 1, "StgIdx": 129}}})");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return !NetSockets::instance().supportRequests.empty(); }));
    EXPECT_EQ(Payloads("SetReqBrd").at(0).at("StgIdx"), 129);
    EXPECT_EQ(NetSockets::instance().supportRequests, std::vector<int32_t>{129});
    EXPECT_EQ(UserMain::instance().myRequestData()->requestIdx(), 90);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 4999999200);
    EXPECT_EQ(PopupText(), "Request posted.\nOpen the board?");
    // Yes goes to the help-request board instead of this screen.
    ASSERT_TRUE(Click("btn_Yes"));
    EXPECT_EQ(Stack().back(), K::StgRequestUI);
    EXPECT_EQ(Shown(), std::vector<K>{K::StgRequestUI});

    // With a request of the player's own open, the button offers the board instead.
    Restart();
    EditReply("GetUserInfo", {{"ReqIdx", 33}});
    LogIn();
    OpenStage(129);
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kRequestBtn));
    EXPECT_EQ(PopupText(), "You have a request open.\nOpen the board?");
    // The button belongs to unstarred stages outside world 1, and to elite and tribe stages.
    for (int32_t stage : {kNormal1_3, kNormal1_1}) {
        SCOPED_TRACE(stage);
        UI().release_UI();
        OpenStage(stage);
        EXPECT_FALSE(Visible(UI_NormalStgEnterInfo::kRequestBtn));
    }
}

TEST_F(StageInfo, SweepsWaitForWorldOneAndTheMultiSweepForItsVipLevel) {
    LogIn();  // world 1's last stage has no star yet; VIP 2 has no multi-sweep
    OpenStage(kNormal1_1);
    ASSERT_TRUE(Click("Sweep"));
    EXPECT_EQ(PopupText(), "Clear world 1 first.");
    EXPECT_EQ(Stack().back(), K::NormalStageInfoEnter);
    Restart();

    std::string adv = ReadFile(data / "server" / "Adv.json");
    adv = std::regex_replace(adv, std::regex("\\[\\[65, 3\\]"), "[[74, 1], [65, 3]");
    std::ofstream(data / "server" / "Adv.json") << adv;
    LogIn();
    OpenStage(kNormal1_1);
    ASSERT_TRUE(Click("Sweep10"));
    EXPECT_EQ(PopupKind(), "VIPGuidePop");
    EXPECT_EQ(PopupText(), "Multi-sweep needs a higher VIP level.");
    ASSERT_TRUE(Click("btn_OK"));
    // One sweep: the sweep result screen opens for one ticket.
    ASSERT_TRUE(Click("Sweep"));
    EXPECT_EQ(Stack().back(), K::ResultSweep);
    EXPECT_EQ(GameData::UseTicketNum, 1);
}

TEST_F(StageInfo, ACaptureStageWithoutEntriesOffersTheCountResetWhileResetsRemain) {
    EditReply("GetUserInfo", {{"OcptCnt", 0}, {"RsOcptCnt", 1}});
    LogIn();
    OpenStage(kFort1_2);
    EXPECT_EQ(LabelText("LeftCountObjBack/LimitEnterText"), "0/10");
    EXPECT_TRUE(Visible("StageStart/ResetPriceObj"));
    EXPECT_EQ(LabelText("StageStart/NeedWtBell"), "10");  // the reset price, not the stamina cost
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(PopupText(), "Reset Fort for 10 gems? 1 left.");
    server->setReply("RsOcptCnt", R"({"Data": {"ResultCode": 0, "ItTp": 2, "ItNum": 470, "OcptCnt": 10, "RsOcptCnt": 0}})");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return LabelText("LeftCountObjBack/LimitEnterText") == "10/10"; }));
    EXPECT_EQ(server->requests("RsOcptCnt").size(), 1u);
    EXPECT_EQ(GuildManager::instance().rsCaptureCtn, 0);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 470);
    EXPECT_FALSE(Visible("StageStart/ResetPriceObj"));
    // With entries back, start goes on to the elite kind's party screen.
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(Stack().back(), K::EliteStageSetPartyEnter);

    // No resets left below the top VIP level: the VIP guide.
    Restart();
    EditReply("GetUserInfo", {{"OcptCnt", 0}, {"RsOcptCnt", 0}});
    LogIn();
    OpenStage(kFort1_2);
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    EXPECT_EQ(PopupKind(), "VIPGuidePop");
    EXPECT_EQ(PopupText(), "No Fort resets left. VIP raises it to 1.");
}

TEST_F(StageInfo, TheStageRewardEventBadgeShowsWhileItsEventRuns) {
    LogIn();
    // The elite stage-reward event (7) runs now; the normal one (6) is over.
    const eng::DateTime now = TimeManager::GameNow();
    EventManager& events = EventManager::instance();
    events.set_SysOpConEvtData(SysOpConEvtData{ConType::NORMAL, 7, 1, now.AddDays(-1), now.AddDays(1)});
    events.set_SysOpConEvtData(SysOpConEvtData{ConType::NORMAL, 6, 1, now.AddDays(-2), now.AddDays(-1)});
    OpenStage(4162);
    ASSERT_NE(TopPart("EventIconObj"), nullptr);
    EXPECT_TRUE(Visible("EventIconObj"));
    EXPECT_EQ(TopPart("EventIconObj")->transform().localPosition(), (eng::Vector3{328.f, 144.f, -100.f}));
    UI().release_UI();
    OpenStage(kNormal1_1);
    EXPECT_EQ(TopPart("EventIconObj"), nullptr) << "no badge is made while its event is over";
    UI().release_UI();
    OpenStage(kFort1_2);  // capture: event 8, not held
    EXPECT_FALSE(Visible("EventIconObj"));
}
