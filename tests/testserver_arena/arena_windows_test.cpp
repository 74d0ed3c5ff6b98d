// The arena main screen's windows against the local server: the rules with the tier table (53),
// the rank rewards (54) and the fight history (55), opened by the main screen's buttons; and the
// best-rank popup of a fight's result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "modes/arena/screens/RankBattleScreens.h"
#include "modes/arena/screens/RankBattleWindows.h"
#include "modes/arena/screens/RankBestPopControl.h"
#include "platform/Log.h"
#include "testserver_arena/ArenaFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

// Null both when no screen is open and when the top one is of another type, so the same call
// serves as a wait condition and as the later fetch.
template <class T>
T* Top() {
    return dynamic_cast<T*>(UIManager::instance().NowUiBase());
}

}  // namespace

// Each test reaches its window through the main screen: enter the arena, tap a button, wait until
// the window is on top. The helpers return the window or null, so a test asserts on the pointer
// before using it.
class ArenaWindows : public ArenaE2E {
protected:
    // The main screen, then the window behind its button.
    template <class T>
    T* OpenFromMain(const char* button) {
        // The main screen is added in the reply callback, after the manager has taken the reply,
        // so it opens on this entry's data.
        Net().Send_PvpEnter([](const JsonValue& reply) {
            RankBattleManager::instance().setRankUserBattleData(reply);
            UIManager::instance().addUIMenu(UI_InfoType::RankBattle_Main);
        });
        // The gtest ASSERT macros need a void function and this helper returns a pointer; a failed
        // wait is recorded with EXPECT and the caller stops on null.
        EXPECT_TRUE(RunUntil([] { return Top<RankBattle_Main>() != nullptr; }));
        EXPECT_TRUE(Answered(NetRequest::MatchPtn));  // too few rivals: more are asked for at once
        Step(5);
        EXPECT_TRUE(Tap(TopPart(button)));
        EXPECT_TRUE(RunUntil([] { return Top<T>() != nullptr; }, 200)) << StackNames();
        Step(2);
        return Top<T>();
    }
    static std::string StackNames() {
        std::string out;
        for (UI_InfoType k : UIManager::instance().stack()) out += std::to_string(int(k)) + " ";
        return out;
    }
    // The window closed by its button and opened again from the main screen.
    template <class T>
    T* Reopen(const char* button) {
        // The main screen must be back on top before the second tap, which is for one of its
        // buttons. The returned window replaces the caller's old pointer.
        EXPECT_TRUE(Tap(TopPart("m_CloseBtn")));
        EXPECT_TRUE(RunUntil([] { return Top<RankBattle_Main>() != nullptr; }, 200)) << StackNames();
        Step(2);
        EXPECT_TRUE(Tap(TopPart(button)));
        EXPECT_TRUE(RunUntil([] { return Top<T>() != nullptr; }, 200));
        Step(2);
        return Top<T>();
    }
    // The tier table cut to, or grown by copies of its last row to, `rows` rows.
    static void TierRows(size_t rows) {
        // This edits the shared table in place, so it has to run before the window that lists the
        // tiers opens. The check for an empty table comes first because back() needs a row.
        auto& table = TableDataManager::instance().Lst_UserBattleRankerTable;
        ASSERT_FALSE(table.empty());
        while (table.size() > rows) table.pop_back();
        while (table.size() < rows) table.push_back(table.back());
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& t) { return t.get() ? std::string(t.get()->text()) : "<none>"; }
};

