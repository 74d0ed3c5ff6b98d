// The network hub (98), the three-tower party screen (134) and the match screen (135) against the
// local server as the shared account at level 30, on the fixed clock of 2026-12-25 10:00, driven by
// taps and read through what they show; the match against the server's computer opponent runs over
// the real socket up to the fight's loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/Main.h"
#include "data/text/NetErrData.h"
#include "net/NetManager.h"
#include "net/NetPacket.h"
#include "ui/PopUpManager.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "data/text/CsFormat.h"
#include "app/TimeManager.h"
#include "data/rows/ModeTables.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/SkillCommandType.h"
#include "data/text/TextDataShared.h"
#include "data/DefineClass.h"
#include "engine/Clock.h"
#include "engine/Resources.h"
#include "events/events/EventManager.h"
#include "battle/flow/EffectManager.h"
#include <set>
#include "engine/Input.h"
#include "modes/raid/screens/RealRaidInvitePopUp.h"
#include "modes/realtime/screens/NetworkDungeonMain.h"
#include "modes/realtime/screens/Result_RealPvp.h"
#include "toolkit/Sprite.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "modes/realtime/screens/ThreeBattleScreens.h"
#include "net/NetSockets.h"
#include "SocketServer.h"
#include "test_support/WallWait.h"
#include "data/tables/TableDataManager.h"
#include "player/records/GameData.h"
#include "player/records/RankUserData.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Units of the list whose record is one of the ids.
// The distance on the ground: a unit stands on the map below its anchor.
float Flat(eng::Vector3 a, eng::Vector3 b) {
    // The vectors come in by value, so flattening them leaves the callers' positions alone. For
    // example (0, 7, 0) and (3, 1, 4) come out 5 apart, whatever their heights.
    a.y = b.y = 0.f;
    return eng::Vector3::Distance(a, b);
}

// Counts units, not ids: two units made from one record count twice, and an id with no unit adds
// nothing. Towers share these lists with the heroes, which is why the fight test counts by id
// instead of by list size.
size_t Made(const UnitManager::UnitList& list, const std::vector<int32_t>& ids) {
    size_t n = 0;
    for (const auto& u : list)
        if (u && std::find(ids.begin(), ids.end(), u->get_UnitData()->unitTableID()) != ids.end()) ++n;
    return n;
}

// Shared ground for the match tests. Its helpers return null or a number instead of failing,
// because a gtest ASSERT can only leave a void function; each test checks what it gets back.
class PvpScreens : public StageScreenE2E {
protected:
    // The socket paces its sends by the device clock (0.1 s between frames) but counts its idle
    // time, after which it drops what still waits, in frame time. The test's frames run far faster
    // than the wall clock, so on the wall clock a join tapped just after the lobby's move would wait
    // past ten seconds of frames and be dropped: the device clock moves with the frames instead.
    void SetUp() override {
        // The base fixture goes first, and stepping then begins at the clock's own reading, so the
        // switch causes no jump in time.
        StageScreenE2E::SetUp();
        eng::Clock::instance().setStepped(eng::Clock::instance().Now());
    }
    // Level 30 on the fixed clock; the first visit's tutorial already seen unless asked.
    void LogInLevel30(bool firstVisit = false) {
        std::string user = Variant("GetUserInfo_lv30.json");
        // The two values differ by 8388608, a single bit: 131075 + 8388608 = 8519683. With that
        // bit set the hub has no first visit to report. regex_replace returns its input unchanged
        // when nothing matches, so the pattern has to agree with the fixture's spacing and number
        // exactly.
        if (!firstVisit) user = std::regex_replace(user, std::regex("\"TtlFlg\": 131075"), "\"TtlFlg\": 8519683");
        LogIn({.replies = {{"GetUserInfo", user}, {"GetSerTm", Variant("GetSerTm_1225.json")}}, .edits = {}});
    }
    static ThreeBattleManager& Lanes() { return ThreeBattleManager::instance(); }
    template <class T>
    static T* Top() {
        // Null when the front screen is of another type or there is none, so the tests also use
        // this to ask which screen is up. Ask again after a screen change instead of keeping the
        // old pointer.
        return dynamic_cast<T*>(UI().NowUiBase());
    }
    // Goes the player's way, through the hub's PvP card, so the card has to be open. At the
    // login's 10:00 it is, since the fixture's hours run from 8:00 to 21:59. Null means that a
    // step on the way failed, and callers assert on it before using the party.
    ThreeBattle_SetParty* OpenParty() {
        UI().addUIMenu(UI_InfoType::NetDungeonMainUI);
        Step(2);
        NetworkDungeonMain* hub = Top<NetworkDungeonMain>();
        if (!hub || !hub->m_Pvp) return nullptr;
        if (!Tap(hub->m_Pvp->m_Btn->object())) return nullptr;
        Step(2);
        return Top<ThreeBattle_SetParty>();
    }
    // Matches by record id because positions in the list depend on what the account owns. It
    // returns null for an id that is not listed, and the tests dereference the result at once, so
    // pass only ids taken from the list or from OwnedHeroes.
    Unit_IconObj* Icon(ThreeBattle_SetParty& party, int32_t id) {
        for (const auto& ref : party.unitList())
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) return icon;
        return nullptr;
    }
    // The server's frame log grows through the whole test, so this is a total since the start. A
    // test that repeats an action takes the number beforehand and compares against it.
    static size_t Sent(NETKIND kind, testserver::TestServer& server) {
        size_t n = 0;
        for (const auto& f : server.socket().frames()) n += f.fromClient && f.kind == int32_t(kind);
        return n;
    }
};

