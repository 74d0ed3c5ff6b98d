// Patch archives against the local patch server: what the lists decide, what an unpacked archive
// writes, and what a refused archive leaves (nothing outside the folder, no record).
#include "DownloadWorld.h"

#include "app/AddFileManager.h"
#include "app/FileDownManager.h"
#include "engine/Object.h"

namespace {

// Point and Hold prepare the settings, Run drives the manager to END or ERROR while its callbacks
// fill m_progress, m_popup and m_errors, and ArchivesAsked reads the server's request log. Run
// resets none of these, so a test that loops over cases clears what it checks.
class AddFiles : public DownloadWorld {
protected:
    void Point(const std::string& folder) {
        platform::Settings::instance().SetString(AddFileManager::ServerUrlKey, FilesUrl(folder));
    }
    static int64_t Length(const std::string& relative) { return int64_t(FixtureBytes(relative).size()); }
    static void Hold(const std::vector<subZipinfo>& archives) {
        zipinfo mine;
        mine.ZipList = archives;
        platform::Settings::instance().SetString(AddFileManager::SaveName, mine.MakeJsonString());
    }
    // An absent key gives an empty list, which is how a test sees that nothing was recorded. A key
    // whose text does not decode fails the test.
    static zipinfo Saved() {
        zipinfo list;
        if (!platform::Settings::instance().HasKey(AddFileManager::SaveName)) return list;
        EXPECT_TRUE(list.JsonDecode(platform::Settings::instance().GetString(AddFileManager::SaveName)));
        return list;
    }
    static std::vector<std::string> Names(const zipinfo& list) {
        std::vector<std::string> out;
        for (const subZipinfo& z : list.ZipList) out.push_back(z.Name);
        return out;
    }
    // Runs the flow from FILELIST to its end; the popup's value when it was asked.
    AddFileManager& Run(bool withPopup) {
        AddFileManager& m = AddFileManager::GetInstance();
        m.Init();
        m.SetDownLoadPer([this](float v, int now, int max) { m_progress.push_back({v, now, max}); }, [this] { ++m_errors; });
        // The receiver agrees at once by calling FileDownStart, so the flow goes on past the
        // question without a second step from the test.
        if (withPopup)
            m.SetDownPopup([this, &m](int32_t kb) {
                m_popup = kb;
                m.FileDownStart();
            });
        // Setting the state starts the flow, so the callbacks have to be in place before this.
        m.state(AddFileeListState::FILELIST);
        // ERROR ends the wait as well as END, so a failed run shows up as a wrong state in the
        // test and not as a timeout after 900 frames.
        EXPECT_TRUE(StepUntil([&m] { return m.state() == AddFileeListState::END || m.state() == AddFileeListState::ERROR; }));
        // The end is reported within the next second.
        StepUntil([this] { return !m_progress.empty() && m_progress.back().value >= 1.f; }, 60);
        return m;
    }
    std::vector<std::string> ArchivesAsked() const {
        std::vector<std::string> out;
        // The length check comes first because size() - 4 would wrap around for a shorter name.
        for (const std::string& f : FilesAsked())
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".zip") == 0) out.push_back(f);
        return out;
    }

    struct Progress {
        float value;
        int now, max;
    };
    std::vector<Progress> m_progress;
    // Empty means the popup was never asked for, which differs from being asked with 0.
    std::optional<int32_t> m_popup;
    int m_errors = 0;
};

