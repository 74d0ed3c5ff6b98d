#pragma once
// A local server over a scratch fixture folder, and a plain HTTP client independent of the
// game's transport, so server faults and transport faults never hide each other.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestServer.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "server" / "files");
        std::filesystem::create_directories(dir.path() / "tables");
        // The fixture's own keyed-reply rows, as the game's data folder has them.
        std::filesystem::copy_file(TestDataDir() / "server" / "keys.txt", dir.path() / "server" / "keys.txt");
        ASSERT_TRUE(server.start(0));
        ASSERT_GT(server.port(), 0);
    }
    void TearDown() override { server.stop(); }

    void WriteFile(const std::filesystem::path& relative, const std::string& text) {
        std::ofstream out(dir.path() / relative, std::ios::binary);
        out << text;
    }

    // Posts the game's envelope: a form with the single field "Params".
    httplib::Result PostParams(const std::string& path, const std::string& params) {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(10, 0);
        httplib::Params form{{"Params", params}};
        return client.Post(path.c_str(), form);
    }

    httplib::Result Control(const std::string& method, const std::string& path, const std::string& body = "") {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(10, 0);
        if (method == "GET") return client.Get(path.c_str());
        if (method == "DELETE") return client.Delete(path.c_str());
        return client.Post(path.c_str(), body, "application/json");
    }

    static nlohmann::ordered_json Parse(const std::string& text) {
        return nlohmann::ordered_json::parse(text, nullptr, false);
    }

    TempDir dir;
    testserver::TestServer server{dir.path()};
};
