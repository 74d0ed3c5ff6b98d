// The fifteen-unit arena's screens played by taps against the local server: the main screen (57)
// with its automatic parties, rival rows, command button and paid resets; the match screen (60)
// and the rival info screen (61) with their user panels and alchemy viewers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "modes/arena/screens/UI_RankAlchemyInfo.h"
#include "modes/arena15/screens/RankBattle15Enter.h"
#include "modes/arena15/screens/RankBattle15Main.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "testserver_arena15/Arena15Fixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using K = UI_InfoType;

// Keeps the array's order, so the result compares directly with get_PartyInfo, where order counts
// too. An empty round gives an empty vector.
std::vector<int32_t> Ids(const JsonValue& list) {
    std::vector<int32_t> ids;
    for (const JsonValue& v : list) ids.push_back(v.get<int32_t>());
    return ids;
}

// Icons made under a round's slots of a panel.
int RoundIcons(RankBattle15UIObj& panel, int round) {
    int n = 0;
    // Every child counts, whatever it is, so the number equals the icons only as long as nothing
    // else is put under a slot. Slots that hold nothing are skipped.
    for (const auto& slot : panel.m_RoundTr[size_t(round)])
        if (slot.get()) n += int(slot.get()->childCount());
    return n;
}

}  // namespace

// The helpers reach the main screen through Main15() without a null check, so a test may call them
// only while that screen is open, that is after OpenMain and before another screen covers it.
class Arena15Screens : public Arena15E2E {
protected:
    // The shown rows' points, top first.
    static std::vector<int> ShownPoints() {
        // Each row is keyed by its negated height, because the topmost row has the largest y while
        // the sort is ascending: rows at y 0 and -125 get the keys 0 and 125. The list's own order
        // is not relied on, and inactive rows or rows without a user are left out.
        std::vector<std::pair<float, int>> rows;
        for (const auto& r : Main15()->m_aRivalList)
            if (r.get() && r.get()->object()->activeSelf() && r.get()->userData())
                rows.emplace_back(-r.get()->transform().localPosition().y, r.get()->userData()->point());
        std::sort(rows.begin(), rows.end());
        std::vector<int> points;
        for (const auto& [y, p] : rows) points.push_back(p);
        return points;
    }
    static std::string Face() { return Main15()->m_cmdSprite.get()->spriteName(); }
    // The same button refreshes, skips the cooldown or buys entries, depending on sta(), so what a
    // tap does follows from the state the test has set up.
    bool TapCmd() { return Tap(TopPart("m_Btn_RivalRefresh")); }
    // The steps come first so that the question popup is up before its button is looked for. The
    // result is false if the click found no button.
    bool Yes() {
        Step(5);
        return Click("btn_Yes");
    }
};

// The automatic party: strongest first, and with too few heroes the last two go to rounds 2 and 3.
TEST_F(Arena15Screens, AutomaticPartiesFillTheRoundsByPower) {
    struct Case {
        size_t heroes;
        size_t r1, r2, r3;
    };
    // All but two heroes fill round 1 up to five and then round 2; the last two go to rounds 2 and
    // 3. Ten heroes: eight give 5 and 3, the ninth makes round 2 four, the tenth goes to round 3.
    // With two heroes round 1 stays empty, and a single one goes to round 3.
    const Case cases[] = {{10, 5, 4, 1}, {7, 5, 1, 1}, {6, 4, 1, 1}, {3, 1, 1, 1}, {2, 0, 1, 1}, {1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heroes) + " heroes");
        // Every case logs in with another hero list, so the app and the arena manager both start
        // over. Parties kept from the case before could stop the automatic fill from running.
        Restart();
        Arena15().reset();
        LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")}, {"GetMonLst", HeroList(c.heroes)}}, .edits = {}});
        OpenMain();
        const auto sent = Payloads("SetParties");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["MonPtTp"], 3);
        const JsonValue& lists = sent[0]["MonLst"];
        ASSERT_EQ(lists.size(), 3u);
        EXPECT_EQ(lists[0].size(), c.r1);
        EXPECT_EQ(lists[1].size(), c.r2);
        EXPECT_EQ(lists[2].size(), c.r3);
        // Strongest first: every hero of round 1 at least as strong as any later one.
        std::vector<int32_t> order;
        // The rounds are joined in the order 1, 2, 3, so neighbours in the joined list can also be
        // compared across the border between two rounds.
        for (const JsonValue& l : lists)
            for (int32_t id : Ids(l)) order.push_back(id);
        UserMain& account = UserMain::instance();
        for (size_t i = 1; i + 1 < order.size(); ++i)
            EXPECT_GE(account.get_UnitData(order[i - 1])->power(), account.get_UnitData(order[i])->power());
        // The reply saved them and the player's record shows them.
        for (int r = 0; r < 3; ++r) EXPECT_EQ(account.get_PartyInfo(DungeonType::Rank15, r), Ids(lists[size_t(r)]));
        EXPECT_EQ(Arena15().myRankData()->party(0)->unitLIst().size(), c.r1);
        EXPECT_EQ(LabelText("m_BattlePointText"), std::to_string(Arena15().myRankData()->totalPower()));
    }
}

