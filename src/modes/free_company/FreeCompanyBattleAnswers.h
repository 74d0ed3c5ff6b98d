#pragma once
// The free company's part of the battle's hooks (battle/flow/BattleModes.h), told to
// FreeCompanyManager_2. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class FreeCompanyBattleAnswers : virtual public BattleModes {
public:
    void freeCompanyMapLoaded() override;
};
