#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"

// The battle effect service. So far it holds the focus light texture of the toon look; effects,
// floating numbers and texts come with the battle presentation.
class EffectManager {
public:
    static EffectManager& instance();

    eng::TexturePtr focusShaderLightTexture;

    void reset() { focusShaderLightTexture.reset(); }

    // ---- application shell (stand-in until the effects land) ----
    // The lobby touch effect "UI_Touch" at a world point; recorded.
    void showTocuchEffect(float x, float y, float z) { touchEffects.push_back({x, y, z}); }
    std::vector<eng::Vector3> touchEffects;
};
