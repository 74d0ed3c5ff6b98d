#pragma once
// The fixture world loaded once per suite, with an empty account and no guild records around
// every test, for records of other players whose heroes look up their rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "data/context/GameContext.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "test_support/FixtureWorld.h"

namespace others {

inline void ClearAccount() {
    UserMain::releasePlayerData();
    UserMain::instance();
    GuildManager::instance().reset();
}

inline JsonValue Json(const std::string& text) { return JsonValue::parse(text); }

}  // namespace others

class OthersWorldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << "table " << r.failedTable << ": " << r.error;
    }
    static void TearDownTestSuite() { GameContext::current().Fresh(); }
    void SetUp() override { others::ClearAccount(); }
    void TearDown() override { others::ClearAccount(); }
};
