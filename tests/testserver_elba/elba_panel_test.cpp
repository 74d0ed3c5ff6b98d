// The relay tower's floor panel as the level-40 player takes floors of the local server's tower:
// a chest's gains are the new totals less what was held, shown only when confirmed; a blessing
// plays before it is asked for, its popup follows the buff's kind, and the new states come in
// after it; refusals leave the floor as it was; the top floor ends the tower.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

#include "ElbaFixture.h"
#include "TestServer.h"
#include "data/rows/GetItemData.h"
#include "engine/Animation.h"
#include "modes/relay/screens/ElbaRoomInfo.h"
#include "modes/relay/screens/ElbaRoomObj.h"
#include "modes/relay/screens/ElbaUI.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "platform/Log.h"
#include "test_support/FixtureWorld.h"

namespace {

using Entry = std::tuple<MoneyType, int32_t, int64_t>;

class ElbaPanel : public ElbaE2E {
protected:
    // Logs in and opens the tower built from `tower` (the peer's copy of the player's).
    ElbaUI* OpenTower(const JsonValue& tower) {
        WriteElbaFile("tower.json", tower);
        LogInLv40();
        UI().addUIMenu(UI_InfoType::ElbaUI);
        EXPECT_TRUE(Answered(NetRequest::ElbaEnter));
        Step(2);
        return dynamic_cast<ElbaUI*>(UI().NowUiBase());
    }
    // The fixture tower with its stages' floors taken as far as `cleared` ("ComFlg" per stage).
    static JsonValue TowerAt(std::vector<int> cleared, int32_t stage) {
        JsonValue t = Tower();
        for (size_t i = 0; i < cleared.size(); ++i) t["ElbaLst"][i]["ComFlg"] = cleared[i];
        t["ElbaIdx"] = stage;
        return t;
    }
    static ElbaRoomInfo* Panel(ElbaUI* s) { return s->m_ElbaRoomUI.get(); }
    bool PressOpen() { return Tap(TopPart("m_ElbaRoomUI/RewardAndBufObj/OpentBtn")); }
    bool WaitPopup(const std::string& kind, int frames = 400) {
        return RunUntil([&] { return PopupKind() == kind; }, frames);
    }
    bool ConfirmPopup() {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        if (!top) return false;
        eng::Object* ok = top->object()->Find("btn_OK");
        if (!ok || !Tap(ok)) return false;
        return RunUntil([top] { return PopUpManager::instance().getLastPopUp() != top; }, 100);
    }
    static std::vector<Entry> Rewards() {
        std::vector<Entry> out;
        for (const GetItemData& item : PopUpManager::instance().rewardItemList())
            out.emplace_back(item.itemIconType(), item.itemID(), item.itemCount());
        return out;
    }
    static std::string Title() { return LabelText("m_ElbaRoomUI/TitleText"); }
};

// The account holds 5,000,000,000 gold, 9 red coins, 12 of material 101 and 6 of material 17;
// the peer pays 500 gold, 5 red coins and 2 of material 101 over them.
TEST_F(ElbaPanel, AChestShowsEachGainOverWhatWasHeldAndIsTakenOnlyOnOk) {
    struct Case {
        const char* name;
        const char* reply;  // in place of the peer's, or null
        std::vector<Entry> shown;
        int64_t gold;
    };
    const Case cases[] = {
        {"the peer's gains", nullptr,
         {{MoneyType::Gold, 0, 500}, {MoneyType::RedCo, 0, 5}, {MoneyType::PmtMtr, 101, 2}, {MoneyType::UpMtr, 17, 0}},
         5000000500LL},
        {"totals as held: no gold or coin entry, the material rows still shown",
         R"({"Data": {"ResultCode": 0, "Gold": 5000000000, "RedCo": 9, "PmtMtrLst": [[101, 12], [102]], "UpMtrLst": [[17, 9]]}})",
         {{MoneyType::PmtMtr, 101, 0}, {MoneyType::UpMtr, 17, 3}},
         5000000000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElbaUI* s = OpenTower(TowerAt({1}, 1));
        ASSERT_NE(s, nullptr);
        if (c.reply) server->setReply("ElbaReward", c.reply);
        ASSERT_EQ(Elba().currentFloor(), 2);
        EXPECT_EQ(Title(), "Floor 2");
        EXPECT_EQ(LabelText("m_ElbaRoomUI/RewardAndBufObj/InfoText"), "Open the chest to take its reward.");
        EXPECT_FALSE(Visible("m_ElbaRoomUI/MonsterObj/StartBtn"));
        ASSERT_TRUE(PressOpen());
        ASSERT_TRUE(Answered(NetRequest::ElbaReward));
        Step(2);
        EXPECT_EQ(Payloads("ElbaReward").back()["ElbaIdx"], 1);
        // The chest opens while the tower is blocked; the popup follows.
        EXPECT_TRUE(Panel(s)->openAni());
        EXPECT_TRUE(Visible("m_BlockUI"));
        EXPECT_EQ(Rewards(), c.shown);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), c.gold);
        EXPECT_EQ(Popups(), 0);
        ASSERT_TRUE(WaitPopup("RewardPopUp"));
        EXPECT_EQ(PopupText(), "Rewards");
        EXPECT_FALSE(Elba().elbaDataList()[1]->bCom());
        ASSERT_TRUE(ConfirmPopup());
        Step(2);
        EXPECT_TRUE(Elba().elbaDataList()[1]->bCom());
        EXPECT_EQ(Elba().currentFloor(), 3);
        EXPECT_EQ(Title(), "Floor 3");
        EXPECT_FALSE(Visible("m_BlockUI"));
        EXPECT_TRUE(s->GetElbaRoomObj(Elba().elbaDataList()[1].get())->objAni()->IsPlaying("Open"));
        TearDown();
        SetUp();
    }
}

