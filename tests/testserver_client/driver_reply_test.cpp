// The driver run in this process, as the client program runs it, with a reply of its own for the
// in-process test server: the account the lobby holds is the replied one. (A driver runs once per
// process; each test of this file is its own process under CTest.)
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "ClientDriver.h"
#include "app/Main.h"
#include "platform/Files.h"
#include "player/account/UserMain.h"
#include "test_support/LobbyRun.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

TEST(DriverReply, AReplyFileForTheAccountChangesTheLevelInTheLobby) {
    // The fixture account at another level, everything else as the shared file has it.
    auto account = nlohmann::ordered_json::parse(
        platform::ReadWholeFile(TestDataDir() / "server" / "GetUserInfo.json").value_or(""), nullptr, false);
    ASSERT_TRUE(account.is_object());
    ASSERT_EQ(account["Data"]["UserInfo"]["UserLv"], 14);
    account["Data"]["UserInfo"]["UserLv"] = 21;
    TempDir scratch;
    const std::filesystem::path reply = scratch.path() / "account.json";
    std::ofstream(reply) << account.dump();

    clientdriver::Options options = LobbyRunOptions(TestDataDir(), scratch.path() / "data");
    options.replies = {{"GetUserInfo", reply}};
    int32_t lobbyLevel = -1;
    options.aroundStep = [&](bool before) {
        if (!before && Main::instance().mainState == MainState::Menu) lobbyLevel = UserMain::instance().playerLv();
    };
    clientdriver::ClientDriver driver(std::move(options));
    const clientdriver::Result result = driver.Run();
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(lobbyLevel, 21);
}
