#pragma once
// The capture dungeon's paid count reset, which both stage screens offer: its price at the
// player's VIP level and the reply that updates the account.
#include <cstdint>

#include "data/wire/Json.h"

namespace stageui {

int32_t CaptureResetPrice();
void ApplyCaptureCountReset(const JsonValue& data);

}  // namespace stageui
