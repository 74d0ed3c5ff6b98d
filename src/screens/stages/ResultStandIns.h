#pragma once
// Widgets of the result screens whose full form comes later, kept to what the screens call:
// the hero icon of the clear result (the hero it shows and the experience it was handed).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "engine/Component.h"
#include "ui/screens/ScreenLayouts.h"

class UnitData;

// Registers the layouts "UI_RH/ResultUI/StageClear_IconObj", the card gamble's and the damage
// ranking's unless layouts are registered there already.
void RegisterResultWidgetLayouts();

class StageClear_IconObj : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/StageClear_IconObj";

    // The hero shown (its table id on the "Name" label); with `showExp` the experience bar shows.
    void set_Data(const UnitData* hero, bool showExp);
    // The hero's experience after the clear, as the reply gave it.
    void testExpIncrease(int32_t newExp);
    void Release() { m_released = true; }

    int32_t tableID() const { return m_tableID; }
    bool showExp() const { return m_showExp; }
    std::optional<int32_t> newExp() const { return m_newExp; }
    bool released() const { return m_released; }

private:
    int32_t m_tableID = 0;
    bool m_showExp = false;
    std::optional<int32_t> m_newExp;
    bool m_released = false;
};
