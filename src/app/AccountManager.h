#pragma once
// The device's local list of accounts, one entry per game server. For now it records the updates
// it is asked for; the list itself comes with the title screens.
#include <vector>

class AccountManager {
public:
    static AccountManager& instance() {
        static AccountManager manager;
        return manager;
    }

    // Records this server's account (nickname, representative hero, level); a login update leaves
    // an existing entry as it is. Recorded: the "login update" flag of each call.
    void updateLocalAccInfo(bool loginUpdate) { m_updates.push_back(loginUpdate); }
    const std::vector<bool>& updates() const { return m_updates; }
    void reset() { m_updates.clear(); }

private:
    std::vector<bool> m_updates;
};
