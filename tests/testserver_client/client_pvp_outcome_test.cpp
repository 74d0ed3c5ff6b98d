// The trace's outcome line of the arena's result screens (41 after a win, 42 after a loss): the
// win or loss and the rank line as the screen shows it, once a screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ScreenTrace.h"
#include "player/records/GameData.h"
#include "testserver_arena/ArenaFixture.h"

class PvpOutcome : public ArenaE2E {};

TEST_F(PvpOutcome, TheArenaResultNotesTheWinOrLossWithTheRankLine) {
    struct Case {
        bool win;
        int before, after;
        const char* line;
    };
    const Case cases[] = {
        {true, 120, 118, "outcome: pvp won, rank 118(+2)"},
        {false, 120, 125, "outcome: pvp lost, rank 125(-5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Restart();
        LogIn();
        GameData::battlePartyList = std::vector<int32_t>{1, 2, 5};
        std::vector<std::string> lines;
        clientdriver::OutcomeWatcher watcher([&lines](std::string_view line) { lines.emplace_back(line); });
        watcher.Frame();  // no result screen yet
        EXPECT_TRUE(lines.empty());
        ArenaEnd(c.win, c.before, 95, c.after, 95);
        if (HasFatalFailure()) return;
        watcher.Frame();
        Step(2);
        watcher.Frame();  // the same screen again: no second line
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        EXPECT_EQ(watcher.count(), 1);
    }
}
