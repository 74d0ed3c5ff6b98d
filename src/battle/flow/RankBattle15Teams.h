#pragma once
// The fifteen-unit arena's rival team of the current round (BattleManagerRank15.cpp).
class BattleManager;

// The rival's party of the battle's current round at the enemy area's middle row; none, with a
// log line, when the rival has no party for that round.
void makeRankBattle15Enemy(BattleManager& bm);
