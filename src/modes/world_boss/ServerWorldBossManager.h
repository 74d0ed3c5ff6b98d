#pragma once
// The server-wide world boss. For now the pending damage-reward flag the login fill sets and the
// boss record the battle builds the boss from; the boss screens, requests and replies come with
// the challenge modes.
#include <memory>

#include "data/wire/Json.h"

class ServerWorldBossManager {
public:
    static ServerWorldBossManager& instance();

    // Whether the reward for the damage dealt to the world boss is waiting to be claimed.
    bool RewardWorldBossDamage = false;
    // The boss record (the boss-record keys of a stage monster); none until the boss screen sets it.
    std::shared_ptr<const JsonValue> WorldBossInfo;

    // ---- stand-in until the boss screens land: the 1700 replies the lobby hands over, counted ----
    void SetServerWorldBossData(const JsonValue& reply) {
        (void)reply;
        ++worldBossDataSets;
    }
    int worldBossDataSets = 0;
    void reset() {
        worldBossDataSets = 0;
        RewardWorldBossDamage = false;
        WorldBossInfo.reset();
    }
};