TEST_F(PvpScreens, TheHubShowsBothCardsAndItsPvpCardOpensThePartyScreen) {
    // The true keeps the first-visit bit clear in the account. Without it the hub would have no
    // tutorial bit to send, and the wait for SetTabUI at the end would run out.
    LogInLevel30(true);
    UI().addUIMenu(UI_InfoType::NetDungeonMainUI);
    Step(2);
    NetworkDungeonMain* hub = Top<NetworkDungeonMain>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->m_RealRaid && hub->m_Pvp);
    EXPECT_EQ(LabelText("m_RealRaid/m_InfoText"), TextData::RaidText.get(3));
    EXPECT_EQ(LabelText("m_Pvp/m_InfoText"), TextData::RaidText.get(4));
    // The cards follow the table's masks on the fixed clock; the PvP countdown keeps moving.
    // The PvP card's countdown is written again every second.
    const std::string before = LabelText("m_Pvp/m_TimeText");
    // Blanking the label proves that the card writes it again: if nothing did, it would still be
    // empty after the forty frames.
    ui::SetText(hub->m_Pvp->m_TimeText, "");
    Step(40);
    if (TableDataManager::instance().pRealPVPTableData) {
        EXPECT_EQ(LabelText("m_Pvp/m_TimeText"), before);
    }
    // Set to true by hand so that the false expected after the tap can only come from opening the
    // party through the card, not from a default.
    ThreeBattleManager::instance().FriendlyMatch = true;
    ASSERT_TRUE(hub->m_Pvp->isOn());
    ASSERT_TRUE(Tap(hub->m_Pvp->m_Btn->object()));
    Step(2);
    EXPECT_FALSE(Lanes().FriendlyMatch);
    EXPECT_NE(Top<ThreeBattle_SetParty>(), nullptr);
    // The first visit asks the server to set its tutorial bit.
    ASSERT_TRUE(RunUntil([&] { return server->requests("SetTabUI").size() == 1; }, 300));
    // 8388608 is 2 to the power 23, the same bit LogInLevel30 adds for an account that has already
    // been here.
    EXPECT_NE(server->requests("SetTabUI")[0].payload.find("8388608"), std::string::npos);
}

