// The relay tower screen's buttons and timers as the level-40 player meets them: the rules and the
// shop and back, the reset asked and answered, the notice when none is left, the refill countdown
// and its end, and the frame of an automatic run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>

#include "ElbaFixture.h"
#include "TestServer.h"
#include "data/rows/EconomyTables.h"
#include "data/tables/TableDataManager.h"
#include "modes/relay/screens/ElbaUI.h"
#include "player/records/GameData.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "test_support/FixtureWorld.h"

namespace {

class ElbaButtons : public ElbaE2E {
protected:
    void TearDown() override {
        GameData::bAutoRetry = false;
        ElbaE2E::TearDown();
    }
    void Serve(JsonValue tower) {
        tower["ResultCode"] = 0;
        server->setReply("ElbaEnter", JsonDump(JsonValue{{"Data", tower}}));
    }
    ElbaUI* Open() {
        UI().addUIMenu(UI_InfoType::ElbaUI);
        EXPECT_TRUE(Answered(NetRequest::ElbaEnter));
        Step(2);
        return dynamic_cast<ElbaUI*>(UI().NowUiBase());
    }
    // The tower screen's own button (the lobby beneath has buttons of the same names).
    bool Press(const std::string& name) {
        Step(10);
        return Tap(TopPart(name));
    }
    // The popup's text as one line (it wraps at its width).
    static std::string Text() { return std::regex_replace(PopupText(), std::regex("\n"), " "); }
    static int32_t VipResets() {
        const VIPTableData* row = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
        return row ? row->resetElba() : -1;
    }
};

TEST_F(ElbaButtons, RulesAndShopOpenOverTheTowerAndBackBringsItWithoutAskingAgain) {
    LogInLv40();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Press("m_InfoBtn"));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::ElbaRuleUI; }, 100));
    EXPECT_NE(LabelText("Scroll/Content/RuleText").find("Climb the relay tower"), std::string::npos);
    Back();
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::ElbaUI; }, 100));

    ASSERT_TRUE(Press("m_StoreBtn"));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::LobbyShopUI; }, 100));
    const auto* shop = dynamic_cast<UI_LobbyShop*>(UI().NowUiBase());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_ShopType, ShopType::ElbaShop);
    // Back once the shop has its list (it waits for its request first).
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().bConnecting; }, 200));
    Step(10);
    while (Popups() > 0) Back();
    Back();
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::ElbaUI; }, 100));
    Step(5);
    EXPECT_EQ(server->requests("ElbaEnter").size(), 1u);
    EXPECT_EQ(dynamic_cast<ElbaUI*>(UI().NowUiBase())->elbaRoomList().size(), 8u);
}

TEST_F(ElbaButtons, AResetIsAskedAndOnlyYesSendsIt) {
    LogInLv40();
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Press("m_ResetBtn"));
    ASSERT_EQ(PopupKind(), "ElbaTextPopUp");
    EXPECT_EQ(Text(), TextData::ElbaText.get(8));
    ASSERT_TRUE(Click("btn_No"));
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(server->requests("ElbaEnter").size(), 1u);

    ASSERT_TRUE(Press("m_ResetBtn"));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered(NetRequest::ElbaEnter));
    Step(2);
    const auto enters = Payloads("ElbaEnter");
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(enters[1]["Reset"], true);
    EXPECT_EQ(LabelText("m_LeftResetText"), "Resets left: 1");
    EXPECT_EQ(s->elbaRoomList().size(), 8u);
    EXPECT_FALSE(s->updatingTime());
}

TEST_F(ElbaButtons, WithNoResetLeftTheButtonTellsSoAndTheCountdownRuns) {
    JsonValue t = Tower();
    t["RelayDgnRst"] = 0;
    LogInLv40();
    Serve(t);
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->updatingTime());
    Step(2);
    // A day and ten seconds away, in whole hours.
    EXPECT_TRUE(std::regex_match(LabelText("m_LeftResetText"), std::regex("2[34]:[0-5][0-9]:[0-5][0-9]"))) << LabelText("m_LeftResetText");
    ASSERT_TRUE(Press("m_ResetBtn"));
    EXPECT_EQ(PopupKind(), "NormalPop");
    EXPECT_EQ(Text(), TextData::ElbaText.get(9));
    ASSERT_TRUE(Click("btn_OK"));
    Step(5);
    EXPECT_EQ(server->requests("ElbaEnter").size(), 1u);
    // The count is never lowered here: it stays as the server sent it.
    EXPECT_EQ(ElbaManager::instance().elbaLeftResetCount, 0);
}

