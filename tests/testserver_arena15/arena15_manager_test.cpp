// The fifteen-unit arena's records and manager against the local server: the rival's round
// parties and stones, the player's round parties, the history rows, the entry with its saved
// cooldown, the fight's start, the end report and the paid resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/TeamSkillTree.h"
#include "social/guild/GuildManager.h"
#include "testserver_arena15/Arena15Fixture.h"
#include "ui/UIManager.h"

namespace {

// A null party gives an empty list, so a missing round shows up as a failed comparison instead of
// a crash. The heroes keep the party's order.
std::vector<int32_t> Heroes(const Battle15PartyData* party) {
    std::vector<int32_t> ids;
    if (party)
        for (const UnitData* hero : party->unitLIst()) ids.push_back(hero->unitTableID());
    return ids;
}

// True when the state was entered at any point the list covers, not just when it is the present
// one.
bool Entered(const std::vector<MainState>& states, MainState s) {
    return std::find(states.begin(), states.end(), s) != states.end();
}

}  // namespace

class Arena15Manager : public Arena15E2E {
protected:
    // Must give the same key as the manager uses, since the tests both plant a cooldown under it
    // and look for a saved one. The save name in it keeps the cooldowns of different players
    // apart.
    std::string CooldownKey() const { return "UB15_T" + UserMain::instance().get_UserSaveName(); }
};

TEST_F(Arena15Manager, RivalPartiesReadRoundSlotsStonesTeamSkillsAndGuild) {
    LogIn40();
    Enter();
    RankBattle15Manager::Record a = Rival(kRivalA);
    ASSERT_TRUE(a);
    // The entry list gives the rival's record without heroes; they come with the party fetch.
    EXPECT_FALSE(a->haveUnitData());
    FetchParties(*a);
    ASSERT_EQ(a->partyDataList().size(), 3u);
    // Slots 1, 2, 6 and 11: two heroes, one and one, in slot order.
    EXPECT_EQ(Heroes(a->party(0)), (std::vector<int32_t>{3, 4}));
    // Each round takes five slots, 1 to 5, 6 to 10 and 11 to 15, so slot 6 lands in party 1 and
    // slot 11 in party 2.
    EXPECT_EQ(Heroes(a->party(1)), (std::vector<int32_t>{6}));
    EXPECT_EQ(Heroes(a->party(2)), (std::vector<int32_t>{8}));
    EXPECT_EQ(a->party(0)->power(), a->party(0)->unitLIst()[0]->power() + a->party(0)->unitLIst()[1]->power());
    // Hero 3 wears a stone at type 0 slot 0 and one at type 2 slot 1.
    ASSERT_TRUE(a->GetAlchemyData(3, 21));
    // The key is type * 10 + slot: type 2 slot 1 gives 21, type 0 slot 0 gives 0.
    EXPECT_EQ(a->GetAlchemyData(3, 21)->SlotNo(), 1);
    EXPECT_FALSE(a->GetAlchemyData(3, -1));
    EXPECT_FALSE(a->GetAlchemyData(4, 0)) << "hero 4 wears nothing";
    ASSERT_TRUE(a->get_UnitAlchemyOptionList(3));
    // The options of both worn stones come in one list; the doubling relies on the fixture giving
    // the two stones equally many options.
    EXPECT_EQ(a->get_UnitAlchemyOptionList(3)->size(), 2 * a->GetAlchemyData(3, 0)->OptionList().size());
    // Round 2's stones are the ones of its hero only.
    const auto round2 = a->GetEquipAlchemyDic(1);
    EXPECT_EQ(round2.size(), 1u);
    EXPECT_TRUE(round2.find(6));
    // Hero 8, alone in the third round, has no stones, and the result is then empty rather than
    // holding a bare entry for the hero.
    EXPECT_TRUE(a->GetEquipAlchemyDic(2).empty());
    EXPECT_TRUE(a->teamSkillTree());
    // Fetching the parties also sets the opponent's guild in the shared GuildManager, so the rival
    // fetched last decides it.
    ASSERT_TRUE(GuildManager::instance().enemyGuildData);
    EXPECT_EQ(GuildManager::instance().enemyGuildData->guildIndex, 41);
    EXPECT_EQ(GuildManager::instance().enemyGuildData->Level, 3);

    // Rival B has no guild: the opponent guild goes back to none.
    RankBattle15Manager::Record b = Rival(kRivalB);
    ASSERT_TRUE(b);
    FetchParties(*b);
    // The guild object stays and its index goes back to 0; otherwise B would be left with A's
    // guild 41.
    EXPECT_EQ(GuildManager::instance().enemyGuildData->guildIndex, 0);
    EXPECT_EQ(Heroes(b->party(1)).size(), 5u);
    EXPECT_TRUE(b->teamSkillTree());
}

