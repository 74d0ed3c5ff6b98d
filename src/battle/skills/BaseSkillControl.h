#pragma once
// The base of every skill delivery: the component on a delivery object that carries one skill
// command, runs its per-frame hook, hands the command to units by the lines' target rules, by
// object tags or by an overlap test, stops at enemy breakers and releases itself once. The base
// delivery does nothing of its own each frame; the moving, timed and aimed kinds derive from it.
//
// Deliveries are pooled per resource by the skill manager: a released one goes back to its pool
// (after its class's delay) and the next use of the resource takes it again. Its values go back to
// what the resource made (see DeliveryValues) and every handle taken to it before reads as gone.
// A delivery class keeps all its fields, tuning and running, in a plain values struct and derives
// through DeliveryValues<Self, Base, Values>; it reads its tuning values from its template component in
// applyLayout and registers that component with a DeliveryTemplate<T> (docs/architecture.md).
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/units/ComponentType.h"
#include "engine/Bundles.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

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

// Every value of the base delivery; a pooled delivery gets them back from the copy taken when the
// resource made it.
struct BaseSkillValues {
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

class BaseSkillControl : public eng::Component, public BaseSkillValues {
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
    // Once: off the manager's live list, back to its pool after releaseDelay().
    virtual void Release();
    virtual void BreakSkill() {}
    // Whether a breaker's touch stops the delivery (not for a rotating laser).
    virtual bool breakable() const { return true; }
    // Seconds from Release to the object going back to its pool (0: at the end of the frame).
    virtual float releaseDelay() const { return 0.f; }

    // ---- delivery routes ----
    // Every line by its target condition.
    void sendAllUnit();
    void sendAllTeamUnit(int lineIndex, TeamType team);
    void sendCurrentTarget(int lineIndex);
    void sendSkillEventUnit(int lineIndex, ComponentController* unit);
    void sendSkillEventUnit(int lineIndex, eng::Object* obj);
    // The lines whose target the object's tag matches; true when one was delivered.
    bool sendSkillEventUnit(eng::Object* obj);
    // Reseeds the shared generator with the command's seed (traced), for the random-area kinds.
    void reseedRandom(int32_t seed);

    bool bHeroSkill() const { return m_bHeroSkill; }
    bool isDestroy() const { return m_bDestroy; }
    UnitSkillCmdData* command() const { return m_pUnitSkillData.get(); }
    // The serial the manager gave this use of the object (trace lines name a delivery by it).
    int64_t deliveryId() const { return m_nDeliveryId; }

    // ---- resource values ----
    // Reads the tuning values of the class from its template component; a missing value keeps
    // the default. Subclasses read their own after the base's.
    virtual void applyLayout(const eng::TemplateComponent& c);
    // The copy of every value a pooled object returns to: taken once, when the resource made the
    // object; given back when it goes back to its pool.
    virtual void saveValues() { m_savedBase = static_cast<const BaseSkillValues&>(*this); }
    virtual void restoreValues() { static_cast<BaseSkillValues&>(*this) = m_savedBase; }
    // Whether restoreValues gives back every value of the object's own class: only such objects
    // go back to a pool; any other is destroyed when released, as an unpooled object would be.
    virtual bool restoresAllValues() const { return typeid(*this) == typeid(BaseSkillControl); }

private:
    friend class SkillManager;
    BaseSkillValues m_savedBase;
    void* m_pPool = nullptr;  // the manager's pool of the resource that made this object
    int64_t m_nDeliveryId = 0;
};

// A delivery class over its base and its own values struct: the values are saved and restored
// with the base's, so a pooled object starts each use as its resource made it.
//   class ShotSkillControl : public DeliveryValues<ShotSkillControl, BaseSkillControl, ShotSkillValues>
template <class Self, class Base, class Values>
class DeliveryValues : public Base, public Values {
public:
    bool restoresAllValues() const override { return typeid(*this) == typeid(Self); }
    void saveValues() override {
        Base::saveValues();
        m_savedValues = static_cast<const Values&>(*this);
    }
    void restoreValues() override {
        Base::restoreValues();
        static_cast<Values&>(*this) = m_savedValues;
    }

private:
    Values m_savedValues{};
};

// Registers the template component `type` of a delivery class: the component is added to the
// object and reads its tuning values (applyLayout). One static instance per class.
template <class T>
struct DeliveryTemplate {
    explicit DeliveryTemplate(const char* type) {
        eng::RegisterTemplateComponent(type, [](eng::Object* obj, const eng::TemplateComponent& c,
                                                const std::shared_ptr<eng::AssetBundle>&) {
            obj->AddComponent<T>()->applyLayout(c);
        });
    }
};
