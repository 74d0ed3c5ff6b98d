/*
 * Holds the accounts of the current platform sign-in in memory and mirrors them in the settings
 * store. init reads the saved list and filters it by the server list, so the sign-in ids and the
 * server list have to be loaded before it runs. reciveAccInfo adds accounts from a server reply
 * without touching known ones, and updateLocalAccInfo refreshes the account of the chosen server.
 * Both write back through saveAccountInfo, which replaces the whole stored text.
 */
#include "app/AccountManager.h"

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/wire/JsonDecode.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"

// ---- one account ----

AccountData AccountData::fromSaved(std::string_view text) {
    AccountData acc;
    if (text.empty()) return acc;
    JsonValue map;
    // Text that does not parse and JSON that is not an object end the same way: a warning and an
    // account with server id 0, which init then tests against the server list like any other.
    if (!JsonParse(text, map) || !map.is_object()) {
        platform::Log::Warning("AccountData: saved account is not a JSON object");
        return acc;
    }
    acc.m_nServerID = JsonDecode::memberInt(map, "ServerID");
    acc.m_sNickName = JsonDecode::memberText(map, "Name");
    acc.m_nLv = JsonDecode::memberInt(map, "UserLv");
    acc.m_nRepMonIdx = JsonDecode::memberInt(map, "RepMonIdx");
    return acc;
}

AccountData AccountData::fromServer(const JsonValue& entry) {
    AccountData acc;
    acc.m_nServerID = JsonDecode::memberInt(entry, "ServerID");
    acc.m_sNickName = JsonDecode::memberText(entry, "NkNm");
    acc.m_nLv = JsonDecode::memberInt(entry, "UserLv");
    acc.m_nRepMonIdx = JsonDecode::memberInt(entry, "RepMonIdx");
    return acc;
}

std::string AccountData::getJsonStr() const {
    JsonValue map = JsonValue::object();
    // These member names have to match the ones fromSaved reads; a renamed one would load as 0 or
    // an empty name.
    map["ServerID"] = m_nServerID;
    map["Name"] = m_sNickName;
    map["UserLv"] = m_nLv;
    map["RepMonIdx"] = m_nRepMonIdx;
    return JsonDump(map);
}

// ---- the list ----

namespace {
GameContext::Member<AccountManager> g_member("AccountManager");
}  // namespace

AccountManager& AccountManager::instance() { return g_member.get(); }

// The instance is kept and emptied rather than destroyed, so a reference taken before a restart
// never dangles; what it holds is exactly what a new instance would hold.
void AccountManager::releaseInstance() { instance().reset(); }

std::string AccountManager::AccKey() {
    // With user id 77 and market id 2 the key is "AccInfo77_2". It is rebuilt on each call, so a
    // changed sign-in reads and writes another list.
    const PlatformManager& pm = PlatformManager::instance();
    return StringFormat(AccKeyFormat, pm.userID, pm.MarketID);
}

std::string AccountManager::ServerAccKey() {
    const PlatformManager& pm = PlatformManager::instance();
    return StringFormat(ServerAccKeyFormat, pm.userID, pm.MarketID);
}

void AccountManager::init() {
    // Emptied before the early returns below, so a missing or unreadable saved list leaves no
    // accounts of an earlier sign-in behind.
    m_accountList.clear();
    platform::Settings& settings = platform::Settings::instance();
    const std::string key = AccKey();
    if (!settings.HasKey(key)) return;
    JsonValue list;
    if (!JsonParse(settings.GetString(key), list)) {
        platform::Log::Warning("AccountManager: saved account list is not JSON; starting empty");
        return;
    }
    if (!list.is_array()) {
        platform::Log::Warning("AccountManager: saved account list is not an array; starting empty");
        return;
    }
    const NetManager& net = NetManager::instance();
    for (const JsonValue& element : list) {
        std::string text;
        // An entry that is not a string leaves the text empty and goes on as an empty account.
        if (!element.is_string()) platform::Log::Warning("AccountManager: saved account entry is not a text");
        else text = element.get<std::string>();
        AccountData acc = AccountData::fromSaved(text);
        // Servers that were closed or merged away are dropped; the next save forgets them.
        if (net.haveServerList(acc.m_nServerID)) m_accountList.push_back(std::move(acc));
    }
}

// Only the presence of the key counts, not the number stored under it.
bool AccountManager::haveServerData() const { return platform::Settings::instance().HasKey(ServerAccKey()); }

void AccountManager::reciveAccInfo(const JsonValue& data) {
    bool added = false;
    if (data.is_object()) {
        if (auto it = data.find(UserDataLst); it != data.end()) {
            if (!it->is_array()) {
                platform::Log::Warning("AccountManager: UserDataLst is not a list");
            } else {
                for (const JsonValue& entry : *it) {
                    // The test below also sees accounts added earlier in this loop. With server 1
                    // known and a reply naming servers 1, 2 and 2, just the first entry for server
                    // 2 is added.
                    AccountData acc = AccountData::fromServer(entry);
                    // What this device already knows is newer than the server's copy.
                    if (getAccountData(acc.m_nServerID)) continue;
                    m_accountList.push_back(std::move(acc));
                    added = true;
                }
            }
        }
    }
    if (added) saveAccountInfo();
    platform::Settings::instance().SetInt(ServerAccKey(), 1);
}

// The pointer goes into the vector, so it is good only until the list next grows or is cleared.
const AccountData* AccountManager::getAccountData(int32_t serverId) const {
    for (const AccountData& acc : m_accountList)
        if (acc.m_nServerID == serverId) return &acc;
    return nullptr;
}

AccountData* AccountManager::findAccount(int32_t serverId) {
    for (AccountData& acc : m_accountList)
        if (acc.m_nServerID == serverId) return &acc;
    return nullptr;
}

void AccountManager::saveAccountInfo() const {
    JsonValue list = JsonValue::array();
    // Each element is itself a JSON text stored as a string, which is why init expects strings and
    // parses them a second time.
    for (const AccountData& acc : m_accountList) list.push_back(acc.getJsonStr());
    platform::Settings::instance().SetString(AccKey(), JsonDump(list));
}

void AccountManager::updateLocalAccInfo(bool isLoginUpdate) {
    const int32_t server = URLData::serverData.Index;
    AccountData* acc = findAccount(server);
    if (!acc) {
        m_accountList.emplace_back(server);
        // Taken after the insertion, since growing the vector may move its elements.
        acc = &m_accountList.back();
    } else if (isLoginUpdate) {
        return;
    }
    const UserMain& user = UserMain::instance();
    acc->m_sNickName = user.playerNickName();
    acc->m_nRepMonIdx = user.RepMonIdx();
    acc->m_nLv = user.playerLv();
    saveAccountInfo();
}
