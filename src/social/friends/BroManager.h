#pragma once
// The friends state: the player's friend list and the new-reward flag. Recommendations, gifts,
// rewards and the screens come with the friend screens.
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "social/friends/BroData.h"

class BroManager {
public:
    static BroManager& instance();

    // Asks for the player's friend list; the reply refills it in place and clears the new-reward
    // flag. A refused request keeps the old list.
    void load_BroDataList();
    // Reply of the friend list (the reply's "Data").
    void ReceiveMyBroList(const JsonValue& data);

    // Screens hold references to this list: it is refilled in place, never replaced.
    const std::vector<BroData>& myBroDataList() const { return m_MyBroDataList; }
    bool isNewReward() const { return m_bIsNewReward; }
    // A friend reward waits (the lobby's friends badge).
    bool check_BroReward() const { return m_bIsNewReward; }

    // Row [kind, time A, time B]: the friends' new-reward badge.
    void check_UpdateBroData(const JsonValue& row) { broDataRows.push_back(JsonDump(row)); }

    std::vector<std::string> broDataRows;
    void reset() {
        broDataRows.clear();
        m_MyBroDataList.clear();
        m_bIsNewReward = false;
    }

    std::vector<BroData> m_MyBroDataList;
    bool m_bIsNewReward = false;
};
