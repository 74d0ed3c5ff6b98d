#pragma once
// The automatic stage retry widget, placed in the screen manager's layout. For now it records the
// back-key question it is asked to show.
#include "data/DungeonType.h"
#include "engine/Component.h"

class AutoRetryUI : public eng::Component {
public:
    void AutoBtnUI() { ++m_askCount; }
    int askCount() const { return m_askCount; }

    // ---- what the screen manager's retry switches use (the shown count is recorded) ----
    // The dungeon type whose retry limit the widget shows.
    DungeonType nowDungeonType = DungeonType::Normal;
    // Shows the count and the limit again.
    void set_AutoRetryCount() { ++m_countRefreshes; }
    int countRefreshes() const { return m_countRefreshes; }
    // ---- end of the retry switches' block ----

private:
    int m_askCount = 0;
    int m_countRefreshes = 0;
};
