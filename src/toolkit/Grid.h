#pragma once
// Lays its children out in cells: left to right, then top to bottom after `maxPerLine` cells
// (0: one line) for Horizontal, the transposed order for Vertical. Inactive children take no
// cell when hideInactive is set.
#include "engine/Component.h"

namespace tk {

class Grid : public eng::Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 100.f;
    float cellHeight = 100.f;
    int maxPerLine = 0;
    bool hideInactive = true;

    // Returns the number of children placed.
    int Reposition();
};

}  // namespace tk
