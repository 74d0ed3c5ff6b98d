#pragma once
// Data a raid boss model carries in its content: the effects that go with its appearance clip.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class RaidBossData : public eng::Component {
public:
    bool AppearanceEventOn = false;
    // When each effect starts, in frames of the appearance clip.
    std::vector<int> AppearanceEventTime;
    // Effect resources under "Effect/".
    std::vector<std::string> AppearanceEventName;
    // World positions of the effects.
    std::vector<eng::Vector3> AppearancePos;
};
