#pragma once
#include "engine/Component.h"

// The wing decoration of a hero model. For now it records that the wing effect was asked for and
// on which layer; building the effect under its node comes with the battle presentation.
class WingDecoCon : public eng::Component {
public:
    void init_Wing(bool bGUI) {
        ++m_initCount;
        m_bGUI = bGUI;
    }

    int initCount() const { return m_initCount; }
    bool onInterfaceLayer() const { return m_bGUI; }

private:
    int m_initCount = 0;
    bool m_bGUI = false;
};
