/*
 * Checks the file layer against real folders: joining a relative path to a root, a data folder
 * that reads and writes below its root, and resources looked up by path. DataFolder and
 * LocalResources take their roots through static setters, so the tests that need a particular root
 * set it before the first access. The last test leaves the root alone and looks at the default
 * one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "platform/Files.h"
#include "platform/Log.h"
#include "test_support/TempDir.h"

using namespace platform;

// A result must lie strictly below the root. "sub/../../a" goes down one level and up two, so it
// lands beside the root, while "sub/.." and the empty path name no entry below it.
TEST(SafeJoin, RefusesPathsThatLeaveTheRoot) {
    struct Case {
        const char* rel;
        bool ok;
    } cases[] = {
        {"a.txt", true},        {"sub/dir/a.txt", true}, {"./a", true},          {"", false},
        {"/etc/passwd", false}, {"../a", false},         {"sub/../../a", false}, {"sub/..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeJoin("/root", c.rel).has_value(), c.ok) << c.rel;
    EXPECT_EQ(*SafeJoin("/root", "sub/a"), std::filesystem::path("/root/sub/a"));
}

TEST(DataFolder, WritesReadsAndRefusesEscapes) {
    TempDir dir;
    // The root sits one level inside the temporary folder, so "../escape.txt" would land in
    // dir.path(), where the test can look for it.
    DataFolder::SetRoot(dir.path() / "data");
    ASSERT_TRUE(DataFolder::Write("img/promo.png", "bytes"));
    EXPECT_EQ(DataFolder::Read("img/promo.png").value_or(""), "bytes");
    EXPECT_TRUE(DataFolder::Write("img/promo.png", "new"));
    EXPECT_EQ(DataFolder::Read("img/promo.png").value_or(""), "new");
    LogCapture log;
    EXPECT_FALSE(DataFolder::Write("../escape.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
    EXPECT_TRUE(log.containsSubstr("refused path"));
    EXPECT_TRUE(DataFolder::Remove("img/promo.png"));
    EXPECT_FALSE(DataFolder::Exists("img/promo.png"));
}

TEST(DataFolder, AFolderItMakesIsTheUsersAlone) {
    TempDir dir;
    // With umask 022 a folder made with the usual 0777 would end up 0755, so 0700 must come from
    // the code that creates it.
    const mode_t old = ::umask(022);
    DataFolder::SetRoot(dir.path() / "parent" / "data");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "parent" / "data").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::umask(old);
}

TEST(LocalResources, LoadsByResourcePathWithOrWithoutEnding) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "LocalTxt/en");
    WriteWholeFileAtomic(dir.path() / "LocalTxt/en/TextData.json", "[1]");
    WriteWholeFileAtomic(dir.path() / "LocalTxt/Plain", "p");
    LocalResources::SetRoot(dir.path());
    EXPECT_EQ(LocalResources::LoadText("LocalTxt/en/TextData").value_or(""), "[1]");
    EXPECT_EQ(LocalResources::LoadText("LocalTxt/Plain").value_or(""), "p");
    EXPECT_FALSE(LocalResources::LoadText("LocalTxt/en/Missing").has_value());
    EXPECT_FALSE(LocalResources::LoadText("../etc/passwd").has_value());
}

TEST(LocalResources, TheOverlayRootIsTriedFirstAndTheRootStillAnswersTheRest) {
    TempDir base;
    TempDir overlay;
    std::filesystem::create_directories(base.path() / "LocalTxt/en");
    std::filesystem::create_directories(overlay.path() / "LocalTxt/en");
    WriteWholeFileAtomic(base.path() / "LocalTxt/en/TutoData.json", "base script");
    WriteWholeFileAtomic(base.path() / "LocalTxt/en/TextData.json", "base texts");
    // A ".txt" in the overlay wins over the base's ".json": the overlay is tried whole first.
    WriteWholeFileAtomic(overlay.path() / "LocalTxt/en/TutoData.txt", "overlay script");
    LocalResources::SetRoot(base.path());
    LocalResources::SetOverlayRoot(overlay.path());
    EXPECT_EQ(LocalResources::LoadText("LocalTxt/en/TutoData").value_or(""), "overlay script");
    EXPECT_EQ(LocalResources::LoadText("LocalTxt/en/TextData").value_or(""), "base texts");
    EXPECT_FALSE(LocalResources::LoadText("../LocalTxt/en/TutoData").has_value());
    // An empty path takes the overlay away without touching the root, so the base's TutoData
    // answers again.
    LocalResources::SetOverlayRoot({});
    EXPECT_EQ(LocalResources::LoadText("LocalTxt/en/TutoData").value_or(""), "base script");
}

TEST(DataFolder, TheDefaultFolderOfATestIsTheProcessesOwnNeverTheUsers) {
    // What the harness guard sets before any test: the default root a test falls back to.
    const char* env = std::getenv("RPG_DATA_DIR");
    ASSERT_NE(env, nullptr);
    const std::filesystem::path root = env;
    EXPECT_EQ(root.parent_path(), std::filesystem::temp_directory_path());
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(root.filename().string().rfind(TempDir::ProcessPrefix(), 0), 0u) << root;
    if (const char* home = std::getenv("HOME")) {
        EXPECT_NE(root, std::filesystem::path(home) / ".local/share/rpgclient");
    }
}