TEST_F(Arena15Screens, SavedPartiesStayAndAMissingRoundReplacesAll) {
    LogIn40();
    UserMain& account = UserMain::instance();
    // Only rounds 1 and 2 are set, straight in the account and without a request, so the
    // SetParties counted below can only come from opening the main screen.
    account.set_PartyInfo(DungeonType::Rank15, 0, {1, 2});
    account.set_PartyInfo(DungeonType::Rank15, 1, {3});
    OpenMain();
    const auto sent = Payloads("SetParties");
    ASSERT_EQ(sent.size(), 1u) << "round 3 missing: the automatic party replaces all three";
    EXPECT_EQ(sent[0]["MonLst"][0].size(), 5u);
    EXPECT_NE(account.get_PartyInfo(DungeonType::Rank15, 0), (std::vector<int32_t>{1, 2}));

    // Three saved rounds are kept as they are.
    UI().release_UI();
    Step(2);
    // The automatic party has overwritten these rounds in the first half, so all three are set
    // again before the screen is opened a second time.
    account.set_PartyInfo(DungeonType::Rank15, 0, {1, 2});
    account.set_PartyInfo(DungeonType::Rank15, 1, {3});
    account.set_PartyInfo(DungeonType::Rank15, 2, {4});
    // The first half's SetParties is still recorded and would make the empty check below fail.
    server->clearRequests();
    OpenMain();
    EXPECT_TRUE(server->requests("SetParties").empty());
    EXPECT_EQ(Arena15().myRankData()->party(2)->unitLIst().size(), 1u);
}

// Seven rivals held: the first five by points, a refresh the other two, the next one asks.
TEST_F(Arena15Screens, RefreshShowsTheRestThenAsksForMore) {
    LogIn40();
    OpenMain();
    EXPECT_TRUE(server->requests("Rk15MatchPtn").empty());
    EXPECT_EQ(ShownPoints(), (std::vector<int>{1300, 1280, 1260, 1240, 1220}));
    // Five rows of 125 and 10 more make 635. These values are exact in a float, so plain equality
    // works.
    EXPECT_EQ(Main15()->m_scroll.get()->contentHeight, 125.f * 5 + 10.f);
    EXPECT_EQ(LabelText("m_MyPointText"), "1200 points");
    EXPECT_EQ(LabelText("m_EnterNum"), "Entries : 5/5");
    ASSERT_TRUE(Row(2404));
    // The doubled backslash makes the expected text end in four visible characters, a backslash,
    // x, 0 and 7, and not in the control character itself.
    EXPECT_EQ(Row(2404)->m_userName.get()->text(), "Quill\\x07") << "the control character shown escaped";
    ASSERT_EQ(Main15()->sta(), 0);
    ASSERT_TRUE(TapCmd());
    Step(3);
    EXPECT_TRUE(server->requests("Rk15MatchPtn").empty());
    EXPECT_EQ(ShownPoints(), (std::vector<int>{1180, 1150}));
    // All seven held rivals have been shown by now, five and then two, so this tap has to ask the
    // server. The five from the reply replace the rows and are again ordered by points.
    ASSERT_TRUE(TapCmd());
    ASSERT_TRUE(Answered(NetRequest::Rk15MatchPtn));
    Step(3);
    EXPECT_EQ(server->requests("Rk15MatchPtn").size(), 1u);
    EXPECT_EQ(ShownPoints(), (std::vector<int>{1250, 1225, 1195, 1185, 1140}));
}

