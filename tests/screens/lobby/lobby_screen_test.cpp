// The lobby screen over the fixture lobby map: the arrival behind the loading overlay, the plates'
// locks, the building gates and entries with their requests, the heroes the presence lists bring
// (one asset load per hero model), the chat bubbles and the one popup per arrival.
#include "LobbyMapHarness.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

#include "app/TimeManager.h"
#include "battle/flow/CastleManager.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/Json.h"
#include "battle/flow/map/MapInfo.h"
#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "events/missions/MissionManager.h"
#include "events/missions/screens/UI_Challenge7EventRH.h"
#include "net/ChattingData.h"
#include "net/LobbyManager.h"
#include "player/records/GameData.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/LobbyUnit.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "player/account/UserMain.h"
#include "test_support/EventRows.h"
#include "test_support/LeagueLists.h"
#include "test_support/NetRecorder.h"
#include "test_support/TestData.h"
#include "app/Main.h"
#include "battle/flow/fx/CameraManager.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "events/events/EventManager.h"
#include "modes/tap/TapManager.h"
#include "screens/lobby/UICounterAttackIntro.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/PlatformManager.h"
#include "platform/Settings.h"
#include "platform/SignIn.h"
#include "shop/store/LevelPackageManager.h"
#include "social/friends/BroManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"