TEST_F(ArenaWindows, RewardRowsShowTheTopFiveTheSeparatorAndTheOwnRank) {
    struct Case {
        size_t tiers;
        int32_t ownRank;
        std::vector<int> types;
        float length;
    };
    // At most five tiers come first, types alternating 0 and 1; the separator carries on the
    // alternation and the own rank is last. With 3 tiers that is 0, 1, 0, then 1 for the separator
    // and 0 for the own row. With 10 tiers the own row has type 2, even at rank 2.
    const Case cases[] = {
        {3, 120, {0, 1, 0, 1, 0}, 380.f},
        {10, 120, {0, 1, 0, 1, 0, 1, 2}, 532.f},
        {10, 2, {0, 1, 0, 1, 0, 1, 2}, 532.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tiers) + " tiers, own rank " + std::to_string(c.ownRank));
        // TierRows changes shared data, so each case starts the game afresh. The served rank and
        // the table size must both be in place before the window builds its rows.
        Restart();
        LogIn();
        Serve("Enter", EnterReply(5, "${NOW}", "[]", c.ownRank));
        TierRows(c.tiers);
        RankBattle_RankReward* w = OpenFromMain<RankBattle_RankReward>("m_Btn_RankReward");
        ASSERT_NE(w, nullptr);
        std::vector<int> types;
        for (const auto& r : w->rewardRows()) types.push_back(r.get()->type());
        EXPECT_EQ(types, c.types);
        // The separator and the own row count too, 76 each: 5 rows give 380, 7 give 532.
        EXPECT_EQ(w->m_RankRewardScroll.get()->contentHeight, c.length);
        const auto& rows = w->rewardRows();
        // Rank 1 shows its icon, rank 4 its caption; rows stand 76 apart from 208 down.
        EXPECT_TRUE(ui::Shown(rows[0].get()->m_RankingIcon));
        EXPECT_EQ(rows[0].get()->m_RankingIcon.get()->spriteName(), "CommonIcon_43");
        EXPECT_FALSE(ui::Shown(rows[0].get()->m_RankingText));
        EXPECT_FLOAT_EQ(rows[2].get()->transform().localPosition().y, 208.f - 76.f * 2.f);
        // The separator: four dots in every column, no icons.
        const RankBattleRankReward_Obj* separator = rows[rows.size() - 2].get();
        EXPECT_EQ(Text(separator->m_GoBell), "....");
        EXPECT_EQ(Text(separator->m_RankingText), "....");
        EXPECT_FALSE(ui::Shown(separator->m_aPointIcon[0]));
        EXPECT_FLOAT_EQ(separator->m_ActPw.get()->transform().localPosition().x, 210.f);
        const RankBattleRankReward_Obj* own = rows.back().get();
        const UserBattleTableData* tier = TableDataManager::instance().getUserBattleTable(c.ownRank);
        ASSERT_NE(tier, nullptr);
        EXPECT_EQ(Text(own->m_GoBell), std::to_string(tier->GoBell));
        // Ranks 1 to 3 have an icon instead of a caption, numbered rank + 42: rank 2 gives
        // CommonIcon_44.
        if (c.ownRank <= 3) {
            EXPECT_TRUE(ui::Shown(own->m_RankingIcon));
            EXPECT_EQ(own->m_RankingIcon.get()->spriteName(), "CommonIcon_" + std::to_string(c.ownRank + 42));
            EXPECT_FALSE(ui::Shown(own->m_RankingText));
        } else {
            EXPECT_FALSE(ui::Shown(own->m_RankingIcon));
            const std::string rank = TextData::FormatText(TextData::GlovalText.get(20), c.ownRank);
            // A type 2 row puts text 21 and an empty line above the rank; the type 0 own row of
            // the 3-tier case shows the rank alone.
            EXPECT_EQ(Text(own->m_RankingText), c.types.back() == 2 ? TextData::GlovalText.get(21) + "\n\n" + rank : rank);
        }
        if (c.types.back() == 2) {
            EXPECT_TRUE(ui::Shown(own->m_BackLite));
            EXPECT_EQ(own->m_BackLite.get()->color(), eng::Color::yellow());
        }
        // A second opening builds its rows anew.
        w = Reopen<RankBattle_RankReward>("m_Btn_RankReward");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->rewardRows().size(), c.types.size());
        // Counting the parent's children also finds rows left from the first opening: 14 instead
        // of 7 in the long cases, even if the window's own list is right.
        EXPECT_EQ(w->m_RankRewardTr.get()->childCount(), c.types.size());
    }
}

