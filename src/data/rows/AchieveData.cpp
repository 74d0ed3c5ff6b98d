/*
 * Works out an achievement's type, world and step from its packed index once, at construction; the
 * shorter constructor forwards with reward index 0.
 */
#include "data/rows/AchieveData.h"

AchieveData::AchieveData(int32_t index, int32_t count) : AchieveData(index, 0, count) {}

AchieveData::AchieveData(int32_t index, int32_t rewardIndex, int32_t count)
    : m_nAchieveIndex(index),
      m_nAchieveCnt(count),
      m_nAchieveRwdIndex(rewardIndex),
      m_AchieveType(AchieveIndex::typeOf(index)),
      m_nBigNum(AchieveIndex::worldOf(index)),
      m_nSmallNum(AchieveIndex::stepOf(index)) {}