namespace {

using M = DungeonMapType;
using K = UI_InfoType;

// A login event open to every level all along; a first reward of kind 58 keeps it unclaimable.
LoginEventData LoginEvent(int firstRewardType) {
    // The kind passed in decides what the lobby shows. The side-button cases pass 58 because they
    // need an event that opens its screen, while the badge and hourly cases pass 3, which can be
    // claimed and so lights the special-event alarm.
    LoginEventData event;
    event.InitEventData(eventrows::LoginRow(1, 10, firstRewardType, 1, 99, eventrows::kFarOff, eventrows::kLongAgo), nullptr);
    return event;
}

// Boots the real lobby for each test and drives it from outside: records go into LobbyManager,
// rows into the table managers, and touches come in through the screen or eng::Input. The recorder
// is a member, so it is constructed before SetUp runs and is destroyed after TearDown.
class LobbyScreen : public LobbyMapHarness {
protected:
    void SetUp() override {
        LobbyMapHarness::SetUp();
        BootToLobbyMap();
        // A fatal assertion inside BootToLobbyMap leaves that function and not this one, so
        // without this check the lines below would use a lobby that may not stand.
        if (HasFatalFailure()) return;
        // The shared account: level 14, first stages cleared, its first hero picked.
        UserMain& user = UserMain::instance();
        user.playerLv(14);
        user.m_NormalStageIndex = 69;
        // Sets this one bit and keeps the account's other flags, so the hero choice counts as
        // made.
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
        // The boot has already brought the lobby in with the account's earlier values, so the
        // plates have to be worked out again for level 14.
        Lobby()->BtnList_Refresh();
    }
    // Looks the building up through the present map on each call, with the enum value as the
    // index. Don't keep the pointer over a map release, since the map that comes back has its own
    // objects.
    static eng::Object* Building(M type) {
        auto* pos = CastleManager::instance().get_mapObj()->GetComponent<DungeonMapPosData>();
        return pos->DungeonObjPos[size_t(type)].get();
    }
    // Start and end are the same point, so the hero stands still until a later record brings
    // another end. Hero and skin together choose the asset: hero 5 with skin 0 asks for "50", hero
    // 9 with skin 9 for "99".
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
    // Plays the part of a presence list from the server: it edits the manager's lists, raises the
    // change flag and gives the lobby 30 frames, about a second, to react. A model may need longer
    // to load, so callers that need the unit wait for it with RunUntil.
    void Present(std::vector<LobbyUnitData> records, std::vector<int64_t> leaving = {}) {
        LobbyManager& lobby = LobbyManager::instance();
        for (int64_t id : leaving) {
            // The record is copied to the removal list before it is erased, because afterwards
            // there is nothing left to copy. An id in `leaving` should be one that an earlier call
            // presented.
            lobby.RemoveLst[id] = lobby.lobbyUnitLst[id];
            lobby.lobbyUnitLst.erase(id);
        }
        // A record with a known id replaces the old one, which is how a standing hero is given a
        // new end to walk to.
        for (const LobbyUnitData& r : records) lobby.lobbyUnitLst[r.UserID] = r;
        lobby.ChangeFlag = true;
        Step(30);
    }
    // Level-package products and their level package rows, (index, lowest level, highest level)
    // each; `hidden` ones are hidden for today, so no arrival opens them by itself.
    static void OfferPackages(const std::vector<std::array<int32_t, 3>>& rows, const std::vector<int32_t>& hidden = {}) {
        // The store row and the level row of a package share its index, and the pair makes one
        // offer. {14, 1, 99} gives product 14, named with the suffix "pkg14", for levels 1 to 99.
        JsonValue store = JsonValue::array(), levels = JsonValue::array();
        for (const auto& [index, low, high] : rows) {
            store.push_back(JsonValue::array({65, index, 1, 0, 100, 10, "com.example.rpg.pkg" + std::to_string(index)}));
            levels.push_back(JsonValue::array({index, low, high, 2, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
        }
        TableDataManager& tables = TableDataManager::instance();
        // A failed load leaves this helper and not the calling test, which then goes on without
        // the offer and fails at its own checks.
        ASSERT_TRUE(tables.load_CashStoreTableData(store));
        ASSERT_TRUE(tables.load_LevelPackage(levels));
        // Runs after both tables are filled, so the manager starts from the new rows and not from
        // those the boot left.
        LevelPackageManager::instance().init();
        const UserMain& user = UserMain::instance();
        // Stores today's value under the package's own key, the mark that keeps it from opening on
        // arrival. The package is still on offer, so its button shows and can be pressed.
        for (int32_t index : hidden)
            platform::Settings::instance().SetInt(user.get_SaveLevelPackageName(index), TimeManager::get_TodayValue());
    }
    NetRecorder net;
};

TEST_F(LobbyScreen, ArrivalStandsTheTwelvePlatesOnTheMapWithTheLevelLocks) {
    LobbyUI3* lobby = Lobby();
    EXPECT_EQ(CastleManager::instance().nowMapID(), LobbyUI3::kLobbyMapId);
    EXPECT_FALSE(UI().GetLoadingUIActive());
    // The size is asserted before the loop indexes the list, so a short list ends the test here
    // instead of being read past its end.
    ASSERT_EQ(lobby->buttons().size(), size_t(LobbyUI3::kButtonCount));
    // Compares addresses: plate i must hold the very object that the map lists at index i. Touches
    // and tutorial targets find buildings by the same numbering.
    for (int i = 0; i < LobbyUI3::kButtonCount; ++i) EXPECT_EQ(lobby->buttons()[size_t(i)]->UIObj.get(), Building(M(i))) << i;
    // The fixture account is level 14.
    const std::vector<std::pair<M, int32_t>> locks = {
        {M::TimeTower, 17}, {M::EquipDungeon, 15}, {M::Elba, 25}, {M::DayDungeon, 0}, {M::RankBattle, 0},
        {M::Alchemy, 30},   {M::Warden, 0},        {M::NetMode, 28}, {M::ServerWorldBoss, 35}, {M::DrawItem, 0},
        {M::Guild, 20},
    };
    // Each non-zero level in the table is above the account's 14, the nearest being 15 for the
    // equipment dungeon. Zero stands for a building that level 14 does not keep shut.
    for (const auto& [type, level] : locks) EXPECT_EQ(lobby->getEnterLv(int32_t(type)), level) << int(type);
}

TEST_F(LobbyScreen, ABringInAfterTheMapWasReleasedReloadsItBehindTheOverlayAndReplaysOnlyTheStageClip) {
    CastleManager& castle = CastleManager::instance();
    // Drops the map under a lobby that is still open. The id of -1 checked next is what "no map"
    // looks like, so the bring-in has to load one.
    castle.releaseMap();
    ASSERT_EQ(castle.nowMapID(), -1);
    Lobby()->BringIn();
    EXPECT_TRUE(UI().GetLoadingUIActive());
    // Waits for both the map's data and the overlay's fall, since either one alone could come
    // while the other is still under way.
    ASSERT_TRUE(RunUntil([&] { return castle.isMapInfo() && !UI().GetLoadingUIActive(); }));
    Step(2);
    eng::Animation* ani = castle.get_MapAni();
    ASSERT_NE(ani, nullptr);
    EXPECT_TRUE(ani->IsPlaying(castle.cameraAniNameArr()[size_t(CastleManager::CameraAni::Battle1)]));
    // The start clip belongs to the first entry. A reload has to come back with the stage's clip
    // alone, or the player would sit through the opening camera move again.
    EXPECT_FALSE(ani->IsPlaying(castle.cameraAniNameArr()[size_t(CastleManager::CameraAni::Start)]));
}

TEST_F(LobbyScreen, BuildingGatesAndEntries) {
    LobbyUI3* lobby = Lobby();
    // Refused by level: the keep-out message, no request, no screen.
    lobby->TouchUIObj(Building(M::TimeTower));
    // The time tower asks for level 17 and the account has 14, so the touch ends at the message.
    // The touches must stay unlocked here, because no reply will come to release them.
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
    // The lock goes on when the request is sent, not when the reply comes. That is why the daily
    // dungeon touch below adds no second request, although level 14 may enter it.
    EXPECT_TRUE(lobby->touchLocked());
    lobby->TouchUIObj(Building(M::DayDungeon));  // ignored while locked
    EXPECT_EQ(net.pendingCount(), 1u);
    ASSERT_TRUE(net.deliverNext(JsonValue::object()));
    // About 12 frames at a thirtieth of a second. The screen must not be up yet, and it gets one
    // more second below, so the fly-in has to end between roughly 0.4 and 1.4 seconds after the
    // reply.
    Step(int(0.4f / kDt));
    EXPECT_NE(UI().NowUiBase()->uiInfoType(), K::RankBattle_Select) << "the camera is still flying in";
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase()->uiInfoType() == K::RankBattle_Select; }, int(1.f / kDt)));
}

// A building is entered by the player's press and release over it, as the map camera's touch test
// finds it among the plates' buildings; a release over another building enters nothing.
TEST_F(LobbyScreen, APressAndReleaseOverABuildingEntersItAndOneOverAnotherNothing) {
    // Aims ten units above the building's origin so that the point lies on its body and not at its
    // foot. The projected depth is dropped, as a touch has only x and y.
    auto seen = [](M type) {
        const eng::Vector3 p = CameraManager::instance()->mainCamera->WorldToScreenPoint(
            Building(type)->transform().position() + eng::Vector3{0, 10, 0});
        return eng::Vector2{p.x, p.y};
    };
    eng::Input& input = eng::Input::instance();
    input.Press(seen(M::RankBattle));
    Step(2);
    // Press and release are two frames apart and over different buildings. Either one alone would
    // pass for a touch on an open building, so entering has to depend on both finding the same
    // one.
    input.Release(seen(M::DayDungeon));
    Step(2);
    EXPECT_EQ(net.pendingCount(), 0u);
    EXPECT_FALSE(Lobby()->touchLocked());

    input.Press(seen(M::RankBattle));
    Step(2);
    input.Release(seen(M::RankBattle));
    Step(2);
    ASSERT_NE(net.nextPending(), nullptr);
    EXPECT_EQ(net.nextPending()->type, NetRequest::Enter);
    EXPECT_TRUE(Lobby()->touchLocked());
}

TEST_F(LobbyScreen, AFailedEntryReplyUnlocksTheTouches) {
    struct Case {
        M type;
        NetRequest request;
    };
    // Level 40 clears the highest locks among these four, 30 for alchemy and 35 for the world
    // boss, so each touch gets as far as its request instead of stopping at the level message.
    UserMain::instance().playerLv(40);
    // Refused by a result code (its result callback runs) or by an error code (nothing is called
    // back, the request just ends).
    for (const bool byErrorCode : {false, true})
        for (const Case c : {Case{M::Warden, NetRequest::FreCmyEnter}, Case{M::Alchemy, NetRequest::AlbaEnter},
                             Case{M::RankBattle, NetRequest::Enter}, Case{M::ServerWorldBoss, NetRequest::WorldBossEnter}}) {
            // Two kinds of refusal over four buildings make eight runs in one lobby. Each run
            // needs the one before to have released the lock, since a locked lobby ignores the
            // next touch and no request would be pending.
            SCOPED_TRACE(std::to_string(int(c.type)) + (byErrorCode ? " by an error code" : " by a result code"));
            LobbyUI3* lobby = Lobby();
            lobby->TouchUIObj(Building(c.type));
            ASSERT_NE(net.nextPending(), nullptr);
            EXPECT_EQ(net.nextPending()->type, c.request);
            EXPECT_TRUE(lobby->touchLocked());
            // The two refusals take different ways back: failNext runs the request's result
            // callback, refuseNext runs none. An unlock placed only in the callback would pass the
            // first four runs and leave the lobby locked in the fifth.
            ASSERT_TRUE(byErrorCode ? net.refuseNext() : net.failNext(JsonValue::object()));
            Step(1);
            EXPECT_FALSE(lobby->touchLocked());
            // The top bar has a touch lock of its own, which must be released along with the
            // lobby's. It is checked only when there is a bar.
            if (TopUIControl* top = UI().TopUiCont()) { EXPECT_FALSE(top->TouchLock()); }
            EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
        }
}

TEST_F(LobbyScreen, HeroesOfOneModelShareOneLoadReleasedWhenTheLastLeaves) {
    LobbyUI3* lobby = Lobby();
    // Three heroes but two assets: 7001 and 7002 both ask for "50", 7003 asks for "99". One fetch
    // of "50" must therefore serve two units.
    Present({Record(7001, 5, 0, {0, -300, 76}), Record(7002, 5, 0, {20, -300, 80}), Record(7003, 9, 9, {30, -300, 90})});
    ASSERT_TRUE(RunUntil([&] { return lobby->unit(7001) && lobby->unit(7002); }));
    EXPECT_EQ(eng::BundleStore::instance().fetchCount("unitdata/50"), 1);
    EXPECT_EQ(lobby->assetNames().at("50"), true);
    Step(30);
    EXPECT_EQ(lobby->unit(7003), nullptr) << "asset 99 has no model";
    // A failed load keeps its entry with the value false, while true marks a model that is ready.
    // The entry tells a load that was tried and found nothing from a name that nobody asked for.
    EXPECT_EQ(lobby->assetNames().at("99"), false);

    Present({}, {7001});
    EXPECT_EQ(lobby->unit(7001), nullptr);
    EXPECT_EQ(lobby->assetNames().count("50"), 1u) << "7002 still wears it";
    Present({}, {7002});
    // The name goes with its last wearer, 7002, and the bundle with it. Releasing at 7001's
    // leaving would have taken the model from a hero still on the map.
    EXPECT_EQ(lobby->assetNames().count("50"), 0u);
    EXPECT_FALSE(eng::BundleStore::instance().isLoaded("unitdata/50"));
}

TEST_F(LobbyScreen, ChatLinesShowInTheSendersBubbleUnlessTheyAreColoured) {
    LobbyUI3* lobby = Lobby();
    Present({Record(7001, 5, 0, {0, -300, 76})});
    ASSERT_TRUE(RunUntil([&] { return lobby->unit(7001) != nullptr; }));
    // The bubble belongs to the unit, so it can be reached only once the unit stands. This
    // reference is good for as long as 7001 stays in the lobby.
    LobbyUnitChat& chat = *lobby->unit(7001)->unitUi;
    struct Case {
        NETKIND kind;
        std::string text;
        bool shown;
    };
    // The two lines that must stay hidden come first. All three share one bubble, and one already
    // opened by "hi" would still be up when the next case looks.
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
    // The alarm is set together with an open mission so that the seven-day screen has something to
    // show on the first arrival.
    missions.m_bChallenge7Alram = true;
    // The calendar goes by the login-day mission (main category 2 or 3), not the list's front: an
    // Open login mission of another category leads the list.
    const int32_t otherLogin = 6 * 8192 + 1 * 128 + 1, loginDay = 6 * 8192 + 2 * 128 + 12;
    ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(JsonValue::array(
        {JsonValue::array({otherLogin, 1, 0, 1, 3, 0, 100, 1, 0}), JsonValue::array({loginDay, 1, 0, 1, 3, 0, 100, 1, 0})})));
    missions.m_LoginMissionList.emplace_back(otherLogin, MissionSta::Open);
    // The indexes pack three numbers as group * 8192 + main category * 128 + number. The other
    // mission is 49152 + 128 + 1 = 49281 and the login day is 49152 + 256 + 12 = 49420, so
    // dividing out the 128s gives main category 1 for the first and 2 for the second.
    missions.m_LoginMissionList.emplace_back(loginDay, MissionSta::Clear);
    // False means not yet shown. The flags outlive a single arrival, so they are put back here to
    // let the popups open in this test.
    GameData::OpenChallengeEvent = GameData::OpenDailyEvent = GameData::OpenGrowPackage = false;
    LobbyUI3* lobby = Lobby();
    lobby->BringIn();
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Challenge7);
    // Going back to the lobby counts as an arrival by itself, so the daily event opens without
    // another BringIn. Each arrival opens one thing: the challenge first, then the calendar, then
    // nothing.
    UI().TouchBackUIBtn();
    Step(2);
    ASSERT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::DailyEvent);
    EXPECT_TRUE(lobby->Part("m_DailyEventAlarm")->activeSelf());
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
    // Starts the script whose first row carries this name. The row after it waits for target 21,
    // and the last row closes the script.
    tuto.TutoStoryStartCheck("TEST_DAILY");
    ASSERT_TRUE(tuto.IsPlay());
    LobbyUI3* lobby = Lobby();
    lobby->makeBtn();  // buildings register as targets only while a tutorial plays
    // All twelve buildings register, not just the awaited one. Target ids are the base 17 plus the
    // building's index, so the daily dungeon at index 4 gets 21.
    for (int i = 0; i < LobbyUI3::kButtonCount; ++i) {
        const TutoBtnClass* target = tuto.FindBtn(LobbyUI3::kTutoBuildingBase + i);
        ASSERT_NE(target, nullptr) << i;
        EXPECT_EQ(target->Obj.get(), Building(M(i)));
        EXPECT_FALSE(target->PosChangeFlag());
    }
    ASSERT_NE(tuto.TutoNowData(), nullptr);
    ASSERT_EQ(tuto.TutoNowData()->kind, TutoKind::TOUCH_BTN);

    // At level 14 this building would normally answer with the keep-out message. Silence shows
    // that the tutorial's rule is applied before the level rule, and that the awaited step has not
    // moved on.
    lobby->TouchUIObj(Building(M::TimeTower));
    Step(2);
    EXPECT_TRUE(tuto.IsPlay());
    EXPECT_EQ(tuto.TutoNowData()->kind, TutoKind::TOUCH_BTN);
    EXPECT_EQ(popupbridge::PopupCount(), 0) << "not even the keep-out message";

    lobby->TouchUIObj(Building(M::DayDungeon));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase()->uiInfoType() == K::DailyDungeon; }, int(2.f / kDt)));
    // The touch both enters the building and fulfils the waiting step. Only the closing row is
    // left after it, so the tutorial is over by the time the screen is up.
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
    // Kept over the second list below, which relies on the lobby moving the unit it has for a
    // known id instead of making a new one.
    LobbyUnit* own = lobby->unit(me);
    // Asks for the walk without moving the hero. A second later it still has to stand exactly at
    // home, so that the player sees the same walk as the others do.
    lobby->UserUnitMove(there);
    Step(30);
    EXPECT_EQ(own->transform().position(), home) << "the walk waits for the server's list";
    // Starts from the stored record, so the start stays at home and only the end changes. The way
    // is 40 units in x and 24 in z, about 46.6 in all, and it counts as walked once the rest is
    // below the arrival distance.
    LobbyUnitData moved = LobbyManager::instance().lobbyUnitLst[me];
    moved.endPos = there;
    Present({moved});
    ASSERT_TRUE(RunUntil([&] { return (own->transform().position() - there).magnitude() < LobbyUnit::kArrival; }));
}

}  // namespace

