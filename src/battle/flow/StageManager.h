#pragma once
// The selected stage's monsters from the stage start reply, by round, with the shared list of the
// entries that join a round after a delay. Kept from the reply until the next load.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/WaveMonData.h"
#include "battle/units/BattleState.h"
#include "data/wire/Json.h"

class StageManager {
public:
    static StageManager& instance();
    using WaveRecords = std::vector<std::shared_ptr<WaveMonData>>;

    bool m_bCounterAttackBoss = false;
    int32_t m_nEndRound = 0;
    // Records of rounds 1 to 3, in reply order.
    std::array<WaveRecords, 3> waveMonList;
    // The delayed entries in delay order; the battle's timed list is this one list.
    std::shared_ptr<WaveRecords> m_WaveTimeDataList = std::make_shared<WaveRecords>();

    bool bCounterAttackBoss() const { return m_bCounterAttackBoss; }
    int32_t endRound() const { return m_nEndRound; }

    // The stage's records ("WvLst"). A record whose round is not 1, 2 or 3 has no list: it is
    // refused with a log line and the others load.
    void load_StageData(const JsonValue& records);
    // The daily dungeon: every record timed, in delay order.
    void load_WaveStageData(const JsonValue& records);
    // One boss record as round 1 (the guild boss raid).
    void load_BossStageData(const JsonValue& record);
    // The world boss manager's boss record as round 1.
    void SetServerWorldBossWaveInfo();
    // Round 1 to 3; an empty list for any other round.
    const WaveRecords& WaveList(BattleRound round) const;
    // The shared timed list as it stands.
    const std::shared_ptr<WaveRecords>& waveTimeList() const { return m_WaveTimeDataList; }
    // The shared timed list rebuilt for the round: its records with a delay, in delay order.
    const std::shared_ptr<WaveRecords>& waveTimeList(BattleRound round);
    void InitData();
    // Some loaded record names a monster: the stage can be played. A reply without one would be
    // a battle with nobody to fight, and its clear a result the server never gave.
    bool hasPlayableRecord() const;
};