// Each case moves the server time, rewrites the masks in the loaded tables and opens a new hub.
// Whether a card is on and what its countdown says are checked apart, because the all-open event
// changes the first and not the second.
TEST_F(PvpScreens, TheHubsCardsOpenByTheTablesDayAndHourMasksAndCountDownToTheNextChange) {
    LogInLevel30();
    TimeManager* clock = TimeManager::instance();
    ASSERT_NE(clock, nullptr);
    // A reference into the loaded table, not a copy: the masks written through it below are the
    // ones the hub reads.
    std::optional<RealRaidTableData>& pvpRow = TableDataManager::instance().pRealPVPTableData;
    ASSERT_TRUE(pvpRow.has_value());
    struct Case {
        const char* now;
        // Bit masks, one bit for each weekday from Sunday as bit 0, and one for each hour of the
        // day. 65 is 1 + 64, bits 0 and 6. 3145728 is bits 20 and 21. 4194048 is 2^22 - 2^8, so
        // bits 8 to 21. 127 is all seven days.
        int32_t week, hour;
        bool open;
        // A closed card counts to the next hour whose day and hour bits are both set: on Saturday
        // at 19:59 that is one minute away. An open card counts to the start of its last open
        // hour, so with bits 20 and 21 set it aims at 21:00 and not at 22:00.
        const char* next;  // the opening or closing the card counts down to
        bool allOpen = false;  // NET_ALLOPEN runs; the raid rows take the same masks
    };
    // 65: Sunday and Saturday; 3145728: 20:00 to 21:59; 4194048: 8:00 to 21:59 (the fixture's).
    const Case cases[] = {
        {"2026-12-28 20:30:00", 65, 3145728, false, "2027-01-02 20:00:00"},  // a Monday: closed to Saturday
        {"2027-01-02 20:30:00", 65, 3145728, true, "2027-01-02 21:00:00"},  // open: counts to its last hour
        {"2027-01-02 19:59:00", 65, 3145728, false, "2027-01-02 20:00:00"},
        {"2026-12-25 10:00:00", 127, 4194048, true, "2026-12-25 21:00:00"},
        // The event turns both closed cards on; their countdowns still follow the masks.
        {"2026-12-28 20:30:00", 65, 3145728, false, "2027-01-02 20:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now + std::string(c.allOpen ? " all open" : ""));
        // The time moves first because the event's window below is measured from GameNow and the
        // hub works out its state as it opens.
        clock->ReceiveServerTime({{"ServerTime", c.now}});
        pvpRow->m_nWeekValue = c.week;
        pvpRow->m_nHourValue = c.hour;
        if (c.allOpen) {
            // The masks go into all the raid rows. One row left with both masks at 0 would keep
            // the raid AlwaysOpen, and its state would not follow the case.
            for (auto& [index, row] : TableDataManager::instance().Dic_RealRaidTableData) {
                row.m_nWeekValue = c.week;
                row.m_nHourValue = c.hour;
            }
            SysOpConEvtData e;
            e.conIdx = int32_t(Con_Nomal_Idx::NET_ALLOPEN);
            // The window runs from an hour ago to thirty hours ahead of the case's own time, so
            // the event is under way whichever date the case sets.
            const eng::DateTime now = TimeManager::GameNow();
            e.Event_STime = now - eng::TimeSpan::FromHours(1);
            e.Event_ETime = now + eng::TimeSpan::FromHours(30);
            EventManager::instance().set_SysOpConEvtData(e);
        }
        // Removing the old screens makes the next hub a new one, built with this case's time and
        // masks, instead of one left from the case before.
        UI().release_AllUI();
        UI().addUIMenu(UI_InfoType::NetDungeonMainUI);
        Step(2);
        NetworkDungeonMain* hub = Top<NetworkDungeonMain>();
        ASSERT_TRUE(hub && hub->m_Pvp && hub->m_RealRaid);
        // What the masks alone say. In the all-open case this is Close while isOn() is true, which
        // is the difference the case is there to show.
        const auto byClock = c.open ? NetworkDungeonMain::OpenState::Open : NetworkDungeonMain::OpenState::Close;
        EXPECT_EQ(hub->m_Pvp->isOn(), c.open || c.allOpen);
        EXPECT_EQ(hub->pvpOpenState(), byClock);
        // The text counts to the change; a second may tick between the card's writing and here.
        const eng::DateTime next = TimeManager::ParseExact(c.next);
        // Moving the target one second later gives the text of one second earlier. If the card
        // wrote 60 seconds left and the clock has since gone to 59, next + 1 s gives 60 again and
        // the texts match.
        auto countsToNext = [&](const std::string& shown) {
            return shown == clock->getCountDownText(next) || shown == clock->getCountDownText(next.AddSeconds(1));
        };
        EXPECT_TRUE(countsToNext(LabelText("m_Pvp/m_TimeText"))) << LabelText("m_Pvp/m_TimeText");
        EXPECT_TRUE(hub->m_RealRaid->isOn());
        if (c.allOpen) {
            EXPECT_EQ(hub->raidOpenState(), byClock);
            EXPECT_TRUE(Visible("m_RealRaid/m_TimeText"));
            EXPECT_TRUE(countsToNext(LabelText("m_RealRaid/m_TimeText"))) << LabelText("m_RealRaid/m_TimeText");
        } else {
            // The fixture's raid has a row with both masks 0: always open, without a countdown.
            EXPECT_EQ(hub->raidOpenState(), NetworkDungeonMain::OpenState::AlwaysOpen);
            EXPECT_FALSE(Visible("m_RealRaid/m_TimeText"));
        }
    }
}

TEST_F(PvpScreens, ThePartyTakesThreeHeroesAndStartsTheMatchOverTheSocket) {
    LogInLevel30();
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(LabelText("m_RankTitle"), TextData::RankBattleUIText.get(7));
    EXPECT_EQ(party->currentType(), ThreeBattle_SetParty::kAllTab);
    // The ids are copied in the order shown and empty places are skipped, so owned[0] to owned[3]
    // are the first four heroes on screen and each has an icon to tap.
    const std::vector<int32_t> owned = [&] {
        std::vector<int32_t> ids;
        for (const auto& ref : party->unitList())
            if (ref) ids.push_back(ref->tableID());
        return ids;
    }();
    // Four are needed: three to fill the party and one more to be refused.
    ASSERT_GE(owned.size(), 4u);
    // Rows of five from the top left; the content holds every line.
    const int32_t lines = (int32_t(owned.size()) - 1) / 5 + 1;
    // The last line may be partly filled: five heroes take (5 - 1) / 5 + 1 = 1 line and a length
    // of 135, six take 2 lines and 250.
    EXPECT_FLOAT_EQ(party->contentLength(), 115.f * float(lines) + 20.f);
    if (owned.size() >= 6) {
        // Index 5 opens the second row, so x is back at the left edge, -230, and y lies one line
        // of 115 below the first row's 170, at 55.
        Unit_IconObj* sixth = party->unitList()[5].get();
        EXPECT_FLOAT_EQ(sixth->transform().localPosition().x, -230.f);
        EXPECT_FLOAT_EQ(sixth->transform().localPosition().y, 170.f - 115.f);
    }

    // Two heroes: the start asks for a third.
    ASSERT_TRUE(Tap(Icon(*party, owned[0])->touchObject()));
    ASSERT_TRUE(Tap(Icon(*party, owned[1])->touchObject()));
    ASSERT_TRUE(Tap(party->m_BtnStart->object()));
    EXPECT_EQ(PopupText(), TextData::StageUIText.get(8));
    // The message is cleared so that the next PopupText can only be the answer to the fourth
    // hero's tap.
    DismissToast();
    // Three, and a fourth is refused.
    ASSERT_TRUE(Tap(Icon(*party, owned[2])->touchObject()));
    ASSERT_TRUE(Tap(Icon(*party, owned[3])->touchObject()));
    EXPECT_EQ(PopupText(), TextData::StageUIText.get(4));
    DismissToast();
    // The party keeps the order of the taps, and the refused fourth hero has left no trace in it.
    EXPECT_EQ(party->party(), (std::vector<int32_t>{owned[0], owned[1], owned[2]}));
    // A selected hero leaves on a second tap and comes back on a third.
    ASSERT_TRUE(Tap(Icon(*party, owned[1])->touchObject()));
    EXPECT_EQ(party->party().size(), 2u);
    ASSERT_TRUE(Tap(Icon(*party, owned[1])->touchObject()));
    // The returned hero's model is not there at once. Waiting for the third place to have one
    // means the start is tapped on a complete party.
    ASSERT_TRUE(RunUntil([&] { return party->models().model(2) != nullptr; }, 300));

    // The start saves the party, sends the join once and the match screen follows.
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    // The server's answers are held back, so the second tap lands while the join is out
    // (on loopback the answer can come within a frame and take the screen away).
    server->socket().fault(testserver::SocketFault::Hold, 0, 1);
    ASSERT_TRUE(Tap(party->m_BtnStart->object()));
    ASSERT_TRUE(Tap(party->m_BtnStart->object()));
    // The hold is lifted only after both taps. Left on, it would keep back the answer to the join,
    // and the wait for the match screen would run out.
    server->socket().fault(testserver::SocketFault::Hold, 0, 0);
    // Read before the next wait: when the answer has been handled the match screen takes over, and
    // the party pointer should not be used from then on.
    EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::Three, 0), party->party());
    ASSERT_TRUE(RunUntil([] { return Top<ThreeBattle_GameEnter>() != nullptr; }, 600));
    // One join for two taps: the second one found the first still unanswered and sent nothing.
    EXPECT_EQ(Sent(NETKIND::PVP_MATCH_JOIN, *server), 1u);
    ThreeBattle_GameEnter* match = Top<ThreeBattle_GameEnter>();
    EXPECT_EQ(LabelText("m_RivalName"), ThreeBattle_GameEnter::kWaiting);
    EXPECT_FALSE(Visible("m_countText"));

    // The rival arrives: 5, 4, 3, 2, 1, then the fight loads.
    ASSERT_TRUE(RunUntil([&] { return match->enemyData() != nullptr; }, 600));
    EXPECT_EQ(LabelText("m_RivalName"), Lanes().battleEnemyUser()->NkNm);
    // Holds each countdown text once. A number stays up for many frames, so it is added only when
    // it differs from the last one kept; a number that was skipped or came back would show in the
    // final comparison.
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil([&] {
        // The main state is looked at before the match screen, because once loading starts that
        // screen may be gone and its pointer must not be read.
        if (Main::instance().mainState == MainState::LoadThreeUserBattle || Main::instance().mainState == MainState::ThreeUserBattle)
            return true;
        if (Top<ThreeBattle_GameEnter>() && (shown.empty() || shown.back() != match->countText()) && !match->countText().empty())
            shown.push_back(match->countText());
        return false;
    }, 600));
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

