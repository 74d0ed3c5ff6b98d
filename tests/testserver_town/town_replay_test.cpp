// The plunder replay (17) of the fixture plunder of Mirelle (testdata/server/town/
// PlunderStart_3301.json: room 1 won against three heroes, room 2 empty, room 3 lost against one
// hero where the player's own room 3 has no party) on the town of the variant rooms, reached by
// taps from the target list; its rooms in turn, the skip, the receive button, the reward panel
// and the result popup (18).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "social/town/screens/TownAtkLstPopup.h"
#include "social/town/screens/TownBattleUI.h"
#include "social/town/screens/TownBattleUnitCon.h"
#include "social/town/screens/TownUI.h"
#include "testserver_town/TownFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using State = TownBattleUI::TownBattleState;

// Open drives the real screens from the town to the replay, and the tests then watch the screen's
// state go from Init through Battle and End to Result while reading each room's stage. Login has
// to come first. Frames run only inside the waiting, stepping and tapping helpers, so states can
// be checked between them without moving on. The last test leaves the replay out and feeds the
// manager directly to check the popup's layout.
class TownReplay : public TownE2E {
protected:
    // From the town to the replay by taps: the plunder button, then Mirelle's row.
    TownBattleUI* Open() {
        // This town gives room 1 heroes 1 and 2 and room 3 no party, which the hero counts rest
        // on. It also has working rooms, without which the plunder button sends no request for
        // targets.
        ServeTownVariant("AlbaEnter", "AlbaEnter_town.json");
        Net().Send_TownEnter(&TownManager::Receive_TownUIOpen);
        EXPECT_TRUE(Answered(NetRequest::AlbaEnter));
        // The screen opens some frames after the reply, so the answered request alone is not
        // enough to go on.
        EXPECT_TRUE(RunUntil([] { return dynamic_cast<TownUI*>(UI().NowUiBase()) != nullptr; }, 200));
        EXPECT_TRUE(Tap(TopPart("m_AttackBtn")));
        EXPECT_TRUE(Answered(NetRequest::PlunderLst));
        EXPECT_TRUE(RunUntil([] { return PopupKind() == "TownAtkLstPopup"; }, 100));
        auto* list = dynamic_cast<TownAtkLstPopup*>(PopUpManager::instance().getLastPopUp());
        // A failed EXPECT does not stop the helper, so the list is checked before row 3 is
        // touched. The null result then stops the test at its own ASSERT.
        if (!list || list->townAttackItemList().size() < 4) return nullptr;
        EXPECT_TRUE(Tap(list->townAttackItemList()[3].get()->m_AttackBtn.get()->object()));
        EXPECT_TRUE(Answered(NetRequest::PlunderStart));
        EXPECT_TRUE(RunUntil([] { return Screen() != nullptr; }, 100));
        return Screen();
    }
    // Null while another kind of screen is in front, so it serves both as the wait's condition and
    // as the result.
    static TownBattleUI* Screen() { return dynamic_cast<TownBattleUI*>(UI().NowUiBase()); }
    static TownBattleUnitCon* Stage(TownBattleUI* s, int i) { return s->room(i) ? s->room(i)->unitCon() : nullptr; }
    // Reads the image's own active flag, so a stamp counts even if a parent object is hidden.
    static bool Stamped(TownBattleUnitCon* u) { return u->resultImg() && u->resultImg()->object()->activeSelf(); }
    static std::string Text(const eng::Ref<tk::TextMesh>& m) { return m.get() ? m.get()->text() : "<none>"; }
    bool TapPart(TownBattleUI* s, const char* path) { return Tap(s->object()->Find(path)); }
};

