// The relay tower screen as the level-40 player opens it: the rooms built from the enter reply,
// the enemy teams standing in them, the chests and cleared marks, the current floor marked, the
// gauge and walls of a full tower, the camera moved by drags on the tower's half only, and a
// reply that finds the screen gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ElbaFixture.h"
#include "TestServer.h"
#include "app/AssetManager.h"
#include "engine/Animation.h"
#include "engine/Input.h"
#include "modes/relay/screens/UIUnit_ElbaControl.h"
#include "modes/relay/screens/ElbaCamera.h"
#include "modes/relay/screens/ElbaRoomObj.h"
#include "modes/relay/screens/ElbaUI.h"
#include "test_support/FixtureWorld.h"
#include "toolkit/Sprite.h"

namespace {

class ElbaScreen : public ElbaE2E {
protected:
    static JsonValue Hero(int32_t id, int32_t skin = 0) {
        return {{"MonIdx", id}, {"EvIdx", 1}, {"PmtRare", 0}, {"MonLv", 1}, {"TrdCnt", 0}, {"SkLv", {1, 1, 1, 1}}, {"ApySknNum", skin}};
    }
    static JsonValue Row(int32_t hp) { return {0, 0, 0, 0, 0, 0, 0, hp}; }
    void Serve(JsonValue tower) {
        tower["ResultCode"] = 0;
        server->setReply("ElbaEnter", JsonDump(JsonValue{{"Data", tower}}));
    }
    // A tower of `stages` stages of three floors each, the first `cleared` of them taken.
    static JsonValue TallTower(int32_t stages, int32_t cleared) {
        JsonValue t = Tower();
        const JsonValue stage = t["ElbaLst"][0];
        t["ElbaLst"] = JsonValue::array();
        for (int32_t i = 1; i <= stages; ++i) {
            JsonValue s = stage;
            s["ElbaIdx"] = i;
            s["ComFlg"] = i <= cleared ? 3 : 0;
            t["ElbaLst"].push_back(s);
        }
        t["ElbaIdx"] = cleared + 1;
        return t;
    }

    ElbaUI* Open() {
        UI().addUIMenu(UI_InfoType::ElbaUI);
        EXPECT_TRUE(Answered(NetRequest::ElbaEnter));
        Step(2);
        return Screen();
    }
    static ElbaUI* Screen() { return dynamic_cast<ElbaUI*>(UI().NowUiBase()); }
    static ElbaRoomObj* Room(ElbaUI* s, size_t i) { return i < s->elbaRoomList().size() ? s->elbaRoomList()[i].get() : nullptr; }
    static int Models(ElbaRoomObj* r) { return r && r->unitCon() ? r->unitCon()->liveModels() : -1; }
};

TEST_F(ElbaScreen, TheFirstOpeningAsksForTheTowerAndBuildsARoomPerFloor) {
    LogInLv40();
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    const auto enters = Payloads("ElbaEnter");
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0]["Reset"], false);
    EXPECT_FALSE(UI().GetLoadingUIActive());

    ASSERT_EQ(s->elbaRoomList().size(), 8u);
    const ElbaType kinds[] = {ElbaType::Monster, ElbaType::Reward, ElbaType::HolyPlace, ElbaType::Monster,
                              ElbaType::Reward,  ElbaType::Monster, ElbaType::Reward,   ElbaType::HolyPlace};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ElbaRoomObj* r = Room(s, i);
        EXPECT_EQ(r->elbaType(), kinds[i]);
        EXPECT_FLOAT_EQ(r->transform().localPosition().y, float(i) * 317.f + 105.f);
        EXPECT_EQ(r->m_FloorText.get()->text(), "Floor " + std::to_string(i + 1));
        EXPECT_EQ(r->m_RoomBackImg.get()->spriteName(), "Elba_0" + std::to_string(int(kinds[i]) + 4));
    }
    EXPECT_EQ(LabelText("m_LeftResetText"), "Resets left: 2");
    EXPECT_FALSE(s->updatingTime());
    EXPECT_EQ(LabelText("floortext0"), "Floor 1");
    EXPECT_EQ(LabelText("floortext1"), "Floor 30");
    // Floor 1 marked and looked at; the panel holds it.
    EXPECT_TRUE(Visible("m_Tower/m_SelectElbaImg"));
    EXPECT_FLOAT_EQ(TopPart("m_Tower/m_SelectElbaImg")->transform().localPosition().y, 105.f);
    EXPECT_FLOAT_EQ(s->m_ElbaCamera.get()->position().y, 512.f);
    ASSERT_NE(s->m_ElbaRoomUI.get()->elbaData(), nullptr);
    EXPECT_EQ(s->m_ElbaRoomUI.get()->elbaData()->floorNum(), 1);
    // The enemy player of floor 1, its chest and the second chest of stage 3.
    EXPECT_EQ(Room(s, 0)->m_NickNameText.get()->text(), "Lv.22 Brann");
    EXPECT_EQ(Room(s, 0)->m_BattlePointText.get()->text().rfind("Power ", 0), 0u);
    EXPECT_EQ(Room(s, 1)->chestTexture(), "Effect/UI/Ani/Box/Tex/Tresure_Box_01");
    EXPECT_EQ(Room(s, 6)->chestTexture(), "Effect/UI/Ani/Box/Tex/Tresure_Box_02");
    EXPECT_TRUE(Room(s, 1)->objAni()->IsPlaying("Close"));
}

