// The bounded reply decoder: the same document as the plain decoder within the caps, each cap
// refusing what passes it, and room for the whole fixture world's tables many times over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "test_support/TestData.h"

namespace {

constexpr JsonLimits kSmall{1000, 4, 40, 20};

std::string WideObject(int members, const char* repeated = nullptr) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    if (repeated) text += repeated;
    return text + "}";
}

TEST(JsonParseBounded, WithinTheCapsGivesWhatThePlainDecoderGives) {
    const std::string cases[] = {
        R"({"b":1,"a":[true,null,"x",1.5,-3,18446744073709551615],"c":{"d":{}}})",
        R"([{"k":1},{"k":2,"k":3}])",                      // a repeated key: first place, last value
        WideObject(18, R"(,"m3":"again","m17":[1])"),     // the same past the hash index's start
        R"("just text")",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        JsonValue plain, bounded;
        ASSERT_TRUE(JsonParse(text, plain));
        std::string error;
        ASSERT_TRUE(JsonParseBounded(text, bounded, kSmall, &error)) << error;
        EXPECT_EQ(JsonDump(bounded), JsonDump(plain));
    }
}

TEST(JsonParseBounded, EachCapRefusesWhatPassesIt) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"bytes", "[\"" + std::string(1000, 'x') + "\"]", "longer than allowed"},
        {"depth", "[[[[[1]]]]]", "nested deeper than allowed"},
        {"members", WideObject(21), "more members in one object than allowed"},
        {"malformed", "{\"a\":}", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonValue out = "kept";
        std::string error;
        EXPECT_FALSE(JsonParseBounded(c.text, out, kSmall, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out, "kept");
    }
    // 40 values are admitted, 41 are not (the list itself counts).
    std::string list = "[0";
    for (int i = 1; i < 39; ++i) list += ",0";
    JsonValue out;
    EXPECT_TRUE(JsonParseBounded(list + "]", out, kSmall));
    std::string error;
    EXPECT_FALSE(JsonParseBounded(list + ",0]", out, kSmall, &error));
    EXPECT_EQ(error, "more values than allowed");
}

TEST(JsonParseBounded, TheWholeFixtureWorldInOneReplyFitsWithWideMargin) {
    // Every table message of the fixture world in one table reply, as request 203 could carry.
    JsonValue data = JsonValue::object();
    for (const auto& entry : std::filesystem::directory_iterator(TestDataDir() / "tables")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        data[entry.path().stem().string()] = JsonValue::parse(in);
    }
    const std::string reply = JsonDump(JsonValue{{"Data", data}});
    // A fiftieth of the byte and value caps, a tenth of the depth and member caps.
    const JsonLimits tight{kReplyJsonLimits.maxBytes / 50, kReplyJsonLimits.maxDepth / 10,
                           kReplyJsonLimits.maxValues / 50, kReplyJsonLimits.maxMembers / 10};
    JsonValue out;
    std::string error;
    ASSERT_TRUE(JsonParseBounded(reply, out, tight, &error)) << error << " (" << reply.size() << " bytes)";
    EXPECT_EQ(out["Data"].size(), data.size());
}

}  // namespace

// The scan that decodes nothing must find where each string ends as a parser would: a quote after
// an odd run of backslashes is part of the text, after an even run it closes it.
TEST(JsonWithinLimits, StringsEndWhereAParserEndsThemAndValuesCountAsTheBoundedDecoderCounts) {
    struct Case {
        std::string text;
        bool within;
        const char* error;
    };
    const Case cases[] = {
        {R"(["a\"b","c"])", true, ""},
        {R"(["a\\"])", true, ""},
        {R"(["a\\\"]"])", true, ""},
        {R"(["a\\\\"])", true, ""},
        {R"(["a\"])", false, "unterminated string"},
        {R"(["\\\"])", false, "unterminated string"},
        {R"(["ends in a backslash\)", false, "unterminated string"},
        {R"({"k":"}","l":[1,2]})", true, ""},
        {R"({"k":[}])", false, "unbalanced brackets"},
        {R"([1,2,3,4)", false, "unbalanced brackets"},
        {"[[[[1]]]]", true, ""},
        {"[[[[[1]]]]]", false, "nested deeper than allowed"},
        {WideObject(20), true, ""},
        {WideObject(21), false, "more members in one object than allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(JsonWithinLimits(c.text, kSmall, &error), c.within);
        EXPECT_EQ(error, c.error);
    }
    // Names are no values; strings, scalars and containers are: 40 pass, 41 do not.
    std::string object = R"({"n":[)";
    for (int i = 0; i < 18; ++i) object += R"("s",-1.5e3,)";
    EXPECT_TRUE(JsonWithinLimits(object + "true,null]}", kSmall));
    std::string error;
    EXPECT_FALSE(JsonWithinLimits(object + "true,null,0]}", kSmall, &error));
    EXPECT_EQ(error, "more values than allowed");
}

// Inside a list the scan steps over whole runs of scalars; a scalar counts once wherever its bytes
// fall, however the list is spaced, and the cap still stops at the one value too many.
TEST(JsonWithinLimits, ScalarsOfAListCountOnceWhereverTheirBytesFall) {
    struct Case {
        const char* what;
        std::vector<std::string> items;
        const char* separator;
    };
    std::vector<std::string> widths, digits;
    for (int i = 0; i < 37; ++i) widths.push_back(std::string(static_cast<size_t>(1 + i % 19), static_cast<char>('1' + i % 9)));
    for (int i = 0; i < 64; ++i) digits.push_back(std::to_string(i % 10));
    const Case cases[] = {
        {"runs of 1 to 19 bytes across the blocks", widths, ","},
        {"one-byte scalars", digits, ","},
        {"spaced with blanks, tabs and line breaks", widths, " ,\t\r\n "},
        {"literals", {"true", "null", "false", "1e5", "-0.25", "123456789012345678901234567890"}, ", "},
        {"strings and lists among scalars", {"1", "\"a,b\"", "[2,3,[]]", "4444444444444444", "{\"k\":[5]}", "6"}, ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "[";
        for (size_t i = 0; i < c.items.size(); ++i) text += (i ? c.separator : "") + c.items[i];
        text += "]";
        // The values the reference decoder finds: every element, nested ones too.
        size_t values = 0;
        std::function<void(const nlohmann::json&)> count = [&](const nlohmann::json& v) {
            ++values;
            if (v.is_structured())
                for (const auto& e : v) count(e);
        };
        ASSERT_TRUE(nlohmann::json::accept(text));
        count(nlohmann::json::parse(text));
        const JsonLimits exact{1 << 20, 8, values, 20};
        const JsonLimits oneLess{1 << 20, 8, values - 1, 20};
        std::string error;
        EXPECT_TRUE(JsonWithinLimits(text, exact, &error)) << error;
        EXPECT_FALSE(JsonWithinLimits(text, oneLess, &error));
        EXPECT_EQ(error, "more values than allowed");
    }
}
