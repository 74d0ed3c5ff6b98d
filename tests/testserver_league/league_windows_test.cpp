// The league's small screens played by taps against the local server, opened from the main screen
// (109): the league-change popup (117) after a failed series or a dropped league, shown once; the
// battle records (113) asked once per screen; the rules (110) with the rule text and the floors;
// the rewards (114) by rank and by league, with a stone's options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modes/arena/screens/RankBattleWindows.h"
#include "modes/league/screens/ColosseumOfBloodReward.h"
#include "modes/league/screens/ColosseumOfBloodWindows.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "testserver_league/LeagueFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;
using S = BattleState;

// The mark layouts under an anchor, by their layout path.
std::vector<std::string> Marks(const eng::Ref<eng::Object>& anchor) {
    // An anchor that is gone gives an empty list. Comparing the whole list with a single path
    // therefore also proves that exactly one mark hangs there.
    std::vector<std::string> out;
    if (eng::Object* a = anchor.get())
        for (const eng::Object* mark : a->children()) out.emplace_back(tk::Layouts::PathOf(mark));
    return out;
}

}  // namespace

// Fixture for the small windows, and the base of the reward tests, which inherit its set-up.
class LeagueWindows : public LeagueE2E {
protected:
    void SetUp() override {
        LeagueE2E::SetUp();
        // The pending league changes live in this singleton, so a change left by another test
        // could otherwise raise the popup here.
        ColosseumOfBloodManager::instance().reset();
    }
    // A league fight ended as the server answers it, from the entry's state.
    void EndFight(const JsonValue& enter, bool win, const std::string& endReply) {
        // The reply has to be in place before Enter() asks for it; its flags decide whether the
        // coming fight belongs to a promotion series.
        Serve("BloodsEnter", EnterReply(enter));
        Enter();
        League().SetRivalData({{"PtnID", 3107}, {"PtnSerIdx", 1}});
        Serve("BloodsCombatEnd", endReply);
        // Set by hand in place of a played battle, so that EndBattle finds the state a finished
        // league fight leaves.
        BattleManager::instance().battleState = S::ColosseumOfBloodBattleResult;
        League().EndBattle(win);
        // The reply brings the league change that the popup shows later, so the caller must not go
        // on before it has arrived.
        ASSERT_TRUE(Answered(NetRequest::BloodsCombatEnd));
        // Clears the screens, so the caller's next opening of the league starts from none.
        UI().release_UI();
        Step(2);
    }
    static ColosseumOfBloodLeagueResult* Popup() { return dynamic_cast<ColosseumOfBloodLeagueResult*>(UI().NowUiBase()); }
    // Leagues count from 1 and the mark layouts from 0: league 3 has the path ending in 2.
    static std::string MarkPath(int league) { return std::string(ColosseumOfBloodManager::kRankMarkPath) + std::to_string(league - 1); }
};

