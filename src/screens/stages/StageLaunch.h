#pragma once
// The stage start reply's hand-over to the battle's wave store: the records under "WvLst" go to
// the stage waves (the daily dungeon's all timed). Answers whether the loaded waves hold a
// counter-attack boss, which decides the loading state.
#include "data/DungeonType.h"
#include "data/wire/Json.h"

class StageLaunch {
public:
    static bool LoadWaves(DungeonType type, const JsonValue& reply);
};
