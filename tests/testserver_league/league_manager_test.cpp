// The league's manager against the local server: the entry, the rival, the end of a fight with
// its series count, the ticket refill and reset, the top players' lists, the floor list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "modes/arena/RankBattleManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "testserver_league/LeagueFixture.h"

namespace {

using S = BattleState;

}  // namespace

// Drives the league's manager through real request and reply cycles: a test serves a canned reply,
// makes the manager ask, waits for the answer and then reads the manager's getters. End finishes a
// fight without playing one, and EnterWith enters the league with chosen members. The manager, the
// account, the battle and the guild are singletons, so an entry followed by an end works on the
// same state, and most expectations depend on that order.
class LeagueManager : public LeagueE2E {
protected:
    // A fight of the league ended as the server answers it.
    void End(bool win, const std::string& reply) {
        // The end request names the opponent from this record, so it has to be set before
        // EndBattle; the payload checks on 3107 and server 1 rely on it.
        League().SetRivalData({{"PtnID", 3107}, {"PtnSerIdx", 1}});
        Serve("BloodsCombatEnd", reply);
        BattleManager::instance().battleState = S::ColosseumOfBloodBattleResult;
        League().EndBattle(win);
        // A failed ASSERT in a helper leaves only the helper, so the calling test goes on to its
        // own checks.
        ASSERT_TRUE(Answered(NetRequest::BloodsCombatEnd));
    }
    void EnterWith(JsonValue members) {
        Serve("BloodsEnter", Reply(std::move(members)));
        Enter();
    }
};

// The fight ends before the entry here, so that flags left by a fight are present when the entry
// reply is read.
TEST_F(LeagueManager, TheEntryFillsTheLeagueAndLeavesTheLastFight) {
    LogInLevel40();
    ServeLeagueVariant("BloodsCombatEnd", "BloodsCombatEnd_down.json");
    End(false, LeagueFile("variants/BloodsCombatEnd_down.json"));
    // Without this check the same expectation after Enter would not show that the flag survived
    // the entry.
    ASSERT_EQ(League().ClsDown(), 1);
    Enter();
    EXPECT_EQ(League().MyLeage(), 3);
    EXPECT_EQ(League().LeagueRankScore(), 1200);
    EXPECT_EQ(League().LeagueRank(), 127);
    EXPECT_EQ(League().LeagueMemCount(), (std::vector<int32_t>{400, 300, 150, 100, 40, 10}));
    EXPECT_EQ(League().TicketCnt(), 9);
    EXPECT_EQ(League().TicketResetCnt(), 1);
    EXPECT_EQ(League().Consecutive(), 2);
    EXPECT_FALSE(League().LeagueUp());
    EXPECT_GT(League().WeeklyRewardTime(), TimeManager::GameNow());
    // The ticket time is the start of the running period, not the moment the next ticket is due.
    // The tolerance covers the time that passes between the reply and this line.
    EXPECT_LT(std::abs((League().TicketRemainTime() - TimeManager::GameNow()).totalSeconds()), 5.0);
    EXPECT_EQ(League().ClsDown(), 1) << "the entry leaves the last fight's flags";
    EXPECT_EQ(League().ClsP(), 120);

    // A member count missing reads 0; a series longer than sixteen is cut.
    std::vector<int32_t> longSeries(20, 0);
    // Key "4" is left out: key n lands at index n - 1, so index 3 reads 0 while 9 and 1 keep their
    // places behind it.
    EnterWith({{"BldCls", 2}, {"BldClassNumLst", {{"1", 5}, {"2", 6}, {"3", 7}, {"5", 9}, {"6", 1}}}, {"BldClsWin", longSeries}});
    EXPECT_EQ(League().LeagueMemCount(), (std::vector<int32_t>{5, 6, 7, 0, 9, 1}));
    EXPECT_EQ(League().LeagueUpResult().size(), ColosseumOfBloodManager::kMaxSeriesSlots);
}

