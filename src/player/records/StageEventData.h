#pragma once
// The gold and exp bonus events of the stage being played, read by the result and sweep screens.
#include <cstdint>

#include "data/wire/Json.h"

class StageEventData {
public:
    StageEventData() = default;

    void init();
    // Reads "BufLst" (bonus in hundredths of a percent) and "BufEvtLst" (1 = event runs) of a stage
    // start or sweep reply; everything not in the reply is cleared.
    void set_StageEventData(const JsonValue& reply);

    int32_t AddGoldPer = 0;
    int32_t AddExpPer = 0;
    bool bAddGoldEvent = false;
    bool bAddExpEvent = false;
};
