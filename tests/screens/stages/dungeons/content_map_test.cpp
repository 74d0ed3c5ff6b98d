// The content map over the fixture lobby map, opened from the lobby's dungeon button: the level
// locks and gates, the press and release of a building, the entries with their requests and
// refusals, the camera flight and the screen it opens, the map kept and released, and the level
// button's tap rule.
#include "screens/lobby/LobbyMapHarness.h"

#include <nlohmann/json.hpp>

#include <string>

#include "battle/flow/CastleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/map/MapInfo.h"
#include "data/wire/Json.h"
#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "engine/Camera.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/UI_DungeonMain.h"
#include "test_support/NetRecorder.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "data/text/TextData.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"
#include "ui/TopUIControl.h"

namespace {

using M = DungeonMapType;
using K = UI_InfoType;

// Each test starts on the open content map with a level 12 player. The helpers are static and go
// through the singletons, so the capture-free lambdas given to RunUntil can call them.
class ContentMap : public LobbyMapHarness {
protected:
    void SetUp() override {
        LobbyMapHarness::SetUp();
        BootToLobbyMap();
        // An ASSERT that fails inside BootToLobbyMap only returns from that function, so SetUp has
        // to check for it or it would go on with no lobby.
        if (HasFatalFailure()) return;
        UserMain& user = UserMain::instance();
        // Level 12 is below every non-zero entry level of the map (the lowest is 13, the daily
        // dungeon), so each building that has a level lock starts locked. Tests that enter one
        // raise the level first.
        user.playerLv(12);
        user.m_NormalStageIndex = 69;
        // Or-ed in, so tutorial flags set during the boot stay as they are.
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
        ASSERT_TRUE(Click("m_DungeonBtn"));
        ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == K::DungeonMainUI; }));
        ASSERT_NE(Map(), nullptr);
    }
    static UI_DungeonMain* Map() { return dynamic_cast<UI_DungeonMain*>(UI().FindUIBase(K::DungeonMainUI)); }
    // Max stands for "no screen on top", so a comparison simply fails instead of reading through a
    // null pointer.
    static K Top() { return UI().NowUiBase() ? UI().NowUiBase()->uiInfoType() : K::Max; }
    // Looks the building up in the map loaded now, on each call. After a reload it returns the new
    // map's object, so a pointer taken before must not be reused. Nothing here checks for null: a
    // map object with its DungeonMapPosData has to be present.
    static eng::Object* Building(M type) {
        auto* pos = CastleManager::instance().get_mapObj()->GetComponent<DungeonMapPosData>();
        return pos->DungeonObjPos[size_t(type)].get();
    }
    // Where the player sees the middle of the building's box.
    static eng::Vector2 Seen(M type) {
        // The point is raised 10 units above the building's origin in the world before projection,
        // and the depth is dropped because input takes only x and y.
        const eng::Vector3 p = eng::Camera::main()->WorldToScreenPoint(Building(type)->transform().position() + eng::Vector3{0, 10, 0});
        return {p.x, p.y};
    }
    // Brings the map back after another one, as after a battle, and waits for its plates.
    void ReloadAfterAnotherMap() {
        // Without the release BringIn finds the map still loaded and starts no load, and the
        // loadPending check below would fail.
        CastleManager::instance().releaseMap();
        Map()->BringIn();
        // The load has to be pending as soon as BringIn returns. These ASSERTs leave only this
        // helper; the calling test carries on after a failure.
        ASSERT_TRUE(Map()->loadPending());
        ASSERT_TRUE(RunUntil([] { return !Map()->loadPending(); }));
        Step(2);
    }
    // The enum value indexes the clip name array. With no animation the answer is false, so an
    // EXPECT_FALSE on it proves something only beside a check that another clip is playing.
    static bool Playing(CastleManager::CameraAni clip) {
        CastleManager& castle = CastleManager::instance();
        eng::Animation* ani = castle.get_MapAni();
        return ani && ani->IsPlaying(castle.cameraAniNameArr()[size_t(clip)]);
    }
    // Requests stay pending here until a test answers them by hand, which lets a test look at the
    // state between the question and the reply. A pendingCount of 0 means nothing is waiting for
    // an answer.
    NetRecorder net;
};

