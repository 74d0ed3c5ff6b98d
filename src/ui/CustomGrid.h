#pragma once
// Arranges the active direct children of its object in cells of a fixed size, line by line:
// Horizontal fills lines left to right (MaxLine items a line), Vertical fills columns top to
// bottom. LeftTop starts at the origin's corner, CenterTop (Horizontal) or LeftCenter (Vertical)
// centres every full line on the origin and the last, partial line on its own length. The owner
// calls Reposition after adding, removing or hiding children; inactive children keep their places.
#include <cstdint>

#include "engine/Component.h"

namespace eng {
class Object;
}

class CustomGrid : public eng::Component {
public:
    enum class ArrangementEnum : int32_t { Horizontal = 0, Vertical = 1 };
    enum class PivotEnum : int32_t { LeftTop = 0, CenterTop = 1, LeftCenter = 2 };

    ArrangementEnum Arrangement = ArrangementEnum::Horizontal;
    PivotEnum Pivot = PivotEnum::LeftTop;
    float CellWidth = 0.f;
    float CellHeight = 0.f;
    // Items per line; below 1 a single unbounded line.
    int32_t MaxLine = 0;

    void Reposition();
    // Sets the active flag of g and of all its descendants.
    void DeactivateChildren(eng::Object* g, bool a);
};
