#pragma once
// One monster of a stage: its round, spawn slot, make-up, delay and drops, as the stage start
// reply lists it (or a boss record, or a challenge tower floor entry).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

class ChallengeTowerWaveData;

// What a wave monster drops besides its miscellaneous items. The stage rows carry these numbers.
enum class DropItemType : int32_t {
    Not = -1,
    Gold = 0,
    UpgradeMat = 1,
    EquipMat = 2,
    Piece = 3,
    ClrTicket = 4,
};

class WaveMonData {
public:
    // A record's gold and item counts ("DrGo", "ClrTk", "EtcIt1Cnt", "EtcIt2Cnt") are held at
    // this, with a log line: well above any real drop, far below what stalls the loot.
    static constexpr int32_t kMaxDropCount = 1000000;
    // Polishing steps a unit can take: one per polishing star, from SUnitPolishingStar to
    // MAX_UNIT_EVOLUTION_NUM (0 when the stars leave no room). "PolsCnt" is held at it.
    static int32_t PolishingStepCeiling();

    WaveMonData() = default;
    // A record of the stage start reply's "WvLst" (a missing number reads as 0 and is logged;
    // "DlyTm", "PolsCnt" and "SpcLst" are read only when present).
    static WaveMonData FromStageRecord(const JsonValue& record);
    // A single boss record (a guild raid's or the world boss's) of the round: slot 4, no delay,
    // no drops.
    static WaveMonData FromBossRecord(int32_t round, const JsonValue& record);
    // A challenge tower floor entry, as round 1.
    static WaveMonData FromChallengeTowerRow(const ChallengeTowerWaveData& row);

    int32_t round = 0;
    // Spawn slot of the round (see CastleManager); above 199 an untouchable, immobile prop.
    int32_t position = 0;
    // Unit table id; 0 is an empty entry.
    int32_t tableID = 0;
    int32_t level = 0;
    int32_t evolution = 0;
    // Promotion grade.
    int32_t upgrade = 0;
    int32_t polsCnt = 0;
    // Seconds after the round's start; 0 spawns with the round.
    float delayTime = 0.f;
    int32_t equipmentGradeValue = 0;
    int64_t equipmentUpgradeValue = 0;
    std::shared_ptr<std::vector<int32_t>> skillLevelArr = std::make_shared<std::vector<int32_t>>();
    DropItemType dropItemType = DropItemType::Not;
    // The gold amount or clear-ticket count for Gold and ClrTicket, the item id for the others.
    int32_t dropItemValue = 0;
    // Miscellaneous item id → count, in the order the wave lists them.
    OrderedMap<int32_t, int32_t> dropEtcDic;
    std::vector<int32_t> spSkillList;
};

// Orders by delay, smaller first; used with a stable sort so equal delays keep their list order.
struct WaveMonDataDelayCompare {
    bool operator()(const std::shared_ptr<WaveMonData>& a, const std::shared_ptr<WaveMonData>& b) const {
        return a->delayTime < b->delayTime;
    }
};
