#pragma once
// The challenge tower floor's enemy side, made when its battle starts (initChallengeTowerBattle):
// all monsters released; every entry of the floor that is not of the player's team made now with
// its mode's no-touch and no-move flags (the tower's pillars 1155-1159 untouchable and immobile on
// every floor), or filed as a timed wave when it has a delay; m_nEnemyTeamCount counts what must
// be beaten (no breaker, nothing untouchable) and m_nTotalWaveCount the timed waves.
class BattleManager;

void makeChallengeTowerBattleEnemy(BattleManager& bm);
