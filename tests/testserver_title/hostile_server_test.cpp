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
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, m_other->baseUrl() + "/files/no_promotion");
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

TEST_F(HostileServerTitle, AnAcceptedLoginWithoutAccountOrSessionEndsInTheErrorPopup) {
    struct Case {
        const char* reply;
        const char* error;  // the ErrorPopup's text, or nullptr when the login goes through
    };
    const Case cases[] = {
        {R"({"Data":{"ResultCode":0,"SessionID":"s1"}})", "login reply without a valid user id"},
        {R"({"Data":{"ResultCode":0,"UserID":"abc","SessionID":"s1"}})", "login reply without a valid user id"},
        {R"({"Data":{"ResultCode":0,"UserID":0,"SessionID":"s1"}})", "login reply without a valid user id"},
        {R"({"Data":{"ResultCode":null,"UserID":-5,"SessionID":"s1"}})", "login reply without a valid user id"},
        {R"({"Data":{"ResultCode":0,"UserID":1.5e30,"SessionID":"s1"}})", "login reply without a valid user id"},
        {R"({"Data":{"ResultCode":0,"UserID":1001}})", "login reply without a session id"},
        {R"({"Data":{"ResultCode":0,"UserID":1001,"SessionID":["s1"]}})", "login reply without a session id"},
        {R"({"Data":{"ResultCode":0,"UserID":1001,"SessionID":""}})", "login reply without a session id"},
        // Absent and null codes count as 0; a user id in text that converts is an id.
        {R"({"Data":{"UserID":1001,"SessionID":"s1"}})", nullptr},
        {R"({"Data":{"ResultCode":null,"UserID":"1001","SessionID":"s1"}})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server.clearRequests();
        server.setReply("SetMemberLogin", c.reply);
        BootToServerChoice();
        ASSERT_TRUE(Click(TitleUIControl::kStartButton));
        if (c.error) {
            // Waits for the error popup itself: on a slow machine a waiting popup may come first.
            ASSERT_TRUE(RunUntil([] {
                PopupControl* shown = PopUpManager::instance().getLastPopUp();
                return shown && shown->PopupData_() && shown->PopupData_()->title() == "ERROR";
            }));
            EXPECT_EQ(Title(), TITLESTATE::MemberLogin);
            PopupControl* popup = PopUpManager::instance().getLastPopUp();
            ASSERT_TRUE(popup && popup->PopupData_());
            EXPECT_EQ(popup->PopupData_()->title(), "ERROR");
            EXPECT_EQ(popup->PopupData_()->subtext(), std::string("(MemberLogin :") + c.error + ")");
            RunUntil([] { return false; }, 20);
            EXPECT_TRUE(server.requests("GetPmtMtrList").empty());
            EXPECT_EQ(UserMain::instance().UserID(), 0);
            EXPECT_TRUE(URLData::SessionID.empty());
        } else {
            ASSERT_TRUE(RunUntil([this] { return !server.requests("GetPmtMtrList").empty(); }))
                << "stuck in " << TITLESTATEName(Title());
            EXPECT_EQ(UserMain::instance().UserID(), 1001);
            EXPECT_EQ(URLData::SessionID, "s1");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(HostileServerTitle, ALoginCodeThatIsNoIntegerKeepsTheUnreadableReplyEnding) {
    server.setReply("SetMemberLogin", R"({"Data":{"ResultCode":"zero","UserID":1001,"SessionID":"s1"}})");
    BootToServerChoice();
    ASSERT_TRUE(Click(TitleUIControl::kStartButton));
    // The reply handling's ending for an unreadable reply: the report 207 and the network alert,
    // not the title flow's error popup.
    ASSERT_TRUE(RunUntil([this] { return !server.requests("ErrLog").empty(); }))
        << TITLESTATEName(Title()) << " " << ::testing::PrintToString(RequestNames());
    const nlohmann::json report = nlohmann::json::parse(server.requests("ErrLog")[0].payload, nullptr, false);
    EXPECT_EQ(report.value("protocol", ""), "SetMemberLogin");
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
    PopupControl* popup = PopUpManager::instance().getLastPopUp();
    ASSERT_TRUE(popup && popup->PopupData_());
    EXPECT_NE(popup->PopupData_()->title(), "ERROR");
    EXPECT_EQ(UserMain::instance().UserID(), 0);
    EXPECT_TRUE(server.requests("GetPmtMtrList").empty());
}

TEST_F(HostileServerTitle, AJoinReplyWithoutAccountStillLeadsToTheSecondLogin) {
    // The join carries no user or session id; the login after it is what opens the session.
    server.setReply("SetMemberJoin", R"({"Data":{"ResultCode":0}})");
    BootToServerChoice();
    ASSERT_TRUE(Click(TitleUIControl::kStartButton));
    ASSERT_TRUE(RunUntil([this] { return server.requests("SetMemberLogin").size() >= 2; }));
    EXPECT_EQ(server.requests("SetMemberJoin").size(), 1u);
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
}
