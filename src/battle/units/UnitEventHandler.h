#pragma once
// The view script on a unit's model. So far its anchors, as the model's content sets them; the
// gauge, the camera-facing bar and the skill-event entry come with the unit view.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/rows/UnitEnums.h"
#include "engine/Component.h"

namespace eng {
class Transform;
}
class ComponentController;
class UnitSkillCmdData;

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

    using SkillEventDel = std::function<void(UnitSkillCmdData* cmd, int lineIndex)>;
    // Where skill effects reaching the model are handed on.
    void setEventDel(SkillEventDel del) { m_eventDel = std::move(del); }
    void addSkillEvent(UnitSkillCmdData* cmd, int lineIndex) {
        if (m_eventDel) m_eventDel(cmd, lineIndex);
    }

    // The HP gauge set up for the unit; recorded until the gauge comes.
    struct HpInit {
        bool bHero;
        AttackType attackType;
        TribeType tribeType;
        int32_t maxHp;
    };
    void initHp(bool bHero, AttackType attackType, TribeType tribeType, int32_t maxHp) {
        hpInits.push_back({bHero, attackType, tribeType, maxHp});
    }
    void init_BuffIconCon(ComponentController* unit) { buffIconUnit = unit; }
    std::vector<HpInit> hpInits;
    ComponentController* buffIconUnit = nullptr;

private:
    SkillEventDel m_eventDel;
};