namespace {

// ---- side buttons ----

TEST_F(LobbyScreen, SideButtonsOpenTheirScreensOrSayWhyNot) {
    struct Case {
        const char* name;
        std::function<void()> given;
        std::optional<K> screen;
        std::optional<PopUpUI> popup;
        std::vector<MissionType> queued;
    };
    EventManager& events = EventManager::instance();
    const std::vector<Case> cases = {
        {"m_SpecialEventBtn", [] {}, std::nullopt, PopUpUI::TimePop, {}},
        {"m_SpecialEventBtn", [&] { events.m_LoginEventList.push_back(LoginEvent(58)); }, K::EventUI, std::nullopt, {}},
        {"m_Challenge7Btn", [] {}, K::Challenge7, std::nullopt, {MissionType::Challenge7}},
        {"m_ComBackUserBtn", [] {}, K::Challenge7, std::nullopt, {MissionType::ComeBackUserReward}},
        {"m_PackageEvent2Btn", [] {}, std::nullopt, std::nullopt, {}},
        {"m_PackageEvent2Btn", [] { OfferPackages({{14, 1, 99}}, {14}); }, K::MonthLevelPackage, std::nullopt, {}},
        {"m_CounterAttackBtn", [] {}, std::nullopt, PopUpUI::TimePop, {}},  // level 14 of 40
    };
    // The cases share one lobby and run in order, and what `given` adds stays. The same button is
    // therefore pressed first without an event or package and then with one, and swapping those
    // rows would break the first of each pair.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.given();
        eng::Object* button = Lobby()->Part(c.name);
        ASSERT_NE(button, nullptr);
        // An arrival hides buttons that have nothing to offer. Showing the button by hand lets the
        // case reach its refusal as well as its screen.
        button->SetActive(true);
        button->GetComponent<tk::TouchItem>()->OnClick();
        Step(2);
        EXPECT_EQ(UI().NowUiBase()->uiInfoType(), c.screen.value_or(K::Lobby_Menu));
        EXPECT_EQ(popupbridge::PopupCount() > 0 ? std::optional(popupbridge::TopPopupKind()) : std::nullopt, c.popup);
        // The lists named for the seven-day screen: the one it took to show, then any still queued.
        const std::deque<MissionType>& queue = MissionManager::instance().EventPopupType;
        std::vector<MissionType> named(queue.begin(), queue.end());
        // The seven-day screen takes its list off the queue when it opens, so that one is put back
        // in front before comparing. On other screens the cast gives null and the queue is
        // compared as it is.
        if (auto* challenge = dynamic_cast<UI_Challenge7EventRH*>(UI().NowUiBase())) named.insert(named.begin(), challenge->msntype);
        EXPECT_EQ(named, c.queued);
        // The screen gets the package index as its open object. Package 14 is hidden for today, so
        // it is here because of the press and not because an arrival opened it.
        if (c.screen == K::MonthLevelPackage) { EXPECT_EQ(std::any_cast<int32_t>(UI().NowUiBase()->openObject()), 14); }
        PopUpManager::instance().releaseAllPopUp();
        // A list left in the queue would be counted as the next case's, so it is emptied before
        // going back to the lobby.
        MissionManager::instance().EventPopupType.clear();
        if (UI().NowUiBase()->uiInfoType() != K::Lobby_Menu) UI().TouchBackUIBtn();
        Step(2);
        ASSERT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
    }
}

