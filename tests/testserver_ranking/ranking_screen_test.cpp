// The ranking screen played by taps and drags against the local server: where it opens, how its
// tabs take taps and ask for boards, how its few rows follow a scroll of a hundred entries, what
// a row shows, and the rival card a row opens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "modes/arena/screens/RankBattleEnemyInfo.h"
#include "modes/arena/screens/UI_RankAlchemyInfo.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "test_support/LeagueLists.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "testserver_ranking/RankingFixture.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

using S = RankingSmallTabType;

// A missing row, node or label yields the marker "<no path>" with the path in it, so a failed
// comparison names what was not found, and an empty label ("") stays distinct from an absent one.
std::string Text(eng::Object* row, const std::string& path) {
    eng::Object* o = row ? row->Find(path) : nullptr;
    auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
    return mesh ? mesh->text() : "<no " + path + ">";
}
// Uses activeInHierarchy, so a node under a hidden parent counts as hidden even if its own flag is
// set. A null row or a path that is not found also gives false, so an EXPECT_FALSE holds for a
// path that does not exist; check a new path with a true case too.
bool Shows(eng::Object* row, const std::string& path) {
    eng::Object* o = row ? row->Find(path) : nullptr;
    return o && o->activeInHierarchy();
}

}  // namespace

class RankingScreen : public RankingE2E {
protected:
    // Counts what the server has recorded since its last clearRequests(), so a test that wants the
    // requests of one action clears first.
    size_t Sent(const char* name) const { return server->requests(name).size(); }
};

