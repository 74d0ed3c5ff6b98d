/*
 * Answers the map-loaded hook by putting FreeCompanyManager_2 in state 2.
 */
#include "modes/free_company/FreeCompanyBattleAnswers.h"

#include "modes/free_company/FreeCompanyManager_2.h"

void FreeCompanyBattleAnswers::freeCompanyMapLoaded() { FreeCompanyManager_2::instance().set_FreeCompanyState(2); }