// The player's rounds point at the account's heroes; the stones of a hero that left stay.
TEST_F(Arena15Manager, OwnRoundsUseTheAccountsHeroesAndKeepStonesOfHeroesThatLeft) {
    LogIn40();
    Enter();
    RankBattle15_UserData* me = Arena15().myRankData();
    ASSERT_TRUE(me);
    EXPECT_EQ(me->userID(), 1001);
    EXPECT_EQ(me->userLv(), 40);
    me->set_MyPartySet(0, {1, 2, 99});
    me->set_MyPartySet(1, {3});
    me->set_MyPartySet(2, {});
    me->reset_BattlePoint();
    EXPECT_EQ(Heroes(me->party(0)), (std::vector<int32_t>{1, 2})) << "an id without a hero is skipped";
    EXPECT_EQ(me->party(0)->unitLIst()[0], UserMain::instance().get_UnitData(1)) << "no copy";
    UserMain& account = UserMain::instance();
    // Heroes 1 and 2 count from the first round and 3 from the second; the skipped id 99 and the
    // empty third round add nothing.
    EXPECT_EQ(me->totalPower(), account.get_UnitData(1)->power() + account.get_UnitData(2)->power() +
                                    account.get_UnitData(3)->power());
    EXPECT_TRUE(me->GetAlchemyData(1, 0));
    me->clearParties();
    me->set_MyPartySet(0, {3});
    EXPECT_TRUE(me->GetAlchemyData(1, 0)) << "hero 1 left the parties; its stones stay";
    // A round's stones are picked by the heroes now in it. That is hero 3 alone, who has none, so
    // the stones still kept for hero 1 do not appear here.
    EXPECT_TRUE(me->GetEquipAlchemyDic(0).empty());
}

TEST_F(Arena15Manager, HistoryRowsReadTheirRoundsAndSkipAnUnreadableTime) {
    LogIn40();
    // Two good rows, then one whose time does not parse and one of only two columns. A bad row is
    // dropped by itself, so 2 of the 4 remain.
    Serve("Rk15His", R"({"Data": {"ResultCode": 0, "Rk15His": {"Data": [
        [1, "1,0,1", 30, 2401, "Aldric", "2026-12-20 10:00:00"],
        [2, "1,1", -12, 2402, "Brenna", "2026-12-21 10:00:00"],
        [3, "0,0,0", 0, 2403, "Cato", "yesterday"],
        [4, "1"]]}}})");
    platform::LogCapture log;
    Net().GetRankBattle15His([](const JsonValue& r) { RankBattle15Manager::instance().setRankBattle15His(r); });
    ASSERT_TRUE(Answered(NetRequest::Rk15His));
    const auto& his = Arena15().RankHisList;
    ASSERT_EQ(his.size(), 2u);
    EXPECT_EQ(his[0].m_bWinArr, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(his[0].addPoint, 30);
    EXPECT_EQ(his[0].battleTime.ToString(), "2026-12-20 10:00:00");
    // The result is as long as the text sent: "1,1" gives two rounds and is not filled up to
    // three.
    EXPECT_EQ(his[1].m_bWinArr, (std::vector<bool>{true, true}));
    EXPECT_EQ(his[1].ptnNickName, "Brenna");
    EXPECT_TRUE(log.containsSubstr("yesterday"));
    EXPECT_TRUE(log.containsSubstr("unreadable"));
}

TEST_F(Arena15Manager, EntryReadsTheRecordCountsResetAndRivals) {
    LogIn40();
    platform::LogCapture log;
    Enter();
    const RankBattle15Manager& a = Arena15();
    ASSERT_TRUE(a.myRankData());
    EXPECT_EQ(a.myRankData()->rkNum(), 120);
    EXPECT_EQ(a.myRankData()->point(), 1200);
    EXPECT_EQ(a.myRankData()->nickName(), UserMain::instance().playerNickName());
    EXPECT_EQ(a.todayBattleCnt(), 5);
    EXPECT_EQ(a.todayResetBattleCnt(), 1);
    // Eight rows, one of seven columns.
    ASSERT_EQ(a.rankUserList().size(), 7u);
    EXPECT_TRUE(log.containsSubstr("fewer than 8 columns"));
    EXPECT_FALSE(Rival(2406));
    EXPECT_EQ(Rival(2404)->nickName(), "Quill\a") << "kept as sent; shown through TerminalSafe";
    EXPECT_EQ(Rival(2403)->totalPower(), 47000);
    EXPECT_EQ(Rival(2403)->point(), 1260);
    EXPECT_EQ(Rival(2403)->frmIdx(), 1);
    // Seven days, with 0.01 day or 14.4 minutes to spare on either side for the time between the
    // reply and this check.
    const double days = (a.rankResetTime() - TimeManager::GameNow()).totalHours() / 24.0;
    EXPECT_GT(days, 6.99);
    EXPECT_LE(days, 7.01);
}