TEST_F(RankingScreen, TheArenasTopHundredButtonOpensTheLiveBoard) {
    LogIn();
    Enter();
    UI().Dismiss_UI();
    UI().addUIMenu(UI_InfoType::RankBattle_Main);
    Step(2);
    ASSERT_TRUE(Click("m_Btn_Top100"));
    // The lambda tests Ranking() first because the screen may not exist yet while the frames run.
    // scrollMoves() then serves as the sign that the board has arrived and is longer than the
    // view. The reference taken next depends on this wait having succeeded.
    ASSERT_TRUE(RunUntil([] { return Ranking() && Ranking()->scrollMoves(); }, 2000));
    UI_Ranking& s = *Ranking();
    EXPECT_EQ(s.currentTab(), RankingTabType::RankBattle);
    EXPECT_EQ(s.currentSmallTab(), S::RealTimeRanking);
    EXPECT_EQ(Sent("RnRkLiveLst"), 1u);
    // The top bar names this screen, not the arena it came from.
    EXPECT_EQ(UI().object()->Find("TopUI/LeftMenuTitle/MenuTitle")->GetComponent<tk::TextMesh>()->text(),
              "Ranking");
    // The own row first, framed, without a detail button; the next player with one.
    RankingList_Obj* own = RowShowing(s, 0);
    ASSERT_TRUE(own);
    EXPECT_EQ(Text(own->object(), "m_RankingDataObj/m_UserNickName"), "Tester");
    EXPECT_TRUE(Shows(own->object(), "m_MyRankBorder"));
    EXPECT_FALSE(Shows(own->object(), "m_RankingDataObj/m_userDetailBtn"));
    RankingList_Obj* first = RowShowing(s, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(Text(first->object(), "m_RankingDataObj/m_UserNickName"), "Brena1");
    EXPECT_FALSE(Shows(first->object(), "m_MyRankBorder"));
    EXPECT_TRUE(Shows(first->object(), "m_RankingDataObj/m_userDetailBtn"));
    EXPECT_EQ(Text(first->object(), "m_UserSubText"), "2990");
}

TEST_F(RankingScreen, ItOpensOnTheBoardItsOpenerChose) {
    LogIn();
    struct Case {
        int32_t link, stage;
        S small;
        const char* request;
    };
    // Each case gives the opener's link and stage, the small tab expected and the request it must
    // send. The last cases of a kind cover the fallbacks: stage 24643 opens the third guild boss
    // tab, the unknown stage 99999 opens the first, and link 9 ends on the same live board as link
    // 0.
    const Case cases[] = {
        {0, 0, S::RealTimeRanking, "RnRkLiveLst"},
        {1, 0, S::RankBattle15RealTime, "RnRk15LiveLst"},
        {2, 0, S::AllPower, "MonFPPkLst"},
        {3, 0, S::GuildBattle, "BldAlcRank"},
        {4, 24643, S::GuildBossWeekReward3, "BldAlcRaidWeekRkLst"},
        {4, 99999, S::GuildBossWeekReward1, "BldAlcRaidWeekRkLst"},
        {5, 0, S::WorldBossRealTime, "WorldBossRkLst"},
        {9, 0, S::RealTimeRanking, "RnRkLiveLst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("link " + std::to_string(c.link));
        // Makes the cached boards count as stale. Link 9 returns to the live board that link 0
        // already fetched, and a board still fresh in the cache would be shown without the one
        // request expected below.
        Arena().removeBattleTimeKey();
        server->clearRequests();
        UI_Ranking* s = OpenRanking({RankingTabType(c.link), c.stage});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->currentSmallTab(), c.small);
        EXPECT_EQ(s->currentTab(), UI_Ranking::MainTabOf(c.small));
        ASSERT_EQ(Sent(c.request), 1u);
        if (c.small >= S::GuildBossWeekReward1 && c.small <= S::GuildBossWeekReward6) {
            // The guild boss tabs are numbered from 8, so the tab number less 8 indexes the stage
            // list: GuildBossWeekReward3 is 10 and must ask for entry 2. For stage 99999 this
            // shows that the request carries the first stage, not the unknown one.
            EXPECT_EQ(Payloads(c.request)[0].value("StgIdx", 0), kGuildBossStages[int(c.small) - 8]);
        }
        EXPECT_TRUE(s->rowScroll()->object()->activeSelf());
    }
    // Opened on the guild battle board, the guild main tab's own button later shows guild power.
    UI_Ranking* s = OpenRanking({RankingTabType::Guild});
    ASSERT_TRUE(s);
    // Leaves the guild tab first, because a tap on the main tab already open changes nothing.
    // Coming back then shows the tab's default board and not the one the opener had picked.
    ASSERT_TRUE(TapTab(MainTab(0)));
    ASSERT_TRUE(TapTab(MainTab(3)));
    EXPECT_EQ(s->currentSmallTab(), S::GuildPower);
}

TEST_F(RankingScreen, TabsAskOnceAndOnlyForAStraightTap) {
    LogIn();
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    // The current tabs again: nothing asked, nothing changed.
    server->clearRequests();
    ASSERT_TRUE(Tap(SubTab(0)));
    // Gives a wrongly sent request some frames to show up; checked right after the tap, the empty
    // request list would prove little.
    Step(10);
    ASSERT_TRUE(Tap(MainTab(0)));
    Step(10);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(s->currentSmallTab(), S::RealTimeRanking);
    // A finger that slides 25 px sideways keeps the tab; one that slides 25 px down switches it.
    SlideTap(SubTab(1), 25.f, 0.f);
    EXPECT_EQ(s->currentSmallTab(), S::RealTimeRanking);
    EXPECT_TRUE(server->requests().empty());
    SlideTap(SubTab(1), 0.f, 25.f);
    EXPECT_EQ(s->currentSmallTab(), S::TOP100);
    ASSERT_TRUE(RunUntil([&] { return s->scrollMoves(); }, 2000));
    EXPECT_EQ(Sent("RnRkLst"), 1u);
    // Every main tab in turn shows its default board.
    const std::pair<int, S> mains[] = {{1, S::RankBattle15RealTime}, {2, S::AllPower}, {3, S::GuildPower},
                                       {4, S::GuildBossWeekReward1}, {5, S::WorldBossRealTime}};
    // Starts at main tab 1 because tab 0 is open, so each tap here is a real change of tab.
    for (const auto& [main, small] : mains) {
        ASSERT_TRUE(TapTab(MainTab(main))) << main;
        EXPECT_EQ(s->currentSmallTab(), small);
        // SubTab takes the small tab's number, which runs on across all the main tabs; it is not a
        // position inside the open one. Number 0 belongs to the first main tab, which stays closed
        // during the whole loop.
        EXPECT_TRUE(SubTab(int(small))->activeInHierarchy());
        // The closed tabs' boards are folded away.
        EXPECT_FALSE(SubTab(0)->activeInHierarchy());
    }
    // Counted since the clear at the start of the test, so this also covers the taps on the
    // earlier main tabs: none of them asked for the world boss board.
    EXPECT_EQ(Sent("WorldBossRkLst"), 1u);
    ASSERT_TRUE(TapTab(SubTab(15)));
    EXPECT_EQ(Sent("WorldBossLstRkLst"), 1u);
}

TEST_F(RankingScreen, ABoardFetchedAMinuteAgoIsShownWithoutAsking) {
    LogIn();
    // The age of a cached board is measured on this clock. Holding it at the present moment leaves
    // advanceSeconds as the only thing that ages a board, however long the frames take to run.
    eng::Clock::instance().setFixed(eng::Clock::instance().Now());
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    ASSERT_TRUE(TapTab(SubTab(1)));
    eng::Clock::instance().advanceSeconds(60);
    server->clearRequests();
    ASSERT_TRUE(TapTab(SubTab(0)));
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(Text(RowShowing(*s, 0)->object(), "m_RankingDataObj/m_UserNickName"), "Tester");
    // Past its two minutes the live board is asked for again.
    ASSERT_TRUE(TapTab(SubTab(1)));
    // The live board was fetched at second 0 and shown from the cache at second 60; this brings it
    // to 121, just past its 120. Showing it from the cache must not renew its age, or it would now
    // count as 61 seconds old and nothing would be asked.
    eng::Clock::instance().advanceSeconds(61);
    ASSERT_TRUE(TapTab(SubTab(0)));
    EXPECT_EQ(Sent("RnRkLiveLst"), 1u);
    // The clock is shared by the whole program, so it is set running again for whatever follows.
    eng::Clock::instance().reset();
}

TEST_F(RankingScreen, AFewRowsFollowAScrollOfAHundred) {
    LogIn();
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    // The numbers fit together: a row takes 140, so 560 shows four rows and the pool holds two
    // more. The content is 100 x 140 + 30 = 14030, which leaves 14030 - 560 = 13470 as the
    // furthest scroll position.
    ASSERT_EQ(s->rowScroll()->visibleLength(), 560.f);
    EXPECT_EQ(s->poolSize(), 6);
    EXPECT_EQ(s->rowScroll()->contentHeight, 14030.f);
    const auto& board = *Arena().getRankList(RankingTabType::RankBattle, S::RealTimeRanking);
    // After every step each pool row draws a distinct index at its place, with that index's entry.
    std::vector<int32_t> drawnAt94;
    // A flag instead of an expectation inside the lambda: the check runs at every step of a long
    // drag, and one fault would otherwise be reported again and again.
    bool broken = false;
    auto check = [&] {
        std::set<int32_t> indices;
        for (const auto& r : s->rows()) {
            const RankingList_Obj& row = *r.get();
            indices.insert(row.ListIndex);
            // Row 0 sits at 190 and each further index 140 lower, so index 1 is at 50 and index 96
            // at -13250. These are whole numbers a float holds exactly, so comparing without a
            // tolerance is sound.
            if (row.object()->transform().localPosition().y != 190.f - 140.f * float(row.ListIndex)) broken = true;
            if (row.data() != board[size_t(row.ListIndex)]) broken = true;
        }
        // The set drops duplicates: if two pool rows drew the same index, only five would remain.
        if (indices.size() != 6u) broken = true;
        // Notes, in pool order, which row drew which index when the window first reached 94. It is
        // taken once, so the later steps can be compared with it.
        if (s->firstVisibleIndex() == 94 && drawnAt94.empty())
            for (const auto& r : s->rows()) drawnAt94.push_back(r.get()->ListIndex);
    };
    DragList(*s, 20000.f, 35.f, check);
    EXPECT_FALSE(broken);
    EXPECT_EQ(s->rowScroll()->scrollPos(), 13470.f);  // now index 96: the last two steps moved nothing
    // The scroll position alone gives 13470 / 140, so index 96, but six rows starting there would
    // run past entry 99. The first index is therefore held at 100 - 6 = 94.
    EXPECT_EQ(s->firstVisibleIndex(), 94);
    ASSERT_EQ(drawnAt94.size(), 6u);
    std::vector<int32_t> now;
    for (const auto& r : s->rows()) now.push_back(r.get()->ListIndex);
    // Compared as vectors in pool order, so two rows that merely swapped their entries during the
    // last steps would fail here. The set below then checks which indices are drawn, whatever the
    // order.
    EXPECT_EQ(now, drawnAt94);
    EXPECT_EQ(std::set<int32_t>(now.begin(), now.end()), (std::set<int32_t>{94, 95, 96, 97, 98, 99}));
    // Back up to the top: the first six again.
    s->rowScroll()->SetScroll(0.f);
    Step(1);
    std::set<int32_t> top;
    for (const auto& r : s->rows()) top.insert(r.get()->ListIndex);
    EXPECT_EQ(top, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    check();
    EXPECT_FALSE(broken);
}

TEST_F(RankingScreen, ABoardOfThreeRowsNeverMovesARow) {
    LogIn();
    Serve("RnRkLiveLst", R"({"Data": {"ResultCode": 0, "MyRk": 2, "RnRkLst": {"Data": [
        [1, 3001, 5, "A", 0, 1, 1, 30], [2, 1001, 14, "Tester", 0, 1, 1, 20], [3, 3003, 5, "C", 0, 1, 1, 10]]}}})");
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    int shown = 0;
    for (const auto& r : s->rows()) shown += r.get()->object()->activeSelf() ? 1 : 0;
    // The player's own entry is already in the served list, so it adds no fourth row. The
    // remaining rows of the pool stay inactive.
    EXPECT_EQ(shown, 3);
    std::vector<int32_t> before;
    for (const auto& r : s->rows()) before.push_back(r.get()->ListIndex);
    DragList(*s, 400.f, 20.f);
    // Sets the position directly, past what a finger could reach, to show that the row indices do
    // not follow a position the short list has no entries for.
    s->rowScroll()->SetScroll(300.f);  // even forced past its end
    Step(1);
    std::vector<int32_t> after;
    for (const auto& r : s->rows()) after.push_back(r.get()->ListIndex);
    EXPECT_EQ(after, before);
}

