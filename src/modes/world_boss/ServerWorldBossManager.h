#pragma once
// The server-wide world boss as the last enter reply (1700) described it: the boss's hit points
// and the damage all players dealt, the player's rank, total and today's damage, the heroes used
// today, the daily damage reward, the reward buff, the next appearance and the boss's record. The
// server decides every value; the client only shows them and starts the battle (1704).
//
// The lobby, the content map and the world boss screen store replies here; the party screen
// starts the battle; the battle reads `WorldBossInfo` and `MonIndex`, the HUD panel and the result
// screen `WorldBossHp` and `BossDamage`. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"

class ServerWorldBossManager {
public:
    // The used-hero list of a reply is read up to this many ids.
    static constexpr size_t kMaxUsedHeroes = 200;

    static ServerWorldBossManager& instance();
    void reset() { *this = ServerWorldBossManager(); }

    // The reply of WorldBossEnter, stored whole (every value it describes is replaced).
    void SetServerWorldBossData(const JsonValue& reply);

    int32_t UserRk() const { return userRk; }
    int32_t RkListCnt() const { return rkListCnt; }
    int64_t UserTotalDamage() const { return userTotalDamage; }
    int64_t UserTodayDamage() const { return userTodayDamage; }
    uint32_t WorldBossHp() const { return worldBossHp; }
    uint32_t WorldBossTodayRewrardDamage() const { return worldBossTodayRewardDamage; }
    int32_t WorldBossBuffType() const { return worldBossBuffType; }
    // In whole units: the hundredths the server sends, truncated toward zero.
    int32_t WorldBossBuffValue() const { return worldBossBuffValue / 100; }
    const eng::DateTime& WorldBossNextApperDay() const { return worldBossNextApperDay; }
    int32_t StageIndex() const { return stageIdx; }
    int32_t MonIndex() const { return monIdx; }
    // The damage all players dealt: the plain count while it is within the boss's hit points,
    // else the thousands count scaled back (both as the server's unsigned 32-bit values).
    uint32_t BossDamage() const;
    const std::vector<int32_t>& userTodayAttackedUnitIdxList() const { return m_usedHeroes; }

    // The hero (unit table id) fought the boss today, as the last enter reply says.
    bool ExistUserTodayAttackedUnit(int32_t unitTableId) const;

    // Asks to fight with the party's unit table ids (1704); the reply hands over to the battle.
    // Refused, with a log line, while the boss record names no boss.
    void BattleStart(const std::vector<int32_t>& unitTableIds);
    void UserBattleRun();

    // Today's damage reward has been taken (the login record, the enter reply, the claim).
    bool RewardWorldBossDamage = false;
    // The boss record the battle builds the boss from; none before the first enter reply.
    std::shared_ptr<const JsonValue> WorldBossInfo;

private:
    int32_t userRk = 0;
    int32_t rkListCnt = 0;
    int64_t userTotalDamage = 0;
    int64_t userTodayDamage = 0;
    std::vector<int32_t> m_usedHeroes;
    uint32_t worldBossHp = 0;
    uint32_t worldBossDamage = 0;
    uint32_t worldBossDamageK = 0;
    uint32_t worldBossTodayRewardDamage = 0;
    int32_t worldBossBuffType = 0;
    int32_t worldBossBuffValue = 0;
    eng::DateTime worldBossNextApperDay;
    int32_t stageIdx = 0;
    int32_t monIdx = 0;
};