TEST_F(LobbyScreen, TheCounterAttackIntroShowsOncePerPlayerThenTheMenuOpensAtOnce) {
    // The button asks for level 40. At 14 it answers with a message, as the side-button cases
    // show, and the intro would not come up.
    UserMain::instance().playerLv(40);
    LobbyUI3* lobby = Lobby();
    lobby->CounterAttackBtnUI();
    Step(2);
    UICounterAttackIntro* intro = nullptr;
    // The intro is not a screen of the menu stack, so it is looked for among the living objects
    // while the lobby stays the current screen.
    for (eng::Object* o : eng::AllObjects())
        if (auto* c = o->GetComponent<UICounterAttackIntro>()) intro = c;
    ASSERT_NE(intro, nullptr) << "first time: the intro, not the menu";
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
    intro->Skip();
    // The menu follows the next-stage banner by 0.3 s.
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == K::CounterAttack; }, 30));
    // The setting holds the id of one player, not a list. Writing "1" over it further down
    // therefore makes this account count as new to the intro.
    EXPECT_EQ(platform::Settings::instance().GetString("CntAtkIntro"), std::to_string(UserMain::instance().UserID()));

    UI().TouchBackUIBtn();
    Step(2);
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == K::Lobby_Menu; }));
    Lobby()->CounterAttackBtnUI();
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::CounterAttack) << "seen: straight to the menu";
    // Another player on this device sees the intro again.
    platform::Settings::instance().SetString("CntAtkIntro", "1");
    EXPECT_FALSE(UICounterAttackIntro::SeenBy(UserMain::instance().UserID()));
}

