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
    // The shared hero list with heroes 9 and 13 added and hero 7 promoted: thirteen listed.
    std::string ThirteenHeroes() const {
        JsonValue reply;
        EXPECT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), reply));
        JsonValue& list = reply["Data"]["MonLst"];
        for (JsonValue& hero : list)
            if (hero["MonIdx"] == 7) hero["EvIdx"] = 1, hero["PmtRare"] = 1, hero["MonLv"] = 2;
        for (int id : {9, 13}) {
            JsonValue hero = list[1];
            hero["MonIdx"] = id;
            hero["MonLv"] = 20 + id;
            list.push_back(hero);
        }
        return JsonDump(reply);
    }
    // The world boss screen (101) opened over the lobby after the entry, as the lobby opens it.
    void OpenBoss() {
        Enter();
        UI().addUIMenu(UI_InfoType::ServerWorldBossUITitle);
        ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::ServerWorldBossUITitle; }, 100));
        Step(5);
        server->clearRequests();
    }
    static bool Shows(UI_InfoType screen) { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == screen; }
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