TEST_F(RankingScreen, RowsShowPlacesValuesAndTheirButtons) {
    LogIn();
    // No "MyRk": the own row has no place ("-").
    Serve("RnRkLiveLst", R"({"Data": {"ResultCode": 0, "RnRkLst": {"Data": [
        [3, 3003, 5, "Three", 0, 1, 1, 30], [9999, 3004, 5, "Late", 0, 1, 1, 20], [10000, 3005, 5, "Later", 0, 1, 1, 10]]}}})");
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    struct Case {
        int32_t index;
        bool medal;
        std::string text;
        float scale;
    };
    // Index 0 is the own row put in front of the served list, so the three served players are at 1
    // to 3. Place 3 shows a medal sprite in place of the number, 9999 is drawn at full size, and
    // 10000, with its fifth digit, shrinks to 0.7.
    for (const Case& c : {Case{0, false, "-", 1.f}, Case{1, true, "", 1.f}, Case{2, false, "9999", 1.f},
                          Case{3, false, "10000", 0.7f}}) {
        eng::Object* row = RowShowing(*s, c.index)->object();
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Shows(row, "m_RankingIcon"), c.medal);
        EXPECT_EQ(Shows(row, "m_Ranking"), !c.medal);
        if (c.medal) EXPECT_EQ(row->Find("m_RankingIcon")->GetComponent<tk::Sprite>()->spriteName(), "CommonIcon_45");
        else {
            EXPECT_EQ(Text(row, "m_Ranking"), c.text);
            EXPECT_FLOAT_EQ(row->Find("m_Ranking")->transform().localScale().x, c.scale);
        }
    }
    // The all-heroes power board: the own row shows the owned heroes' summed power, not "MyRkVal" 1.
    ASSERT_TRUE(TapTab(MainTab(2)));
    int64_t owned = 0;
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.evolutionNum() >= 1) owned += hero.power();
    // The sum must differ from the served value 1, or the label could not tell which of the two
    // was drawn.
    ASSERT_GT(owned, 1);
    eng::Object* own = RowShowing(*s, 0)->object();
    EXPECT_EQ(Text(own, "m_UserSubText"), std::to_string(owned));
    // The list entry itself carries the sum, so the value was replaced in the data and not just in
    // the drawn label.
    EXPECT_EQ(Arena().getRankList(RankingTabType::Power, S::AllPower)->front()->RkVal, owned);
    // Which boards show a detail button on another player's row, and the value below the name.
    struct Board {
        eng::Object* tab;
        bool detail, sub;
    };
    ASSERT_TRUE(TapTab(MainTab(0)));
    // The three arrays are read in parallel by position, so a board added to one needs an entry in
    // the others. Position 3, for instance, is tab 4: no detail button, but a value below the
    // name.
    const int tabs[] = {0, 1, 2, 4, 14, 6, 9};
    const bool detail[] = {true, true, false, false, false, false, false};
    const bool sub[] = {true, true, true, true, true, false, false};
    for (size_t k = 0; k < std::size(tabs); ++k) {
        SCOPED_TRACE("board " + std::to_string(tabs[k]));
        if (s->currentSmallTab() != S(tabs[k])) {
            eng::Object* main = MainTab(int(UI_Ranking::MainTabOf(S(tabs[k]))));
            // A sub tab can be tapped only while its main tab is unfolded. Opening the main tab
            // may already show the wanted board, so the current tab is compared again before the
            // second tap.
            if (!SubTab(tabs[k])->activeInHierarchy()) {
                ASSERT_TRUE(TapTab(main));
            }
            if (s->currentSmallTab() != S(tabs[k])) {
                ASSERT_TRUE(TapTab(SubTab(tabs[k])));
            }
        }
        // Index 2 is another player's or guild's row; the own row at index 0 never has the detail
        // button on the live board and would hide the difference.
        eng::Object* row = RowShowing(*s, 2)->object();
        EXPECT_EQ(Shows(row, "m_RankingDataObj/m_userDetailBtn"), detail[k]);
        EXPECT_EQ(Shows(row, "m_UserSubText"), sub[k]);
    }
}