TEST_F(LobbyScreen, TheAchievementsButtonSignsInFirstWhenNeeded) {
    LobbyUI3* lobby = Lobby();
    eng::Object* archive = lobby->Part("ArchiveBtn");
    ASSERT_NE(archive, nullptr);
    EXPECT_FALSE(archive->activeSelf());
    // This button only folds the archive button out and in: hidden at first, shown after this
    // press, hidden again after the second one at the end.
    lobby->Touch_GameCenterBtn();
    EXPECT_TRUE(archive->activeSelf());
    auto services = std::make_unique<platform::DesktopGameServices>();
    // Taken before the pointer is moved away. The move hands over ownership but leaves the object
    // where it is, so the counters can be read through this reference until SetCurrent(nullptr)
    // drops the services.
    platform::DesktopGameServices& game = *services;
    platform::GameServices::SetCurrent(std::move(services));
    PlatformManager& platformManager = PlatformManager::instance();
    platformManager.SocialLoginOn = false;
    lobby->Touch_ArchiveBtn();
    Step(2);
    EXPECT_EQ(game.authenticateCalls, 1) << "signed in before the screen shows";
    EXPECT_EQ(game.achievementScreens, 1);
    lobby->Touch_GameCenterBtn();
    EXPECT_FALSE(archive->activeSelf());
    platform::GameServices::SetCurrent(nullptr);
}

// ---- arrival ----

TEST_F(LobbyScreen, ArrivalBadgesAndPackageButtonsFollowTheirOwners) {
    LobbyUI3* lobby = Lobby();
    auto shown = [&](const char* name) { return lobby->Part(name)->activeSelf(); };
    EXPECT_FALSE(shown("m_SpecialEventAlarm"));
    EXPECT_FALSE(shown("m_PackageEvent1Btn"));
    EXPECT_FALSE(shown("m_PackageEvent2Btn"));
    EventManager::instance().m_LoginEventList.push_back(LoginEvent(3));  // claimable
    TapManager::instance().m_nHavTapPoint = 1;
    // New friend activity alone lights the friends badge once a friend is listed.
    BroManager::instance().m_MyBroDataList.push_back(std::make_shared<BroData>());
    BroManager::instance().m_bIsNewReward = true;
    // A bought growth event whose level-3 reward the level-14 account has reached.
    ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(
        JsonValue::array({JsonValue::array({7 << 13 | 1 << 7 | 1, 1, 0, 3, 3, 0, 5000, 1, 0})})));
    // The event's index is that of its missions without the last number: 7 << 13 | 1 << 7 is
    // 57472, and the mission loaded above is 57473. The flag of 1 marks the event as bought.
    EventManager::instance().set_LevelEventData({{"MsnIdx", 7 << 13 | 1 << 7}, {"UserGwFlg", 1}});
    OfferPackages({{14, 1, 99}}, {14});
    // A failed first list leaves no refresh time: each showing asks again.
    ColosseumOfBloodManager::instance().reset();
    // The count below runs over requests ever sent, not those still pending, so the number before
    // the arrival is kept and the arrival has to add exactly one.
    ColosseumOfBloodManager::instance().ResultBloodsChallengerList({});
    const auto lists = [this] {
        size_t n = 0;
        for (const auto& r : net.requests()) n += r.type == NetRequest::BloodsChallengersLst;
        return n;
    };
    const size_t asked = lists();
    lobby->BringIn();
    for (const char* badge : {"m_SpecialEventAlarm", "m_TapAlarm", "m_BroAlarm", "m_GrowEventAlarm", "m_eventMenuAlarm"})
        EXPECT_TRUE(shown(badge)) << badge;
    EXPECT_EQ(lists(), asked + 1);
    // The month package alone stands where the package event would.
    ASSERT_TRUE(shown("m_PackageEvent2Btn"));
    // Alone, the month package stands at -70, the place of the package event. Once a package event
    // is listed it moves over to 5, and buying it takes the button away.
    EXPECT_EQ(lobby->Part("m_PackageEvent2Btn")->transform().localPosition().x, -70.f);
    EventManager::instance().m_PackageEventList.emplace_back(eventrows::PackageRow(1, 12, 2, 0, eventrows::kLongAgo, eventrows::kFarOff));
    lobby->BringIn();
    EXPECT_TRUE(shown("m_PackageEvent1Btn"));
    EXPECT_EQ(lobby->Part("m_PackageEvent2Btn")->transform().localPosition().x, 5.f);
    LevelPackageManager::instance().BuyOneTimePackege(true);
    lobby->BringIn();
    EXPECT_FALSE(shown("m_PackageEvent2Btn"));
}

