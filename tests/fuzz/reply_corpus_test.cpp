// The reply fuzz driver over a corpus of hostile replies (files beside this test plus generated
// huge and deeply nested ones): each ends where it should, and none breaks an invariant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/Engine.h"
#include "fuzz/ReplyFuzz.h"
#include "platform/Http.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

namespace {

using replyfuzz::Outcome;

std::filesystem::path CorpusDir() { return TestSourceDir() / "fuzz" / "corpus" / "reply"; }

// Binary mode hands the reply over byte for byte, with NUL bytes and line endings as they are on
// disk. A file that cannot be opened reads as an empty string, just as an empty file does.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each test its own data folder and settings database under m_dir. gtest runs TearDown
// before it destroys the fixture's members, so the database is closed while the directory object
// is still alive.
class ReplyCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        platform::Settings::Open(m_dir.path() / "settings.db");
    }
    void TearDown() override {
        // The managers are singletons, so whatever the routed replies left in them would otherwise
        // carry into the next test.
        NetManager::instance().reset();
        PopUpManager::instance().reset();
        platform::Settings::Close();
        platform::Log::SetPrintLevel(platform::LogLevel::Info);
    }
    TempDir m_dir;
};

// Checks table and directory against each other both ways: a file without a row stops the test at
// the ASSERT, and a row without a file leaves seen short of expected.size(). A new corpus file
// therefore needs its row here.
TEST_F(ReplyCorpus, EveryFileEndsOnItsPath) {
    const std::map<std::string, Outcome> expected = {
        {"valid.json", Outcome::Answered},
        {"errcode_string.json", Outcome::Refused},
        {"errcode_msg_object.json", Outcome::Refused},
        {"data_array.json", Outcome::Refused},
        {"data_null.json", Outcome::Refused},
        {"resultcode_object.json", Outcome::Refused},
        {"resultcode_huge.json", Outcome::Refused},
        {"resultcode_msg_number.json", Outcome::ResultCode},
        {"truncated.json", Outcome::Refused},
        {"top_array.json", Outcome::Refused},
        {"top_string.json", Outcome::Refused},
        {"invalid_utf8.json", Outcome::Refused},
        {"nul_byte.json", Outcome::Refused},
        {"piggyback_wrong_types.json", Outcome::Answered},
        {"html_page.txt", Outcome::Refused},
        {"empty.txt", Outcome::Nothing},
    };
    size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusDir())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const Outcome outcome = replyfuzz::RouteOne(Read(entry.path()));
        const auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << "a corpus file without an expected outcome";
        EXPECT_EQ(int(outcome), int(it->second));
        ++seen;
    }
    EXPECT_EQ(seen, expected.size());
}

TEST_F(ReplyCorpus, HugeAndDeeplyNestedRepliesEndInTheErrorPath) {
    struct Case {
        const char* what;
        std::string reply;
        Outcome outcome;
    };
    const std::string deepArray(200000, '[');
    // The 5,000 opening and closing braces balance, and the final two close Data and the reply.
    // The text is valid JSON, so it is the depth that gets it refused, not the syntax.
    std::string deepData = R"({"Data":{"ResultCode":0,"A":)";
    for (int i = 0; i < 5000; ++i) deepData += "{\"a\":";
    deepData += "1";
    for (int i = 0; i < 5000; ++i) deepData += "}";
    deepData += "}}";
    const std::string bigString = R"({"Data":{"ResultCode":0,"Blob":")" + std::string(8 << 20, 'x') + R"("}})";
    // Each member holds a one-element list, such as "k7":[7]. The string stays unfinished until
    // its two closing braces are added further down, after manyObjects is built.
    std::string manyMembers = R"({"Data":{"ResultCode":0)";
    for (int i = 0; i < 200000; ++i) manyMembers += ",\"k" + std::to_string(i) + "\":[" + std::to_string(i) + "]";
    // As many members spread over small objects are fine.
    std::string manyObjects = R"({"Data":{"ResultCode":0,"L":[)";
    for (int i = 0; i < 50000; ++i) manyObjects += std::string(i ? "," : "") + "{\"a\":1,\"b\":2,\"c\":3,\"d\":4}";
    manyObjects += "]}}";
    manyMembers += "}}";
    // Objects of 4,000 members each until the text nears 30 MB: within the byte cap, over the
    // value cap.
    std::string wideObjects = R"({"Data":{"ResultCode":0,"L":[)";
    // The size is tested before an object is added, so the text passes 31,457,280 bytes by less
    // than one object. An object takes about 39 KB, which makes some 809 objects and 3.2 million
    // members.
    for (int o = 0; wideObjects.size() < (30u << 20); ++o) {
        wideObjects += o ? ",{" : "{";
        for (int m = 0; m < 4000; ++m) wideObjects += (m ? ",\"k" : "\"k") + std::to_string(m) + "\":0";
        wideObjects += "}";
    }
    wideObjects += "]}}";
    std::string zeros = R"({"Data":{"ResultCode":0,"Z":[0)";
    // The text is only about 2.4 MB, far less than the 8 MB string that is answered, so the number
    // of values is what refuses it.
    for (int i = 0; i < 1'200'000; ++i) zeros += ",0";
    zeros += "]}}";
    const std::vector<Case> cases = {
        {"200000 open brackets", deepArray, Outcome::Refused},
        {"5000 nested objects inside Data", deepData, Outcome::Refused},
        {"an 8 MB string", bigString, Outcome::Answered},
        {"200000 members in one object", manyMembers, Outcome::Refused},
        {"200000 members in 50000 objects", manyObjects, Outcome::Answered},
        {"30 MB of 4000-member objects", wideObjects, Outcome::Refused},
        {"1.2 million zeros in one list", zeros, Outcome::Refused},
        {"a 40 MB reply", R"({"Data":{"ResultCode":0,"Blob":")" + std::string(40 << 20, 'x') + R"("}})", Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(int(replyfuzz::RouteOne(c.reply)), int(c.outcome));
    }
}

}  // namespace
