/*
 * Runs literal JSON replies through ReadReplyStatus and checks the kind, codes and success flag it
 * yields, where its data pointer leads, and what it logs for an unreadable ResultCode.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/wire/ReplyStatus.h"
#include "platform/Log.h"

namespace {

// A function that returns a value cannot use ASSERT_TRUE, so after a bad literal the test is
// marked failed but carries on with whatever v holds.
JsonValue Parse(std::string_view text) {
    JsonValue v;
    EXPECT_TRUE(JsonParse(text, v)) << text;
    return v;
}

}  // namespace

TEST(ReplyStatus, ErrCodeDataAndResultCode) {
    struct Case {
        const char* reply;
        ReplyKind kind;
        int32_t errorCode;
        int32_t resultCode;
        bool succeeded;
    };
    // The kind tells a refusal, not the code: "abc" gives Refused with errorCode 0. A missing
    // ResultCode counts as 0 and succeeds, and the string "12" reads as 12.
    const Case cases[] = {
        {R"({"ErrCode":1005})", ReplyKind::Refused, 1005, 0, false},
        // ErrCode wins over a Data object that says success.
        {R"({"ErrCode":7,"Data":{"ResultCode":0}})", ReplyKind::Refused, 7, 0, false},
        {R"({"ErrCode":"abc"})", ReplyKind::Refused, 0, 0, false},
        {R"({"Data":{"ResultCode":0,"Gold":5}})", ReplyKind::Answered, 0, 0, true},
        {R"({"Data":{"Gold":5}})", ReplyKind::Answered, 0, 0, true},
        {R"({"Data":{"ResultCode":3}})", ReplyKind::Answered, 0, 3, false},
        {R"({"Data":{"ResultCode":"12"}})", ReplyKind::Answered, 0, 12, false},
        {R"({"Data":{"ResultCode":"bad"}})", ReplyKind::Malformed, 0, 0, false},
        {R"({"Data":[1]})", ReplyKind::Malformed, 0, 0, false},
        {R"({"Seq":1})", ReplyKind::Malformed, 0, 0, false},
        {R"([1,2])", ReplyKind::Malformed, 0, 0, false},
    };
    for (const auto& c : cases) {
        const JsonValue reply = Parse(c.reply);
        const ReplyStatus s = ReadReplyStatus(reply);
        EXPECT_EQ(s.kind, c.kind) << c.reply;
        EXPECT_EQ(s.errorCode, c.errorCode) << c.reply;
        EXPECT_EQ(s.resultCode, c.resultCode) << c.reply;
        EXPECT_EQ(s.succeeded(), c.succeeded) << c.reply;
    }
}

TEST(ReplyStatus, AnsweredReplyPointsAtItsData) {
    // Must outlive s, whose data pointer leads into this value.
    const JsonValue reply = Parse(R"({"Data":{"ResultCode":0,"Gold":5}})");
    const ReplyStatus s = ReadReplyStatus(reply);
    ASSERT_NE(s.data, nullptr);
    EXPECT_EQ(s.data, &reply["Data"]);

    platform::LogCapture log;
    // The temporary reply dies with this statement, so only kind is taken from the status.
    EXPECT_EQ(ReadReplyStatus(Parse(R"({"Data":{"ResultCode":[0]}})")).kind, ReplyKind::Malformed);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "ReplyStatus: unreadable ResultCode"));
}
