#pragma once
#include "engine/Component.h"

namespace eng {
class Transform;
}

// The wing decoration of a hero model: the wing effect made under its node, on the interface
// layer for a model shown in a screen.
class WingDecoCon : public eng::Component {
public:
    static constexpr const char* kWingEffectPath = "Effect/Etc/Wing_Effect";

    eng::Transform* m_WingTr = nullptr;

    void init_Wing(bool bGUI);

    int initCount() const { return m_initCount; }
    bool onInterfaceLayer() const { return m_bGUI; }

private:
    int m_initCount = 0;
    bool m_bGUI = false;
};
