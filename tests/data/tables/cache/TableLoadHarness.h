#pragma once
// A fake table server for the title flow's table load: it answers the recorded web requests
// (NetRecorder) in queue order from a set of table messages and stamps, as the one-at-a-time request queue would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/TitleManager.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "test_support/NetRecorder.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "ui/PopUpManager.h"

inline void PrintTo(const TitleManager::LoadedTable& t, std::ostream* os) {
    *os << t.tableId << (t.fromCache ? " (cache)" : " (server)");
}

struct FakeTableServer {
    std::map<int32_t, JsonValue> messages;
    JsonValue stamps = JsonValue::object();
    // Which of a batch's ids the reply carries, in which order; all of them in order by default.
    std::function<std::vector<int32_t>(const std::vector<int32_t>&)> carried;
    // The batches of GetReferenceDB answered so far, in order.
    std::vector<std::vector<int32_t>> batches;
    int stampRequests = 0;

    // A small table world: every id an empty table, except those with rows worth checking.
    static FakeTableServer Standard() {
        FakeTableServer server;
        for (int32_t id = 1; id <= 65; ++id) {
            server.messages[id] = {{"TableId", id}, {"Value", JsonValue::array()}};
            server.stamps[std::to_string(id)] = "2026-12-01 00:00:0" + std::to_string(id % 10);
        }
        // One hero of grow type 17 and its grow row, for the links and sound lists after the load.
        server.messages[2]["Value"] = JsonValue::parse(
            R"([[101, 0, 17, 10, 10, 10, 10, 1, 100, 100, 10, 1001, 0, 0, 0, 0, 0, 0, 0,
                 0, 0, 0, 0, 0, 0, 0, 101, 0, 0, 0, 0, "Hero101"]])");
        server.messages[3]["Value"] = JsonValue::parse("[[17, 1, 1, 1, 1]]");
        server.messages[8]["Value"] = JsonValue::parse("[[1, 100], [2, 250]]");
        server.messages[25]["Value"] = JsonValue::parse(R"([[5, "face_5"], [130, "vip_130"]])");
        server.messages[39]["Value"] = JsonValue::parse("[[180]]");
        return server;
    }

    // Answers every waiting table request, including those the replies cause, up to the first
    // request of another kind.
    void answerAll() {
        NetRecorder& net = NetRecorder::Current();
        while (const NetRecorder::Request* next = net.nextPending()) {
            if (next->type == NetRequest::GetReferenceDBTime) {
                ++stampRequests;
                net.deliverNext(JsonValue{{"Data", stamps}});
            } else if (next->type == NetRequest::GetReferenceDB) {
                const std::vector<int32_t> asked = next->tableIds;
                batches.push_back(asked);
                JsonValue reply = JsonValue::object();
                const std::vector<int32_t> ids = carried ? carried(asked) : asked;
                for (size_t i = 0; i < ids.size(); ++i) reply["T" + std::to_string(i)] = messages.at(ids[i]);
                net.deliverNext(reply);
            } else {
                // The flow past the tables (the member login) is not the table load's business.
                break;
            }
        }
    }
};

// Clean singletons around each test, a settings store of its own and the shipped resources.
class TableLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db = m_dir.path() / "settings.db";
        platform::Settings::Open(m_db);
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        Main::instance().language = SupportLanguage::en;
        Main::instance().applicationQuitRequested = false;
        PlatformManager::instance().MarketID = 7;
        DefineClass::ResetDefaults();
        Restart();
    }
    void TearDown() override {
        Restart();
        DefineClass::ResetDefaults();
        platform::Settings::Close();
    }

    // What a restart of the client does to the table load's state; the settings stay.
    static void Restart() {
        TableDataManager::releaseTableData();
        TitleManager::reset();
        NetManager::instance().reset();
        PopUpManager::instance().reset();
    }

    void RunLoad() {
        TitleManager::instance().setState(TITLESTATE::LoadTableData);
        server.answerAll();
    }

    // A client restart between two logins, with a fresh record of what the server was asked.
    void NextLogin() {
        Restart();
        server.batches.clear();
        server.stampRequests = 0;
    }

    // The value under a key as the settings file holds it, read through a second connection.
    std::string Saved(const std::string& key) const {
        platform::Settings::instance().Flush();  // what the store has committed
        platform::Settings reader(m_db);
        return reader.GetString(key);
    }
    // A saved JSON text compared without regard to member order.
    nlohmann::json SavedJson(const std::string& key) const { return nlohmann::json::parse(Saved(key)); }
    static nlohmann::json Unordered(const JsonValue& value) { return nlohmann::json::parse(value.dump()); }
    bool SavedHas(const std::string& key) const {
        platform::Settings::instance().Flush();  // what the store has committed
        platform::Settings reader(m_db);
        return reader.HasKey(key);
    }
    int SavedInt(const std::string& key) const {
        platform::Settings::instance().Flush();  // what the store has committed
        platform::Settings reader(m_db);
        return reader.GetInt(key);
    }

    // The failure text the store gives for a message, from a store of its own.
    static std::string LoadFailure(int32_t tableId, const JsonValue& message) {
        TableDataManager scratch;
        std::string error;
        EXPECT_FALSE(scratch.loadData(tableId, message, &error));
        return error;
    }

    // Every id of 1..65 but 39 in ascending order, marked as cached unless listed in `asked`.
    static std::vector<TitleManager::LoadedTable> AscendingAfter39(const std::vector<int32_t>& asked) {
        std::vector<TitleManager::LoadedTable> order{{39, false}};
        for (int32_t id = 1; id <= 65; ++id) {
            if (id == 39) continue;
            const bool wasAsked = std::find(asked.begin(), asked.end(), id) != asked.end();
            order.push_back({id, !wasAsked});
        }
        return order;
    }

    NetRecorder m_net;  // the requests, answered by the fake table server
    TempDir m_dir;
    std::filesystem::path m_db;
    FakeTableServer server = FakeTableServer::Standard();
};
