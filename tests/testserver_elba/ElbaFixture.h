#pragma once
// The level-40 account (testdata/server/variants/GetUserInfo_lv40.json) logged in to the local
// game server, whose relay-tower peer answers "ElbaEnter" from testdata/server/elba/tower.json:
// stages 1 to 3 on eight floors (holy places in stages 1 and 3), the player on stage 1, two
// resets left.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "modes/relay/ElbaManager.h"
#include "net/NetManager.h"
#include "test_support/FixtureWorld.h"
#include "testserver_stages/StageScreenHarness.h"

class ElbaE2E : public StageScreenE2E {
protected:
    static ElbaManager& Elba() { return ElbaManager::instance(); }

    void LogInLv40() { LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")}}, .edits = {}}); }

    // The fixture tower, to be edited and served in place of the peer's.
    static JsonValue Tower() {
        JsonValue t;
        EXPECT_TRUE(JsonParse(FixtureWorld::ReadText(TestDataDir() / "server" / "elba" / "tower.json"), t));
        return t;
    }
    // A file of the tower peer's in this test's copy of the fixtures ("tower.json" is read at the
    // player's first enter, "buff_<n>.json" at each blessing).
    void WriteElbaFile(const std::string& name, const JsonValue& content) {
        std::ofstream(data / "server" / "elba" / name) << JsonDump(content);
    }

    // Waits until the request is answered and its callbacks ran.
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
};