TEST_F(ArenaWindows, TheRuleWindowShowsTheRuleAndTheTiersOnItsTabs) {
    LogIn();
    platform::LogCapture log;
    RankBattle_Rule* w = OpenFromMain<RankBattle_Rule>("m_Btn_Rule");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ui::Shown(w->m_aRuleTab[0]));
    EXPECT_FALSE(ui::Shown(w->m_aRuleTab[1]));
    // Searching backwards from position 0 can match only at the beginning, so this checks the
    // prefix and leaves the rest of the text free.
    EXPECT_EQ(Text(w->m_BasicRule).rfind("Challenge a rival above you", 0), 0u) << Text(w->m_BasicRule);
    EXPECT_EQ(w->m_aSp_RuleTab[0].get()->spriteName(), "CommonButton_nOn");
    ASSERT_TRUE(Tap(w->m_aBtn_RuleTab[1].get()->object()));
    EXPECT_FALSE(ui::Shown(w->m_aRuleTab[0]));
    EXPECT_TRUE(ui::Shown(w->m_aRuleTab[1]));
    EXPECT_EQ(w->m_aSp_RuleTab[1].get()->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(w->m_aSp_RuleTab[0].get()->spriteName(), "CommonButton_nOff");

    // Six tiers, the backs alternating from unlit; the mark named "9" is none of the six.
    const auto& rows = w->floorRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(w->m_RankFloorScroll.get()->contentHeight, 85.f * 6.f);
    // Rows go down by 85 from 210, so the sixth stands at 210 - 425 = -215; the rows at index 1, 3
    // and 5 are lit.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const RankBattleRankFloor_Obj* row = rows[i].get();
        EXPECT_EQ(ui::Shown(row->m_BackLite), i % 2 == 1);
        EXPECT_FLOAT_EQ(row->transform().localPosition().y, 210.f - 85.f * float(i));
        // The mark is a child object of m_RankTrans; the sixth row, whose mark is unknown, is
        // still listed but gets no child.
        EXPECT_EQ(row->m_RankTrans.get()->childCount(), i < 5 ? 1u : 0u);
    }
    EXPECT_EQ(rows[0].get()->m_RankTrans.get()->GetChild(0)->transform().localScale().x, 0.4f);
    EXPECT_EQ(Text(rows[1].get()->m_RankFloor), "11 - 50");
    EXPECT_EQ(Text(rows[1].get()->m_Distribution), "top 5%");
    EXPECT_TRUE(log.containsSubstr("the tier mark \"9\" is none of 0 to 5"));

    // Opened again: the same six rows, on the rule tab.
    w = Reopen<RankBattle_Rule>("m_Btn_Rule");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->floorRows().size(), 6u);
    EXPECT_EQ(w->m_RankFloorTr.get()->childCount(), 6u);
    EXPECT_TRUE(ui::Shown(w->m_aRuleTab[0]));
}

TEST_F(ArenaWindows, WithoutTheTierFileOrWithAnotherShapeTheRuleWindowListsNoTiers) {
    const std::filesystem::path floors = data / "res" / "LocalTxt" / "RankBattleRankFloor.json";
    struct Case {
        const char* name;
        const char* text;  // none: the file removed
    };
    // No file, valid JSON that is an object instead of a list, and text that breaks off: each must
    // still open the window, with an empty tier list.
    const Case cases[] = {{"missing", nullptr}, {"an object", R"({"RankName": "1"})"}, {"broken", "[{"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::filesystem::remove(floors);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the login. A null text leaves the file removed.
        if (c.text) std::ofstream(floors) << c.text;
        LogIn();
        platform::LogCapture log;
        RankBattle_Rule* w = OpenFromMain<RankBattle_Rule>("m_Btn_Rule");
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->floorRows().empty());
        EXPECT_EQ(w->m_RankFloorScroll.get()->contentHeight, 0.f);
        EXPECT_TRUE(log.containsSubstr("no tiers shown"));
        EXPECT_FALSE(Text(w->m_BasicRule).empty());
    }
}

