#pragma once
// The level-40 account (testdata/server/variants/GetUserInfo_lv40.json) logged in to the local
// game server, whose relay-tower peer answers "ElbaEnter" from testdata/server/elba/tower.json:
// stages 1 to 3 on eight floors (holy places in stages 1 and 3), the player on stage 1, two
// resets left.
#include <gtest/gtest.h>

#include <string>

#include "modes/relay/ElbaManager.h"
#include "net/NetManager.h"
#include "testserver_stages/StageScreenHarness.h"

class ElbaE2E : public StageScreenE2E {
protected:
    static ElbaManager& Elba() { return ElbaManager::instance(); }

    void LogInLv40() { LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")}}, .edits = {}}); }

    // Waits until the request is answered and its callbacks ran.
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
};
