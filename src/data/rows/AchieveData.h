#pragma once
// The progress of one stage-star achievement: the packed index (type × 8192 + world × 128 +
// step), the stars counted so far and the last reward taken. The star tables build one per reward
// step with no reward taken.
#include <cstdint>

#include "data/rows/MissionType.h"

class AchieveData {
public:
    // No reward taken yet.
    AchieveData(int32_t index, int32_t count);
    AchieveData(int32_t index, int32_t rewardIndex, int32_t count);

    int32_t achieveIndex() const { return m_nAchieveIndex; }
    int32_t achieveCnt() const { return m_nAchieveCnt; }
    void achieveCnt(int32_t count) { m_nAchieveCnt = count; }
    int32_t rwdIndex() const { return m_nAchieveRwdIndex; }
    void rwdIndex(int32_t rewardIndex) { m_nAchieveRwdIndex = rewardIndex; }
    AchieveType achieveType() const { return m_AchieveType; }
    int32_t bigNum() const { return m_nBigNum; }
    int32_t worldNum() const { return m_nBigNum; }
    int32_t smallNum() const { return m_nSmallNum; }

    int32_t m_nAchieveIndex = 0;
    int32_t m_nAchieveCnt = 0;
    int32_t m_nAchieveRwdIndex = 0;
    AchieveType m_AchieveType = AchieveType::NormalWorldClear;
    int32_t m_nBigNum = 0;
    int32_t m_nSmallNum = 0;
};
