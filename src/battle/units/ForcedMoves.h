#pragma once
// The forced moves that are not interrupts: the knock-back every unit carries from its
// construction, and the swamp monster's hold on its victim. Push and grab share the interrupt
// base (CrowdControl.h).
#include <cstdint>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "engine/Math.h"
#include "engine/Navigation.h"

namespace eng {
class Transform;
}

class KnockBackComponent : public ComponentBase {
public:
    enum class State : int32_t { None = 0, Init = 1, Downing = 2, End = 3, Pause = 4 };

    explicit KnockBackComponent(ComponentController* owner);
    void Update() override;
    void init() override;
    void destroy() override {}
    void InitRound() override { end_KnockBack(); }
    void pauseUnit(bool bPause) override;

    // Slides the unit 20 along the direction while it plays its knock-down clip; a unit without
    // an agent (a tower) stays.
    void set_KnockBack(const eng::Vector3& dir);
    void end_KnockBack();
    State state() const { return m_KnockBackState; }
    void set_State(State s) { m_KnockBackState = s; }

    eng::Vector3 m_vKnockBackDir;
    State m_KnockBackState = State::End;
    State m_PreState = State::End;
    eng::Transform* m_ObjTr = nullptr;
    float m_knockBackLen = -20.f;
    eng::Vector3 startPos;
    eng::Vector3 targetPos;
    float totalTime = 0.5f;
    float playTime = 0.f;
    eng::NavMeshAgent* m_navAgent = nullptr;
    // The directions asked while StandInLog is on (the dispatch tests read them).
    std::vector<eng::Vector3> knockBacks;

private:
    bool m_bTaken = false;
    eng::NavMeshHit m_hit;
};

// On the victim of a swamp monster: the monster keeps clinging at a fixed distance and renews
// two defence-down debuffs on it while it lives; the victim can neither cast nor walk.
class AttachMonComponent : public ComponentBase {
public:
    AttachMonComponent(ComponentController* victim, ComponentController* attacher, float debuffValue, int32_t skillID);
    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override { set_Destroy(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }
    void set_Destroy();

    ComponentController* attacher() const { return m_AttacheCon; }

    ComponentController* m_AttacheCon = nullptr;
    float m_fDebuffPer = 0.f;
    bool m_bDebuff = false;
    int32_t m_nAttachMainSkillID = 0;
    float m_fCheckMoveTime = 0.3f;
    float m_fCheckBuffTime = 0.5f;
    float m_fAttachRange = 14.f;
    float m_fRunMoveTime = 0.f;
    float m_fRunBuffTime = 0.f;
    eng::Vector3 m_PrePos;
    eng::Vector3 m_TargetPos;
    eng::Vector3 m_DirVec;

private:
    void run();
    bool m_bBlocks = false;
};
