#pragma once
// One row of the rebirth-stage table: the enemy a hero meets on one rebirth stage, with its own
// growth state and alchemy stones. For now the plain fields the hero record's rebirth-enemy form
// reads; building it from a table row comes with the other players' records.
#include <cstdint>
#include <memory>
#include <vector>

#include "player/records/AlchemyData.h"

class RebirthStageMonData {
public:
    int32_t growIdx = 0;
    int32_t stageIdx = 0;
    int32_t monLv = 0;
    int32_t evolutionNum = 0;
    int32_t upgradeNum = 0;
    int32_t equipmentGradeValue = 0;
    int64_t equipmentUpgradeValue = 0;
    std::vector<int32_t> skillLv;       // levels of skill slots 0 to 3
    std::vector<int32_t> spSkillIndex;  // one special-skill id per slot
    std::vector<int32_t> polishingPer;  // polishing percent per star, from the first polishing star
    std::vector<std::shared_ptr<AlchemyData>> alchemyDataList;
};