TEST_F(LeagueWindows, TheLeagueChangePopupShowsOncePerChange) {
    LogInLevel40();
    // One fight and the popup it must lead to. The before and after fields are league numbers;
    // score is compared unless the league goes up.
    struct Case {
        const char* name;
        JsonValue enter;
        bool win;
        std::string end;
        bool change, fail, up, down;
        int before, after;
        std::string score;
    };
    // Both series cases get the same end reply. What tells failure from promotion is the series
    // state in the entry reply together with the win passed to EndBattle. The failed series stays
    // in league 3, the drop goes from 3 to 2, the won series from 3 to 4.
    const Case cases[] = {
        {"a failed series", {{"BldClsUpFlg", true}, {"BldClsWin", {2, 1, 0}}}, false, LeagueFile("BloodsCombatEnd.json"), false,
         true, false, false, 3, 3, ""},
        {"a drop from league 3", {}, false, LeagueFile("variants/BloodsCombatEnd_down.json"), true, false, false, true, 3, 2,
         "Score 120"},
        {"a won series", {{"BldClsUpFlg", true}, {"BldClsWin", {1, 2, 0}}}, true, LeagueFile("BloodsCombatEnd.json"), true, false,
         true, false, 3, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndFight(c.enter, c.win, c.end);
        Serve("BloodsEnter", EnterReply(c.enter));
        OpenLeague();
        // OpenLeague normally ends on the main screen; with a change pending, the popup has to lie
        // on top. Popup() would be null otherwise, hence the ASSERT.
        ASSERT_TRUE(OnTop(K::ColosseumOfBloodLeagueResult));
        ColosseumOfBloodLeagueResult* popup = Popup();
        EXPECT_EQ(ui::Shown(popup->LeagueChangeObj), c.change);
        EXPECT_EQ(ui::Shown(popup->LeagueFailObj), c.fail);
        EXPECT_EQ(ui::Shown(popup->UpArrow), c.up);
        EXPECT_EQ(ui::Shown(popup->DownArrow), c.down);
        EXPECT_EQ(Marks(popup->BeforeMarkTr), std::vector<std::string>{MarkPath(c.before)});
        EXPECT_EQ(Marks(popup->AfterMarkTr), std::vector<std::string>{MarkPath(c.after)});
        EXPECT_EQ(LabelText("TxtBeforeName"), ColosseumOfBloodManager::LeagueName(c.before));
        EXPECT_EQ(LabelText("TxtAfterName"), ColosseumOfBloodManager::LeagueName(c.after));
        // A promotion leaves the score label unchecked; its empty score in the table is not an
        // expectation.
        if (!c.up) {
            EXPECT_EQ(LabelText("TxtScore"), c.score);
        }
        // The pending change is used up as soon as the popup is shown, not when it is closed. That
        // is why the second opening below stays on the main screen.
        EXPECT_FALSE(League().LeagueUpFail() || League().LeagueUpSuccess() || League().ClsDown() != 0 || League().ClsP() != 0);

        // Closed, then the main screen brought in again: no popup.
        ASSERT_TRUE(Tap(TopPart("BtnClose")));
        Step(2);
        ASSERT_TRUE(OnTop(K::ColosseumOfBlood));
        UI().release_UI();
        OpenLeague();
        EXPECT_TRUE(OnTop(K::ColosseumOfBlood));
        // Leaves no screen open for the next case's fight.
        UI().release_UI();
        Step(2);
    }
}

TEST_F(LeagueWindows, TheRecordsAreAskedOnceAndShowTheChangeArrows) {
    LogInLevel40();
    OpenLeague();
    // Created before the tap, because the message about the bad row is logged while the reply is
    // read.
    platform::LogCapture log;
    ASSERT_TRUE(Tap(TopPart("BtnRecord")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ColosseumOfBloodBattleHistory); }));
    ASSERT_TRUE(Answered(NetRequest::BloodsCombatRecords));
    Step(2);
    auto* screen = dynamic_cast<ColosseumOfBloodBattleHistory*>(UI().NowUiBase());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(log.containsSubstr("time is no time")) << "the row with a bad time is skipped";
    // Checked before the loop, which indexes four rows.
    ASSERT_EQ(screen->rows.size(), 4u);
    // A row takes 120 and the list 10 more: four rows make 490, and the empty list at the end of
    // this test makes 10.
    EXPECT_EQ(screen->HistoryScroll.get()->contentHeight, 120.f * 4 + 10.f);
    // What one record must show. Mirrored means the arrow is flipped by a negative vertical scale.
    struct Row {
        const char* name;
        const char* result;
        const char* arrow;
        bool mirrored;
        std::string points;  // empty: hidden
    };
    // A gain shows CommonIcon_22 flipped, a loss CommonIcon_21 upright with its minus sign in the
    // text, and no change a dash with the points hidden. The arrow follows the points, not the
    // result: Mira and Halden share a result sprite but not an arrow.
    const Row rows[] = {{"Vesna", "ImageText_244", "CommonIcon_22", true, "12"},
                        {"Mira", "ImageText_245", "CommonIcon_21", false, "-8"},
                        {"Halden", "ImageText_245", "CommonIcon_Minus", false, ""},
                        {"Stranger", "ImageText_244", "CommonIcon_22", true, "10"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].name);
        ColosseumBattleHistory_Obj* row = screen->rows[i].get();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->TxtNickName.get()->text(), rows[i].name);
        EXPECT_EQ(row->SprResult.get()->spriteName(), rows[i].result);
        EXPECT_EQ(row->SprArrow.get()->spriteName(), rows[i].arrow);
        EXPECT_EQ(row->SprArrow.get()->transform().localScale().y < 0.f, rows[i].mirrored);
        EXPECT_EQ(ui::Shown(row->TxtPoint), !rows[i].points.empty());
        if (!rows[i].points.empty()) {
            EXPECT_EQ(row->TxtPoint.get()->text(), rows[i].points);
        }
        // The wording of the time is left open; a label that stayed empty would fail.
        EXPECT_FALSE(row->TxtTime.get()->text().empty());
    }
    EXPECT_EQ(screen->rows[0].get()->TxtServerName.get()->text(), NetManager::instance().ServerName(1));
    // Without this, an empty name on both sides would let the check above pass.
    EXPECT_FALSE(NetManager::instance().ServerName(1).empty());
    EXPECT_EQ(screen->rows[3].get()->TxtServerName.get()->text(), "") << "server 77 is in no list";

    // Shown again, the screen asks no more; a new one asks again, and an empty list is empty.
    screen->BringIn();
    Step(5);
    // Still one request after the second showing: the rows on hand are kept.
    EXPECT_EQ(server->requests("BloodsCombatRecords").size(), 1u);
    ASSERT_TRUE(Tap(TopPart("BtnClose")));
    Serve("BloodsCombatRecords", Reply({{"BldsHis", JsonValue::array()}}));
    ASSERT_TRUE(Tap(TopPart("BtnRecord")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ColosseumOfBloodBattleHistory); }));
    ASSERT_TRUE(Answered(NetRequest::BloodsCombatRecords));
    Step(2);
    // The earlier pointer belonged to the screen that was closed, so the new one has to be
    // fetched.
    screen = dynamic_cast<ColosseumOfBloodBattleHistory*>(UI().NowUiBase());
    ASSERT_TRUE(screen);
    EXPECT_EQ(server->requests("BloodsCombatRecords").size(), 2u);
    EXPECT_TRUE(screen->rows.empty());
    EXPECT_EQ(screen->HistoryScroll.get()->contentHeight, 10.f);
}

