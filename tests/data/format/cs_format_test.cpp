/*
 * Checks the .NET-style composite formatter StringFormat, and its single-value form CsFormatValue,
 * against literal expected texts. FormatCases formats its inputs while the table is being built,
 * and one test then compares the finished pairs. The other tests cover the failure path, which
 * returns a fallback text and logs an error, and the independence from the locale of the C
 * library.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/text/CsFormat.h"
#include "platform/Log.h"
#include "test_support/Locale.h"
#include "test_support/TempDir.h"

namespace {

// Both sides are finished strings. The arguments of the cases differ in type and number, so they
// could not be stored in one plain table and are formatted in its initializer instead.
struct Case {
    std::string expected;
    std::string actual;
};

std::vector<Case> FormatCases() {
    // Some rows are easy to misread. In {{{0}}} the outer pairs are escaped braces around an item,
    // hence {7}. Hex digits follow the width of the argument type, so -1 gives FFFFFFFF as int and
    // FFFF as int16_t. Rounding comes before grouping, so 999.5 under #,0 becomes 1000 and then
    // 1,000. The minus sign goes when the digits round to zero, so -0.001 gives 0.00, while -0.05
    // under 0.0 keeps it as -0.1.
    return {
        // Items, alignment and braces.
        {"5", StringFormat("{0}", 5)},
        {"-5", StringFormat("{0}", -5)},
        {"   42|", StringFormat("{0,5}|", 42)},
        {"42   |", StringFormat("{0,-5}|", 42)},
        {"  -7|", StringFormat("{0, 4}|", -7)},
        {"{7}", StringFormat("{{{0}}}", 7)},
        {"a}b{c", StringFormat("a}}b{{c")},
        {"b a b", StringFormat("{1} {0} {1}", "a", "b")},
        {"Lv.3 / x", StringFormat("Lv.{0} / {1}", 3, std::string("x"))},
        {"True False", StringFormat("{0} {1}", true, false)},
        {"abc", StringFormat("{0:D2}", "abc")},  // a text ignores the format part
        {"  한글|", StringFormat("{0,4}|", "한글")},  // width counts characters, not bytes
        // D and X.
        {"05", StringFormat("{0:D2}", 5)},
        {"-05", StringFormat("{0:D2}", -5)},
        {"123", StringFormat("{0:D2}", 123)},
        {"0", StringFormat("{0:D}", 0)},
        {"05:07:09", StringFormat("{0:D2}:{1:D2}:{2:D2}", 5, 7, 9)},
        {"-9223372036854775808", StringFormat("{0:D}", std::numeric_limits<int64_t>::min())},
        {"18446744073709551615", StringFormat("{0}", std::numeric_limits<uint64_t>::max())},
        {"FF", StringFormat("{0:X}", 255)},
        {"00ff", StringFormat("{0:x4}", 255)},
        {"FFFFFFFF", StringFormat("{0:X}", -1)},
        {"FFFF", StringFormat("{0:X}", int16_t{-1})},
        // F: exact digits of the binary value, midpoints away from zero.
        {"3", StringFormat("{0:F0}", 2.5)},
        {"4", StringFormat("{0:F0}", 3.5)},
        {"-3", StringFormat("{0:F0}", -2.5)},
        {"1", StringFormat("{0:F0}", 0.5)},
        {"-1", StringFormat("{0:F0}", -0.5)},
        {"0.13", StringFormat("{0:F2}", 0.125)},
        {"1.00", StringFormat("{0:F2}", 1.005)},  // 1.005 is 1.00499999999999989... in binary
        {"0.0", StringFormat("{0:F1}", 0.0)},
        {"0.00", StringFormat("{0:F2}", -0.001)},
        {"5.00", StringFormat("{0:F2}", 5)},
        {"-12.35", StringFormat("{0:F}", -12.345f)},  // float -12.345 is -12.3450002670...
        {"0.10", StringFormat("{0:F2}", 0.1f)},
        {"0.1000000015", StringFormat("{0:F10}", 0.1f)},
        {"100000000000000000000.0", StringFormat("{0:F1}", 1e20)},
        {"x 3.14", StringFormat("{0} {1:F2}", "x", 3.14159)},
        {"9.9", StringFormat("{0:F1}", 9.95)},  // 9.95 is 9.9499999999999992894... in binary
        // N and P.
        {"1,234,567", StringFormat("{0:N0}", 1234567)},
        {"1,234.50", StringFormat("{0:N}", 1234.5)},
        {"-1,234,567.89", StringFormat("{0:N2}", -1234567.891)},
        {"999.0", StringFormat("{0:N1}", 999)},
        {"12.5 %", StringFormat("{0:P1}", 0.125)},
        {"-50.00 %", StringFormat("{0:P}", -0.5)},
        // E and G with precision.
        {"1.23E+003", StringFormat("{0:E2}", 1234.5)},
        {"1.234500e+003", StringFormat("{0:e}", 1234.5)},
        {"1.23E+03", StringFormat("{0:G3}", 1234.5)},
        {"1.23E+04", StringFormat("{0:G3}", 12345)},
        // Custom formats.
        {"07", StringFormat("{0:0#}", 7)},
        {"123", StringFormat("{0:0#}", 123)},
        {"00", StringFormat("{0:0#}", 0)},
        {"05", StringFormat("{0:00}", 5)},
        {"06", StringFormat("{0:00}", 5.5)},
        {"-05", StringFormat("{0:00}", -5)},
        {"03 : 09", StringFormat("{0:0#} : {1:0#}", 3, 9)},
        {"1,234,567", StringFormat("{0:#,0}", 1234567)},
        {"0", StringFormat("{0:#,0}", 0)},
        {"-1,234", StringFormat("{0:#,0}", -1234)},
        {"999", StringFormat("{0:#,0}", 999)},
        {"1,000", StringFormat("{0:#,0}", 999.5)},
        {"1,234.5", StringFormat("{0:#,0.##}", 1234.5)},
        {"1,234.57", StringFormat("{0:#,0.##}", 1234.567)},
        {"1,234", StringFormat("{0:#,0.##}", 1234.0)},
        {"0.01", StringFormat("{0:#,0.##}", 0.005)},  // 0.005 is 0.005000000000000000104...
        {"12,345,679", StringFormat("{0:#,0.##}", 12345678.9f)},  // the nearest float is 12345679
        {"-0.1", StringFormat("{0:0.0}", -0.05)},
        {"12.5%", StringFormat("{0:0.0%}", 0.125)},
        {"1235", StringFormat("{0:#,}", 1234567)},  // a trailing comma divides by 1000
        {"(5)", StringFormat("{0:#;(#)}", -5)},
        {"zero", StringFormat("{0:#;(#);zero}", 0)},
        {"#5", StringFormat("{0:\\#0}", 5)},
        {"5 pts", StringFormat("{0:0' pts'}", 5)},
        // Shortest round-trip text of floating values.
        {"0.1", StringFormat("{0}", 0.1f)},
        {"2.5", StringFormat("{0}", 2.5)},
        {"1E+20", StringFormat("{0}", 1e20)},
        {"0.30000000000000004", StringFormat("{0}", 0.1 + 0.2)},
        {"1E-05", StringFormat("{0}", 0.00001)},
        {"0.0001", StringFormat("{0}", 0.0001)},
        {"123456789", StringFormat("{0}", 123456789.0)},
        {"100000000000000", StringFormat("{0}", 1e14)},
        {"1E+15", StringFormat("{0}", 1e15)},
        {"1E+07", StringFormat("{0}", 1e7f)},
        {"16777216", StringFormat("{0}", 16777216.0f)},
        {"3", StringFormat("{0}", 3.0f)},
        {"-1.5", StringFormat("{0}", -1.5f)},
        {"0", StringFormat("{0}", 0.0)},
        {"1.2345678901234568E+20", StringFormat("{0}", 123456789012345678901.0)},
        {"NaN", StringFormat("{0}", std::nan(""))},
        {"-Infinity", StringFormat("{0:F2}", -std::numeric_limits<double>::infinity())},
    };
}

TEST(CsFormat, FormatsLikeTheGameStrings) {
    // EXPECT_EQ lets the loop run on after a mismatch, so one run lists every wrong case.
    for (const Case& c : FormatCases()) EXPECT_EQ(c.expected, c.actual);
}

TEST(CsFormat, MalformedFormatOrMissingArgumentGivesTheFormatAndAnErrorLine) {
    // Each entry is tried with the single argument 2.5. {1} asks for a second argument, {0 and
    // {0:F2 are not closed, "a } b" and the tail of {0}}x} have a lone closing brace, {a} and {-1}
    // have no valid index, and {0,} and {0,x} have no number as width.
    const std::vector<std::string> bad = {"{1}", "{0", "{0}}x}", "a } b", "{a}", "{-1}", "{0,}", "{0,x}", "{0:F2",
                                          "{0:D2}"};
    for (const std::string& format : bad) {
        // A new capture for each format keeps the count of exactly one error tied to that format.
        platform::LogCapture log;
        // {0:D2} is well formed, but D does not apply to a floating value.
        EXPECT_EQ(format, StringFormat(format, 2.5)) << format;
        EXPECT_EQ(1u, log.count(platform::LogLevel::Error)) << format;
    }
    platform::LogCapture log;
    // With no argument at all the braces come back untouched, and the log line must quote the
    // format so that the faulty text can be found.
    EXPECT_EQ("{0} and {1}", StringFormat("{0} and {1}"));
    EXPECT_TRUE(log.containsSubstr("{0} and {1}"));
}

TEST(CsFormat, FormatValueAppliesOneFormatPart) {
    // The second argument is only the part after the colon, without index or braces: D3 here
    // corresponds to {0:D3} in a composite format.
    EXPECT_EQ("005", CsFormatValue(5, "D3"));
    EXPECT_EQ("1,234", CsFormatValue(1234, "#,0"));
    EXPECT_EQ("2.5", CsFormatValue(2.5, ""));
    // The fallback differs from that of StringFormat: there the format itself comes back, here the
    // value in its default text does.
    platform::LogCapture log;
    EXPECT_EQ("2.5", CsFormatValue(2.5, "X"));  // not valid for the value: default text, logged
    EXPECT_EQ(1u, log.count(platform::LogLevel::Error));
}

TEST(CsFormat, IgnoresTheProcessLocale) {
    TempDir dir;
    if (!UseLocale(dir, "de_DE")) GTEST_SKIP() << "no German locale available";
    // All work under the German locale is done, and the locale reset, before the first assertion.
    // ASSERT_STREQ leaves the test when it fails, so an earlier check could leave German number
    // rules in force for the tests that follow.
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    // Separators taken from the locale would show at once, as 1.234,5 in place of 1,234.5. The
    // value 0.25 is exact in binary, so F1 meets a true midpoint and rounds it away from zero to
    // 0.3.
    std::string formatted = StringFormat("{0:#,0.##} {1:N2} {2} {3:F1} {4:P0}", 1234.5, 1234567.891, 2.5, 0.25f, 0.5);
    std::setlocale(LC_ALL, "C");
    ASSERT_STREQ("2,5", probe);  // the locale really is in effect for the C library
    EXPECT_EQ("1,234.5 1,234,567.89 2.5 0.3 50 %", formatted);
}

}  // namespace
