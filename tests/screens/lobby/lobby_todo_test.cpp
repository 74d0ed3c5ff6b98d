// The lobby's to-do panel over the lobby screen: which mission it shows, its go button by state
// and code, the claim and its refusal, the open state across lobbies and beside the event panel.
#include "LobbyMapHarness.h"

#include <nlohmann/json.hpp>

#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "engine/Bundles.h"
#include "events/missions/MissionManager.h"
#include "player/account/UserMain.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/UILobbyToDoList.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/NetRecorder.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace {

using K = UI_InfoType;

// Daily missions 1 to 9 (main group 0): index → code; goal 5, reward 20 GoBell, progress shown.
constexpr std::pair<int32_t, int32_t> kCodes[] = {{1, 0}, {2, 1}, {3, 18}, {4, 19}, {5, 324},
                                                  {6, 40}, {7, 2},  {8, 3},  {9, 1}};

class LobbyToDo : public LobbyMapHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        // Stage progress before the lobby is made: its panel starts as the screen manager says.
        BootToLobbyMap([] {
            UserMain::instance().m_NormalStageIndex = 69;
            UserMain::instance().m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;  // past the first pick
        });
        JsonValue rows = JsonValue::array();
        for (auto [idx, code] : kCodes) rows.push_back(JsonValue::array({idx, code, 0, 5, 2, 0, 20, 1, 0}));
        ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(rows));
        TextData::GlovalText.set(54, "All done");
    }
    static UILobbyToDoList* Panel() { return Lobby()->toDoList(); }
    // The dailies as rows [index, count, state], then a refresh as the lobby's bring-in does.
    void Dailies(const std::vector<std::array<int32_t, 3>>& rows) {
        std::vector<MissionData> list;
        for (const auto& r : rows) list.emplace_back(JsonValue::array({r[0], r[1], r[2]}));
        MissionManager::instance().m_DialyMissionList.set(MissionType::Daily, std::move(list));
        Panel()->RefreshMissionInfo();
    }
    static eng::Object* Part(const char* path) { return Panel()->object()->Find(path); }
    static std::string Text(const char* path) { return Part(path)->GetComponent<tk::TextMesh>()->text(); }
    static bool GoShown() { return Part("OpenObj/ExistMissionInfoObj/BtnGo")->activeInHierarchy(); }
    static std::string GoSprite() {
        return Part("OpenObj/ExistMissionInfoObj/BtnGo/Label")->GetComponent<tk::Sprite>()->spriteName();
    }
    static int32_t Shown() { return Panel()->missionData() ? Panel()->missionData()->idx() : 0; }
    NetRecorder net;
};

TEST_F(LobbyToDo, ShowsTheLowestDailyToDoAndClaimsItThenShowsTheNext) {
    // 3 rewarded, 4 ready, 5 in progress: 4 is shown with the collect sprite.
    Dailies({{5, 2, 0}, {3, 5, 2}, {4, 5, 1}, {100000, 0, 1}});
    EXPECT_EQ(Shown(), 4);
    EXPECT_TRUE(GoShown());
    EXPECT_EQ(GoSprite(), UILobbyToDoList::kSpriteCollect);
    EXPECT_EQ(Text("OpenObj/ExistMissionInfoObj/TxtMissionProcess"), "5/5");

    TutoManager::instance().clearStartChecks();
    Tap(Part("OpenObj/ExistMissionInfoObj/BtnGo"));
    ASSERT_EQ(net.pendingCount(), 1u);
    EXPECT_EQ(net.nextPending()->type, NetRequest::GetMissionReward);
    EXPECT_EQ(net.nextPending()->payload, (std::vector<std::pair<std::string, std::string>>{{"MsnIdx", "4"}}));
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ItTp": 2, "ItIdx": 0, "ItNum": 170})")));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 170);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(GoSprite(), UILobbyToDoList::kSpriteGo);
    EXPECT_EQ(Text("OpenObj/ExistMissionInfoObj/TxtMissionProcess"), "2/5");
    EXPECT_FALSE(MissionManager::instance().ToDoListRefresh) << "the claim's refresh ran once";
    // The reward may bring the pieces of a first evolution: the tutorial is asked.
    EXPECT_EQ(TutoManager::instance().startChecks(), std::vector<std::string>{"Check_UnitFirstEvolution"});

    // Mission 5 is in progress with code 324: go asks for the company's entry once stage 68 has
    // stars.
    UserMain::instance().set_StageStarNum(68, 3);
    Tap(Part("OpenObj/ExistMissionInfoObj/BtnGo"));
    ASSERT_EQ(net.pendingCount(), 1u);
    EXPECT_EQ(net.nextPending()->type, NetRequest::FreCmyEnter);
    EXPECT_EQ(net.nextPending()->payload, (std::vector<std::pair<std::string, std::string>>{{"Reset", "false"}}));
}

