#pragma once
// The fixture player at level 40 logged in to the local game server, with the world boss's
// requests answered by testdata/server/worldboss/ (its enter reply alone unless a test serves the
// sequence), standing in the lobby.
#include <gtest/gtest.h>

#include <string>

#include "modes/world_boss/ServerWorldBossManager.h"
#include "net/NetManager.h"
#include "testserver_stages/StageScreenHarness.h"

class WorldBossE2E : public StageScreenE2E {
protected:
    static ServerWorldBossManager& Boss() { return ServerWorldBossManager::instance(); }
    static NetManager& Net() { return NetManager::instance(); }

    void SetUp() override {
        StageScreenE2E::SetUp();
        ServerWorldBossManager::instance().reset();
    }
    // A file of testdata/server/worldboss (its variants under "variants/...").
    std::string BossFile(const std::string& file) const { return ReadFile(data / "server" / "worldboss" / file); }
    void LogIn40() {
        LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")},
                           {"WorldBossEnter", BossFile("WorldBossEnter.json")}},
               .edits = {}});
    }
    void Serve(const std::string& request, const std::string& text) { server->setReply(request, text); }
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
    // The boss entered without a screen: the reply stored as the lobby stores it.
    void Enter() {
        Net().Send_WorldBossEnter([](const JsonValue& reply) { ServerWorldBossManager::instance().SetServerWorldBossData(reply); },
                                  [](const JsonValue&) {});
        ASSERT_TRUE(Answered(NetRequest::WorldBossEnter));
    }
    // The fixture entry with some members replaced (`edit` is a JSON object of members).
    std::string EnterWith(const std::string& edit) const {
        JsonValue reply, change;
        EXPECT_TRUE(JsonParse(BossFile("WorldBossEnter.json"), reply));
        EXPECT_TRUE(JsonParse(edit, change));
        for (auto it = change.begin(); it != change.end(); ++it) {
            if (it->is_null()) reply["Data"].erase(it.key());
            else reply["Data"][it.key()] = *it;
        }
        return JsonDump(reply);
    }
};