TEST_F(ContentMap, OpenedOverTheLobbyItStandsThePlatesWithTheLocksOfALevel12Player) {
    UI_DungeonMain* map = Map();
    ASSERT_EQ(map->buttons().size(), size_t(UI_DungeonMain::kButtonCount));
    // Button index, DungeonMapType value and slot in DungeonObjPos are one numbering; reordering
    // any of them breaks this pairing.
    for (int i = 0; i < UI_DungeonMain::kButtonCount; ++i) EXPECT_EQ(map->buttons()[size_t(i)]->UIObj.get(), Building(M(i))) << i;
    // Entry level per building; 0 means it has no level lock.
    const std::vector<std::pair<M, int32_t>> locks = {
        {M::TimeTower, 17}, {M::EquipDungeon, 15}, {M::Elba, 25},   {M::DayDungeon, 13},      {M::RankBattle, 0},
        {M::Alchemy, 30},   {M::Warden, 0},        {M::NetMode, 28}, {M::ServerWorldBoss, 35}, {M::DrawItem, 0},
        {M::Guild, 0},
    };
    for (const auto& [type, level] : locks) {
        EXPECT_EQ(map->getEnterLv(int32_t(type)), level) << int(type);
        // "level > 0" can stand for "locked" only because the player is level 12 and the lowest
        // real lock is 13.
        EXPECT_EQ(map->buttons()[size_t(type)]->m_pLockObj->activeSelf(), level > 0) << int(type);
    }
    EXPECT_EQ(UI().TopUiCont()->TopKind(), TopUIType::GoBell_Gold_WtBell);
}