TEST_F(LobbyScreen, TheStoryButtonShowsItsPictureBadgeWhileAStoryEventRuns) {
    LobbyUI3* lobby = Lobby();
    eng::Object* story = lobby->Part("m_StoryBtn");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->Find("EventimgIconObj"), nullptr) << "none made while 6, 7, 8, 15 and 53 are off";
    EventManager& events = EventManager::instance();
    const eng::DateTime now = TimeManager::GameNow();
    // The window runs from yesterday to tomorrow, so the event is on at the time of the arrival
    // whatever the hour.
    events.set_SysOpConEvtData(SysOpConEvtData{ConType::NORMAL, 53, 1, now.AddDays(-1), now.AddDays(1)});
    lobby->BringIn();
    eng::Object* badge = story->Find("EventimgIconObj");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->transform().localPosition(), (eng::Vector3{0.f, 49.f, -10.f}));
    EXPECT_EQ(story->Find("EventIconObj"), nullptr) << "a picture, no text badge";
    events.Dic_SysOpConEvData.clear();
    lobby->BringIn();
    // The badge is made when it is first needed and afterwards only switched off, which is why the
    // pointer taken above can still be asked here.
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(LobbyScreen, OnlyVisibleRightHandButtonsTakeSlots) {
    LobbyUI3* lobby = Lobby();
    UserMain::instance().m_upEvtRewardList.clear();
    // Empty lists leave these two buttons with nothing to offer, so the arrival hides them. The
    // come-back button gets a mission and the growth button is switched on by hand.
    TableDataManager::instance().List_overlap_packages.clear();
    MissionManager::instance().m_ComeBackUserMsnMissionList.emplace_back(3, MissionSta::Open);
    lobby->Part("m_GrowBtn")->SetActive(true);
    lobby->BringIn();
    EXPECT_FALSE(lobby->Part("m_UpEvtBtn")->activeSelf());
    EXPECT_FALSE(lobby->Part("m_OverlapPackage")->activeSelf());
    EXPECT_EQ(lobby->Part("m_GrowBtn")->transform().localPosition(), (eng::Vector3{-130.f, 72.f, 0.f}));
    // Slots lie 80 apart, running to the left: growth at -130 and come-back at -210. A slot held
    // for a hidden button would push these further out.
    EXPECT_EQ(lobby->Part("m_ComBackUserBtn")->transform().localPosition(), (eng::Vector3{-210.f, 72.f, 0.f}));
}

TEST_F(LobbyScreen, TheEventPanelSlidesOpenInAFifthOfASecondShowingItsPackages) {
    LobbyUI3* lobby = Lobby();
    eng::Transform& panel = lobby->Part("EventUIOpenObj")->transform();
    ASSERT_EQ(panel.localPosition().x, LobbyUI3::kPanelClosedX);
    OfferPackages({{14, 1, 99}}, {14});
    // The package was loaded after the last arrival, so its button can be up only if opening the
    // panel refreshes the packages itself.
    lobby->OpenEventUI();
    EXPECT_TRUE(lobby->EventUIOpen());
    EXPECT_TRUE(lobby->Part("m_PackageEvent2Btn")->activeSelf()) << "the packages refreshed on opening";
    EXPECT_EQ(lobby->Part("EventUIArrowTrans")->transform().localScale().x, -1.f);
    Step(3);  // 0.1 s
    EXPECT_NEAR(panel.localPosition().x, (LobbyUI3::kPanelOpenX + LobbyUI3::kPanelClosedX) / 2.f, 1.f);
    // Seven frames make about 0.23 seconds, just past the slide's 0.2, so the end position can be
    // compared exactly. Halfway through, a tolerance of one unit is allowed.
    Step(4);
    EXPECT_EQ(panel.localPosition().x, LobbyUI3::kPanelOpenX);
    lobby->OpenEventUI();
    Step(7);
    EXPECT_EQ(panel.localPosition().x, LobbyUI3::kPanelClosedX);
    EXPECT_EQ(lobby->Part("EventUIArrowTrans")->transform().localScale().x, 1.f);
}

TEST_F(LobbyScreen, ArrivalAsksForTheEventsHourlyAndTheMissionsDaily) {
    MissionManager& missions = MissionManager::instance();
    EventManager& events = EventManager::instance();
    events.m_LoginEventList.push_back(LoginEvent(3));
    events.m_RefreshTime = TimeManager::GameNow();
    Lobby()->BringIn();
    EXPECT_EQ(net.pendingCount(), 0u) << "events asked this hour, missions loaded today";
    EXPECT_EQ(events.m_LoginEventList.size(), 1u);
    // Only the hour is compared: a day later in the same hour asks for nothing either.
    events.m_RefreshTime = TimeManager::GameNow().AddDays(-1);
    Lobby()->BringIn();
    EXPECT_EQ(net.pendingCount(), 0u);
    events.m_RefreshTime = TimeManager::GameNow().AddHours(-1);
    // Holds a day of the month, so yesterday's number is enough to make the missions due. Setting
    // both back lets one arrival ask for both.
    missions.AllMissionReciveDay = TimeManager::GameNow().AddDays(-1).day();
    Lobby()->BringIn();
    EXPECT_TRUE(events.m_LoginEventList.empty()) << "emptied until the reply";
    ASSERT_EQ(net.pendingCount(), 2u);
    // The events are asked for first, so they head the pending requests, and the missions are the
    // last one recorded.
    EXPECT_EQ(net.nextPending()->type, NetRequest::GetAllMsnEvLst);
    EXPECT_EQ(net.requests().back().type, NetRequest::GetAllMsnLst);
    // The time is taken at sending, as no reply has been delivered yet. Further arrivals within
    // the hour therefore won't ask again while the reply is on its way.
    EXPECT_GT(events.refreshTime(), TimeManager::GameNow().AddMinutes(-1)) << "the request's time kept";
}