TEST_F(ElbaScreen, TheCurrentRoomLeavesOutItsDeadEnemiesAndOtherRoomsShowTheWholeTeam) {
    JsonValue t = Tower();
    JsonValue team = JsonValue::array();
    for (int32_t id : {1, 2, 5, 11, 12}) team.push_back(Hero(id));
    t["ElbaLst"][0]["PartMonLst"] = team;
    t["ElbaLst"][2]["PartMonLst"] = team;
    // Stage 2's team with a model the expansion file lacks (hero 1's skin 7): the others show.
    t["ElbaLst"][1]["PartMonLst"] = {Hero(6), Hero(1, 7), Hero(10)};
    t["ElbaMonStatus"] = {Row(10000), Row(5000), Row(0), Row(2000), Row(10000)};
    LogInLv40();
    Serve(t);
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Room(s, 0)->unitCon()->bLoadCom() && !AssetManager::instance().assetLoading(); }, 600));
    Step(5);
    EXPECT_EQ(Models(Room(s, 0)), 4);
    EXPECT_EQ(Room(s, 0)->unitCon()->assetNameList(), (std::vector<std::string>{"10", "20", "110", "120"}));
    // The rooms above load once the camera shows them.
    s->set_Floor(4, false);
    ASSERT_TRUE(RunUntil([&] { return Room(s, 3)->unitCon()->bLoadCom() && !AssetManager::instance().assetLoading(); }, 600));
    Step(5);
    EXPECT_EQ(Models(Room(s, 3)), 2);
    s->set_Floor(6, false);
    ASSERT_TRUE(RunUntil([&] { return Room(s, 5)->unitCon()->bLoadCom() && !AssetManager::instance().assetLoading(); }, 600));
    Step(5);
    EXPECT_EQ(Models(Room(s, 5)), 5);
    // Every animator runs on the presentation stream and walks within the room.
    for (const auto& a : Room(s, 5)->unitCon()->uiUnitElbaConList()) {
        ASSERT_NE(a.get(), nullptr);
        EXPECT_TRUE(a->bUpdate());
        EXPECT_FLOAT_EQ(a->minX(), -185.f);
    }

    // Leaving gives every asset the rooms asked for back.
    const int32_t before = AssetManager::instance().refCount("120");
    EXPECT_GT(before, 0);
    Back();
    Step(3);
    EXPECT_LT(AssetManager::instance().refCount("120"), before);
}

