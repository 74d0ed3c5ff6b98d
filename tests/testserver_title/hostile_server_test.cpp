// The title flow against a server that sends values no real server would: the client refuses
// them with a log line and goes on, or ends in the flow's error popup; it never hangs.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TitleFlowHarness.h"
#include "data/DefineClass.h"
#include "platform/Log.h"

namespace {

// A server data folder that is the fixture world except for one table's file.
class PatchedWorld {
public:
    PatchedWorld(int tableId, const std::function<void(nlohmann::json&)>& patch) {
        namespace fs = std::filesystem;
        fs::create_directories(m_dir.path() / "tables");
        fs::create_symlink(TestDataDir() / "server", m_dir.path() / "server");
        const std::string patched = "table_" + std::to_string(tableId) + ".json";
        for (const auto& entry : fs::directory_iterator(TestDataDir() / "tables")) {
            const fs::path target = m_dir.path() / "tables" / entry.path().filename();
            if (entry.path().filename() != patched) {
                fs::create_symlink(entry.path(), target);
                continue;
            }
            std::ifstream in(entry.path());
            nlohmann::json table = nlohmann::json::parse(in);
            patch(table);
            std::ofstream(target) << table.dump();
        }
    }
    const std::filesystem::path& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
};

}  // namespace

class HostileServerTitle : public TitleFlowE2E {
protected:
    // Points the client at another local server over `dataDir` instead of the fixture world's.
    void UseServer(const std::filesystem::path& dataDir) {
        server.stop();
        m_other = std::make_unique<testserver::TestServer>(dataDir);
        ASSERT_TRUE(m_other->start(0));
        URLData::setBaseURL(m_other->serverListUrl());
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, m_other->baseUrl());
    }
    void TearDown() override {
        if (m_other) m_other->stop();
        TitleFlowE2E::TearDown();
        DefineClass::ResetDefaults();
    }
    std::unique_ptr<testserver::TestServer> m_other;
};

TEST_F(HostileServerTitle, AStarCountOverItsCeilingIsRefusedAndTheClientReachesTheLobby) {
    PatchedWorld world(39, [](nlohmann::json& table) { table["Value"][0][42] = 2147483647; });
    UseServer(world.path());
    platform::LogCapture log;
    BootToServerChoice();
    ASSERT_TRUE(Click(TitleUIControl::kStartButton));
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu; }))
        << "stuck in " << TITLESTATEName(Title());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "load_DefineData table 39 column 42 value 2147483647 is over the ceiling 255; "
                             "the previous value stays"));
    EXPECT_EQ(DefineClass::MAX_UNIT_EVOLUTION_NUM, 7);
    // The heroes of the account were built with the kept value.
    EXPECT_TRUE(UserMain::instance().haveUnit(1));
}