TEST_F(RankingScreen, NamesGoThroughTheChallengerFormatOnEveryBoard) {
    LogIn();
    leaguelists::SetTopPlayers({3002, 4002, 5002});
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    const std::string format = TextData::ChattingText.get(11);
    for (int board : {0, 2, 14}) {
        SCOPED_TRACE(board);
        if (board != 0) {
            // A tap on the main tab is enough because boards 2 and 14 are the defaults of theirs;
            // board 0 is already open.
            ASSERT_TRUE(TapTab(MainTab(int(UI_Ranking::MainTabOf(S(board))))));
        }
        const auto& list = *Arena().getRankList(UI_Ranking::MainTabOf(S(board)), S(board));
        // Six rows are what the pool draws from the top, so each of them is found without
        // scrolling.
        for (int32_t i = 0; i < 6; ++i) {
            const RankingData& d = *list[size_t(i)];
            const bool challenger = d.UserID == 3002 || d.UserID == 4002 || d.UserID == 5002;
            EXPECT_EQ(Text(RowShowing(*s, i)->object(), "m_RankingDataObj/m_UserNickName"),
                      challenger ? StringFormat(format, d.NkNm) : d.NkNm)
                << i;
        }
    }
    // Empties the list of top players again, so that later tests see names without the challenger
    // format.
    leaguelists::SetTopPlayers({});
}