TEST_F(LobbyToDo, GoButtonByStateAndCode) {
    struct Case {
        int32_t idx;
        int32_t state;
        bool shown;
        const char* sprite;  // after the refresh; the previous one stays for other states
    };
    const Case cases[] = {
        {1, 0, false, UILobbyToDoList::kSpriteGo},  // code 0
        {2, 0, true, UILobbyToDoList::kSpriteGo},   // code 1
        {3, 0, true, UILobbyToDoList::kSpriteGo},   // code 18
        {4, 0, false, UILobbyToDoList::kSpriteGo},  // code 19
        {5, 0, true, UILobbyToDoList::kSpriteGo},   // code 324
        {6, 0, false, UILobbyToDoList::kSpriteGo},  // code 40
        {6, 1, true, UILobbyToDoList::kSpriteCollect},
        {4, 1, true, UILobbyToDoList::kSpriteCollect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idx << " state " << c.state);
        Dailies({{c.idx, 1, c.state}});
        ASSERT_EQ(Shown(), c.idx);
        EXPECT_EQ(GoShown(), c.shown);
        EXPECT_EQ(GoSprite(), c.sprite);
    }
    // A special mission stands in when no daily is to do; rewarded or closed, no go button and the
    // sprite left as it was.
    MissionManager::instance().m_SpecialMissionList = {MissionData(7, MissionSta::Complete)};
    Dailies({{2, 5, 2}, {3, 0, 3}});
    EXPECT_EQ(Shown(), 7);
    EXPECT_FALSE(GoShown());
    EXPECT_EQ(GoSprite(), UILobbyToDoList::kSpriteCollect);
    EXPECT_FALSE(Tap(Part("OpenObj/ExistMissionInfoObj/BtnGo")));
    EXPECT_EQ(net.pendingCount(), 0u);

    MissionManager::instance().m_SpecialMissionList.clear();
    Dailies({});
    EXPECT_FALSE(Part("OpenObj/ExistMissionInfoObj")->activeSelf());
    EXPECT_TRUE(Part("OpenObj/EmptyMissionObj")->activeSelf());
    EXPECT_EQ(Text("OpenObj/EmptyMissionObj/TxtEmptyMission"), "All done");
}

TEST_F(LobbyToDo, TheRewardNameAndCountFollowTheRewardKind) {
    TextData::UserPointText.set(2, "Gems");
    TextData::UserPointText.set(73, "Soul stones");
    Dailies({{2, 1, 0}});
    EXPECT_EQ(Text("OpenObj/ExistMissionInfoObj/TxtRewardName"), "Gems x20");
    JsonValue rows = JsonValue::array({JsonValue::array({10, 1, 0, 5, 28, 3, 4, 1, 0}),
                                       JsonValue::array({11, 1, 0, 5, 35, 999, 6, 0, 0})});
    ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(rows));
    Dailies({{10, 1, 0}});
    EXPECT_EQ(Text("OpenObj/ExistMissionInfoObj/TxtRewardName"), "Soul stones x4");
    // An item the tables lack: only the count; progress not shown for this mission.
    Dailies({{11, 1, 0}});
    EXPECT_EQ(Text("OpenObj/ExistMissionInfoObj/TxtRewardName"), " x6");
    EXPECT_FALSE(Part("OpenObj/ExistMissionInfoObj/TxtMissionProcess")->activeSelf());
}

