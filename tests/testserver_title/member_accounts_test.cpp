// The local server's member login: a player must join before its login succeeds.
#include "testserver/ServerFixture.h"

TEST_F(ServerTest, LoginOfAnUnknownPlayerIsRefusedUntilItJoins) {
    WriteFile("server/SetMemberLogin.json", R"({"Data":{"ResultCode":0,"UserID":1,"SessionID":"x","Extra":"${PORT}"}})");
    auto login = [this](const std::string& id) {
        return Parse(PostParams("/Member/SetMemberLogin/", R"({"Seq":1,"KakaoID":")" + id + R"(","Market":2})")->body);
    };
    EXPECT_EQ(login("guest-a")["Data"]["ResultCode"], 105);
    EXPECT_EQ(login("guest-a")["Data"]["ResultCode"], 105);
    EXPECT_EQ(server.accountCount(), 0u);

    auto join = Parse(PostParams("/Member/SetMemberJoin/", R"({"Seq":2,"KakaoID":"guest-a","NickName":""})")->body);
    EXPECT_EQ(join["Data"]["ResultCode"], 0);
    EXPECT_EQ(join["Data"]["UserID"], 1001);

    const auto ok = login("guest-a")["Data"];
    EXPECT_EQ(ok["ResultCode"], 0);
    EXPECT_EQ(ok["UserID"], 1001);
    EXPECT_EQ(ok["SessionID"], "local-session-1001");
    // The reply file's other members stay, placeholders filled.
    EXPECT_EQ(ok["Extra"], std::to_string(server.port()));

    // Each platform id is its own player; joining twice keeps the first id.
    EXPECT_EQ(login("guest-b")["Data"]["ResultCode"], 105);
    EXPECT_EQ(server.joinAccount("guest-b"), 1002);
    EXPECT_EQ(server.joinAccount("guest-a"), 1001);
    EXPECT_EQ(login("guest-b")["Data"]["UserID"], 1002);

    // A request that names no player gets the reply file as before; an override still wins.
    EXPECT_EQ(Parse(PostParams("/Member/SetMemberLogin/", R"({"Seq":3})")->body)["Data"]["UserID"], 1);
    server.setReply("SetMemberLogin", R"({"Data":{"ResultCode":109}})");
    EXPECT_EQ(login("guest-a")["Data"]["ResultCode"], 109);

    server.clearAccounts();
    server.clearReplies();
    EXPECT_EQ(login("guest-a")["Data"]["ResultCode"], 105);
}