TEST_F(TownReplay, RoomsPlayInTurnTheEmptyRoomNeverAndTheRewardsFollow) {
    LogIn30();
    TownBattleUI* s = Open();
    ASSERT_NE(s, nullptr);
    // The reference reads as null once the screen is destroyed, which the last check needs; the
    // raw pointer would dangle by then.
    eng::Ref<TownBattleUI> screen(s);
    EXPECT_EQ(UI().stack().back(), UI_InfoType::TownBattleUI);
    // The battle waits for the models, and their loading takes a varying number of frames, hence a
    // wait on the state instead of a fixed step.
    ASSERT_TRUE(RunUntil([&] { return s->townBattleState() == State::Battle; }, 300)) << "the models load";
    EXPECT_FALSE(UI().loadingLock);
    TownBattleUnitCon* room1 = Stage(s, 1);
    TownBattleUnitCon* room2 = Stage(s, 2);
    TownBattleUnitCon* room3 = Stage(s, 3);
    ASSERT_TRUE(room1 && room2 && room3);
    EXPECT_EQ(room1->enemyTownBattleUnitCon().size(), 3u);
    EXPECT_EQ(room1->heroTownBattleUnitCon().size(), 2u) << "heroes 1 and 2 of the own room 1";
    EXPECT_EQ(room3->enemyTownBattleUnitCon().size(), 1u);
    EXPECT_TRUE(room3->heroTownBattleUnitCon().empty()) << "the own room 3 has no party";
    EXPECT_EQ(room2->state(), TownBattleRoomState::None);
    // Room 3 waits for the room it is linked to. The link passes over the empty room 2, which has
    // no fight that could end.
    EXPECT_EQ(room3->BeforeFloor.get(), room1);

    // The receive button does nothing while the rooms play.
    ASSERT_TRUE(TapPart(s, "ReceiveBtn"));
    EXPECT_EQ(Screen(), s);

    // Room 3 starts once room 1 has ended and 4 s have passed since the start, whichever is later.
    // The won room sends its loot to the player's banner; the lost one sends none.
    int frame = 0, room1End = -1, room3Start = -1;
    // These flags stay set once raised, because pending loot can come and go between two checks
    // and would be missed at the end.
    bool room2Stamped = false, room1Loot = false, room3Loot = false;
    ASSERT_TRUE(RunUntil([&] {
        ++frame;
        if (room1End < 0 && room1->state() == TownBattleRoomState::End) room1End = frame;
        // Init and WaitStart both count as not started; the first frame in another state is the
        // start.
        if (room3Start < 0 && room3->state() != TownBattleRoomState::WaitStart && room3->state() != TownBattleRoomState::Init) room3Start = frame;
        room2Stamped = room2Stamped || Stamped(room2);
        room1Loot = room1Loot || room1->lootPending();
        room3Loot = room3Loot || room3->lootPending();
        return s->townBattleState() == State::End;
    }, 900));
    EXPECT_TRUE(room1Loot);
    EXPECT_FALSE(room3Loot);
    ASSERT_GT(room1End, 0);
    EXPECT_GE(room3Start, room1End);
    // Together with the next check this also fixes the fight's length: room 3 cannot start before
    // frame 119, so room 1 has to end at frame 118 or later.
    EXPECT_LE(room3Start, room1End + 1);
    // One frame of slack, because counting begins after the battle state was seen. At 30 frames a
    // second, 4 s are 120 frames and 119 are accepted.
    EXPECT_GE(float(room3Start) * kDt, 4.f - kDt);
    EXPECT_FALSE(room2Stamped);
    EXPECT_TRUE(Stamped(room1));
    EXPECT_EQ(room1->resultImg()->spriteName(), "WinTextImg");
    EXPECT_EQ(room3->resultImg()->spriteName(), "LoseTextImg");
    EXPECT_FALSE(ui::Shown(s->SkipBtn));
    EXPECT_TRUE(s->object()->Find("RewardPanel")->activeSelf());

    // The reward panel: no slot 0, room 1 gold with 12, room 2 without a point, room 3 exp with 4.
    EXPECT_FALSE(s->RewardIconLst[0].get()->object()->parent()->activeSelf());
    // The lists are indexed by room number, which is why slot 0 is hidden and room 1 is at index
    // 1.
    EXPECT_EQ(s->RewardIconLst[1].get()->spriteName(), "CommonIcon_81");
    EXPECT_EQ(Text(s->RewardTextLst[1]), "12");
    EXPECT_EQ(Text(s->RewardTextLst[2]), "0");
    EXPECT_EQ(Text(s->RewardTextLst[3]), "4");

    // The end's pause: the popup only once more than 1 s has passed.
    ASSERT_TRUE(RunUntil([&] { return s->townBattleState() == State::Result; }, 100));
    // The run time counts from the end of the rooms here. The upper bound of two frames, about
    // 1.07 s, shows that the popup step follows the pause directly.
    EXPECT_GT(s->runTime(), 1.f);
    EXPECT_LT(s->runTime(), 1.f + 2.f * kDt);
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TownAttackResultPopUp"; }, 30));
    auto* result = dynamic_cast<TownAttackResultPopControl*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Text(result->m_TitleText), "Plunder result");
    ASSERT_EQ(result->getItemList().size(), 2u) << "gold and item 65";
    EXPECT_EQ(result->getItemList()[0].get()->have(), 1200);
    // Entries are 100 apart and centred on 0, so the first of n stands at -50 times (n - 1): -50
    // for two.
    EXPECT_FLOAT_EQ(result->getItemList()[0].get()->transform().localPosition().x, -50.f);
    EXPECT_FLOAT_EQ(result->getItemList()[1].get()->transform().localPosition().x, 50.f);
    // The popup is closed first, so that the next tap goes to the replay screen beneath it.
    ASSERT_TRUE(Tap(result->m_OkBtn.get()->object()));
    ASSERT_TRUE(RunUntil([] { return Popups() == 0; }, 100));

    // Receive: back on the town, the models given back.
    const std::string hero = room1->assetNameList().front();
    ASSERT_TRUE(TapPart(s, "ReceiveBtn"));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<TownUI*>(UI().NowUiBase()) != nullptr; }, 100));
    // A few more frames for the destruction to take effect, as the town can be in front before the
    // old screen is gone.
    Step(2);
    EXPECT_EQ(screen.get(), nullptr) << "the replay is destroyed";
}