// The saved cooldown comes back only after a fight today; a value that is no time gives none.
TEST_F(Arena15Manager, SavedCooldownIsReadOnlyWithAFightFoughtToday) {
    LogIn40();
    const eng::DateTime end = TimeManager::GameNow().AddMinutes(30);
    struct Case {
        const char* name;
        int fights;
        std::string saved;
        bool restored;
    };
    const Case cases[] = {
        {"all fights left", 5, end.ToString(), false},
        {"one fought", 4, end.ToString(), true},
        {"not a time", 4, "soon", false},
    };
    const std::string entry = ReadFile(data / "server" / "arena" / "Rk15_Enter.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears what the previous case left in the manager. The saved value is planted
        // before Enter, because the entry is what reads it.
        Arena15().reset();
        platform::Settings::instance().SetString(CooldownKey(), c.saved);
        std::string reply = entry;
        // The 12 characters replaced are the quoted key, colon, space and digit. If the fixture
        // stops holding that text, find gives npos and replace throws, so no case runs on a wrong
        // count.
        reply.replace(reply.find("\"Rk15Cnt\": 5"), 12, "\"Rk15Cnt\": " + std::to_string(c.fights));
        Serve("Rk15_Enter", reply);
        platform::LogCapture log;
        Enter();
        if (c.restored) EXPECT_EQ(Arena15().BattleCoolTime().ToString(), end.ToString());
        else EXPECT_LT(Arena15().BattleCoolTime(), TimeManager::GameNow());
        EXPECT_EQ(log.containsSubstr("no time"), c.saved == "soon");
    }
}

// The start sends the rival's power, drops it from the list, keeps its record for the battle.
TEST_F(Arena15Manager, FightStartSendsTheRivalsPowerAndKeepsItsRecord) {
    LogIn40();
    Enter();
    RankBattle15Manager::Record b = Rival(kRivalB);
    FetchParties(*b);
    // The power must be worked out after the parties arrive and before the start, which sends the
    // total.
    b->reset_BattlePoint();
    Arena15().battleEnemyUser(b);
    Arena15().RankBattle15Start();
    ASSERT_TRUE(Answered(NetRequest::Rk15Fight));
    const auto sent = Payloads("Rk15Fight");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["PtnID"], kRivalB);
    EXPECT_EQ(sent[0]["PtnMonFP"], b->totalPower());
    // The fight is taken off the count at the start, 5 to 4, without waiting for its result.
    EXPECT_EQ(Arena15().todayBattleCnt(), 4);
    EXPECT_FALSE(Rival(kRivalB)) << "no longer offered";
    // The manager holds the record itself, so dropping it from the offered list leaves the rival
    // and its parties available to the battle.
    EXPECT_EQ(Arena15().battleEnemyUser(), b.get());
    EXPECT_EQ(Arena15().battleEnemyUser()->partyDataList().size(), 3u);
    EXPECT_TRUE(platform::Settings::instance().HasKey(CooldownKey()));
    EXPECT_TRUE(Entered(mainStates, MainState::LoadRankBattle15));
}

