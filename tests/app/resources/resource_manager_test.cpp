/*
 * Checks ResourceManager's text lookups against a small resource tree that the fixture writes into
 * a temporary folder, then against the shipped texts in the test data. The resource root is static
 * state shared by the whole process, so the fixture saves it before each test and puts it back
 * afterwards. The last test turns to the data folder and calls init() twice to tell a first run
 * from a repeat.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ResourceManager.h"
#include "data/DefineClass.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

namespace fs = std::filesystem;

namespace {

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(m_dir.path());
        // Each file's content is its own language name, so a lookup that strays into another
        // folder shows up in the returned value.
        for (const char* lang : {"ko", "zh_tw", "en"}) Write(std::string("LocalTxt/") + lang + "/TutoData.json", lang);
        // Only ko has a sound table of its own; the other languages are expected to get the shared
        // one written next.
        Write("LocalTxt/Sound/ko/UnitVoice.json", "voice ko");
        Write("LocalTxt/Sound/UnitVoice.json", "voice other");
        Write("LocalTxt/ChattingData.txt", "words");
        fs::create_directories(m_dir.path() / "LocalTxt/ja/TutoData");   // a folder, not a text
    }
    void TearDown() override { platform::LocalResources::SetRoot(m_oldRoot); }

    // A failed ASSERT here returns from this helper only; the calling test still runs on.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((m_dir.path() / rel).parent_path());
        ASSERT_TRUE(platform::WriteWholeFileAtomic(m_dir.path() / rel, text));
    }

    TempDir m_dir;
    fs::path m_oldRoot;
};

}  // namespace

TEST_F(Resources, LocalTextsResolvePerLanguageAndMissingOnesAnswerNone) {
    struct Case {
        SupportLanguage language;
        std::optional<std::string> tuto;    // LocalTxt/<language>/TutoData
        std::string voice;                  // the sound table of that language
    };
    // With de there is no folder at all, so TutoData gives nullopt while UnitVoice still gives
    // "voice other". With ja the name exists, but as a directory, which must not count as a text.
    const std::vector<Case> cases = {
        {SupportLanguage::ko, "ko", "voice ko"},
        {SupportLanguage::zh_tw, "zh_tw", "voice other"},
        {SupportLanguage::en, "en", "voice other"},
        {SupportLanguage::de, std::nullopt, "voice other"},
        {SupportLanguage::ja, std::nullopt, "voice other"},
    };
    platform::LogCapture log;
    for (const Case& c : cases) {
        const std::string lang(SupportLanguageName(c.language));
        EXPECT_EQ(ResourceManager::LoadLocalText(c.language, "TutoData"), c.tuto) << lang;
        EXPECT_EQ(ResourceManager::LoadLocalSoundText(c.language, "UnitVoice"), c.voice) << lang;
    }
    // The caller gives no extension: this text is stored as .txt, the ones above as .json.
    EXPECT_EQ(ResourceManager::LoadLocalText("ChattingData"), "words");
    EXPECT_EQ(ResourceManager::LoadLocalText("NoSuchText"), std::nullopt);
    EXPECT_EQ(ResourceManager::LoadLocalSoundText(SupportLanguage::ko, "BossSound"), std::nullopt);
    // A missing resource is an answer, not a fault.
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(Resources, TheShippedTextFilesAreFoundInTheirLanguageFolders) {
    // Replaces the fixture's root for this test; TearDown still restores the one saved before it.
    platform::LocalResources::SetRoot(TestDataDir() / "res");
    const auto ko = ResourceManager::LoadLocalText(SupportLanguage::ko, "TextData");
    const auto en = ResourceManager::LoadLocalText(SupportLanguage::en, "TextData");
    ASSERT_TRUE(ko && en);
    EXPECT_NE(*ko, *en);
    EXPECT_EQ(ko, platform::ReadWholeFile(TestDataDir() / "res/LocalTxt/ko/TextData.json"));
}

TEST_F(Resources, InitMakesTheDownloadFolderOnce) {
    TempDir data;
    const fs::path oldData = platform::DataFolder::Root();
    platform::DataFolder::SetRoot(data.path());
    ResourceManager::reset();
    const fs::path folder = DefineClass::FileDownUrl();
    if (folder.parent_path() != data.path()) GTEST_SKIP() << "download folder fixed earlier in this process";

    EXPECT_FALSE(fs::exists(folder));
    ResourceManager::instance().init();
    EXPECT_TRUE(fs::is_directory(folder));
    // With the folder gone, a second init() that did the work again would bring it back and be
    // noticed.
    fs::remove_all(folder);
    ResourceManager::instance().init();   // already done: nothing more
    EXPECT_FALSE(fs::exists(folder));
    platform::DataFolder::SetRoot(oldData);
}
