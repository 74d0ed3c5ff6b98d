// The town screen as the level-30 player opens it from the mission shortcut: the rooms' states
// (locked, empty, hour choice, working, done), the countdowns, the guard ending while the screen is
// open, the party walking in its room, the plunder button's checks, and collecting a finished room.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "data/MoneyType.h"
#include "player/account/UserMain.h"
#include "social/town/screens/TownRoomObj.h"
#include "social/town/screens/TownUI.h"
#include "testserver_town/TownFixture.h"
#include "toolkit/Sprite.h"

namespace {

class TownScreen : public TownE2E {
protected:
    // The level-30 account with members of its record replaced ({"UserLv", 12} ...).
    void LogInAs(const std::vector<std::pair<std::string, long long>>& values) {
        std::string record = Variant("GetUserInfo_lv30.json");
        for (const auto& [key, value] : values)
            record = std::regex_replace(record, std::regex("\"" + key + "\": -?[0-9]+"), "\"" + key + "\": " + std::to_string(value));
        LogIn30({.replies = {{"GetUserInfo", record}}, .edits = {}});
    }
    // The town as the mission shortcut opens it: 1200, then the screen in place of the lobby.
    TownUI* Open(const char* variant = nullptr) {
        if (variant) ServeTownVariant("AlbaEnter", variant);
        Net().Send_TownEnter(&TownManager::Receive_TownUIOpen);
        EXPECT_TRUE(Answered(NetRequest::AlbaEnter));
        EXPECT_TRUE(RunUntil([] { return Screen() != nullptr; }, 200));
        Step(2);
        return Screen();
    }
    static TownUI* Screen() { return dynamic_cast<TownUI*>(UI().NowUiBase()); }
    static std::string Room(int i, const std::string& part) { return "Rooms/Room" + std::to_string(i) + "/" + part; }
    static TownRoomObj* Panel(int i) { return Screen() ? Screen()->townRoomObj(i) : nullptr; }
    size_t Sent(const char* request) const { return server->requests(request).size(); }
};

TEST_F(TownScreen, RoomsShowTheirStatesCountdownsAndParty) {
    LogIn30();
    TownUI* s = Open("AlbaEnter_town.json");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(LabelText("m_LeftAttackText"), "Resets left: 3");

    // Room 1 ended at 09:00: "00:00" and the done group at once, its defence mark beside the yield.
    EXPECT_EQ(Panel(1)->state(), TownRoomObj::State::Working);
    EXPECT_EQ(LabelText(Room(1, "m_EndTimeText")), "Done in 00:00");
    EXPECT_TRUE(Visible(Room(1, "m_ComObj")));
    EXPECT_TRUE(Visible(Room(1, "m_ComObj/m_ComDiaObj")));
    EXPECT_FLOAT_EQ(TopPart(Room(1, "m_ComObj/m_ComItemObj"))->transform().localPosition().x, 0.f);
    EXPECT_EQ(TopPart(Room(1, "m_ComObj/m_ComItemObj/m_ComImg"))->GetComponent<tk::Sprite>()->spriteName(), "CommonIcon_12");
    EXPECT_FALSE(Visible(Room(1, "m_GuardObj"))) << "never plundered";

    // Room 2 works until 15:00 and is guarded until 10:30.
    EXPECT_EQ(LabelText(Room(2, "m_EndTimeText")), "Done in 04:59");
    EXPECT_FALSE(Visible(Room(2, "m_ComObj")));
    EXPECT_TRUE(Visible(Room(2, "m_GuardObj")));
    EXPECT_EQ(LabelText(Room(2, "m_GuardObj/m_GuardTimeText")).rfind("00:29:", 0), 0u);
    // Heroes 3 and 5 walk; the empty slot between them shows nothing.
    LobbyRoomUnitCon* units = Panel(2)->unitCon();
    ASSERT_TRUE(RunUntil([&] { return units->bLoadCom() && !AssetManager::instance().assetLoading(); }, 600));
    Step(3);
    const UserMain& account = UserMain::instance();
    EXPECT_EQ(units->assetNameList(), (std::vector<std::string>{std::to_string(account.get_UnitData(3)->assetID()),
                                                                std::to_string(account.get_UnitData(5)->assetID())}));
    EXPECT_EQ(units->liveModels(), 2);
    for (const auto& model : units->unitObjList()) {
        const float x = model.get()->transform().localPosition().x;
        EXPECT_GE(x, LobbyRoomUnitCon::kMinX);
        EXPECT_LE(x, LobbyRoomUnitCon::kMaxX);
    }
    // Room 3 is empty: the work types to choose from.
    EXPECT_EQ(Panel(3)->state(), TownRoomObj::State::Empty);
    EXPECT_TRUE(Visible(Room(3, "m_TownTypeObj")));
    EXPECT_EQ(Panel(3)->unitCon()->liveModels(), 0);

    // The guard ends while the screen is open: gone within a second.
    ClockTo("2026-12-25 10:29:58");
    Step(30);  // a second
    EXPECT_TRUE(Visible(Room(2, "m_GuardObj")));
    EXPECT_EQ(LabelText(Room(2, "m_GuardObj/m_GuardTimeText")).rfind("00:00:0", 0), 0u);
    ClockTo("2026-12-25 10:30:00");
    EXPECT_TRUE(RunUntil([] { return !Visible(Room(2, "m_GuardObj")); }, 40));
    // The countdown follows the clock every five seconds.
    ClockTo("2026-12-25 14:00:00");
    EXPECT_TRUE(RunUntil([] { return LabelText(Room(2, "m_EndTimeText")) == "Done in 00:59"; }, 320));
}

TEST_F(TownScreen, APlayerBelowARoomsLevelSeesItLocked) {
    LogInAs({{"UserLv", 12}});
    ASSERT_NE(Open("AlbaEnter_town.json"), nullptr);
    EXPECT_EQ(Panel(3)->state(), TownRoomObj::State::Locked);
    EXPECT_TRUE(Visible(Room(3, "m_LockObj")));
    EXPECT_EQ(LabelText(Room(3, "m_LockObj/m_LockLevelText")), "Lv.13");
    EXPECT_FALSE(Visible(Room(3, "m_TownTypeObj")));
    EXPECT_EQ(Panel(2)->state(), TownRoomObj::State::Working) << "room 2 opens at level 12";
}

TEST_F(TownScreen, ATypeThenBackReturnsToEmptyWithoutARequest) {
    LogIn30();
    ASSERT_NE(Open(), nullptr);
    server->clearRequests();
    ASSERT_TRUE(Tap(TopPart(Room(3, "m_TownTypeObj/m_TownTypeBtn0"))));
    EXPECT_EQ(Panel(3)->state(), TownRoomObj::State::HourChoice);
    EXPECT_EQ(Town().get_UserTownData(3)->townType(), TownType::GoldMine);
    EXPECT_TRUE(Visible(Room(3, "m_MakeObj")));
    EXPECT_EQ(LabelText(Room(3, "m_MakeObj/m_MakeBtn1/m_HourText")), "3 h");
    EXPECT_EQ(TopPart(Room(3, "m_MakeObj/m_MakeBtn2/m_MakeObjImg"))->GetComponent<tk::Sprite>()->spriteName(), "CommonIcon_81");
    ASSERT_TRUE(Tap(TopPart(Room(3, "m_BackBtn"))));
    EXPECT_EQ(Panel(3)->state(), TownRoomObj::State::Empty);
    EXPECT_EQ(Town().get_UserTownData(3)->townType(), TownType::Empty);
    for (const char* request : {"AlbaEnter", "AlbaStart", "AlbaReward"}) EXPECT_EQ(Sent(request), 0u) << request;
}

TEST_F(TownScreen, PlunderingNeedsAPlunderLeftAndAWorkingRoom) {
    struct Case {
        const char* name;
        long long plunders;
        const char* rooms;  // the variant, or the shared empty rooms
        size_t lists;       // 1203 requests sent
        std::string toast;
    };
    const Case cases[] = {
        {"no plunder left", 0, "AlbaEnter_town.json", 0, ""},
        {"no working room", 3, nullptr, 0, "Plundering needs a working room of your own."},
        {"both", 3, "AlbaEnter_town.json", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogInAs({{"PdCnt", c.plunders}});
        ASSERT_NE(Open(c.rooms), nullptr);
        ASSERT_TRUE(Tap(TopPart("m_AttackBtn")));
        ASSERT_TRUE(Answered(NetRequest::PlunderLst));
        Step(5);
        EXPECT_EQ(Sent("PlunderLst"), c.lists);
        if (c.plunders == 0) EXPECT_EQ(Popups(), 1) << "the shortage notice";
        if (!c.toast.empty()) EXPECT_EQ(PopupText(), c.toast);
        if (c.lists == 1) {
            EXPECT_EQ(PopupKind(), "TownAtkLstPopup");
            EXPECT_EQ(Town().townAttackDataList().size(), 4u);
        }
    }
}

TEST_F(TownScreen, CollectingPaysTheTotalsAndOnlyOkEmptiesTheRoom) {
    LogIn30();
    ASSERT_NE(Open("AlbaEnter_town.json"), nullptr);
    Town().set_TownAlarm();
    ASSERT_EQ(Town().townCheckTime, At("2026-12-25 09:00:00"));
    // A second tap while the first is on its way asks nothing more (its answer held until both
    // taps are in, so the second surely lands while it is out).
    server->setFault({"AlbaReward", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Tap(TopPart(Room(1, "m_ComObj/m_MakeComBtn"))));
    ASSERT_TRUE(Tap(TopPart(Room(1, "m_ComObj/m_MakeComBtn"))));
    server->clearFaults("AlbaReward");
    ASSERT_TRUE(Answered(NetRequest::AlbaReward));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "RewardPopUp"; }, 100));
    const auto sent = Payloads("AlbaReward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["AlbaIdx"], 1);
    EXPECT_EQ(PopupText(), "Rewards");
    const UserMain& account = UserMain::instance();
    EXPECT_EQ(account.playerPoint(MoneyType::GoBell), 500);
    EXPECT_EQ(account.playerPoint(MoneyType::Gold), 5000012000);
    const auto& rewards = PopUpManager::instance().rewardItemList();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].itemIconType(), MoneyType::GoBell);
    EXPECT_EQ(rewards[0].itemCount(), 20);
    EXPECT_EQ(rewards[1].itemIconType(), MoneyType::Gold);
    EXPECT_EQ(rewards[1].itemCount(), 12000);
    EXPECT_EQ(rewards[2].itemCount(), 0) << "item 65 unchanged";
    // Not collected until the popup's OK.
    EXPECT_EQ(Panel(1)->state(), TownRoomObj::State::Working);
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(Panel(1)->state(), TownRoomObj::State::Empty);
    EXPECT_TRUE(Town().get_UserTownData(1)->heroList().empty());
    EXPECT_EQ(Town().townCheckTime, At("2026-12-25 15:00:00")) << "room 2's end";

    // Another answer (no button of this popup gives one) leaves the room as it was.
    Restart();
    LogIn30();
    ASSERT_NE(Open("AlbaEnter_town.json"), nullptr);
    ASSERT_TRUE(Tap(TopPart(Room(1, "m_ComObj/m_MakeComBtn"))));
    ASSERT_TRUE(Answered(NetRequest::AlbaReward));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "RewardPopUp"; }, 100));
    PopUpManager::instance().getLastPopUp()->TouchNoButton();
    Step(30);
    EXPECT_EQ(Panel(1)->state(), TownRoomObj::State::Working);
    EXPECT_EQ(Town().get_UserTownData(1)->heroList(), (std::vector<int32_t>{1, 2}));
}

TEST_F(TownScreen, TheRulesOpenOverTheTownAndReturnToIt) {
    LogIn30();
    ASSERT_NE(Open("AlbaEnter_town.json"), nullptr);
    ASSERT_TRUE(Tap(TopPart("m_InfoBtn")));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::TownRuleUI; }, 100));
    UI().release_UI();
    UI().BringIn_UI();
    ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }, 100));
    EXPECT_EQ(Panel(2)->state(), TownRoomObj::State::Working);
    // The return restarts the loader where it stood: nothing is loaded twice.
    ASSERT_TRUE(RunUntil([] { return Panel(2)->unitCon()->bLoadCom() && !AssetManager::instance().assetLoading(); }, 600));
    EXPECT_EQ(Panel(2)->unitCon()->assetNameList().size(), 2u);
}

}  // namespace
