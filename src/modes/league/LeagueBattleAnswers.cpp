/*
 * Passes a league battle's outcome to the manager that reports it.
 */
#include "modes/league/LeagueBattleAnswers.h"

#include "modes/league/ColosseumOfBloodManager.h"

void LeagueBattleAnswers::leagueBattleEnded(bool won) { ColosseumOfBloodManager::instance().EndBattle(won); }