TEST_F(ElbaPanel, ARefusedChestLeavesTheButtonWorkingAndARefusedBlessingLeavesPressesIgnored) {
    struct Case {
        const char* name;
        std::vector<int> cleared;
        const char* request;
        NetRequest id;
        bool secondSent;
    };
    const Case cases[] = {
        {"chest", {1}, "ElbaReward", NetRequest::ElbaReward, true},
        {"blessing", {2}, "ElbaSntmBuf", NetRequest::ElbaSntmBuf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElbaUI* s = OpenTower(TowerAt(c.cleared, 1));
        ASSERT_NE(s, nullptr);
        server->setFault({.request = c.request, .kind = testserver::FaultKind::ResultCode, .value = 3, .count = 1});
        ASSERT_TRUE(PressOpen());
        ASSERT_TRUE(RunUntil([&] { return server->requests(c.request).size() == 1; }, 200));
        ASSERT_TRUE(Answered(c.id));
        Step(2);
        // The server's refusal is shown; the floor stays open.
        ASSERT_GE(Popups(), 1);
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
        EXPECT_EQ(Panel(s)->openAni(), !c.secondSent);
        EXPECT_FALSE(Elba().get_ElbaFloor() != Elba().currentFloor());
        ASSERT_TRUE(PressOpen());
        Step(120);
        ASSERT_TRUE(Answered(c.id));
        EXPECT_EQ(server->requests(c.request).size(), c.secondSent ? 2u : 1u);
        TearDown();
        SetUp();
    }
}

// Stage 3's holy place (floor 8) revives: hero 2 lies at HP 0.
TEST_F(ElbaPanel, ARevivalShowsTheHeroesBackOrSaysNoneCameBackAndClearsOnOk) {
    struct Case {
        const char* name;
        int32_t hero2Hp;
        const char* kind;
        std::string text;
        std::vector<Entry> shown;
    };
    const Case cases[] = {
        {"hero 2 back", 5000, "RewardPopUp", "Blessing 3", {{MoneyType::Mon, 2, 0}}},
        {"none back", 0, "ElbaTextPopUp", "No hero was revived.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteElbaFile("buff_3.json", {{"MonStatus",
                                       {{2500, 0, 0, 0, 0, 0, 0, 7345, 1}, {0, 0, 0, 0, 0, 0, 0, c.hero2Hp, 2}, {10000, 0, 0, 0, 0, 0, 0, 10000, 5}}}});
        ElbaUI* s = OpenTower(TowerAt({3, 2, 2}, 3));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(Elba().currentFloor(), 8);
        EXPECT_EQ(LabelText("m_ElbaRoomUI/RewardAndBufObj/InfoText"), "Pray at the holy place for its blessing.");
        ASSERT_TRUE(PressOpen());
        // The blessing plays first; the request goes out after it.
        EXPECT_TRUE(Panel(s)->openAni());
        Step(20);
        EXPECT_TRUE(server->requests("ElbaSntmBuf").empty());
        ASSERT_TRUE(WaitPopup(c.kind));
        EXPECT_EQ(server->requests("ElbaSntmBuf").size(), 1u);
        EXPECT_EQ(PopupText(), c.text);
        if (c.shown.empty()) {
            // The chest list of an earlier claim is not shown again.
            EXPECT_TRUE(Rewards().empty());
        } else {
            EXPECT_EQ(Rewards(), c.shown);
        }
        EXPECT_FLOAT_EQ(Elba().get_HeroElbaUnitData(2).hpPer(), float(c.hero2Hp) / 10000.f);
        EXPECT_FALSE(Elba().elbaDataList()[7]->bCom());
        ASSERT_TRUE(ConfirmPopup());
        Step(2);
        EXPECT_TRUE(Elba().elbaDataList()[7]->bCom());
        TearDown();
        SetUp();
    }
}

