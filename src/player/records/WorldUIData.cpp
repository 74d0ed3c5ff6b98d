/*
 * Builds the map's view state from a marked stage, from a type and the account's progress, or as a
 * partial copy.
 */
#include "player/records/WorldUIData.h"

#include "player/account/UserMain.h"

WorldUIData::WorldUIData(WorldOpenType openType, int32_t stageIndex)
    : m_WorldOpenType(openType), m_MarkStage(StageData(stageIndex)) {
    // Set in the body because both fields are declared, and so initialised, before m_MarkStage.
    m_DungeonType = m_MarkStage->dungeonType();
    m_nWorldNum = m_MarkStage->worldNum();
}

WorldUIData::WorldUIData(WorldOpenType openType, DungeonType dungeonType)
    : m_WorldOpenType(openType),
      m_DungeonType(dungeonType),
      m_nWorldNum(UserMain::instance().get_NowStage(dungeonType).worldNum()) {}

// Unlike this constructor, the defaulted assignment copies every field.
WorldUIData::WorldUIData(const WorldUIData& source)
    : m_WorldOpenType(source.m_WorldOpenType),
      m_DungeonType(source.m_DungeonType),
      m_nWorldNum(source.m_nWorldNum),
      m_MarkStage(source.m_MarkStage),
      m_EnterStage(source.m_EnterStage),
      m_nLastNormalWorldNum(source.m_nLastNormalWorldNum),
      m_nLastEliteWorldNum(source.m_nLastEliteWorldNum) {}
