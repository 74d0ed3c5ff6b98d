/*
 * Answers the battle's tower questions by forwarding them to the shared ChallengeTowerManager,
 * with no state of its own. The floor and wave answers follow the portal selected there; the
 * loading wave also follows the index last set.
 */
#include "modes/tower/TowerBattleAnswers.h"

#include "modes/tower/ChallengeTowerManager.h"

namespace {
ChallengeTowerManager& Tower() { return ChallengeTowerManager::instance(); }
}  // namespace

const ChallengeTowerConceptData* TowerBattleAnswers::towerFloor() const { return Tower().GetSelectConceptData(); }
const std::vector<ChallengeTowerWaveData>& TowerBattleAnswers::towerWaves() const { return Tower().GetSelectWaveData(); }
const ChallengeTowerWaveData* TowerBattleAnswers::towerLoadingWave() const { return Tower().LoadingEnemyWaveData(); }
void TowerBattleAnswers::towerLoadingWaveIndex(int32_t index) { Tower().LoadingEnemyWaveDataIndex(index); }

void TowerBattleAnswers::towerBattleEnded(bool won) { Tower().EndBattle(won); }
