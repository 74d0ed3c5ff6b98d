#pragma once
// Analytics hub. For now it records the screen views it is told of.
#include <vector>

#include "ui/UI_InfoType.h"

class ThirdPartyManager {
public:
    static ThirdPartyManager& instance();
    void setUserView(UI_InfoType view) { m_views.push_back(view); }
    const std::vector<UI_InfoType>& views() const { return m_views; }
    void reset() { m_views.clear(); }

private:
    std::vector<UI_InfoType> m_views;
};
