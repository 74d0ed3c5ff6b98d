#pragma once
// The device's list of the player's accounts, one per game server, for the current platform
// sign-in. The server-selection screens show each server's account (nickname, level,
// representative hero) from it; it is saved in the settings store under keys made of the platform
// user id and the market id.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"

class AccountData {
public:
    AccountData() = default;
    explicit AccountData(int32_t serverId) : m_nServerID(serverId) {}

    // The saved form: a JSON object text with "ServerID", "Name", "UserLv", "RepMonIdx". An empty
    // or unreadable text gives an empty account; a missing member leaves its field at 0 or "".
    static AccountData fromSaved(std::string_view text);
    // The server's form (an entry of "UserDataLst"): "ServerID", "NkNm", "UserLv", "RepMonIdx".
    static AccountData fromServer(const JsonValue& entry);
    // The saved form, members in that order.
    std::string getJsonStr() const;

    int32_t m_nServerID = 0;
    std::string m_sNickName;
    int32_t m_nLv = 0;
    int32_t m_nRepMonIdx = 0;
};

class AccountManager {
public:
    // The reply key of the server's account list.
    static constexpr const char* UserDataLst = "UserDataLst";
    static constexpr const char* AccKeyFormat = "AccInfo{0}_{1}";
    static constexpr const char* ServerAccKeyFormat = "SAcc{0}_{1}";

    static AccountManager& instance();
    // Dropping the instance, as every restart does: the list is forgotten and stays empty until
    // init runs again.
    static void releaseInstance();
    void reset() { m_accountList.clear(); }

    // The settings keys of the current sign-in (platform user id, market id). They hold the user
    // id, so they are never written to the log.
    static std::string AccKey();
    static std::string ServerAccKey();

    // Loads the saved list, keeping only accounts whose server is in the loaded server list.
    void init();
    // The server's account list for this sign-in has been received once.
    bool haveServerData() const;
    // The member-check reply: accounts of servers not yet in the list are added (and the list
    // saved); the server-account mark is stored in every case.
    void reciveAccInfo(const JsonValue& data);
    // The first account of that server, or null.
    const AccountData* getAccountData(int32_t serverId) const;
    void saveAccountInfo() const;
    // The chosen server's account takes the player's nickname, representative hero and level. A
    // login update leaves an existing account as it is.
    void updateLocalAccInfo(bool isLoginUpdate);
    const std::vector<AccountData>& accountList() const { return m_accountList; }

private:
    AccountData* findAccount(int32_t serverId);
    std::vector<AccountData> m_accountList;
};
