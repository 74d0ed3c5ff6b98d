#pragma once
// Data a raid boss model carries in its content: the effects that go with its appearance clip,
// where its damage numbers rise, and its alternative look.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace eng {
class Transform;
}

class RaidBossData : public eng::Component {
public:
    bool AppearanceEventOn = false;
    // When each effect starts, in frames of the appearance clip.
    std::vector<int> AppearanceEventTime;
    // Effect resources under "Effect/".
    std::vector<std::string> AppearanceEventName;
    // World positions of the effects.
    std::vector<eng::Vector3> AppearancePos;
    // Where the battle camera stands while the boss's round is fought; none keeps the map's.
    eng::Transform* CameraTrans = nullptr;
    // Where damage numbers rise; none to use the damage-effect anchor.
    eng::Transform* DamageTextTrans = nullptr;
    // The texture of the boss's alternative look.
    eng::TexturePtr JinTexture;
};
