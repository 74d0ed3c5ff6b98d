#pragma once
// The fixture player, at level 40 (8 Eternity Stones), logged in to the local game server, with
// the challenge tower's requests answered by testdata/server/challenge_tower/ (its README names
// the portals, the end reports and the shop buys) and that folder's variants/.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "testserver_stages/StageScreenHarness.h"

class TowerE2E : public StageScreenE2E {
protected:
    static ChallengeTowerManager& Tower() { return ChallengeTowerManager::instance(); }
    static NetManager& Net() { return NetManager::instance(); }
    static int64_t Held(MoneyType kind) { return UserMain::instance().playerPoint(kind); }

    void SetUp() override {
        StageScreenE2E::SetUp();
        ChallengeTowerManager::instance().reset();
    }
    void LogIn40() { LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")}}, .edits = {}}); }

    // Waits until the request is answered and its callbacks ran.
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
    // Frames until no request is out (the web client takes no touch meanwhile).
    void Idle() { ASSERT_TRUE(RunUntil([] { return !NetManager::instance().bConnecting; }, 300)); }
    void Serve(const std::string& request, const std::string& text) { server->setReply(request, text); }
    std::string TowerVariant(const std::string& file) const {
        return ReadFile(data / "server" / "challenge_tower" / "variants" / file);
    }
    // The portal list asked for and applied, as the counter-attack menu does.
    void GetList() {
        Net().SendChlTwGetLst([](const JsonValue& reply) { ChallengeTowerManager::instance().ChallengeTowerData(reply); });
        ASSERT_TRUE(Answered(NetRequest::ChlTwGetLst));
    }
};