TEST_F(ArenaWindows, HistoryAsksOnceAndShowsEachReadableFight) {
    LogIn();
    Enter();
    server->clearRequests();
    platform::LogCapture log;
    RankBattle_BattleHistory* w = OpenFromMain<RankBattle_BattleHistory>("m_Btn_BattleHistory");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Answered(NetRequest::RkHIs));
    Step(2);
    EXPECT_EQ(server->requests("RkHIs").size(), 1u);
    // The five-column row and the row whose time does not parse are skipped.
    const auto& rows = w->historyRows();
    ASSERT_EQ(rows.size(), 3u);
    // Only the shown rows count, 3 * 120 = 360, and the positions checked below run on without a
    // gap for the skipped ones.
    EXPECT_EQ(w->m_scroll.get()->contentHeight, 360.f);
    EXPECT_TRUE(log.containsSubstr("history row 3 is unreadable"));
    EXPECT_TRUE(log.containsSubstr("history row 4 has no time"));
    struct Expect {
        const char* result;
        const char* arrow;
        bool mirrored;
        const char* points;  // "" when hidden
        const char* nick;
    };
    // One row gains points, one loses them, and one has none to show, with the minus icon and a
    // hidden label. The control character in the first nickname is expected unchanged in the
    // label.
    const Expect expected[] = {{"ImageText_244", "CommonIcon_22", true, "12", "Tobin\a"},
                               {"ImageText_245", "CommonIcon_21", false, "-8", "Sable"},
                               {"ImageText_245", "CommonIcon_Minus", false, "", "Emeric"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const RankBattleHistory_Obj* row = rows[i].get();
        EXPECT_EQ(row->resultIcon.get()->spriteName(), expected[i].result);
        EXPECT_EQ(row->resultArrow.get()->spriteName(), expected[i].arrow);
        EXPECT_EQ(row->resultArrow.get()->transform().localScale().x < 0.f, expected[i].mirrored);
        EXPECT_EQ(ui::Shown(row->resultPoint), *expected[i].points != '\0');
        if (*expected[i].points) {
            EXPECT_EQ(Text(row->resultPoint), expected[i].points);
        }
        EXPECT_EQ(Text(row->ptnNickName), expected[i].nick);
        EXPECT_FALSE(Text(row->battleTimeText).empty());
        EXPECT_FLOAT_EQ(row->transform().localPosition().y, 185.f - 120.f * float(i));
    }
    // Brought in again (a popup closed over it): no second request.
    w->BringIn();
    // These frames give a second request time to go out, so a count still at one means something.
    Step(5);
    EXPECT_EQ(server->requests("RkHIs").size(), 1u);
}

TEST_F(ArenaWindows, TheBestRankPopupComparesWithTheLowBitsOfTheBestBefore) {
    LogIn();
    // The best rank before the fight, 12, carries a high byte that is no part of it.
    ArenaEnd(true, 20, 12 | (5 << 24), 7, 7);
    // A fatal failure inside ArenaEnd ends only that helper, so the test has to stop itself before
    // waiting for the popup.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "RankBestPopUp"; }, 100));
    auto* pop = dynamic_cast<RankBestPopControl*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Text(pop->nowRankNum), "7");
    // The value passed in is 12 + 83886080 = 83886092; only the 12 is shown, and the gain is 12 -
    // 7 = 5 places.
    EXPECT_EQ(Text(pop->beforRankNum), "12(+5)");
    EXPECT_EQ(Text(pop->rewardNumText), "x30");
    EXPECT_EQ(Text(pop->rewardTitle), TextData::GlovalText.get(19));
    ASSERT_TRUE(Tap(pop->m_OkBtn.get()->object()));
    EXPECT_TRUE(RunUntil([] { return PopupKind() != "RankBestPopUp"; }, 100));
}
