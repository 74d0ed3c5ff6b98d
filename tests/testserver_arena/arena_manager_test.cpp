// The five-unit arena's state against the local server: entry, the saved cooldown, the rival list,
// the fight's start and end, the paid resets and the tier marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/tables/TableDataManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Sprite.h"
#include "testserver_arena/ArenaFixture.h"
#include "ui/UIManager.h"

namespace {

// The notice list is held by a shared instance, so a total says little about one fight. Callers
// take the count before and after and compare the difference.
size_t RankTopNotices() {
    const auto& n = NetSockets::instance().chatNotices();
    return size_t(std::count_if(n.begin(), n.end(), [](const auto& c) { return c.kind == ChtNtcKind::RANK_TOP; }));
}

}  // namespace

// Adds nothing to the fixture; it gives these tests their own suite name.
class ArenaManager : public ArenaE2E {};

// No reply is served here, so the values come from the stock entry fixture. Tests that need other
// ranks, counts or rows call Serve before Enter, because the reply is applied to the manager
// within Enter.
TEST_F(ArenaManager, EnterReadsTheRecordAndTheRivals) {
    LogIn();
    Enter();
    const RankBattleManager& a = Arena();
    EXPECT_EQ(a.myRankData().RkNum, 120);
    EXPECT_EQ(a.myRankData().UserID, 1001);
    EXPECT_EQ(a.myRankData().NkNm, UserMain::instance().playerNickName());
    EXPECT_EQ(a.topRankIndex(), 95);
    EXPECT_EQ(a.todayBattleCnt, 5);
    EXPECT_EQ(a.todayResetBattleCnt(), 1);
    EXPECT_EQ(a.getRankClassUIStr(120), "Gold");
    ASSERT_EQ(a.getRankUserBattleListCount(), 5);
    EXPECT_EQ(a.rankUserList()[0]->NkNm, "Rowan");
    EXPECT_EQ(a.rankUserList()[1]->RkNum, 3);
    // The row without its guild column is kept, in no guild.
    EXPECT_EQ(a.rankUserList()[2]->NkNm, "Mirelle");
    EXPECT_EQ(a.rankUserList()[2]->GuildNm, "");
    // The reset is a day after the server's reset stamp.
    const double hours = (a.rankResetTime() - TimeManager::GameNow()).totalHours();
    // A window, since the stamp is the server's current time and the clock runs on before the
    // check. A full day then reads slightly under 24 hours; the upper bound leaves 0.01 hour,
    // which is 36 seconds.
    EXPECT_GT(hours, 23.9);
    EXPECT_LE(hours, 24.01);
}

// A literal stamp allows an exact comparison, which the stock fixture's moving time does not.
TEST_F(ArenaManager, ResetTimeIsADayAfterTheStamp) {
    LogIn();
    Serve("Enter", EnterReply(5, "2024-05-01 05:00:00"));
    Enter();
    EXPECT_EQ(Arena().rankResetTime().ToString(), "2024-05-02 05:00:00");
}

// The saved cooldown comes back only when a fight was fought today; it outlives the process.
TEST_F(ArenaManager, SavedCooldownIsRestoredOnlyAfterAFightToday) {
    LogIn();
    // The end is compared as text below because the setting stores it as text; a fraction of a
    // second that the text form drops cannot fail the test.
    const eng::DateTime end = TimeManager::GameNow().AddMinutes(30);
    platform::Settings::instance().SetString("UBT1001", end.ToString());
    // Five fights left is the untouched daily count, so the saved end is ignored although it lies
    // 30 minutes ahead. With four left, one fight was fought and the same setting is taken up.
    Serve("Enter", EnterReply(5));
    Enter();
    EXPECT_LT(Arena().BattleCoolTime(), TimeManager::GameNow()) << "no fight today: no cooldown";

    Serve("Enter", EnterReply(4));
    Enter();
    EXPECT_EQ(Arena().BattleCoolTime().ToString(), end.ToString());

    // The same device started again: the key is still there.
    Restart(true);
    // The manager is a process-wide instance, so it is cleared by hand. Otherwise a cooldown still
    // in memory could satisfy the last check without the setting being read.
    Arena().reset();
    LogIn();
    Serve("Enter", EnterReply(4));
    Enter();
    EXPECT_EQ(Arena().BattleCoolTime().ToString(), end.ToString());
}

TEST_F(ArenaManager, UnreadableSavedCooldownGivesNone) {
    LogIn();
    platform::Settings::instance().SetString("UBT1001", "soon");
    platform::LogCapture log;
    // Four fights left matters here: with five the saved cooldown is not restored, and the
    // unreadable text would not be put to the test.
    Serve("Enter", EnterReply(4));
    Enter();
    EXPECT_EQ(Arena().BattleCoolTime(), eng::DateTime::MinValue);
    EXPECT_TRUE(log.containsSubstr("saved cooldown"));
}