TEST_F(Arena15Screens, CommandButtonFaceFollowsTheState) {
    struct Case {
        const char* name;
        int fights, resets, vip;
        bool cooldown;
        const char* face;
        const char* price;  // "" when no price shows
    };
    // During the cooldown the price depends on what is left: with fights remaining, VIP 6 is
    // offered the skip for 50 while VIP 2 gets the plain face; with none remaining, a reset costs
    // 10. Without fights and resets there is nothing to buy, so the plain face returns.
    const Case cases[] = {
        {"all fights, no cooldown", 5, 1, 2, false, "ButtonText_141", ""},
        {"cooldown, two fights, no skip", 2, 1, 2, true, "ButtonText_141", ""},
        {"cooldown, two fights, skip", 2, 1, 6, true, "ButtonText_182", "50"},
        {"cooldown, no fights, one reset", 0, 1, 2, true, "ButtonText_181", "10"},
        {"no fights, no resets", 0, 0, 2, false, "ButtonText_141", ""},
    };
    const std::string entry = ReadFile(data / "server" / "arena" / "Rk15_Enter.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Arena15().reset();
        std::string user = Variant("GetUserInfo_lv40.json");
        // The length 10 covers the whole text "VIPLv": 2 including its one digit. If the data file
        // spells it differently, find gives npos and replace throws, so the case cannot run on
        // with the wrong level.
        user.replace(user.find("\"VIPLv\": 2"), 10, "\"VIPLv\": " + std::to_string(c.vip));
        LogIn({.replies = {{"GetUserInfo", user}}, .edits = {}});
        // The key contains the account's save name, so this has to come after LogIn, and it has to
        // be stored before OpenMain so that the screen opens with the cooldown running.
        if (c.cooldown)
            platform::Settings::instance().SetString("UB15_T" + UserMain::instance().get_UserSaveName(),
                                                     TimeManager::GameNow().AddMinutes(20).ToString());
        // A fresh copy for each case, since the replacements search for the original 5 and 1,
        // which would be gone from a text already edited.
        std::string reply = entry;
        reply.replace(reply.find("\"Rk15Cnt\": 5"), 12, "\"Rk15Cnt\": " + std::to_string(c.fights));
        reply.replace(reply.find("\"Rs15RkCnt\": 1"), 14, "\"Rs15RkCnt\": " + std::to_string(c.resets));
        Serve("Rk15_Enter", reply);
        OpenMain();
        EXPECT_EQ(Face(), c.face);
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(Main15()->m_priceObj.get()->activeSelf(), std::string(c.price) != "");
        if (*c.price) {
            EXPECT_EQ(Main15()->m_priceText.get()->text(), c.price);
        }
    }
}

TEST_F(Arena15Screens, CountResetIsPaidOnceAndOnlyWithTheMoney) {
    LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")},
                       {"Rk15_Enter", ReadFile(data / "server" / "arena" / "variants" / "Rk15_Enter_nofights.json")}},
           .edits = {}});
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 5);
    OpenMain();
    ASSERT_EQ(Main15()->sta(), 2);
    ASSERT_TRUE(TapCmd());
    ASSERT_TRUE(Yes());
    Step(5);
    EXPECT_TRUE(server->requests("RsRk15Cnt").empty()) << "5 gems do not pay 10";
    EXPECT_NE(Popups(), 0) << "the shortfall popup";

    // With the money in place the answer is given twice before any reply is handled, like a double
    // tap on Yes. Only the first may send a request.
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 480);
    Main15()->resetPopResult(true);
    Main15()->resetPopResult(true);
    ASSERT_TRUE(Answered(NetRequest::RsRk15Cnt));
    Step(3);
    EXPECT_EQ(server->requests("RsRk15Cnt").size(), 1u);
    // Taking the price of 10 from 480 would leave 470, so the 430 expected here cannot come from
    // subtracting that price locally.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_EQ(LabelText("m_EnterNum"), "Entries : 5/5");
    EXPECT_EQ(Face(), "ButtonText_141");
}

