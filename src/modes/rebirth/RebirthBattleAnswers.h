#pragma once
// The rebirth duel's part of the battle's questions and hooks (battle/flow/BattleModes.h),
// answered from RebirthManager. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class RebirthBattleAnswers : virtual public BattleModes {
public:
    int32_t rebirthUnitIdx() const override;
    int32_t rebirthHeroId() const override;
    UnitData* rebirthEnemy() const override;

protected:
    // The duel's result state was entered.
    void rebirthBattleEnded(bool won);
};