// In a series 0 is a fight still open, 1 a win and 2 a loss. The end writes its result into the
// first open place, and two equal results out of three decide the series.
TEST_F(LeagueManager, EndsCountTheSeriesAndChooseTheLeagueChange) {
    LogInLevel40();
    struct Case {
        const char* name;
        std::vector<int32_t> series;
        bool win;
        JsonValue reply;
        std::vector<int32_t> after;
        bool success, fail;
        // The cases enter in league 3, so 4 is a promotion, 3 a failed series and 2 a drop.
        int32_t afterLeague;  // -1: kept from before
        int32_t clsDown;
    };
    // For example, [2, 1, 0] lost becomes [2, 1, 2]: two losses, so the series fails and the
    // league stays 3. [1, 7, 0] won becomes [1, 7, 1]: the 7 is kept but not counted, and the two
    // wins promote to 4.
    const Case cases[] = {
        {"[1, 0, 0] won", {1, 0, 0}, true, JsonValue::object(), {1, 1, 0}, true, false, 4, 0},
        {"[2, 1, 0] lost", {2, 1, 0}, false, JsonValue::object(), {2, 1, 2}, false, true, 3, 0},
        {"[1, 2, 0] won", {1, 2, 0}, true, JsonValue::object(), {1, 2, 1}, true, false, 4, 0},
        {"no series, a drop", {}, false, {{"ClsDown", 1}}, {}, false, false, 2, 1},
        {"a value outside 0-2 counts as neither", {1, 7, 0}, true, JsonValue::object(), {1, 7, 1}, true, false, 4, 0},
        {"no series, nothing applies", {}, true, JsonValue::object(), {}, false, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The series flag is derived from the list, so an empty list always means that no series
        // is running. The six tickets are there to show below that the end does not change the
        // count.
        EnterWith({{"BldCls", 3}, {"BldClsUpFlg", !c.series.empty()}, {"BldClsWin", c.series}, {"BldRkCnt", 6}});
        // A league change noted before, which only a rule that applies replaces.
        League().AfterLeague(LeagueInfo::SILVER);
        // The case table is const, so the score shared by all cases is added to a copy.
        JsonValue reply = c.reply;
        reply["BldP"] = 1230;
        End(c.win, Reply(reply));
        EXPECT_EQ(League().LeagueUpResult(), c.after);
        EXPECT_EQ(League().LeagueUpSuccess(), c.success);
        EXPECT_EQ(League().LeagueUpFail(), c.fail);
        // For -1 the expected value is the SILVER noted above, which shows that the end left the
        // field alone.
        EXPECT_EQ(int32_t(League().AfterLeague()), c.afterLeague < 0 ? int32_t(LeagueInfo::SILVER) : c.afterLeague);
        EXPECT_EQ(int32_t(League().BeforeLeague()), 3);
        EXPECT_EQ(League().ClsDown(), c.clsDown);
        // The league, the series flag and the tickets wait for the next entry.
        EXPECT_EQ(League().MyLeage(), 3);
        EXPECT_EQ(League().LeagueUp(), !c.series.empty());
        EXPECT_EQ(League().TicketCnt(), 6);
        EXPECT_EQ(League().LeagueRankScore(), 1230);
    }
}

TEST_F(LeagueManager, TheEndReplyPaysItsRewardsAndForgetsAnOldScoreForThePopup) {
    LogInLevel40();
    Enter();
    UserMain& account = UserMain::instance();
    // Both balances are read after the entry and before the first end, because the rewards are
    // checked as differences.
    const int64_t stamina = account.playerPoint(MoneyType::WtBell);
    const int64_t medals = account.get_EtcItemCount(ColosseumOfBloodManager::kRewardPolItem);
    // This first end only leaves a ClsP of 250 behind, so that the second reply, which has none,
    // must bring it back to 0 rather than keep it.
    End(true, Reply({{"ClsP", 250}}));
    EXPECT_EQ(League().ClsP(), 250);
    End(true, LeagueFile("BloodsCombatEnd.json"));
    EXPECT_EQ(League().ClsP(), 0) << "a reply without ClsP";
    EXPECT_EQ(League().LeagueRankScore(), 1230);
    EXPECT_EQ(League().BeforeLeagueRankScore(), 1200);
    EXPECT_EQ(League().Consecutive(), 3);
    EXPECT_EQ(League().ConsecutivePoint(), 15);
    EXPECT_EQ(League().RewardWtBell(), 5);
    EXPECT_EQ(League().RewardPol(), 3);
    // The difference spans both ends, so it also shows that the first one paid no stamina.
    EXPECT_EQ(account.playerPoint(MoneyType::WtBell), stamina + 5);
    EXPECT_EQ(account.get_EtcItemCount(ColosseumOfBloodManager::kRewardPolItem), medals + 3);
    // Two end requests were sent by now; back() picks the newest.
    EXPECT_EQ(Payloads("BloodsCombatEnd").back()["PtnID"], 3107);
    EXPECT_EQ(Payloads("BloodsCombatEnd").back()["PtnSerIdx"], 1);
    EXPECT_EQ(Payloads("BloodsCombatEnd").back()["WinFlg"], true);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::PvPWin);
}