TEST_F(TownReplay, SkipStampsTheFoughtRoomsAtOnce) {
    LogIn30();
    TownBattleUI* s = Open();
    ASSERT_NE(s, nullptr);
    // Before the rooms have loaded the skip does nothing.
    s->SkipBtnUI();
    // The skip was called directly instead of by a tap, right after opening, while the rooms are
    // still loading.
    EXPECT_EQ(s->townBattleState(), State::Init);
    ASSERT_TRUE(RunUntil([&] { return s->townBattleState() == State::Battle; }, 300));
    // Half a second in, room 1 is still fighting and room 3 is waiting for its 4 s, so the skip
    // has to end both a running room and a waiting one.
    Step(15);
    ASSERT_TRUE(TapPart(s, "SkipBtn"));
    EXPECT_EQ(s->townBattleState(), State::End);
    // Room 2 is moved to End as well, though it had no fight; the missing stamp is what sets it
    // apart.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Stage(s, i)->state(), TownBattleRoomState::End) << i;
    EXPECT_TRUE(Stamped(Stage(s, 1)));
    EXPECT_TRUE(Stamped(Stage(s, 3)));
    EXPECT_FALSE(Stamped(Stage(s, 2))) << "the empty room has no result";
    EXPECT_TRUE(s->object()->Find("RewardPanel")->activeSelf());
    // 60 frames are two seconds, enough for the one-second pause that follows a skip too.
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TownAttackResultPopUp"; }, 60));
    // Checked again because the frames since the skip could have stamped the room late.
    EXPECT_FALSE(Stamped(Stage(s, 2)));
}

TEST_F(TownReplay, TheResultPopupCentresFiveAndStartsSixAtTheLeftEdge) {
    struct Case {
        size_t items;
        float firstX;
        float content;
    };
    // The content is 10 plus 100 for each item. Five items are centred, so the first is at -50
    // times 4, which is -200. Six start from the left edge at 10 - 280 + 45 = -225, where centring
    // would give -250.
    const Case cases[] = {{0, 0.f, 10.f}, {5, -200.f, 510.f}, {6, 10.f - 280.f + 45.f, 610.f}};
    LogIn30();
    UserMain& account = UserMain::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        JsonValue items = JsonValue::array();
        for (size_t i = 0; i < c.items; ++i) {
            // Two ids take turns, so the larger cases repeat them; each entry still has to keep
            // its own line.
            const int32_t id = i % 2 ? 66 : 65;
            // The held count is read anew for each case, since the case before has raised it, and
            // i makes the totals of a repeated id climb.
            items.push_back({id, account.get_EtcItemCount(id) + 1 + int64_t(i)});
        }
        // Handed straight to the manager without a request. Gold and gems of 0 are not above the
        // held amounts, so they add no line and the list holds the items alone.
        Town().Receive_PlunderStart({{"Gold", 0}, {"GoBell", 0}, {"EtcItLst", items}, {"PlunderLst", JsonValue::object()}, {"PdCnt", 3}, {"PdTime", "2026-12-25 10:00:00"}});
        ASSERT_EQ(Town().getItemDataList().size(), c.items);
        PopUpManager::instance().addPopDialog(PopUpUI::TownAttackResultPopUp, PopupData(PopupType::Notice, "", "", "", nullptr));
        Step(2);
        auto* popup = dynamic_cast<TownAttackResultPopControl*>(PopUpManager::instance().getLastPopUp());
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getItemList().size(), c.items);
        EXPECT_FLOAT_EQ(popup->m_ScrollArea.get()->contentHeight, c.content);
        if (c.items == 0) {
            EXPECT_EQ(Text(popup->m_InfoText), TextData::GlovalText.get(47));
            // An empty list shows a text in place of the entries, at its own position below the
            // centre.
            EXPECT_EQ(popup->m_InfoText.get()->transform().localPosition(), (eng::Vector3{0.f, -70.f, 0.f}));
        } else {
            EXPECT_FLOAT_EQ(popup->getItemList()[0].get()->transform().localPosition().x, c.firstX);
            // The second entry pins the spacing of 100; the cases that get here have at least five
            // items.
            EXPECT_FLOAT_EQ(popup->getItemList()[1].get()->transform().localPosition().x, c.firstX + 100.f);
        }
        // Each popup is closed before the next case, which looks up the last popup and must find
        // its own.
        popup->TouchOkButton();
        ASSERT_TRUE(RunUntil([] { return Popups() == 0; }, 60));
    }
}

}  // namespace
