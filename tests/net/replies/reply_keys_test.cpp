/*
 * Checks ReplyKeys::Apply() with handlers that only write down the key's number and its JSON, so a
 * single log shows which handlers ran, in what order and with what value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "net/ReplyKeys.h"

namespace {

// Puts recording handlers in every key's place for one test and the game's back after it.
class ReplyKeysOrder : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t k = 0; k < m_saved.size(); ++k) {
            const auto key = static_cast<ReplyKey>(k);
            m_saved[k] = ReplyKeys::Swap(key, [this, k](const JsonValue& v) {
                log.push_back(std::to_string(k) + ":" + JsonDump(v));
            });
        }
    }
    void TearDown() override {
        // The recording handlers hold `this`, so they must be gone before the fixture is
        // destroyed.
        for (std::size_t k = 0; k < m_saved.size(); ++k) ReplyKeys::Swap(static_cast<ReplyKey>(k), m_saved[k]);
    }
    std::vector<std::string> log;

private:
    std::array<ReplyKeys::Handler, static_cast<std::size_t>(ReplyKey::Count)> m_saved;
};

JsonValue Parse(const std::string& text) {
    JsonValue v;
    EXPECT_TRUE(JsonParse(text, v));
    return v;
}

}  // namespace

TEST_F(ReplyKeysOrder, KeysGoInTheFixedOrderWhateverTheReplyOrder) {
    ReplyKeys::Apply(Parse(R"({"TmLst":[[3,"r"],[1,"g"],[2,"b"]],"PostLastTime":"t","MsnEvLst":[2],"MsnLst":[1]})"));
    // "TmLst" rows keep their own order, each to its kind's handler.
    EXPECT_EQ(log, (std::vector<std::string>{"0:[1]", "1:[2]", "2:\"t\"", R"(5:[3,"r"])", R"(3:[1,"g"])",
                                             R"(4:[2,"b"])"}));
}

// A "TmLst" row is skipped if it is no array, is empty, or starts with text or with an unknown
// kind such as 4, and a reply that is itself an array calls no handler.
TEST_F(ReplyKeysOrder, MembersOfTheWrongKindAreLeftAlone) {
    ReplyKeys::Apply(Parse(R"({"MsnLst":{"a":1},"MsnEvLst":"x","PostLastTime":5,"TmLst":[["x"],5,null,[],[4]]})"));
    ReplyKeys::Apply(Parse("[1,2]"));
    EXPECT_TRUE(log.empty());
}
