#pragma once
// The effect manager's requests counted while this lives, for the benchmarks that tell a quiet
// frame or hit from one that shows an effect.
#include <cstdint>

#include "battle/flow/EffectManager.h"

namespace benchfx {

class EffectCounts final : public EffectRecorder {
public:
    EffectCounts() { EffectManager::SetRecorder(this); }
    ~EffectCounts() override { EffectManager::SetRecorder(nullptr); }
    EffectCounts(const EffectCounts&) = delete;
    EffectCounts& operator=(const EffectCounts&) = delete;

    void ReadyEffectAsked() override { ++readyEffects; }
    void StateEffectShown() override { ++stateShows; }

    uint64_t readyEffects = 0;
    uint64_t stateShows = 0;
};

}  // namespace benchfx
