#pragma once
// The extra ready effects of a spawn animation: each starts once, at its frame of the model's
// spawn settings, while the unit plays SPAWN; the component leaves when the unit does.
#include <vector>

#include "battle/units/ComponentBase.h"

class AddReadyEff;

class SpawnComponent : public ComponentBase {
public:
    SpawnComponent(ComponentController* owner, const AddReadyEff* settings);

    void Update() override;
    void init() override;
    void destroy() override {}
    void InitRound() override;

    // ---- fields, in the game's order ----
    std::vector<float> addReadyEffectTime;
    std::vector<bool> useAddReadyEffect;
    float EffectFrameTime = 0.f;
    const AddReadyEff* m_pAddReadyEff;

private:
    void end();
};