TEST_F(LeagueWindows, TheRulesShowTheTextAndTheFloorsOnTabZero) {
    LogInLevel40();
    OpenLeague();
    ASSERT_TRUE(Tap(TopPart("BtnRule")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ColosseumOfBloodRule); }));
    Step(2);
    auto* rule = dynamic_cast<ColosseumOfBloodRule*>(UI().NowUiBase());
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->m_CurrentTab, 0);
    EXPECT_TRUE(Visible("Tab0"));
    EXPECT_FALSE(Visible("Tab1"));
    // With rfind, a search limited to position 0 tests how the text begins, so the rest of the
    // rules may change freely.
    EXPECT_EQ(LabelText("Tab0/RuleScroll/Content/TxtRule").rfind("Fight players of every server", 0), 0u);
    EXPECT_GT(rule->RuleScroll.get()->contentHeight, 0.f);
    // The open tab's caption is black and the other's white.
    EXPECT_EQ(rule->TxtTabs[0].get()->color(), eng::Color::black());
    EXPECT_EQ(rule->TxtTabs[1].get()->color(), eng::Color::white());

    ASSERT_TRUE(Tap(TopPart("BtnTab1")));
    EXPECT_TRUE(Visible("Tab1"));
    EXPECT_FALSE(Visible("Tab0"));
    // Six floors of 67 each give the scroll height of 402 checked next.
    ASSERT_EQ(rule->floorRows.size(), 6u);
    EXPECT_EQ(rule->FloorScroll.get()->contentHeight, 67.f * 6);
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        RankBattleRankFloor_Obj* row = rule->floorRows[k].get();
        EXPECT_EQ(ui::Shown(row->m_BackLite), k != 0) << "every floor lit but the first";
        EXPECT_EQ(row->m_RankTrans.get()->childCount(), k == 5 ? 0 : 1) << "the last floor's mark name is no digit";
    }
    EXPECT_EQ(rule->floorRows[0].get()->m_RankFloor.get()->text(), "Master");
    EXPECT_EQ(rule->floorRows[0].get()->m_Distribution.get()->text(), "top 1%");

    // Every showing starts on tab 0.
    rule->BringIn();
    Step(2);
    EXPECT_EQ(rule->m_CurrentTab, 0);
    EXPECT_TRUE(Visible("Tab0"));
    // Still six: showing the screen again must not add the floors a second time.
    EXPECT_EQ(rule->floorRows.size(), 6u);
}

