// The plunder targets opened from the town screen's plunder button (testdata/server/town/
// PlunderLst.json: four targets) and the screen form of the same list: the rows, the checks of an
// attack, the one plunder that may be on its way, a refused plunder and the refresh's cooldown.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "social/town/screens/TownAtkLstPopup.h"
#include "social/town/screens/TownUI.h"
#include "testserver_town/TownFixture.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

namespace {

class TownTargets : public TownE2E {
protected:
    // The town (the variant by default: list positions 0 and 1 working), then the target list.
    TownAtkLstPopup* Open(const char* variant = "AlbaEnter_town.json") {
        if (variant) ServeTownVariant("AlbaEnter", variant);
        Net().Send_TownEnter(&TownManager::Receive_TownUIOpen);
        EXPECT_TRUE(Answered(NetRequest::AlbaEnter));
        EXPECT_TRUE(RunUntil([] { return dynamic_cast<TownUI*>(UI().NowUiBase()) != nullptr; }, 200));
        EXPECT_TRUE(Tap(TopPart("m_AttackBtn")));
        EXPECT_TRUE(Answered(NetRequest::PlunderLst));
        EXPECT_TRUE(RunUntil([] { return PopupKind() == "TownAtkLstPopup"; }, 100));
        Step(10);
        return List();
    }
    static TownAtkLstPopup* List() {
        for (const auto& ref : PopUpManager::instance().activePopups())
            if (auto* list = dynamic_cast<TownAtkLstPopup*>(ref.get())) return list;
        return nullptr;
    }
    static TownAttackListItem* Row(const TownAttackListCore* list, size_t i) {
        return list && i < list->townAttackItemList().size() ? list->townAttackItemList()[i].get() : nullptr;
    }
    bool TapRow(const TownAttackListCore* list, size_t i) {
        TownAttackListItem* row = Row(list, i);
        return row && Tap(row->m_AttackBtn.get()->object());
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& m) { return m.get() ? m.get()->text() : "<none>"; }
    size_t Sent(const char* request) const { return server->requests(request).size(); }
    // The 1204 payload without the session's own members.
    JsonValue PlunderPayload(size_t i) const {
        JsonValue p = Payloads("PlunderStart").at(i);
        p.erase("UserID");
        p.erase("SessionID");
        p.erase("Seq");
        return p;
    }
    static JsonValue Room(const char* kind, bool working) {
        if (!working) return {{"MonLst", JsonValue::array()}};
        return {{"MonLst", {3, 5}}, {"AlbaKind", std::stoi(kind)}, {"AlbaHour", 6}, {"StartTime", "2026-12-25 09:00:00"}};
    }
};

TEST_F(TownTargets, RowsShowEachTargetAndItsRooms) {
    LogIn30();
    TownAtkLstPopup* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->townAttackItemList().size(), 4u);
    EXPECT_FLOAT_EQ(list->m_AttackListScrollArea.get()->contentHeight, 10.f + 131.f * 4.f);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(Row(list, i)->object()->transform().localPosition().y, -(131.f * float(i) + 65.5f)) << i;
    EXPECT_EQ(Text(list->m_MyTeamAverageNumText), std::to_string(Town().get_TownAverageBattlePoint()));
    EXPECT_NE(Town().get_TownAverageBattlePoint(), 0);

    EXPECT_EQ(Text(Row(list, 0)->m_UserNameText), "한별");
    EXPECT_EQ(Text(Row(list, 0)->m_UserLevelText), "31");
    EXPECT_EQ(Text(Row(list, 0)->m_AverageBattlePointText), "6100");
    // Gold, exp, enchant (1672): their icons, gold smaller.
    const TownAttackListItem* mirelle = Row(list, 3);
    const char* icons[] = {"CommonIcon_12", "CommonIcon_83", "CommonIcon_87"};
    const float scales[] = {0.7f, 0.8f, 0.8f};
    const char* counts[] = {"1200", "300", "2"};
    for (size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(mirelle->m_TownGetItemIconSp[p].get()->spriteName(), icons[p]) << p;
        EXPECT_FLOAT_EQ(mirelle->m_TownGetItemIconSp[p].get()->transform().localScale().x, scales[p]) << p;
        EXPECT_EQ(Text(mirelle->m_TownGetItemCountText[p]), counts[p]) << p;
    }
    // Mercenary, Empty, Mercenary: the mercenary slots hidden but counted, the empty one as the template.
    const TownAttackListItem* quiet = Row(list, 2);
    EXPECT_FALSE(ui::Shown(quiet->m_TownGetItemTr[0]));
    EXPECT_EQ(Text(quiet->m_TownGetItemCountText[0]), "5");
    EXPECT_TRUE(ui::Shown(quiet->m_TownGetItemTr[1]));
    EXPECT_EQ(quiet->m_TownGetItemIconSp[1].get()->spriteName(), "CommonIcon_130");
    EXPECT_EQ(Text(quiet->m_TownGetItemCountText[1]), "6");

