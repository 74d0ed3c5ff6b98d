// The device's saved accounts: loading against the server list, the server's account list,
// the updates from the player's record, and what the settings store holds afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/AccountManager.h"
#include "net/NetFixture.h"
#include "net/PlatformManager.h"
#include "platform/Log.h"

using nettest::NetFixture;
using Json = nlohmann::json;

namespace {

class AccountStore : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        AccountManager::releaseInstance();
        PlatformManager::instance().userID = "player-1";
    }
    void TearDown() override {
        AccountManager::releaseInstance();
        PlatformManager::instance().userID.clear();
        NetFixture::TearDown();
    }

    static AccountManager& Acc() { return AccountManager::instance(); }
    static platform::Settings& Store() { return platform::Settings::instance(); }

    // Loads a server list with these server numbers from the local server.
    void ListServers(const std::vector<int>& servers) {
        Json list = Json::array();
        for (int s : servers) list.push_back({{"Index", s}, {"Name", "s" + std::to_string(s)}, {"JoinOnOff", 1}, {"Status", 0}, {"WebUrl", "u"}});
        ASSERT_TRUE(server().setReply("ServerList", list.dump()));
        bool listed = false;
        net().InitNet(PlatformManager::instance().MarketID, [&listed] { listed = true; });
        ASSERT_TRUE(Pump([&] { return listed; }, 5.0));
        for (int s : servers) ASSERT_TRUE(net().haveServerList(s));
    }

    // The saved list, decoded: one JSON object per saved account text.
    static std::vector<Json> Saved() {
        std::vector<Json> out;
        const Json list = Json::parse(Store().GetString(AccountManager::AccKey()), nullptr, false);
        if (!list.is_array()) return out;
        for (const Json& s : list) out.push_back(Json::parse(s.get<std::string>(), nullptr, false));
        return out;
    }

    static std::vector<int> Servers() {
        std::vector<int> out;
        for (const AccountData& a : Acc().accountList()) out.push_back(a.m_nServerID);
        return out;
    }

    static std::string SavedText(int server, const char* name, int lv, int rep) {
        AccountData a(server);
        a.m_sNickName = name;
        a.m_nLv = lv;
        a.m_nRepMonIdx = rep;
        return a.getJsonStr();
    }
};

TEST_F(AccountStore, KeysCarryTheSignInAndTheSavedFormKeepsItsMemberOrder) {
    const std::string market = std::to_string(PlatformManager::instance().MarketID);
    EXPECT_EQ(AccountManager::AccKey(), "AccInfoplayer-1_" + market);
    EXPECT_EQ(AccountManager::ServerAccKey(), "SAccplayer-1_" + market);
    EXPECT_EQ(SavedText(3, "Bo", 12, 1005), R"({"ServerID":3,"Name":"Bo","UserLv":12,"RepMonIdx":1005})");

    const AccountData back = AccountData::fromSaved(R"({"ServerID":3,"Name":"Bo","UserLv":12,"RepMonIdx":1005})");
    EXPECT_EQ(back.m_nServerID, 3);
    EXPECT_EQ(back.m_sNickName, "Bo");
    EXPECT_EQ(back.m_nLv, 12);
    EXPECT_EQ(back.m_nRepMonIdx, 1005);
    // The server's form names the nickname differently; absent members stay empty.
    const AccountData remote = AccountData::fromServer(Json::parse(R"({"ServerID":4,"NkNm":"Cy","Name":"x"})"));
    EXPECT_EQ(remote.m_nServerID, 4);
    EXPECT_EQ(remote.m_sNickName, "Cy");
    EXPECT_EQ(remote.m_nLv, 0);
    EXPECT_EQ(remote.m_nRepMonIdx, 0);
}

TEST_F(AccountStore, InitKeepsOnlyAccountsOfListedServersAndTheNextSaveForgetsTheRest) {
    ListServers({1, 3});
    Json saved = Json::array({SavedText(1, "Ann", 10, 1001), SavedText(3, "Bo", 20, 1002), SavedText(7, "Cy", 30, 1003)});
    Store().SetString(AccountManager::AccKey(), saved.dump());
    Acc().init();
    EXPECT_EQ(Servers(), (std::vector<int>{1, 3}));
    ASSERT_NE(Acc().getAccountData(3), nullptr);
    EXPECT_EQ(Acc().getAccountData(3)->m_sNickName, "Bo");
    EXPECT_EQ(Acc().getAccountData(3)->m_nLv, 20);
    EXPECT_EQ(Acc().getAccountData(7), nullptr);
    // Until something saves, the dropped account is still on the device.
    EXPECT_EQ(Saved().size(), 3u);
    Acc().saveAccountInfo();
    const std::vector<Json> after = Saved();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]["ServerID"], 1);
    EXPECT_EQ(after[1]["Name"], "Bo");

    // A restart forgets the list until init runs again, which reads it back.
    AccountManager::releaseInstance();
    EXPECT_TRUE(Acc().accountList().empty());
    Acc().init();
    EXPECT_EQ(Servers(), (std::vector<int>{1, 3}));
}