TEST_F(LobbyToDo, ARefusedClaimReloadsEveryMissionThenRefreshes) {
    Dailies({{4, 5, 1}});
    Tap(Part("OpenObj/ExistMissionInfoObj/BtnGo"));
    ASSERT_EQ(net.pendingCount(), 1u);
    ASSERT_TRUE(net.failNext(JsonValue::parse(R"({"ResultCode": 5})")));
    ASSERT_EQ(net.pendingCount(), 1u);
    EXPECT_EQ(net.nextPending()->type, NetRequest::GetAllMsnLst);
    EXPECT_EQ(Shown(), 4) << "the panel waits for the lists";
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"InitMsnLst": {"Data": [[4, 5, 2], [9, 3, 0]]}})")));
    EXPECT_EQ(Shown(), 9);
}

TEST_F(LobbyToDo, TheOpenStateOutlivesTheLobbyAndNeverSharesTheEdgeWithTheEventPanel) {
    Dailies({{2, 1, 0}});
    UILobbyToDoList* panel = Panel();
    ASSERT_TRUE(UI().IsToDoListOpen());
    EXPECT_EQ(Part("OpenObj")->transform().localPosition(), panel->openPos);
    EXPECT_FALSE(Lobby()->object()->Find("EventUIOpenObj")->activeSelf());

    Tap(Part("OpenObj/BtnOpenClose"));
    Step(int(0.3f / kDt));
    EXPECT_FALSE(UI().IsToDoListOpen());
    EXPECT_EQ(Part("OpenObj")->transform().localPosition(), panel->closePos);
    EXPECT_TRUE(Part("OpenObj/OpenArrowObj")->activeSelf());
    EXPECT_FALSE(Part("OpenObj/CloseArrowObj")->activeSelf());
    EXPECT_TRUE(Lobby()->object()->Find("EventUIOpenObj")->activeSelf());

    // A lobby made anew shows it closed as it was left.
    eng::Object* again = tk::Layouts::Instantiate(LobbyUI3::kLayout);
    auto* second = again->Find(UILobbyToDoList::kObjectName)->GetComponent<UILobbyToDoList>();
    EXPECT_EQ(again->Find("uiLobbyToDoList/OpenObj")->transform().localPosition(), second->closePos);
    EXPECT_FALSE(UI().IsToDoListOpen());
    eng::Object::DestroyImmediate(again);

    // Opening the event panel leaves the to-do closed; opening the to-do closes the event panel,
    // and closing it again does not reopen the event panel.
    Lobby()->OpenEventUI();
    ASSERT_TRUE(Lobby()->EventUIOpen());
    panel->OnClick_Open();
    EXPECT_TRUE(UI().IsToDoListOpen());
    EXPECT_FALSE(Lobby()->EventUIOpen());
    panel->OnClick_Open();
    EXPECT_FALSE(Lobby()->EventUIOpen());
    // And the event panel, opened while the to-do is open, closes the to-do.
    panel->OnClick_Open();
    Lobby()->OpenEventUI();
    EXPECT_FALSE(UI().IsToDoListOpen());
    Step(int(0.3f / kDt));
    EXPECT_EQ(Part("OpenObj")->transform().localPosition(), panel->closePos);
}

TEST_F(LobbyToDo, APlayerWithoutStageProgressStartsClosedAndInitBindsOnce) {
    UserMain::instance().m_NormalStageIndex = 0;
    ASSERT_TRUE(UI().IsToDoListOpen());
    UILobbyToDoList* panel = Panel();
    EXPECT_EQ(Part("OpenObj")->transform().localPosition(), panel->openPos);
    panel->Init(Lobby());
    panel->Init(Lobby());
    EXPECT_FALSE(UI().IsToDoListOpen());
    EXPECT_EQ(Part("OpenObj")->transform().localPosition(), panel->closePos);
    EXPECT_EQ(Part("OpenObj/BtnOpenClose")->GetComponent<tk::TouchItem>()->clickHandlerCount(), 1);
    EXPECT_EQ(Part("OpenObj/ExistMissionInfoObj/BtnGo")->GetComponent<tk::TouchItem>()->clickHandlerCount(), 1);
    TutoBtnClass* target = TutoManager::instance().FindBtn(UILobbyToDoList::kTutoGo);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Obj.get(), Part("OpenObj/ExistMissionInfoObj/BtnGo"));
}

}  // namespace
