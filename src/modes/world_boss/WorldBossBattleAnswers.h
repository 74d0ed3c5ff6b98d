#pragma once
// The server world boss's part of the battle's questions (battle/flow/BattleModes.h), answered
// from ServerWorldBossManager. The installed modes (modes/GameBattleModes.cpp) take it in; the
// boss's HUD panel is given its state provider when the library is loaded.
#include "battle/flow/BattleModes.h"

class WorldBossBattleAnswers : virtual public BattleModes {
public:
    const JsonValue* worldBossInfo() const override;
    int32_t worldBossMonIndex() const override;
};
