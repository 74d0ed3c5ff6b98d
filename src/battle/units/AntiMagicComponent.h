#pragma once
// The anti-magic shield: crowd control and displacement are resisted while it holds. A finite one
// runs out; an infinite one (from the passive skills) lasts until round start, which ends both.
#include "battle/units/ShieldComponents.h"

class AntiMagicComponent : public TimedShieldComponent {
public:
    // A finite shield starts with the time when it is above 0, else 0.
    AntiMagicComponent(ComponentController* owner, float time, bool infinite);

    bool IsInfinite() const { return isInfinite; }
    bool isEndAntiMagic() const { return m_State == CompState::End; }
    // Nothing for an infinite shield; otherwise the flag is taken, and a longer time replaces the
    // end time and brings an ended shield back to Init.
    void update_Shild(float time, bool infinite);
    // A finite shield ends; an infinite one stays.
    void updateRemoveShield();

    bool isInfinite = false;

protected:
    void startEffect() override;
    bool finite() const override { return !isInfinite; }
};