TEST_F(RankingScreen, ARowRedrawsOnlyForAnotherEntryAndReloadsOnlyAnotherPortrait) {
    LogIn();
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    RankingList_Obj* row = RowShowing(*s, 1);
    const int32_t loads = row->portraitLoads();
    tk::TextMesh* name = row->object()->Find("m_RankingDataObj/m_UserNickName")->GetComponent<tk::TextMesh>();
    // A mark that survives only if set_Data leaves the labels alone; a redraw would write the
    // entry's name over it.
    name->setText("scribbled");
    row->set_Data(row->data(), 0);
    EXPECT_EQ(name->text(), "scribbled");
    // A copy keeps the portrait's RepMonIdx and changes the name, which separates the two costs:
    // the labels are redrawn while the count of portrait loads stays.
    auto other = std::make_shared<RankingData>(*row->data());
    other->NkNm = "Someone";
    row->set_Data(other, 0);
    EXPECT_EQ(name->text(), "Someone");
    EXPECT_EQ(row->portraitLoads(), loads);
    // Copied once more because the row now holds the previous copy. Changing that one in place and
    // handing it back would look like the same entry, and nothing would be redrawn.
    other = std::make_shared<RankingData>(*other);
    other->RepMonIdx = 7;
    row->set_Data(other, 0);
    EXPECT_EQ(row->portraitLoads(), loads + 1);
    EXPECT_EQ(row->thumbnailId(), 7);
}

