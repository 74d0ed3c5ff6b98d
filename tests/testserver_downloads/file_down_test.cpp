// The resource download against the local file server: what the lists decide, where files land,
// what a refused list, a cut file or an unwritable folder leaves behind.
#include "DownloadWorld.h"

#include <nlohmann/json.hpp>

#include "app/FileDownManager.h"
#include "app/Main.h"
#include "app/ResourceManager.h"
#include "data/text/TextData.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"

namespace {

// A test sets the device up with Point and Hold, calls Start to run until the manager waits, ends
// or fails, and calls Agree to go on from the wait. The callbacks write to the members below,
// which a test looping over cases resets itself.
class FileDown : public DownloadWorld {
protected:
    void Point(const std::string& folder) {
        platform::Settings::instance().SetString(FileDownManager::ServerUrlKey, FilesUrl(folder));
    }
    // What the device holds: records saved under "FileDownListData" and their files on disk.
    void Hold(const std::vector<FileDownData>& records, int topVersion = -1) {
        FileDownDataMain list;
        for (const FileDownData& d : records) {
            list.Add(d);
            // Text records get no file, since downloaded text goes to the text store. The "old "
            // prefix makes a held file differ from the server's bytes, so a test can tell whether
            // it was replaced.
            if (!d.isText()) ASSERT_TRUE(platform::WriteWholeFileAtomic(FileDownManager::DownloadFolder() / d.FullName(), "old " + d.FullName()));
        }
        list.saveLocalFileData(FileDownManager::SaveName);
        // With the default of -1 the key stays absent, and the next run fetches the list at once
        // without asking for the top version first.
        if (topVersion >= 0) platform::Settings::instance().SetInt(FileDownManager::TopVersionKey, topVersion);
    }
    // The full name joins folder, file and extension: "Map", "m1" and "bundle" give
    // "Mapm1.bundle", which is both the name on disk and the key for GetData.
    static FileDownData Record(std::string folder, std::string file, std::string ext, AssetType type, int version, int64_t size) {
        FileDownData d;
        d.fordername = std::move(folder);
        d.filename = std::move(file);
        d.extension = std::move(ext);
        d.assetType = type;
        d.nVer = version;
        d.fileSize = size;
        return d;
    }
    static FileDownData Map(int version) { return Record("Map", "m1", "bundle", AssetType::Map, version, 1200); }
    static FileDownData Unit(int version) { return Record("Unit", "u1", "bundle", AssetType::Unit, version, 4000); }
    static FileDownData Text(int version) { return Record("AddText", "t1", "json", AssetType::AddText, version, 44); }

    // Starts the download; the start popup's size, when it was asked.
    void Start() {
        FileDownManager& down = FileDownManager::instance();
        down.addFileDownInfoDel([this](float v, int now, int max) { m_progress.push_back({v, now, max}); },
                                [this] { ++m_errors; });
        // The callback only notes the size and does not agree, so a run with something to fetch
        // stops at FileDownWait until Agree is called.
        down.initFileDown([this](int64_t size) { m_popup = size; });
        // The three states are the places a start can come to rest: waiting for the player, done
        // with nothing to fetch, or failed. Which one is right is left to the test.
        ASSERT_TRUE(StepUntil([&down] {
            const FileDownState s = down.state();
            return s == FileDownState::FileDownWait || s == FileDownState::FileDownEnd || s == FileDownState::Error;
        }));
    }
    void Agree() {
        FileDownManager& down = FileDownManager::instance();
        down.startFileDown();
        ASSERT_TRUE(StepUntil([&down] { return down.state() == FileDownState::FileDownEnd || down.state() == FileDownState::Error; }));
    }
    // This decodes the settings anew and does not look at the manager's memory, so it shows what a
    // restarted client would find.
    static FileDownDataMain Saved() {
        FileDownDataMain list;
        EXPECT_TRUE(list.loadLocalFileData(FileDownManager::SaveName));
        return list;
    }

