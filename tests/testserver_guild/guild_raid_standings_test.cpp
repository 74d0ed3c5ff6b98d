// The guild raid's reward and standing screens against the local server, opened from the lobby:
// the daily rank rewards with the entrant bonus and the Jin split, yesterday's ranking (1032) with
// every member's reward, the weekly standing (1033) in columns of three with its selection, and the
// selected boss's weekly reward ranges.
#include <gtest/gtest.h>

#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "social/guild/screens/GuildBossWeekRank.h"
#include "social/guild/screens/GuildRaidRewards.h"
#include "testserver_guild/GuildRaidFixture.h"
#include "toolkit/ScrollArea.h"

namespace {

// Opens each standing screen by the lobby's own buttons, then reads its labels, sprites and layout
// numbers back. A test logs in at a chosen time, sets its replies, opens the lobby and then calls
// one of the Open helpers, which wait until the screen is ready to be read. The helpers use fatal
// assertions, which only leave the helper itself, so callers check HasFatalFailure after each call
// before they touch the screen. Screens are fetched through Top and must be fetched again after a
// close.
class GuildRaidStandings : public GuildRaidE2E {
protected:
    // Gives null when another kind of screen is on top, or none, so the same call serves as a wait
    // condition and as the typed access afterwards.
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(UI().NowUiBase());
    }
    // Each line of a reward list: rank (a medal's sprite, else the text), gold, coins, added gold,
    // added coins ("" when hidden).
    static std::vector<std::vector<std::string>> Lines(const std::vector<eng::Ref<GuildRaidRankReward_Obj>>& rows) {
        std::vector<std::vector<std::string>> out;
        for (const auto& ref : rows) {
            eng::Object* r = ref.get()->object();
            // Visibility is asked before the text of the added amounts, so a hidden label counts
            // as "" whatever text it still holds. A row without a bonus reads {"10", "1000",
            // "100", "", ""}.
            out.push_back({Shows(r, "m_RankingIcon") ? SpriteOf(r, "m_RankingIcon") : Text(r, "m_RankingText"), Text(r, "m_Gold"),
                           Text(r, "m_BlkCo"), Shows(r, "m_AddGold") ? Text(r, "m_AddGold") : "",
                           Shows(r, "m_AddBlkCo") ? Text(r, "m_AddBlkCo") : ""});
        }
        return out;
    }
    void OpenRewards() {
        ASSERT_TRUE(Click("m_RewardBtn"));
        ASSERT_TRUE(RunUntil([] { return Top<GuildRaid_RankReward>() != nullptr; }, 50));
        Step(3);
    }
    static std::string YesterdayList(int rows, int zeroAt = -1) {
        JsonValue list = JsonValue::array();
        // Rank rises while the second value falls: 15 rows run from {1, 1000, 20, "M0"} to {15,
        // 986, 20, "M14"}. The default zeroAt of -1 matches no index.
        for (int i = 0; i < rows; ++i)
            list.push_back(JsonValue::array({i + 1, i == zeroAt ? 0 : 1000 - i, 20, "M" + std::to_string(i), 0, 0, 0, 0, 0, 0}));
        return JsonDump(JsonValue{{"Data", {{"ResultCode", 0}, {"OpenStgIdx", 24641}, {"RaidRkLst", list}}}});
    }
    void OpenYesterday() {
        ASSERT_TRUE(Click("m_YesterDayRankBtn"));
        ASSERT_TRUE(RunUntil([] { return Top<GuildRaid_YesterdayRank>() != nullptr; }, 50));
        // The screen can be on top before its reply has come, so the request is waited for
        // separately; reading the rows earlier could find none.
        ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::BldAlcRaidRwdRk); }));
        Step(3);
    }
    void OpenWeek() {
        ASSERT_TRUE(Click("m_WeekRewardBtn"));
        // Filled rows are the sign of readiness here, not the screen alone. A reply that leads to
        // no rows would make this wait fail.
        ASSERT_TRUE(RunUntil([] { return Top<GuildBossWeekRankInfo>() && !Top<GuildBossWeekRankInfo>()->rows().empty(); }));
        Step(3);
    }
};

