#pragma once
// The view script on a unit's model: the anchors where effects, the HP bar and damage numbers
// appear (set by the model's content), the HP gauge it makes on first use and keeps facing the
// camera, and the entry through which skill effects reach the unit. It lives with the pooled
// model, so a gauge once made is shown again by the next unit on the model.
#include <array>
#include <cstdint>
#include <functional>

#include "data/rows/UnitEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class Transform;
}
class ComponentController;
class UnitSkillCmdData;
class HpGaugeCon;

// Which kinds of effect line a skill event lets through (the dispatch reads it).
enum class EventLimitType : int32_t {
    None = 0,
    OnlyDamage = 1,
    OnlyDot = 2,
};

class UnitEventHandler : public eng::Component {
public:
    // The two a frame reads, next to the fields the frame checks.
    bool m_bHpHide = false;
    eng::Transform* hpBarTransform = nullptr;
    // The first object named "Damage_Eff" in the model (its own object first), found on Awake.
    eng::Transform* damageEffTrans = nullptr;
    eng::Transform* centerEffTrans = nullptr;
    eng::Transform* groundTrans = nullptr;
    HpGaugeCon* m_HpGaugeCon = nullptr;
    eng::Transform* DamageTextTrans = nullptr;

    void Awake() override;
    // Turns the bar to the main camera while the gauge is shown.
    void Update() override;

    using OnSkillEventDel = std::function<void(UnitSkillCmdData* cmd, int lineIndex, EventLimitType limit)>;
    // Where skill effects reaching the model are handed on.
    void setEventDel(OnSkillEventDel del) { m_eventDel = std::move(del); }
    // Ignored before the unit has been set up.
    void addSkillEvent(UnitSkillCmdData* cmd, int lineIndex, EventLimitType limit = EventLimitType::None) {
        if (m_eventDel) m_eventDel(cmd, lineIndex, limit);
    }

    // The gauge made or shown, then set up for the unit (team Hero when bHero).
    void initHp(bool bHero, AttackType attackType, TribeType tribeType, int32_t maxHp);
    // Shows an existing gauge; otherwise makes it under the HP-bar anchor.
    void make_HpGauge();
    void init_BuffIconCon(ComponentController* unit);
    void upDateHp(int32_t now);
    void setShildHpBar(bool on, int32_t maxShield);
    void upDateShieldHp(int32_t now);
    // Acts only on a change.
    void hpHide(bool hide);
    // The mark of a unit a challenge-tower mode targets, under the HP-bar anchor.
    void initChallengeTowerTarget();

    // How often the gauge object was hidden and shown (test support).
    int hideCount = 0, showCount = 0;

private:
    // Whether the bar still faces `camera` as it was last turned: the camera's turn as it was, and
    // the bar's world turn as it read right after (the transform keeps it until a turn at or above
    // the bar, so a walker that only moves costs one read).
    bool StillFaces(const eng::Quaternion& camera) const;
    void RememberFacing(const eng::Quaternion& camera);

    OnSkillEventDel m_eventDel;
    bool m_facingKnown = false;
    eng::Quaternion m_facingCamera;
    eng::Quaternion m_facingWorld;
};