TEST_F(PvpScreens, TheFightSendsInAHeroAndAnEnemyEveryTwentySecondsUpToTheThird) {
    LogInLevel30();
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    std::vector<int32_t> owned;
    for (const auto& ref : party->unitList())
        if (ref && owned.size() < 3) owned.push_back(ref->tableID());
    ASSERT_EQ(owned.size(), 3u);
    for (int32_t id : owned) ASSERT_TRUE(Tap(Icon(*party, id)->touchObject()));
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    const std::string revival = *TextDataShared::StateEffectPath(SkillCommandType::Revival);
    // The load count runs on across the program, so only its growth from here says whether the
    // fight loaded the revival effect.
    const int revivalsBefore = eng::Resources::loadCount(revival);
    ASSERT_TRUE(Tap(party->m_BtnStart->object()));
    // The fight takes the party saved under the mode, whatever was left in the battle party.
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::LoadThreeUserBattle; }, 600));
    GameData::battlePartyList = std::vector<int32_t>{owned[2]};
    ASSERT_TRUE(RunUntil([] { return BattleManager::instance().battleState == BattleState::ThreeBattle; }, 3000));
    EXPECT_EQ(GameData::battlePartyList, owned);

    BattleManager& bm = BattleManager::instance();
    UnitManager& units = UnitManager::instance();
    CastleManager& castle = CastleManager::instance();
    // Taken in the rival's own order, in which the units enter, so rivals[1] is the enemy expected
    // at twenty seconds.
    const std::vector<int32_t> rivals = [&] {
        std::vector<int32_t> ids;
        for (const auto& u : Lanes().battleEnemyUser()->unitList()) ids.push_back(u->unitTableID());
        return ids;
    }();
    // Three towers a side at the side's anchors; the first hero and the first enemy, no revival.
    for (int j = 0; j < 3; ++j) {
        ComponentController* mine = Lanes().myTowerUnitList[size_t(j)];
        ComponentController* theirs = Lanes().enemyTowerUnitList[size_t(j)];
        ASSERT_TRUE(mine && theirs) << j;
        // Each stands by its anchor (its capsule keeps it off the anchor's own spot).
        EXPECT_LT(Flat(mine->get_Pos(), castle.getHeroTowerPos(TeamType::Hero, j)), 5.f) << j;
        EXPECT_LT(Flat(theirs->get_Pos(), castle.getHeroTowerPos(TeamType::Monster, j)), 5.f) << j;
    }
    EXPECT_EQ(Made(units.heroUnitList, owned), 1u);
    EXPECT_EQ(Made(units.monUnitList, rivals), 1u);
    // Three towers and the first hero make 4, and the same holds for the enemy's side.
    EXPECT_EQ(bm.m_nMyTeamCount, 4);
    EXPECT_EQ(bm.m_nEnemyTeamCount, 4);
    // The first pair enters without the revival effect, so nothing has asked for its resource yet.
    EXPECT_EQ(eng::Resources::loadCount(revival), revivalsBefore);
    HeroInfoObjUI* bar = nullptr;
    // The bar is looked up by object name under the in-game UI. If the name is missing, bar stays
    // null and the assert below stops the test.
    if (eng::Object* o = UI().GameUiCont()->inGameUI()->object()->Find("HeroInfoObjUI")) bar = o->GetComponent<HeroInfoObjUI>();
    ASSERT_NE(bar, nullptr);

    // At twenty seconds both sides send their second, with the revival, the hero onto the bar.
    std::set<eng::Object*> effectsBefore;
    // Remembers the effects already present, so that one left over from earlier in the fight is
    // not taken for a revival.
    for (eng::Object* o : EffectManager::instance().object()->children()) effectsBefore.insert(o);
    // True when an effect that was not there before, and is not already on its way out, lies
    // within 2 units of the unit on the ground. Height is left out, as it is for the towers.
    auto revivedAt = [&](const ComponentController* u) {
        for (eng::Object* o : EffectManager::instance().object()->children())
            if (!effectsBefore.count(o) && !o->pendingDestroy() && Flat(o->transform().position(), u->get_Pos()) < 2.f)
                return true;
        return false;
    };
    // The device clock is stepped, so the whole interval passes in one jump. The fight notices it
    // within the next few frames, and thirty are allowed for that.
    eng::Clock::instance().advanceSeconds(DefineClass::NEXT_ThreeBattleUnitTime);
    ASSERT_TRUE(RunUntil([&] { return bm.m_nThreeMakeUnitNum == 2; }, 30));
    EXPECT_EQ(Made(units.heroUnitList, owned), 2u);
    EXPECT_EQ(Made(units.monUnitList, rivals), 2u);
    EXPECT_GT(eng::Resources::loadCount(revival), revivalsBefore);
    ComponentController* second = nullptr;
    ComponentController* secondEnemy = nullptr;
    // Found by record id, since towers stand in the same list and an index would depend on the
    // order in which units were made.
    for (const auto& u : units.heroUnitList)
        if (u && u->get_UnitData()->unitTableID() == owned[1]) second = u.get();
    for (const auto& u : units.monUnitList)
        if (u && u->get_UnitData()->unitTableID() == rivals[1]) secondEnemy = u.get();
    ASSERT_TRUE(second && secondEnemy);
    EXPECT_NE(bar->button(second), nullptr);
    EXPECT_TRUE(revivedAt(second));
    EXPECT_TRUE(revivedAt(secondEnemy));
    // The third at forty; none after it.
    eng::Clock::instance().advanceSeconds(DefineClass::NEXT_ThreeBattleUnitTime);
    ASSERT_TRUE(RunUntil([&] { return bm.m_nThreeMakeUnitNum == 3; }, 30));
    EXPECT_EQ(Made(units.heroUnitList, owned), 3u);
    EXPECT_EQ(Made(units.monUnitList, rivals), 3u);
    // A further interval and five seconds more take the fight past the moment when a fourth pair
    // would be due. Both counts staying at 3 shows that entry stops there.
    eng::Clock::instance().advanceSeconds(DefineClass::NEXT_ThreeBattleUnitTime + 5);
    Step(30);
    EXPECT_EQ(bm.m_nThreeMakeUnitNum, 3);
    EXPECT_EQ(bm.m_nThreeMakeEnemyNum, 3);

    // Against a player whose record came first, the player's heroes start on the far side.
    Lanes().aiEnemy = false;
    // Both flags are changed in the middle of the fight, so they affect only what is made from
    // here on; the units already on the map keep their places.
    Lanes().m_bHome = false;
    bm.make_ThreeBattleUnit(1, false);
    // The hero just made is the last in the list. It is a second unit of the same record, so a
    // search by id could find the earlier one instead.
    ComponentController* far = units.heroUnitList.back().get();
    ASSERT_NE(far, nullptr);
    // The hero's index, 1, also picks the entry of pvpEnemyPos, and the place it gives is a
    // monster start, the side the enemies use when the player is at home.
    EXPECT_LT(Flat(far->get_Pos(), castle.getMonsterStartPos(BattleRound::Round1, bm.pvpEnemyPos[1])), 1.f);
    // Making a hero for the player leaves the count of enemies sent in as it was.
    EXPECT_EQ(bm.m_nThreeMakeEnemyNum, 3);
}