TEST_F(GuildRaidStandings, RankRewardsGroupTheTiersAndAddTheEntrantBonusInsideTheWindow) {
    LogInAt("10:00:00");
    ASSERT_FALSE(HasFatalFailure());
    // The bonus is a share of the base amount: at 12 entrants 20 %, so 3000 gives (+600) and 300
    // gives (+60); at 15 entrants 50 %, so 3000 gives (+1500). With 3 entrants both added labels
    // stay hidden. The two marks exclude each other: at fifteen the mark for ten is off.
    const struct {
        int entrants;
        bool ten, fifteen;
        std::vector<std::vector<std::string>> lines;
    } cases[] = {
        {3, false, false, {{"CommonIcon_43", "3000", "300", "", ""}, {"CommonIcon_45", "2000", "200", "", ""}, {"10", "1000", "100", "", ""}}},
        {12, true, false,
         {{"CommonIcon_43", "3000", "300", "(+600)", "(+60)"}, {"CommonIcon_45", "2000", "200", "(+400)", "(+40)"},
          {"10", "1000", "100", "(+200)", "(+20)"}}},
        {15, false, true,
         {{"CommonIcon_43", "3000", "300", "(+1500)", "(+150)"}, {"CommonIcon_45", "2000", "200", "(+1000)", "(+100)"},
          {"10", "1000", "100", "(+500)", "(+50)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entrants);
        // Set before the lobby opens, so that each pass works with its own number of entrants.
        server->setReply("BldAlcRaid", RaidReply(Entrants(c.entrants)));
        OpenLobby();
        ASSERT_FALSE(HasFatalFailure());
        OpenRewards();
        ASSERT_FALSE(HasFatalFailure());
        GuildRaid_RankReward* screen = Top<GuildRaid_RankReward>();
        EXPECT_EQ(Lines(screen->rows()), c.lines);
        EXPECT_EQ(ui::Shown(screen->m_CheckMemObjArr[0]), c.ten);
        EXPECT_EQ(ui::Shown(screen->m_CheckMemObjArr[1]), c.fifteen);
        EXPECT_FALSE(ui::Shown(screen->m_CheckJinObj));
        // Three tiers at 102 each make a content height of 306, whatever the number of entrants.
        EXPECT_FLOAT_EQ(screen->m_Scroll.get()->contentHeight, 3 * 102.f);
        // Shown again, the list is built afresh, not added to.
        screen->BringIn();
        EXPECT_EQ(screen->rows().size(), 3u);
        // Closes the screen so that the next case opens the lobby without it on top.
        ASSERT_TRUE(Click("m_OutBtn"));
    }
}

TEST_F(GuildRaidStandings, OutsideTheWindowTheChosenJinBossPaysHalfAndAddsTheOtherHalf) {
    // Fifteen entrants would earn the 50 % bonus at 10:00, so its absence at 15:00 is due to the
    // time and not to a low count.
    LogInAt("15:00:00", {{"BldAlcRaid", RaidReply(Entrants(15), 24641, 28737, 1001)}});
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    OpenRewards();
    ASSERT_FALSE(HasFatalFailure());
    GuildRaid_RankReward* screen = Top<GuildRaid_RankReward>();
    EXPECT_TRUE(ui::Shown(screen->m_CheckJinObj));
    EXPECT_FALSE(ui::Shown(screen->m_CheckMemObjArr[1])) << "no bonus outside the window";
    // Base and added amounts are equal in each line, as 505 with (+505) and 50 with (+50), unlike
    // the 20 % or 50 % of the entrant bonus.
    EXPECT_EQ(Lines(screen->rows()), (std::vector<std::vector<std::string>>{{"CommonIcon_43", "505", "50", "(+505)", "(+50)"},
                                                                            {"CommonIcon_45", "400", "40", "(+400)", "(+40)"},
                                                                            {"10", "200", "20", "(+200)", "(+20)"}}));
}

TEST_F(GuildRaidStandings, YesterdaysRankingPaysEveryRowTheBonusOfItsMemberCount) {
    LogInAt("10:00:00");
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    OpenYesterday();
    ASSERT_FALSE(HasFatalFailure());
    GuildRaid_YesterdayRank* screen = Top<GuildRaid_YesterdayRank>();
    ASSERT_EQ(screen->rows().size(), 12u);
    EXPECT_TRUE(Visible("m_BossInfoObj"));
    EXPECT_EQ(LabelText("m_BossInfoObj/m_BossName"), "Lair 1-1");
    // Twelve members: 20 % on every reward. Rank 1 takes the first tier, rank 12 (no damage) the last.
    eng::Object* first = screen->rows()[0].get()->object();
    EXPECT_EQ(SpriteOf(first, "m_RankIcon"), "CommonIcon_43");
    EXPECT_EQ(Text(first, "m_NickName"), "Tester");
    // The first tier's 300 coins and 3000 gold with 20 % on top: 360 and 3600. Unlike the rank
    // reward screen, this one shows a single sum with the bonus already inside.
    EXPECT_EQ(Text(first, "m_RewardBlkNumText"), "360");
    EXPECT_EQ(Text(first, "m_RewardGoldNumText"), "3600");
    EXPECT_NE(screen->rows()[0].get()->m_UnitIcon.get(), nullptr);
    eng::Object* last = screen->rows()[11].get()->object();
    EXPECT_FALSE(Shows(last, "m_RankIcon"));
    // A dash takes the place of the rank number, yet the row is still paid: the last tier's 100
    // and 1000 become 120 and 1200.
    EXPECT_EQ(Text(last, "m_RankNumText"), "-");
    EXPECT_EQ(Text(last, "m_RewardBlkNumText"), "120");
    EXPECT_EQ(Text(last, "m_RewardGoldNumText"), "1200");
    EXPECT_EQ(screen->rows()[11].get()->m_UnitIcon.get(), nullptr) << "no representative hero";
    // Twelve rows of 118 and a margin of 10 give 1426.
    EXPECT_FLOAT_EQ(screen->m_ScrollArea.get()->contentHeight, 118.f * 12 + 10.f);
    ASSERT_TRUE(Click("m_OutBtn"));
    // The button that opens the ranking belongs to the lobby, so the lobby has to be back before
    // OpenYesterday runs again.
    ASSERT_TRUE(RunUntil([] { return Lobby() != nullptr; }, 50));

    // Fifteen members: 50 % whatever the rank.
    server->setReply("BldAlcRaidRwdRk", YesterdayList(15));
    OpenYesterday();
    ASSERT_FALSE(HasFatalFailure());
    screen = Top<GuildRaid_YesterdayRank>();
    ASSERT_EQ(screen->rows().size(), 15u);
    // Base amounts times 1.5: rank 1 has 300 and gets 450, rank 2 has 200 and gets 300, ranks 5
    // and 15 share the last tier's 100 and get 150.
    const struct {
        size_t row;
        const char *coins, *gold;
    } paid[] = {{0, "450", "4500"}, {1, "300", "3000"}, {4, "150", "1500"}, {14, "150", "1500"}};
    for (const auto& p : paid) {
        EXPECT_EQ(Text(screen->rows()[p.row].get()->object(), "m_RewardBlkNumText"), p.coins) << p.row;
        EXPECT_EQ(Text(screen->rows()[p.row].get()->object(), "m_RewardGoldNumText"), p.gold) << p.row;
    }
}

TEST_F(GuildRaidStandings, NoRankingYesterdayShowsItsTextAndAnotherRefusalClosesTheScreen) {
    LogInAt("10:00:00", {{"BldAlcRaidRwdRk", GuildFile("variants/BldAlcRaidRwdRk_876.json")}});
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    OpenYesterday();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Top<GuildRaid_YesterdayRank>(), nullptr);
    // The screen stays open on this result code: its text takes the place of the boss block, and
    // the player leaves by the button.
    EXPECT_TRUE(Visible("m_ClearFailText"));
    EXPECT_EQ(LabelText("m_ClearFailText"), "Nobody fought the raid yesterday.");
    EXPECT_FALSE(Visible("m_BossInfoObj"));
    EXPECT_EQ(Popups(), 0) << "876 shows no result popup";
    ASSERT_TRUE(Click("m_OutBtn"));
    ASSERT_TRUE(RunUntil([] { return Lobby() != nullptr; }, 50));

    server->setReply("BldAlcRaidRwdRk", R"({"Data": {"ResultCode": 20}})");
    // Clicked directly, because OpenYesterday insists on seeing the ranking screen on top and this
    // refusal closes it.
    ASSERT_TRUE(Click("m_YesterDayRankBtn"));
    // The lobby may still be on top just after the click, so the wait also asks that the request
    // is no longer pending.
    ASSERT_TRUE(RunUntil([] { return Lobby() != nullptr && !NetManager::instance().IsPending(NetRequest::BldAlcRaidRwdRk); }));
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::GuildBossRaid);
}

TEST_F(GuildRaidStandings, TheWeeklyStandingListsTheNormalBossesInColumnsOfThreeWithTheFirstSelected) {
    LogInAt("15:00:00");
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    OpenWeek();
    ASSERT_FALSE(HasFatalFailure());
    GuildBossWeekRankInfo* week = Top<GuildBossWeekRankInfo>();
    ASSERT_EQ(week->rows().size(), 6u);
    // Six bosses fill two columns of three: 2 * 350 + 5 = 705. The height counts columns, not
    // rows.
    EXPECT_FLOAT_EQ(week->scrollArea()->contentHeight, 350.f * 2 + 5.f);
    // Rows fill a column downwards before the next one starts: x is -175 + 350 * (row / 3) and y
    // is 128 - 128 * (row % 3). Row 2 lands at (-175, -128), row 3 at (175, 128). A boss without
    // damage still has its place, with "Rank:0/0".
    const struct {
        size_t row;
        float x, y;
        const char *damage, *rank;
        bool combo;
    } rows[] = {{0, -175.f, 128.f, "Total damage 48000000", "Rank:1/300", true},
                {1, -175.f, 0.f, "Total damage 9000000", "Rank:11/120", false},
                {2, -175.f, -128.f, "Total damage 1500000", "Rank:2/40", false},
                {3, 175.f, 128.f, "Total damage 0", "Rank:0/0", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        BossRaidWeekInfoListItem* item = week->rows()[r.row].get();
        EXPECT_FLOAT_EQ(item->transform().localPosition().x, r.x);
        EXPECT_FLOAT_EQ(item->transform().localPosition().y, r.y);
        EXPECT_EQ(Text(item->object(), "m_TotalDamageText"), r.damage);
        EXPECT_EQ(Text(item->object(), "m_RankingText"), r.rank);
        EXPECT_EQ(ui::Shown(item->m_ComboBuffObj), r.combo);
    }
    EXPECT_EQ(Text(week->rows()[0].get()->object(), "m_ComboBuffObj/m_ComboCtnText"), "2");
    EXPECT_TRUE(week->rows()[0].get()->bSelect());
    // The item's own flag and the screen's pointer must name the same row, here without any tap.
    EXPECT_EQ(week->selected(), week->rows()[0].get());
    ASSERT_TRUE(Tap(week->rows()[4].get()->m_BtnSelect.get()->object()));
    EXPECT_EQ(week->selected(), week->rows()[4].get());
    // Selection is exclusive: tapping row 4 has to release row 0.
    EXPECT_FALSE(week->rows()[0].get()->bSelect());
    EXPECT_TRUE(ui::Shown(week->rows()[4].get()->m_SelectObj));

    // The selected boss's weekly rewards: ranks 1-4, 5-19 and 20 on (24642's rows).
    ASSERT_TRUE(Tap(week->rows()[1].get()->m_BtnSelect.get()->object()));
    ASSERT_TRUE(Click("m_RankRewardBtn"));
    ASSERT_TRUE(RunUntil([] { return Top<GuildBossWeekRankReward>() != nullptr; }, 50));
    Step(3);
    GuildBossWeekRankReward* rewards = Top<GuildBossWeekRankReward>();
    EXPECT_EQ(LabelText("m_BossName"), "Lair 1-2");
    ASSERT_EQ(rewards->rows().size(), 3u);
    std::vector<std::string> ranks;
    for (const auto& ref : rewards->rows()) ranks.push_back(Text(ref.get()->object(), "m_RankingText"));
    EXPECT_EQ(ranks, (std::vector<std::string>{"1  ~  4", "5  ~  19", "20~"}));
    EXPECT_EQ(Text(rewards->rows()[0].get()->object(), "m_ItemCount0"), "1000");
    EXPECT_EQ(LabelText("m_titleText1"), "Black coins");
    EXPECT_EQ(LabelText("m_titleText2"), "Gold");
    // Two kinds of reward fill two titles, and the unused third one is hidden.
    EXPECT_FALSE(Visible("m_titleText3"));
    ASSERT_TRUE(Click("m_closeBtn"));
    // The reward screen closes back onto the weekly standing, which needs its own back button to
    // reach the lobby.
    ASSERT_TRUE(RunUntil([] { return Top<GuildBossWeekRankInfo>() != nullptr; }, 50));
    ASSERT_TRUE(Click("m_BackBtn"));
    ASSERT_TRUE(RunUntil([] { return Lobby() != nullptr; }, 50));

    // The ranking button opens the ranking screen on the selected boss's weekly board (24643's).
    OpenWeek();
    ASSERT_FALSE(HasFatalFailure());
    // Fetched again, since the earlier pointer belongs to the screen that was closed above.
    week = Top<GuildBossWeekRankInfo>();
    ASSERT_TRUE(Tap(week->rows()[2].get()->m_BtnSelect.get()->object()));
    ASSERT_TRUE(Click("m_RankInfoBtn"));
    ASSERT_TRUE(RunUntil([] { return Top<UI_Ranking>() != nullptr; }, 50));
    // The third row leads to the third boss tab, so the tab follows the selection and not the
    // default first row.
    EXPECT_EQ(Top<UI_Ranking>()->currentSmallTab(), RankingSmallTabType::GuildBossWeekReward3);
}

TEST_F(GuildRaidStandings, ASeventhBossOpensAThirdColumnAndAWeekPastItsEndClosesTheScreen) {
    LogInAt("15:00:00", {{"BldAlcRaidJoinInfo", R"({"Data": {"ResultCode": 0, "RaidWeekBossEndDate": "2026-12-25 15:05:00",
        "RaidInfoLst": {"Data": [[24641, 1, 5, 1, 9]]}}})"}});
    ASSERT_FALSE(HasFatalFailure());
    GuildRaidTableData seventh(24647);
    seventh.BossMonIdx = 640;
    // Added before the lobby and the standing open, so that the list is built with the extra boss.
    TableDataManager::instance().Dic_GuildRaidTableData.set(24647, seventh);
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    OpenWeek();
    ASSERT_FALSE(HasFatalFailure());
    GuildBossWeekRankInfo* week = Top<GuildBossWeekRankInfo>();
    ASSERT_EQ(week->rows().size(), 7u);
    // Seven bosses need a third column for the last one: 3 * 350 + 5 = 1055, and row 6 sits at x =
    // -175 + 2 * 350 = 525.
    EXPECT_FLOAT_EQ(week->scrollArea()->contentHeight, 350.f * 3 + 5.f);
    EXPECT_FLOAT_EQ(week->rows()[6].get()->transform().localPosition().x, 525.f);
    EXPECT_FALSE(ui::Shown(week->rows()[0].get()->m_ComboBuffObj)) << "a combo of 1 shows no mark";
    // Six minutes take the clock from 15:00 to 15:06, past the end at 15:05 given in the reply.
    // The screen then has to close with no click.
    eng::Clock::instance().advance(eng::TimeSpan(0, 0, 6, 0));
    ASSERT_TRUE(RunUntil([] { return Lobby() != nullptr; }, 100));
}

}  // namespace
