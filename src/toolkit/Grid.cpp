/*
 * Gives each placed child the next cell in child order, with rows going down from y 0 and z kept.
 */
#include "toolkit/Grid.h"

#include "engine/Object.h"

namespace tk {

int Grid::Reposition() {
    if (!object()) return 0;
    int i = 0;
    for (eng::Object* ch : object()->children()) {
        if (hideInactive && !ch->activeSelf()) continue;
        int col = i, row = 0;
        if (maxPerLine > 0) {
            col = i % maxPerLine;
            row = i / maxPerLine;
        }
        // With maxPerLine 3, index 5 is column 2, row 1; Vertical makes it column 1, row 2.
        if (arrangement == Arrangement::Vertical) {
            const int t = col;
            col = row;
            row = t;
        }
        eng::Vector3 p = ch->transform().localPosition();
        p.x = float(col) * cellWidth;
        p.y = -float(row) * cellHeight;
        ch->transform().setLocalPosition(p);
        ++i;
    }
    return i;
}

}  // namespace tk