TEST_F(LobbyScreen, WithoutMissionEventsNoSaleOpensButTheFirstPurchaseOfferOpensOnceADay) {
    EventManager& events = EventManager::instance();
    events.set_EventData(nullptr);
    ASSERT_TRUE(net.deliverNext({{"FirstBuyPkgLst", eventrows::FirstBuyPackage(1, eventrows::kLongAgo, eventrows::kFarOff)}}));
    // The reply brings the first-purchase list alone. With no mission events in hand there is no
    // progress to fetch, so nothing further may go out.
    EXPECT_EQ(net.pendingCount(), 0u) << "neither the mission progress nor the sales asked for";
    EXPECT_FALSE(events.check_PackageEventPop());
    EXPECT_FALSE(events.todayOpenPassPackageEvent.has_value());
    EXPECT_TRUE(events.check_FirstBuyPackage());
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::FirstBuyPackage);
    // The first call leaves a mark in the device settings under the package's name, and the second
    // finds it. The offer is still valid but stays shut.
    EXPECT_FALSE(events.check_FirstBuyPackage()) << "shown today";
    EXPECT_EQ(JsonValue::parse(platform::Settings::instance().GetString(EventManager::pkgEvtData)),
              (JsonValue{{"FirstBuyPackage", true}}));
}

TEST_F(LobbyScreen, FromLevelFiveThePackageChecksFollowInOrderOnePerArrival) {
    GameData::OpenChallengeEvent = GameData::OpenDailyEvent = false;
    GameData::OpenGrowPackage = true;  // shown since start-up
    EventManager& events = EventManager::instance();
    // Level package 2 for levels 5 to 9 and month package 15 for any level.
    OfferPackages({{2, 5, 9}, {15, 1, 99}});
    // A sale that runs, and the first-purchase offer open to an account that never bought.
    events.m_PackageEventList.emplace_back(eventrows::PackageRow(1, 12, 2, 0, eventrows::kLongAgo, eventrows::kFarOff));
    events.m_FirstBuyPackageData.emplace(eventrows::FirstBuyPackage(1, eventrows::kLongAgo, eventrows::kFarOff));
    // One level below the limit. Month package 15 is open from level 1, so an empty lobby shows
    // that the limit of five holds for the whole chain and not just for package 2.
    UserMain::instance().playerLv(4);
    Lobby()->BringIn();
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu) << "no package below level 5";
    UserMain::instance().playerLv(5);
    Lobby()->BringIn();
    // Each way back is the next arrival.
    for (K expected : {K::LevelPackageUI2, K::UI_EventPackage, K::FirstBuyPackage, K::MonthLevelPackage, K::Lobby_Menu}) {
        // One offer opens at each arrival: level package 2, the running sale, the first purchase,
        // month package 15, and then none. Going back from one screen is what brings the next.
        SCOPED_TRACE(int(expected));
        Step(2);
        ASSERT_EQ(UI().NowUiBase()->uiInfoType(), expected);
        // The lobby is the end of the chain. Pressing back here would leave it, and the popup
        // count below has to be taken in the lobby.
        if (expected == K::Lobby_Menu) break;
        UI().TouchBackUIBtn();
    }
    EXPECT_EQ(popupbridge::PopupCount(), 0);
}

// ---- seasonal draw ----

TEST_F(LobbyScreen, TheSeasonalDrawGrantsItsHeroesOnePopupAtATimeThenHides) {
    EventManager& events = EventManager::instance();
    const eng::DateTime now = TimeManager::GameNow();
    // Packs the date into one number, so the 5th of March 2024 becomes 20240305 and a later date
    // is a larger number.
    const int64_t today = int64_t(now.year()) * 10000 + now.month() * 100 + now.day();
    events.atdEvListIdx = 3;
    events.atdStartTime = today + 1;
    events.atdEndTime = today + 5;
    LobbyUI3* lobby = Lobby();
    eng::Object* draw = lobby->Part("BtnXMasGacha");
    lobby->BringIn();
    EXPECT_FALSE(draw->activeSelf()) << "not yet begun";
    // A start equal to today already counts as begun, so the first day belongs to the event.
    events.atdStartTime = today;
    lobby->BringIn();
    ASSERT_TRUE(draw->activeSelf());

    draw->GetComponent<tk::TouchItem>()->OnClick();
    ASSERT_NE(net.nextPending(), nullptr);
    EXPECT_EQ(net.nextPending()->type, NetRequest::GetAtdEvRwd);
    EXPECT_EQ(net.nextPending()->payload, (std::vector<std::pair<std::string, std::string>>{{"AtdEvIdx", "3"}}));
    // Hero 9 is in the list beforehand, so the reply may add only hero 5. The result {9, 5} shows
    // that an id is not entered twice and that "junk", which is no pair, is passed over.
    GameData::GetGatchaNewUnit = {9};
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"MonLst": [[5, 1], "junk", [9, 2]]})")));
    Step(2);
    EXPECT_EQ(GameData::GetGatchaNewUnit, (std::vector<int32_t>{9, 5}));
    std::vector<std::string> announced;
    // Four rounds for two expected popups, so an extra one would be caught. Each round takes the
    // hero popup that is up, notes its content and confirms it, which makes room for the next.
    for (int i = 0; i < 4; ++i) {
        PopupControl* top = nullptr;
        for (PopupControl* p : PopUpManager::instance().get_PopupList())
            if (p->popupID() == PopUpUI::GetUnitPopUp) top = p;
        if (!top) break;
        announced.push_back(JsonDump(std::any_cast<JsonValue>(top->PopupData_()->popupObj())));
        top->sendPopResult(PopResult::OK, PopupParam());
        Step(2);
    }
    // The popup's data is the reply's pair with a 0 added: [5, 1] becomes [5, 1, 0]. Hero 9 is
    // announced too, although it was already in the new-hero list.
    EXPECT_EQ(announced, (std::vector<std::string>{"[5,1,0]", "[9,2,0]"}));
    EXPECT_FALSE(draw->activeSelf());
    // With the heroes granted the event's index falls to -1, and the button goes with it, although
    // the end date is still four days off or more.
    EXPECT_EQ(events.AtdEvListIdx(), -1);
}

