#pragma once
// The battle HUD facade, placed in the screen manager's layout. For now it counts the removals of
// the selected-monster marker.
#include "engine/Component.h"

class GameUIControl : public eng::Component {
public:
    void removeUnitIcon() { ++m_removeCount; }
    int removeCount() const { return m_removeCount; }

private:
    int m_removeCount = 0;
};