// The setup is the skip case of the command button table: VIP 6, a running cooldown and two fights
// left, which gives state 1.
TEST_F(Arena15Screens, BuyingAwayTheCoolTimeFreesTheCommandButton) {
    std::string user = Variant("GetUserInfo_lv40.json");
    user.replace(user.find("\"VIPLv\": 2"), 10, "\"VIPLv\": 6");
    LogIn({.replies = {{"GetUserInfo", user}}, .edits = {}});
    platform::Settings::instance().SetString("UB15_T" + UserMain::instance().get_UserSaveName(),
                                             TimeManager::GameNow().AddMinutes(20).ToString());
    std::string reply = ReadFile(data / "server" / "arena" / "Rk15_Enter.json");
    reply.replace(reply.find("\"Rk15Cnt\": 5"), 12, "\"Rk15Cnt\": 2");
    Serve("Rk15_Enter", reply);
    OpenMain();
    ASSERT_EQ(Main15()->sta(), 1);
    // The same callback serves both purchases and the state picks the request: RsRk15CTm in state
    // 1, RsRk15Cnt in state 2. The check for no RsRk15Cnt below guards that choice.
    Main15()->resetPopResult(true);
    ASSERT_TRUE(Answered(NetRequest::RsRk15CTm));
    Step(3);
    EXPECT_TRUE(server->requests("RsRk15Cnt").empty());
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_EQ(Main15()->sta(), 0);
    EXPECT_EQ(Face(), "ButtonText_141");
    EXPECT_FALSE(Main15()->m_priceObj.get()->activeSelf());
}

TEST_F(Arena15Screens, AWeeksOldResetTimeCountsDownWithinAWeek) {
    LogIn40();
    std::string entry = ReadFile(data / "server" / "arena" / "Rk15_Enter.json");
    // The reset time is put thirty days into the past. Moved on by whole weeks it would land 5
    // days ahead (-30 + 35), inside the range checked below.
    entry.replace(entry.find("${NOW}"), 6, TimeManager::GameNow().AddDays(-30).ToString());
    Serve("Rk15_Enter", entry);
    OpenMain();
    const double days = (Arena15().rankResetTime() - TimeManager::GameNow()).totalDays();
    EXPECT_GT(days, 0.0);
    EXPECT_LE(days, 7.0);
    const std::string shown = LabelText("m_LeftTimeText");
    EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
}

// The rival info screen shows every round of the rival; an empty round has no icons and no viewer.
TEST_F(Arena15Screens, RivalInfoShowsEveryRoundAndItsStones) {
    LogIn40();
    // The keys are places counted from 1 with five to a round: 1 falls in round 1 and 11 in round
    // 3, since (11 - 1) / 5 is 2 counted from 0. Places 6 to 10 are missing, which leaves round 2
    // empty. The one stone entry belongs to hero 3.
    Serve("GetMonParties", R"({"Data": {"ResultCode": 0, "MonPartLst": {
        "1": {"MonIdx": 3, "EvIdx": 1, "PmtRare": 1, "MonLv": 9, "TrdCnt": 0, "SkLv": [1, 1, 1, 1], "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0},
        "11": {"MonIdx": 4, "EvIdx": 1, "PmtRare": 1, "MonLv": 9, "TrdCnt": 0, "SkLv": [1, 1, 1, 1], "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0}},
        "WearAlchemys": [[3, 9, 1180, 10, 30]]}})");
    OpenMain();
    ASSERT_TRUE(Tap(Row(2401)->m_Btn_Info.get()->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == K::RankBattle15_EnemyInfo; }));
    Step(3);
    auto* info = dynamic_cast<UI_RankBattle15EnemyInfo*>(UI().NowUiBase());
    ASSERT_TRUE(info);
    RankBattle15UIObj& panel = *info->m_EnemyInfoObj.get();
    EXPECT_EQ(RoundIcons(panel, 0), 1);
    EXPECT_EQ(RoundIcons(panel, 1), 0);
    EXPECT_EQ(RoundIcons(panel, 2), 1);
    EXPECT_TRUE(panel.BtnsAlchemyInfo[0].get()->object()->activeSelf());
    EXPECT_FALSE(panel.BtnsAlchemyInfo[1].get()->object()->activeSelf());
    // The rival's stone is the one the stone widgets find while 61 is on top.
    EXPECT_TRUE(RankBattle15Manager::OtherPlayerStone(K::RankBattle15_EnemyInfo, 3, 0));
    ASSERT_TRUE(Tap(panel.BtnsAlchemyInfo[0].get()->object()));
    Step(3);
    UI_RankAlchemyInfo* viewer = nullptr;
    // The viewer is searched for among the children of the panel's parent, and the loop ends at
    // the first one found. A missing parent leaves viewer null, which the assertion catches.
    eng::Object* screen = panel.object()->parent();
    for (int i = 0; screen && i < screen->childCount() && !viewer; ++i)
        viewer = screen->GetChild(i)->GetComponent<UI_RankAlchemyInfo>();
    ASSERT_TRUE(viewer);
    // The viewer was opened from round 1, so it lists hero 3 alone; hero 4 of round 3 must not
    // appear.
    ASSERT_EQ(viewer->unitList.size(), 1u);
    EXPECT_EQ(viewer->unitList[0]->unitTableID(), 3);
    ASSERT_TRUE(viewer->UnitAlchemyList(3));
    EXPECT_EQ(viewer->UnitAlchemyList(3)->size(), 1u);
    // Opened once more, the fetched parties are not asked for again.
    ASSERT_TRUE(Tap(viewer->BtnExit.get()->object()));
    Step(3);
    ASSERT_TRUE(Tap(TopPart("m_CloseBtn")));
    ASSERT_TRUE(RunUntil([this] { return Main15() != nullptr; }, 100));
    ASSERT_TRUE(Tap(Row(2401)->m_Btn_Info.get()->object()));
    Step(5);
    // The requests are not cleared in this test, so the count covers both openings: 1 is the first
    // fetch, and a second one would make it 2.
    EXPECT_EQ(server->requests("GetMonParties").size(), 1u);
}

