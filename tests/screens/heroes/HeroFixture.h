#pragma once
// The widget fixture with the hero screens' layouts and the stat names their lines use.
#include <utility>
#include <vector>

#include "screens/heroes/UI_UnitMain.h"
#include "ui/widgets/WidgetFixture.h"

class HeroParts : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        RegisterHeroLayouts();
        for (auto [index, name] : std::vector<std::pair<int, const char*>>{
                 {1, "Attack"}, {2, "Magic"}, {3, "Defence"}, {4, "Resist"}, {7, "Crit"}, {9, "Dodge"}, {10, "Evade"}})
            TextData::StatTypeText.set(index, name);
    }
};