// A row needs at least 8 columns. The first reply's single row has 7 and is dropped with a log
// line; the rows built below have 9, the last being the guild. Of those 120 rows, 100 are kept.
TEST_F(ArenaManager, ShortRowsAreSkippedAndTheListIsCapped) {
    LogIn();
    std::string rows = R"([[2201, 5, 0, "Short", 7, 100, 1]])";
    Serve("Enter", EnterReply(5, "${NOW}", rows));
    platform::LogCapture log;
    Enter();
    EXPECT_EQ(Arena().getRankUserBattleListCount(), 0);
    EXPECT_TRUE(log.containsSubstr("fewer than 8 columns"));

    rows = "[";
    for (int i = 0; i < 120; ++i) rows += (i ? "," : "") + std::string("[") + std::to_string(3000 + i) + R"(, 5, 0, "R", 9, 10, 1, 1, "G"])";
    rows += "]";
    Serve("Enter", EnterReply(5, "${NOW}", rows));
    Enter();
    EXPECT_EQ(Arena().getRankUserBattleListCount(), 100);
}

TEST_F(ArenaManager, RemovingARivalNotOfferedChangesNothing) {
    LogIn();
    Enter();
    // A rival built on the stack, never part of the list. Removing it or null must leave all five
    // entries in place.
    RankUserData stranger(4444, 9);
    Arena().removeRankUserData(&stranger);
    Arena().removeRankUserData(nullptr);
    EXPECT_EQ(Arena().getRankUserBattleListCount(), 5);
    Arena().removeRankUserData(Arena().rankUserList()[1].get());
    ASSERT_EQ(Arena().getRankUserBattleListCount(), 4);
    // Removal keeps the order of the rest: Mirelle moves from index 2 to index 1.
    EXPECT_EQ(Arena().rankUserList()[1]->NkNm, "Mirelle");
}

TEST_F(ArenaManager, FightStartsTheUserBattleAndSavesTheCooldown) {
    LogIn();
    Enter();
    Arena().battleEnemyUser(Arena().rankUserList()[3]);
    ASSERT_EQ(Arena().battleEnemyUser()->NkNm, "Tobin");
    bool refused = false;
    // The callback runs on refusal alone. A started fight is seen instead through the manager's
    // state and the main state recorded at the end of this test.
    Arena().startRankBattle([&] { refused = true; });
    ASSERT_TRUE(Answered(NetRequest::RkFight));
    const auto sent = Payloads("RkFight");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["PtnUserID"], 2104);
    EXPECT_EQ(sent[0]["PtnRkIdx"], 118);
    EXPECT_EQ(sent[0]["PtnMonFP"], 9800);
    EXPECT_FALSE(refused);
    EXPECT_EQ(Arena().todayBattleCnt, 4);
    EXPECT_EQ(Arena().ptnNum(), 7001);
    EXPECT_EQ(Arena().getRankUserBattleListCount(), 4) << "the rival fought is no longer offered";
    EXPECT_TRUE(platform::Settings::instance().HasKey("UBT1001"));
    EXPECT_NE(std::find(mainStates.begin(), mainStates.end(), MainState::LoadUserBattle), mainStates.end());
}

TEST_F(ArenaManager, FightReplyWithoutItsNumberStartsNothing) {
    LogIn();
    Enter();
    Arena().battleEnemyUser(Arena().rankUserList()[3]);
    // The reply reports success and a day count of 4 but has no PtnNum. The count staying at 5
    // below shows that nothing of such a reply is applied.
    Serve("RkFight", R"({"Data": {"ResultCode": 0, "DayRkCnt": 4}})");
    bool refused = false;
    platform::LogCapture log;
    Arena().startRankBattle([&] { refused = true; });
    ASSERT_TRUE(Answered(NetRequest::RkFight));
    EXPECT_TRUE(refused);
    EXPECT_EQ(Arena().todayBattleCnt, 5);
    EXPECT_FALSE(platform::Settings::instance().HasKey("UBT1001"));
    EXPECT_EQ(std::find(mainStates.begin(), mainStates.end(), MainState::LoadUserBattle), mainStates.end());
    EXPECT_TRUE(log.containsSubstr("PtnNum"));

    // Cleared so that the second callback can be told from the first. The chosen rival is still
    // set, as the failed start changed nothing.
    refused = false;
    Serve("RkFight", R"({"Data": {"ResultCode": 4}})");
    Arena().startRankBattle([&] { refused = true; });
    ASSERT_TRUE(Answered(NetRequest::RkFight));
    EXPECT_TRUE(refused) << "a refusal by result code unlocks the caller too";
}