// The match screen: the rival's hidden rounds keep the row's power; an empty own round starts nothing.
TEST_F(Arena15Screens, MatchScreenHidesTheRivalsLaterRoundsAndNeedsThreeOwnRounds) {
    LogIn40();
    UserMain& account = UserMain::instance();
    // All three rounds are saved so that OpenMain does not replace them with automatic parties;
    // the icon counts 2 and 1 below rest on these sizes.
    account.set_PartyInfo(DungeonType::Rank15, 0, {1, 2});
    account.set_PartyInfo(DungeonType::Rank15, 1, {3});
    account.set_PartyInfo(DungeonType::Rank15, 2, {4});
    OpenMain();
    ASSERT_TRUE(TapCmd());  // the two lowest: A and B
    Step(3);
    ASSERT_TRUE(Tap(Row(kRivalB)->m_Btn_Challenge.get()->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == K::RankBattle15_GameEnter; }));
    Step(3);
    auto* enter = dynamic_cast<UI_RankBattle15Enter*>(UI().NowUiBase());
    ASSERT_TRUE(enter);
    RankBattle15UIObj& rival = *enter->m_EnemyInfo.get();
    EXPECT_EQ(rival.userData()->totalPower(), 21000) << "the row's power";
    EXPECT_EQ(RoundIcons(rival, 0), 1);
    EXPECT_EQ(RoundIcons(rival, 1), 5) << "five hidden icons";
    EXPECT_EQ(RoundIcons(rival, 2), 5);
    RankBattle15UIObj& me = *enter->m_MyInfo.get();
    EXPECT_EQ(RoundIcons(me, 0), 2);
    EXPECT_EQ(RoundIcons(me, 2), 1);
    // An own round emptied: the start only tells why.
    Arena15().myRankData()->clearParties();
    // This changes the arena record only; the account's saved parties still have a hero in every
    // round. The refusal therefore shows that the start button checks the record.
    Arena15().myRankData()->set_MyPartySet(0, {1});
    Arena15().myRankData()->set_MyPartySet(1, {});
    Arena15().myRankData()->set_MyPartySet(2, {4});
    ASSERT_TRUE(Tap(TopPart("m_StartBtn")));
    // The steps give a wrongly sent fight request time to arrive, since the check for none would
    // otherwise pass too early.
    Step(5);
    EXPECT_TRUE(server->requests("Rk15Fight").empty());
    EXPECT_EQ(PopupText(), "Every round needs a hero.");
}
