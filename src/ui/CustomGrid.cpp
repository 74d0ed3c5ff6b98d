/*
 * Places the active children in two steps: first the offset at which a full line and the last line
 * begin, then a walk that counts the place in the line (e) and the line (r).
 */
#include "ui/CustomGrid.h"

#include <vector>

#include "engine/Object.h"

void CustomGrid::Reposition() {
    eng::Object* root = object();
    if (!root) return;
    if (Arrangement != ArrangementEnum::Horizontal && Arrangement != ArrangementEnum::Vertical) return;
    std::vector<eng::Object*> active;
    for (eng::Object* ch : root->children())
        if (ch->activeSelf()) active.push_back(ch);
    const int32_t n = int32_t(active.size());
    if (n == 0) return;

    const bool horizontal = Arrangement == ArrangementEnum::Horizontal;
    const float cell = horizontal ? CellWidth : CellHeight;
    const float h = cell > 0.f ? cell / 2.f : 0.f;
    // The pivot that centres: CenterTop across a horizontal line, LeftCenter down a vertical one.
    const PivotEnum centring = horizontal ? PivotEnum::CenterTop : PivotEnum::LeftCenter;
    float full = 0.f, last = 0.f;
    // Five items, MaxLine 3 and CellWidth 100, centred: full is -100 and last is -50, so the lines
    // sit at x -100, 0, 100 and -50, 50. A pivot meant for the other arrangement leaves both
    // offsets at 0.
    if (Pivot == centring) {
        if (MaxLine < 1) {
            full = -h * float(n - 1);
        } else {
            full = -h * float(MaxLine - 1);
            last = -h * float((n - 1) % MaxLine);
        }
    } else if (Pivot == PivotEnum::LeftTop) {
        full = last = h;
    }
    const int32_t fullLines = MaxLine >= 1 ? n / MaxLine : 0;

    int32_t e = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = MaxLine >= 1 ? i / MaxLine : 0;
        const float offset = (MaxLine < 1 || r < fullLines) ? full : last;
        eng::Transform& t = active[size_t(i)]->transform();
        eng::Vector3 p = t.localPosition();
        if (horizontal) {
            p.x = offset + CellWidth * float(e);
            p.y = -(CellHeight * 0.5f + CellHeight * float(r));
        } else {
            p.y = -(offset + CellHeight * float(e));
            p.x = CellWidth * float(r);
        }
        t.setLocalPosition(p);
        ++e;
        // Below 1, MaxLine never equals e, so the single line runs on.
        if (e == MaxLine) e = 0;
    }
}

// Passing true also shows descendants that were hidden on their own.
void CustomGrid::DeactivateChildren(eng::Object* g, bool a) {
    if (!g) return;
    g->SetActive(a);
    for (eng::Object* ch : g->children()) DeactivateChildren(ch, a);
}
