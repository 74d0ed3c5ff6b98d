/*
 * Drives the engine with fixed steps and checks the stepped clock's tick count: repeatable across
 * runs, independent of time scale, and kept through an engine reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"

using namespace eng;

TEST(SteppedClock, MovesByEachStepsUnscaledTimeTheSameOnEveryRun) {
    DateTime start;
    ASSERT_TRUE(DateTime::TryMake(2026, 3, 1, 12, 0, 0, start));
    auto run = [&] {
        Engine::instance().Reset();
        // Puts the clock back to the same start for each run; the engine reset alone would leave
        // the first run's time on it.
        Clock::instance().setStepped(start);
        Engine::instance().setTimeScale(0.5f);  // the clock does not follow the time scale
        std::vector<int64_t> ticks;
        for (int i = 0; i < 300; ++i) {
            Engine::instance().Step(1.f / 30.f);
            ticks.push_back(Clock::instance().nowTicks());
        }
        return ticks;
    };
    const auto a = run();
    const auto b = run();
    EXPECT_EQ(a, b);
    // The float step widened, not 1.0 / 30: over 300 steps it gives 100000005 ticks rather than
    // 100000000.
    const double step = double(1.f / 30.f);
    // Fractions of a tick must carry over: 300 steps cut to 333333 each would reach only 99999900.
    EXPECT_EQ(a.back() - start.ticks(), std::llround(300 * step * 1e7));
    EXPECT_EQ(a[0] - start.ticks(), 333333);

    // An engine reset keeps the time already stepped; advance still moves it by hand.
    const int64_t before = Clock::instance().nowTicks();
    Engine::instance().Reset();
    EXPECT_EQ(Clock::instance().nowTicks(), before);
    Engine::instance().Step(0.5f);
    Clock::instance().advanceSeconds(1.0);
    EXPECT_EQ(Clock::instance().nowTicks(), before + 15 * TimeSpan::TicksPerSecond / 10);
    Clock::instance().useWallClock();
    EXPECT_FALSE(Clock::instance().isStepped());
    Engine::instance().Reset();
}