TEST_F(ElbaButtons, APassedRefillMomentGivesTheVipLevelsResetsWithoutARequest) {
    JsonValue t = Tower();
    t["RelayDgnRst"] = 0;
    LogInLv40();
    Serve(t);
    // The moment one second gone: the server's time a day and eleven seconds ago.
    JsonValue reply = t;
    reply["ResultCode"] = 0;
    std::string text = JsonDump(JsonValue{{"Data", reply}});
    text = std::regex_replace(text, std::regex("\"ElbaRsTm\":\"[^\"]*\""), "\"ElbaRsTm\":\"${NOW-86411}\"");
    server->setReply("ElbaEnter", text);
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    Step(2);
    ASSERT_GT(VipResets(), 0);
    EXPECT_FALSE(s->updatingTime());
    EXPECT_EQ(ElbaManager::instance().elbaLeftResetCount, VipResets());
    EXPECT_EQ(LabelText("m_LeftResetText"), "Resets left: " + std::to_string(VipResets()));
    Step(30);
    EXPECT_EQ(server->requests("ElbaEnter").size(), 1u);
}

TEST_F(ElbaButtons, AnAutomaticRunPressesThePanelOnlyWhenNothingWaitsAndStopsAtTheTop) {
    LogInLv40();
    ElbaUI* s = Open();
    ASSERT_NE(s, nullptr);
    ElbaManager& elba = ElbaManager::instance();
    // A press on the current monster room chooses it for the fight.
    auto pressedIn = [&](int frames) {
        elba.selectElbaData(nullptr);
        Step(frames);
        return elba.selectElbaData() != nullptr;
    };
    ASSERT_FALSE(pressedIn(3));
    // (The back key would ask whether to stop the run: it is off whenever the test goes back.)
    auto backToTower = [&] {
        GameData::bAutoRetry = false;
        Step(10);
        Back();
        return RunUntil([s] { return UI().NowUiBase() == s; }, 100);
    };
    GameData::bAutoRetry = true;
    ASSERT_TRUE(pressedIn(1));
    EXPECT_EQ(elba.selectElbaData()->floorNum(), 1);
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::ElbaEnterSetPartyUI; }, 10));
    GameData::bAutoRetry = false;
    UI().release_UI();
    ASSERT_TRUE(RunUntil([s] { return UI().NowUiBase() == s; }, 100));

    // A request in flight, the block shown, or another screen on top: no press.
    GameData::bAutoRetry = true;
    server->setFault({.request = "ElbaEnter", .kind = testserver::FaultKind::Hold, .value = 0, .count = 1});
    NetManager::instance().Send_ElbaEnter(false, [](const JsonValue&) {});
    ASSERT_TRUE(RunUntil([] { return NetManager::instance().bConnecting; }, 100));
    EXPECT_FALSE(pressedIn(5));
    s->set_Block(true);
    server->clearFaults("ElbaEnter");
    ASSERT_TRUE(Answered(NetRequest::ElbaEnter));
    EXPECT_FALSE(pressedIn(5));
    UI().addUIMenu(UI_InfoType::ElbaRuleUI);
    Step(1);
    ASSERT_NE(UI().NowUiBase(), s);
    s->set_Block(false);
    EXPECT_FALSE(pressedIn(5));
    ASSERT_TRUE(backToTower());

    // The tower's own popup is confirmed once it has opened fully, not before (the block keeps
    // the panel from being pressed meanwhile).
    s->set_Block(true);
    GameData::bAutoRetry = true;
    PopUpManager::instance().addPopDialog(PopUpUI::ElbaTextPopUp, PopupData(PopupType::Notice, "x"));
    Step(1);
    EXPECT_EQ(PopupKind(), "ElbaTextPopUp");
    ASSERT_TRUE(RunUntil([] { return Popups() == 0; }, 60));
    s->set_Block(false);

    // Floor 30: pressed once more, then the run stops.
    JsonValue t = Tower();
    const JsonValue stage = t["ElbaLst"][0];
    t["ElbaLst"] = JsonValue::array();
    for (int32_t i = 1; i <= 10; ++i) {
        JsonValue st = stage;
        st["ElbaIdx"] = i;
        st["ComFlg"] = i < 10 ? 3 : 2;
        t["ElbaLst"].push_back(st);
    }
    t["ElbaIdx"] = 10;
    GameData::bAutoRetry = false;
    Serve(t);
    s->reset_Elba();
    ASSERT_TRUE(Answered(NetRequest::ElbaEnter));
    Step(2);
    ASSERT_EQ(ElbaManager::instance().currentFloor(), 30);
    // The top floor is a holy place: pressed once, the blessing starts and the run stops.
    GameData::bAutoRetry = true;
    Step(3);
    EXPECT_TRUE(s->m_ElbaRoomUI.get()->openAni());
    EXPECT_FALSE(GameData::bAutoRetry);
}

}  // namespace
