#pragma once
// The friends state: the player's friend list, the recommended players of this run, the
// new-reward flag and the record the friend detail screen shows.
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "social/friends/BroData.h"

class BroManager {
public:
    static BroManager& instance();

    // Asks for the player's friend list; the reply refills it in place and clears the new-reward
    // flag. A refused request keeps the old list.
    void load_BroDataList();
    // Reply of the friend list (request 1404), clearing the new-reward flag.
    void ReceiveMyBroList(const JsonValue& data);
    // Refills the friend list from a 1404 reply and leaves the flag alone (the friends tab's own
    // reply handler).
    void refill_MyBroList(const JsonValue& data);

    // Screens hold references to this list: it is refilled in place, never replaced. The records
    // are shared, and a friendship listed again keeps its record (updated), so a row keeps its
    // friend across a refill.
    const std::vector<std::shared_ptr<BroData>>& myBroDataList() const { return m_MyBroDataList; }
    std::vector<std::shared_ptr<BroData>>& myBroDataList() { return m_MyBroDataList; }
    const std::vector<std::shared_ptr<BroData>>& recBroDataList() const { return m_RecBroDataList; }
    void set_RecommendBroList(std::vector<std::shared_ptr<BroData>> list) { m_RecBroDataList = std::move(list); }

    bool isNewReward() const { return m_bIsNewReward; }
    // The friends badge: a friend's reward is claimable, or friend activity is new; never with an
    // empty friend list.
    bool check_BroReward() const;

    // Row [2, newer time, last seen time] of the piggy-backed time list: sets the new-reward flag
    // when the first time is strictly later. Never clears it.
    void check_UpdateBroData(const JsonValue& row);

    void reset() {
        m_MyBroDataList.clear();
        m_RecBroDataList.clear();
        m_bIsNewReward = false;
        UIBroData.reset();
    }

    std::vector<std::shared_ptr<BroData>> m_MyBroDataList;
    std::vector<std::shared_ptr<BroData>> m_RecBroDataList;
    bool m_bIsNewReward = false;
    // The player the friend detail screen shows; set just before it opens.
    std::shared_ptr<BroData> UIBroData;
};
