#pragma once
// The HUD's tap panel: the tap gauge as a bar and "now/maximum", how many attack and heal taps
// the held points pay for, and the button of the chosen special tap skill, grey while the points
// fall short of its cost. The numbers are the tap skills' (BattleModes); the panel shows them and
// forwards the button.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class TapInfoUI : public eng::Component {
public:
    // The tutorial's touch target of the special button.
    static constexpr int kTutoSpSkillBtn = 4;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The icon of the special tap skill chosen for this battle.
    void ReTapInfoUI();
    // Redraws the counts, the bar, the text and the icon's tint from the current values.
    void updateGauge();
    // The special button: the skill in a fighting state with the cost held, or on the tutorial's
    // step on this button.
    void TouchRunSkill();

    int32_t shownGauge() const { return m_nNowTapGauge; }
    int32_t redraws() const { return m_nRedraws; }

    eng::Ref<tk::TouchItem> m_UseSpSkillBtn;
    eng::Ref<tk::Sprite> m_spSkilIcon;
    eng::Ref<tk::TextMesh> m_tapAtkCnt, m_tapHealCnt;
    eng::Ref<tk::ProgressBar> m_tapGauge;
    eng::Ref<tk::TextMesh> m_tapGaugeText;
    int32_t m_nNowTapGauge = 0;

private:
    // What the last redraw showed: a redraw comes only when one of them changes.
    int32_t m_nDrawnHeld = -1, m_nDrawnMax = -1, m_nDrawnShown = -1;
    int32_t m_nRedraws = 0;
};
