#pragma once
// A clean client around each test and one local game server per test program: the server list
// is fetched from it, its one server chosen, and frames are stepped while transfers run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "net/LocalServer.h"
#include "net/NetManager.h"
#include "net/PacketForm.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "social/guild/GuildManager.h"
#include "social/friends/BroManager.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "test_support/WallWait.h"

namespace nettest {

class NetFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 30.f;

    static void SetUpTestSuite() { s_server = std::make_unique<LocalServer>(TestDataDir()); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_server && s_server->running()) << (s_server ? s_server->startError() : "");
        ASSERT_TRUE(server().reset());
        platform::Settings::Open(m_dir.path() / "settings.db");
        ResetClient();
        URLData::setBaseURL(server().serverListUrl());
    }

    void TearDown() override {
        ResetClient();
        platform::Settings::Close();
    }

    static void ResetClient() {
        GameContext::current().Fresh();
        Main::instance().mainState = MainState::Title;
    }

    static LocalServer& server() { return *s_server; }
    static NetManager& net() { return NetManager::instance(); }

    // Steps frames until `done` holds or the wall-clock limit passes, waiting for transfers
    // between frames instead of pacing them.
    static bool Pump(const std::function<bool()>& done, double wallSeconds = 10.0, float dt = kDt) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            eng::Engine::instance().Step(dt);
            if (done()) return true;
            AwaitAnswersBetweenFrames();
        }
        return done();
    }

    // Fetches the server list and chooses the local server, as the title screen does.
    void Connect() {
        bool listed = false;
        net().InitNet(1, [&listed] { listed = true; });
        ASSERT_TRUE(Pump([&] { return listed; }));
        URLData::WebServerURL = URLData::serverData.WebUrl;
        ASSERT_FALSE(URLData::WebServerURL.empty());
    }

    // Waits until nothing is queued or in flight.
    static bool Idle(double wallSeconds = 10.0) {
        return Pump([] { return net().waitQueueCount() == 0 && !net().bConnecting && net().waitErrQueueCount() == 0; },
                    wallSeconds);
    }

    // The recorded dialog requests of the popup manager (alerts included), in order.
    static std::vector<PopUpManager::Request> Dialogs() { return PopupRecord::Current().requests(); }

    static nlohmann::json Payload(const nlohmann::json& logEntry) {
        return nlohmann::json::parse(logEntry.value("payload", std::string()), nullptr, false);
    }

    inline static std::unique_ptr<LocalServer> s_server;
    TempDir m_dir;
};

}  // namespace nettest