// The end report: what it sends, the points won, the items and totals, the screen it opens.
TEST_F(Arena15Manager, EndReportsTheRoundsAndAppliesTheReply) {
    struct Case {
        const char* name;
        std::array<bool, 3> rounds;
        std::string reply;  // a variant file when it ends in .json; the fixture when empty
        const char* winList;
        UI_InfoType screen;
        int point;
        size_t items;
        int64_t gold;  // the gold total after
    };
    // Two rounds won open the winning screen, one the losing screen. In the third case the rating
    // stays 1200, so the change is 0, and the reply's gold of 4999999000 replaces the larger
    // amount held; its entries "99" and "2" give no item and are logged. The gold totals exceed
    // 4294967295, so they also need more than 32 bits.
    const Case cases[] = {
        {"won, lost, won", {true, false, true}, "", "1,0,1", UI_InfoType::RankBattle15Win, 30, 2, 5000000500},
        {"won, lost, lost", {true, false, false}, "Rk15End_loss.json", "1,0,0", UI_InfoType::RankBattle15Lose, -12, 0,
         5000000000},
        {"a total below the held", {false, true, true},
         R"({"Data": {"ResultCode": 0, "Rk15P": 1200, "UserInfo": {"3": [0, 4999999000], "99": [0, 5], "2": [1]}}})",
         "0,1,1", UI_InfoType::RankBattle15Win, 0, 0, 4999999000},
    };
    LogIn40();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have moved the totals, so both are set back here; Enter likewise
        // brings the rating back to 1200.
        UserMain::instance().updateSeverPoint(MoneyType::Gold, 5000000000);
        UserMain::instance().updateSeverPoint(MoneyType::GoBell, 480);
        Enter();
        Arena15().battleEnemyUser(Rival(kRivalB));
        if (c.reply.ends_with(".json")) Serve("Rk15End", ArenaVariant(c.reply));
        else if (!c.reply.empty()) Serve("Rk15End", c.reply);
        server->clearRequests();
        platform::LogCapture log;
        Arena15().endRankBattle15(c.rounds);
        ASSERT_TRUE(Answered(NetRequest::Rk15End));
        // The end report is followed by a request for new rivals. Without this wait the list
        // checked below could still be the one from the entry.
        ASSERT_TRUE(Answered(NetRequest::Rk15MatchPtn));
        const auto sent = Payloads("Rk15End");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["PtnID"], kRivalB);
        EXPECT_EQ(sent[0]["WinLst"], c.winList);
        EXPECT_EQ(Arena15().getPoint(), c.point);
        EXPECT_EQ(Arena15().myRankData()->point(), 1200 + c.point);
        EXPECT_EQ(Arena15().getItemDataList().size(), c.items);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), c.gold);
        ASSERT_TRUE(UI().NowUiBase());
        EXPECT_EQ(UI().NowUiBase()->uiInfoType(), c.screen);
        EXPECT_EQ(Arena15().rankUserList().size(), 5u) << "the list is the new match list";
        if (c.items == 2) {
            EXPECT_EQ(Arena15().getItemDataList()[1].itemIconType(), MoneyType::GoBell);
            EXPECT_EQ(Arena15().getItemDataList()[1].itemCount(), 50);
        }
        if (c.point == 0) {
            EXPECT_TRUE(log.containsSubstr("\"99\"") && log.containsSubstr("\"2\""));
        }
        // The result screen is closed so that the next case's check of the top screen cannot be
        // met by this one.
        UI().release_UI();
        Step(2);
    }
}

// A refused end leaves the battle without a result screen; the points and items stay.
TEST_F(Arena15Manager, RefusedEndReleasesTheBattleAndKeepsThePoints) {
    LogIn40();
    // The first pass lets the match request be answered by the fixture; in the second that request
    // is refused too, and the battle must be left all the same.
    for (const char* match : {"", R"({"Data": {"ResultCode": 5}})"}) {
        SCOPED_TRACE(match);
        Enter();
        Arena15().battleEnemyUser(Rival(kRivalB));
        Serve("Rk15End", ArenaVariant("Rk15End_refused.json"));
        if (*match) Serve("Rk15MatchPtn", match);
        // Entered searches the whole list, so an EndGame recorded in the first pass would
        // otherwise satisfy the second.
        mainStates.clear();
        const int64_t gold = UserMain::instance().playerPoint(MoneyType::Gold);
        // Two rounds are won, so an accepted report would open the winning screen; that is why the
        // whole stack is searched for that one below.
        Arena15().endRankBattle15({true, true, false});
        ASSERT_TRUE(Answered(NetRequest::Rk15End));
        ASSERT_TRUE(Answered(NetRequest::Rk15MatchPtn));
        EXPECT_TRUE(Entered(mainStates, MainState::EndGame));
        const auto& stack = UI().stack();
        EXPECT_EQ(std::find(stack.begin(), stack.end(), UI_InfoType::RankBattle15Win), stack.end());
        EXPECT_EQ(Arena15().myRankData()->point(), 1200);
        EXPECT_EQ(Arena15().getPoint(), 0);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), gold);
    }
}

TEST_F(Arena15Manager, PaidResetsEndTheCooldownAndStoreTheTotals) {
    LogIn40();
    Serve("Rk15_Enter", ArenaVariant("Rk15_Enter_nofights.json"));
    Enter();
    EXPECT_EQ(Arena15().todayBattleCnt(), 0);
    // Starts a cooldown for the reset to end; without it the check against the present time could
    // pass with nothing done.
    Arena15().saveRankBattleTime(30);
    Net().SendRankBattle15EnterReset([](const JsonValue& r) { RankBattle15Manager::instance().setResetCntData(r); });
    ASSERT_TRUE(Answered(NetRequest::RsRk15Cnt));
    EXPECT_EQ(Arena15().todayBattleCnt(), 5);
    EXPECT_EQ(Arena15().todayResetBattleCnt(), 0);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_LE(Arena15().BattleCoolTime(), TimeManager::GameNow());

    // Back to 480, so that the second 430 has to come from the reply to the cooldown reset and not
    // from the one before.
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 480);
    Arena15().saveRankBattleTime(30);
    Net().SendRankBattle15CoolReset([](const JsonValue& r) { RankBattle15Manager::instance().setResetCoolData(r); });
    ASSERT_TRUE(Answered(NetRequest::RsRk15CTm));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_LE(Arena15().BattleCoolTime(), TimeManager::GameNow());
}
