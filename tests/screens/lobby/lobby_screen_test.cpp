// The lobby screen over the fixture lobby map: the arrival behind the loading overlay, the plates'
// locks, the building gates and entries with their requests, the heroes the presence lists bring
// (one asset load per hero model), the chat bubbles and the one popup per arrival.
#include "app/shell/ShellHarness.h"

#include <nlohmann/json.hpp>

#include "battle/flow/CastleManager.h"
#include "data/wire/Json.h"
#include "battle/flow/map/MapInfo.h"
#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "events/MissionManager.h"
#include "net/ChattingData.h"
#include "net/LobbyManager.h"
#include "player/records/GameData.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/LobbyUnit.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "player/account/UserMain.h"
#include "test_support/NetRecorder.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"

namespace {

using M = DungeonMapType;
using K = UI_InfoType;

class LobbyScreen : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
        LobbyUI3::RegisterLayout();
        BootToLobby();
        ASSERT_TRUE(RunUntil([this] { return Lobby() && Lobby()->m_bLoadCom; }));
        // The shared account: level 14, first stages cleared, its first hero picked.
        UserMain& user = UserMain::instance();
        user.playerLv(14);
        user.m_NormalStageIndex = 69;
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
        Lobby()->BtnList_Refresh();
    }
    void TearDown() override {
        // The next test boots to the minimal lobby again.
        tk::Layouts::Unregister(LobbyUI3::kLayout);
        ShellHarness::TearDown();
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        return eng::Engine::instance().RunUntil(done, frames, kDt);
    }
    static LobbyUI3* Lobby() { return dynamic_cast<LobbyUI3*>(UI().FindUIBase(K::Lobby_Menu)); }
    static eng::Object* Building(M type) {
        auto* pos = CastleManager::instance().get_mapObj()->GetComponent<DungeonMapPosData>();
        return pos->DungeonObjPos[size_t(type)].get();
    }
    static LobbyUnitData Record(int64_t id, uint8_t hero, uint8_t skin, eng::Vector3 at) {
        LobbyUnitData d;
        d.UserID = id;
        d.NickName = "P" + std::to_string(id);
        d.MonIdx = hero;
        d.SkinIdx = skin;
        d.m_nplayerLv = 10;
        d.startPos = d.endPos = at;
        return d;
    }
    void Present(std::vector<LobbyUnitData> records, std::vector<int64_t> leaving = {}) {
        LobbyManager& lobby = LobbyManager::instance();
        for (int64_t id : leaving) {
            lobby.RemoveLst[id] = lobby.lobbyUnitLst[id];
            lobby.lobbyUnitLst.erase(id);
        }
        for (const LobbyUnitData& r : records) lobby.lobbyUnitLst[r.UserID] = r;
        lobby.ChangeFlag = true;
        Step(30);
    }
    NetRecorder net;
};

TEST_F(LobbyScreen, ArrivalStandsTheTwelvePlatesOnTheMapWithTheLevelLocks) {
    LobbyUI3* lobby = Lobby();
    EXPECT_EQ(CastleManager::instance().nowMapID(), LobbyUI3::kLobbyMapId);
    EXPECT_FALSE(UI().GetLoadingUIActive());
    ASSERT_EQ(lobby->buttons().size(), size_t(LobbyUI3::kButtonCount));
    for (int i = 0; i < LobbyUI3::kButtonCount; ++i) EXPECT_EQ(lobby->buttons()[size_t(i)]->UIObj.get(), Building(M(i))) << i;
    // The fixture account is level 14.
    const std::vector<std::pair<M, int32_t>> locks = {
        {M::TimeTower, 17}, {M::EquipDungeon, 15}, {M::Elba, 25}, {M::DayDungeon, 0}, {M::RankBattle, 0},
        {M::Alchemy, 30},   {M::Warden, 0},        {M::NetMode, 28}, {M::ServerWorldBoss, 35}, {M::DrawItem, 0},
        {M::Guild, 20},
    };
    for (const auto& [type, level] : locks) EXPECT_EQ(lobby->getEnterLv(int32_t(type)), level) << int(type);
}