TEST_F(RankingScreen, ARefreshOfTheShownBoardLeavesNoRowOnAFreedEntry) {
    LogIn();
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    // The list is held across the refresh, and the same list is read again afterwards: a refresh
    // fills it with new entry objects, which is why entry 1 must differ from the one noted before.
    const auto board = Arena().getRankList(RankingTabType::RankBattle, S::RealTimeRanking);
    const RankBattleManager::RankingRow before = RowShowing(*s, 1)->data();
    // The board refreshed under the drawn rows (as the cache does for any screen that asks).
    ASSERT_TRUE(Fetch(S::RealTimeRanking));
    EXPECT_NE((*board)[1], before);
    // The rows still draw and scroll over what they hold (the sanitizer run reads freed memory here
    // if they do not hold it).
    DragList(*s, 700.f, 35.f);
    for (const auto& r : s->rows()) EXPECT_FALSE(r.get()->data()->NkNm.empty());
    // Shown again once stale: every row draws the new list's entry.
    Arena().removeBattleTimeKey();
    // A tap on the tab already open asks nothing, so the test goes to the neighbour and back to
    // have the stale board fetched and drawn again.
    ASSERT_TRUE(TapTab(SubTab(1)));
    ASSERT_TRUE(TapTab(SubTab(0)));
    for (const auto& r : s->rows()) EXPECT_EQ(r.get()->data(), (*board)[size_t(r.get()->ListIndex)]);
}

TEST_F(RankingScreen, AGuildRowOpensTheGuildsDetails) {
    LogIn();
    UI_Ranking* s = OpenRanking({RankingTabType::Guild});
    ASSERT_TRUE(s);
    // The guild points board: the own guild, framed, then Ravens with its points in yellow.
    eng::Object* own = RowShowing(*s, 0)->object();
    EXPECT_TRUE(Shows(own, "m_MyRankBorder"));
    EXPECT_TRUE(Shows(own, "m_GuildRankingDataObj"));
    EXPECT_FALSE(Shows(own, "m_RankingDataObj"));
    EXPECT_EQ(Text(own, "m_GuildRankingDataObj/m_GuildName"), "Wolves");
    eng::Object* ravens = RowShowing(*s, 1)->object();
    // The expected text is built from the inside out: the points 4800 in their own format, put in
    // brackets, coloured yellow, then set behind the label by the outer format.
    EXPECT_EQ(Text(ravens, "m_GuildRankingPoint"),
              StringFormat(TextDataShared::StatInfoText[0], TextData::GuildUIText.get(12),
                           TextDataShared::UI_Yellow("(" + StringFormat(TextData::GuildUIText.get(6), 4800) + ")")));
    EXPECT_FALSE(Shows(ravens, "m_GuildPower"));
    // An empty detail reply opens nothing.
    Serve("BldAlcDetail", R"({"Data": {"ResultCode": 0, "MatchBldAlcLst": []}})");
    {
        // The capture lives only in this block, so the message found in it comes from this tap and
        // not from the successful one below.
        platform::LogCapture log;
        ASSERT_TRUE(Tap(ravens->Find("m_GuildRankingDataObj/m_DetailInfoBtn")));
        ASSERT_TRUE(Answered(NetRequest::BldAlcDetail));
        // Once the reply is in, a popup would need frames to open; without them the unchanged
        // stack would say nothing.
        Step(2);
        EXPECT_EQ(UI().stack().back(), UI_InfoType::Ranking_Main);
        EXPECT_TRUE(log.containsSubstr("lists no guild"));
    }
    // Drops the empty reply served above, so the next tap gets the server's normal answer.
    server->clearReplies();
    ASSERT_TRUE(Tap(ravens->Find("m_GuildRankingDataObj/m_DetailInfoBtn")));
    ASSERT_TRUE(Answered(NetRequest::BldAlcDetail));
    Step(2);
    // The first tap sent a request as well, so the latest payload is the one to read.
    EXPECT_EQ(Payloads("BldAlcDetail").back().value("GudIdx", 0), 201);
    EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildBattleEnemyInfo);
    EXPECT_EQ(GuildManager::instance().enemyGuildData->guildIndex, 201);
    EXPECT_EQ(GuildManager::instance().enemyGuildData->name, "Ravens");
    EXPECT_FALSE(GuildManager::instance().enemyGuildData->bEnemy);
}

