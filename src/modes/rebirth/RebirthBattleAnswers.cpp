/*
 * Forwards each call to the one RebirthManager instance and holds no state, so an answer reflects
 * the hero and enemy set at that moment.
 */
#include "modes/rebirth/RebirthBattleAnswers.h"

#include "modes/rebirth/RebirthManager.h"

int32_t RebirthBattleAnswers::rebirthUnitIdx() const { return RebirthManager::instance().UnitIdx; }
int32_t RebirthBattleAnswers::rebirthHeroId() const { return RebirthManager::instance().UnitIdx; }
UnitData* RebirthBattleAnswers::rebirthEnemy() const { return RebirthManager::instance().enemyUnitData(); }

void RebirthBattleAnswers::rebirthBattleEnded(bool won) { RebirthManager::instance().endRebirthBattle(won); }