    ASSERT_TRUE(Tap(list->m_OutBtn.get()->object()));
    EXPECT_TRUE(RunUntil([] { return Popups() == 0; }, 100));
}

TEST_F(TownTargets, AnEmptyListHasNoRowsAndTheGapAlone) {
    LogIn30();
    Serve("PlunderLst", Reply({{"PlunderLst", JsonValue::array()}}));
    TownAtkLstPopup* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->townAttackItemList().empty());
    EXPECT_FLOAT_EQ(list->m_AttackListScrollArea.get()->contentHeight, 10.f);
}

TEST_F(TownTargets, AnAttackNeedsAPlunderableRoomAgainstAWorkingOneAndAPlunder) {
    struct Case {
        const char* name;
        JsonValue rooms;   // the player's rooms, in list order
        JsonValue targets; // null: the fixture's four
        size_t row;        // the target tapped
        int64_t plunders;  // left when the row is tapped
        size_t sent;
        std::string alert;
    };
    const std::string noRoom = "No room there to raid.";
    const Case cases[] = {
        {"only mercenary and empty rooms", {{"1", Room("1", true)}, {"2", Room("2", true)}, {"3", Room("1", true)}}, nullptr, 2, 3, 0, noRoom},
        {"position 0 idle, position 1 working: the exp room qualifies",
         {{"1", Room("1", false)}, {"2", Room("2", true)}, {"3", Room("1", false)}}, nullptr, 3, 3, 1, ""},
        // A mercenary room then an exp room, against a town of one working room: no room at position 1.
        {"no own room at the position", {{"1", Room("1", true)}}, {{3310, 900, 128, 0, 40, 0, "Lone", 25, 0, 1}}, 0, 3, 0, noRoom},
        {"no plunder left", {{"1", Room("1", true)}}, nullptr, 3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn30();
        Serve("AlbaEnter", Reply({{"AlbaLst", c.rooms}}));
        if (!c.targets.is_null()) Serve("PlunderLst", Reply({{"PlunderLst", c.targets}}));
        TownAtkLstPopup* list = Open(nullptr);
        ASSERT_NE(list, nullptr);
        UserMain::instance().updateSeverPoint(MoneyType::PdCnt, c.plunders);
        TownBattleUserData& rival = Town().townBattleUserData();
        rival.set_TownBattleUser(1, "Before", 0, 0);
        ASSERT_TRUE(TapRow(list, c.row));
        if (c.sent) {
            ASSERT_TRUE(Answered(NetRequest::PlunderStart));
        }
        Step(5);
        EXPECT_EQ(Sent("PlunderStart"), c.sent);
        if (!c.alert.empty()) {
            EXPECT_EQ(PopupText(), c.alert);
        }
        if (c.plunders == 0) {
            EXPECT_NE(PopupKind(), "TownAtkLstPopup") << "the purchase prompt";
        }
        if (c.sent == 0) {
            EXPECT_EQ(rival.userNickName(), "Before") << "the opponent is untouched";
            EXPECT_NE(List(), nullptr);
        } else {
            EXPECT_EQ(PlunderPayload(0), (JsonValue{{"Target", 3301}}));
            EXPECT_EQ(rival.userNickName(), "Mirelle");
        }
    }
}

TEST_F(TownTargets, OnePlunderAtATimeAndTheAnswerOpensTheReplay) {
    LogIn30();
    TownAtkLstPopup* list = Open();
    ASSERT_NE(list, nullptr);
    // The first answer is slow: a tap meanwhile must not spend a second plunder.
    server->setFault({.request = "PlunderStart", .kind = testserver::FaultKind::Hold, .value = 0, .count = 1});
    ASSERT_TRUE(TapRow(list, 3));
    ASSERT_TRUE(TapRow(list, 3));
    ASSERT_TRUE(TapRow(list, 0));
    server->clearFaults("PlunderStart");
    ASSERT_TRUE(Answered(NetRequest::PlunderStart));
    EXPECT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::TownBattleUI; }, 100));
    EXPECT_EQ(Sent("PlunderStart"), 1u);
    EXPECT_EQ(List(), nullptr) << "the list closed";
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::PdCnt), 2);
    EXPECT_EQ(Town().townBattleUserData().userNickName(), "Mirelle");
    ASSERT_NE(Town().townBattleUserData().townBattleData(1), nullptr);
    EXPECT_EQ(Town().townBattleUserData().townBattleData(1)->townResult(), TownBattleResult::Win);
}

