// The hidden debug mode: patterns drawn on the screen's invisible 3 x 3 grid, read the way the
// player's finger gives them, frame by frame.
#include "app/shell/ShellHarness.h"

#include <algorithm>

#include "app/DebugManager.h"
#include "test_support/NetRecorder.h"
#include "test_support/TutoFixture.h"
#include "toolkit/TouchItem.h"

namespace {

class DebugMode : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
        m_debug = DebugManager::live();
        ASSERT_NE(m_debug, nullptr) << "the application object carries the debug mode";
    }

    // Takes a digit from '1' to '9' and gives the middle of that cell, with row 0 at the bottom.
    // '6' is i = 5, column 2 and row 1, so on a 1280 x 800 screen the point is about (1066.7,
    // 400). The middle is well clear of the cell borders, where the rounding decides.
    static eng::Vector2 Centre(char cell) {
        const eng::Vector2 screen = eng::Input::instance().screenSize();
        const int i = cell - '1';
        return {screen.x * (float(i % 3) + 0.5f) / 3.f, screen.y * (float(i / 3) + 0.5f) / 3.f};
    }
    // A finger pressed on the first cell and moved, a frame a point, through the others.
    void Draw(const std::string& cells) {
        eng::Input& input = eng::Input::instance();
        input.Press(Centre(cells.front()));
        for (size_t i = 1; i < cells.size(); ++i) input.Move(Centre(cells[i]));
        input.Release(Centre(cells.back()));
        // Press, size - 1 moves and release make size + 1 points, one a frame, so two frames are
        // left over for the comparison: "1232" gives 5 points in 7 frames. The release repeats the
        // last cell and so adds nothing to the pattern.
        Step(int(cells.size()) + 3);
    }

    DebugManager* m_debug = nullptr;
    NetRecorder m_net;
};

