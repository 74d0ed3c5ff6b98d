// The store's version stamps and message cache, against the SQLite settings store.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "TableLoadHarness.h"

namespace {

const std::string kStamps = R"({"7":"2026-01-01","8":"2026-01-02","9":5})";

}  // namespace

class TableCache : public TableLoadTest {
protected:
    platform::Settings& settings() { return platform::Settings::instance(); }
    TableDataManager& store() { return TableDataManager::instance(); }
};

TEST_F(TableCache, KeysCarryTheTableIdAndTheLanguageNumber) {
    EXPECT_EQ(store().LoadRefTimeSaveKey(), "RefTimeSaveKey_0");
    EXPECT_EQ(store().LoadRefSaveKey(7), "RefData_7_0");
    Main::instance().language = SupportLanguage::th;
    EXPECT_EQ(store().LoadRefTimeSaveKey(), "RefTimeSaveKey_10");
    EXPECT_EQ(store().LoadRefSaveKey(39), "RefData_39_10");
}

TEST_F(TableCache, SavedStampsPassTheVersionGateOnlyAtVersion50) {
    struct Case {
        const char* name;
        bool hasList;
        std::optional<int> version;
        std::string list;
        bool read;
        std::optional<int> versionAfter;
        bool listKept;
    };
    const std::vector<Case> cases = {
        {"no version yet", true, std::nullopt, kStamps, false, std::nullopt, true},
        {"no list", false, 50, "", false, 50, false},
        {"current version", true, 50, kStamps, true, 50, true},
        {"older version", true, 49, kStamps, false, 50, false},
        {"zero version", true, 0, kStamps, false, 50, false},
        {"list not JSON", true, 50, "{7:", false, 50, true},
        {"list not an object", true, 50, "[1,2]", false, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().DeleteAll();
        Restart();
        if (c.hasList) settings().SetString("RefTimeSaveKey_0", c.list);
        if (c.version) settings().SetInt("Version_Data", *c.version);
        store().LoadRefTimeLst();

        EXPECT_EQ(store().FilRefTimeLst().size(), c.read ? 3u : 0u);
        EXPECT_EQ(SavedHas("Version_Data"), c.versionAfter.has_value());
        if (c.versionAfter) {
            EXPECT_EQ(SavedInt("Version_Data"), *c.versionAfter);
        }
        EXPECT_EQ(SavedHas("RefTimeSaveKey_0"), c.listKept);
    }
    // The read list keeps its order and its values as they were saved.
    settings().SetString("RefTimeSaveKey_0", kStamps);
    settings().SetInt("Version_Data", 50);
    Restart();
    store().LoadRefTimeLst();
    ASSERT_EQ(store().FilRefTimeLst().size(), 3u);
    EXPECT_EQ(store().FilRefTimeLst().at(0).first, "7");
    EXPECT_EQ(*store().FilRefTimeLst().find("8"), "2026-01-02");
    EXPECT_EQ(*store().FilRefTimeLst().find("9"), 5);
}

TEST_F(TableCache, ServerStampsComeFromTheReplysDataObject) {
    std::string error;
    ASSERT_TRUE(store().Check_RefDataTime(JsonValue::parse(R"({"Data":{"1":"a","2":"b"}})"), &error));
    EXPECT_EQ(store().ServerRefTimeLst().size(), 2u);
    // Each reply replaces the stamps of the one before.
    ASSERT_TRUE(store().Check_RefDataTime(JsonValue::parse(R"({"Data":{"3":"c"}})"), &error));
    EXPECT_EQ(store().ServerRefTimeLst().size(), 1u);
    EXPECT_NE(store().ServerRefTimeLst().find("3"), nullptr);

    for (const char* bad : {R"({})", R"({"Data":"x"})", R"({"Data":[1]})", R"([1])"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(store().Check_RefDataTime(JsonValue::parse(bad), &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(TableCache, TableIsCachedOnlyWithEqualTextStampsAndASavedCopy) {
    struct Case {
        const char* name;
        const char* saved;   // stamp list
        const char* server;  // stamp reply's Data
        bool copySaved;
        bool cached;
    };
    const std::vector<Case> cases = {
        {"equal stamps", R"({"7":"s1"})", R"({"7":"s1"})", true, true},
        {"differing stamps", R"({"7":"s1"})", R"({"7":"s2"})", true, false},
        {"no saved copy", R"({"7":"s1"})", R"({"7":"s1"})", false, false},
        {"no saved stamp", R"({})", R"({"7":"s1"})", true, false},
        {"no server stamp", R"({"7":"s1"})", R"({})", true, false},
        {"number stamps", R"({"7":3})", R"({"7":3})", true, false},
        {"text and number", R"({"7":"3"})", R"({"7":3})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().DeleteAll();
        Restart();
        settings().SetInt("Version_Data", 50);
        settings().SetString("RefTimeSaveKey_0", c.saved);
        if (c.copySaved) settings().SetString("RefData_7_0", R"({"TableId":7,"Value":[]})");
        store().LoadRefTimeLst();
        ASSERT_TRUE(store().Check_RefDataTime(JsonValue{{"Data", JsonValue::parse(c.server)}}));
        EXPECT_EQ(store().Check_RefTime(7), c.cached);
    }
}

TEST_F(TableCache, CachedMessageMustBeAJsonObject) {
    struct Case {
        const char* saved;  // nullptr: no entry
        bool found;
    };
    const std::vector<Case> cases = {
        {nullptr, false}, {"", false}, {"{not json", false}, {"[1,2]", false}, {"\"text\"", false},
        {R"({"TableId":7,"Value":[[1,2]]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(none)");
        settings().DeleteKey("RefData_7_0");
        if (c.saved) settings().SetString("RefData_7_0", c.saved);
        JsonValue message = 11;
        EXPECT_EQ(store().LoadRefData(7, message), c.found);
        if (c.found) {
            EXPECT_EQ(message, JsonValue::parse(c.saved));
        }
    }
}

TEST_F(TableCache, LoadedTableTakesTheServerStampAndIsSaved) {
    ASSERT_TRUE(store().Check_RefDataTime(JsonValue::parse(R"({"Data":{"7":"s7","57":"s57"}})")));
    const JsonValue message = JsonValue::parse(R"({"TableId":7,"Value":[[1]],"Extra":"kept"})");
    store().SetRefTime(7, message);
    EXPECT_EQ(*store().FilRefTimeLst().find("7"), "s7");
    EXPECT_EQ(JsonValue::parse(Saved("RefData_7_0")), message);

    // Without a published stamp nothing is recorded or saved.
    store().SetRefTime(8, JsonValue::parse(R"({"TableId":8,"Value":[]})"));
    EXPECT_EQ(store().FilRefTimeLst().find("8"), nullptr);
    EXPECT_FALSE(SavedHas("RefData_8_0"));

    // An id without a loader is still stamped and cached by loadData.
    const JsonValue empty = JsonValue::parse(R"({"TableId":57,"Value":[]})");
    std::string error;
    ASSERT_TRUE(store().loadData(57, empty, &error)) << error;
    EXPECT_EQ(*store().FilRefTimeLst().find("57"), "s57");
    EXPECT_EQ(JsonValue::parse(Saved("RefData_57_0")), empty);

    store().SaveRefTimeLst();
    EXPECT_EQ(JsonValue::parse(Saved("RefTimeSaveKey_0")), JsonValue::parse(R"({"7":"s7","57":"s57"})"));
    EXPECT_EQ(SavedInt("Version_Data"), 50);
}

TEST_F(TableCache, SavedListIsReadBackByTheNextStore) {
    ASSERT_TRUE(store().Check_RefDataTime(JsonValue::parse(R"({"Data":{"2":"b","1":"a"}})")));
    store().SetRefTime(2, JsonValue::parse(R"({"TableId":2,"Value":[]})"));
    store().SetRefTime(1, JsonValue::parse(R"({"TableId":1,"Value":[]})"));
    store().SaveRefTimeLst();

    Restart();
    store().LoadRefTimeLst();
    ASSERT_TRUE(store().Check_RefDataTime(JsonValue::parse(R"({"Data":{"1":"a","2":"b"}})")));
    EXPECT_TRUE(store().Check_RefTime(1));
    EXPECT_TRUE(store().Check_RefTime(2));
    EXPECT_FALSE(store().Check_RefTime(3));
}

// The hash of a copy read a piece at a time is the hash of the whole, whatever the pieces.
TEST_F(TableCache, AHashTakenPieceByPieceIsTheHashOfTheWhole) {
    std::string text;
    for (int i = 0; text.size() < 300'000; ++i) text += "[" + std::to_string(i) + ",\"row\"],";
    for (const size_t piece : {size_t(1), size_t(7), size_t(64 * 1024), text.size()}) {
        SCOPED_TRACE(piece);
        TableMessage::HashStream hash;
        for (size_t at = 0; at < text.size(); at += piece) hash.add(std::string_view(text).substr(at, piece));
        EXPECT_EQ(hash.bytes(), text.size());
        EXPECT_EQ(hash.value(), TableMessage::Hash(text));
    }
    EXPECT_NE(TableMessage::HashStream().value(), TableMessage::Hash(text));
}

// A copy that loaded is saved with its shape, so that the next start opens the same bytes without
// walking them first; bytes that changed since are looked at as any others.
TEST_F(TableCache, CachedCopyOpensByItsSavedShapeOnlyWhileItsBytesAreUnchanged) {
    ASSERT_TRUE(store().Check_RefDataTime(JsonValue::parse(R"({"Data":{"25":"s25"}})")));
    const std::string sent = R"({"TableId":25,"Value":[[1,"one"],[2,"two"]]})";
    std::string error;
    ASSERT_TRUE(store().loadData(25, TableDataManager::Bytes{sent}, &error)) << error;
    ASSERT_TRUE(SavedHas("RefData_25_0"));
    const std::optional<TableMessage::Shape> shape = TableMessage::Shape::Parse(Saved("RefDataShape_25_0"));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->hash, TableMessage::Hash(sent));
    EXPECT_EQ(shape->count, 2u);

    auto loadCached = [&](size_t rows) {
        std::string bytes;
        ASSERT_TRUE(store().LoadRefData(25, bytes));
        ASSERT_TRUE(store().loadData(25, TableDataManager::Bytes{bytes, bytes.capacity()}, &error)) << error;
        ASSERT_EQ(store().Dic_BaseThumnailTable.size(), rows);
        EXPECT_EQ(*store().Dic_BaseThumnailTable.find(2), "two");
    };
    loadCached(2);

    // The hash LoadRefData checked its bytes by vouches for those bytes alone: other bytes handed
    // to the load after it are hashed (and, not matching, walked) as any others.
    {
        std::string bytes;
        ASSERT_TRUE(store().LoadRefData(25, bytes));
        const std::string other = R"({"TableId":25,"Value":[[5,"five"],[6,"six"],[7,"seven"]]})";
        ASSERT_TRUE(store().loadData(25, TableDataManager::Bytes{other, other.size()}, &error)) << error;
        ASSERT_EQ(store().Dic_BaseThumnailTable.size(), 3u);
        EXPECT_EQ(*store().Dic_BaseThumnailTable.find(7), "seven");
        settings().SetString("RefData_25_0", sent);
    }

    // Nor does it outlive the round it was checked in: bytes handed out by a read that found no
    // matching shape, or by a round given up before it loaded them, may be followed by other bytes
    // of the same length in the same place (freed memory reused), which are hashed as any others.
    {
        const std::string first = R"({"TableId":25,"Value":[[1,"one"],[2,"twoo"]]})";
        const std::string other = R"({"TableId":25,"Value":[[1,""],[2,""],[3,""]]})";
        ASSERT_EQ(first.size(), other.size());
        ASSERT_TRUE(store().loadData(25, TableDataManager::Bytes{first}, &error)) << error;
        for (const bool roundGivenUp : {false, true}) {
            SCOPED_TRACE(roundGivenUp);
            settings().SetString("RefData_25_0", first);
            std::string bytes;
            ASSERT_TRUE(store().LoadRefData(25, bytes));
            if (roundGivenUp) {
                store().ForgetCachedShapes();
            } else {
                // Read again after the copy changed: no shape matches the new bytes.
                settings().SetString("RefData_25_0", other);
                std::string again;
                ASSERT_TRUE(store().LoadRefData(25, again));
            }
            std::copy(other.begin(), other.end(), bytes.begin());
            ASSERT_TRUE(store().loadData(25, TableDataManager::Bytes{bytes, bytes.capacity()}, &error)) << error;
            EXPECT_EQ(store().Dic_BaseThumnailTable.size(), 3u);
            const std::string* third = store().Dic_BaseThumnailTable.find(3);
            ASSERT_NE(third, nullptr);
            EXPECT_EQ(*third, "");
            ASSERT_TRUE(store().loadData(25, TableDataManager::Bytes{first}, &error)) << error;
        }
        ASSERT_TRUE(store().loadData(25, TableDataManager::Bytes{sent}, &error)) << error;
    }

    // Changed under the old shape: the rows are counted from the bytes, and the new shape saved.
    const std::string changed = R"({"TableId":25,"Value":[[1,"one"],[2,"two"],[3,"three"]],"Value2":0})";
    settings().SetString("RefData_25_0", changed);
    loadCached(3);
    EXPECT_EQ(TableMessage::Shape::Parse(Saved("RefDataShape_25_0"))->hash, TableMessage::Hash(changed));

    // A copy that no longer is an object, or passes the caps, is caught as without a shape.
    settings().SetString("RefData_25_0", "[1]");
    std::string bytes;
    EXPECT_FALSE(store().LoadRefData(25, bytes));
    const std::string deep = R"({"TableId":25,"Value":[[1,)" + std::string(200, '[') + std::string(200, ']') + "]]}";
    settings().SetString("RefData_25_0", deep);
    ASSERT_TRUE(store().LoadRefData(25, bytes));
    EXPECT_FALSE(store().loadData(25, TableDataManager::Bytes{bytes, bytes.capacity()}, &error));
    EXPECT_NE(error.find("not readable JSON"), std::string::npos) << error;

    // A shape text this client did not write is ignored.
    for (const char* bad : {"", "xxh3", "xxh3 zz 0 1", "xxh3 12 0 1 extra", "md5 12 0 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TableMessage::Shape::Parse(bad));
    }
}

namespace {

std::atomic<size_t> g_killAtCommit{0};
std::atomic<size_t> g_commits{0};

void KillAtCommit(size_t committed) {
    if (committed == g_killAtCommit.load()) raise(SIGKILL);
}
void CountCommit(size_t committed) { g_commits.store(committed); }

}  // namespace

// A new revision of some tables is written while the saved stamp list still names the old one. A
// process killed anywhere in that sequence must leave no stamp vouching for bytes of another
// revision: the server may publish the old stamps again (a rolled-back update), and the client
// would then replay the new rows under them.
TEST_F(TableCache, AKillAnywhereInALoadLeavesEveryTrustedStampOverItsOwnBytes) {
    RunLoad();
    ASSERT_TRUE(SavedHas("RefTimeSaveKey_0"));
    const FakeTableServer revisionA = server;
    FakeTableServer revisionB = server;
    const std::vector<int32_t> changed = {7, 8, 25, 64};
    for (int32_t id : changed) {
        revisionB.messages[id]["Rev"] = "B";
        revisionB.stamps[std::to_string(id)] = "2026-12-24 00:00:00";
    }
    platform::Settings::instance().Flush();
    const std::filesystem::path scratch = m_dir.path() / "killed.db";
    auto fromRevisionA = [&] {
        platform::Settings::Close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(scratch.string() + suffix);
        std::filesystem::copy_file(m_db, scratch);
    };
    auto loadRevisionB = [&] {
        platform::Settings::Open(scratch);
        NextLogin();
        server = revisionB;
        RunLoad();
        platform::Settings::instance().Flush();
    };

    // How many queued writes the load of revision B commits.
    fromRevisionA();
    platform::Settings::SetQueuedCommitHook(CountCommit);
    loadRevisionB();
    platform::Settings::SetQueuedCommitHook(nullptr);
    const size_t writes = g_commits.load();
    ASSERT_GT(writes, changed.size());

    for (size_t killAt = 1; killAt < writes; ++killAt) {
        SCOPED_TRACE("killed after queued write " + std::to_string(killAt) + " of " + std::to_string(writes));
        fromRevisionA();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtCommit.store(killAt);
            platform::Settings::SetQueuedCommitHook(KillAtCommit);
            loadRevisionB();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        platform::Settings reader(scratch);
        JsonValue list;
        ASSERT_TRUE(JsonParse(reader.GetString("RefTimeSaveKey_0"), list) && list.is_object());
        for (const auto& [id, stamp] : list.items()) {
            JsonValue copy;
            ASSERT_TRUE(JsonParse(reader.GetString("RefData_" + id + "_0"), copy)) << id;
            const bool newBytes = copy.contains("Rev");
            const JsonValue& stampOfBytes = (newBytes ? revisionB : revisionA).stamps[id];
            EXPECT_EQ(stamp, stampOfBytes) << "table " << id << " holds " << (newBytes ? "new" : "old") << " bytes";
        }
    }
    platform::Settings::Open(m_db);
}
