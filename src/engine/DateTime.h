#pragma once
// Wall-clock date-times and spans with a 100 ns tick, counted from 0001-01-01 00:00:00 like the
// values the game server sends. Arithmetic that would leave 0001-01-01 .. 9999-12-31 saturates at
// the ends instead of failing.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    // Fractional amounts are rounded to the nearest millisecond, as the game's runtime does.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);

    constexpr int64_t ticks() const { return m_ticks; }

    // Component values; each carries the span's sign.
    constexpr int days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    constexpr int hours() const { return static_cast<int>((m_ticks / TicksPerHour) % 24); }
    constexpr int minutes() const { return static_cast<int>((m_ticks / TicksPerMinute) % 60); }
    constexpr int seconds() const { return static_cast<int>((m_ticks / TicksPerSecond) % 60); }
    constexpr int milliseconds() const { return static_cast<int>((m_ticks / TicksPerMillisecond) % 1000); }

    // The whole span in one unit, fractional.
    double totalDays() const { return static_cast<double>(m_ticks) * (1.0 / TicksPerDay); }
    double totalHours() const { return static_cast<double>(m_ticks) * (1.0 / TicksPerHour); }
    double totalMinutes() const { return static_cast<double>(m_ticks) * (1.0 / TicksPerMinute); }
    double totalSeconds() const { return static_cast<double>(m_ticks) * (1.0 / TicksPerSecond); }
    double totalMilliseconds() const { return static_cast<double>(m_ticks) * (1.0 / TicksPerMillisecond); }

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_ticks = 0;
};

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static const DateTime MinValue;
    static const DateTime MaxValue;

    // The format of every server date-time text.
    static constexpr std::string_view DefaultFormat = "yyyy-MM-dd HH:mm:ss";

    constexpr DateTime() = default;
    // Ticks outside the range are clamped to it.
    constexpr explicit DateTime(int64_t ticks)
        : m_ticks(ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks)) {}

    // false when a part is out of range (month 13, 30 February, hour 24 ...); `out` is then MinValue.
    static bool TryMake(int year, int month, int day, int hour, int minute, int second, DateTime& out);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    // Strict parse in a pattern of the tokens yyyy (4 digits), MM dd HH mm ss (2 digits each),
    // M d H m s (1 or 2 digits) and literal characters matched exactly; the whole text must match
    // and every part must be in range. false (and `out` = MinValue) otherwise.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out);
    // The same tokens written out; other characters are copied.
    std::string ToString(std::string_view format = DefaultFormat) const;

    constexpr int64_t ticks() const { return m_ticks; }
    int year() const;
    int month() const;
    int day() const;
    constexpr int hour() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerHour) % 24); }
    constexpr int minute() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMinute) % 60); }
    constexpr int second() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerSecond) % 60); }
    constexpr int millisecond() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    constexpr DayOfWeek dayOfWeek() const {
        return static_cast<DayOfWeek>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
    }
    // Midnight at the start of the same day.
    constexpr DateTime date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay); }
    constexpr TimeSpan timeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t ticks) const;
    // Fractional amounts are rounded to the nearest millisecond, as the game's runtime does.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};

inline constexpr DateTime DateTime::MinValue{DateTime::MinTicks};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};

}  // namespace eng