TEST_F(RankingScreen, APlayersDetailOpensTheRivalCard) {
    LogIn();
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    // Brena, place 1: seven heroes stored, no guild.
    ASSERT_TRUE(Tap(RowShowing(*s, 1)->object()->Find("m_RankingDataObj/m_userDetailBtn")));
    // The card opens only some frames after the tap, once the rival's heroes have been asked for,
    // so the test waits for it to be on top of the stack.
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::RankBattleEnemyInfo; }, 2000));
    // The default value also fixes the type that is read, so the player id comes back as 64 bits.
    EXPECT_EQ(Payloads("GetMonParties").back().value("PtnID", int64_t(0)), 3001);
    EXPECT_EQ(LabelText("Info/m_userName"), "Brena1");
    EXPECT_EQ(LabelText("Info/m_userRank"), "1");
    EXPECT_EQ(LabelText("Info/m_userMonFP"), "2990");
    EXPECT_EQ(LabelText("Info/m_guildName"), TextData::GlovalText.get(47));
    auto* card = dynamic_cast<RankBattleEnemyInfo*>(UI().NowUiBase());
    ASSERT_TRUE(card);
    std::vector<float> xs;
    for (const auto& icon : card->heroIcons()) xs.push_back(icon.get()->object()->transform().localPosition().x);
    // Seven heroes are stored but five icons shown. They stand 115 apart and centred on 0, from
    // right to left: the first is at 115 x (5 - 1) / 2 = 230. With three icons the same rule
    // starts at 115.
    EXPECT_EQ(xs, (std::vector<float>{230.f, 115.f, 0.f, -115.f, -230.f}));
    // Its alchemy viewer in front of it, then the card closed: the board is back.
    ASSERT_TRUE(Click("BtnAlchemyInfo"));
    Step(2);
    // The viewer is a child of the card, so BtnExit must remove it alone and leave the card, whose
    // own button is tapped next.
    EXPECT_TRUE(card->object()->GetComponentInChildren<UI_RankAlchemyInfo>());
    ASSERT_TRUE(Click("BtnExit"));
    Step(2);
    EXPECT_FALSE(card->object()->GetComponentInChildren<UI_RankAlchemyInfo>());
    ASSERT_TRUE(Click("m_CloseBtn"));
    Step(2);
    EXPECT_EQ(UI().stack().back(), UI_InfoType::Ranking_Main);
    EXPECT_TRUE(RowShowing(*Ranking(), 1));

    // A player of three stored heroes: centred at 115, 0 and −115; the guild from the board.
    Serve("GetMonParties", ReadFile(data / "server" / "GetMonParties_2104.json"));
    ASSERT_TRUE(Tap(RowShowing(*s, 2)->object()->Find("m_RankingDataObj/m_userDetailBtn")));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::RankBattleEnemyInfo; }, 2000));
    // The first card has been closed, so the pointer is fetched again from the one now on top.
    card = dynamic_cast<RankBattleEnemyInfo*>(UI().NowUiBase());
    xs.clear();
    for (const auto& icon : card->heroIcons()) xs.push_back(icon.get()->object()->transform().localPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{115.f, 0.f, -115.f}));
    EXPECT_EQ(LabelText("Info/m_guildName"), "Guild2");
}

