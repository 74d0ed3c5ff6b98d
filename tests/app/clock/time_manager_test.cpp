/*
 * Drives TimeManager with a frozen device clock and server replies given by hand. A reply's
 * ServerTime becomes a gap in seconds, Now() adds that gap to device time, and schedules,
 * cool-downs and countdown texts are worked out from the result. The value for today and the daily
 * event check read the device clock instead, and several tests set the two clocks apart to show
 * which one counts. The tests also cover the game speed, which is set through the engine's time
 * scale, and the nickname wait, which is kept in the settings. Clock, Main, the text tables and
 * the engine are shared, so the fixture sets the time, the lobby state and the texts before each
 * test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"
#include "ui/PopUpManager.h"
#include "test_support/NetRecorder.h"

using eng::Clock;
using eng::DateTime;
using eng::Engine;
using eng::TimeSpan;

namespace {

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime t;
    EXPECT_TRUE(DateTime::TryMake(y, mo, d, h, mi, s, t));
    return t;
}

// 2026-12-25 is a Friday.
const DateTime kFriday = At(2026, 12, 25);

// Gives each test a new TimeManager at noon on the Friday, in the lobby, with no gap measured yet.
class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        // Tests that never call SetTimes count on this noon: a server time of 12:10 then means a
        // gap of 600 s.
        Clock::instance().setFixed(At(2026, 12, 25, 12, 0, 0));
        Main::instance().mainState = MainState::Menu;
        // Recognisable texts: each shows which entry and which values were used.
        const std::pair<int, const char*> timeTexts[] = {
            {0, "over"},   {1, "{0}d{1}h"},      {2, "{0}h{1}m"},    {3, "{0}m{1}s"}, {13, "{0}s"},
            {8, "D"},      {9, "H"},             {10, "M"},          {11, "S"},       {12, " ago"},
            {15, "in {0}"}, {16, "ends {0}"},
        };
        // The markers keep the styles apart: small letters come from the two-part countdown
        // entries, capitals from the single units. "1d0h" and "1D" therefore can't be mistaken for
        // each other.
        for (const auto& [id, text] : timeTexts) TextData::TimeText.set(id, text);
        TextData::RequestText.set(11, "expired");
        TextData::GuildUIText.set(72, "left {0}");
        TextData::PopUpText.set(6, "wait {0}");
        m_object = eng::Object::Create("TimeManager");
        // Adding the component also registers it as TimeManager::instance(), which the first test
        // checks.
        m_clock = m_object->AddComponent<TimeManager>();
    }

    void TearDown() override { GameContext::current().Fresh(); }

    // Device time, with the server `gapSeconds` ahead of it (negative: behind).
    void SetTimes(DateTime device, double gapSeconds = 0) {
        // Only device time changes here. With a gap of 0 no reply is sent, so a gap measured
        // earlier in the same test stays in force.
        Clock::instance().setFixed(device);
        // The text carries whole seconds, so a device time with a fraction would give a gap
        // slightly different from gapSeconds.
        if (gapSeconds != 0) Reply({{"ServerTime", device.AddSeconds(gapSeconds).ToString()}});
    }

    // Hands the data straight to the receiver, without a request; the tests of GetServerTime go
    // through the recorder instead.
    void Reply(const JsonValue& data) { m_clock->ReceiveServerTime(data); }

    eng::Object* m_object = nullptr;
    TimeManager* m_clock = nullptr;
    // As a member it exists before SetUp runs and outlives TearDown, so it covers requests made at
    // any point of a test.
    NetRecorder m_net;  // the web client, answered by hand
};

TEST_F(TimeManagerTest, RegistersWhenItWakesAndForgetsItselfWhenDestroyed) {
    EXPECT_EQ(TimeManager::instance(), m_clock);
    EXPECT_TRUE(m_object->dontDestroyOnLoad());
    // m_object and m_clock dangle from here on; only the static instance() may still be asked.
    eng::Object::DestroyImmediate(m_object);
    EXPECT_EQ(TimeManager::instance(), nullptr);
}

TEST_F(TimeManagerTest, NowIsDeviceTimePlusTheMeasuredGap) {
    EXPECT_EQ(m_clock->Now(), Clock::instance().Now());  // no reply yet: device time

    // The device runs one hour ahead of the server, a quarter second into the second.
    Clock::instance().setFixed(At(2026, 12, 25, 14, 0, 0).AddSeconds(0.25));
    m_clock->GetServerTime();
    ASSERT_EQ(NetRecorder::Current().requests().size(), 1u);
    EXPECT_EQ(NetRecorder::Current().requests()[0].type, NetRequest::GetSerTm);
    // Plays the server: del is the callback stored with the request, and calling it delivers the
    // reply at once.
    NetRecorder::Current().requests()[0].del(JsonValue{{"ServerTime", "2026-12-25 13:00:00"}});

    // 13:00:00 minus 14:00:00.25 is -3600.25 s. The fraction of the device time stays in the gap,
    // so that Now() lands on the full second.
    EXPECT_DOUBLE_EQ(m_clock->timeGapSec(), -3600.25);
    EXPECT_EQ(m_clock->Now(), At(2026, 12, 25, 13, 0, 0));
    Clock::instance().advanceSeconds(90);
    EXPECT_EQ(m_clock->Now(), At(2026, 12, 25, 13, 1, 30));
    // Schedules follow the server's hour, not the device's.
    const int hour13 = TimeManager::get_HourBit(13), hour14 = TimeManager::get_HourBit(14);
    // A weekday mask of 0 sets no limit on the day, so the hour alone decides.
    EXPECT_TRUE(m_clock->checkDayWeekHourBit(0, hour13));
    EXPECT_FALSE(m_clock->checkDayWeekHourBit(0, hour14));
}

TEST_F(TimeManagerTest, AReplyWithoutAServerTimeKeepsTheGap) {
    const JsonValue unusable[] = {
        JsonValue::object(),
        JsonValue{{"ServerTime", ""}},
        JsonValue{{"ServerTime", "0000-00-00 00:00:00"}},
        JsonValue{{"ServerTime", "2026-12-25T13:00:00"}},
        JsonValue{{"ServerTime", nullptr}},
        JsonValue::array(),
    };
    // First pass, with no gap measured: each bad reply must leave 0 and write a log line that
    // names the method.
    for (const auto& reply : unusable) {
        platform::LogCapture log;
        Reply(reply);
        EXPECT_EQ(m_clock->timeGapSec(), 0.0) << reply.dump();
        EXPECT_TRUE(log.containsSubstr("ReceiveServerTime")) << reply.dump();
    }
    Reply({{"ServerTime", "2026-12-25 12:10:00"}});
    EXPECT_EQ(m_clock->timeGapSec(), 600.0);
    // Second pass, after a good reply: a bad one must keep the 600 s and not fall back to device
    // time.
    for (const auto& reply : unusable) Reply(reply);
    EXPECT_EQ(m_clock->timeGapSec(), 600.0);
    EXPECT_EQ(m_clock->Now(), At(2026, 12, 25, 12, 10, 0));
}

TEST_F(TimeManagerTest, AReplyArrivingAfterTheClockIsGoneIsDropped) {
    m_clock->GetServerTime();
    eng::Object::DestroyImmediate(m_object);
    // The recorder still holds the callback although its component is destroyed. Calling it must
    // not touch the dead component or bring the instance back.
    NetRecorder::Current().requests()[0].del(JsonValue{{"ServerTime", "2026-12-25 13:00:00"}});
    EXPECT_EQ(TimeManager::instance(), nullptr);
}

TEST_F(TimeManagerTest, ParsingIsStrictWithTheNoneMarkerAsMinimum) {
    EXPECT_EQ(TimeManager::ParseExact("2024-01-31 23:59:58"), At(2024, 1, 31, 23, 59, 58));
    EXPECT_EQ(TimeManager::ParseExact(""), DateTime::MinValue);
    EXPECT_EQ(TimeManager::ParseExact("0000-00-00 00:00:00"), DateTime::MinValue);
    {
        platform::LogCapture log;
        // Text in another form gives the minimum like the empty text does, but also exactly one
        // error line. The capture starts after the two calls above, so their logs are not counted.
        EXPECT_EQ(TimeManager::ParseExact("2024/01/31 23:59:58"), DateTime::MinValue);
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
    }
    // The result is true when the text holds a time, which is the reverse of what the name
    // suggests; the word "null" counts as no time as well.
    EXPECT_TRUE(TimeManager::TimeNullCheck("2024-01-31 23:59:58"));
    EXPECT_FALSE(TimeManager::TimeNullCheck(""));
    EXPECT_FALSE(TimeManager::TimeNullCheck("0000-00-00 00:00:00"));
    EXPECT_FALSE(TimeManager::TimeNullCheck("null"));
}

TEST_F(TimeManagerTest, AccountDatesAndCoolTimes) {
    SetTimes(At(2026, 12, 25, 9, 0, 0), 3600);  // server 10:00
    // The join time is cut to its date. From 20 December 23:59:59 to 25 December 10:00 only 4 days
    // and 10 hours pass, yet the count is 5 because dates are subtracted.
    m_clock->setJoinTime("2026-12-20 23:59:59");
    EXPECT_EQ(m_clock->JoinTime, At(2026, 12, 20));
    EXPECT_EQ(m_clock->getJoinAfterDay(), 5);

    const DateTime start = At(2026, 12, 25, 9, 0, 0);  // an hour ago on server time
    // The limit itself counts as elapsed: exactly 3600 s have passed, so 3600 is true and 3601
    // false.
    EXPECT_TRUE(m_clock->isCoolTimeSec(start, 3600));
    EXPECT_FALSE(m_clock->isCoolTimeSec(start, 3601));
    EXPECT_TRUE(m_clock->isCoolTimeMin(start, 60));
    EXPECT_FALSE(m_clock->isCoolTimeHour(start, 2));
    // Only the date is compared, so a moment later today counts and the last second of yesterday
    // does not.
    EXPECT_TRUE(m_clock->isToday(At(2026, 12, 25, 23, 59, 59)));
    EXPECT_FALSE(m_clock->isToday(At(2026, 12, 24, 23, 59, 59)));
}

TEST_F(TimeManagerTest, CountDownAndTimeLeftTexts) {
    struct Case {
        TimeSpan span;
        const char* countDown;
        const char* timeLeft;
    } cases[] = {
        {TimeSpan(1, 0, 5, 0), "1d0h", "1D"},
        {TimeSpan(0, 25, 0, 0), "1d1h", "1D"},
        {TimeSpan(0, 2, 30, 0), "2h30m", "2H"},
        {TimeSpan(0, 0, 90, 0), "1h30m", "1H"},
        {TimeSpan(0, 0, 5, 7), "5m7s", "5M"},
        {TimeSpan(0, 0, 0, 59), "59s", "59S"},
        {TimeSpan(0, 0, 0, 0), "0s", "0S"},
    };
    // The countdown shows the two largest units and drops the rest, so 1 day and 5 minutes reads
    // "1d0h"; below a minute it shows seconds alone. The time left shows just the largest unit.
    // Spans are normalised first: 25 hours is "1d1h" and 90 minutes is "1h30m".
    for (const auto& c : cases) {
        EXPECT_EQ(TimeManager::getCountDownText(c.span), c.countDown);
        EXPECT_EQ(TimeManager::TimeLeftString(c.span), c.timeLeft);
    }
    const DateTime now = m_clock->Now();
    // The overload that takes an end time measures from Now() and says "over" from the end itself
    // onwards, while a zero span passed directly gives "0s".
    EXPECT_EQ(m_clock->getCountDownText(now), "over");
    EXPECT_EQ(m_clock->getCountDownText(now.AddSeconds(-1)), "over");
    EXPECT_EQ(m_clock->getCountDownText(now.AddSeconds(59)), "59s");
    EXPECT_EQ(m_clock->TimeLeftString(now.AddMinutes(90)), "1H");
}

TEST_F(TimeManagerTest, ElapsedAndEventTexts) {
    const DateTime now = m_clock->Now();
    // Days are capped at 99, so 150 days ago reads the same as 99.
    EXPECT_EQ(m_clock->getPassTimeText(now.AddDays(-150)), "99D ago");
    EXPECT_EQ(m_clock->getPassTimeText(now - TimeSpan(2, 5, 0, 0)), "2D ago");
    EXPECT_EQ(m_clock->getPassTimeText(now - TimeSpan(0, 3, 20, 0)), "3H ago");
    EXPECT_EQ(m_clock->getPassTimeText(now - TimeSpan(0, 0, 4, 30)), "4M ago");
    EXPECT_EQ(m_clock->getPassTimeText(now.AddSeconds(-12)), "12S ago");

    const DateTime start = now.AddHours(2), end = now.AddHours(5);
    // Before the start the text counts down to the start, and between start and end it counts down
    // to the end. The end itself is already "over", as the third check shows.
    EXPECT_EQ(m_clock->GetEventTimeString(start, end), "in 2h0m");
    EXPECT_EQ(m_clock->GetEventTimeString(now.AddMinutes(-1), now.AddMinutes(30)), "ends 30m0s");
    EXPECT_EQ(m_clock->GetEventTimeString(now.AddHours(-3), now), "over");
}

TEST_F(TimeManagerTest, HelpRequestTextsAndColours) {
    const DateTime now = m_clock->Now();
    EXPECT_EQ(m_clock->get_RequestLeftTimeText(now.AddSeconds(-1)), "expired");
    // The unit is cut, not rounded: 3.5 hours shows as 3 H. The text is yellow from exactly one
    // hour upwards and red below that, where it changes to minutes.
    EXPECT_EQ(m_clock->get_RequestLeftTimeText(now.AddHours(1)), TextData::Yellow("left 1 H"));
    EXPECT_EQ(m_clock->get_RequestLeftTimeText(now.AddHours(3.5)), TextData::Yellow("left 3 H"));
    EXPECT_EQ(m_clock->get_RequestLeftTimeText(now.AddMinutes(59)), TextData::Red("left 59 M"));

    // Here exactly one hour already takes the last-hour colour, while the text method is still
    // yellow at that point; at 61 minutes the colour is green.
    EXPECT_EQ(m_clock->get_RequestLeftTimeColor(now.AddHours(1)), TimeManager::oneHourTimeColor);
    EXPECT_EQ(m_clock->get_RequestLeftTimeColor(now.AddMinutes(61)), eng::Color(0, 1, 0, 1));
    EXPECT_EQ(TimeManager::oneHourTimeColor, eng::Color::FromBytes(255, 30, 30));

    // 125 s is 2 minutes and 5 seconds, both padded to two digits.
    EXPECT_EQ(TimeManager::get_BattleTimeText(125), "02 : 05");
    EXPECT_EQ(TimeManager::get_BattleTimeText(59), "00 : 59");
    // Whole days are dropped and so are seconds: 1 day, 3 hours and 7 minutes reads "03:07".
    EXPECT_EQ(TimeManager::get_TimeSpanText(TimeSpan(1, 3, 7, 0)), "03:07");
    EXPECT_EQ(TimeManager::get_TimeSpanText(TimeSpan(0, 12, 45, 59)), "12:45");
    EXPECT_EQ(TimeManager::get_TimeSpanText(-TimeSpan(0, 0, 5, 0)), "00:-05");
}

TEST_F(TimeManagerTest, WeekdayAndHourMasks) {
    // Days 0 to 6 map to 1 << day; a number outside that range gives 2, the same bit as day 1.
    const std::pair<int, int> days[] = {{0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 2}, {-1, 2}};
    for (const auto& [day, bit] : days) EXPECT_EQ(static_cast<int>(TimeManager::get_DayWeek(day)), bit) << day;
    // The shift wraps at 32 and the hour is not limited to 23, so 32 gives the bit of hour 0 and
    // 33 that of hour 1.
    const std::pair<int, int> hours[] = {{0, 1}, {13, 1 << 13}, {23, 1 << 23}, {32, 1}, {33, 2}};
    for (const auto& [hour, bit] : hours) EXPECT_EQ(TimeManager::get_HourBit(hour), bit) << hour;

    const int weekend = static_cast<int>(DayWeek::Saturday) | static_cast<int>(DayWeek::Sunday);
    const int friday = static_cast<int>(DayWeek::Friday);
    // Two neighbouring hour bits make a window from 12:00 up to, but not including, 14:00.
    const int noon = TimeManager::get_HourBit(12) | TimeManager::get_HourBit(13);
    struct Case {
        DateTime now;
        int week, hour;
        bool open;
    } cases[] = {
        {kFriday.AddHours(12), 0, 0, true},
        {kFriday.AddHours(12), weekend, 0, false},
        {kFriday.AddDays(1).AddHours(3), weekend, 0, true},
        {kFriday.AddHours(12.5), friday, noon, true},
        {kFriday.AddHours(13).AddMinutes(59), 0, noon, true},
        {kFriday.AddHours(14), 0, noon, false},
        {kFriday.AddHours(11).AddMinutes(59), friday, noon, false},
        {kFriday.AddDays(1).AddHours(12), friday, noon, false},
    };
    // A mask of 0 sets no limit, and otherwise both masks must match: Saturday noon fails the
    // Friday mask though its hour fits. An hour bit covers the whole hour, so 13:59 is open and
    // 14:00 closed.
    for (const auto& c : cases) {
        SetTimes(c.now);
        EXPECT_EQ(m_clock->checkDayWeekHourBit(c.week, c.hour), c.open) << c.now.ToString() << " " << c.week << " " << c.hour;
    }
}

TEST_F(TimeManagerTest, OpeningClosingAndResetTimes) {
    const int weekend = static_cast<int>(DayWeek::Saturday) | static_cast<int>(DayWeek::Sunday);
    const int friday = static_cast<int>(DayWeek::Friday);
    const int noon = TimeManager::get_HourBit(12) | TimeManager::get_HourBit(13);
    const DateTime saturday = kFriday.AddDays(1);

    SetTimes(kFriday.AddHours(15));
    // The search runs forward to the first matching day, and with no hour mask the opening is that
    // day's midnight.
    EXPECT_EQ(m_clock->checkDayWeekHourOpenTime(weekend, 0), saturday);
    SetTimes(saturday.AddHours(10));
    // Saturday and Sunday are both set, so the close is the first midnight after the run of
    // matching days.
    EXPECT_EQ(m_clock->checkDayWeekHourCloseTime(weekend, 0), kFriday.AddDays(3));  // Monday
    SetTimes(kFriday.AddHours(12.5));
    EXPECT_EQ(m_clock->checkDayWeekHourCloseTime(0, noon), kFriday.AddHours(13));
    SetTimes(kFriday.AddHours(14.5));
    // At 14:30 today's hours are over and no weekday is asked for, so the opening moves to noon on
    // the next day.
    EXPECT_EQ(m_clock->checkDayWeekHourOpenTime(0, noon), saturday.AddHours(12));
    // With both masks empty, opening and closing both fall on the next midnight.
    EXPECT_EQ(m_clock->checkDayWeekHourOpenTime(0, 0), saturday);
    EXPECT_EQ(m_clock->checkDayWeekHourCloseTime(0, 0), saturday);
    // A matching weekday stays today even when its hours are over.
    EXPECT_EQ(m_clock->checkDayWeekHourOpenTime(friday, noon), kFriday.AddHours(12));
    // Next Friday from Saturday; a mask with no weekday at all reaches a week ahead.
    SetTimes(saturday.AddHours(1));
    EXPECT_EQ(m_clock->checkDayWeekHourOpenTime(friday, noon), kFriday.AddDays(7).AddHours(12));
    // 128 lies above the seven weekday bits, so no day matches and the search stops seven days on.
    // The mask 127 on the next line has every day set, finds no closed day and ends at the same
    // limit.
    EXPECT_EQ(m_clock->checkDayWeekHourOpenTime(128, 0), saturday.AddDays(7));
    EXPECT_EQ(m_clock->checkDayWeekHourCloseTime(127, 0), saturday.AddDays(7));
    EXPECT_EQ(m_clock->get_NextDayTime(), saturday.AddDays(1));

    // Hours the day does not have: no time, and an error line, instead of a broken date.
    {
        platform::LogCapture log;
        EXPECT_EQ(m_clock->checkDayWeekHourOpenTime(0, 1 << 24), DateTime::MinValue);
        EXPECT_EQ(m_clock->checkDayWeekHourCloseTime(0, 1 << 24), DateTime::MinValue);
        EXPECT_EQ(log.count(platform::LogLevel::Error), 2u);
    }

    // Resets fall at the base hour and then each term hours after it: base 5 and term 6 give 5,
    // 11, 17 and 23 o'clock, then 5 o'clock on the next day. The answer is the first of these not
    // before now, so 05:00:00 returns itself and 17:00:01 moves on to 23:00.
    struct Reset {
        DateTime now;
        int base, term;
        DateTime expected;
    } resets[] = {
        {kFriday.AddHours(23.5), 5, 6, saturday.AddHours(5)},
        {kFriday.AddHours(4), 5, 6, kFriday.AddHours(5)},
        {kFriday.AddHours(5), 5, 6, kFriday.AddHours(5)},
        {kFriday.AddHours(12), 5, 6, kFriday.AddHours(17)},
        {kFriday.AddHours(17).AddSeconds(1), 5, 6, kFriday.AddHours(23)},
        {kFriday.AddHours(1), 0, 24, saturday},
        {kFriday.AddHours(1), 0, 0, saturday},  // a term that never advances does not hang
    };
    for (const auto& r : resets) {
        SetTimes(r.now);
        EXPECT_EQ(m_clock->get_ResetTime(r.base, r.term), r.expected) << r.now.ToString() << " " << r.base << "/" << r.term;
    }
}

TEST_F(TimeManagerTest, ScheduleTimesUseServerTimeButTheTodayValueUsesTheDevice) {
    // Device still on Friday 23:30, server already on Saturday 00:30.
    SetTimes(kFriday.AddHours(23.5), 3600);
    // Server time is already Saturday, so its next midnight starts Sunday, two days after kFriday.
    EXPECT_EQ(m_clock->get_NextDayTime(), kFriday.AddDays(2));
    // The value is month * 64 + day, here 793. A day never reaches 64, so two dates of one year
    // can't collide; the year is not part of the value.
    EXPECT_EQ(TimeManager::get_TodayValue(), 12 * 64 + 25);
}

TEST_F(TimeManagerTest, GameSpeedStates) {
    Engine& engine = Engine::instance();
    auto scale = [&] { return engine.timeScale(); };

    // The pace of Slow depends on the state it is entered from: 0.9 here at the start, but 1.1
    // after SpeedUp2 below.
    m_clock->set_TimeState(TimeState::Slow);
    EXPECT_FLOAT_EQ(scale(), 0.9f);
    m_clock->set_TimeState(TimeState::SpeedUp2);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    m_clock->set_TimeState(TimeState::Slow);
    EXPECT_FLOAT_EQ(scale(), 1.1f);
    m_clock->set_TimeState(TimeState::SpeedUp3);
    EXPECT_FLOAT_EQ(scale(), 2.f);

    // Pause, a repeated pause that changes nothing, then resume at the pace before the pause.
    m_clock->set_TimeState(TimeState::GamePause);
    EXPECT_FLOAT_EQ(scale(), 0.f);
    m_clock->set_TimeState(TimeState::GamePause);
    // If the second pause stored the current scale, it would save 0 and the resume would leave the
    // game standing still.
    EXPECT_FLOAT_EQ(m_clock->pauseScale(), 2.f);
    m_clock->set_TimeState(TimeState::GameResume);
    EXPECT_FLOAT_EQ(scale(), 2.f);
    // The state stays GameResume and does not go back to SpeedUp3; only the pace returns.
    EXPECT_EQ(m_clock->timeState(), TimeState::GameResume);

    // A pause taken while already at scale 0 resumes at 0.
    m_clock->set_TimeState(TimeState::Normal);
    // Sets the engine directly, so the manager's state is still Normal while the scale is 0.
    engine.setTimeScale(0.f);
    m_clock->set_TimeState(TimeState::GamePause);
    m_clock->set_TimeState(TimeState::GameResume);
    EXPECT_FLOAT_EQ(scale(), 0.f);

    struct Case {
        TimeState from, to;
        float expected;
    } cases[] = {
        {TimeState::Normal, TimeState::SkillSlow, 0.8f},   {TimeState::SpeedUp2, TimeState::SkillSlow, 0.96f},
        {TimeState::SpeedUp3, TimeState::SkillSlow, 1.6f}, {TimeState::UIFast, TimeState::SkillSlow, 3.f},
        {TimeState::Normal, TimeState::UIFast, 3.f},       {TimeState::Normal, TimeState::TutoSlow, 0.6f},
        {TimeState::SpeedUp2, TimeState::Normal, 1.f},     {TimeState::Normal, TimeState::UserControl, 0.1f},
    };
    // SkillSlow takes 0.8 of the running pace, so 1.2 becomes 0.96 and 2 becomes 1.6, but UIFast
    // keeps its 3. The other targets in the table set a fixed pace.
    for (const auto& c : cases) {
        // Puts each case on the same footing, so that c.from is entered from TutoSlow whatever
        // state the previous case left.
        m_clock->set_TimeState(TimeState::TutoSlow);
        m_clock->set_TimeState(c.from);
        m_clock->set_TimeState(c.to);
        EXPECT_FLOAT_EQ(scale(), c.expected) << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
        EXPECT_EQ(m_clock->timeState(), c.to);
    }

    // The real-time raid keeps its pace under player control.
    m_clock->set_TimeState(TimeState::SpeedUp2);
    // In the lobby UserControl slows to 0.1, as the table shows. In the raid the same call records
    // the state but leaves the scale at 1.2.
    Main::instance().mainState = MainState::RealRaid;
    m_clock->set_TimeState(TimeState::UserControl);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    EXPECT_EQ(m_clock->timeState(), TimeState::UserControl);

    // An unknown state is recorded without a change of pace; the plain setter never touches it.
    m_clock->set_TimeState(static_cast<TimeState>(42));
    EXPECT_EQ(static_cast<int>(m_clock->timeState()), 42);
    // Even GamePause stops nothing through this setter; set_TimeState is the call that also
    // changes the scale.
    m_clock->setTimeState(TimeState::GamePause);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
}

TEST_F(TimeManagerTest, NicknameCoolDown) {
    TempDir dir;
    // The settings live in a file inside the temporary folder, so they are closed at the end of
    // the test, before dir goes out of scope.
    platform::Settings::Open(dir.path() / "settings.db");
    SetTimes(At(2026, 12, 25, 12, 0, 0), 600);  // server 12:10

    // With no stored time the change is allowed.
    EXPECT_TRUE(m_clock->isNickChange());
    m_clock->saveNickTime(7);
    // What is stored is the moment from which a change is allowed again, in server time: 12:10
    // plus seven days.
    EXPECT_EQ(platform::Settings::instance().GetString("ChgNickTime"), "2027-01-01 12:10:00");
    // A refusal is more than a false result: it also asks for a popup that shows the time left, so
    // calling this just to look has a visible effect.
    EXPECT_FALSE(m_clock->isNickChange());
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    EXPECT_EQ(PopupRecord::Current().requests()[0].kind, PopUpManager::RequestKind::Time);
    EXPECT_EQ(PopupRecord::Current().requests()[0].text, "wait 7D");

    // Empties the recorded requests, so the next count of 1 belongs to the next refusal alone.
    PopUpManager::instance().reset();
    platform::Settings::instance().SetString("ChgNickTime", "2026-12-25 15:40:00");  // 3 h 30 min ahead
    EXPECT_FALSE(m_clock->isNickChange());
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    // 15:40 minus 12:10 leaves 3 h 30 min, and the text shows only the largest unit.
    EXPECT_EQ(PopupRecord::Current().requests()[0].text, "wait 3H");

    PopUpManager::instance().reset();
    platform::Settings::instance().SetString("ChgNickTime", "2026-12-25 12:10:00");  // exactly now
    // The wait is over at the stored moment itself, not one second later.
    EXPECT_TRUE(m_clock->isNickChange());
    m_clock->saveNickTime(1);
    m_clock->removeNickTime();
    EXPECT_FALSE(platform::Settings::instance().HasKey("ChgNickTime"));
    EXPECT_TRUE(m_clock->isNickChange());
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
    platform::Settings::Close();
}

TEST_F(TimeManagerTest, DailyEventCheckArmsOnDeviceTime) {
    struct Case {
        DateTime device;
        DateTime armed;
    } cases[] = {
        {kFriday.AddHours(8), kFriday.AddHours(12).AddSeconds(10)},
        {kFriday.AddHours(12).AddSeconds(5), kFriday.AddHours(18).AddSeconds(10)},
        {kFriday.AddHours(20).AddMinutes(59), kFriday.AddHours(21).AddSeconds(10)},
        {kFriday.AddHours(21), DateTime::MaxValue},
        {kFriday.AddHours(23), DateTime::MaxValue},
    };
    // The check is armed for ten seconds past 12, 18 or 21 o'clock, whichever hour is still ahead.
    // The full hour decides, not the armed moment: at 12:00:05 the noon check is skipped although
    // 12:00:10 is still to come. From 21:00 on nothing is armed, which MaxValue stands for.
    for (const auto& c : cases) {
        // The gap puts the server two hours behind; with server time the 12:00:05 case would arm
        // noon instead of 18:00:10.
        SetTimes(c.device, -7200);  // server time must not matter
        m_clock->reciveDayMissionEventData();
        EXPECT_EQ(m_clock->nextWtBellTime(), c.armed) << c.device.ToString();
    }
}

TEST_F(TimeManagerTest, DailyEventCheckFiresInTheLobbyOnce) {
    Engine& engine = Engine::instance();
    // The daily event reloads asked of the server: 404 for the daily event missions.
    auto reloads = [this] {
        int n = 0;
        for (const NetRecorder::Request& r : m_net.requests())
            if (r.type == NetRequest::GetMsnLst) {
                // Checked at each count, so a reload with another payload fails the test even when
                // the number of reloads is right.
                EXPECT_EQ(r.payload, (std::vector<std::pair<std::string, std::string>>{{"MsnTp", "7"}}));
                ++n;
            }
        return n;
    };
    URLData::SessionID = "session";
    SetTimes(kFriday.AddHours(17).AddMinutes(59));
    // Arms 18:00:10, so the step that follows at 17:59 must not ask for anything.
    m_clock->reciveDayMissionEventData();
    engine.Step(1.f / 30);
    EXPECT_EQ(reloads(), 0);

    // 17:59:00 plus 70 s is exactly the armed moment, which is already enough to fire.
    Clock::instance().advanceSeconds(70);  // 18:00:10
    Main::instance().mainState = MainState::Game;
    engine.Step(1.f / 30);
    // Outside the lobby the check is held back, not spent: it stays armed and fires once the menu
    // is back.
    EXPECT_EQ(reloads(), 0);  // only in the lobby
    Main::instance().mainState = MainState::Menu;
    engine.Step(1.f / 30);
    // The second step shows that firing disarms the check; it takes another
    // reciveDayMissionEventData call to arm the next one.
    engine.Step(1.f / 30);
    EXPECT_EQ(reloads(), 1);
    EXPECT_EQ(m_clock->nextWtBellTime(), DateTime::MaxValue);

    // Without a session the check is spent without asking.
    URLData::SessionID.clear();
    m_clock->reciveDayMissionEventData();  // arms 21:00:10
    // Three hours after 18:00:10 is 21:00:10, again exactly the armed moment.
    Clock::instance().advanceSeconds(3 * 3600);
    engine.Step(1.f / 30);
    // The count stays at 1 from the earlier reload, while the armed time is cleared all the same,
    // so a session opened later does not bring this check back.
    EXPECT_EQ(reloads(), 1);
    EXPECT_EQ(m_clock->nextWtBellTime(), DateTime::MaxValue);
}

}  // namespace