TEST_F(LeagueManager, ARefusedEndLeavesTheBattleAndKeepsTheLeague) {
    LogInLevel40();
    Enter();
    ServeLeagueVariant("BloodsCombatEnd", "BloodsCombatEnd_refused.json");
    // The states recorded during login and entry are dropped, so the search below can only find an
    // EndGame caused by the refused end.
    mainStates.clear();
    End(true, LeagueFile("variants/BloodsCombatEnd_refused.json"));
    ASSERT_TRUE(RunUntil([this] { return std::find(mainStates.begin(), mainStates.end(), MainState::EndGame) != mainStates.end(); }));
    EXPECT_EQ(BattleManager::instance().battleState, S::ReleaseBattle);
    // Score and streak are still the entry's 1200 and 2: a refused reply must not be counted as a
    // won fight.
    EXPECT_EQ(League().LeagueRankScore(), 1200);
    EXPECT_EQ(League().Consecutive(), 2);
}

TEST_F(LeagueManager, TheRivalRecordAndItsGuild) {
    LogInLevel40();
    Net().SendBloodsGetPartner([](const JsonValue& reply) { ColosseumOfBloodManager::instance().SetRivalData(reply); }, {});
    ASSERT_TRUE(Answered(NetRequest::BloodsGetPartner));
    const std::shared_ptr<RankUserData> rival = League().RivalData();
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->UserID, 3107);
    EXPECT_EQ(rival->ServerIdx(), 1);
    EXPECT_EQ(int32_t(rival->leagueInfo), 3);
    EXPECT_EQ(rival->RkNum, 1185);
    ASSERT_EQ(rival->unitList().size(), 15u);
    // The team keeps its 15 slots with null for an empty one, so a hero's index is his position
    // and must not be closed up.
    std::vector<size_t> filled;
    for (size_t i = 0; i < rival->unitList().size(); ++i)
        if (rival->unitList()[i]) filled.push_back(i);
    EXPECT_EQ(filled, (std::vector<size_t>{3, 7, 12}));
    // The rival's guild is not read from his record but from the guild manager, which the same
    // reply fills.
    EXPECT_EQ(GuildManager::instance().enemyGuildData->guildIndex, 42);
    EXPECT_EQ(GuildManager::instance().enemyGuildData->Level, 3);
    // A later rival never frees the record the battle holds.
    RankBattleManager::instance().battleEnemyUser(rival);
    // The manager must build a new record instead of rewriting the shared one; otherwise the
    // battle's opponent would turn into player 9 as well.
    League().SetRivalData({{"PtnID", 9}});
    EXPECT_EQ(RankBattleManager::instance().battleEnemyUser()->UserID, 3107);
    EXPECT_EQ(League().RivalData()->UserID, 9);
}

