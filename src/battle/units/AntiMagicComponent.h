#pragma once
// The anti-magic shield. So far its end and whether it is infinite, which the unit's change list
// reads; the shield's rules come with the shields.
#include <vector>

#include "battle/units/ComponentBase.h"

class AntiMagicComponent : public TimedStatusComponent {
public:
    AntiMagicComponent(ComponentController* owner, float time, bool infinite)
        : TimedStatusComponent(owner, ComponentType::AntiMagicComponent, time), isInfinite(infinite) {}

    bool IsInfinite() const { return isInfinite; }
    void destroy() override {}
    // A refresh of the shield for the time (permanent with the flag): so far the refreshes asked
    // are kept and the permanent flag taken; the time rules come with the shields.
    void update_Shild(float time, bool permanent) {
        refreshes.push_back({time, permanent});
        if (permanent) isInfinite = true;
    }
    struct Refresh {
        float time;
        bool permanent;
    };
    std::vector<Refresh> refreshes;
    // Shield removal (counted until the shields land).
    void updateRemoveShield() { ++shieldRemovals; }
    int shieldRemovals = 0;

    bool isInfinite = false;

protected:
    bool expired() const override { return !isInfinite && TimedStatusComponent::expired(); }
};
