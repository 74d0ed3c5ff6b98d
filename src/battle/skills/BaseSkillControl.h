#pragma once
// The base of every skill delivery: the component on a delivery object that carries one skill
// command, runs its per-frame hook, hands the command to units by the lines' target rules, by
// object tags or by an overlap test, stops at enemy breakers and releases itself once. The base
// delivery does nothing of its own each frame; the moving, timed and aimed kinds derive from it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/ComponentType.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class Collider;
class Animation;
class ParticleSystem;
}  // namespace eng
class ComponentController;
class UnitSkillCmdData;
class BreakerControl;
enum class EventLimitType : int32_t;

enum class ColloderType : int32_t {
    None = 0,
    Sphere = 1,
    Box = 2,
};

class BaseSkillControl : public eng::Component {
public:
    BaseSkillControl();
    ~BaseSkillControl() override;

    void Update() override;
    void OnDestroy() override;

    // ---- slot order ----
    // Takes the command; a fixed world position or the round's centre when the resource asks.
    virtual void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd);
    // The control a caster may cancel; none when the delivery ignores cancels.
    virtual BaseSkillControl* getSkillControl();
    virtual void OnUpdate() {}
    // The colliders overlapping the delivery's shape get the command, unless an enemy breaker of a
    // living tower is among them (then the delivery breaks and goes).
    virtual void checkOverlapSendEvent();
    // Once: off the manager's list, the object destroyed.
    virtual void Release();
    virtual void BreakSkill() {}
    // Whether a breaker's touch stops the delivery (not for a rotating laser).
    virtual bool breakable() const { return true; }

    // ---- delivery routes ----
    // Every line by its target condition.
    void sendAllUnit();
    void sendAllTeamUnit(int lineIndex, TeamType team);
    void sendCurrentTarget(int lineIndex);
    void sendSkillEventUnit(int lineIndex, ComponentController* unit);
    void sendSkillEventUnit(int lineIndex, eng::Object* obj);
    // The lines whose target the object's tag matches; true when one was delivered.
    bool sendSkillEventUnit(eng::Object* obj);

    bool bHeroSkill() const { return m_bHeroSkill; }
    bool isDestroy() const { return m_bDestroy; }
    UnitSkillCmdData* command() const { return m_pUnitSkillData.get(); }

    // ---- layout values ----
    eng::Collider* m_pCollider = nullptr;
    std::string linkEffectName;
    float m_nEffRunTime = 0.f;
    float m_nCheckStartTime = 0.f, m_nCheckEndTime = 0.f;
    std::vector<eng::ParticleSystem*> m_particle;
    std::vector<eng::Animation*> m_ani;
    bool m_bWorldPosFixed = false;
    eng::Vector3 m_worldPos;
    bool m_bIgnoreCancel = false;
    bool m_bRoundCenterPos = false;
    EventLimitType m_EvenLimitType{};

    // ---- running values ----
    std::shared_ptr<UnitSkillCmdData> m_pUnitSkillData;
    bool m_bHeroSkill = false;
    eng::Transform* m_Trans = nullptr;
    bool m_bUpdateOn = true;
    bool m_bSend = false;
    float m_nRunTime = 0.f;
    bool m_bInit = false;
    bool m_bDestroy = false;
    float m_nAniSpeed = 1.f;
    ColloderType m_ColliderType = ColloderType::None;
    eng::Vector3 m_colliderPos;
    float m_colliderRadius = 0.f;
    eng::Vector3 m_colliderBoxSize;
    eng::Vector3 m_GizmoCenterPos;
    BreakerControl* tempBreakerCon = nullptr;
};