TEST_F(ElbaScreen, AClearedMonsterRoomShowsItsMarkAndMakesNoModels) {
    JsonValue t = Tower();
    t["ElbaLst"][0]["ComFlg"] = 2;
    LogInLv40();
    Serve(t);
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    Step(10);
    EXPECT_TRUE(Room(s, 0)->m_ClearImgObj.get()->activeSelf());
    EXPECT_TRUE(Room(s, 0)->unitCon()->assetNameList().empty());
    EXPECT_EQ(Models(Room(s, 0)), 0);
    EXPECT_TRUE(Room(s, 1)->objAni()->IsPlaying("Open"));
    // The player stands on stage 1's holy place, floor 3.
    EXPECT_FLOAT_EQ(TopPart("m_Tower/m_SelectElbaImg")->transform().localPosition().y, 2 * 317.f + 105.f);
}

TEST_F(ElbaScreen, AThirtyFloorTowerHasItsWallsRoofGaugeAndCameraLimits) {
    JsonValue t = TallTower(10, 8);
    LogInLv40();
    Serve(t);
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->elbaRoomList().size(), 30u);
    EXPECT_EQ(s->m_LeftWall.get()->height(), 9615);
    EXPECT_EQ(s->m_RightWall.get()->height(), 9615);
    EXPECT_FLOAT_EQ(s->m_RoofImg.get()->transform().localPosition().y, 9722.f);
    EXPECT_EQ(ElbaManager::instance().currentFloor(), 25);
    ElbaUIFloorGage* gauge = s->FloorGage.get();
    EXPECT_EQ(gauge->Gage.get()->height(), 375);
    ASSERT_EQ(gauge->FloorRedPointLst.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(gauge->FloorRedPointLst[i].get()->activeSelf(), i < 3) << i;
    EXPECT_FLOAT_EQ(gauge->FlagObj.get()->transform().localPosition().y, 375.f);
    EXPECT_FLOAT_EQ(s->m_ElbaCamera.get()->maxY(), 9103.f);
    EXPECT_FLOAT_EQ(s->m_ElbaCamera.get()->position().y, 25 * 317.f - 52.5f);
    EXPECT_EQ(GameData::nAutoRetryCount, 25);
}

TEST_F(ElbaScreen, DragsOnTheTowersHalfMoveTheCameraAndTheRightHalfDoesNot) {
    LogInLv40();
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    ElbaCamera* cam = s->m_ElbaCamera.get();
    ASSERT_FLOAT_EQ(cam->position().y, 512.f);
    eng::Input::instance().Drag({900.f, 200.f}, {900.f, 700.f}, 10);
    Step(40);
    EXPECT_FLOAT_EQ(cam->position().y, 512.f);
    // Pulled down on the left: the camera climbs by the pixels over the zoom, and slides on.
    eng::Input::instance().Drag({300.f, 600.f}, {300.f, 200.f}, 10);
    Step(10);
    const float dragged = cam->position().y;
    EXPECT_NEAR(dragged, 512.f + 400.f / 1.15f, 40.f);
    Step(60);
    EXPECT_GT(cam->position().y, dragged);
    EXPECT_LE(cam->position().y, cam->maxY());
    // Rooms the camera does not see are not drawn.
    EXPECT_FALSE(Room(s, 0)->object()->activeSelf());
}

TEST_F(ElbaScreen, AReplyThatFindsTheScreenHiddenBuildsNothingAndTheNextOpeningAsksAgain) {
    LogInLv40();
    server->setFault({.request = "ElbaEnter", .kind = testserver::FaultKind::Hold, .value = 0, .count = 1});
    UI().addUIMenu(UI_InfoType::ElbaUI);
    Step(2);
    ElbaUI* s = Screen();
    ASSERT_NE(s, nullptr);
    s->object()->SetActive(false);
    server->clearFaults("ElbaEnter");
    ASSERT_TRUE(Answered(NetRequest::ElbaEnter));
    Step(2);
    EXPECT_TRUE(s->elbaRoomList().empty());
    EXPECT_FALSE(s->m_bInit);
    s->object()->SetActive(true);
    s->BringIn();
    ASSERT_TRUE(Answered(NetRequest::ElbaEnter));
    Step(2);
    EXPECT_EQ(Payloads("ElbaEnter").size(), 2u);
    EXPECT_EQ(s->elbaRoomList().size(), 8u);
}

}  // namespace
