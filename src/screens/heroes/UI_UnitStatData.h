#pragma once
// The stats tab of the hero main screen: level, battle power, experience bar and twenty stat lines,
// each with its green difference from what the hero's default primary stats alone would give.
// Refresh recomputes the hero on its own (no passives, combinations, tribe, guild, team skills or
// stage power-up), so the power shown here is that plain one, not a party screen's.
#include <array>
#include <string>

#include "data/rows/StatType.h"
#include "engine/Ref.h"
#include "screens/heroes/UI_UnitMainBase.h"

namespace tk {
class ProgressBar;
class TextMesh;
}
class TextLabel;
class UnitData;

class UI_UnitStatData : public UI_UnitMainBase {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_UnitStatData";

    void Awake() override;
    void Initialize(Delegate_Void refresh) override;
    void Refresh() override;

    // The green bonus text of a primary (0..3) or special (4..8) line, and of a combat line.
    std::string get_Stat(int index) const;
    std::string get_Stat(StatType type) const;

    UnitData* m_Data = nullptr;
    Delegate_Void refreshDel;
    std::string resizeText;

    eng::Ref<tk::TextMesh> m_UnitLv;
    eng::Ref<tk::TextMesh> m_UnitPower;
    eng::Ref<tk::ProgressBar> m_UnitExpBar;
    eng::Ref<tk::TextMesh> m_UnitExpText;
    std::array<eng::Ref<tk::TextMesh>, 4> m_BasicOptionName{};
    std::array<eng::Ref<tk::TextMesh>, 4> m_BasicOptionValue{};
    std::array<eng::Ref<TextLabel>, 8> m_LeftOptionName{};
    std::array<eng::Ref<tk::TextMesh>, 8> m_LeftOptionValue{};
    std::array<eng::Ref<TextLabel>, 8> m_RightOptionName{};
    std::array<eng::Ref<tk::TextMesh>, 8> m_RightOptionValue{};
    eng::Ref<eng::Object> m_goInvenBtn;

    static constexpr int kWrapFontSize = 16;

private:
    void setNames();
};

// The tab's layout, where nothing holds its path yet.
void RegisterUnitStatDataLayout();
