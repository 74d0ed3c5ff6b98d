// The fifteen-unit arena's rank reward window (149) and fight history (59), opened by the main
// screen's tabs against the local server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/text/TextData.h"
#include "modes/arena15/screens/RankBattle15Windows.h"
#include "testserver_arena15/Arena15Fixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"

namespace {

template <class T>
bool Active(T* c) {
    return c && c->object()->activeSelf();
}
std::string Text(const eng::Ref<tk::TextMesh>& t) { return t.get() ? t.get()->text() : std::string("<none>"); }

}  // namespace

class Arena15Windows : public Arena15E2E {
protected:
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(UI().NowUiBase());
    }
    // The reward table (47) with one row per rank: GoBell 300, action points 1000, nothing else.
    void RewardRanks(const std::vector<int>& ranks) {
        JsonValue rows = JsonValue::array();
        for (int rank : ranks) rows.push_back({rank, 2, 0, 300, 7, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        std::ofstream(data / "tables" / "table_47.json") << JsonDump(JsonValue{{"TableId", 47}, {"Value", rows}});
    }
    template <class T>
    T* OpenTab(const char* button) {
        OpenMain();
        EXPECT_TRUE(Tap(TopPart(button)));
        EXPECT_TRUE(RunUntil([] { return Top<T>() != nullptr; }, 100));
        Step(3);
        return Top<T>();
    }
};

// A medal for ranks 1 to 3, a single rank where the next row follows at once, bands up to the
// next row's rank, and an open band last.
TEST_F(Arena15Windows, RewardRowsShowMedalsRanksAndBands) {
    struct Row {
        const char* medal;  // "" for a text row
        const char* text;
    };
    struct Case {
        std::vector<int> ranks;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 11, 51},
         {{"CommonIcon_43", ""}, {"CommonIcon_44", ""}, {"CommonIcon_45", ""}, {"", "4  ~  10"}, {"", "11  ~  50"}, {"", "51~"}}},
        {{4, 5}, {{"", "4"}, {"", "5~"}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ranks.size()) + " rows");
        Restart();
        Arena15().reset();
        RewardRanks(c.ranks);
        LogIn40();
        RankBattle15_Reward* w = OpenTab<RankBattle15_Reward>("m_Btn_RankReward");
        ASSERT_TRUE(w);
        EXPECT_EQ(Text(w->m_titleText[0]), TextData::RankBattleUIText.get(3));
        const auto& rows = w->rewardRows();
        ASSERT_EQ(rows.size(), c.rows.size());
        EXPECT_EQ(w->m_RankRewardScroll.get()->contentHeight, 76.f * float(c.rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            RankBattle15Reward_Obj& row = *rows[i].get();
            const bool medal = *c.rows[i].medal != 0;
            EXPECT_EQ(Active(row.m_RankingIcon.get()), medal);
            EXPECT_EQ(Active(row.m_RankingText.get()), !medal);
            if (medal) {
                EXPECT_EQ(row.m_RankingIcon.get()->spriteName(), c.rows[i].medal);
            } else {
                EXPECT_EQ(Text(row.m_RankingText), c.rows[i].text);
            }
            EXPECT_EQ(row.m_BackLite.get()->activeSelf(), i % 2 == 0);
            EXPECT_EQ(Text(row.m_ItemCount[0]), "300");
            EXPECT_EQ(Text(row.m_ItemCount[1]), "1000");
            EXPECT_FALSE(Active(row.m_ItemCount[2].get())) << "a reward of type 0 shows no count";
            EXPECT_EQ(row.object()->transform().localPosition().y, 208.f - 76.f * float(i));
        }
        // The column titles follow the first row's reward types; an empty table leaves the title only.
        EXPECT_EQ(Active(w->m_titleText[1].get()), !c.rows.empty());
        if (!c.rows.empty()) {
            EXPECT_EQ(Text(w->m_titleText[1]), TextData::UserPointText.get(2));
            EXPECT_EQ(Text(w->m_titleText[2]), TextData::UserPointText.get(7));
        }
        EXPECT_FALSE(Active(w->m_titleText[3].get()));
        // Shown again, the rows stay as made.
        UI().BringIn_UI();
        Step(2);
        EXPECT_EQ(w->rewardRows().size(), c.rows.size());
    }
}

// One row per readable fight: the round marks, the arrow by wins (turned over for two or more),
// the points, the minus sign for none; the short row and the one with a bad time are skipped.
TEST_F(Arena15Windows, HistoryRowsShowRoundsArrowsAndPoints) {
    LogIn40();
    RankBattle15_BattleHistory* w = OpenTab<RankBattle15_BattleHistory>("m_Btn_BattleHistory");
    ASSERT_TRUE(w);
    ASSERT_TRUE(Answered(NetRequest::Rk15His));
    Step(3);
    struct Row {
        std::vector<int> marks;
        const char* arrow;
        float scale;
        const char* points;  // "" when no number shows
        const char* name;
    };
    const Row expected[] = {
        {{245, 244, 244}, "CommonIcon_22", -1.f, "25", "Isolde\\x07"},
        {{245, 245, 244}, "CommonIcon_21", 1.f, "-10", "Jory"},
        {{244, 245, 244}, "CommonIcon_Minus", 1.f, "", "Quill"},
    };
    const auto& rows = w->historyRows();
    ASSERT_EQ(rows.size(), std::size(expected));
    EXPECT_EQ(w->m_scroll.get()->contentHeight, 120.f * 3.f);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        RankBattle15History_Obj& row = *rows[i].get();
        for (size_t r = 0; r < 3; ++r)
            EXPECT_EQ(row.m_RoundResultIcon[r].get()->spriteName(), "ImageText_" + std::to_string(expected[i].marks[r]));
        EXPECT_EQ(row.m_ArrowIcon.get()->spriteName(), expected[i].arrow);
        EXPECT_EQ(row.m_ArrowIcon.get()->object()->transform().localScale().x, expected[i].scale);
        EXPECT_EQ(Active(row.m_Point.get()), *expected[i].points != 0);
        if (*expected[i].points) {
            EXPECT_EQ(Text(row.m_Point), expected[i].points);
        }
        EXPECT_EQ(Text(row.m_PtnNickName), expected[i].name);
        EXPECT_FALSE(Text(row.m_BattleTimeText).empty());
        EXPECT_EQ(row.object()->transform().localPosition().y, 185.f - 120.f * float(i));
    }
    // Asked once per screen: shown again, no second request.
    UI().BringIn_UI();
    Step(5);
    EXPECT_EQ(server->requests("Rk15His").size(), 1u);
    EXPECT_EQ(w->historyRows().size(), 3u);
    // Closed and opened again: a new screen asks once more.
    ASSERT_TRUE(Tap(TopPart("m_closeBtn")));
    ASSERT_TRUE(RunUntil([] { return Main15() != nullptr; }, 100));
    ASSERT_TRUE(Tap(TopPart("m_Btn_BattleHistory")));
    ASSERT_TRUE(Answered(NetRequest::Rk15His));
    EXPECT_EQ(server->requests("Rk15His").size(), 2u);
}
