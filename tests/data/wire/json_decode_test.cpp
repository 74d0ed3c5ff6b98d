/*
 * Checks how loosely typed JSON members become C++ values, from single-value conversions up to the
 * readers, assigners and row readers that find a value by key or index. Parse and Member send
 * literal text through the real parser, so each conversion meets the number kind the parser chose.
 * The conversion tests compare both the returned bool and the output left behind. The later tests
 * also open a LogCapture, because which failures write an Error line, and which stay quiet, is
 * part of the behaviour held here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

// A failed parse is reported with its text but doesn't stop the test: the fatal ASSERT macros need
// a function returning void, and this one returns the value.
JsonValue Parse(std::string_view text) {
    JsonValue v;
    EXPECT_TRUE(JsonParse(text, v)) << text;
    return v;
}

// One member "v" holding the JSON text given, so each case goes through the real parser and gets
// the kind the server's text would produce (2.5 → float, 7 → unsigned, -7 → integer).
JsonValue Member(std::string_view jsonText) { return Parse("{\"v\":" + std::string(jsonText) + "}"); }

// One row shape serves the int32, uint32 and int64 tables, since int64_t can hold every value the
// three expect. An empty expected asks for two things: a false return and an output of 0.
struct IntCase {
    const char* json;
    std::optional<int64_t> expected;  // none: the conversion fails
};

}  // namespace

TEST(JsonDecodeConversions, IntegerTargetsRoundHalfToEvenAndRefuseOutOfRange) {
    const IntCase int32Cases[] = {
        {"7", 7},           {"-7", -7},        {"\"12\"", 12},      {"\" +12 \"", 12},   {"\"-12\"", -12},
        {"2.5", 2},         {"3.5", 4},        {"-2.5", -2},        {"-3.5", -4},        {"2.4999", 2},
        {"2.5001", 3},      {"0.5", 0},        {"1.5", 2},          {"true", 1},         {"false", 0},
        {"null", 0},        {"2147483647", 2147483647},             {"-2147483648", -2147483648LL},
        {"2147483647.4", 2147483647},          {"-2147483648.5", -2147483648LL},
        {"2147483648", std::nullopt},          {"-2147483649", std::nullopt},
        {"2147483647.5", std::nullopt},        {"1e10", std::nullopt},
        {"\"2147483648\"", std::nullopt},      {"\"12.0\"", std::nullopt},
        {"\"1e3\"", std::nullopt},             {"\"abc\"", std::nullopt},
        {"\"\"", std::nullopt},                {"\"-\"", std::nullopt},
        {"\"1 2\"", std::nullopt},             {"[1]", std::nullopt},
        {"{\"a\":1}", std::nullopt},           {"18446744073709551615", std::nullopt},
    };
    for (const auto& c : int32Cases) {
        // Starting at 99 shows that a failed conversion writes 0 itself instead of leaving the
        // output as it was.
        int32_t out = 99;
        const bool ok = JsonDecode::TryToInt(Member(c.json)["v"], out);
        EXPECT_EQ(ok, c.expected.has_value()) << c.json;
        EXPECT_EQ(out, c.expected.value_or(0)) << c.json;
    }

    // The sign is judged after rounding too: -0.4 rounds to zero and is accepted, -0.6 rounds to
    // -1 and is refused. Text "-0" passes as 0, while "-1" fails both as a number and as text.
    const IntCase uint32Cases[] = {
        {"4294967295", 4294967295LL}, {"4294967296", std::nullopt}, {"-1", std::nullopt},
        {"\"-1\"", std::nullopt},     {"\"-0\"", 0},                {"-0.4", 0},
        {"-0.6", std::nullopt},       {"4294967295.4", 4294967295LL}, {"true", 1},
    };
    for (const auto& c : uint32Cases) {
        uint32_t out = 99;
        const bool ok = JsonDecode::TryToUint(Member(c.json)["v"], out);
        EXPECT_EQ(ok, c.expected.has_value()) << c.json;
        // Widening to int64_t keeps 4294967295 positive and makes both sides of the comparison
        // signed.
        EXPECT_EQ(static_cast<int64_t>(out), c.expected.value_or(0)) << c.json;
    }

    // 9223372036854775808 is 2^63, one more than INT64_MAX, and 9.3e18 is past it as well.
    // INT64_MIN must work as a number and as text, although its magnitude alone doesn't fit in
    // int64_t, so negating after reading the digits would overflow. 4.5e15 is below 2^53, so its
    // double form is exact.
    const IntCase int64Cases[] = {
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"\"-9223372036854775808\"", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"\"9223372036854775808\"", std::nullopt},
        {"\"99999999999999999999999\"", std::nullopt},
        {"9.3e18", std::nullopt},
        {"4.5e15", 4500000000000000LL},
        {"2.5", 2},
        {"\"5000000000\"", 5000000000LL},
    };
    for (const auto& c : int64Cases) {
        int64_t out = 99;
        const bool ok = JsonDecode::TryToLong(Member(c.json)["v"], out);
        EXPECT_EQ(ok, c.expected.has_value()) << c.json;
        EXPECT_EQ(out, c.expected.value_or(0)) << c.json;
    }
}

// Text is read more freely here than for integers: a bare leading or trailing point, an exponent
// and thousands commas all pass. "NaN" and "Infinity" are refused, as are "1e" and ".", which lack
// digits they need.
TEST(JsonDecodeConversions, FloatingTargetsAcceptNumbersNumericTextAndBools) {
    struct Case {
        const char* json;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1.5", 1.5},          {"7", 7.0},           {"-7", -7.0},        {"\"2.25\"", 2.25},
        {"\" -2.25 \"", -2.25}, {"\"+3\"", 3.0},      {"\"1e3\"", 1000.0}, {"\"1.5E-2\"", 0.015},
        {"\".5\"", 0.5},       {"\"5.\"", 5.0},      {"\"1,000.5\"", 1000.5}, {"true", 1.0},
        {"false", 0.0},        {"null", 0.0},        {"\"abc\"", std::nullopt}, {"\"NaN\"", std::nullopt},
        {"\"Infinity\"", std::nullopt},              {"\"1e\"", std::nullopt},  {"\"\"", std::nullopt},
        {"\"1.2.3\"", std::nullopt},                 {"\".\"", std::nullopt},   {"[1.5]", std::nullopt},
    };
    for (const auto& c : cases) {
        // Copied out because Member returns a temporary: a reference to its "v" would dangle by
        // the next statement, and the value is converted twice below.
        const JsonValue v = Member(c.json)["v"];
        double d = 99;
        EXPECT_EQ(JsonDecode::TryToDouble(v, d), c.expected.has_value()) << c.json;
        EXPECT_EQ(d, c.expected.value_or(0.0)) << c.json;
        float f = 99;
        EXPECT_EQ(JsonDecode::TryToFloat(v, f), c.expected.has_value()) << c.json;
        // The expectation is narrowed first because a value such as 0.015 has no exact binary form
        // and differs between double and float.
        EXPECT_EQ(f, static_cast<float>(c.expected.value_or(0.0))) << c.json;
    }

    // Beyond single precision: a failure for the float target only.
    float f = 99;
    double d = 0;
    // The largest float is about 3.4e38, so 1e39 doesn't fit. The output is then 0, not infinity.
    EXPECT_FALSE(JsonDecode::TryToFloat(Member("1e39")["v"], f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(JsonDecode::TryToDouble(Member("1e39")["v"], d));
    EXPECT_FALSE(JsonDecode::TryToFloat(Member("\"1e39\"")["v"], f));
    // The number sits inside a string, so the conversion and not the JSON parser meets the
    // overflow; a double ends near 1.8e308.
    EXPECT_FALSE(JsonDecode::TryToDouble(Member("\"1e400\"")["v"], d));
    // Text is parsed straight to single precision, not through a double.
    EXPECT_TRUE(JsonDecode::TryToFloat(Member("\"0.1\"")["v"], f));
    EXPECT_EQ(f, 0.1f);
}

// Any nonzero number is true, but text counts only when it spells true or false: the number 1
// converts and the text "1" doesn't. Null succeeds as false.
TEST(JsonDecodeConversions, BoolAcceptsBoolsNumbersAndTrueFalseTextInAnyCase) {
    struct Case {
        const char* json;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"true", true},       {"false", false},       {"1", true},          {"0", false},
        {"-3", true},         {"0.0", false},         {"2.5", true},        {"\"True\"", true},
        {"\"FALSE\"", false}, {"\"tRuE\"", true},     {"null", false},      {"\"yes\"", std::nullopt},
        {"\"1\"", std::nullopt}, {"\"\"", std::nullopt}, {"[]", std::nullopt}, {"{}", std::nullopt},
    };
    for (const auto& c : cases) {
        // Starts as true so that the false expected after a failure has to be written by the
        // conversion.
        bool out = true;
        EXPECT_EQ(JsonDecode::TryToBool(Member(c.json)["v"], out), c.expected.has_value()) << c.json;
        EXPECT_EQ(out, c.expected.value_or(false)) << c.json;
    }
}

// Doubles stay positional while their integer digits number no more than 15 or their count of
// significant digits, whichever is larger. So 1e14 is written out, 1e15 has 16 integer digits for
// one significant digit and becomes 1E+15, and 12345678901234568.0 has 17 of each and is written
// out. Small values switch between 0.0001 and 1E-05, with at least two exponent digits. Null
// succeeds as empty text; a list or an object fails and empties the output.
TEST(JsonDecodeConversions, StringGivesTheTextFormOfEveryScalar) {
    struct Case {
        const char* json;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"15", "15"},
        {"-3", "-3"},
        {"18446744073709551615", "18446744073709551615"},
        {"2.5", "2.5"},
        {"1.0", "1"},
        {"-0.0", "-0"},
        {"0.1", "0.1"},
        {"1e20", "1E+20"},
        {"1e15", "1E+15"},
        {"1e14", "100000000000000"},
        {"123456789012345.6", "123456789012345.6"},
        {"1.2345678901234568e17", "1.2345678901234568E+17"},
        {"12345678901234568.0", "12345678901234568"},
        {"0.0001", "0.0001"},
        {"0.00001", "1E-05"},
        {"-1.5e-7", "-1.5E-07"},
        {"1.7976931348623157e308", "1.7976931348623157E+308"},
        {"true", "True"},
        {"false", "False"},
        {"\"abc\"", "abc"},
        {"null", ""},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        EXPECT_EQ(JsonDecode::TryToString(Member(c.json)["v"], out), c.expected.has_value()) << c.json;
        EXPECT_EQ(out, c.expected.value_or("")) << c.json;
    }
}

// Each lenient reader: its log line for a missing key, a bad value and a map that is not a map,
// and no line for null.
TEST(JsonDecodeReaders, FailuresLogTheReaderAndKeyAndGiveZero) {
    // The prefix is spelled out for each reader because it can't be derived from the method name:
    // toUint logs a lower-case "key", and toLong logs as "ToInt64". The std::function hides the
    // differing return types, so one loop can drive all the readers.
    struct Reader {
        const char* prefix;
        std::function<bool(std::string_view, const JsonValue&)> readsZero;  // true when the zero value came back
    };
    const Reader readers[] = {
        {"toInt Key == ", [](auto k, auto& m) { return JsonDecode::toInt(k, m) == 0; }},
        {"toUint key == ", [](auto k, auto& m) { return JsonDecode::toUint(k, m) == 0u; }},
        {"ToInt64 Key == ", [](auto k, auto& m) { return JsonDecode::toLong(k, m) == 0; }},
        {"toFloat Key == ", [](auto k, auto& m) { return JsonDecode::toFloat(k, m) == 0.0f; }},
        {"toDouble Key == ", [](auto k, auto& m) { return JsonDecode::toDouble(k, m) == 0.0; }},
        {"toBool Key == ", [](auto k, auto& m) { return !JsonDecode::toBool(k, m); }},
        {"toString Key == ", [](auto k, auto& m) { return JsonDecode::toString(k, m).empty(); }},
    };
    // No reader converts a list or an object, so "Bad" and "Obj" are bad values for each of them.
    // The second document hides "Gold" one level down in a list, where a reader must not find it.
    const JsonValue map = Parse(R"({"Gold":null,"Bad":[1,2],"Obj":{"a":1}})");
    const JsonValue notAMap = Parse(R"([{"Gold":5}])");
    platform::Log::SetDebug(false);  // the lines are written whatever the debug gate says
    for (const auto& r : readers) {
        for (const char* key : {"Missing", "Bad", "Obj"}) {
            // A fresh capture for each key makes the count of 1 below belong to this call alone.
            LogCapture log;
            EXPECT_TRUE(r.readsZero(key, map)) << r.prefix << key;
            EXPECT_TRUE(log.contains(LogLevel::Error, std::string(r.prefix) + key)) << r.prefix << key;
            EXPECT_EQ(log.count(LogLevel::Error), 1u);
        }
        {
            LogCapture log;
            EXPECT_TRUE(r.readsZero("Gold", notAMap));
            EXPECT_TRUE(log.contains(LogLevel::Error, std::string(r.prefix) + "Gold")) << r.prefix;
        }
        {
            LogCapture log;
            EXPECT_TRUE(r.readsZero("Gold", map)) << r.prefix << "null";
            // Counts entries of all levels, so null may not leave even a debug line.
            EXPECT_EQ(log.entries().size(), 0u) << r.prefix << "null";
        }
    }
}

TEST(JsonDecodeReaders, ReadValuesAndLogBadOnes) {
    const JsonValue map = Parse(R"({"Gold":7,"Lv":"12","R1":2.5,"R2":3.5,"Big":4294967296,
        "Name":15,"Flag":1,"Word":"yes","Neg":-1,"Rate":"0.25","Id":"5000000000"})");
    LogCapture log;
    EXPECT_EQ(JsonDecode::toInt(JsonKey::Gold, map), 7);
    EXPECT_EQ(JsonDecode::toInt("Lv", map), 12);
    EXPECT_EQ(JsonDecode::toInt("R1", map), 2);
    EXPECT_EQ(JsonDecode::toInt("R2", map), 4);
    EXPECT_EQ(JsonDecode::toString("Name", map), "15");
    EXPECT_TRUE(JsonDecode::toBool("Flag", map));
    EXPECT_EQ(JsonDecode::toFloat("Rate", map), 0.25f);
    EXPECT_EQ(JsonDecode::toLong("Id", map), 5000000000LL);
    EXPECT_EQ(JsonDecode::toUint("Big", map), 0u);  // 2^32 is one past the range
    // One entry in total also shows that the eight good reads before "Big" logged nothing.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "toUint key == Big"));

    log.clear();
    EXPECT_EQ(JsonDecode::toInt("Big", map), 0);
    EXPECT_FALSE(JsonDecode::toBool("Word", map));
    EXPECT_EQ(JsonDecode::toUint("Neg", map), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "toInt Key == Big"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "toBool Key == Word"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "toUint key == Neg"));

    // A missing map reads as a failure of the reader, not a crash.
    log.clear();
    // The cast gives the null the type toDic returns, so a failed toDic can be passed straight to
    // a reader and ends as zero plus a log line.
    EXPECT_EQ(JsonDecode::toLong("Gold", static_cast<const JsonValue*>(nullptr)), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "ToInt64 Key == Gold"));
}

// These readers hand back a pointer, and null means there is no container to use, so callers must
// test it before dereferencing.
TEST(JsonDecodeStrict, ContainerReadersRefuseMissingAndWrongKinds) {
    const JsonValue map = Parse(R"({"MonLst":[1,2],"UserInfo":{"Gold":3},"Nul":null,"Num":4})");
    LogCapture log;

    const JsonValue* list = JsonDecode::toList(JsonKey::MonLst, map);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
    const JsonValue* dic = JsonDecode::toDic(JsonKey::UserInfo, map);
    ASSERT_NE(dic, nullptr);
    EXPECT_EQ(JsonDecode::toInt("Gold", dic), 3);
    EXPECT_EQ(log.entries().size(), 0u);

    struct Refusal {
        bool list;
        const char* key;
    };
    // Each reader gets the container kind meant for the other one, a scalar and a missing key.
    for (const Refusal r : {Refusal{true, "UserInfo"}, Refusal{true, "Num"}, Refusal{true, "Missing"},
                            Refusal{false, "MonLst"}, Refusal{false, "Num"}, Refusal{false, "Missing"}}) {
        log.clear();
        const JsonValue* got = r.list ? JsonDecode::toList(r.key, map) : JsonDecode::toDic(r.key, map);
        EXPECT_EQ(got, nullptr) << r.key;
        EXPECT_TRUE(log.contains(LogLevel::Error, std::string(r.list ? "toList Key == " : "toDic Key == ") + r.key));
    }

    // Null is no member of another kind: nothing to read, and nothing logged.
    log.clear();
    // The pointer alone can't tell a null member from a wrong kind; only the log line does.
    EXPECT_EQ(JsonDecode::toList("Nul", map), nullptr);
    EXPECT_EQ(JsonDecode::toDic("Nul", map), nullptr);
    EXPECT_EQ(log.entries().size(), 0u);

    // Not a map at all.
    EXPECT_EQ(JsonDecode::toList("MonLst", *list), nullptr);
    EXPECT_EQ(JsonDecode::toDic("UserInfo", static_cast<const JsonValue*>(nullptr)), nullptr);
}

// For CheckDecode presence decides, not validity: an absent key leaves the target alone, but a key
// holding an unreadable value or null overwrites it with zero.
TEST(JsonDecodeAssign, DecodeAlwaysAssignsCheckDecodeOnlyWhenPresent) {
    const JsonValue map = Parse(R"({"Lv":9,"Word":"abc","Nm":"Kim","Id":12345678901,"On":"true","Nul":null})");

    int32_t lv = 5;
    JsonDecode::CheckDecode(lv, "Absent", map);
    EXPECT_EQ(lv, 5);
    JsonDecode::CheckDecode(lv, "Lv", map);
    EXPECT_EQ(lv, 9);
    {
        LogCapture log;
        JsonDecode::CheckDecode(lv, "Word", map);
        EXPECT_EQ(lv, 0);
        EXPECT_TRUE(log.contains(LogLevel::Error, "toInt Key == Word"));
    }
    // Set back to 5 because the step before left 0, which would hide a call that does nothing.
    lv = 5;
    JsonDecode::CheckDecode(lv, "Nul", map);
    EXPECT_EQ(lv, 0);

    std::string nm = "old";
    int64_t id = 1;
    bool on = false;
    {
        LogCapture log;
        JsonDecode::CheckDecode(nm, "Absent", map);
        JsonDecode::CheckDecode(id, "Absent", map);
        JsonDecode::CheckDecode(on, "Absent", map);
        EXPECT_EQ(nm, "old");
        EXPECT_EQ(id, 1);
        EXPECT_FALSE(on);
        EXPECT_EQ(log.entries().size(), 0u);
    }
    JsonDecode::CheckDecode(nm, "Nm", map);
    JsonDecode::CheckDecode(id, "Id", map);
    JsonDecode::CheckDecode(on, "On", map);
    EXPECT_EQ(nm, "Kim");
    EXPECT_EQ(id, 12345678901LL);
    EXPECT_TRUE(on);

    // Decode overwrites with the zero value when the key is absent, and logs.
    LogCapture log;
    // The targets all start away from their zero values, so the checks below prove that each call
    // wrote something.
    lv = 5;
    nm = "old";
    id = 7;
    on = true;
    JsonDecode::Decode(lv, "Absent", map);
    JsonDecode::Decode(nm, "Absent", map);
    JsonDecode::Decode(id, "Absent", map);
    JsonDecode::Decode(on, "Absent", map);
    EXPECT_EQ(lv, 0);
    EXPECT_EQ(nm, "");
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(on);
    EXPECT_EQ(log.count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "ToInt64 Key == Absent"));
    JsonDecode::Decode(lv, "Lv", map);
    EXPECT_EQ(lv, 9);
}

// Unlike the scalar form, a value of the wrong kind returns false and leaves the target as it was.
// An absent key counts as success and changes nothing.
TEST(JsonDecodeAssign, CheckDecodeOfAListIsStrict) {
    const JsonValue map = Parse(R"({"Lst":[1,2,3],"Num":4,"Nul":null})");
    JsonValue dst = Parse("[9]");
    EXPECT_TRUE(JsonDecode::CheckDecode(dst, "Absent", map));
    EXPECT_EQ(dst, Parse("[9]"));
    {
        LogCapture log;
        EXPECT_FALSE(JsonDecode::CheckDecode(dst, "Num", map));
        EXPECT_EQ(dst, Parse("[9]"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "toList Key == Num"));
    }
    EXPECT_TRUE(JsonDecode::CheckDecode(dst, "Lst", map));
    EXPECT_EQ(dst, Parse("[1,2,3]"));
    EXPECT_TRUE(JsonDecode::CheckDecode(dst, "Nul", map));
    // A null member replaces the old list with null itself, not with an empty list.
    EXPECT_TRUE(dst.is_null());
}

// Addresses a value by its column and applies the same conversions, so "7" gives 7 and 2.5 gives
// 2. A failure returns false and keeps the target, where the keyed Decode would zero it.
TEST(JsonDecodeAssign, ListDecodeReadsAColumnStrictly) {
    const JsonValue row = Parse(R"([5,"x","7",2.5,null])");
    int32_t i = -1;
    std::string s = "old";
    EXPECT_TRUE(JsonDecode::ListDecode(i, 0, row));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(JsonDecode::ListDecode(i, 2, row));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(JsonDecode::ListDecode(i, 3, row));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(JsonDecode::ListDecode(s, 1, row));
    EXPECT_EQ(s, "x");
    EXPECT_TRUE(JsonDecode::ListDecode(s, 0, row));
    EXPECT_EQ(s, "5");

    LogCapture log;
    // 42 occurs nowhere in the row, so finding it after the three refusals shows that none of them
    // wrote to the target.
    i = 42;
    EXPECT_FALSE(JsonDecode::ListDecode(i, 1, row));  // "x" is no number
    EXPECT_FALSE(JsonDecode::ListDecode(i, 5, row));  // past the end
    // An object with a member named "0" isn't a row; columns are not looked up as keys.
    EXPECT_FALSE(JsonDecode::ListDecode(i, 0, Parse(R"({"0":1})")));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(log.contains(LogLevel::Error, "ListDecode Index == 1"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "ListDecode Index == 5"));
    EXPECT_FALSE(JsonDecode::ListDecode(s, 0, Parse("[[1]]")));
    EXPECT_EQ(s, "5");
}

// These return the value directly, so a short row, a wrong cell and a true zero all look alike to
// the caller, and nothing is logged. Use ListDecode where the difference matters.
TEST(JsonDecodeAssign, CellReadersGiveZeroQuietlyForShortOrOddRows) {
    const JsonValue row = Parse(R"([5,"x","9007199254740993",null])");
    LogCapture log;
    EXPECT_EQ(JsonDecode::cellInt(row, 0), 5);
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so the text has to be read as an
    // integer all the way.
    EXPECT_EQ(JsonDecode::cellLong(row, 2), 9007199254740993LL);
    EXPECT_EQ(JsonDecode::cellText(row, 1), "x");
    EXPECT_EQ(JsonDecode::cellInt(row, 1), 0);    // no number
    EXPECT_EQ(JsonDecode::cellInt(row, 3), 0);    // null
    EXPECT_EQ(JsonDecode::cellInt(row, 9), 0);    // past the end
    EXPECT_EQ(JsonDecode::cellText(Parse(R"({"0":"a"})"), 0), "");
    EXPECT_EQ(log.entries().size(), 0u);
}
