#pragma once
// The short slide of a unit that has just died: it turns to face what killed it and slides 25
// units straight back over 0.3 s, each step taken only where the walkable area has a point near
// it. It stops at once when the unit leaves its DIE state (a revival).
#include "battle/units/ComponentBase.h"
#include "engine/Math.h"
#include "engine/Navigation.h"

namespace eng {
class Transform;
}

class DieComponent : public ComponentBase {
public:
    enum class State : int32_t {
        None = 0,
        Init = 1,
        Downing = 2,
        End = 3,
        Pause = 4,
    };

    // The origin is where the killing blow came from.
    DieComponent(ComponentController* owner, const eng::Vector3& origin);

    void Update() override;
    void init() override;
    void destroy() override {}
    void InitRound() override {}
    void pauseUnit(bool bPause) override;

    State state() const { return m_KnockBackState; }
    const eng::Vector3& origin() const { return m_origin; }

    State m_KnockBackState = State::None;
    State m_PreState = State::None;
    float m_vKnockBackDir_x = 0.f, m_vKnockBackDir_y = 0.f, m_vKnockBackDir_z = 0.f;
    eng::Transform* m_ObjTr = nullptr;
    eng::NavMeshAgent* m_navAgent = nullptr;
    float m_knockBackLen = -25.f;
    float totalTime = 0.3f;
    float playTime = 0.f;
    float startPos_x = 0.f, startPos_y = 0.f, startPos_z = 0.f;
    float targetPos_x = 0.f, targetPos_y = 0.f, targetPos_z = 0.f;
    eng::NavMeshHit hit;

private:
    eng::Vector3 m_origin;
};
