#pragma once
// The challenge tower. For now the selected tower stage and the wave entry being made, which unit
// construction reads; set by the tower's battle flow later and by tests now.
#include <vector>

#include "data/rows/ModeTables.h"

class ChallengeTowerManager {
public:
    static ChallengeTowerManager& instance();
    // The selected tower stage, none when no tower is selected.
    const ChallengeTowerConceptData* GetSelectConceptData() const { return selectConcept; }
    // The wave entry the battle flow is making now, none between enemies.
    const ChallengeTowerWaveData* LoadingEnemyWaveData = nullptr;
    const ChallengeTowerConceptData* selectConcept = nullptr;
    // The selected floor's wave entries.
    const std::vector<ChallengeTowerWaveData>& GetSelectWaveData() const { return selectWaves; }
    std::vector<ChallengeTowerWaveData> selectWaves;

    // ---- battle end (stand-in until the tower's battle lands): the won flags given ----
    void EndBattle(bool won) { endBattles.push_back(won); }
    std::vector<bool> endBattles;
    // ---- stand-in until the tower's battle end lands: the floor's reward of the last fight, an
    // eternity stone of that index and count (settable) ----
    int32_t RewardItemIndex = 0;
    int32_t RewardItemNum = 0;

    void reset() { *this = ChallengeTowerManager(); }
};
