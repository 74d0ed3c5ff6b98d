// The failure variants of the fixture world (testdata/tables/bad/): each stops the load at its own
// table with a text that names the table and the row; a missing table shows where it is needed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/tables/TableDataManager.h"
#include "platform/Log.h"
#include "test_support/FixtureWorld.h"

namespace {

using ::testing::HasSubstr;

class FixtureWorldFailure : public ::testing::Test {
protected:
    void SetUp() override { FixtureWorld::Reset(); }
    void TearDown() override { FixtureWorld::Reset(); }
};

struct BadCase {
    const char* file;
    int32_t table;
    std::vector<const char*> said;  // parts of the failure text
};

TEST_F(FixtureWorldFailure, EachVariantFailsAtItsTableNamingTheRow) {
    const BadCase cases[] = {
        // Unit 1 twice: rows 0 and 3 of table 2.
        {"duplicate_unit.json", 2, {"load_UnitTableData", "duplicate key 1", "rows 0 and 3"}},
        // Stage row 4 stops before its array columns.
        {"short_stage_row.json", 12, {"StageTableData", "column 9 missing", "table 12, row 4"}},
        {"skill_not_a_number.json", 6, {"SkillTableData", "column 10", "\"strong\"", "table 6, row 2"}},
        {"no_value.json", 5, {"table 5", "\"Value\""}},
        {"limit_without_missions.json", 20, {"load_MissionCondiTableData", "no missions of type 12", "table 20, row 5"}},
        {"limit_three_columns.json", 20, {"load_MissionCondiTableData", "column 3 missing", "table 20, row 5"}},
        {"duplicate_vip.json", 26, {"load_VIPSystemTableData", "duplicate key 2", "rows 2 and 9"}},
        {"probability_not_object.json", 62, {"load_AlchemyProbability", "not an object", "table 62, row 1"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.file);
        FixtureWorld::Reset();
        const JsonValue bad = FixtureWorld::BadMessage(c.file);
        ASSERT_TRUE(bad.is_object()) << "unreadable variant";
        platform::LogCapture log;
        FixtureWorld::Options options;
        options.replace[c.table] = bad;
        const FixtureWorld::Result r = FixtureWorld::Load(options);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failedTable, c.table);
        EXPECT_EQ(r.loaded, c.table - 1);  // every earlier table loaded; nothing after the failure
        for (const char* part : c.said) EXPECT_THAT(r.error, HasSubstr(part));
        // The failure is also in the error log.
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, r.error)) << r.error;
    }
}

TEST_F(FixtureWorldFailure, MissionLimitsWithoutTheMissionTableFail) {
    FixtureWorld::Options options;
    options.skip = {13};
    const FixtureWorld::Result r = FixtureWorld::Load(options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedTable, 20);
    EXPECT_THAT(r.error, HasSubstr("no missions of type 0"));
    EXPECT_THAT(r.error, HasSubstr("table 20, row 0"));
}

TEST_F(FixtureWorldFailure, SkinsWithoutTheUnitTableStayInTheListOnly) {
    // Not a failure: every skin is logged as not found and kept in the skin list.
    platform::LogCapture log;
    FixtureWorld::Options options;
    options.skip = {2};
    options.links = false;
    const FixtureWorld::Result r = FixtureWorld::Load(options);
    ASSERT_TRUE(r.ok) << r.failedTable << ": " << r.error;
    const TableDataManager& s = TableDataManager::instance();
    EXPECT_TRUE(s.Dic_UnitTable.empty());
    EXPECT_EQ(s.List_SkinTableData.size(), FixtureWorld::Message(42)["Value"].size());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "17 Not Found UnitTableID : 1"));
}

}  // namespace