// The end report: before values kept, best rank, the RANK_TOP notice, the action points gained.
TEST_F(ArenaManager, EndAppliesTheResult) {
    // The before values go into the entry reply, the others into the end reply. `best` expects an
    // improved best rank, `rankTop` the number of new RANK_TOP notices.
    struct Case {
        int rankBefore, topBefore;
        int rank, top;
        bool best;
        size_t rankTop;
    };
    // Going from 120 to 118 is a better rank but no best, since 95 stands. A best of 90 gives no
    // notice; moving the best from 2 to 1 gives one, and staying at 1 gives none.
    const Case cases[] = {
        {120, 95, 90, 90, true, 0},
        {120, 95, 118, 95, false, 0},
        {5, 2, 1, 1, true, 1},
        {1, 1, 1, 1, false, 0},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.topBefore) + " -> " + std::to_string(c.top));
        Serve("Enter", EnterReply(5, "${NOW}", "[]", c.rankBefore, c.topBefore));
        Enter();
        // Sets the total the gain is measured from. The end reply carries a new total, not a gain:
        // 120 against 100 makes the reward 20. It must be set before the fight ends, and again for
        // each case, as the last one left 120.
        UserMain::instance().updateSeverPoint(MoneyType::ActPw, 100);
        const size_t noticesBefore = RankTopNotices();
        Serve("RkEnd", EndReply(c.rank, c.top, 120));
        Arena().endRankBattle(true);
        ASSERT_TRUE(Answered(NetRequest::RkEnd));
        EXPECT_EQ(Arena().beforeRankNum(), c.rankBefore);
        EXPECT_EQ(Arena().myRankData().RkNum, c.rank);
        EXPECT_EQ(Arena().isBestRank(), c.best);
        EXPECT_EQ(RankTopNotices() - noticesBefore, c.rankTop);
        EXPECT_EQ(Arena().rewardActPw(), 20);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::ActPw), 120);
        EXPECT_EQ(Arena().rewardGoBell(), 30);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 480) << "the reward is shown, not added";
        EXPECT_EQ(UI().stack().back(), UI_InfoType::PvPWin);
        // The list is asked for anew.
        ASSERT_TRUE(Answered(NetRequest::MatchPtn));
        // The entry reply had no rows, so these five can only come from the MatchPtn reply.
        EXPECT_EQ(Arena().getRankUserBattleListCount(), 5);
        EXPECT_EQ(Arena().rankUserList()[0]->NkNm, "Ansel");
        // Closes the result screen, so the next case cannot pass on the one left by this case.
        UI().Dismiss_UI();
    }
}

TEST_F(ArenaManager, FirstWinMarksTheTutorialAndALossOpensTheLoss) {
    LogIn();
    Enter();
    ServeVariant("RkEnd", "RkEnd_best.json");
    Arena().endRankBattle(false);
    ASSERT_TRUE(Answered(NetRequest::RkEnd));
    // back() is the latest request; the second fight below adds another payload to the same list.
    EXPECT_EQ(Payloads("RkEnd").back()["WinFlg"], 0);
    EXPECT_FALSE(TutoManager::instance().firstRankWin) << "a loss is no first win";
    EXPECT_EQ(UI().stack().back(), UI_InfoType::PvPLose);
    Arena().endRankBattle(true);
    ASSERT_TRUE(Answered(NetRequest::RkEnd));
    EXPECT_EQ(Payloads("RkEnd").back()["WinFlg"], 1);
    EXPECT_TRUE(TutoManager::instance().firstRankWin);
    // The flag lives in a shared instance that outlasts this test, so it is put back for the tests
    // that follow.
    TutoManager::instance().firstRankWin = false;
}

