/*
 * Packs a dungeon type, world and stage into one index and splits such an index again, storing the
 * parts beside the index so that the getters only read.
 */
#include "data/rows/StageData.h"

namespace {
// The parts are summed as unsigned so that out-of-range parts wrap like the game's ints instead of
// overflowing.
uint32_t Pack(int32_t dungeonType, int32_t worldNum, int32_t stageNum) {
    return static_cast<uint32_t>(dungeonType) * 4096u + static_cast<uint32_t>(worldNum) * 64u +
           static_cast<uint32_t>(stageNum);
}
}  // namespace

// Index 4227 splits into dungeon type 1, world 2 and stage 3, with world index 4224.
StageData::StageData(int32_t stageIndex)
    : m_DungeonType(static_cast<DungeonType>(stageIndex >> kDungeonShift)),
      m_nWorldNum((stageIndex >> kStageBits) & kFieldMask),
      m_nStageNum(stageIndex & kFieldMask),
      m_nStageIndex(stageIndex),
      m_nWorldIndex(WorldIndexOf(stageIndex)) {}

// World 1 with stage 64 keeps those parts, but its index 128 splits back as world 2, stage 0.
StageData::StageData(DungeonType dungeonType, int32_t worldNum, int32_t stageNum)
    : m_DungeonType(dungeonType),
      m_nWorldNum(worldNum),
      m_nStageNum(stageNum),
      m_nStageIndex(MakeStageIndex(dungeonType, worldNum, stageNum)),
      m_nWorldIndex(static_cast<int32_t>(Pack(static_cast<int32_t>(dungeonType), worldNum, 0))) {}

int32_t StageData::MakeStageIndex(DungeonType dungeonType, int32_t worldNum, int32_t stageNum) {
    return static_cast<int32_t>(Pack(static_cast<int32_t>(dungeonType), worldNum, stageNum));
}