TEST_F(AddFiles, ArchivesHeldByNameAndLengthAreSkippedTheOthersFetchedUnpackedAndRecorded) {
    const int64_t a = Length("patch/A.zip");
    const int64_t b = Length("patch/B.zip");
    struct Case {
        const char* what;
        std::vector<subZipinfo> held;
        std::vector<std::string> fetched;
        int32_t popup;
    };
    // B.zip is in no held record, so each case fetches it. The popup value divides the summed
    // bytes once: lengths of 1500 and 1700 would give 3200 / 1000 = 3, where dividing each first
    // would give 1 + 1 = 2.
    const Case cases[] = {
        {"A held at its length", {{"A.zip", a}}, {"patch/B.zip"}, int32_t(b / 1000)},
        {"A held at another length", {{"A.zip", a - 10}}, {"patch/A.zip", "patch/B.zip"}, int32_t((a + b) / 1000)},
        {"a record the server no longer lists", {{"Gone.zip", 50}, {"A.zip", a}}, {"patch/B.zip"}, int32_t(b / 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_server.clearRequests();
        m_progress.clear();
        m_popup.reset();
        Point("patch");
        Hold(c.held);
        AddFileManager& m = Run(true);
        EXPECT_EQ(m.state(), AddFileeListState::END);
        EXPECT_EQ(ArchivesAsked(), c.fetched);
        ASSERT_TRUE(m_popup);
        EXPECT_EQ(*m_popup, c.popup);
        // The record ends up the same in each case: a skipped archive stays in it, a fetched one
        // is added, and Gone.zip drops out because the server does not list it.
        EXPECT_EQ(Names(Saved()), (std::vector<std::string>{"A.zip", "B.zip"}));
        const auto folder = FileDownManager::DownloadFolder();
        EXPECT_EQ(platform::ReadWholeFile(folder / "b" / "three.txt")->size(), 3000u);
        // In the first case A.zip is only recorded as held and never unpacked, so there is no file
        // of its own to compare.
        if (c.fetched.size() == 2) EXPECT_EQ(platform::ReadWholeFile(folder / "a" / "one.txt"), "patched one\n");
        // Progress: below 1 until the end, which reports 1.
        ASSERT_FALSE(m_progress.empty());
        for (size_t i = 0; i + 1 < m_progress.size(); ++i) EXPECT_LT(m_progress[i].value, 1.f);
        EXPECT_EQ(m_progress.back().value, 1.f);
        // The manager has to be gone before the next case, or GetInstance could hand back the one
        // already at END. Destruction may take a few frames, hence the steps.
        eng::Object::Destroy(m.object());
        StepUntil([] { return AddFileManager::live() == nullptr; }, 3);
    }
}

// The settings store is new for each test, so no archive is held and both are fetched.
TEST_F(AddFiles, WithoutAPopupReceiverTheFirstArchiveStartsWithoutAsking) {
    Point("patch");
    AddFileManager& m = Run(false);
    EXPECT_EQ(m.state(), AddFileeListState::END);
    EXPECT_EQ(ArchivesAsked(), (std::vector<std::string>{"patch/A.zip", "patch/B.zip"}));
    EXPECT_EQ(m_errors, 0);
}

TEST_F(AddFiles, ARefusedArchiveWritesNothingOutsideTheFolderAndIsNotRecorded) {
    struct Case {
        const char* folder;
        const char* logged;
    };
    // The expected log text ties a case to the reason for its refusal, so an archive turned down
    // for some other reason does not pass. 1073741824 bytes is 1 GiB.
    const Case cases[] = {
        {"patch_bad/dotdot", "would leave the folder"},   {"patch_bad/absolute", "would leave the folder"},
        {"patch_bad/symlink", "symbolic link"},           {"patch_bad/huge", "declares 1073741824 bytes"},
        {"patch_bad/many", "an archive of 10001 entries"},
    };
    const auto folder = FileDownManager::DownloadFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        m_errors = 0;
        m_progress.clear();
        Point(c.folder);
        // A record left by an earlier case would make the check for an empty list meaningless.
        platform::Settings::instance().DeleteKey(AddFileManager::SaveName);
        platform::LogCapture log;
        AddFileManager& m = Run(false);
        EXPECT_EQ(m.state(), AddFileeListState::ERROR);
        EXPECT_EQ(m_errors, 1);
        EXPECT_TRUE(log.containsSubstr("pngDataDeCompression == "));
        EXPECT_TRUE(log.containsSubstr(c.logged));
        EXPECT_TRUE(Saved().ZipList.empty());
        // Nothing of the archive was written, inside the folder or beside it.
        EXPECT_FALSE(std::filesystem::exists(folder / "fine.txt"));
        EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "x"));
        EXPECT_FALSE(std::filesystem::exists("/tmp/abs_x"));
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "link"));
        // A value of 1 is kept for a finished run. After an ERROR, Run still steps its 60 extra
        // frames, 2 s at 1/30 s each, so a late report of 1 would be caught here.
        for (const Progress& p : m_progress) EXPECT_LT(p.value, 1.f);
    }
}

TEST_F(AddFiles, ListsPastTheirBoundsAreRefusedWhole) {
    // The loop includes 10000, so the list has 10001 entries.
    const std::string many = [] {
        std::string text = R"({"FileCreateDate": "x", "ZipList": [)";
        for (int i = 0; i <= 10000; ++i) text += std::string(i ? "," : "") + R"({"Name": "a.zip", "lenth": 1})";
        return text + "]}";
    }();
    // The bounds cover names with a path in them, a length of 268435457 (256 MiB plus one byte), a
    // length given as text, an object in place of the array, and too many entries.
    const std::string cases[] = {
        R"({"ZipList": [{"Name": "../A.zip", "lenth": 10}]})",
        R"({"ZipList": [{"Name": "sub/A.zip", "lenth": 10}]})",
        R"({"ZipList": [{"Name": "A.zip", "lenth": 268435457}]})",
        R"({"ZipList": [{"Name": "A.zip", "lenth": "10"}]})",
        R"({"ZipList": {}})",
        many,
    };
    for (const std::string& text : cases) {
        zipinfo list;
        // The list starts with an entry so that a decode which cleared or partly filled it before
        // failing would be noticed.
        list.ZipList = {{"Kept.zip", 1}};
        std::string error;
        // The text is cut for the message because the long list runs to about 300 KB.
        EXPECT_FALSE(list.JsonDecode(text, &error)) << text.substr(0, 80);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Names(list), std::vector<std::string>{"Kept.zip"});
    }
}

}  // namespace
