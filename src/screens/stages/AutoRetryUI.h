#pragma once
// The automatic stage retry widget, placed in the screen manager's layout. For now it records the
// back-key question it is asked to show.
#include "engine/Component.h"

class AutoRetryUI : public eng::Component {
public:
    void AutoBtnUI() { ++m_askCount; }
    int askCount() const { return m_askCount; }

private:
    int m_askCount = 0;
};