TEST_F(RankingScreen, LeavingTheScreenGivesBackEveryPortrait) {
    LogIn();
    UI_Ranking* s = OpenRanking({RankingTabType::RankBattle});
    ASSERT_TRUE(s);
    std::vector<std::string> assets;
    for (const auto& r : s->rows())
        if (User_IconObj* icon = r.get()->m_pUserIcon.get()) assets.push_back(icon->assetTexName());
    ASSERT_FALSE(assets.empty());
    s->backPopUp();
    // Reads the rows directly after closing, with no frame run in between; an empty texture name
    // is the sign that an icon has let go of its portrait.
    for (const auto& r : s->rows())
        if (User_IconObj* icon = r.get()->m_pUserIcon.get()) {
            EXPECT_TRUE(icon->assetTexName().empty());
        }
}

TEST_F(RankingScreen, AGuildBossTabWithoutItsStageIsBlankAndAsksNothing) {
    LogIn();
    // A world of two guild boss stages: tabs 10 to 13 have none.
    auto& raids = TableDataManager::instance().Dic_GuildRaidTableData;
    // The two stages are copied out before the table is cleared, since clearing destroys the
    // entries. The screen is opened only afterwards, so it builds its stage list from the
    // shortened table.
    std::vector<std::pair<int32_t, GuildRaidTableData>> kept;
    for (const auto& [key, raid] : raids)
        if (kept.size() < 2) kept.emplace_back(key, raid);
    raids.clear();
    for (auto& [key, raid] : kept) raids.set(key, raid);
    UI_Ranking* s = OpenRanking({RankingTabType::GuildBossWeekReward});
    ASSERT_TRUE(s);
    ASSERT_EQ(s->guildRaidList().size(), 2u);
    EXPECT_EQ(Text(SubTab(9), "Text"), "Lair 1-2");
    // Text gives a marker for a missing label, so the empty string here means the tab's label
    // exists and is blank.
    EXPECT_EQ(Text(SubTab(10), "Text"), "");
    server->clearRequests();
    platform::LogCapture log;
    ASSERT_TRUE(Tap(SubTab(10)));
    Step(10);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_TRUE(log.containsSubstr("no guild boss stage for tab 10"));
    EXPECT_FALSE(s->rowScroll()->object()->activeSelf());
    // Another tab shows its board again.
    ASSERT_TRUE(TapTab(SubTab(9)));
    // Tab 9 is the second guild boss tab, so it asks for the second stage that was kept.
    EXPECT_EQ(Payloads("BldAlcRaidWeekRkLst").back().value("StgIdx", 0), 24642);
    EXPECT_TRUE(s->rowScroll()->object()->activeSelf());
}

TEST_F(RankingScreen, TheWorldBossBoardAloneShowsTheLiveBoard) {
    LogIn();
    UI().Dismiss_UI();
    UI().addUIMenu(UI_InfoType::WorldBossRankUI);
    auto* s = dynamic_cast<WorldBossRankUI*>(UI().NowUiBase());
    ASSERT_TRUE(s);
    ASSERT_TRUE(RunUntil([s] { return s->scrollMoves(); }, 2000));
    EXPECT_EQ(server->requests("WorldBossRkLst").size(), 1u);
    EXPECT_EQ(s->poolSize(), 6);
    RankingList_Obj* own = RowShowing(*s, 0);
    ASSERT_TRUE(own);
    EXPECT_TRUE(Shows(own->object(), "m_MyRankBorder"));
    // The value is above 4294967295, so it would come out wrong if any step from the reply to the
    // label cut it to 32 bits.
    EXPECT_EQ(Text(own->object(), "m_UserSubText"), "5000000000");
    DragList(*s, 6000.f, 35.f);
    EXPECT_EQ(s->rowScroll()->scrollPos(), s->rowScroll()->maxScroll());
    // With 31 entries and a pool of six, the window stops at 25 and the rows draw 25 to 30.
    EXPECT_EQ(s->firstVisibleIndex(), 31 - 6);
    ASSERT_TRUE(Click("m_BackBtn"));
    Step(2);
    EXPECT_NE(UI().stack().back(), UI_InfoType::WorldBossRankUI);
}
