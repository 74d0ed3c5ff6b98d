#pragma once
// The fifteen-unit arena's part of the battle's questions and hooks (battle/flow/BattleModes.h),
// answered from RankBattle15Manager. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class Arena15BattleAnswers : virtual public BattleModes {
public:
    RankBattle15_UserData* rank15Record(bool enemy) const override;
    eng::Object* rank15RoundEnded(int32_t round, bool won, eng::Object* hud) override;

protected:
    // The fifteen-unit arena's result state was entered.
    void arena15BattleEnded();
};