TEST_F(PvpScreens, TheMatchScreenWaitsAgainWhenTheRivalGoes) {
    LogInLevel30();
    // The screen is opened directly, without the party screen before it, so the battle party is
    // filled in by hand.
    GameData::battlePartyList = std::vector<int32_t>{1, 2, 3};
    UI().addUIMenu(UI_InfoType::ThreeBattle_GameEnter);
    Step(2);
    ThreeBattle_GameEnter* match = Top<ThreeBattle_GameEnter>();
    ASSERT_NE(match, nullptr);
    // A rival record without units starts nothing.
    Lanes().battleEnemyUser(std::make_shared<RankUserData>());
    Step(5);
    EXPECT_EQ(match->enemyData(), nullptr);
    // The test keeps its own share of the record, so the same rival can be taken away and given
    // back later without being built again.
    auto rival = std::make_shared<RankUserData>();
    rival->NkNm = "Rival";
    // One unit is enough to make the record count as a rival, unlike the empty one above.
    rival->m_unitList.push_back(std::make_unique<UnitData>(1, 10, 0, 500, 1, 1));
    Lanes().battleEnemyUser(rival);
    Step(2);
    ASSERT_EQ(match->enemyData(), rival.get());
    // The countdown has to run down well below 5 first. Otherwise the value above 4.8 at the end
    // could not tell a fresh start from one that never moved.
    Step(60);
    EXPECT_LT(match->count(), 3.5f);
    Lanes().battleEnemyUser(nullptr);
    Step(2);
    EXPECT_EQ(LabelText("m_RivalName"), ThreeBattle_GameEnter::kWaiting);
    EXPECT_FALSE(Visible("m_countText"));
    Lanes().battleEnemyUser(rival);
    Step(2);
    // The same rival coming back starts the count again from 5 instead of going on from below 3.5.
    // Two frames take only a little off it, and the text still reads 5.
    EXPECT_GT(match->count(), 4.8f);
    EXPECT_EQ(match->countText(), "5");
    // Taking the rival away stops the countdown, so the test does not end with a fight about to
    // load.
    Lanes().battleEnemyUser(nullptr);
    Step(2);
}

TEST_F(PvpScreens, AStartWithoutTheSocketShowsTheAlertAndSendsNothing) {
    LogInLevel30();
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    std::vector<int32_t> owned;
    for (const auto& ref : party->unitList())
        if (ref && owned.size() < 3) owned.push_back(ref->tableID());
    for (int32_t id : owned) ASSERT_TRUE(Tap(Icon(*party, id)->touchObject()));
    // Set before closing, so that the client does not open the socket again by itself between the
    // close and the tap.
    NetSockets::instance().NotReConnect = true;
    NetSockets::instance().NetClose();
    Step(2);
    ASSERT_TRUE(Tap(party->m_BtnStart->object()));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(2));
    // JoinPvp marks a match being waited for. It has to stay false, since with nothing sent no
    // answer could ever end the wait.
    EXPECT_FALSE(Lanes().JoinPvp);
    EXPECT_EQ(Sent(NETKIND::PVP_MATCH_JOIN, *server), 0u);
}

TEST_F(PvpScreens, NoFreeEntryRefusesTheStartAndAnEmptyListKeepsOneLine) {
    LogInLevel30();
    // Set after the login, which brings the account's data, and before the party screen opens and
    // shows the count.
    UserMain::instance().set_RealPVPFreeCnt(0);
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->freeCount(), 0);
    std::vector<int32_t> owned;
    for (const auto& ref : party->unitList())
        if (ref && owned.size() < 3) owned.push_back(ref->tableID());
    ASSERT_EQ(owned.size(), 3u);
    for (int32_t id : owned) ASSERT_TRUE(Tap(Icon(*party, id)->touchObject()));
    // With the socket up, the refusal below can only come from the missing entry and not from the
    // alert for a lost connection.
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    ASSERT_TRUE(Tap(party->m_BtnStart->object()));
    EXPECT_EQ(PopupText(), TextData::StageUIText.get(26));
    // Gives a join time to reach the server's log if the tap had sent one after all; counted at
    // once, a late frame would be missed.
    Step(10);
    EXPECT_FALSE(Lanes().JoinPvp);
    EXPECT_EQ(Sent(NETKIND::PVP_MATCH_JOIN, *server), 0u);
    EXPECT_EQ(Top<ThreeBattle_SetParty>(), party);

    // Without a hero to show the list still keeps one line of room.
    UserMain::instance().get_UnitDataDic().clear();
    // The old screen goes with its icons, so the party pointer is fetched anew below before it is
    // used again.
    UI().release_AllUI();
    UI().addUIMenu(UI_InfoType::ThreeBattle_SetParty);
    Step(2);
    party = Top<ThreeBattle_SetParty>();
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(std::none_of(party->unitList().begin(), party->unitList().end(), [](const auto& ref) { return ref.get(); }));
    // No heroes count as one line: 115 * 1 + 20 = 135, the same length as for one to five heroes.
    EXPECT_FLOAT_EQ(party->contentLength(), 135.f);
}

// The owned heroes' ids as the party screen lists them.
std::vector<int32_t> OwnedHeroes() {
    // Records with upgradeNum 0 sit in the dictionary too but are left out. The ids come in the
    // dictionary's order, which is why the tests look icons up by id and not by position.
    std::vector<int32_t> ids;
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.upgradeNum() != 0) ids.push_back(id);
    return ids;
}

