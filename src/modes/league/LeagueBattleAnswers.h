#pragma once
// The league's part of the battle's hooks (battle/flow/BattleModes.h), told to
// ColosseumOfBloodManager; its rival is read through the arena's slot (ArenaBattleAnswers). The
// installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class LeagueBattleAnswers : virtual public BattleModes {
protected:
    // The league's result state was entered.
    void leagueBattleEnded(bool won);
};
