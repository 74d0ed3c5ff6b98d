#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Settings.h"
#include "test_support/StoreWrites.h"
#include "test_support/TempDir.h"

using platform::Settings;

TEST(Settings, IntAndStringValuesAndMissingKeys) {
    TempDir dir;
    Settings s(dir.path() / "s.db");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_FALSE(s.HasKey("missing"));

    s.SetInt("LowMode", 1);
    s.SetString("LggCd", "ko");
    s.SetString("quote", "it's \"quoted\"; DROP TABLE settings;--");
    EXPECT_EQ(s.GetInt("LowMode"), 1);
    EXPECT_EQ(s.GetString("LggCd"), "ko");
    EXPECT_EQ(s.GetString("quote"), "it's \"quoted\"; DROP TABLE settings;--");

    // A key holds one kind at a time: reading it as the other kind gives the default.
    s.SetInt("LggCd", 3);
    EXPECT_EQ(s.GetInt("LggCd"), 3);
    EXPECT_EQ(s.GetString("LggCd", "none"), "none");

    s.DeleteKey("LowMode");
    EXPECT_FALSE(s.HasKey("LowMode"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("quote"));
}

// Read with room to spare (a cached table, megabytes over many pages) a text comes back whole and
// with that room; other kinds and missing keys give the default as a plain read does.
TEST(Settings, TextReadWithRoomToSpareIsTheTextAsSaved) {
    TempDir dir;
    Settings s(dir.path() / "s.db");
    ASSERT_TRUE(s.ok());
    std::string large;
    for (int i = 0; large.size() < 300'000; ++i) large += "[" + std::to_string(i) + ",\"row\"],";
    for (const std::string& text : {std::string("short"), std::string(), large}) {
        SCOPED_TRACE(text.size());
        s.SetString("RefData_2_0", text);
        const std::string read = s.GetString("RefData_2_0", "default", 64);
        EXPECT_EQ(read, text);
        EXPECT_GE(read.capacity(), text.size() + 64);
        // The pieces handed on as read are the text, in order, each byte once; so too while the
        // write still waits in the queue.
        for (const bool queued : {false, true}) {
            SCOPED_TRACE(queued);
            if (queued) s.SetString("RefData_2_0", text);
            else s.Flush();
            std::string seen;
            const std::string again =
                s.GetString("RefData_2_0", "default", 64, [&seen](std::string_view piece) { seen += piece; });
            EXPECT_EQ(again, text);
            EXPECT_EQ(seen, text);
        }
    }
    s.SetInt("RefData_2_0", 5);
    EXPECT_EQ(s.GetString("RefData_2_0", "default", 64), "default");
    EXPECT_EQ(s.GetString("missing", "default", 64), "default");
    int pieces = 0;
    EXPECT_EQ(s.GetString("missing", "default", 64, [&pieces](std::string_view) { ++pieces; }), "default");
    EXPECT_EQ(pieces, 0);
}

TEST(Settings, ValuesSurviveReopen) {
    TempDir dir;
    {
        Settings s(dir.path() / "s.db");
        s.SetInt("a", -5);
        s.SetString("b", std::string(100000, 'x'));
    }
    Settings s(dir.path() / "s.db");
    EXPECT_EQ(s.GetInt("a"), -5);
    EXPECT_EQ(s.GetString("b").size(), 100000u);
}

TEST(Settings, AcknowledgedWritesSurviveAKilledWriter) {
    TempDir dir;
    const auto file = dir.path() / "s.db";
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ack[0]);
        Settings s(file);
        for (int i = 0;; ++i) {
            s.SetInt("k" + std::to_string(i), i * 3);
            s.SetString("s" + std::to_string(i), "v" + std::to_string(i));
            // Only after both sets returned is the pair acknowledged to the parent.
            if (write(ack[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(ack[1]);
    int last = -1, got = 0;
    while (last < 200 && read(ack[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Drain what the child acknowledged before it died.
    while (read(ack[0], &got, sizeof got) == sizeof got) last = got;
    close(ack[0]);
    ASSERT_GE(last, 200);

    Settings s(file);
    ASSERT_TRUE(s.ok());
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(s.GetInt("k" + std::to_string(i), -1), i * 3) << i;
        ASSERT_EQ(s.GetString("s" + std::to_string(i)), "v" + std::to_string(i)) << i;
    }
}

TEST(Settings, AStoreAndFolderItMakesAreTheUsersAloneAndAnExistingFolderIsLeftAsItIs) {
    TempDir dir;
    auto mode = [](const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0u;
    };
    const mode_t old = ::umask(022);
    {
        Settings s(dir.path() / "made" / "settings.db");
        ASSERT_TRUE(s.ok());
        s.SetInt("a", 1);
        EXPECT_EQ(mode(dir.path() / "made"), 0700u);
        EXPECT_EQ(mode(dir.path() / "made" / "settings.db"), 0600u);
        EXPECT_EQ(mode(dir.path() / "made" / "settings.db-wal"), 0600u);
    }
    std::filesystem::create_directories(dir.path() / "shared");
    ::chmod((dir.path() / "shared").c_str(), 0755);
    {
        Settings s(dir.path() / "shared" / "settings.db");
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(mode(dir.path() / "shared"), 0755u);
        EXPECT_EQ(mode(dir.path() / "shared" / "settings.db"), 0600u);
    }
    ::umask(old);
}

// Queued writes are read at once, keep their bytes alive only until written, commit in the order
// made (a plain set of the same key after them wins), and are all committed when the store closes.
TEST(Settings, QueuedWritesAreReadAtOnceAndCommittedInOrderByTheClose) {
    TempDir dir;
    const auto file = dir.path() / "s.db";
    std::vector<std::string> large;
    {
        Settings s(file);
        ASSERT_TRUE(s.ok());
        auto text = std::make_shared<std::string>(200'000, 'k');
        s.SetStringQueued("kept", *text, text);
        s.SetIntQueued("n", 4);
        s.SetString("gone", "x");
        s.DeleteKeyQueued("gone");
        s.SetStringQueued("order", "queued");
        s.SetString("order", "plain");
        EXPECT_EQ(s.GetString("kept").size(), 200'000u);
        EXPECT_EQ(s.GetString("kept", {}, 64).capacity() >= 200'064u, true);
        EXPECT_EQ(s.GetInt("n"), 4);
        EXPECT_EQ(s.GetString("n", "default"), "default");
        EXPECT_FALSE(s.HasKey("gone"));
        EXPECT_EQ(s.GetString("order"), "plain");
        s.Flush();
        EXPECT_EQ(text.use_count(), 1);  // written: the store holds the bytes no longer
        text.reset();
        EXPECT_EQ(s.GetString("kept").size(), 200'000u);

        // Queued, then closed at once: the close waits for every one.
        for (int i = 0; i < 40; ++i) {
            large.push_back(std::string(100'000 + static_cast<size_t>(i), static_cast<char>('a' + i % 26)));
            s.SetStringQueued("q" + std::to_string(i), large.back());
        }
        s.SetStringQueued("q0", "rewritten");
    }
    Settings s(file);
    EXPECT_EQ(s.GetString("order"), "plain");
    EXPECT_EQ(s.GetInt("n"), 4);
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetString("q0"), "rewritten");
    for (int i = 1; i < 40; ++i) ASSERT_EQ(s.GetString("q" + std::to_string(i)), large[static_cast<size_t>(i)]) << i;
    // DeleteAll takes the queue with it.
    s.SetStringQueued("late", std::string(300'000, 'z'));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("late"));
    EXPECT_FALSE(Settings(file).HasKey("late"));
}

// A process that dies with writes queued keeps those committed before it died, in their order:
// a write is never kept when one queued before it is lost.
TEST(Settings, AProcessKilledWithWritesQueuedKeepsAPrefixOfThem) {
    constexpr int kWrites = 120;
    auto value = [](int i) { return std::string(150'000, static_cast<char>('a' + i % 26)) + std::to_string(i); };
    for (int waitMs : {0, 5, 30}) {
        SCOPED_TRACE(waitMs);
        TempDir dir;
        const auto file = dir.path() / "s.db";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Settings s(file);
            for (int i = 0; i < kWrites; ++i) s.SetStringQueued("w" + std::to_string(i), value(i));
            const char done = 1;
            if (write(ready[1], &done, 1) != 1) _exit(1);
            for (;;) pause();  // the writer goes on until the parent kills the process
        }
        close(ready[1]);
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(waitMs * 1000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        Settings s(file);
        ASSERT_TRUE(s.ok());
        int kept = 0;
        while (kept < kWrites && s.HasKey("w" + std::to_string(kept))) ++kept;
        for (int i = 0; i < kWrites; ++i) {
            if (i < kept) ASSERT_EQ(s.GetString("w" + std::to_string(i)), value(i)) << i;
            else ASSERT_FALSE(s.HasKey("w" + std::to_string(i))) << i << " kept after " << kept << " was lost";
        }
    }
}

// The log is folded back into the file as commits take it past its bound, whatever writes it:
// small plain sets (each commit a page or two), small queued ones, large values. Seen from below
// SQLite, with three times the bound written, its largest size stays within the bound and one
// commit.
TEST(Settings, TheLogStaysWithinItsBoundWhateverWritesIt) {
    storewrites::Install();
    struct Case {
        const char* name;
        bool queued;
        size_t valueBytes;
        int pageSize;  // of a store made before (0: the store makes its own file)
    };
    const Case cases[] = {{"small plain sets", false, 40, 0},
                          {"small queued sets", true, 40, 0},
                          {"large queued values", true, 300'000, 0},
                          // Stores made with 64 KB pages keep them: a thousand pages is 64 MB.
                          {"small plain sets, 64 KB pages", false, 40, 65536},
                          {"large queued values, 64 KB pages", true, 300'000, 65536}};
    const storewrites::Totals& t = storewrites::totals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        storewrites::totals().reset();
        int writes = 0;
        if (c.pageSize) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir.path() / "s.db").c_str(), &db), SQLITE_OK);
            const std::string made = "PRAGMA page_size=" + std::to_string(c.pageSize) +
                                     "; PRAGMA journal_mode=WAL; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
                                     " kind INTEGER NOT NULL, ival INTEGER, sval TEXT)";
            ASSERT_EQ(sqlite3_exec(db, made.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            storewrites::totals().reset();
        }
        {
            Settings s(dir.path() / "s.db");
            ASSERT_TRUE(s.ok());
            for (; t.log < 3 * Settings::kLogCheckpointBytes && writes < 200'000; ++writes) {
                const std::string key = "k" + std::to_string(writes % 5000);
                const std::string value(c.valueBytes, char('a' + writes % 26));
                if (c.queued) {
                    s.SetStringQueued(key, value);
                    // The writer catches up now and then, so the writes commit in many transactions.
                    if (writes % 4 == 3) s.Flush();
                } else {
                    s.SetString(key, value);
                }
            }
            s.Flush();
            const int last = writes - 1;
            EXPECT_EQ(s.GetString("k" + std::to_string(last % 5000)), std::string(c.valueBytes, char('a' + last % 26)));
        }
        ASSERT_GE(t.log.load(), 3 * Settings::kLogCheckpointBytes) << writes << " writes";
        // One commit past the bound: at most a megabyte of queued text and the pages it touches.
        EXPECT_LE(t.logPeak.load(), Settings::kLogCheckpointBytes + (size_t{3} << 19));
        EXPECT_GT(t.mainFile.load(), 0u);
    }
}

namespace {
std::atomic<int> g_killAtFileWrite{0};
void KillAtFileWrite(int64_t, int) {
    if (g_killAtFileWrite.fetch_sub(1) == 1) raise(SIGKILL);
}
}  // namespace

// A process killed while a checkpoint copies the log into the file (at its first, a middle and a
// late page) loses no value it was told was saved: the log still holds them, and the next open
// folds them in.
TEST(Settings, AKillDuringTheCheckpointLosesNoCommittedValue) {
    storewrites::Install();
    for (int killAt : {1, 4, 12, 40}) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt) + " to the file");
        TempDir dir;
        const auto file = dir.path() / "s.db";
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ack[0]);
            Settings s(file);
            // From here on only a checkpoint writes to the file.
            g_killAtFileWrite.store(killAt);
            storewrites::onMainFileWrite().store(KillAtFileWrite);
            // Values of 20 KB in keys of their own: the checkpoint copies many pages.
            for (int i = 0; i < 2000; ++i) {
                s.SetString("v" + std::to_string(i), std::string(20'000, char('a' + i % 26)) + std::to_string(i));
                if (write(ack[1], &i, sizeof i) != sizeof i) _exit(1);
            }
            _exit(3);  // never killed: no checkpoint wrote that many pages
        }
        close(ack[1]);
        int last = -1, got = 0;
        while (read(ack[0], &got, sizeof got) == sizeof got) last = got;
        close(ack[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << WEXITSTATUS(status);
        ASSERT_GE(last, 0);

        Settings s(file);
        ASSERT_TRUE(s.ok());
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(s.GetString("v" + std::to_string(i)), std::string(20'000, char('a' + i % 26)) + std::to_string(i)) << i;
    }
}
