#pragma once
// The view script on a unit's model. So far its anchors, as the model's content sets them; the
// gauge, the camera-facing bar and the skill-event entry come with the unit view.
#include "engine/Component.h"

namespace eng {
class Transform;
}
class ComponentController;

class UnitEventHandler : public eng::Component {
public:
    eng::Transform* hpBarTransform = nullptr;
    // The first object named "Damage_Eff" in the model (its own object first), found on Awake.
    eng::Transform* damageEffTrans = nullptr;
    eng::Transform* centerEffTrans = nullptr;
    bool m_bHpHide = false;
    eng::Transform* groundTrans = nullptr;
    eng::Transform* DamageTextTrans = nullptr;

    void Awake() override;
};