TEST_F(LobbyScreen, ABringInAfterTheMapWasReleasedReloadsItBehindTheOverlayAndReplaysOnlyTheStageClip) {
    CastleManager& castle = CastleManager::instance();
    castle.releaseMap();
    ASSERT_EQ(castle.nowMapID(), -1);
    Lobby()->BringIn();
    EXPECT_TRUE(UI().GetLoadingUIActive());
    ASSERT_TRUE(RunUntil([&] { return castle.isMapInfo() && !UI().GetLoadingUIActive(); }));
    Step(2);
    eng::Animation* ani = castle.get_MapAni();
    ASSERT_NE(ani, nullptr);
    EXPECT_TRUE(ani->IsPlaying(castle.cameraAniNameArr()[size_t(CastleManager::CameraAni::Battle1)]));
    EXPECT_FALSE(ani->IsPlaying(castle.cameraAniNameArr()[size_t(CastleManager::CameraAni::Start)]));
}

TEST_F(LobbyScreen, BuildingGatesAndEntries) {
    LobbyUI3* lobby = Lobby();
    // Refused by level: the keep-out message, no request, no screen.
    lobby->TouchUIObj(Building(M::TimeTower));
    Step(2);
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::TimePop);
    EXPECT_EQ(net.pendingCount(), 0u);
    EXPECT_FALSE(lobby->touchLocked());
    PopUpManager::instance().releaseAllPopUp();
    Step(2);

    // The rank building: 901 sent, touches locked; its reply, the fly-in, then screen 166.
    lobby->TouchUIObj(Building(M::RankBattle));
    ASSERT_NE(net.nextPending(), nullptr);
    EXPECT_EQ(net.nextPending()->type, NetRequest::Enter);
    EXPECT_TRUE(lobby->touchLocked());
    lobby->TouchUIObj(Building(M::DayDungeon));  // ignored while locked
    EXPECT_EQ(net.pendingCount(), 1u);
    ASSERT_TRUE(net.deliverNext(JsonValue::object()));
    Step(int(0.4f / kDt));
    EXPECT_NE(UI().NowUiBase()->uiInfoType(), K::RankBattle_Select) << "the camera is still flying in";
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase()->uiInfoType() == K::RankBattle_Select; }, int(1.f / kDt)));
}

TEST_F(LobbyScreen, AFailedEntryReplyUnlocksTheTouches) {
    struct Case {
        M type;
        NetRequest request;
    };
    UserMain::instance().playerLv(40);
    for (const Case c : {Case{M::Warden, NetRequest::FreCmyEnter}, Case{M::Alchemy, NetRequest::AlbaEnter},
                         Case{M::RankBattle, NetRequest::Enter}, Case{M::ServerWorldBoss, NetRequest::WorldBossEnter}}) {
        SCOPED_TRACE(int(c.type));
        LobbyUI3* lobby = Lobby();
        lobby->TouchUIObj(Building(c.type));
        ASSERT_NE(net.nextPending(), nullptr);
        EXPECT_EQ(net.nextPending()->type, c.request);
        EXPECT_TRUE(lobby->touchLocked());
        ASSERT_TRUE(net.failNext(JsonValue::object()));
        EXPECT_FALSE(lobby->touchLocked());
        if (TopUIControl* top = UI().TopUiCont()) EXPECT_FALSE(top->TouchLock());
        EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
    }
}

TEST_F(LobbyScreen, HeroesOfOneModelShareOneLoadReleasedWhenTheLastLeaves) {
    LobbyUI3* lobby = Lobby();
    Present({Record(7001, 5, 0, {0, -300, 76}), Record(7002, 5, 0, {20, -300, 80}), Record(7003, 9, 9, {30, -300, 90})});
    ASSERT_TRUE(RunUntil([&] { return lobby->unit(7001) && lobby->unit(7002); }));
    EXPECT_EQ(eng::BundleStore::instance().fetchCount("unitdata/50"), 1);
    EXPECT_EQ(lobby->assetNames().at("50"), true);
    Step(30);
    EXPECT_EQ(lobby->unit(7003), nullptr) << "asset 99 has no model";
    EXPECT_EQ(lobby->assetNames().at("99"), false);

    Present({}, {7001});
    EXPECT_EQ(lobby->unit(7001), nullptr);
    EXPECT_EQ(lobby->assetNames().count("50"), 1u) << "7002 still wears it";
    Present({}, {7002});
    EXPECT_EQ(lobby->assetNames().count("50"), 0u);
    EXPECT_FALSE(eng::BundleStore::instance().isLoaded("unitdata/50"));
}

