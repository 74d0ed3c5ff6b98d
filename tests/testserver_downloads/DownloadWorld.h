#pragma once
// A device with its own settings store and data folder, and the local test server serving the
// download fixtures (testdata/server/files/res*/ and patch*/) over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "TestServer.h"
#include "data/context/GameContext.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

class DownloadWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 30.f;

    void SetUp() override {
        GameContext::current().Fresh();
        eng::DateTime noon;
        ASSERT_TRUE(eng::DateTime::TryMake(2026, 12, 25, 12, 0, 0, noon));
        eng::Clock::instance().setFixed(noon);
        platform::Settings::Open(m_dir.path() / "settings.db");
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        ASSERT_TRUE(m_server.start(0));
    }
    void TearDown() override {
        GameContext::current().Fresh();
        m_server.stop();
        platform::Settings::Close();
    }

    std::string FilesUrl(const std::string& folder) const { return m_server.baseUrl() + "/files/" + folder + "/"; }
    static std::filesystem::path Fixture(const std::string& relative) {
        return TestDataDir() / "server" / "files" / relative;
    }
    static std::string FixtureBytes(const std::string& relative) { return platform::ReadWholeFile(Fixture(relative)).value_or(""); }

    // Frames until the predicate holds, transfers landing between them; bounded in frames.
    static bool StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            eng::Engine::instance().Step(kDt);
            if (platform::Http::instance().PendingCount() > 0)
                platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(10));
        }
        return done();
    }

    // The names of the files the server was asked for ("res/Ver_3/Mapm1.bundle"), in order.
    std::vector<std::string> FilesAsked() const {
        std::vector<std::string> out;
        for (const auto& r : m_server.requests()) {
            if (r.name.rfind("files/", 0) != 0) continue;
            std::string name = r.name.substr(6);
            out.push_back(name.substr(0, name.find('?')));
        }
        return out;
    }

    TempDir m_dir;
    testserver::TestServer m_server{TestDataDir()};
};
