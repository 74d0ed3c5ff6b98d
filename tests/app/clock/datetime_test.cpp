/*
 * Checks the date type and the game clock against known values: dates built from parts are
 * compared with fixed ticks, weekdays, texts and sums. The shared clock is then frozen, moved by
 * hand and given back to the machine. The At helper builds nearly all the expected dates. The
 * clock tests change one shared Clock, so they reset it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/DateTime.h"

using eng::Clock;
using eng::DateTime;
using eng::DayOfWeek;
using eng::TimeSpan;

namespace {

// A part out of range fails the test but does not stop it, and the message names the date.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime t;
    EXPECT_TRUE(DateTime::TryMake(y, mo, d, h, mi, s, t)) << y << "-" << mo << "-" << d;
    return t;
}

}  // namespace

TEST(DateTime, CalendarPartsAndTicksMatchTheServersEpoch) {
    // Ticks from 0001-01-01, as the server's runtime counts them.
    EXPECT_EQ(At(1970, 1, 1).ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(At(1, 1, 1).ticks(), 0);
    // 23:59:59 is where the last second begins; its remaining 9,999,999 ticks lead to the highest
    // value.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).ticks() + TimeSpan::TicksPerSecond - 1, DateTime::MaxTicks);

    const DateTime t = At(2024, 2, 29, 13, 45, 7);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 2);
    EXPECT_EQ(t.day(), 29);
    EXPECT_EQ(t.hour(), 13);
    EXPECT_EQ(t.minute(), 45);
    EXPECT_EQ(t.second(), 7);
    EXPECT_EQ(t.date(), At(2024, 2, 29));
    EXPECT_EQ(t.AddDays(1).date(), At(2024, 3, 1));
    EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddSeconds(1), At(2024, 1, 1));
}

TEST(DateTime, DayOfWeek) {
    struct Case {
        DateTime t;
        DayOfWeek expected;
    } cases[] = {
        {At(1, 1, 1), DayOfWeek::Monday},
        {At(1970, 1, 1), DayOfWeek::Thursday},
        {At(2000, 2, 29), DayOfWeek::Tuesday},
        {At(2026, 12, 26), DayOfWeek::Saturday},
        {At(2026, 12, 27, 23, 59, 59), DayOfWeek::Sunday},
    };
    // The last case lies one second before midnight, so the time of day must not shift the
    // weekday.
    for (const auto& c : cases) EXPECT_EQ(c.t.dayOfWeek(), c.expected) << c.t.ToString();
}

TEST(DateTime, StrictParseOfTheServerForm) {
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseExact("2024-03-05 07:08:09", DateTime::DefaultFormat, t));
    EXPECT_EQ(t, At(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(t.ToString(), "2024-03-05 07:08:09");
    ASSERT_TRUE(DateTime::TryParseExact("20240305", "yyyyMMdd", t));
    EXPECT_EQ(t, At(2024, 3, 5));
    EXPECT_EQ(t.ToString("yyyyMMdd"), "20240305");

    const char* bad[] = {
        "",
        "2024-03-05",
        "2024-03-05 07:08:09 ",
        " 2024-03-05 07:08:09",
        "2024-3-05 07:08:09",
        "2024-03-05T07:08:09",
        "2024-13-05 07:08:09",
        "2023-02-29 07:08:09",
        "2024-03-05 24:00:00",
        "2024-03-05 07:60:09",
        "0000-00-00 00:00:00",
        "2024-03-05 07:08:0x",
    };
    // t still holds 5 March when the loop starts, so the first failure shows that a refused text
    // overwrites the output with the minimum.
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::TryParseExact(text, DateTime::DefaultFormat, t)) << '"' << text << '"';
        EXPECT_EQ(t, DateTime::MinValue);
    }
}

TEST(DateTime, SpansCarryTheirSignAndTotalsAreFractional) {
    const TimeSpan span = At(2024, 1, 2, 1, 30, 15) - At(2024, 1, 1);
    EXPECT_EQ(span.days(), 1);
    EXPECT_EQ(span.hours(), 1);
    EXPECT_EQ(span.minutes(), 30);
    EXPECT_EQ(span.seconds(), 15);
    EXPECT_DOUBLE_EQ(span.totalHours(), 25.5 + 15.0 / 3600);

    // Negating turns the sign of each part and does not round down: -1 day, -1 hour, -30 minutes,
    // not -2 days and a positive rest.
    const TimeSpan back = -span;
    EXPECT_EQ(back.days(), -1);
    EXPECT_EQ(back.hours(), -1);
    EXPECT_EQ(back.minutes(), -30);
    EXPECT_LT(back.totalSeconds(), 0);
}

TEST(DateTime, FractionalAddsRoundToMillisecondsAndSaturateAtTheEnds) {
    const DateTime t = At(2024, 1, 1);
    // 1.2345 s is 1234.5 ms, which rounds to 1235 ms or 12,350,000 ticks; the negative half rounds
    // away from zero too.
    EXPECT_EQ((t.AddSeconds(1.2345) - t).ticks(), 12'350'000);
    EXPECT_EQ((t.AddSeconds(-1.2345) - t).ticks(), -12'350'000);
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(t.AddSeconds(1e300), DateTime::MaxValue);
}

TEST(Clock, FixedClockMovesOnlyWhenAdvanced) {
    Clock& clock = Clock::instance();
    // The fixed time is local. With an offset of nine hours, noon is 03:00 UTC.
    clock.setFixed(At(2024, 6, 1, 12, 0, 0), TimeSpan(0, 9, 0, 0));
    EXPECT_EQ(clock.Now(), At(2024, 6, 1, 12, 0, 0));
    EXPECT_EQ(clock.UtcNow(), At(2024, 6, 1, 3, 0, 0));
    clock.advanceSeconds(90.5);
    EXPECT_EQ(clock.Now(), At(2024, 6, 1, 12, 1, 30).AddSeconds(0.5));
    clock.reset();
    EXPECT_FALSE(clock.isFixed());
}

TEST(Clock, WallClockFollowsTheMachineAndCanBeSetOff) {
    Clock& clock = Clock::instance();
    clock.reset();
    const DateTime a = clock.UtcNow();
    EXPECT_GT(a.year(), 2000);
    EXPECT_EQ((clock.Now() - clock.UtcNow()).ticks() / TimeSpan::TicksPerSecond,
              clock.utcOffset().ticks() / TimeSpan::TicksPerSecond);
    clock.advance(TimeSpan(0, 1, 0, 0));
    // a was read before the shift, so at least one hour lies between; the extra minute leaves room
    // for a slow run.
    const TimeSpan ahead = clock.UtcNow() - a;
    EXPECT_GE(ahead, TimeSpan(0, 1, 0, 0));
    EXPECT_LT(ahead, TimeSpan(0, 1, 1, 0));
    clock.reset();
    EXPECT_LT(clock.UtcNow() - a, TimeSpan(0, 0, 1, 0));
}