    // Empty means the player was not asked.
    std::optional<int64_t> m_popup;
    struct Progress {
        float value;
        int now, max;
    };
    std::vector<Progress> m_progress;
    int m_errors = 0;
};

TEST_F(FileDown, ANewDeviceFetchesEveryListedFileFromItsVersionFolderAndRecordsEach) {
    Point("res");
    std::vector<std::string> traced;
    // The hook holds a reference to the local vector, so it is cleared at the end of the test
    // before the vector goes away.
    FileDownManager::Trace() = [&traced](const std::string& l) { traced.push_back(l); };
    Start();
    FileDownManager& down = FileDownManager::instance();
    ASSERT_EQ(down.state(), FileDownState::FileDownWait);
    ASSERT_TRUE(m_popup);
    // The popup gets the sum of the listed sizes in bytes, 5244 here.
    EXPECT_EQ(*m_popup, 1200 + 4000 + 44);
    EXPECT_EQ(down.queued(), 3u);
    // No saved top version: the list is fetched at once.
    EXPECT_EQ(FilesAsked(), (std::vector<std::string>{"res/DownLst.txt"}));

    Agree();
    EXPECT_EQ(down.state(), FileDownState::FileDownEnd);
    // Files are fetched in list order, each from a folder named after its version: version 3 of
    // Mapm1.bundle comes from "Ver_3/Mapm1.bundle" under the server address.
    EXPECT_EQ(FilesAsked(), (std::vector<std::string>{"res/DownLst.txt", "res/Ver_3/Mapm1.bundle", "res/Ver_3/Unitu1.bundle",
                                                      "res/Ver_3/AddTextt1.json"}));
    const auto folder = FileDownManager::DownloadFolder();
    EXPECT_EQ(platform::ReadWholeFile(folder / "Mapm1.bundle"), FixtureBytes("res/Ver_3/Mapm1.bundle"));
    EXPECT_EQ(platform::ReadWholeFile(folder / "Unitu1.bundle"), FixtureBytes("res/Ver_3/Unitu1.bundle"));
    EXPECT_FALSE(std::filesystem::exists(folder / "AddTextt1.json")) << "a text file goes to the text store, not the disk";
    EXPECT_EQ(TextData::GetText(60001), "Downloaded text");
    EXPECT_TRUE(down.Check_ResourceDownData(AssetType::Map, "m1"));
    EXPECT_TRUE(down.Check_ResourceDownData(AssetType::Unit, "u1"));
    // The lookup goes by type and name together: "m1" is held as a Map, so asking for it as a Unit
    // finds nothing.
    EXPECT_FALSE(down.Check_ResourceDownData(AssetType::Unit, "m1"));
    EXPECT_EQ(Saved().Count(), 3u);
    ASSERT_NE(Saved().GetData("Mapm1.bundle"), nullptr);
    EXPECT_EQ(Saved().GetData("Mapm1.bundle")->nVer, 3);
    ASSERT_FALSE(m_progress.empty());
    EXPECT_EQ(m_progress.back().value, 1.f);
    // One line comes for each file with its listed size, then the end line.
    EXPECT_EQ(traced, (std::vector<std::string>{"download: Mapm1.bundle 1200", "download: Unitu1.bundle 4000",
                                                "download: AddTextt1.json 44", "download: end 0"}));
    FileDownManager::Trace() = nullptr;
}

TEST_F(FileDown, HeldVersionsDecideTheQueueAndAnOlderRecordIsDroppedBeforeThePopup) {
    struct Case {
        const char* what;
        std::vector<FileDownData> held;
        std::vector<std::string> queued;  // fetched after the list, in order
    };
    // The server lists version 3 for each file. A held version of 3 or 4 is left alone, and only
    // the map at 2 is queued, so a newer file is never replaced by an older one.
    const Case cases[] = {
        {"all held at the listed version", {Map(3), Unit(3), Text(3)}, {}},
        {"a newer one held", {Map(4), Unit(3), Text(3)}, {}},
        {"the map held at version 2", {Map(2), Unit(3), Text(3)}, {"res/Ver_3/Mapm1.bundle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameContext::current().Fresh();
        // This also removes the server address, so Point has to come after it. A top version kept
        // from an earlier case could let the run skip the list, which the checks below count on
        // being fetched.
        platform::Settings::instance().DeleteAll();
        m_server.clearRequests();
        m_popup.reset();
        Point("res");
        Hold(c.held);
        Start();
        FileDownManager& down = FileDownManager::instance();
        EXPECT_EQ(down.queued(), c.queued.size());
        if (c.queued.empty()) {
            EXPECT_EQ(down.state(), FileDownState::FileDownEnd);
            EXPECT_FALSE(m_popup) << "nothing to fetch asks nothing";
            // Files already held are indexed even though this run downloaded nothing.
            EXPECT_TRUE(down.Check_ResourceDownData(AssetType::Map, "m1"));
            continue;
        }
        // The older record went, and the list was saved, before the player was asked.
        EXPECT_TRUE(m_popup);
        // If the client were closed while the popup waits, the next start would find no record of
        // the map and queue it again.
        EXPECT_EQ(Saved().GetData("Mapm1.bundle"), nullptr);
        Agree();
        std::vector<std::string> fetched = FilesAsked();
        // The first request is the list itself, so it is taken off before comparing with the
        // queue.
        fetched.erase(fetched.begin());
        EXPECT_EQ(fetched, c.queued);
        ASSERT_NE(Saved().GetData("Mapm1.bundle"), nullptr);
        EXPECT_EQ(Saved().GetData("Mapm1.bundle")->nVer, 3);
    }
}

TEST_F(FileDown, AKnownTopVersionSkipsTheListAndANewOneFetchesIt) {
    Point("res");
    // The saved top version equals the server's, so the small version file is all that gets
    // requested.
    Hold({Map(3), Unit(3), Text(3)}, 3);
    Start();
    EXPECT_EQ(FileDownManager::instance().state(), FileDownState::FileDownEnd);
    EXPECT_EQ(FilesAsked(), (std::vector<std::string>{"res/TopVerion.txt"}));

    // Only the in-memory state is renewed. The address and the saved records stay in the settings,
    // so the lower top version is the one thing that changes for the second run.
    GameContext::current().Fresh();
    m_server.clearRequests();
    platform::Settings::instance().SetInt(FileDownManager::TopVersionKey, 2);
    Start();
    EXPECT_EQ(FilesAsked(), (std::vector<std::string>{"res/TopVerion.txt", "res/DownLst.txt"}));
    EXPECT_EQ(FileDownManager::instance().DownTopVerion, 3);
}

TEST_F(FileDown, AnEmptyListEndsWithoutAskingAndRefusedListsOrAddressesFetchNothing) {
    Point("res_empty");
    Start();
    EXPECT_EQ(FileDownManager::instance().state(), FileDownState::FileDownEnd);
    EXPECT_FALSE(m_popup);

    struct Case {
        const char* what;
        std::string url;
        std::string logged;
    };
    // The first case is refused for what the list says, the other two for the address. File names
    // follow the address directly, so without the final "/" the list's name would run into the
    // folder's, as in "resDownLst.txt".
    const Case cases[] = {
        {"a file of 300 MiB", FilesUrl("res_huge"), "past the limit"},
        {"an address that is not http(s)", "file:///etc/", "no file server address"},
        {"an address not ending in /", m_server.baseUrl() + "/files/res", "no file server address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameContext::current().Fresh();
        m_server.clearRequests();
        m_popup.reset();
        m_errors = 0;
        platform::Settings::instance().SetString(FileDownManager::ServerUrlKey, c.url);
        // The capture is made anew for each case and before Start, so a message from an earlier
        // case cannot satisfy the check.
        platform::LogCapture log;
        Start();
        EXPECT_EQ(FileDownManager::instance().state(), FileDownState::Error);
        EXPECT_EQ(m_errors, 1);
        EXPECT_FALSE(m_popup);
        EXPECT_TRUE(log.containsSubstr(c.logged));
        // The log need not be empty, because the first case has to fetch the list before it can
        // refuse it. What must not appear is a request for a listed file, and those have "Ver_" in
        // their path.
        for (const std::string& f : FilesAsked()) EXPECT_EQ(f.find("Ver_"), std::string::npos) << f;
    }
}

TEST_F(FileDown, ACutFileStopsTheDownloadKeepingWhatWasRecordedAndTheOldFile) {
    Point("res");
    // Only the unit is held, at version 2, so the map, the unit and the text are all queued.
    Hold({Unit(2)});
    // The map comes before the unit in the list, so it is complete and recorded by the time the
    // unit's transfer is cut.
    m_server.setFault({"Unitu1.bundle", testserver::FaultKind::Cut, 0, 1});
    platform::LogCapture log;
    Start();
    Agree();
    FileDownManager& down = FileDownManager::instance();
    EXPECT_EQ(down.state(), FileDownState::Error);
    EXPECT_EQ(m_errors, 1);
    EXPECT_TRUE(log.containsSubstr("Unitu1.bundle failed"));
    const FileDownDataMain saved = Saved();
    ASSERT_NE(saved.GetData("Mapm1.bundle"), nullptr);
    // The record of version 2 was dropped before the popup and the failed transfer does not bring
    // it back, so the next start queues the unit again.
    EXPECT_EQ(saved.GetData("Unitu1.bundle"), nullptr);
    // The file on disk is replaced only by a complete transfer, so the old bytes are still there.
    EXPECT_EQ(platform::ReadWholeFile(FileDownManager::DownloadFolder() / "Unitu1.bundle"), "old Unitu1.bundle");
    // The old file stays in use for this run: the index was built from what the device held.
    ASSERT_NE(down.Get_ResourceDownData(AssetType::Unit, "u1"), nullptr);
    EXPECT_EQ(down.Get_ResourceDownData(AssetType::Unit, "u1")->nVer, 2);
    // The top version must not be saved after a failure. With it saved, the next start would find
    // it equal to the server's, skip the list and never fetch the missing unit.
    EXPECT_FALSE(platform::Settings::instance().HasKey(FileDownManager::TopVersionKey));
}

TEST_F(FileDown, AFileThatCannotBeWrittenIsAnErrorAndNotRecorded) {
    Point("res");
    // The download folder's place is taken by a file: nothing can be written under it.
    ASSERT_TRUE(platform::WriteWholeFileAtomic(FileDownManager::DownloadFolder(), "not a folder"));
    platform::LogCapture log;
    Start();
    Agree();
    EXPECT_EQ(FileDownManager::instance().state(), FileDownState::Error);
    EXPECT_EQ(m_errors, 1);
    EXPECT_TRUE(log.containsSubstr("Mapm1.bundle was not written"));
    // A file is recorded only once it is written, and the map, first in the queue, already failed.
    EXPECT_EQ(Saved().Count(), 0u);
    EXPECT_FALSE(FileDownManager::instance().Check_ResourceDownData(AssetType::Map, "m1"));
}

TEST_F(FileDown, TheFrontAsksInWholeMegabytesQuitsOnNoAndRunsItsCompletionOnce) {
    Point("res");
    int completed = 0;
    ResourceManager::instance().loadFileResource([&completed] { ++completed; });
    ASSERT_TRUE(StepUntil([] { return FileDownManager::instance().state() == FileDownState::FileDownWait; }));
    PopupRecord& popups = PopupRecord::Current();
    // Checked before the subtraction below, which would wrap around on an empty list.
    ASSERT_FALSE(popups.requests().empty());
    const size_t asked = popups.requests().size() - 1;
    ASSERT_TRUE(popups.requests()[asked].data);
    // The 5244 bytes to fetch are less than one megabyte, and the whole-number value shown is
    // therefore 0.
    EXPECT_EQ(popups.requests()[asked].data->subtext(), "0 MB 데이터\n\n다운로드를 시작합니다.\n\n(WIFI 권장)");

    // No only raises the quit request and leaves the download waiting, which is why the same popup
    // can still be answered with Yes further down.
    ASSERT_TRUE(popups.answer(asked, PopResult::No));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
    EXPECT_EQ(FileDownManager::instance().state(), FileDownState::FileDownWait);
    Main::instance().applicationQuitRequested = false;

    ASSERT_TRUE(popups.answer(asked, PopResult::Yes));
    ASSERT_TRUE(StepUntil([] { return FileDownManager::instance().state() == FileDownState::FileDownEnd; }));
    EXPECT_EQ(completed, 1);
    // Repeats the report of a finished download by hand, to show that the completion does not run
    // a second time.
    ResourceManager::instance().percent(1.f, 1, 1);
    EXPECT_EQ(completed, 1);
}

}  // namespace

namespace {

// The saved list is the JSON library's compact form of the entries grouped by folder in list order,
// whatever the names hold, and reads back as it was.
TEST(FileDownList, TheSavedFormIsTheCompactJsonOfTheEntriesByFolderAndReadsBack) {
    struct Entry {
        const char* folder;
        const char* file;
        const char* ext;
        AssetType type;
        int32_t version;
        int64_t size;
        bool plain;  // a name the reader takes back (no backslash)
    };
    // The names hold a quote, a backslash, control characters and Korean text to exercise the
    // escaping. The size 1 << 33 is 8589934592, more than 32 bits hold. Unit and Map each come
    // back after another folder, so the entries have to be grouped and not just written in
    // sequence.
    const Entry entries[] = {
        {"Unit", "u1", "bundle", AssetType::Unit, 3, 4000, true},
        {"Map", "m\"q\\b", "bundle", AssetType::Map, 1, 0, false},
        {"Unit", "u\t\x01\x1f", "bundle", AssetType::Unit, 2, int64_t{1} << 33, true},
        {"AddText", "텍스트", "json", AssetType::AddText, 7, 44, true},
        {"Map", "m2", "", AssetType::Map, 0, 5, true},
    };
    // The full list is only encoded. The reading back uses the second one, which leaves out the
    // name with a backslash because the reader does not accept it.
    FileDownDataMain list, plain;
    JsonValue data = JsonValue::object();
    for (const Entry& e : entries) {
        FileDownData d;
        d.fordername = e.folder;
        d.filename = e.file;
        d.extension = e.ext;
        d.assetType = e.type;
        d.nVer = e.version;
        d.fileSize = e.size;
        list.Add(d);
        if (e.plain) plain.Add(d);
        JsonValue& folder = data[e.folder];
        // Indexing a missing key inserts a null, which marks the first entry of a folder. It
        // becomes an array here so the entry can be appended.
        if (folder.is_null()) folder = JsonValue::array();
        // An entry is an array without keys, so the order carries the meaning: version, file,
        // extension, type number, size. The first one starts 3, "u1", "bundle" and ends with 4000.
        folder.push_back(JsonValue::array({e.version, e.file, e.ext, int32_t(e.type), e.size}));
    }
    const std::string text = list.Encode();
    EXPECT_EQ(text, (JsonValue{{"Data", data}}.dump()));
    FileDownDataMain again;
    std::string error;
    ASSERT_TRUE(again.Decode(plain.Encode(), &error)) << error;
    // Comparing the encoded texts checks each stored field and the order at once.
    EXPECT_EQ(again.Encode(), plain.Encode());
    EXPECT_EQ(again.Count(), plain.Count());
    // With no entries, "Data" is still an object and not null.
    EXPECT_EQ(FileDownDataMain().Encode(), R"({"Data":{}})");
}

}  // namespace