class LeagueRewards : public LeagueWindows {
protected:
    // The reward screen opened from 109 on these tables (rows as the reference data holds them).
    ColosseumOfBloodReward* OpenRewards(const JsonValue& monthly, const JsonValue& weekly) {
        // Both tables are loaded before the screen is added, because it builds its rows from them.
        // The checks are EXPECT_ since ASSERT_ cannot be used in a function that returns a value;
        // callers test the returned pointer, which is null if another screen is on top.
        TableDataManager& tables = TableDataManager::instance();
        EXPECT_TRUE(tables.load_ColosseumOfBloodMonthReward(monthly));
        EXPECT_TRUE(tables.load_ColosseumOfBloodWeekReward(weekly));
        UI().addUIMenu(K::ColosseumOfBloodReward);
        Step(2);
        return dynamic_cast<ColosseumOfBloodReward*>(UI().NowUiBase());
    }
    // A row names its rank either by a sprite or by a text. This returns whichever is on show, so
    // one list of expected labels can cover both.
    static std::string Label(const ColosseumOfBloodMonthReward_Obj& row) {
        return ui::Shown(row.SprRank) ? row.SprRank.get()->spriteName() : row.TxtRank.get()->text();
    }
};

TEST_F(LeagueRewards, MonthlyRanksAndWeeklyLeaguesAreLabelledAndTopLeagueFirst) {
    LogInLevel40();
    OpenLeague();
    // A row starts with the first rank it covers, and its range ends just before the next row's.
    // Rank 4 is followed by 11, hence "4  ~  10". Numbers above 1000 are percentages: 1005 reads
    // as 5%. The last row has no successor and stays open, "10%~".
    const JsonValue monthly = {{1, 2, 0, 100}, {2, 2, 0, 90}, {3, 2, 0, 80}, {4, 2, 0, 70}, {11, 2, 0, 60}, {1005, 2, 0, 50},
                               {1010, 2, 0, 40}};
    JsonValue weekly = JsonValue::array();
    // Seven rows with counts 10 to 70, one more than there are leagues, so the extra row's 70 must
    // not turn up anywhere.
    for (int rank = 1; rank <= 7; ++rank) weekly.push_back({rank, 2, 0, 10 * rank});
    ColosseumOfBloodReward* screen = OpenRewards(monthly, weekly);
    ASSERT_TRUE(screen);
    EXPECT_EQ(LabelText("TxtTitle"), TextData::CounterAttackUIText.get(26));
    EXPECT_TRUE(Visible("Tab0"));
    EXPECT_FALSE(Visible("Tab1"));

    // 1004 is not below 1000, so 11's range ends at 1005 itself, and 1005's at 1010.
    const std::vector<std::string> labels = {"CommonIcon_43", "CommonIcon_44", "CommonIcon_45", "4  ~  10", "11  ~  5%",
                                             "5%  ~  10%", "10%~"};
    ASSERT_EQ(screen->rows[0].size(), labels.size());
    for (size_t k = 0; k < labels.size(); ++k) {
        SCOPED_TRACE(k);
        const ColosseumOfBloodMonthReward_Obj& row = *screen->rows[0][k].get();
        EXPECT_EQ(Label(row), labels[k]);
        // Rows go down in steps of 76 from 130: the third one, k = 2, lies at -22.
        EXPECT_EQ(row.transform().localPosition().y, 130.f - 76.f * float(k));
        // Every second row has the lit background, starting with the first, and the monthly tab
        // uses its own sprite for it.
        EXPECT_EQ(ui::Shown(row.SprMonthLite), k % 2 == 0);
        EXPECT_FALSE(ui::Shown(row.SprWeekLite));
    }
    // Seven rows of 76 and a margin of 69 make 601.
    EXPECT_EQ(screen->Scrolls[0].get()->contentHeight, 76.f * 7 + 69.f);

    // Seven weekly rows show six, the top league first with the sixth row's rewards.
    ASSERT_TRUE(Tap(TopPart("BtnTab1")));
    EXPECT_TRUE(Visible("Tab1"));
    EXPECT_EQ(LabelText("TxtTitle"), TextData::CounterAttackUIText.get(27));
    ASSERT_EQ(screen->rows[1].size(), 6u);
    const char* leagues[] = {"Master", "Diamond", "Platinum", "Gold", "Silver", "Bronze"};
    for (size_t d = 0; d < 6; ++d) {
        SCOPED_TRACE(d);
        const ColosseumOfBloodMonthReward_Obj& row = *screen->rows[1][d].get();
        EXPECT_EQ(Label(row), leagues[d]);
        // The order is reversed: Master, d = 0, shows 60 from the sixth row, and Bronze, d = 5,
        // shows 10 from the first.
        EXPECT_EQ(row.TxtCounts[0].get()->text(), std::to_string(10 * (6 - int(d))));
        EXPECT_EQ(ui::Shown(row.SprWeekLite), d % 2 == 0);
    }
}

