// Every fuzz target over its corpus (corpus/<target>/): each input ends without a broken
// invariant; under a sanitizer build, without a report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/context/GameContext.h"
#include "fuzz/FuzzTargets.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

namespace {

std::filesystem::path CorpusDir(const char* target) {
    return TestSourceDir() / "fuzz" / "corpus" / target;
}

class FuzzCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        platform::Settings::Open(m_dir.path() / "settings.db");
    }
    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
        platform::Log::SetPrintLevel(platform::LogLevel::Info);
    }
    TempDir m_dir;
};

TEST_F(FuzzCorpus, EveryTargetRunsItsWholeCorpus) {
    for (const fuzztargets::Target& target : fuzztargets::kTargets) {
        SCOPED_TRACE(target.name);
        size_t fed = 0;
        for (const auto& entry : std::filesystem::directory_iterator(CorpusDir(target.name))) {
            SCOPED_TRACE(entry.path().filename().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            target.run(bytes);
            ++fed;
        }
        EXPECT_GE(fed, 4u) << "a corpus of a few inputs at least";
    }
}

// The fuzz build makes a program per corpus folder: a folder without its entry point would build a
// target that runs nothing.
TEST_F(FuzzCorpus, EveryCorpusFolderNamesATarget) {
    for (const auto& entry : std::filesystem::directory_iterator(TestSourceDir() / "fuzz" / "corpus")) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(std::begin(fuzztargets::kTargets), std::end(fuzztargets::kTargets),
                                [&](const fuzztargets::Target& t) { return name == t.name; }))
            << name << " has no entry point";
    }
}

}  // namespace
