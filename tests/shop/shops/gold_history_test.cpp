// The gold exchange history file: what it keeps across a restart, what a reading drops, per user,
// and what a damaged file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "shop/shops/ChangeGoldLog.h"
#include "test_support/TempDir.h"

namespace {

namespace gh = goldhistory;

// Uses EXPECT because ASSERT needs a function that returns void. An impossible date is reported as
// a failure, and the test goes on with a default time.
eng::DateTime At(int day, int hour, int minute = 0) {
    eng::DateTime t;
    EXPECT_TRUE(eng::DateTime::TryMake(2026, 12, day, hour, minute, 0, t));
    return t;
}

class GoldHistory : public ::testing::Test {
protected:
    TempDir dir;
    std::string root() const { return (dir.path() / "ResData").string(); }
    std::string file(int64_t user) const { return gh::FilePath(root(), user); }
};

TEST_F(GoldHistory, RecordsSurviveARestartPerUser) {
    // The records differ in every field, and comparing whole lists also checks that the order is
    // kept.
    const std::vector<ChangeGoldLog> mine = {{20, 50000, 3, At(25, 6)}, {10, 64000, 1, At(25, 5, 30)}};
    ASSERT_TRUE(gh::Save(root(), 1001, mine));
    ASSERT_TRUE(gh::Save(root(), 2002, {{30, 1, 1, At(24, 1)}}));
    EXPECT_EQ(file(1001), root() + "/GoldChangeHis/1001His.dat");
    EXPECT_EQ(gh::Load(root(), 1001), mine);
    EXPECT_EQ(gh::Load(root(), 2002).size(), 1u);
    // A new list for one user replaces that user's file only.
    ASSERT_TRUE(gh::Save(root(), 1001, {}));
    // An empty list is a valid save and reads back as empty, as does user 3003, who has no file at
    // all.
    EXPECT_TRUE(gh::Load(root(), 1001).empty());
    EXPECT_EQ(gh::Load(root(), 2002).size(), 1u);
    EXPECT_TRUE(gh::Load(root(), 3003).empty());
}

TEST_F(GoldHistory, AReadingKeepsTheCurrentExchangeDay) {
    // The day starts at 05:00: before that hour it began yesterday.
    EXPECT_EQ(gh::DayStart(At(25, 4), 5), At(24, 5));
    EXPECT_EQ(gh::DayStart(At(25, 6), 5), At(25, 5));
    EXPECT_EQ(gh::DayStart(At(25, 5), 5), At(25, 5));
    const std::vector<ChangeGoldLog> all = {{1, 1, 1, At(25, 5, 30)}, {2, 1, 1, At(25, 4, 59)}, {3, 1, 1, At(24, 5)},
                                            {4, 1, 1, At(24, 4)}};
    struct Case {
        eng::DateTime filled;
        std::vector<int32_t> kept;  // diamonds of the records kept
    };
    // Filled at 04:00 on the 25th, the day began on the 24th at 05:00. Record 3, exactly on that
    // start, is kept and record 4 goes. Filled at 06:00, the start is 05:00 on the 25th and only
    // record 1 remains.
    for (const Case& c : std::vector<Case>{{At(25, 4), {1, 2, 3}}, {At(25, 6), {1}}}) {
        // Prune changes the list in place, so each case works on a copy.
        std::vector<ChangeGoldLog> list = all;
        gh::Prune(list, gh::DayStart(c.filled, 5));
        std::vector<int32_t> kept;
        for (const ChangeGoldLog& r : list) kept.push_back(r.useDia());
        EXPECT_EQ(kept, c.kept) << c.filled.ToString();
    }
}

TEST_F(GoldHistory, ADamagedFileLogsAndListsNone) {
    const std::string good = gh::Encode({{20, 50000, 3, At(25, 6)}, {10, 64000, 1, At(25, 5)}});
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string wrongCount = good;
    // Byte 1 is the low byte of the record count, which is 2 in the good file. Byte 0 holds the
    // version.
    wrongCount[1] = 3;
    std::string wrongVersion = good;
    wrongVersion[0] = 9;
    // Cutting 3 bytes off the end leaves the header whole, so the count no longer fits the data.
    // Keeping only 3 bytes cuts into the header itself.
    for (const Case& c : std::vector<Case>{{"truncated", good.substr(0, good.size() - 3), "disagrees"},
                                           {"header only part", good.substr(0, 3), "truncated header"},
                                           {"count", wrongCount, "count 3 disagrees"},
                                           {"version", wrongVersion, "unknown version 9"},
                                           {"too large", std::string(gh::kMaxFileBytes + 1, '\0'), "over"}}) {
        SCOPED_TRACE(c.what);
        // The bytes are written directly instead of through Save, so the folder has to be made
        // here.
        platform::CreateUserOnlyFolder(gh::Folder(root()));
        ASSERT_TRUE(platform::WriteWholeFileAtomic(file(1001), c.bytes));
        // Opened after the write, so it captures what Load logs, separately for each case.
        platform::LogCapture log;
        EXPECT_TRUE(gh::Load(root(), 1001).empty());
        EXPECT_TRUE(log.containsSubstr("load_His Error:"));
        EXPECT_TRUE(log.containsSubstr(c.reason));
    }
    // The next save replaces the damaged file.
    ASSERT_TRUE(gh::Save(root(), 1001, {{5, 6, 1, At(25, 6)}}));
    EXPECT_EQ(gh::Load(root(), 1001).size(), 1u);
}

TEST_F(GoldHistory, TenThousandRecordsRoundTrip) {
    std::vector<ChangeGoldLog> many;
    // 10000 does not fit in one byte, so this also covers the higher part of the stored count. The
    // differing amounts would show a lost or moved record.
    for (int i = 0; i < 10000; ++i) many.emplace_back(i, i * 2, 1 + i % 3, At(25, 6));
    ASSERT_TRUE(gh::Save(root(), 7, many));
    EXPECT_EQ(gh::Load(root(), 7), many);
}

}  // namespace
