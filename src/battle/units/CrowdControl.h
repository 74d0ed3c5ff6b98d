#pragma once
// Crowd control: the timed components that take a unit's actions away (stun with airborne and
// frozen, fear and charm, silence, blind, taunt) and the base of the forced moves (push, grab).
//
// Each is made by its entry point on the unit, joins the map through the deferred change list,
// raises the unit's skill and move blocks in `init` (its constructor) and lowers them in
// `destroy`, which runs when its removal is carried out; so the blocks stay balanced however the
// component ends (time up, round start, cleanse, replaced by a newcomer of its type).
#include <cstdint>

#include "battle/units/ComponentBase.h"
#include "battle/units/StatusEnums.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Math.h"
#include "engine/Navigation.h"

namespace eng {
class Object;
class Transform;
class CharacterController;
}  // namespace eng

enum class InterruptType : int32_t {
    None = 0,
    Push = 1,
    Grab = 2,
    Binding = 3,
    KnockBack = 4,
};

// What the control components share: the effect they show, pause, and ending by queuing their
// own removal.
class ControlComponent : public ComponentBase {
public:
    explicit ControlComponent(ComponentController* owner) : ComponentBase(owner) {}

    void InitRound() override { set_Destroy(); }
    void cleanUnit() override { set_Destroy(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }
    // Queues the removal of this component (only while it is the one in the map), ends its effect
    // and sets End; nothing once ended.
    virtual void set_Destroy();

    eng::Object* m_EffectObj = nullptr;

protected:
    // The effect of a command kind over the head or on the ground, replacing a shown one.
    void showEffect(SkillCommandType type, UnitEffPos pos);
    void destroyEffect();
    // Sets the state, or the state a pause will return to while paused.
    void setRunState(CompState state);
    // Raised in init, lowered in destroy.
    void raiseBlocks(bool skill, bool move);
    void lowerBlocks();
    // The begin and end of the control in the battle trace.
    void traceBegin(int32_t kind) const;
    void traceEnd(int32_t kind) const;

    bool m_bSkillBlock = false;
    bool m_bMoveBlock = false;
};

class StunComponent : public ControlComponent {
public:
    static constexpr float jump_speed = 0.25f;
    static constexpr float jump_accell = 0.01f;

    // A stun of the kind for the seconds (airborne keeps the stun time at 0).
    StunComponent(ComponentController* owner, SkillCommandType type, float seconds);

    void Update() override;
    void init() override;
    void destroy() override;
    // Airborne keeps the stun while the unit is in the air.
    void cleanUnit() override;
    void set_Destroy() override;

    void applyCommand(SkillCommandType type, float seconds);
    void setJumpState(int32_t phase);
    void JumpProcess();

    float m_fStunEndTime = 0.f;
    int32_t m_nAirDirection = 0;
    SkillCommandType m_cmdType = SkillCommandType::Not;
    eng::Transform* m_unitTrans = nullptr;
    eng::Vector3 m_airPos;
    float gravity = 0.f;

private:
    void findLiftedChild();
    void placeChild();
};

// Fear and charm share one type, so a unit carries at most one of them.
class MezComponent : public ControlComponent {
public:
    MezComponent(ComponentController* owner, MezType type, float seconds);

    void init() override;
    void destroy() override;
    // The longer of the time left and the given seconds.
    void reset_EndTime(float seconds);

    MezType mezType() const { return m_MezType; }

    MezType m_MezType;
    float m_fEndTime;

protected:
    // The first update: the effect and the kind's start; false when the unit is not alive.
    bool start();
};

class FearComponent : public MezComponent {
public:
    FearComponent(ComponentController* owner, float seconds);
    void Update() override;
    void init() override;
    void destroy() override;

    static constexpr float kFlightEvery = 0.5f;
    static constexpr float kFlightRange = 10.f;
    static constexpr float kFlightSnap = 1.f;
    static constexpr float kFlightSpeed = 20.f;

    float m_nPosTime = 0.f;
    eng::Vector3 movePos;
    eng::NavMeshHit hit;
};

class CharmComponent : public MezComponent {
public:
    CharmComponent(ComponentController* owner, float seconds);
    void Update() override;
};

class SilenceComponent : public ControlComponent {
public:
    SilenceComponent(ComponentController* owner, float seconds);
    void Update() override;
    void init() override;
    void destroy() override;
    // The longer of the time left and the given seconds.
    void update_Time(float seconds);

    float m_fEndTime;
};

// Normal attacks made while blind always miss; nothing is blocked.
class BlindComponent : public ControlComponent {
public:
    BlindComponent(ComponentController* owner, float seconds);
    void Update() override;
    void init() override;
    void destroy() override;
    void reset_EndTime(float seconds);

    float m_fEndTime;
};

// Taunt: the AI attacks the taunting unit until the time is up or the taunter falls.
class AngryComponent : public ControlComponent {
public:
    AngryComponent(ComponentController* owner, ComponentController* taunter, float seconds);
    void Update() override;
    void init() override;
    void destroy() override;
    // Time and taunter replaced, started again.
    void update_Angry(ComponentController* taunter, float seconds);

    ComponentController* targetUnit() const { return m_TargetUnit; }

    float m_fEndTime = 0.f;
    ComponentController* m_TargetUnit = nullptr;
};

// The base of the forced moves: navigation off and the special attack move dropped while moved.
class InterruptComponent : public ControlComponent {
public:
    explicit InterruptComponent(ComponentController* owner);
    void init() override;
    void destroy() override;
    // The moves end themselves at round start.
    void InitRound() override {}
    // Cleansing does not end a forced move.
    void cleanUnit() override {}

    InterruptType interruptType() const { return m_InterruptType; }

    float m_fRunTime = 0.f;
    float m_fEndtime = 0.f;
    eng::Vector3 m_MoveTargetPos;
    eng::Vector3 m_StartPos;
    eng::Object* obj = nullptr;
    eng::Transform* objTr = nullptr;
    InterruptType m_InterruptType = InterruptType::None;
    eng::CharacterController* m_Character = nullptr;
    float m_nStunBindTime = 0.f;
    bool m_bIsEndStun = false;
};

// Pushed away from a point (or along a given direction) for at most half a second, slowing down;
// a push that ends in a stun stuns however it ends, a round start included.
class PushComponent : public InterruptComponent {
public:
    PushComponent(ComponentController* owner, float stunTime, float powerPer, const eng::Vector3& pushPos,
                  bool isEndStun, const eng::Vector3& pushDir);
    void Update() override;
    void InitRound() override { set_Destroy(); }
    void set_Destroy() override;

    float m_fPushTime = 0.5f;
    float m_fPushPower = 250.f;
    eng::Transform* m_ObjTr = nullptr;
    eng::Vector3 m_movePos;
    eng::Vector3 m_PushPos;
    eng::Vector3 m_vDir;

private:
    eng::NavMeshHit m_hit;
};

// Pulled to a point within 0.2 s, then stunned, bound or knocked back by the kind.
class GrabComponent : public InterruptComponent {
public:
    GrabComponent(ComponentController* owner, const eng::Vector3& targetPos, float time, SkillCommandType cmdType,
                  int32_t skillID);
    void Update() override;
    void InitRound() override { set_Destroy(); }
    void set_Destroy() override;

    SkillCommandType m_cmdType;
    eng::Vector3 m_movePos;
    int32_t m_nSkillID;
    eng::Vector3 m_vKnockBackDir;

private:
    eng::NavMeshHit m_hit;
};