// A refused end drops the battle without a result screen, whatever the rival list request does.
TEST_F(ArenaManager, RefusedEndReturnsToTheSavedScreens) {
    // A null `match` stands for the stock rival list.
    struct Case {
        const char* name;
        const char* end;  // the RkEnd reply; a variant file when it ends in .json
        const char* match;
    };
    // Result code 0 is not enough for an end to count: a rank of 0 or a missing best rank is
    // handled like code 9.
    const Case cases[] = {
        {"code 9, list answered", "RkEnd_refused.json", nullptr},
        {"code 9, list refused", "RkEnd_refused.json", R"({"Data": {"ResultCode": 5}})"},
        {"rank 0", R"({"Data": {"ResultCode": 0, "RkNum": 0, "TopRkIdx": 95, "ActPw": 9}})", nullptr},
        {"no best rank", R"({"Data": {"ResultCode": 0, "RkNum": 118, "ActPw": 9}})", nullptr},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        const std::string end = c.end;
        Serve("RkEnd", end.ends_with(".json") ? Variant(end) : end);
        // A served reply stays in force until replaced, so the stock list is served again
        // explicitly. Without that, the third case would still get the second case's refusal.
        if (c.match) Serve("MatchPtn", c.match);
        else Serve("MatchPtn", ArenaFile("MatchPtn.json"));
        // Forgets the states of earlier cases, whose EndGame would otherwise satisfy the check
        // below.
        mainStates.clear();
        // The last two replies carry an ActPw of 9, so applying either would show as a changed
        // total.
        const int64_t actPw = UserMain::instance().playerPoint(MoneyType::ActPw);
        Arena().endRankBattle(true);
        ASSERT_TRUE(Answered(NetRequest::RkEnd));
        ASSERT_TRUE(Answered(NetRequest::MatchPtn));
        EXPECT_NE(std::find(mainStates.begin(), mainStates.end(), MainState::EndGame), mainStates.end());
        EXPECT_EQ(std::find(UI().stack().begin(), UI().stack().end(), UI_InfoType::PvPWin), UI().stack().end());
        EXPECT_EQ(Arena().myRankData().RkNum, 120) << "nothing of a refused end is applied";
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::ActPw), actPw);
        // Entry loaded five rivals, so zero shows that a refused list request leaves the list
        // empty rather than keeping the old one.
        EXPECT_EQ(Arena().getRankUserBattleListCount(), c.match ? 0 : 5);
    }
}

// Starts with no fights left and one reset. The balance falls from the fixture's 480 to 470 for
// the new fights, then to 430 for the cooldown.
TEST_F(ArenaManager, PaidResetsEndTheCooldownAndApplyTheTotals) {
    LogIn();
    Serve("Enter", EnterReply(0));
    Enter();
    Arena().saveRankBattleTime(30);
    Net().SendRankEnterReset([](const JsonValue& r) { RankBattleManager::instance().setResetCntData(r); });
    ASSERT_TRUE(Answered(NetRequest::RsRkCnt));
    EXPECT_EQ(Arena().todayBattleCnt, 5);
    EXPECT_EQ(Arena().todayResetBattleCnt(), 0);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 470);
    EXPECT_LE(Arena().BattleCoolTime(), TimeManager::GameNow());

    // The first reset already ended the cooldown, so a new one is needed for the second to have
    // something to end.
    Arena().saveRankBattleTime(30);
    Net().SendRankCoolReset([](const JsonValue& r) { RankBattleManager::instance().setResetCoolData(r); });
    ASSERT_TRUE(Answered(NetRequest::RsRkCTm));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_LE(Arena().BattleCoolTime(), TimeManager::GameNow());
    // The saved copy has to follow, since an entry after a fight today would otherwise bring the
    // old cooldown back.
    EXPECT_EQ(platform::Settings::instance().GetString("UBT1001"), Arena().BattleCoolTime().ToString());
}

TEST(ArenaTierMarks, ClassIdPicksTheMarkAndItsNumber) {
    struct Case {
        int classId, mark, number;
    };
    for (const Case& c : {Case{0, 0, 4}, Case{7, 1, 2}, Case{31, 5, 3}, Case{4, 0, 4}, Case{29, 5, 0}}) {
        // Both start at -1, a value no case expects, so an output left unwritten fails the test.
        int32_t mark = -1, number = -1;
        RankBattleManager::rankMarkOf(c.classId, mark, number);
        EXPECT_EQ(mark, c.mark) << c.classId;
        EXPECT_EQ(number, c.number) << c.classId;
    }
}

TEST_F(ArenaManager, TierMarkObjectShowsItsNumber) {
    LogIn();
    // The fixture tiers' class ids are 1 to 4: rank 2 is the second tier, class 2.
    eng::Object* obj = Arena().getRankMarkObj(2);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "RankMark_0");
    auto* icon = obj->GetComponent<RankBattleIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->markNumber, 4);
    // The sprite's suffix is one above the mark number: 4 is drawn with RankBattle_5.
    EXPECT_EQ(icon->m_numSprite.get()->spriteName(), "RankBattle_5");
    // The caller destroys the object it was given; `obj` and `icon` must not be used after this.
    eng::Object::Destroy(obj);
    // Rank 0 belongs to no tier and gives a null object and an empty name, so callers must check
    // before using the mark.
    EXPECT_EQ(Arena().getRankMarkObj(0), nullptr);
    EXPECT_EQ(Arena().getRankClassUIStr(0), "");
}