TEST_F(DebugMode, CellsAreRecordedOnceEachAndOnlyPatternsOfThreeToThirteenAreCompared) {
    struct Case {
        const char* what;
        std::string drawn;
        std::string compared;  // empty: nothing compared
    };
    // A cell is added when it differs from the one before it, so 1111233 shrinks to 123 while the
    // second 2 of 1232 counts again.
    const Case cases[] = {
        {"slide 1, 2, 3 and back to 2", "1232", "1232"},
        {"held in one cell over several frames", "1111233", "123"},
        {"fourteen cells: the fourteenth is cut", "12321232123212", "1232123212321"},
        {"two cells are dropped", "45", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // lastCompared() keeps the old pattern when a drawing is dropped. The two-cell case comes
        // after the others, so before holds thirteen cells there and a comparison of "45" would
        // show.
        const std::string before = m_debug->lastCompared();
        Draw(c.drawn);
        EXPECT_EQ(m_debug->lastCompared(), c.compared.empty() ? before : c.compared);
        EXPECT_TRUE(m_debug->Password.empty());
        EXPECT_EQ(m_debug->SaveIndexCheck, 0);
    }
    EXPECT_FALSE(m_debug->unlocked());
    EXPECT_FALSE(GameData::Debug_ChannelIn);
}

TEST_F(DebugMode, CellsFollowWholeNumberDivisionFromTheBottomLeft) {
    struct Case {
        eng::Vector2 point, screen;
        int cell;
    };
    // The cell is x / (width / 3) + 3 * (y / (height / 3)) + 1, with the divisions cut to whole
    // numbers. For (1277, 797) that is 1277 / 426 = 2 and 797 / 266 = 2, so 2 + 6 + 1 = 9; two
    // pixels further both give 3, so 3 + 9 + 1 = 13.
    const Case cases[] = {
        {{0.f, 0.f}, {1280.f, 800.f}, 1},
        {{1277.f, 797.f}, {1280.f, 800.f}, 9},
        {{1279.f, 799.f}, {1280.f, 800.f}, 13},  // 1280 and 800 are no multiples of 3 either
        {{640.f, 400.f}, {1280.f, 800.f}, 5},
        {{426.f, 0.f}, {1280.f, 800.f}, 2},  // 1280 / 3 = 426: the first pixel of column 1
        {{999.f, 0.f}, {1000.f, 601.f}, 4},  // 999 / 333 = 3: the right edge is a fourth column
        {{0.f, 600.f}, {1000.f, 601.f}, 10},  // 600 / 200 = 3: and the top edge a fourth row
        {{1.f, 1.f}, {2.f, 2.f}, 0},          // too small to split
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugManager::GetTouchIndex(c.point, c.screen), c.cell) << c.point.x << "," << c.point.y;

    // The fourth column is recorded like any cell.
    eng::Input::instance().setScreenSize({1000.f, 601.f});
    eng::Input& input = eng::Input::instance();
    // Draw() aims at the middles of the three full columns and can't reach the fourth, so the
    // points are given by hand. 500 / 333 = 1 makes the middle point cell 2.
    input.Press({999.f, 0.f});
    input.Move({500.f, 0.f});
    input.Move({999.f, 0.f});
    input.Release({999.f, 0.f});
    Step(6);
    EXPECT_EQ(m_debug->lastCompared(), "424");
}

TEST_F(DebugMode, ALockedModeIgnoresEverySwitchUntilTheUnlockWhichAlsoLetsClosedServersIn) {
    std::vector<std::string> traced;
    DebugManager::Trace() = [&traced](const std::string& line) { traced.push_back(line); };
    StartFixtureTutorial();
    ASSERT_TRUE(TutoManager::instance().IsPlay());

    struct Switch {
        std::string_view pattern;
        std::function<bool()> on;
        const char* trace;
    };
    const Switch switches[] = {
        {DebugManager::kChannel, [] { return GameData::Debug_ChannelIn; }, "debug: channel"},
        {DebugManager::kVersion, [] { return GameData::Debug_VersionIn; }, "debug: version"},
        {DebugManager::kDebugLog, [] { return bool(TextData::debug); }, "debug: log"},
        {DebugManager::kEndTutorial, [] { return !TutoManager::instance().IsPlay(); }, "debug: tutorial"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(std::string(s.pattern));
        Draw(std::string(s.pattern));
        // Shows that the pattern was read whole and compared, so the switch staying off is the
        // lock's doing and not a drawing gone wrong.
        EXPECT_EQ(m_debug->lastCompared(), s.pattern);
        EXPECT_FALSE(s.on());
    }
    EXPECT_TRUE(traced.empty());

    Draw(std::string(DebugManager::kUnlock));
    EXPECT_TRUE(m_debug->unlocked());
    EXPECT_TRUE(GameData::Debug_ChannelIn);
    EXPECT_FALSE(GameData::Debug_VersionIn);
    EXPECT_FALSE(bool(TextData::debug));
    EXPECT_EQ(traced, (std::vector<std::string>{"debug: unlock", "debug: channel"}));

    // The unlock has already set this flag; without the reset the channel case would pass even if
    // its pattern did nothing.
    GameData::Debug_ChannelIn = false;
    for (const Switch& s : switches) {
        SCOPED_TRACE(std::string(s.pattern));
        traced.clear();
        Draw(std::string(s.pattern));
        EXPECT_TRUE(s.on());
        EXPECT_EQ(traced, std::vector<std::string>{s.trace});
    }
    // The hook refers to the local vector and must come off before that is gone; the log flag is
    // static and would carry over into later tests.
    DebugManager::Trace() = nullptr;
    TextData::debug = false;
}

TEST_F(DebugMode, TheModeAndItsSwitchesOutliveARestart) {
    Draw(std::string(DebugManager::kUnlock));
    Draw(std::string(DebugManager::kVersion));
    ASSERT_TRUE(m_debug->unlocked());
    Main::instance().restartGame(false);
    Step(3);
    ASSERT_EQ(DebugManager::live(), m_debug);
    EXPECT_TRUE(m_debug->unlocked());
    EXPECT_TRUE(GameData::Debug_ChannelIn);
    EXPECT_TRUE(GameData::Debug_VersionIn);
    // Still unlocked: a switch pattern alone acts.
    GameData::Debug_ChannelIn = false;
    Draw(std::string(DebugManager::kChannel));
    EXPECT_TRUE(GameData::Debug_ChannelIn);
}

TEST_F(DebugMode, TheTestButtonAsksForTheChallengersEveryHalfSecondAfterEachAnswer) {
    eng::Object* holder = eng::Object::Create("TestObj");
    eng::Object* button = tk::Layouts::Button(holder, "TestBtn", {0.f, 0.f, -1.f}, 100.f, 60.f);
    auto* test = holder->AddComponent<TestObj>();
    test->m_TestBtn = button->GetComponent<tk::TouchItem>();
    Step(1);
    m_net.clear();
    auto asked = [this] {
        return std::count_if(m_net.requests().begin(), m_net.requests().end(),
                             [](const NetRecorder::Request& r) { return r.type == NetRequest::BloodsChallengersLst; });
    };
    const JsonValue empty{{"ChallengerLst", JsonValue::object()}, {"DiaLst", JsonValue::object()}};

    test->TestBtnClick();
    ASSERT_TRUE(test->bRun);
    // Stops two frames short of the turn, and the next step ends two frames past it, so rounding
    // in the summed frame times can't tip either check.
    Step(int(TestObj::kTurnSeconds / kDt) - 2);
    EXPECT_EQ(asked(), 0) << "the first turn waits half a second";
    Step(4);
    ASSERT_EQ(asked(), 1);
    Step(60);
    EXPECT_EQ(asked(), 1) << "the next turn waits for the answer";
    m_net.deliverNext(empty);
    Step(int(TestObj::kTurnSeconds / kDt) + 2);
    EXPECT_EQ(asked(), 2);

    // Off while a request is out: its answer ends the chain.
    test->TestBtnClick();
    m_net.deliverNext(empty);
    // The answer still arrives after the switch-off, but no new wait follows it, so 40 more frames
    // bring no third request.
    Step(40);
    EXPECT_EQ(asked(), 2);
    eng::Object::Destroy(holder);
}

}  // namespace