TEST_F(ContentMap, ALockedBuildingShowsTheKeepOutMessageAndNothingElse) {
    // The test sets its own texts so that the message is known: {0} takes the building's entry
    // level, which gives "Level 25" for Elba.
    TextData::PopUpText.set(4, "Level {0}");
    TextData::KeepOutText.set(3, "Elba tower");
    Map()->TouchUIObj(Building(M::Elba));
    Step(2);
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::TimePop);
    std::string shown;
    // The message may sit under either name. Missing objects and empty texts are skipped, and if
    // both hold text the later one, infoText, is kept. With no popup the string stays empty and
    // the finds below fail.
    if (PopupControl* pop = PopUpManager::instance().getLastPopUp())
        for (const char* name : {"mainText", "infoText"})
            if (eng::Object* o = pop->object()->Find(name))
                if (auto* mesh = o->GetComponent<tk::TextMesh>(); mesh && !mesh->text().empty()) shown = mesh->text();
    EXPECT_NE(shown.find("Level 25"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Elba tower"), std::string::npos) << shown;
    // A locked building has to stop before the request, the touch lock and the flight, so the
    // player can tap again at once.
    EXPECT_EQ(net.pendingCount(), 0u);
    EXPECT_FALSE(Map()->touchLocked());
    EXPECT_EQ(Top(), K::DungeonMainUI);
}

TEST_F(ContentMap, TheDrawAndGuildBuildingsShrinkWhilePressedAndOpenNothing) {
    // Neither building has a level lock, so it is not a lock that keeps them from opening a
    // screen.
    for (M type : {M::DrawItem, M::Guild}) {
        SCOPED_TRACE(int(type));
        eng::Object* b = Building(type);
        const eng::Vector3 rest = b->transform().localScale();
        // Goes through real input at the projected point, so picking the building under the finger
        // is tested too, unlike the tests that call TouchUIObj.
        eng::Input::instance().Press(Seen(type));
        Step(int(0.3f / kDt));
        EXPECT_EQ(Map()->selectedObject(), b);
        // Measured against the building's own resting scale, which need not be 1.
        EXPECT_NEAR(b->transform().localScale().x, rest.x * UI_DungeonMain::kPressScale, 1e-4f);
        eng::Input::instance().Release(Seen(type));
        // Long enough for the scale to come back and also for a camera flight to end, so a screen
        // opened by mistake would be on top by now.
        Step(int(1.2f / kDt));
        // Compared exactly: the end of the release has to put back the remembered scale, not one
        // that is merely close.
        EXPECT_EQ(b->transform().localScale(), rest);
        EXPECT_EQ(Top(), K::DungeonMainUI);
        EXPECT_FALSE(Map()->touchLocked());
        EXPECT_EQ(net.pendingCount(), 0u);
    }
}

TEST_F(ContentMap, AReleaseOnAnotherBuildingOpensNothingAndRestoresThePressedOne) {
    eng::Object* daily = Building(M::DayDungeon);
    const eng::Vector3 rest = daily->transform().localScale();
    eng::Input::instance().Press(Seen(M::DayDungeon));
    Step(2);  // half way down: the release must stop the shrink, not only set the scale once
    // Rank battle has no level lock and its entry sends a request, so if this release counted as a
    // tap on it, pendingCount would be 1 below.
    eng::Input::instance().Release(Seen(M::RankBattle));
    Step(int(1.2f / kDt));
    EXPECT_EQ(daily->transform().localScale(), rest);
    EXPECT_EQ(Top(), K::DungeonMainUI);
    EXPECT_EQ(net.pendingCount(), 0u);
    EXPECT_FALSE(Map()->touchLocked());
}

TEST_F(ContentMap, ATapFliesTheCameraSixTenthsOfTheWayAndOpensTheModeWhenItArrives) {
    // Exactly the daily dungeon's entry level, which shows that the limit is inclusive: 13 gets
    // in, 12 does not.
    UserMain::instance().playerLv(13);
    CameraManager* cam = CameraManager::instance();
    // Read before the tap, because the destination is worked out from where the camera stood when
    // the flight began.
    const eng::Vector3 from = cam->mainCameraTrans()->position();
    eng::Input::instance().Tap(Seen(M::DayDungeon));
    Step(2);
    UI_DungeonMain* map = Map();
    EXPECT_TRUE(map->touchLocked());
    EXPECT_EQ(map->uiAniState(), UIBase::UIAniState::Run);
    const eng::Vector3 target = Building(M::DayDungeon)->transform().position();
    EXPECT_EQ(map->flightTarget(), target);
    // The camera stops short of the building: from x = 0 towards x = 100 it would end at 60.
    EXPECT_EQ(map->flightDestination(), eng::Vector3::Lerp(from, target, 0.6f));
    Step(int(0.5f / kDt));
    EXPECT_EQ(Top(), K::DungeonMainUI) << "still flying";
    // The screen may open only after the first half second and has to be there within the next
    // one, which brackets the length of the flight from both sides.
    ASSERT_TRUE(RunUntil([] { return Top() == K::DailyDungeon; }, int(0.5f / kDt)));
    EXPECT_LT((cam->mainCameraTrans()->position() - map->flightDestination()).magnitude(), 1e-3f);
}

TEST_F(ContentMap, TheWorldBossFlightAimsTwentyAboveItsBuildingAfterTheEntryReply) {
    UserMain::instance().playerLv(35);
    // Level 35 just meets the world boss's lock, so this touch gets as far as asking the server.
    Map()->TouchUIObj(Building(M::ServerWorldBoss));
    ASSERT_NE(net.nextPending(), nullptr);
    EXPECT_EQ(net.nextPending()->type, NetRequest::WorldBossEnter);
    EXPECT_TRUE(UI().TopUiCont()->TouchLock());
    ASSERT_TRUE(net.deliverNext(JsonValue::object()));
    // No frame is stepped after the reply, so the flight's target has to be set while the reply is
    // being handled.
    EXPECT_EQ(Map()->flightTarget(), Building(M::ServerWorldBoss)->transform().position() + eng::Vector3(0, 20, 0));
    ASSERT_TRUE(RunUntil([] { return Top() == K::ServerWorldBossUITitle; }, int(1.2f / kDt)));
    EXPECT_FALSE(UI().TopUiCont()->TouchLock());
}

// Refused by a result code (its result callback runs) or by an error code (nothing is called back,
// the request just ends): either way the map is free again.
TEST_F(ContentMap, ARefusedEntryUnlocksTheMapAndTheBackKeyWorksAgain) {
    struct Case {
        M type;
        NetRequest request;
    };
    // Above the highest entry level (35), so whatever stops an entry below is the server's answer
    // and not a lock.
    UserMain::instance().playerLv(40);
    // Eight rounds on the same map with no reset between them: each one also shows that the
    // refusal before it left the map usable.
    for (const bool byErrorCode : {false, true})
        for (const Case c : {Case{M::RankBattle, NetRequest::Enter}, Case{M::Alchemy, NetRequest::AlbaEnter},
                             Case{M::Warden, NetRequest::FreCmyEnter}, Case{M::ServerWorldBoss, NetRequest::WorldBossEnter}}) {
            SCOPED_TRACE(std::to_string(int(c.type)) + (byErrorCode ? " by an error code" : " by a result code"));
            Map()->TouchUIObj(Building(c.type));
            ASSERT_NE(net.nextPending(), nullptr);
            EXPECT_EQ(net.nextPending()->type, c.request);
            Back();
            EXPECT_EQ(Top(), K::DungeonMainUI) << "the back key waits while the entry is asked";
            Map()->TouchUIObj(Building(c.type));
            EXPECT_EQ(net.pendingCount(), 1u) << "a second tap asks nothing more";
            // refuseNext answers with an error code, failNext with a result code. The map must not
            // count on its result callback to unlock, since the first of these never runs it.
            ASSERT_TRUE(byErrorCode ? net.refuseNext() : net.failNext(JsonValue::object()));
            Step(1);
            EXPECT_FALSE(Map()->touchLocked());
            EXPECT_FALSE(UI().TopUiCont()->TouchLock());
        }
    // The same call that did nothing while a request was waiting now leaves the screen.
    Back();
    Step(2);
    EXPECT_EQ(Top(), K::Lobby_Menu);
}

TEST_F(ContentMap, TheMapReloadsOnlyAfterAnotherAndTheIntroClipPlaysOncePerScreen) {
    CastleManager& castle = CastleManager::instance();
    UI_DungeonMain* map = Map();
    // A bring-in while map 1 is loaded: no load, no clip.
    map->BringIn();
    EXPECT_FALSE(map->loadPending());
    EXPECT_FALSE(UI().GetLoadingUIActive());
    EXPECT_EQ(map->clipPlays(), 0);

    ReloadAfterAnotherMap();
    EXPECT_EQ(castle.nowMapID(), UI_DungeonMain::kMapId);
    EXPECT_FALSE(UI().GetLoadingUIActive());
    EXPECT_EQ(map->clipPlays(), 1);
    EXPECT_TRUE(map->m_bAniPlay);
    // The reload made new buildings, so the buttons have to be pointed at them again; a button
    // still holding the old map's object fails here.
    for (int i = 0; i < UI_DungeonMain::kButtonCount; ++i) EXPECT_EQ(map->buttons()[size_t(i)]->UIObj.get(), Building(M(i))) << i;

    ReloadAfterAnotherMap();
    // The counter rises on each reload, whichever clip is played. The two checks below tell the
    // clips apart: by the second reload it is Battle1, no longer Start.
    EXPECT_EQ(map->clipPlays(), 2);
    EXPECT_TRUE(Playing(CastleManager::CameraAni::Battle1));
    EXPECT_FALSE(Playing(CastleManager::CameraAni::Start));
}

TEST_F(ContentMap, AWaitCutShortByHidingTheScreenResumesWhenItShowsAgain) {
    UI_DungeonMain* map = Map();
    CastleManager::instance().releaseMap();
    map->BringIn();
    // Hidden in the middle of the wait. A full second passes with the load still pending, so the
    // wait makes no progress while the screen is inactive and has to be taken up again on showing.
    map->object()->SetActive(false);
    Step(int(1.f / kDt));
    EXPECT_TRUE(map->loadPending());
    map->object()->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return !map->loadPending(); }));
    EXPECT_FALSE(UI().GetLoadingUIActive());
}