TEST_F(PvpScreens, AFriendRoomSendsThePartyAtItsDeadlineOrGivesUpWithoutThreeHeroes) {
    LogInLevel30();
    // The invitation goes straight to the socket with no button in between, so the connection has
    // to be up before the loop.
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    const std::vector<int32_t> owned = OwnedHeroes();
    ASSERT_GE(owned.size(), 3u);
    struct Case {
        const char* what;
        size_t heroes;
        NETKIND sent;
        UI_InfoType then;
    };
    // Two heroes come first: that case expects no PVP_INVITE_SETUNIT in the whole log, which would
    // no longer hold after the three-hero case.
    const Case cases[] = {
        {"two heroes: the room is left", 2, NETKIND::PVP_MATCH_OUT, UI_InfoType::Lobby_Menu},
        {"three heroes: the party goes", 3, NETKIND::PVP_INVITE_SETUNIT, UI_InfoType::ThreeBattle_GameEnter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The party saved under the mode is the one the friend room opens with, so the number of
        // heroes is set here without any taps.
        UserMain::instance().set_PartyInfo(DungeonType::Three, 0, std::vector<int32_t>(owned.begin(), owned.begin() + c.heroes));
        const size_t before = Sent(c.sent, *server);
        // The friend peer takes the invitation and opens the friend room.
        NetSockets::instance().SendPvpFriendInvite("Haneul");
        // One screen class serves both the ordinary party and the friend room, so its type alone
        // is not enough and friendMode() is asked as well.
        ASSERT_TRUE(RunUntil([] { return Top<ThreeBattle_SetParty>() && Top<ThreeBattle_SetParty>()->friendMode(); }, 300));
        ThreeBattle_SetParty* party = Top<ThreeBattle_SetParty>();
        EXPECT_EQ(party->party().size(), c.heroes);
        // With no start or invite button, it is the deadline that moves the room on; the test taps
        // nothing until then.
        EXPECT_FALSE(Visible("m_BtnStart"));
        EXPECT_FALSE(Visible("m_BtnInvite"));
        EXPECT_EQ(LabelText("FriendMatchObj/ChoiceText"), TextData::RaidText.get(19));
        Step(2);
        const std::string counting = LabelText("FriendMatchObj/TimerText");
        // Either number may be up, depending on how many frames went by between the room's opening
        // and this reading.
        EXPECT_TRUE(counting == StringFormat(TextData::RaidText.get(20), 9) || counting == StringFormat(TextData::RaidText.get(20), 8))
            << counting;
        ASSERT_TRUE(RunUntil([&] { return Sent(c.sent, *server) > before; }, 600));
        ASSERT_TRUE(RunUntil([&] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == c.then; }, 300));
        if (c.then == UI_InfoType::Lobby_Menu) {
            EXPECT_EQ(PopupText(), TextData::RaidText.get(24));
            EXPECT_EQ(Sent(NETKIND::PVP_INVITE_SETUNIT, *server), 0u);
            // Closing the message leaves the lobby free of popups for the next case's invitation.
            PopUpManager::instance().getLastPopUp()->TouchOkButton();
            Step(2);
        } else {
            // The friend's party comes back with the room loading: the match screen shows it.
            EXPECT_TRUE(Lanes().JoinPvp);
            // In a friend room the party travels in PVP_INVITE_SETUNIT, so the ordinary join must
            // not go out as well.
            EXPECT_EQ(Sent(NETKIND::PVP_MATCH_JOIN, *server), 0u);
            ASSERT_TRUE(RunUntil([] { return Top<ThreeBattle_GameEnter>() && Top<ThreeBattle_GameEnter>()->enemyData(); }, 300));
            EXPECT_EQ(LabelText("m_RivalName"), "Haneul");
            EXPECT_EQ(Lanes().roomstate, RoomState::LOAD_WAIT);
            EXPECT_TRUE(Lanes().FriendlyMatch);
            EXPECT_FALSE(Lanes().aiEnemy);
        }
    }
}

// The names the client sent in its invitations.
std::vector<std::string> InvitedNames(testserver::TestServer& server) {
    // Reads the names back from the bytes that reached the server, so it shows what was really
    // sent and not what the popup held. An empty result means that no invitation left the client.
    std::vector<std::string> names;
    for (const auto& f : server.socket().frames()) {
        if (!f.fromClient || f.kind != int32_t(NETKIND::PVP_INVITE_FRIEND)) continue;
        NETPACKET body(NETKIND::PVP_INVITE_FRIEND, f.body);
        names.push_back(body.Getstring());
        // A body that cannot be read still leaves an entry, so a broken invitation makes the
        // comparison fail instead of looking like none.
        if (body.readFailed()) names.back() = "<unreadable>";
    }
    return names;
}

TEST_F(PvpScreens, TheInvitePopupStaysOpenWithoutANameOrWithoutTheSocket) {
    LogInLevel30();
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    const std::vector<int32_t> owned = OwnedHeroes();
    // An invitation does not need a full party. The three heroes are chosen so that the saved
    // party compared at the end is not simply an empty one.
    for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(Tap(Icon(*party, owned[i])->touchObject()));
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    struct Case {
        const char* what;
        const char* typed;
        bool socketDown;
        std::string alert;  // what the player is told ("" nothing)
    };
    // The socket case comes last because the loop closes the connection and never brings it back.
    const Case cases[] = {
        {"an empty name", "", false, ""},
        {"the socket down", "Haneul", true, TextData::PopUpText.get(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.socketDown) {
            NetSockets::instance().NotReConnect = true;
            NetSockets::instance().NetClose();
            Step(2);
        }
        ASSERT_TRUE(Tap(party->m_BtnInvite->object()));
        auto* pop = dynamic_cast<RealRaidInvitePopUp*>(PopUpManager::instance().getLastPopUp());
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->m_InfoText->text(), TextData::RaidText.get(21));
        EXPECT_EQ(pop->TitleImg->spriteName(), "ButtonText_210");
        ASSERT_TRUE(Tap(pop->m_InputText->object()));
        eng::Input::instance().TypeText(c.typed);
        Step(2);
        ASSERT_TRUE(Tap(pop->m_OkBtn->object()));
        Step(2);
        if (!c.alert.empty()) {
            EXPECT_EQ(PopupText(), c.alert);
            // The alert lies over the invite popup and has to go first; until then getLastPopUp
            // would return the alert and not pop.
            PopUpManager::instance().getLastPopUp()->TouchOkButton();
            Step(2);
        }
        // The popup stays for another name; nothing went out and no match is waited for.
        ASSERT_EQ(PopUpManager::instance().getLastPopUp(), pop);
        EXPECT_FALSE(Lanes().JoinPvp);
        EXPECT_TRUE(InvitedNames(*server).empty());
        // Closing the popup brings the count to 0, so the next case opens its own and does not
        // type into this one.
        ASSERT_TRUE(Tap(pop->m_OutBtn->object()));
        Step(2);
        EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    }
    // The party was saved under the mode by pressing invite, even though no invitation went out.
    EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::Three, 0), party->party());
}

TEST_F(PvpScreens, AnInvitationNamingNoOneEndsTheMatchingWithTheServersError) {
    LogInLevel30();
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    ASSERT_TRUE(Tap(party->m_BtnInvite->object()));
    auto* pop = dynamic_cast<RealRaidInvitePopUp*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(Tap(pop->m_InputText->object()));
    eng::Input::instance().TypeText("Nobody");
    Step(2);
    ASSERT_TRUE(Tap(pop->m_OkBtn->object()));
    // The expected text comes from the client's own error table under code 3, so the test follows
    // the table's wording.
    const std::string refused = NetManager::instance().ErrText().getErrMsg(3);
    ASSERT_TRUE(RunUntil([&] { return PopupText() == refused; }, 300));
    EXPECT_EQ(InvitedNames(*server), std::vector<std::string>{"Nobody"});
    // The refusal ends the matching: the party may start or invite again.
    EXPECT_FALSE(Lanes().JoinPvp);
    // The one popup left is the error message; the invite popup is already gone.
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 1);
}

