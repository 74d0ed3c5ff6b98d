#pragma once
// The level-30 account (testdata/server/variants/GetUserInfo_lv30.json: three plunders) logged in
// to the local game server on the fixed clock of 2026-12-25 10:00:00
// (variants/GetSerTm_1225.json), with the town's requests answered by its fixtures
// (testdata/server/town/ and its variants).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/wire/Json.h"
#include "engine/Clock.h"
#include "net/NetManager.h"
#include "social/town/TownManager.h"
#include "testserver_stages/StageScreenHarness.h"

class TownE2E : public StageScreenE2E {
protected:
    static TownManager& Town() { return TownManager::instance(); }
    static NetManager& Net() { return NetManager::instance(); }

    void TearDown() override {
        StageScreenE2E::TearDown();
        eng::Clock::instance().reset();
    }

    void LogIn30(LogInOptions options = {}) {
        options.replies.emplace_back("GetSerTm", Variant("GetSerTm_1225.json"));
        // A record the test serves itself is the one the login reads.
        const bool ownRecord = std::any_of(options.replies.begin(), options.replies.end(),
                                           [](const auto& r) { return r.first == "GetUserInfo"; });
        if (!ownRecord) options.replies.emplace_back("GetUserInfo", Variant("GetUserInfo_lv30.json"));
        LogIn(options);
        // From here the game clock moves with the frames only.
        eng::Clock::instance().setStepped(eng::Clock::instance().Now());
    }
    bool Answered(NetRequest request) {
        return RunUntil([request] { return !NetManager::instance().IsPending(request); }, 2000);
    }
    void Serve(const std::string& request, const std::string& text) { server->setReply(request, text); }
    // A fixture of testdata/server/town (the test's copy).
    std::string TownFile(const std::string& file) const { return ReadFile(data / "server" / "town" / file); }
    void ServeTownVariant(const std::string& request, const std::string& file) { Serve(request, TownFile("variants/" + file)); }
    static std::string Reply(JsonValue members) {
        if (!members.contains("ResultCode")) members["ResultCode"] = 0;
        return JsonValue{{"Data", std::move(members)}}.dump();
    }
    // The rooms asked as the lobby's town building asks for them, the reply handed to the manager.
    void Enter() {
        Net().Send_TownEnter([](const JsonValue& reply) { TownManager::instance().Receive_Town(reply); });
        ASSERT_TRUE(Answered(NetRequest::AlbaEnter));
    }
    static eng::DateTime At(const char* text) { return TimeManager::ParseExact(text); }
    // The game clock moved to that moment.
    static void ClockTo(const char* text) { eng::Clock::instance().advance(At(text) - TimeManager::GameNow()); }
};