TEST_F(ContentMap, LeavingReleasesTheMapAndTheLobbyBringsItBack) {
    Back();
    Step(1);
    EXPECT_EQ(Top(), K::Lobby_Menu);
    EXPECT_EQ(CameraManager::instance()->mainCamera->fieldOfView, UI_DungeonMain::kRestFieldOfView);
    // The map ID changes when the load begins and isMapInfo turns true only later, so the ID alone
    // does not tell that a map is ready to use.
    EXPECT_EQ(CastleManager::instance().nowMapID(), LobbyUI3::kLobbyMapId) << "loading again";
    EXPECT_FALSE(CastleManager::instance().isMapInfo());
    ASSERT_TRUE(RunUntil([] { return CastleManager::instance().isMapInfo() && !UI().GetLoadingUIActive(); }));
}

TEST_F(ContentMap, WhileATutorialPlaysTheBuildingsAreItsTargets) {
    TutoManager& tuto = TutoManager::instance();
    tuto.ParseScript(R"([
      {"Kind": 5, "Start": "", "Update": "", "End": "", "Idx": "", "Text": "TEST_DAILY"},
      {"Kind": 3, "Start": "", "Update": "", "End": "", "Idx": "", "Text": "21"},
      {"Kind": 4, "Start": "", "Update": "", "End": "", "Idx": ""}
    ])");
    // Starts the script by the name in the Text of its first entry.
    tuto.TutoStoryStartCheck("TEST_DAILY");
    ASSERT_TRUE(tuto.IsPlay());
    // Level 20 opens both the time tower (17) and the daily dungeon (13), so the ignored touch
    // below is the tutorial's doing and not a lock's.
    UserMain::instance().playerLv(20);
    ReloadAfterAnotherMap();
    for (int i = 0; i < UI_DungeonMain::kButtonCount; ++i) {
        // Tutorial button ids run on from kTutoBuildingBase in the order of the building types.
        const TutoBtnClass* target = tuto.FindBtn(UI_DungeonMain::kTutoBuildingBase + i);
        ASSERT_NE(target, nullptr) << i;
        EXPECT_EQ(target->Obj.get(), Building(M(i)));
        EXPECT_FALSE(target->PosChangeFlag());
        EXPECT_EQ(target->ChangeArrowPos, (eng::Vector3{47, 48, 0}));
    }
    Map()->TouchUIObj(Building(M::TimeTower));  // not the step's target
    Step(2);
    // Not even a keep-out message: a touch off the target is dropped without a word.
    EXPECT_EQ(popupbridge::PopupCount(), 0);
    EXPECT_FALSE(Map()->touchLocked());
    Map()->TouchUIObj(Building(M::DayDungeon));
    ASSERT_TRUE(RunUntil([] { return Top() == K::DailyDungeon; }, int(2.f / kDt)));
    EXPECT_FALSE(tuto.IsPlay());
}

