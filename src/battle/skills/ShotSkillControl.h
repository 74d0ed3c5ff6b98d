#pragma once
// The deliveries that fly: the aimed projectile, the bouncing one that jumps from unit to unit,
// the one that explodes at its aim point (its follow-up delivers), the piercing ones (straight,
// curved, returning) that reach every unit they pass through, and the arcing bomb that lands on
// a set point. Each carries its command, moves itself by the frame time and goes back to its
// pool through Release. Template components: the class names, tuning values by field name.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/skills/BaseSkillControl.h"
#include "battle/units/ComponentType.h"
#include "engine/Math.h"
#include "engine/Physics.h"

class ComponentController;
class BreakerControl;

// What the projectiles that test breakers themselves keep of their last test.
struct ShotBreakerValues {
    BreakerControl* m_Breaker = nullptr;
    float m_fRayLength = 0.f;
};

// ---- aimed projectile ----
struct ShotSkillValues : ShotBreakerValues {
    float m_nShotSpd = 90.f;
    float m_nHitLength = 4.f;
    bool isGuided = false;
    ComponentController* m_Target = nullptr;
    eng::Vector3 m_shotPos;
    bool m_bIsOut = false;
    eng::Vector3 startPos;
    float moveLen = 0.f;
};

class ShotSkillControl : public DeliveryValues<ShotSkillControl, BaseSkillControl, ShotSkillValues> {
public:
    // Beyond this distance from its launch point a projectile goes.
    static constexpr float kMaxFlight = 300.f;
    // A fast projectile's hit distance is at least this.
    static constexpr float kFastSpeed = 200.f, kFastHitLength = 8.f;

    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    float releaseDelay() const override { return 0.01f; }
    void applyLayout(const eng::TemplateComponent& c) override;
    // Aims at the unit after creation (its centre now, faced).
    void set_Target(ComponentController* unit);
};

// ---- bouncing projectile ----
struct ShotBoundsSkillValues : ShotBreakerValues {
    float m_nShotSpd = 90.f;
    float m_nBoundsSpd = 70.f;
    float m_nHitLength = 4.f;
    int32_t nBoundsCount = 0;
    int32_t MaxBoundsCount = 1;
    ComponentController* m_target = nullptr;
    // The registry's list of the side a bounce may choose from (a live reference).
    const std::vector<std::unique_ptr<ComponentController>>* targetUnitList = nullptr;
    TeamType teamType = TeamType::Monster;
    // Flown at so far; compared, never followed.
    std::vector<const ComponentController*> m_targetList;
};

class ShotBoundsSkillControl : public DeliveryValues<ShotBoundsSkillControl, BaseSkillControl, ShotBoundsSkillValues> {
public:
    static constexpr float kMinHitLength = 4.f;
    static constexpr float kNoBar = 9999.f;

    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void Release() override;
    float releaseDelay() const override { return 0.1f; }
    void applyLayout(const eng::TemplateComponent& c) override;

    void setTarget(ComponentController* unit);
    void setNextTarget();
    // The nearest unvisited candidate to the point, else the last nearer visited one.
    ComponentController* get_NearTargetUnit(const eng::Vector3& point);
};

// ---- exploding projectile ----
struct ShotBombSkillValues : ShotBreakerValues {
    float m_nShotSpd = 90.f;
    float m_nHitLength = 4.f;
    bool isGround = false;
    eng::Vector3 m_shotPos;
    bool m_bIsOut = false;
};

class ShotBombSkillControl : public DeliveryValues<ShotBombSkillControl, BaseSkillControl, ShotBombSkillValues> {
public:
    // Above the feet, so a ground explosion is not buried.
    static constexpr float kGroundLift = 0.02f;

    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// ---- straight piercing projectile ----
struct ShotWideEnterSkillValues {
    float m_nShotSpd = 90.f;
    bool targetCheck = false;
    bool isOneShot = false;
    eng::Vector3 m_shotPos;
    float moveLen = 0.f;
    bool isSend = false;
};

class ShotWideEnterSkillControl : public DeliveryValues<ShotWideEnterSkillControl, BaseSkillControl, ShotWideEnterSkillValues>,
                                  public eng::ContactListener {
public:
    static constexpr float kMaxFlight = 275.f;

    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// ---- curved piercing projectile ----
struct CurceShotSkillValues {
    eng::Vector3 m_startPos, m_midPos, m_endPos;
    bool isOneShot = false;
    float m_nShotSpd = 90.f;
    float moveLen = 0.f;
    bool isSend = false;
};

class CurceShotSkillControl : public DeliveryValues<CurceShotSkillControl, BaseSkillControl, CurceShotSkillValues>,
                              public eng::ContactListener {
public:
    static constexpr float kMaxFlight = 275.f;
    static constexpr float kControlAhead = 100.f, kEndAhead = 30.f;

    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void applyLayout(const eng::TemplateComponent& c) override;
    // Replaces the control point and the end, both at the start's height.
    void setCurveData(const eng::Vector3& mid, const eng::Vector3& end);
};

// ---- returning projectile ----
struct BoomerangSkillValues {
    float m_nTime = 1.f;
    float m_nMoveLen = 125.f;
    eng::Vector3 m_shotPos, m_targetPos, m_movePos;
    float m_nSpeed = 0.f;
    float m_fProgress = 0.f;
    bool returning = false;
};

class BoomerangSkillControl : public DeliveryValues<BoomerangSkillControl, BaseSkillControl, BoomerangSkillValues>,
                              public eng::ContactListener {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// ---- arcing bomb ----
struct FixTimeShotBombSkillValues {
    float m_fMoveTime = 2.f;
    float m_fAddY = 0.f;
    eng::Vector3 m_StartPos, m_MidPos, m_TargetPos;
};

class FixTimeShotBombSkillControl : public DeliveryValues<FixTimeShotBombSkillControl, BaseSkillControl, FixTimeShotBombSkillValues> {
public:
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
    // Starts the arc from here to the landing point, its middle raised by m_fAddY.
    void set_TargetPos(const eng::Vector3& landing);
};
