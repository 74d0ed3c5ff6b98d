#pragma once
// The title flow driven by hand, without a scene or a network: a NetRecorder stands in for the web
// client's queue and a test answers the requests in order (deliverNext); the popup manager records
// every popup and a test answers it. Replies come from the fixture world under testdata/server.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AccountManager.h"
#include "app/shell/ShellHarness.h"
#include "app/TitleManager.h"
#include "data/wire/NetRequest.h"
#include "engine/Application.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/NativeActivity.h"
#include "screens/title/TitleUIControl.h"
#include "social/guild/GuildManager.h"
#include "social/friends/BroManager.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "test_support/TestData.h"

class TitleByHand : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        // A test may start over within itself (same folder): every run begins as a fresh install.
        platform::Settings::instance().DeleteAll();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        // Nothing listens there: no server list ever arrives.
        URLData::setBaseURL("http://127.0.0.1:9/ServerList/");
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, "http://127.0.0.1:9");
        NativeBinding::s_country = "us";
        TitleManager::onStateEntered = [this](TITLESTATE s) { states.push_back(s); };
    }

    void TearDown() override {
        TitleManager::onStateEntered = nullptr;
        ShellHarness::TearDown();
    }


    static TitleManager& Title() { return TitleManager::instance(); }
    static NetRecorder& Net() { return NetRecorder::Current(); }
    static PopUpManager& Pops() { return PopUpManager::instance(); }

    // The next recorded request's name, or "" when none waits.
    static std::string Next() {
        const NetRecorder::Request* next = Net().nextPending();
        return next ? NetRequestName(next->type) : std::string();
    }

    // The fixture world's "Data" of a request, or a plain success.
    static JsonValue Fixture(const std::string& name) {
        std::ifstream in(TestDataDir() / "server" / (name + ".json"));
        if (!in) return JsonValue{{"ResultCode", 0}};
        std::stringstream text;
        text << in.rdbuf();
        JsonValue reply = JsonValue::parse(text.str(), nullptr, false);
        return reply.is_object() && reply.contains("Data") ? reply["Data"] : JsonValue{{"ResultCode", 0}};
    }

    // Answers the next request, which must be `name`.
    void Answer(const std::string& name, const JsonValue& data) {
        ASSERT_EQ(Next(), name);
        Net().deliverNext(data);
    }
    void Answer(const std::string& name) { Answer(name, Fixture(name)); }

    // The fixture world's table message of an id (an empty table when it has no file).
    static JsonValue TableMessage(int32_t id) {
        char file[32];
        std::snprintf(file, sizeof file, "table_%02d.json", id);
        std::ifstream in(TestDataDir() / "tables" / file);
        JsonValue value = JsonValue::array();
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            JsonValue parsed = JsonValue::parse(text.str(), nullptr, false);
            if (parsed.is_object() && parsed.contains("Value")) value = parsed["Value"];
            else if (parsed.is_array()) value = parsed;
        }
        return JsonValue{{"TableId", id}, {"Value", value}};
    }

    // Answers the table load: no stamps, the fixture world's tables.
    void AnswerTables() {
        Answer("GetReferenceDBTime", JsonValue{{"Data", JsonValue::object()}});
        while (Next() == "GetReferenceDB") {
            JsonValue reply = JsonValue::object();
            for (int32_t id : Net().nextPending()->tableIds) reply[std::to_string(id)] = TableMessage(id);
            Net().deliverNext(reply);
        }
    }

    // Answers every waiting request from the fixture world (overrides by name first), including
    // those the replies cause, until none waits or `stop` holds.
    void AnswerAll(const std::map<std::string, JsonValue>& overrides = {}, std::function<bool()> stop = {}) {
        for (int guard = 0; guard < 200 && !Next().empty() && !(stop && stop()); ++guard) {
            const std::string name = Next();
            if (name == "GetReferenceDBTime") {
                AnswerTables();
                continue;
            }
            auto it = overrides.find(name);
            Answer(name, it != overrides.end() ? it->second : Fixture(name));
        }
    }

    // The flow as the title screen leaves it after the server list: waiting for the start.
    static ServerData OpenServer(int32_t index = 1) {
        ServerData server;
        server.Index = index;
        server.Name = "Local";
        server.JoinOnOff = 1;
        server.WebUrl = "http://127.0.0.1:9";
        server.SocketIP = "127.0.0.1";
        server.SocketPort = 7000;
        return server;
    }
    void WaitForStart() { Title().setState(TITLESTATE::GameLoginWait); }
    // The title screen's start with `server` chosen (the screen is opened when the flow has not).
    static void Start(const ServerData& server) {
        RegisterTitleLayouts();
        if (!UIManager::instance().FindUIBase(UI_InfoType::TitleUI))
            UIManager::instance().newUIMenu(UI_Type::TitleUI, UI_InfoType::TitleUI);
        URLData::serverData = server;
        auto* screen = dynamic_cast<TitleUIControl*>(UIManager::instance().FindUIBase(UI_InfoType::TitleUI));
        ASSERT_NE(screen, nullptr);
        screen->TouchGameStart();
    }

    // The names of the title states entered so far.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (TITLESTATE s : states) out.emplace_back(TITLESTATEName(s));
        return out;
    }

    // The recorded popup requests of a kind.
    static std::vector<size_t> PopupsOf(PopUpUI kind) {
        std::vector<size_t> out;
        const auto& all = PopupRecord::Current().requests();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].kind == PopUpManager::RequestKind::Dialog && all[i].popup == kind) out.push_back(i);
        return out;
    }

    std::vector<TITLESTATE> states;
    NetRecorder m_net;
};