// ---------------------------------------------------------------- level button

class LevelButton : public ContentMap {
protected:
    // Builds a further button under the map screen and leaves earlier ones in place, all at the
    // same position. A test that makes several can read them but could not tell which one a tap
    // reaches.
    SelectLevelBtn* Make(int32_t index) {
        eng::Object* o = SelectLevelBtn::Build(Map()->object());
        o->transform().setLocalPosition({0.f, -100.f, -5.f});
        auto* b = o->GetComponent<SelectLevelBtn>();
        // The callback writes to the fixture, so m_fired collects the index of every button made
        // here.
        b->set_Init(index, [this](int32_t i) { m_fired.push_back(i); });
        Step(1);
        return b;
    }
    eng::Vector2 At(SelectLevelBtn* b) {
        // The button belongs to the interface and is projected by the GUI camera, whereas the
        // buildings go through the main camera.
        const eng::Vector2 p = tk::GUICamera::Main()->WorldToScreenPoint(b->m_Btn->transform().position());
        return p;
    }
    std::vector<int32_t> m_fired;
};

TEST_F(LevelButton, ThePictureNamesTheLevelAndStandsAtItsHeight) {
    struct Case {
        int32_t index;
        float y;
    };
    for (const Case c : {Case{0, 112}, Case{1, 112}, Case{2, 120}, Case{3, 125}, Case{4, 125}, Case{5, 124}, Case{7, 124}}) {
        SelectLevelBtn* b = Make(c.index);
        // The picture number is the index plus 8: index 0 shows Dungeon_8 and index 7 shows
        // Dungeon_15.
        EXPECT_EQ(b->m_LevelImg->spriteName(), "Dungeon_" + std::to_string(c.index + 8));
        EXPECT_EQ(b->m_LevelImg->transform().localPosition(), (eng::Vector3{0, c.y, 0})) << c.index;
    }
}

TEST_F(LevelButton, ASidewaysDragOfTwentyPixelsIsNoTapAnUpwardDragIs) {
    SelectLevelBtn* b = Make(3);
    const eng::Vector2 at = At(b);
    eng::Input& input = eng::Input::instance();
    struct Case {
        eng::Vector2 move;
        bool fires;
    };
    // Only the sideways distance counts, in both directions, and the limit lies between 19 (still
    // a tap) and 20 (a drag). Sixty pixels straight up still fire.
    for (const Case c : {Case{{20, 0}, false}, Case{{-20, 0}, false}, Case{{19, 0}, true}, Case{{0, 60}, true}, Case{{0, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        m_fired.clear();
        input.Press(at);
        input.Move({at.x + c.move.x, at.y + c.move.y});
        input.Release({at.x + c.move.x, at.y + c.move.y});
        Step(4);
        // Compares the whole list, so a tap that fired twice would fail as well.
        EXPECT_EQ(m_fired, c.fires ? std::vector<int32_t>{3} : std::vector<int32_t>{});
    }
}

}  // namespace