TEST_F(LeagueManager, TicketsRefillByWholePeriods) {
    // The clock is passed in, so a fixed time allows exact comparisons and the test needs no
    // login.
    const eng::DateTime now = TimeManager::ParseExact("2026-12-25 12:00:00");
    struct Case {
        int32_t tickets;
        int minutesAgo;
        int32_t after;
        int movedMinutes;
    };
    // One ticket comes per 30 minutes, up to 10. 75 minutes hold two whole periods: 7 + 2 = 9, and
    // the start moves by 60, keeping the 15 minutes already waited. 95 minutes hold three: 9 + 3
    // is cut to 10, yet the start still moves by 90. With 10 tickets already there, the start
    // stays put.
    const Case cases[] = {{7, 75, 9, 60}, {9, 95, 10, 90}, {7, 29, 7, 0}, {10, 300, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickets * 1000 + c.minutesAgo);
        const eng::DateTime start = now.AddMinutes(-c.minutesAgo);
        League().TicketCnt(c.tickets);
        League().TicketRemainTime(start);
        League().ChargeTickets(now);
        EXPECT_EQ(League().TicketCnt(), c.after);
        EXPECT_EQ(League().TicketRemainTime(), start.AddMinutes(c.movedMinutes));
    }
    // No start sent: the tickets fill at once and the period starts within the last half hour.
    League().TicketCnt(0);
    // MinValue stands for a start that was never sent.
    League().TicketRemainTime(eng::DateTime::MinValue);
    League().ChargeTickets(now);
    EXPECT_EQ(League().TicketCnt(), 10);
    EXPECT_LE(now - League().TicketRemainTime(), eng::TimeSpan::FromMinutes(30));
}

TEST_F(LeagueManager, TopPlayerListsAndTheirRefresh) {
    LogInLevel40();
    ServeLeagueVariant("BloodsChallengersLst", "BloodsChallengersLst_top.json");
    AskTopPlayers();
    const auto& challengers = League().ChallengerDataList();
    ASSERT_EQ(challengers.size(), 3u);
    EXPECT_EQ(challengers.at(0).first, 4101);
    // The name contains an escape character and is stored in its terminal-safe form, so the
    // expected text goes through the same function.
    EXPECT_EQ(challengers.at(1).second.userNickname, platform::TerminalSafe("Mira\x1b[2J"));
    EXPECT_EQ(challengers.at(1).second.serverIdx(), 2);
    EXPECT_TRUE(League().IsChallenger(1001));
    EXPECT_TRUE(League().IsDiamond(3107));
    EXPECT_FALSE(League().IsChallenger(3107));
    // Being on a top list overrides the league passed in: a challenger shows 6 and a diamond
    // player 5, while player 77 is on neither list and keeps the given 3.
    EXPECT_EQ(League().DisplayedLeague(1001, 3), 6);
    EXPECT_EQ(League().DisplayedLeague(3107, 3), 5);
    EXPECT_EQ(League().DisplayedLeague(77, 3), 3);
    const eng::DateTime refresh = League().ResetChallengerListTime();
    EXPECT_EQ(refresh, TimeManager::instance()->get_NextDayTime());

    // "DiaLst" alone: the diamond players anew, the challengers and the refresh time kept.
    Serve("BloodsChallengersLst", Reply({{"DiaLst", {{"x", {{"UserID", 5}}}}}}));
    AskTopPlayers();
    EXPECT_EQ(League().ChallengerDataList().size(), 3u);
    EXPECT_EQ(League().DiamondDataList().size(), 1u);
    EXPECT_EQ(League().ResetChallengerListTime(), refresh);

    // Before midnight the lobby does not ask again.
    server->clearRequests();
    League().CheckResetChallengerList();
    EXPECT_TRUE(server->requests("BloodsChallengersLst").empty());
}

