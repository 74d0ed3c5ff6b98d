#pragma once
#include "engine/Render.h"

// The battle effect service. So far it holds the focus light texture of the toon look; effects,
// floating numbers and texts come with the battle presentation.
class EffectManager {
public:
    static EffectManager& instance();

    eng::TexturePtr focusShaderLightTexture;

    void reset() { focusShaderLightTexture.reset(); }
};
