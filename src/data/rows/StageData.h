#pragma once
// The packed index that names every playable place: dungeon type × 4096 + world × 64 + stage.
// A world is named by the index of its stage 0 (the stage bits cleared), which is also the key of
// the world rows. Stages count from 1; stage 0 stands for the world itself.
#include <cstdint>

#include "data/DungeonType.h"

class StageData {
public:
    static constexpr int32_t kStageBits = 6;
    static constexpr int32_t kWorldBits = 6;
    static constexpr int32_t kDungeonShift = kStageBits + kWorldBits;  // 12
    static constexpr int32_t kFieldMask = 63;

    // Index 0: the normal dungeon, world 0, stage 0.
    StageData() = default;
    // Splits a packed index; the dungeon type keeps the index's sign (arithmetic shift).
    explicit StageData(int32_t stageIndex);
    // Packs the three parts as given. Nothing is checked: a world or stage of 64 or more spills
    // into the higher fields, and the sum wraps at 32 bits.
    StageData(DungeonType dungeonType, int32_t worldNum, int32_t stageNum);

    static int32_t MakeStageIndex(DungeonType dungeonType, int32_t worldNum, int32_t stageNum);
    static int32_t WorldIndexOf(int32_t stageIndex) { return stageIndex & ~kFieldMask; }

    DungeonType dungeonType() const { return m_DungeonType; }
    int32_t worldNum() const { return m_nWorldNum; }
    int32_t stageNum() const { return m_nStageNum; }
    int32_t stageIndex() const { return m_nStageIndex; }
    int32_t worldIndex() const { return m_nWorldIndex; }

    friend bool operator==(const StageData& a, const StageData& b) { return a.m_nStageIndex == b.m_nStageIndex; }

private:
    DungeonType m_DungeonType = DungeonType::Normal;
    int32_t m_nWorldNum = 0;
    int32_t m_nStageNum = 0;
    int32_t m_nStageIndex = 0;
    int32_t m_nWorldIndex = 0;
};