TEST_F(LeagueRewards, AStoneRewardShowsItsOptionsRedFromEightyPerCent) {
    LogInLevel40();
    OpenLeague();
    // Grade 3 with options 1 and 2 (values 15 to 45: red from 39) worth 39 and 38.
    const int32_t stone = (3 << 8) | (1 << 4) | 2;
    // Both numbers are packed. In the stone, 3 lies above bit 8, option 1 in bits 4 to 7 and
    // option 2 in the lowest four; the values hold 39 above bit 16 and 38 below. Red starts at 80%
    // of the span: 15 + 0.8 * (45 - 15) = 39, so the pair lies on either side of the limit.
    const int64_t values = (int64_t(39) << 16) | 38;
    // After the rank come rewards in groups of three. In a stone's group, the packed stone and its
    // values take the second and third places.
    const JsonValue monthly = {{1, 2, 0, 10, 1, 0, 100, 3, 0, 5, 78, stone, values},  // the fourth of four: stone slot 1
                               {2, 0, 0, 0},                                          // no reward: no row, no place
                               {3, 2, 0, 10, 78, stone, values, 3, 0, 5},             // the second of three: slot 0
                               {4, 2, 0, 10, 78, 0, 0}};                              // grade 0: nothing drawn
    ColosseumOfBloodReward* screen = OpenRewards(monthly, JsonValue::array());
    ASSERT_TRUE(screen);
    // Four table rows give three on screen, because rank 2 has no reward.
    ASSERT_EQ(screen->rows[0].size(), 3u);
    const ColosseumOfBloodMonthReward_Obj& fourth = *screen->rows[0][0].get();
    EXPECT_TRUE(ui::Shown(fourth.AlchemyInfoObj));
    // There are two stone frames, and this stone belongs in the second. The ordinary icon of the
    // fourth reward is hidden in its favour, as checked below.
    EXPECT_TRUE(ui::Shown(fourth.SprBorders[1]));
    EXPECT_FALSE(ui::Shown(fourth.SprBorders[0]));
    EXPECT_EQ(fourth.SprBorders[1].get()->spriteName(), "Item_floatstone_3");
    EXPECT_EQ(fourth.SprBorderBacks[1].get()->spriteName(), "Item_3_back");
    EXPECT_FALSE(ui::Shown(fourth.SprItems[3]));
    // A stone frame has two options, so frame 1 uses entries 2 and 3, and frame 0 entries 0 and 1.
    EXPECT_EQ(fourth.SprOptions[2].get()->spriteName(), "Alchemy_option_1");
    EXPECT_EQ(fourth.TxtOptions[2].get()->text(), "<color=#ff0000>39</color>");
    EXPECT_EQ(fourth.TxtOptions[3].get()->text(), "<color=#ffffff>38</color>");
    EXPECT_EQ(fourth.TxtCounts[1].get()->text(), "100");

    const ColosseumOfBloodMonthReward_Obj& second = *screen->rows[0][1].get();
    // Rank 3 moves up to the place right below the first row, at 54, yet keeps the sprite of its
    // own rank.
    EXPECT_EQ(second.transform().localPosition().y, 130.f - 76.f);
    EXPECT_EQ(second.SprRank.get()->spriteName(), "CommonIcon_45");
    EXPECT_TRUE(ui::Shown(second.SprBorders[0]));
    EXPECT_FALSE(ui::Shown(second.SprBorders[1]));
    EXPECT_EQ(second.TxtOptions[0].get()->text(), "<color=#ff0000>39</color>");

    // A stone of grade 0 is left out without taking the row with it: the row exists, but its stone
    // panel stays hidden.
    const ColosseumOfBloodMonthReward_Obj& none = *screen->rows[0][2].get();
    EXPECT_FALSE(ui::Shown(none.AlchemyInfoObj));
}