TEST_F(TownTargets, ARefusedPlunderKeepsTheListOpenAndUnlocked) {
    LogIn30();
    TownAtkLstPopup* list = Open();
    ASSERT_NE(list, nullptr);
    ServeTownVariant("PlunderStart", "PlunderStart_refused.json");
    ASSERT_TRUE(TapRow(list, 3));
    ASSERT_TRUE(Answered(NetRequest::PlunderStart));
    Step(5);
    ASSERT_EQ(List(), list);
    EXPECT_FALSE(list->btnLock());
    EXPECT_EQ(Town().townBattleUserData().userNickName(), "Mirelle") << "the name just set stays";
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::TownUI);
    PopUpManager::instance().getLastPopUp()->TouchOkButton();
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TownAtkLstPopup"; }, 100));
    ASSERT_TRUE(TapRow(list, 3));
    ASSERT_TRUE(Answered(NetRequest::PlunderStart));
    EXPECT_EQ(Sent("PlunderStart"), 2u) << "still unlocked";
}

TEST_F(TownTargets, RefreshIsHiddenForThreeSecondsWhateverTheReply) {
    struct Case {
        const char* name;
        bool fails;
        size_t rows;
    };
    for (const Case& c : {Case{"a new list", false, 1}, Case{"a failed reply", true, 4}}) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn30();
        TownAtkLstPopup* list = Open();
        ASSERT_NE(list, nullptr);
        if (c.fails) server->setFault({.request = "PlunderLst", .kind = testserver::FaultKind::ResultCode, .value = 20, .count = 1});
        else Serve("PlunderLst", Reply({{"PlunderLst", {{3309, 100, 8, 1, 0, 0, "Solo", 20, 0, 1}}}}));
        ASSERT_TRUE(Tap(list->m_RefreshBtn.get()->object()));
        EXPECT_FALSE(ui::Shown(list->m_RefreshBtn));
        // Back after 3 s of frames, the reply having come while it was hidden.
        int frames = 0;
        bool answeredHidden = false;
        ASSERT_TRUE(RunUntil([&] {
            ++frames;
            const bool shown = ui::Shown(list->m_RefreshBtn);
            answeredHidden = answeredHidden || (!shown && !NetManager::instance().IsPending(NetRequest::PlunderLst));
            return shown;
        }, 200));
        EXPECT_NEAR(float(frames) * kDt, 3.f, 1.5f * kDt);
        EXPECT_TRUE(answeredHidden);
        EXPECT_EQ(list->townAttackItemList().size(), c.rows);
    }
}

TEST_F(TownTargets, TheScreenFormLocksOnceAnswered) {
    LogIn30();
    ServeTownVariant("AlbaEnter", "AlbaEnter_town.json");
    Enter();
    Net().Send_PlunderLst([](const JsonValue& reply) { TownManager::instance().Receive_PlunderLst(reply); });
    ASSERT_TRUE(Answered(NetRequest::PlunderLst));
    eng::Object* o = tk::Layouts::Instantiate(UI_TownAttackList::kLayout);
    ASSERT_NE(o, nullptr);
    eng::Ref<UI_TownAttackList> form(o->GetComponent<UI_TownAttackList>());
    ASSERT_NE(form.get(), nullptr);
    form.get()->BringIn();
    ASSERT_EQ(form.get()->townAttackItemList().size(), 4u);
    EXPECT_FLOAT_EQ(Row(form.get(), 1)->object()->transform().localPosition().y, -(150.f + 75.f));
    EXPECT_EQ(Text(form.get()->m_MyTeamAverageTitleText), "My average power");

    // The screen's refresh asks for a new list.
    server->clearRequests();
    form.get()->refreshValue();
    ASSERT_TRUE(Answered(NetRequest::PlunderLst));
    EXPECT_EQ(Sent("PlunderLst"), 1u);

    form.get()->TownAttackListDel(Town().townAttackDataList()[3]);
    ASSERT_TRUE(Answered(NetRequest::PlunderStart));
    EXPECT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::TownBattleUI; }, 100));
    ASSERT_NE(form.get(), nullptr);
    EXPECT_TRUE(form.get()->btnLock());
    form.get()->TownAttackListDel(Town().townAttackDataList()[3]);
    Step(10);
    EXPECT_EQ(Sent("PlunderStart"), 1u) << "a tap after the answer sends nothing";
    eng::Object::Destroy(o);
}

}  // namespace