TEST_F(PvpScreens, AnInvitationAcceptedByTheFriendOpensTheFriendRoom) {
    LogInLevel30();
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    ASSERT_TRUE(Tap(party->m_BtnInvite->object()));
    auto* pop = dynamic_cast<RealRaidInvitePopUp*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(Tap(pop->m_InputText->object()));
    eng::Input::instance().TypeText("Haneul");
    Step(2);
    // The answers are held back: the invitation is out and the popup closed.
    server->socket().fault(testserver::SocketFault::Hold, 0, 1);
    ASSERT_TRUE(Tap(pop->m_OkBtn->object()));
    // The matching counts as begun when the invitation is sent. The server's answer is still held,
    // so it cannot have set this.
    EXPECT_TRUE(Lanes().JoinPvp);
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    server->socket().fault(testserver::SocketFault::Hold, 0, 0);
    ASSERT_TRUE(RunUntil([] { return Top<ThreeBattle_SetParty>() && Top<ThreeBattle_SetParty>()->friendMode(); }, 300));
    EXPECT_EQ(InvitedNames(*server), std::vector<std::string>{"Haneul"});
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    EXPECT_EQ(LabelText("FriendMatchObj/ChoiceText"), TextData::RaidText.get(19));
}

// The last game data body the server sent.
std::vector<uint8_t> LastPeerGameData(testserver::TestServer& server) {
    // Later frames overwrite earlier ones, so the newest body remains. It is empty if the server
    // has sent none, and the caller checks the size before reading from it.
    std::vector<uint8_t> body;
    for (const auto& f : server.socket().frames())
        if (!f.fromClient && f.kind == int32_t(NETKIND::PVP_MATCH_GAMEDATA)) body = f.body;
    return body;
}

TEST_F(PvpScreens, ALiveMatchRelaysBothSidesAndTheOpponentsFallenMainTowerWinsIt) {
    ASSERT_TRUE(server->socket().setPvpFixture(ReadFile(data / "server" / "socket" / "pvp_human.json")));
    // With the timer off the opponent moves only when the test asks for a step, so the HP lost can
    // be checked to the point: one step, one hit of 15.
    server->socket().setPvpLiveOnTimer(false);
    std::vector<std::string> trace;
    ThreeBattleManager::onTrace = [&](std::string_view line) { trace.emplace_back(line); };
    LogInLevel30();
    ThreeBattle_SetParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    const std::vector<int32_t> owned = OwnedHeroes();
    for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(Tap(Icon(*party, owned[i])->touchObject()));
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    ASSERT_TRUE(Tap(party->m_BtnStart->object()));
    ASSERT_TRUE(RunUntil([] { return BattleManager::instance().battleState == BattleState::ThreeBattle; }, 3000));
    EXPECT_FALSE(Lanes().aiEnemy);
    EXPECT_EQ(Lanes().battleEnemyUser()->NkNm, "Seoyeon");
    // The player's side reaches the peer; the peer's answer takes HP from the player's side tower.
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::PVP_MATCH_GAMEDATA, *server) >= 2; }, 120));
    // Index 1 is the first side tower and has the key 2 in the game data, one more than its index.
    ComponentController* side = Lanes().myTowerUnitList[1];
    ComponentController* theirs = Lanes().enemyMainTower();
    ASSERT_TRUE(side && theirs);
    // Kept before the first step, so that later values are compared with what this tower really
    // started with.
    const int32_t full = side->get_UnitHpInt();
    server->socket().pvpControl(testserver::SocketServer::PvpControl::Step);
    ASSERT_TRUE(RunUntil([&] { return side->get_UnitHpInt() < full; }, 120));
    int32_t at = 4;
    const std::vector<uint8_t> peer = LastPeerGameData(*server);
    ASSERT_GT(peer.size(), 6u);
    EXPECT_EQ(peer[4], 4);  // three towers and the first hero
    // Skips the 4 bytes of length, the count byte, the four unit records and the second count
    // byte. At 37 bytes a record that is 5 + 148 + 1 = 154, where the first hit record begins.
    at = 5 + 4 * PvpPacketData::kByteLength + 1;
    const PvpEnemyInfoPacket hit(peer, at);
    EXPECT_EQ(hit.uniqueID, 2);
    EXPECT_EQ(hit.currentHp, full - 15);
    EXPECT_EQ(side->get_UnitHpInt(), full - 15);

    // A body whose count runs past its records touches no unit.
    server->socket().pvpControl(testserver::SocketServer::PvpControl::GameDataPastBody);
    // The length tells this body from the earlier ones: 4 + 1 + 74 + 1 = 80 bytes hold two
    // records, where a normal step carries at least four.
    ASSERT_TRUE(RunUntil([&] { return LastPeerGameData(*server).size() == 4 + 1 + 2 * 37 + 1; }, 60));
    Step(10);
    EXPECT_EQ(side->get_UnitHpInt(), full - 15);

    // The opponent's main tower falls in the player's view: the next game data tells the peer,
    // whose result is the player's win.
    theirs->set_Hp(0);
    // No Step is asked for here: the result follows from the player's own game data reaching the
    // peer.
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::RealPvPResult; }, 600));
    EXPECT_EQ(Lanes().pvpResult, BattleResult::Win);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "pvp: result win"), trace.end());
    // The handler outlives the test and refers to its local trace, so it is taken off before trace
    // goes away.
    ThreeBattleManager::onTrace = nullptr;
}

