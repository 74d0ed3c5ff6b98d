/*
 * Forwards the battle's hooks for the fifteen-unit arena to RankBattle15Manager, which keeps the
 * records and round results. The rounds must be reported through rank15RoundEnded before
 * arena15BattleEnded, which sends what they stored.
 */
#include "modes/arena15/Arena15BattleAnswers.h"

#include "modes/arena15/RankBattle15Manager.h"

RankBattle15_UserData* Arena15BattleAnswers::rank15Record(bool enemy) const {
    RankBattle15Manager& arena = RankBattle15Manager::instance();
    return enemy ? arena.battleEnemyUser() : arena.myRankData();
}
eng::Object* Arena15BattleAnswers::rank15RoundEnded(int32_t round, bool won, eng::Object* hud) {
    return RankBattle15Manager::instance().roundEnded(round, won, hud);
}

void Arena15BattleAnswers::arena15BattleEnded() {
    // The rank battle's result is its rounds', not the last fight's.
    RankBattle15Manager& rank = RankBattle15Manager::instance();
    rank.endRankBattle15(rank.bRoundResult);
}
