#pragma once
// The view state of one occurrence of the world map: which type and world it shows, whether it
// was opened to play the story or to point at the stage something drops on, and the last world
// visited on each type tab. An opener leaves one in GameData::WorldUIData; the map keeps its own
// copies, one per occurrence on the screen stack.
#include <cstdint>
#include <optional>

#include "data/DungeonType.h"
#include "data/rows/StageData.h"

// Scenario: show the next stage to play; DropPos: show the marked stage.
enum class WorldOpenType : int32_t { Scenario = 0, DropPos = 1 };

class WorldUIData {
public:
    // Marks a stage: type and world are the stage's, the stage is the marked one.
    WorldUIData(WorldOpenType openType, int32_t stageIndex);
    // Shows a type on the world of the account's next stage to play of that type.
    WorldUIData(WorldOpenType openType, DungeonType dungeonType);
    // The map's own copy. The last Tribe and Capture worlds are not carried: a new occurrence
    // of the map starts those tabs on the account's progress again.
    WorldUIData(const WorldUIData& source);
    WorldUIData& operator=(const WorldUIData&) = default;

    WorldOpenType worldOpenType() const { return m_WorldOpenType; }
    void worldOpenType(WorldOpenType v) { m_WorldOpenType = v; }
    DungeonType dungeonType() const { return m_DungeonType; }
    void dungeonType(DungeonType v) { m_DungeonType = v; }
    int32_t worldNum() const { return m_nWorldNum; }
    void worldNum(int32_t v) { m_nWorldNum = v; }
    const std::optional<StageData>& markStage() const { return m_MarkStage; }
    void markStage(std::optional<StageData> v) { m_MarkStage = v; }
    const std::optional<StageData>& enterStage() const { return m_EnterStage; }
    void enterStage(std::optional<StageData> v) { m_EnterStage = v; }
    // 0: none remembered.
    int32_t lastNormalWorldNum() const { return m_nLastNormalWorldNum; }
    void lastNormalWorldNum(int32_t v) { m_nLastNormalWorldNum = v; }
    int32_t lastEliteWorldNum() const { return m_nLastEliteWorldNum; }
    void lastEliteWorldNum(int32_t v) { m_nLastEliteWorldNum = v; }
    int32_t lastTribeWorldNum() const { return m_nLastTribeWorldNum; }
    void lastTribeWorldNum(int32_t v) { m_nLastTribeWorldNum = v; }
    int32_t lastCaptureWorldNum() const { return m_nLastCaptureWorldNum; }
    void lastCaptureWorldNum(int32_t v) { m_nLastCaptureWorldNum = v; }

private:
    WorldOpenType m_WorldOpenType = WorldOpenType::Scenario;
    DungeonType m_DungeonType = DungeonType::Normal;
    int32_t m_nWorldNum = 0;
    std::optional<StageData> m_MarkStage;
    std::optional<StageData> m_EnterStage;
    int32_t m_nLastNormalWorldNum = 0;
    int32_t m_nLastEliteWorldNum = 0;
    int32_t m_nLastTribeWorldNum = 0;
    int32_t m_nLastCaptureWorldNum = 0;
};