TEST_F(ElbaPanel, AGrantedHeroIsNewAtCountZeroAndAnOwnedOneGainsItsStones) {
    JsonValue t = TowerAt({2}, 1);
    t["ElbaLst"][0]["SntmLoc"] = 5;
    JsonValue granted;
    ASSERT_TRUE(JsonParse(FixtureWorld::ReadText(TestDataDir() / "server" / "elba" / "variants" / "ElbaSntmBuf_gethero.json"), granted));
    JsonValue buff = granted["Data"];
    // A hero the unit table has not is left out.
    buff["MonLst"].push_back({{"MonIdx", 9999}, {"SoStn", 4}});
    WriteElbaFile("buff_5.json", buff);
    ElbaUI* s = OpenTower(t);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(UserMain::instance().get_UnitData(7) && UserMain::instance().get_UnitData(7)->upgradeNum() > 0);
    platform::LogCapture log;
    ASSERT_TRUE(PressOpen());
    ASSERT_TRUE(WaitPopup("RewardPopUp"));
    EXPECT_EQ(PopupText(), "Blessing 5");
    EXPECT_EQ(Rewards(), (std::vector<Entry>{{MoneyType::Mon, 7, 0}, {MoneyType::SoStn, 1, 8}}));
    const UnitData* seven = UserMain::instance().get_UnitData(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_GT(seven->upgradeNum(), 0);
    EXPECT_EQ(UserMain::instance().get_UnitPiece(1), 20);
    EXPECT_TRUE(log.containsSubstr("granted hero 9999 has no unit row"));
    ASSERT_TRUE(ConfirmPopup());
    Step(2);
    EXPECT_EQ(Elba().currentFloor(), 4);
}

TEST_F(ElbaPanel, ABlessingOfAnUnknownKindShowsNoPopupAndLeavesTheFloorOpen) {
    JsonValue t = TowerAt({2}, 1);
    t["ElbaLst"][0]["SntmLoc"] = 7;
    WriteElbaFile("buff_7.json", {{"MonStatus", JsonValue::array()}});
    ElbaUI* s = OpenTower(t);
    ASSERT_NE(s, nullptr);
    platform::LogCapture log;
    ASSERT_TRUE(PressOpen());
    ASSERT_TRUE(RunUntil([&] { return server->requests("ElbaSntmBuf").size() == 1; }, 200));
    ASSERT_TRUE(Answered(NetRequest::ElbaSntmBuf));
    Step(30);
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(log.containsSubstr("blessing 7 has no buff of a known type"));
    EXPECT_FALSE(Elba().elbaDataList()[2]->bCom());
    EXPECT_EQ(Elba().currentFloor(), 3);
    EXPECT_FALSE(Visible("m_BlockUI"));
}

// Thirteen stages, the first four with holy places: floor 30 is the last stage's chest.
TEST_F(ElbaPanel, TheTopFloorsChestEndsTheTowerWithItsEffectAndNoOpenButton) {
    JsonValue t = Tower();
    const JsonValue stage = t["ElbaLst"][0];
    t["ElbaLst"] = JsonValue::array();
    for (int32_t i = 1; i <= 13; ++i) {
        JsonValue st = stage;
        st["ElbaIdx"] = i;
        st["SntmLoc"] = i <= 4 ? 2 : 0;
        st["ComFlg"] = i < 13 ? 3 : 1;
        t["ElbaLst"].push_back(st);
    }
    t["ElbaIdx"] = 13;
    ElbaUI* s = OpenTower(t);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Elba().elbaDataList().size(), 30u);
    ASSERT_EQ(Elba().currentFloor(), 30);
    ASSERT_TRUE(Visible("m_Tower/m_SelectElbaImg"));
    ASSERT_TRUE(PressOpen());
    ASSERT_TRUE(WaitPopup("RewardPopUp"));
    ASSERT_TRUE(ConfirmPopup());
    Step(2);
    EXPECT_TRUE(Elba().elbaDataList().back()->bCom());
    EXPECT_EQ(Elba().currentFloor(), 30);
    EXPECT_FALSE(Visible("m_Tower/m_SelectElbaImg"));
    EXPECT_NE(Panel(s)->comEffect(), nullptr);
    // The panel shows the taken top floor: its chest open, no button to open it again.
    EXPECT_EQ(Title(), "Floor 30");
    EXPECT_FALSE(Visible("m_ElbaRoomUI/RewardAndBufObj/OpentBtn"));
    EXPECT_TRUE(s->GetElbaRoomObj(Elba().elbaDataList().back().get())->objAni()->IsPlaying("Open"));
    // The effect grows, stays and goes.
    Step(300);
    EXPECT_EQ(Panel(s)->comEffect(), nullptr);
}

}  // namespace
