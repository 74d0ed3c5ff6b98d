#pragma once
// The whole client against the local game server on loopback: the scene "Game" is loaded, frames
// are stepped and HTTP completions delivered as the game does, and the title flow's states, the
// application's states and the server's request log are recorded.
#include "test_support/PopupRecord.h"
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestServer.h"
#include "app/AccountManager.h"
#include "app/shell/ShellHarness.h"
#include "app/TitleManager.h"
#include "engine/Application.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/StoreBilling.h"
#include "screens/title/TitleUIControl.h"
#include "ui/PopupBridge.h"
#include "social/guild/GuildManager.h"
#include "social/friends/BroManager.h"
#include "test_support/TestData.h"

class TitleFlowE2E : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        runFrames = 3000;
        // A test may start over within itself (same folder): every run begins as a fresh install.
        platform::Settings::instance().DeleteAll();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        ASSERT_TRUE(server.start(0));
        URLData::setBaseURL(server.serverListUrl());
        // The cross-promotion list is asked of the local server too: one that leaves this game out,
        // so the flow goes on without the popup.
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, server.baseUrl() + "/files/no_promotion");
        NativeBinding::s_country = "us";
        TitleManager::onStateEntered = [this](TITLESTATE s) { titleStates.push_back(s); };
        Main::onStateEntered = [this](MainState s) { mainStates.push_back(s); };
    }

    void TearDown() override {
        TitleManager::onStateEntered = nullptr;
        Main::onStateEntered = nullptr;
        platform::Http::instance().Reset();
        server.stop();
        ShellHarness::TearDown();
    }


    static TITLESTATE Title() { return TitleManager::instance().state(); }

    static TitleUIControl* TitleScreen() {
        return dynamic_cast<TitleUIControl*>(UIManager::instance().FindUIBase(UI_InfoType::TitleUI));
    }

    // Answers the newest popup as the player would.
    static bool AnswerTopPopup(PopResult result) {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        if (!top) return false;
        switch (result) {
            case PopResult::Yes: top->TouchYesButton(); break;
            case PopResult::No: top->TouchNoButton(); break;
            default: top->TouchOkButton(); break;
        }
        return true;
    }

    // From the scene load to the title screen's start button, signing in as a guest.
    void BootToServerChoice() {
        ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
        ASSERT_TRUE(RunUntil([] { return Title() == TITLESTATE::PlatformLogin && TitleScreen(); }));
        // As the player does: the sign-in view, its guest button, then Yes in its question.
        ASSERT_TRUE(Click(TitleUIControl::kPlatformViewButton));
        ASSERT_TRUE(Click(TitleUIControl::kGuestButton));
        ASSERT_EQ(PopUpManager::instance().get_PopNum(), 1);
        EXPECT_EQ(Title(), TITLESTATE::PlatformLogin);
        ASSERT_TRUE(Click("btn_Yes"));
        ASSERT_TRUE(RunUntil([] { return Title() == TITLESTATE::GameLoginWait; }));
    }

    // Serves the fixture list testdata/server/lists/<file> as the server list.
    void UseList(const std::string& file) { server.setReply("ServerList", ReadList(file)); }
    static std::string ReadList(const std::string& file) {
        std::ifstream in(TestDataDir() / "server" / "lists" / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The text of the newest popup request (alerts and dialogs alike), "" when none.
    static std::string LastPopupText() {
        const auto& all = PopupRecord::Current().requests();
        if (all.empty()) return {};
        if (all.back().text.empty() && all.back().data) return all.back().data->subtext();
        return all.back().text;
    }

    // The names of the requests the server saw, in arrival order.
    std::vector<std::string> RequestNames() const {
        std::vector<std::string> names;
        for (const auto& r : server.requests()) names.push_back(r.name);
        return names;
    }

    static std::vector<std::string> Names(const std::vector<TITLESTATE>& states) {
        std::vector<std::string> out;
        for (TITLESTATE s : states) out.emplace_back(TITLESTATEName(s));
        return out;
    }

    testserver::TestServer server{TestDataDir()};
    std::vector<TITLESTATE> titleStates;
    std::vector<MainState> mainStates;
};
