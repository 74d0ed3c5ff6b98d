#pragma once
// The anti-magic shield. So far its end and whether it is infinite, which the unit's change list
// reads; the shield's rules come with the shields.
#include "battle/units/ComponentBase.h"

class AntiMagicComponent : public TimedStatusComponent {
public:
    AntiMagicComponent(ComponentController* owner, float time, bool infinite)
        : TimedStatusComponent(owner, ComponentType::AntiMagicComponent, time), isInfinite(infinite) {}

    bool IsInfinite() const { return isInfinite; }
    void destroy() override {}

    bool isInfinite = false;

protected:
    bool expired() const override { return !isInfinite && TimedStatusComponent::expired(); }
};
