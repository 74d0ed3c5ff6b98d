#pragma once
// Widgets of the result screens whose full form comes later, kept to what the screens call:
// the hero icon of the clear result (the hero it shows and the experience it was handed) and the
// card gamble panel, which for now ends at once, lost unless its winnings were set.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "engine/Component.h"
#include "ui/screens/ScreenLayouts.h"

class UnitData;

// Registers the layouts "UI_RH/ResultUI/StageClear_IconObj" and "UI_RH/ResultUI/Result_Gamble"
// unless layouts are registered there already.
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

class Result_Gamble : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/Result_Gamble";
    // Called once when the panel has closed: the items won, or none (lost, or its request failed).
    using ResultDel = std::function<void(std::optional<std::vector<GetItemData>>)>;

    void set_ResultDel(ResultDel del) { m_del = std::move(del); }
    void set_BossItem(const GetItemData& item) { m_item = item; }
    // Starts the panel. It ends on the next frame and removes itself: as a lost gamble, or as a
    // collected run when winnings were set.
    void Init() { m_started = true; }
    void Update() override;
    // Settable until the gamble itself is played here: the items a collected run grants. They
    // are kept in the offer's record (GameData::GambleData) and handed on when the panel closes.
    void set_Winnings(std::vector<GetItemData> items) { m_winnings = std::move(items); }

    const std::optional<GetItemData>& bossItem() const { return m_item; }

private:
    ResultDel m_del;
    std::optional<GetItemData> m_item;
    std::optional<std::vector<GetItemData>> m_winnings;
    bool m_started = false;
};