TEST_F(LeagueManager, AFailedListIsAskedForAgainOnTheNextVisit) {
    // The lobby's list refused: no refresh time yet, so the next visit asks again.
    Serve("BloodsChallengersLst", Reply({{"ResultCode", 5}}));
    LogInLevel40();
    ASSERT_TRUE(Answered(NetRequest::BloodsChallengersLst));
    EXPECT_TRUE(League().IsCheckReset());
    EXPECT_EQ(League().ResetChallengerListTime(), eng::DateTime::MinValue);
    // Dropping the served refusal lets the next request succeed, and clearing the requests makes
    // the count below start at zero.
    server->clearReplies();
    server->clearRequests();
    League().CheckResetChallengerList();
    ASSERT_TRUE(Answered(NetRequest::BloodsChallengersLst));
    EXPECT_EQ(server->requests("BloodsChallengersLst").size(), 1u);
    // Answered now: not again before midnight.
    League().CheckResetChallengerList();
    // IsPending catches a request that is queued but not yet sent, which the server's count would
    // miss.
    EXPECT_FALSE(Net().IsPending(NetRequest::BloodsChallengersLst));
    EXPECT_EQ(server->requests("BloodsChallengersLst").size(), 1u);
}

TEST_F(LeagueManager, ListsAreBoundedAndSkipEntriesWithoutAPlayer) {
    LogInLevel40();
    JsonValue many = JsonValue::object();
    // The ids are all different, so entries are lost to the limit alone and not to the duplicate
    // check.
    for (int i = 0; i < 305; ++i) many["k" + std::to_string(i)] = {{"UserID", 10000 + i}};
    // "a" has no user id and is skipped; "b" and "c" share id 7, and the first one read stays.
    // Both cases leave a log line.
    JsonValue odd = {{"a", {{"NkNm", "nobody"}}}, {"b", {{"UserID", 7}, {"NkNm", "first"}}}, {"c", {{"UserID", 7}, {"NkNm", "again"}}}};
    platform::LogCapture log;
    League().ReceiveBloodsChallengersList({{"ChallengerLst", many}, {"DiaLst", odd}});
    EXPECT_EQ(League().ChallengerDataList().size(), ColosseumOfBloodManager::kMaxChallengers);
    ASSERT_EQ(League().DiamondDataList().size(), 1u);
    EXPECT_EQ(League().DiamondDataList().at(0).second.userNickname, "first");
    EXPECT_TRUE(log.containsSubstr("has no user id"));
    EXPECT_TRUE(log.containsSubstr("listed twice"));
    // A list that is no list leaves it empty.
    League().ReceiveBloodsChallengersList({{"ChallengerLst", 5}});
    EXPECT_TRUE(League().ChallengerDataList().empty());
}

TEST_F(LeagueManager, AChallengersPartyAndStones) {
    LogInLevel40();
    ServeLeagueVariant("BloodsChallengersLst", "BloodsChallengersLst_top.json");
    AskTopPlayers();
    const ChallengerData& top = League().ChallengerDataList().at(0).second;
    // The party is loaded into a copy, so the record in the list stays without one. The copy has
    // no server index, which is why the request below takes it from the original.
    auto copy = std::make_shared<ChallengerData>(top);
    EXPECT_EQ(copy->serverIdx(), 0) << "the copy leaves the server index";
    EXPECT_EQ(copy->userNickname, "Ardent");
    Net().GetPartyBloodInfo(top.userId, top.serverIdx(), ColosseumOfBloodManager::kPartyType,
                            [copy](const JsonValue& reply) { copy->setUnitData(reply); });
    ASSERT_TRUE(Answered(NetRequest::GetMonParties));
    EXPECT_EQ(Payloads("GetMonParties").back()["MonPtTp"], 4);
    EXPECT_EQ(copy->unitList().size(), 9u);
    EXPECT_EQ(GuildManager::instance().enemyGuildData->guildIndex, 88);
    // Key 23 on hero 5 answers with equip type 2 and slot 3. A key of -1 or a hero without stones
    // gives null, so callers have to check the result.
    ASSERT_NE(copy->GetAlchemyData(5, 23), nullptr);
    EXPECT_EQ(int32_t(copy->GetAlchemyData(5, 23)->UnitEquipType()), 2);
    EXPECT_EQ(copy->GetAlchemyData(5, 23)->SlotNo(), 3);
    EXPECT_EQ(copy->GetAlchemyData(5, -1), nullptr);
    EXPECT_EQ(copy->GetAlchemyData(3, 23), nullptr) << "a hero without stones";
}

