/*
 * Loads tables by id through Load and loadData and checks where the rows land, how bad input fails
 * and what a load leaves behind. Routes pairs a table id with sample rows and a function that
 * counts what its container holds, so one loop can test the whole routing. The fixtures start and
 * end with a fresh GameContext, because the store and the managers are shared between tests. The
 * stamp tests add a settings database and publish a stamp before loading, since a load records the
 * stamp announced for its table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "app/Main.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/tables/store/TableRoutes.h"
#include "data/tables/store/TableRows.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/PlatformManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"

using namespace tablerows;

namespace {

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(Dispatch, EveryTableIdReachesItsOwnContainer) {
    for (const Route& route : Routes()) {
        SCOPED_TRACE("table " + std::to_string(route.tableId));
        TableDataManager::releaseTableData();
        // RebirthManager holds the rows of the rebirth tables itself, so it is reset beside the
        // store; otherwise its counts would carry over into the next route.
        RebirthManager::instance().reset();
        std::string error;
        ASSERT_TRUE(Load(route.tableId, route.rows, &error)) << error;
        EXPECT_EQ(route.filed(Store()), 1u);
        // No other table's container received the row.
        for (const Route& other : Routes()) {
            // Some ids fill one container, as 2 and 900 both file into Dic_UnitTable, so counts
            // are compared only between different groups.
            if (Group(other.tableId) == Group(route.tableId)) continue;
            EXPECT_EQ(other.filed(Store()), 0u) << "table " << other.tableId << " also filled";
        }
    }
}

TEST_F(Dispatch, ConstantsTableGoesToDefineClass) {
    const int32_t before = DefineClass::MAX_BATTLETIME;
    ASSERT_TRUE(Load(39, Rows({Rows({JsonValue(before + 7)})})));
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, before + 7);
    // MAX_BATTLETIME is static, so the old value is loaded back for later tests. The check above
    // is an EXPECT so that a mismatch does not return before this step.
    ASSERT_TRUE(Load(39, Rows({Rows({JsonValue(before)})})));
}

TEST_F(Dispatch, MessageWithoutValueListFails) {
    struct Case {
        const char* name;
        JsonValue message;
    };
    const Case cases[] = {
        {"no Value", JsonValue::parse(R"({"TableId": 2})")},
        {"Value is an object", JsonValue::parse(R"({"TableId": 2, "Value": {"0": [1]}})")},
        {"Value is text", JsonValue::parse(R"({"TableId": 2, "Value": "[[1]]"})")},
        {"not an object", JsonValue::parse(R"([[1]])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The message goes straight to loadData because the envelope itself is what is malformed
        // here.
        EXPECT_FALSE(Store().loadData(2, c.message, &error));
        EXPECT_NE(error.find("table 2"), std::string::npos) << error;
        EXPECT_NE(error.find("\"Value\""), std::string::npos) << error;
    }
    // The store is not released between cases, so this covers all four failed loads at once.
    EXPECT_TRUE(Store().Dic_UnitTable.empty());
}

TEST_F(Dispatch, RowThatIsNotAListOrTooShortFailsNamingTableAndRow) {
    struct Case {
        int32_t tableId;
        JsonValue rows;
        const char* expected[3];
    };
    // The second argument of Row is its width: three columns are 0 to 2, so the error names column
    // 3 as the first one missing. Table 62 differs, with rows that are lists of objects keyed by
    // numeric text, which is why "x1" fails.
    const Case cases[] = {
        {2, Rows({Row({{0, 1}}), Row({{0, 2}}, 3)}), {"load_UnitTableData: UnitTableData", "column 3", "(table 2, row 1)"}},
        {900, Rows({Row({{0, 1}}, 3)}), {"load_UnitTableData", "UnitTableData", "(table 900, row 0)"}},
        {12, Rows({JsonValue::object()}), {"load_StageTableData", "not an array", "(table 12, row 0)"}},
        {8, Rows({Row({{0, 1}}, 1)}), {"load_SkillUpPrice", "column 1", "(table 8, row 0)"}},
        {18, Rows({Row({{0, 100}, {1, "high"}})}), {"load_EquipmentTableData", "column 1", "(table 18, row 0)"}},
        {62, JsonValue::parse(R"([[{"1": {}}, 5]])"), {"load_AlchemyProbability", "not an object", "(table 62, row 0)"}},
        {62, JsonValue::parse(R"([{"1": {}}])"), {"load_AlchemyProbability", "not an array", "(table 62, row 0)"}},
        {62, JsonValue::parse(R"([[{"x1": {}}]])"), {"load_AlchemyProbability", "\"x1\"", "(table 62, row 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("table " + std::to_string(c.tableId));
        // The first case files unit 1 before its second row fails. Releasing removes it, so the
        // table 900 case, which also uses id 1, starts empty.
        TableDataManager::releaseTableData();
        std::string error;
        EXPECT_FALSE(Load(c.tableId, c.rows, &error));
        for (const char* part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error << " lacks " << part;
    }
}

TEST_F(Dispatch, FailureIsLoggedAsAnError) {
    platform::LogCapture log;
    std::string error;
    ASSERT_FALSE(Load(2, Rows({Row({{0, 1}}, 2)}), &error));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, error));
}

TEST_F(Dispatch, EmptyValueLoadsNothingAndResetsTheMaxima) {
    // The maxima start at 9 so that a 0 afterwards proves the empty load wrote them.
    DefineClass::MAX_UNIT_UPGRADE_NUM = 9;
    DefineClass::MAX_WORLDNUM = 9;
    DefineClass::MAX_CTWORLDNUM = 9;
    DefineClass::MAX_TRIBEWORLDNUM = 9;
    ASSERT_TRUE(Load(26, Rows({Row({{0, 5}})})));
    ASSERT_EQ(Store().MaxVIPLv, 5);

    for (int32_t id : {1, 2, 9, 13, 26, 42, 63}) ASSERT_TRUE(Load(id, JsonValue::array())) << id;
    EXPECT_EQ(DefineClass::MAX_UNIT_UPGRADE_NUM, 0);
    EXPECT_EQ(DefineClass::MAX_WORLDNUM, 0);
    EXPECT_EQ(DefineClass::MAX_CTWORLDNUM, 0);
    EXPECT_EQ(DefineClass::MAX_TRIBEWORLDNUM, 0);
    EXPECT_EQ(Store().MaxVIPLv, 0);
    EXPECT_TRUE(Store().Dic_VIPTable.empty());
    EXPECT_TRUE(Store().Dic_UnitTable.empty());
    EXPECT_TRUE(Store().Dic_MissionTable.empty());
    ASSERT_EQ(Store().List_TeamSkillTableData_.size(), 1u);  // only the placeholder
}

// The stamp and cache side of a load; the stamp store itself is tested with the cache.
class DispatchStamps : public Dispatch {
protected:
    void SetUp() override {
        Dispatch::SetUp();
        platform::Settings::Open(m_dir.path() / "settings.db");
    }
    // Teardown runs in reverse: the database closes while m_dir, destroyed with the fixture, still
    // exists.
    void TearDown() override {
        platform::Settings::Close();
        Dispatch::TearDown();
    }
    // Announces a stamp as a reply of the form {"Data": {"2": "s1"}}. A failed ASSERT here returns
    // only from this helper, not from the calling test.
    void PublishStamp(int32_t tableId, const char* stamp) {
        JsonValue reply = JsonValue::object();
        reply["Data"][std::to_string(tableId)] = stamp;
        ASSERT_TRUE(Store().Check_RefDataTime(reply));
    }
    // True only for the stamp "s1", so tests must publish exactly that text; a table without a
    // recorded stamp gives false.
    bool Stamped(int32_t tableId) const {
        const JsonValue* stamp = Store().FilRefTimeLst().find(std::to_string(tableId));
        return stamp && *stamp == "s1";
    }
    bool Cached(int32_t tableId) const {
        return platform::Settings::instance().HasKey(Store().LoadRefSaveKey(tableId));
    }

    TempDir m_dir;
};

TEST_F(DispatchStamps, IdsWithoutALoaderLoadNothingButAreStampedAndCached) {
    // 66 lies just past the routed id 65, and 899 and 902 lie on either side of 900 and 901; zero
    // and a negative id cover the low end.
    for (int32_t id : {57, 0, 66, 899, 902, -3}) {
        SCOPED_TRACE(id);
        PublishStamp(id, "s1");
        ASSERT_TRUE(Load(id, Rows({Row({{0, 1}})})));
        EXPECT_TRUE(Stamped(id));
        EXPECT_TRUE(Cached(id));
    }
    EXPECT_TRUE(Store().Dic_UnitTable.empty());
    EXPECT_TRUE(Store().Dic_SkillTable.empty());
}

TEST_F(DispatchStamps, LoadedTableIsStampedAndCachedAsSent) {
    PublishStamp(2, "s1");
    const JsonValue message = Message(2, Rows({Row({{0, 7}})}));
    ASSERT_TRUE(Store().loadData(2, message));
    EXPECT_TRUE(Stamped(2));
    JsonValue cached;
    ASSERT_TRUE(Store().LoadRefData(2, cached));
    // The whole message is compared, not just its rows, so the cache must keep the envelope too.
    EXPECT_EQ(cached, message);
}

TEST_F(DispatchStamps, FailedTableIsNeitherStampedNorCached) {
    // With a stamp already published, its absence below can only come from the failed load.
    PublishStamp(2, "s1");
    ASSERT_FALSE(Load(2, Rows({Row({{0, 7}}, 2)})));
    EXPECT_FALSE(Stamped(2));
    EXPECT_FALSE(Cached(2));
}

}  // namespace
