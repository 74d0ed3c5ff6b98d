#pragma once
// The capture dungeon's paid count reset, which both stage screens offer: its price at the
// player's VIP level and the reply that updates the account.
#include <cstdint>
#include <functional>

#include "data/wire/Json.h"
#include "ui/PopUpManager.h"

namespace stageui {

int32_t CaptureResetPrice();
void ApplyCaptureCountReset(const JsonValue& data);
// With no entries left: stops auto-retry, then refuses by VIP level (VIP guide), by resets used
// up (VIP guide, or the alert at the top VIP level), or asks the Yes/No question whose answer
// goes to `answer`.
void OfferCaptureReset(std::function<void(PopResult, const PopupParam&)> answer);
// After a Yes: sends RsOcptCnt when the player holds the price (else the not-enough popup).
void SendCaptureReset(std::function<void(const JsonValue&)> done);

}  // namespace stageui
