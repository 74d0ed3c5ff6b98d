#pragma once
// The challenge tower's part of the battle's questions and hooks (battle/flow/BattleModes.h),
// answered from ChallengeTowerManager. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class TowerBattleAnswers : virtual public BattleModes {
public:
    const ChallengeTowerConceptData* towerFloor() const override;
    const std::vector<ChallengeTowerWaveData>& towerWaves() const override;
    const ChallengeTowerWaveData* towerLoadingWave() const override;
    void towerLoadingWaveIndex(int32_t index) override;

protected:
    // The tower's result state was entered.
    void towerBattleEnded(bool won);
};
