#pragma once
// Heroes over the fixture world: the world's tables loaded once per test suite, the account's
// stand-in holdings emptied before every test, and heroes built from server unit dictionaries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "test_support/FixtureWorld.h"

namespace hero_world {

inline void ClearAccount() {
    UserMain::releasePlayerData();
    UserMain::instance();
}

// A hero of the account as the login reply carries it (the JSON form).
inline UnitData FromServer(const std::string& dictionary) { return UnitData(JsonValue::parse(dictionary)); }

// A row type built from one JSON row, as the table loaders build it.
template <class Row>
Row MakeRow(const std::string& columns) {
    const JsonValue json = JsonValue::parse(columns);
    RowReader reader(json, "Test");
    Row row(reader);
    EXPECT_TRUE(reader.ok()) << reader.error();
    return row;
}

}  // namespace hero_world

class HeroWorldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << "table " << r.failedTable << ": " << r.error;
    }
    static void TearDownTestSuite() { GameContext::current().Fresh(); }
    void SetUp() override { hero_world::ClearAccount(); }
    void TearDown() override { hero_world::ClearAccount(); }
};