TEST_F(AccountStore, AnUnreadableSavedListGivesAnEmptyListAndALogLine) {
    ListServers({0, 1});
    struct Case {
        const char* what;
        std::string saved;
        const char* log;
    };
    const Case cases[] = {
        {"not JSON", "[\"{\\\"ServerID\\\":1", "not JSON"},
        {"an object", R"({"ServerID":1})", "not an array"},
        {"a number", "17", "not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A list from before must not survive a failed load.
        Store().SetString(AccountManager::AccKey(), Json::array({SavedText(1, "Ann", 1, 1)}).dump());
        Acc().init();
        ASSERT_EQ(Servers(), std::vector<int>{1});
        platform::LogCapture log;
        Store().SetString(AccountManager::AccKey(), c.saved);
        Acc().init();
        EXPECT_TRUE(Acc().accountList().empty());
        EXPECT_TRUE(log.containsSubstr(c.log));
        EXPECT_FALSE(log.containsSubstr("player-1"));  // the key holds the platform user id
    }
    // Entries that are empty or not texts become empty accounts (server 0), kept only while that
    // server is listed; a good entry beside them still loads.
    Store().SetString(AccountManager::AccKey(), Json::array({"", 5, SavedText(1, "Ann", 2, 3)}).dump());
    Acc().init();
    EXPECT_EQ(Servers(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Acc().getAccountData(0)->m_sNickName, "");
}

TEST_F(AccountStore, TheServersListAddsOnlyUnknownServersAndMarksTheSignIn) {
    ListServers({1, 3, 4});
    Store().SetString(AccountManager::AccKey(), Json::array({SavedText(1, "Local", 30, 1001)}).dump());
    Acc().init();
    EXPECT_FALSE(Acc().haveServerData());
    Acc().reciveAccInfo(Json::parse(R"({"UserDataLst":[
        {"ServerID":1,"NkNm":"Remote","UserLv":5,"RepMonIdx":9},
        {"ServerID":3,"NkNm":"Third","UserLv":9,"RepMonIdx":1002},
        {"ServerID":3,"NkNm":"Again","UserLv":1,"RepMonIdx":1},
        {"ServerID":4}]})"));
    EXPECT_EQ(Servers(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Acc().getAccountData(1)->m_sNickName, "Local");
    EXPECT_EQ(Acc().getAccountData(1)->m_nLv, 30);
    EXPECT_EQ(Acc().getAccountData(3)->m_sNickName, "Third");
    EXPECT_EQ(Acc().getAccountData(3)->m_nRepMonIdx, 1002);
    EXPECT_EQ(Acc().getAccountData(4)->m_sNickName, "");
    const std::vector<Json> saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1], Json::parse(R"({"ServerID":3,"Name":"Third","UserLv":9,"RepMonIdx":1002})"));
    EXPECT_TRUE(Acc().haveServerData());
    EXPECT_EQ(Store().GetInt(AccountManager::ServerAccKey()), 1);
}

TEST_F(AccountStore, AReplyWithoutTheListStillMarksTheSignInAndSavesNothing) {
    ListServers({1});
    Acc().reciveAccInfo(Json::parse(R"({"Result":0})"));
    EXPECT_TRUE(Acc().accountList().empty());
    EXPECT_FALSE(Store().HasKey(AccountManager::AccKey()));
    EXPECT_EQ(Store().GetInt(AccountManager::ServerAccKey()), 1);
    // Another sign-in has its own mark.
    PlatformManager::instance().userID = "player-2";
    EXPECT_FALSE(Acc().haveServerData());
}

TEST_F(AccountStore, ThePlayersRecordFillsTheChosenServersAccount) {
    ListServers({3, 5});
    UserMain& user = UserMain::instance();
    user.playerNickName("Hero");
    user.playerLv(20);
    user.RepMonIdx(1001);
    URLData::serverData.Index = 3;

    // No account yet: even a login update makes and fills one, and it is saved.
    Acc().updateLocalAccInfo(true);
    ASSERT_NE(Acc().getAccountData(3), nullptr);
    EXPECT_EQ(Acc().getAccountData(3)->m_sNickName, "Hero");
    EXPECT_EQ(Acc().getAccountData(3)->m_nLv, 20);
    EXPECT_EQ(Acc().getAccountData(3)->m_nRepMonIdx, 1001);
    AccountManager::releaseInstance();
    Acc().init();
    ASSERT_NE(Acc().getAccountData(3), nullptr);
    EXPECT_EQ(Acc().getAccountData(3)->m_nLv, 20);

    // With an account, a login update changes nothing, on the device or in the list.
    user.playerNickName("Renamed");
    user.playerLv(21);
    const std::string before = Store().GetString(AccountManager::AccKey());
    Acc().updateLocalAccInfo(true);
    EXPECT_EQ(Acc().getAccountData(3)->m_sNickName, "Hero");
    EXPECT_EQ(Store().GetString(AccountManager::AccKey()), before);
    // A level change does update it.
    Acc().updateLocalAccInfo(false);
    EXPECT_EQ(Acc().getAccountData(3)->m_sNickName, "Renamed");
    EXPECT_EQ(Acc().getAccountData(3)->m_nLv, 21);
    EXPECT_EQ(Saved().at(0)["UserLv"], 21);

    // Another server gets its own account, appended after the first.
    URLData::serverData.Index = 5;
    Acc().updateLocalAccInfo(false);
    EXPECT_EQ(Servers(), (std::vector<int>{3, 5}));
    EXPECT_EQ(Saved().size(), 2u);
}

}  // namespace
