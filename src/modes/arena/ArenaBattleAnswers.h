#pragma once
// The five-unit arena's part of the battle's questions and hooks (battle/flow/BattleModes.h),
// answered from RankBattleManager. Its rival slot serves the league's fights too. The installed
// modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class ArenaBattleAnswers : virtual public BattleModes {
public:
    RankUserData* userBattleEnemy() const override;
    const RankUserData* userBattleOwnRecord() const override;

protected:
    // The arena's result state was entered.
    void arenaBattleEnded(bool won);
};
