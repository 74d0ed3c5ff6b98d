#pragma once
// The server-wide world boss. For now only the pending damage-reward flag the login fill sets; the
// boss screens, requests and replies come with the challenge modes.
class ServerWorldBossManager {
public:
    static ServerWorldBossManager& instance();

    // Whether the reward for the damage dealt to the world boss is waiting to be claimed.
    bool RewardWorldBossDamage = false;

    void reset() { RewardWorldBossDamage = false; }
};
