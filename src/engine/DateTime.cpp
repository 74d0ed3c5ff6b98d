/*
 * Converts between calendar dates and ticks, and formats, parses and shifts them. Dates pass
 * through a day count from 1970, which kDaysTo1970 moves to the tick origin of year 1. Parsing and
 * formatting share TokenAt, so they split a pattern the same way. Fractional amounts go through
 * ScaledTicks, and additions stop at the ends of the range.
 */
#include "engine/DateTime.h"

#include <cmath>

namespace eng {

namespace {

constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01
constexpr double kMaxMillis = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);

// Proleptic Gregorian calendar conversions over days since 1970-01-01.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls last.
    y -= m <= 2;
    // An era is 400 years, or 146097 days; the adjustment makes the division round down for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The term (153 * n + 2) / 5 gives the days before the n-th month from March: 0 for March, 31
    // for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01, so that last date gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula above: day 30 gives 0 (March) and day 31 gives 1 (April).
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

void Parts(int64_t ticks, int& year, int& month, int& day) {
    CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970, year, month, day);
}

// Rounds to whole milliseconds; non-finite or out-of-range amounts saturate.
int64_t ScaledTicks(double value, double millisPerUnit) {
    // The half points away from zero because the cast below truncates: 1000.4 ms becomes 1000.9
    // and then 1000, while -0.6 becomes -1.1 and then -1.
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined;
    // infinities are caught by the limits.
    if (std::isnan(millis)) return 0;
    if (millis >= kMaxMillis) return DateTime::MaxTicks;
    if (millis <= -kMaxMillis) return -DateTime::MaxTicks;
    return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

// A run of one pattern letter: its letter and length.
struct Token {
    char letter;
    size_t length;
};

bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's';
}

// Pattern runs that are tokens: yyyy, and one or two of the other letters. Anything else is literal.
bool TokenAt(std::string_view format, size_t pos, Token& token) {
    const char c = format[pos];
    if (!IsPatternLetter(c)) return false;
    size_t n = 1;
    while (pos + n < format.size() && format[pos + n] == c) ++n;
    if (c == 'y' ? n != 4 : n > 2) return false;
    token = {c, n};
    return true;
}

// The width is a minimum: 7 at width 2 gives 07, and 12 at width 1 stays 12.
void AppendNumber(std::string& out, int value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(ScaledTicks(days, 86'400'000.0)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(ScaledTicks(hours, 3'600'000.0)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(ScaledTicks(minutes, 60'000.0)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(ScaledTicks(seconds, 1000.0)); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; a month out of range has 0 days, so no day fits it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::TryMake(int year, int month, int day, int hour, int minute, int second, DateTime& out) {
    out = MinValue;
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // Relies on the month check above, and turns down dates such as 29 February 2023.
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    // The two offsets cancel for 0001-01-01, which gives day 0 and so tick 0 at midnight.
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    out = DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                   second * TimeSpan::TicksPerSecond);
    return true;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out) {
    out = MinValue;
    // Fields the pattern leaves out keep these values, so HH:mm alone yields a time on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    size_t t = 0;
    for (size_t f = 0; f < format.size();) {
        Token token{};
        if (!TokenAt(format, f, token)) {
            if (t >= text.size() || text[t] != format[f]) return false;
            ++t;
            ++f;
            continue;
        }
        // yyyy and two-letter tokens take exactly that many digits; one letter takes one or two.
        const size_t minDigits = token.length;
        const size_t maxDigits = token.length == 1 ? 2 : token.length;
        size_t n = 0;
        int value = 0;
        // Digits are taken greedily and never given back: with pattern Hmm, 1230 reads as 12 and
        // 30, but 930 reads 93 for the hour and fails with one digit left for the minutes.
        while (n < maxDigits && t + n < text.size() && text[t + n] >= '0' && text[t + n] <= '9') {
            value = value * 10 + (text[t + n] - '0');
            ++n;
        }
        if (n < minDigits) return false;
        t += n;
        f += token.length;
        switch (token.letter) {
            case 'y': year = value; break;
            case 'M': month = value; break;
            case 'd': day = value; break;
            case 'H': hour = value; break;
            case 'm': minute = value; break;
            case 's': second = value; break;
        }
    }
    // Text left over after the pattern is a failure, with out still at MinValue.
    if (t != text.size()) return false;
    // Ranges are checked only here, since the loop accepts any digits, such as month 13.
    return TryMake(year, month, day, hour, minute, second, out);
}

std::string DateTime::ToString(std::string_view format) const {
    int y = 0, mo = 0, d = 0;
    Parts(m_ticks, y, mo, d);
    std::string out;
    out.reserve(format.size() + 4);
    for (size_t f = 0; f < format.size();) {
        Token token{};
        if (!TokenAt(format, f, token)) {
            // A character that starts no token is copied as it stands, one at a time.
            out += format[f++];
            continue;
        }
        int value = 0;
        switch (token.letter) {
            case 'y': value = y; break;
            case 'M': value = mo; break;
            case 'd': value = d; break;
            case 'H': value = hour(); break;
            case 'm': value = minute(); break;
            case 's': value = second(); break;
        }
        AppendNumber(out, value, token.length);
        f += token.length;
    }
    return out;
}

int DateTime::year() const {
    int y = 0, m = 0, d = 0;
    Parts(m_ticks, y, m, d);
    return y;
}

int DateTime::month() const {
    int y = 0, m = 0, d = 0;
    Parts(m_ticks, y, m, d);
    return m;
}

int DateTime::day() const {
    int y = 0, m = 0, d = 0;
    Parts(m_ticks, y, m, d);
    return d;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares with the room left instead of the sum, so the addition cannot overflow before it is
    // checked.
    if (ticks > 0 && ticks > MaxTicks - m_ticks) return MaxValue;
    if (ticks < 0 && ticks < MinTicks - m_ticks) return MinValue;
    return DateTime(m_ticks + ticks);
}

// These four move by whole milliseconds: AddSeconds(0.0004) rounds to 0 and changes nothing, as
// does a NaN amount.
DateTime DateTime::AddDays(double days) const { return AddTicks(ScaledTicks(days, 86'400'000.0)); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(ScaledTicks(hours, 3'600'000.0)); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(ScaledTicks(minutes, 60'000.0)); }
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(ScaledTicks(seconds, 1000.0)); }

}  // namespace eng
