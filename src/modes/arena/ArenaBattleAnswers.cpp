/*
 * Forwards to the arena manager and keeps no state, so each answer is its current one.
 */
#include "modes/arena/ArenaBattleAnswers.h"

#include "modes/arena/RankBattleManager.h"

// Null while no rival is set.
RankUserData* ArenaBattleAnswers::userBattleEnemy() const { return RankBattleManager::instance().battleEnemyUser(); }
const RankUserData* ArenaBattleAnswers::userBattleOwnRecord() const { return &RankBattleManager::instance().myRankData(); }

void ArenaBattleAnswers::arenaBattleEnded(bool won) { RankBattleManager::instance().endRankBattle(won); }