TEST_F(PvpScreens, AFriendsInvitationIsRefusedDuringATutorialOrAFightAndAnsweredInTheLobby) {
    LogInLevel30();
    ASSERT_TRUE(RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; }));
    const std::string me = UserMain::instance().playerNickName();
    struct Case {
        const char* what;
        bool tutorial;
        MainState state;
        bool asked;  // a Yes/No popup; answered with `yes`
        bool yes;
        // The refusal is written with this player's name, because it is the inviting friend who
        // will read it.
        std::string refusal;  // "" for an accepted invitation
    };
    const Case cases[] = {
        {"during a tutorial", true, MainState::Menu, false, false, StringFormat(TextData::RaidText.get(14), me)},
        {"in a fight", false, MainState::ThreeUserBattle, false, false, StringFormat(TextData::RaidText.get(17), me)},
        {"in the lobby, declined", false, MainState::Menu, true, false, StringFormat(TextData::RaidText.get(13), me)},
        {"in the lobby, accepted", false, MainState::Menu, true, true, ""},
    };
    std::vector<std::string> trace;
    ThreeBattleManager::onTrace = [&](std::string_view line) { trace.emplace_back(line); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An index of 1 stands for a tutorial being under way and -1 for none.
        TutoManager::instance().TutoNowIndex = c.tutorial ? 1 : -1;
        const MainState was = Main::instance().mainState;
        Main::instance().mainState = c.state;
        const size_t before = Sent(NETKIND::PVP_INVITE_RESULT, *server);
        server->socket().pvpControl(testserver::SocketServer::PvpControl::InviteFromFriend);
        if (c.asked) {
            ASSERT_TRUE(RunUntil([] { return PopupText() == "Haneul invites you to a friend match"; }, 300));
            // While the question is on screen nothing may be sent; the answer waits for the
            // player's choice.
            EXPECT_EQ(Sent(NETKIND::PVP_INVITE_RESULT, *server), before);
            if (c.yes) PopUpManager::instance().getLastPopUp()->TouchYesButton();
            else PopUpManager::instance().getLastPopUp()->TouchNoButton();
        }
        ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::PVP_INVITE_RESULT, *server) > before; }, 300));
        // The tutorial index and the main state are put back only after the answer is out, since
        // the client decides by them when the invitation arrives, some frames after it is sent.
        TutoManager::instance().TutoNowIndex = -1;
        Main::instance().mainState = was;
        std::vector<uint8_t> body;
        // The log still holds the answers of the earlier cases, so the loop runs to its end and
        // keeps the last one.
        for (const auto& f : server->socket().frames())
            if (f.fromClient && f.kind == int32_t(NETKIND::PVP_INVITE_RESULT)) body = f.body;
        NETPACKET answer(NETKIND::PVP_INVITE_RESULT, body);
        // Reading moves through the body, so the calls must keep its order: the yes or no, then
        // the inviter's name, then the reason. The last two are read only for a refusal.
        EXPECT_EQ(answer.Getbool(), c.refusal.empty());
        if (!c.refusal.empty()) {
            EXPECT_EQ(answer.Getstring(), "Haneul");
            EXPECT_EQ(answer.Getstring(), c.refusal);
        }
        EXPECT_FALSE(answer.readFailed());
        EXPECT_EQ(NetSockets::instance().InviteUserNickName, "Haneul");
        Step(2);
    }
    // One line for each of the four cases: the invitation is traced even when it is turned down
    // without asking the player.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "pvp: invited by Haneul"), 4);
    ThreeBattleManager::onTrace = nullptr;
}

}  // namespace

namespace {

// Opens the result screen without a fight, from an outcome and a server answer supplied by the
// test.
class PvpResultScreen : public PvpScreens {
protected:
    Result_RealPvp* OpenResult(BattleResult result, nlohmann::json data) {
        ThreeBattleManager& lanes = ThreeBattleManager::instance();
        // Both the outcome and the answer are in place before the screen is added, because it
        // takes them up as it opens.
        lanes.pvpResult = result;
        // The answer is written as nlohmann JSON in the test but kept as the game's own JsonValue,
        // so it goes across as text.
        lanes.pvpResultDic = std::make_shared<JsonValue>(JsonValue::parse(data.dump()));
        UI().addUIMenu(UI_InfoType::RealPvPResult);
        Step(2);
        return dynamic_cast<Result_RealPvp*>(UI().NowUiBase());
    }
};

TEST_F(PvpResultScreen, AWinSetsTheTotalsOnceAndPlacesThePartyAroundTheMiddle) {
    LogInLevel30();
    UserMain& user = UserMain::instance();
    std::vector<int32_t> owned;
    for (const auto& [id, hero] : user.get_UnitDataDic())
        if (owned.size() < 4) owned.push_back(id);
    ASSERT_EQ(owned.size(), 4u);
    // The third of five is no longer owned: its place stays empty.
    GameData::battlePartyList = std::vector<int32_t>{owned[0], owned[1], 9999, owned[2], owned[3]};
    const int32_t expBefore = user.playerExp();
    // Goods carries the new total and GetUserData the amount gained, so 5000012000 becomes the
    // balance while 12000 is shown as the reward. The total is beyond what 32 bits can hold, so a
    // narrower type on the way would change it.
    Result_RealPvp* result = OpenResult(BattleResult::Win, {{"ResultCode", 0}, {"WinFlg", 1}, {"Con", true}, {"PvpTk", 2},
                                                             {"UserLv", 30}, {"UserExp", expBefore + 300},
                                                             {"Goods", {{3, 5000012000LL}}}, {"GetUserData", {{3, 0, 12000}}}});
    ASSERT_NE(result, nullptr);
    std::vector<float> xs;
    for (const auto& ref : result->partyIcons())
        if (ref) xs.push_back(ref->transform().localPosition().x);
    // Five places lie 150 apart around 0. The unknown id 9999 leaves the middle one at 0 empty,
    // and the others do not close the gap.
    EXPECT_EQ(xs, (std::vector<float>{-300.f, -150.f, 150.f, 300.f}));
    EXPECT_TRUE(Visible("m_pWinObj"));
    EXPECT_FALSE(Visible("m_pFailObj"));
    EXPECT_EQ(user.playerExp(), expBefore + 300);
    EXPECT_EQ(user.get_RealPVPFreeCnt(), 2);
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 5000012000LL);
    ASSERT_EQ(result->rewards().size(), 1u);
    EXPECT_EQ(result->rewards()[0].count(), 12000);
    // A second showing grants nothing again.
    user.updateSeverPoint(MoneyType::Gold, 10);
    // The gold was put to 10 just before, so granting the answer again would lift it back to
    // 5000012000, and a repeated reward would make the list longer than one.
    result->BringIn();
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 10);
    EXPECT_EQ(result->rewards().size(), 1u);
}

TEST_F(PvpResultScreen, ADrawShowsItsTitleAndWithoutExperienceTheAccountKeepsItsLevel) {
    LogInLevel30();
    UserMain& user = UserMain::instance();
    // The answer below carries neither UserLv nor UserExp. These values show that missing fields
    // leave the account alone instead of setting it to 0.
    const int32_t level = user.playerLv(), exp = user.playerExp();
    Result_RealPvp* result = OpenResult(BattleResult::Draw, {{"ResultCode", 0}, {"WinFlg", 2}, {"Con", true}});
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(Visible("m_pWinObj"));
    EXPECT_TRUE(Visible("m_pFailObj"));
    // A draw uses the same object as a defeat, so only the sprite's name tells the two apart.
    EXPECT_EQ(result->m_failSprite->spriteName(), "DrawTextImg");
    EXPECT_EQ(user.playerLv(), level);
    EXPECT_EQ(user.playerExp(), exp);
    // OK with nothing saved to go back to opens the lobby.
    ASSERT_TRUE(Tap(result->m_BtnOk->object()));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::Lobby_Menu; }, 300));
}

}  // namespace