// ---- heroes: tap, spin, decals ----

TEST_F(LobbyScreen, TappingAHeroPlaysItsMainSkillAndDraggingSpinsItInstead) {
    LobbyUI3* lobby = Lobby();
    Present({Record(7001, 5, 0, {0, -300, 76})});
    ASSERT_TRUE(RunUntil([&] { return lobby->unit(7001) != nullptr; }));
    LobbyUnit* hero = lobby->unit(7001);
    const eng::Camera* cam = CameraManager::instance()->mainCamera.get();
    // The capsule's middle: 6 up in the model, which stands at half its scale.
    const eng::Vector3 at = cam->WorldToScreenPoint(hero->transform().position() + eng::Vector3{0, 3, 0});
    const eng::Vector2 p{at.x, at.y};
    eng::Input& input = eng::Input::instance();

    input.Tap(p);
    Step(3);
    EXPECT_TRUE(hero->ani->IsPlaying("Skill1"));
    EXPECT_EQ(hero->ani->queued(), "Idle");

    // Ends the skill that the tap started. Otherwise it could still be playing after the drag and
    // look like a second tap.
    hero->ani->Play("Idle");
    const eng::Quaternion before = hero->transform().rotation();
    // Ten frames of 1 unit each: longer than the 0.2 s a tap may move.
    input.Press(p);
    // Ten units at 3 degrees each make the 30 degrees expected below. The 14 frames that follow
    // leave room for the press, the ten moves and the release.
    for (int i = 1; i <= 10; ++i) input.Move(p + eng::Vector2{float(i), 0});
    input.Release(p + eng::Vector2{10, 0});
    Step(14);
    EXPECT_FALSE(hero->ani->IsPlaying("Skill1")) << "a drag is no tap";
    const float turned = eng::Quaternion::Angle(before, hero->transform().rotation());
    EXPECT_NEAR(turned, 30.f, 0.5f) << "3 degrees per unit of drag";
}

TEST_F(LobbyScreen, HeroDecalsWingsByEvolutionRebirthAndLeague) {
    LobbyUI3* lobby = Lobby();
    // The league list has to stand before the heroes are presented, as the decal is chosen when
    // the hero is made.
    leaguelists::SetTopPlayers({7004});
    auto rec = [&](int64_t id, uint8_t ev, uint8_t rebirth) {
        LobbyUnitData r = Record(id, 5, 0, {float(id - 7000) * 10.f, -300, 80});
        r.EvIdx = ev;
        r.rebirthCnt = rebirth;
        return r;
    };
    // Evolution 5 gets no decal, 6 gets the first and 7 with one rebirth the second. 7004 has
    // evolution 7 and a league place, and the league's mark is the one it wears.
    Present({rec(7001, 5, 0), rec(7002, 6, 0), rec(7003, 7, 1), rec(7004, 7, 0)});
    ASSERT_TRUE(RunUntil([&] { return lobby->unitCount() == 4; }));
    struct Case {
        int64_t id;
        const char* decal;
    };
    for (const Case c : {Case{7001, nullptr}, Case{7002, "Lobby_decal_00_1"}, Case{7003, "Lobby_decal_00_2"},
                         Case{7004, "Lobby_decal_00_3"}}) {
        SCOPED_TRACE(c.id);
        eng::Object* decal = lobby->unitDecal(c.id);
        // Compares presence first, so a decal that is missing or one too many stops the test
        // before its name is read.
        ASSERT_EQ(decal != nullptr, c.decal != nullptr);
        if (!decal) continue;
        EXPECT_EQ(decal->name(), c.decal);
        EXPECT_TRUE(decal->transform().IsChildOf(&lobby->unit(c.id)->transform()));
        EXPECT_NEAR(decal->transform().localScale().x, LobbyUI3::kDecalScale, 1e-6f);
    }
    // The reference turns null when the object is destroyed, which a plain pointer could not tell.
    eng::Ref<eng::Object> gone(lobby->unitDecal(7002));
    Present({}, {7002});
    Step(1);
    EXPECT_EQ(gone.get(), nullptr) << "the decal leaves with its hero";

    // Low mode: only the league's mark.
    eng::Ref<LobbyUnit> before(lobby->unit(7003));
    Main::instance().setLowModeOption(true);
    LobbyManager::instance().ChangeFlag = true;
    // The count alone would already be 3 with the old heroes, since 7002 has left. Waiting for the
    // old 7003 to be gone as well makes sure that the new ones are being looked at.
    ASSERT_TRUE(RunUntil([&] { return !before && lobby->unitCount() == 3; })) << "every hero made again";
    EXPECT_EQ(lobby->unitDecal(7003), nullptr);
    ASSERT_NE(lobby->unitDecal(7004), nullptr);
    EXPECT_EQ(lobby->unitDecal(7004)->name(), "Lobby_decal_00_3");
}

}  // namespace