TEST_F(LeagueManager, TheSavedPartyLoadsSlotBySlot) {
    LogInLevel40();
    League().LoadPartList();
    EXPECT_TRUE(League().PartyList().empty());
    std::vector<int32_t> saved(15, 0);
    saved[0] = 1;
    saved[12] = 5;
    UserMain::instance().set_PartyInfo(DungeonType::ColosseumOfBlood, 0, saved);
    // The saved party is taken over only by this call, so it is loaded again after saving. Empty
    // slots stay as 0, which keeps hero 5 at index 12.
    League().LoadPartList();
    ASSERT_EQ(League().PartyList().size(), 15u);
    EXPECT_EQ(League().PartyList().at(0), 1);
    EXPECT_EQ(League().PartyList().at(12), 5);
    EXPECT_EQ(League().PartyList().at(3), 0);
}

TEST_F(LeagueManager, LeagueMarksAndNamesFromTheFloorList) {
    struct Case {
        int32_t league;
        const char* name;
        const char* mark;
    };
    const Case cases[] = {{3, "Gold", "UI_RH/RankBattleUI/RankMark_2"}, {6, "Master", "UI_RH/RankBattleUI/RankMark_5"},
                          {1, "Bronze", ""},  // its "RankName" names no resource
                          {0, "", ""},       {7, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.league);
        platform::LogCapture log;
        EXPECT_EQ(ColosseumOfBloodManager::LeagueName(c.league), c.name);
        EXPECT_EQ(ColosseumOfBloodManager::LeagueMarkPath(c.league), c.mark);
        // A log entry is expected exactly when no mark is found: for Bronze, which still has its
        // name, and for 0 and 7, which have neither.
        EXPECT_EQ(log.entries().empty(), std::string(c.mark) != "");
    }
    // The file is removed after successful lookups, so this also shows that a list read earlier
    // does not hide the loss.
    std::filesystem::remove(data / "res" / "LocalTxt" / "ColosseumOfBloodRankFloor.json");
    platform::LogCapture log;
    EXPECT_TRUE(ColosseumOfBloodManager::FloorList().empty());
    EXPECT_EQ(ColosseumOfBloodManager::LeagueName(3), "");
    EXPECT_TRUE(log.containsSubstr("floor list is missing"));
}

TEST_F(LeagueManager, TheHistoryIsBounded) {
    JsonValue entries = JsonValue::array();
    // Even entries are losses and odd ones wins, so the first two cover both results.
    for (int i = 0; i < 104; ++i)
        entries.push_back({{"WinLose", i % 2}, {"AddBldP", 15}, {"PtnID", 300 + i}, {"PtnNkNm", "R"}, {"mTime", "2026-12-24 10:00:00"}});
    // Only the first entry names a server; the others read 0. Finding the 3 at index 0 also shows
    // that the limit cuts the end of the list and not its front.
    entries[0]["PtnSerIdx"] = 3;
    League().SetBattleHistory({{"BldsHis", entries}});
    ASSERT_EQ(League().BattleHistory().size(), ColosseumOfBloodManager::kMaxHistory);
    EXPECT_FALSE(League().BattleHistory()[0].isWin);
    EXPECT_TRUE(League().BattleHistory()[1].isWin);
    EXPECT_EQ(League().BattleHistory()[0].ptnServerIdx(), 3);
    EXPECT_EQ(League().BattleHistory()[1].ptnServerIdx(), 0);
    EXPECT_EQ(League().BattleHistory()[1].battleTime, TimeManager::ParseExact("2026-12-24 10:00:00"));
}