TEST_F(LobbyScreen, ChatLinesShowInTheSendersBubbleUnlessTheyAreColoured) {
    LobbyUI3* lobby = Lobby();
    Present({Record(7001, 5, 0, {0, -300, 76})});
    ASSERT_TRUE(RunUntil([&] { return lobby->unit(7001) != nullptr; }));
    LobbyUnitChat& chat = *lobby->unit(7001)->unitUi;
    struct Case {
        NETKIND kind;
        std::string text;
        bool shown;
    };
    for (const Case& c : {Case{NETKIND::LOBBY_CHANEL_MESSAGE, "<color=#ff0000>sale</color>", false},
                          Case{NETKIND::GUILD_MEMBER_MOVE, "not chat", false}, Case{NETKIND::CHANEL_MESSAGE, "hi", true}}) {
        SCOPED_TRACE(c.text);
        ChattingData line(c.kind);
        line.UserID = 7001;
        line.Message = c.text;
        lobby->Recv_Chat(line);
        EXPECT_EQ(chat.bubbleShown(), c.shown);
    }
}

TEST_F(LobbyScreen, TheFirstArrivalsOpenTheChallengeThenTheDailyEventThenNothing) {
    MissionManager& missions = MissionManager::instance();
    missions.m_Challenge7MissionList.emplace_back(1, MissionSta::Open);
    missions.m_bChallenge7Alram = true;
    missions.m_LoginMissionList.emplace_back(2, MissionSta::Clear);
    GameData::OpenChallengeEvent = GameData::OpenDailyEvent = GameData::OpenGrowPackage = false;
    LobbyUI3* lobby = Lobby();
    lobby->BringIn();
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Challenge7);
    UI().TouchBackUIBtn();
    Step(2);
    ASSERT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::DailyEvent);
    PopUpManager::instance().releaseAllPopUp();
    Step(2);
    lobby->BringIn();
    Step(2);
    EXPECT_EQ(popupbridge::PopupCount(), 0);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
}

}  // namespace

namespace {

TEST_F(LobbyScreen, WhileATutorialWaitsForABuildingOnlyThatBuildingAnswers) {
    TutoManager& tuto = TutoManager::instance();
    // One step waiting for a touch on target 21: the daily dungeon (17 + 4).
    tuto.ParseScript(R"([
      {"Kind": 5, "Start": "", "Update": "", "End": "", "Idx": "", "Text": "TEST_DAILY"},
      {"Kind": 3, "Start": "", "Update": "", "End": "", "Idx": "", "Text": "21"},
      {"Kind": 4, "Start": "", "Update": "", "End": "", "Idx": ""}
    ])");
    tuto.TutoStoryStartCheck("TEST_DAILY");
    ASSERT_TRUE(tuto.IsPlay());
    LobbyUI3* lobby = Lobby();
    lobby->makeBtn();  // buildings register as targets only while a tutorial plays
    for (int i = 0; i < LobbyUI3::kButtonCount; ++i) {
        const TutoBtnClass* target = tuto.FindBtn(LobbyUI3::kTutoBuildingBase + i);
        ASSERT_NE(target, nullptr) << i;
        EXPECT_EQ(target->Obj.get(), Building(M(i)));
        EXPECT_FALSE(target->PosChangeFlag());
    }
    ASSERT_NE(tuto.TutoNowData(), nullptr);
    ASSERT_EQ(tuto.TutoNowData()->kind, TutoKind::TOUCH_BTN);

    lobby->TouchUIObj(Building(M::TimeTower));
    Step(2);
    EXPECT_TRUE(tuto.IsPlay());
    EXPECT_EQ(tuto.TutoNowData()->kind, TutoKind::TOUCH_BTN);
    EXPECT_EQ(popupbridge::PopupCount(), 0) << "not even the keep-out message";

    lobby->TouchUIObj(Building(M::DayDungeon));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase()->uiInfoType() == K::DailyDungeon; }, int(2.f / kDt)));
    EXPECT_FALSE(tuto.IsPlay());
}

}  // namespace

namespace {

TEST_F(LobbyScreen, TheOwnHeroWalksOnlyWhenTheListBringsItsNewEnd) {
    LobbyUI3* lobby = Lobby();
    const int64_t me = UserMain::instance().UserID();
    const eng::Vector3 home{0, -300, 76}, there{40, -300, 100};
    Present({Record(me, 5, 0, home)});
    ASSERT_TRUE(RunUntil([&] { return lobby->unit(me) != nullptr; }));
    LobbyUnit* own = lobby->unit(me);
    lobby->UserUnitMove(there);
    Step(30);
    EXPECT_EQ(own->transform().position(), home) << "the walk waits for the server's list";
    LobbyUnitData moved = LobbyManager::instance().lobbyUnitLst[me];
    moved.endPos = there;
    Present({moved});
    ASSERT_TRUE(RunUntil([&] { return (own->transform().position() - there).magnitude() < LobbyUnit::kArrival; }));
}

}  // namespace
