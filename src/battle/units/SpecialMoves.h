#pragma once
// A special move made while an attack or skill plays: the unit's model is moved directly, by the
// move's kind and the attack clip's frames, kept on the walkable area, and the component removes
// itself when the move is over. The attack goes on regardless.
#include <array>
#include <cstdint>

#include "battle/units/ComponentBase.h"
#include "engine/Math.h"
#include "engine/Navigation.h"

class SpaData;
namespace eng {
class Transform;
}

class SPAComponent : public ComponentBase {
public:
    enum class SpaState : int32_t { None = 0, Wait = 1, Action = 2, Pause = 3, AtkWait = 4, End = 5 };

    SPAComponent(ComponentController* owner, SpaData* data, float aniSpeed, int32_t skillID);
    void Update() override;
    void init() override;
    void destroy() override { m_spaState = SpaState::None; }
    void InitRound() override { set_Destroy(); }
    void pauseUnit(bool bPause) override;

    // The frames to seconds for the attack clip's speed.
    void set_SPASpeed(float aniSpeed);
    void find_Target();
    void set_Destroy();

    SpaState m_spaState = SpaState::None;
    SpaState pauseState = SpaState::None;
    eng::Vector3 targetPos, startPos, nextPos;
    float startTime = 0.f, loopTime = 0.f, endTime = 0.f, returnTime = 0.f;
    float checkTime = 0.f;
    float totalTime = 0.f, moveTime = 0.f;
    float playTime = 0.f;
    eng::Transform* objTr = nullptr;
    SpaData* m_pSpaData = nullptr;
    eng::NavMeshAgent* m_navAgent = nullptr;
    ComponentController* m_targetUnit = nullptr;
    int32_t m_nSkillID = 0;
    float m_nRadius = 0.f;
    std::array<eng::Vector3, 4> m_angelaBasePos{};
    int32_t m_nMoveIndex = 0;
    bool m_bReturn = false;
    // The move's own length (the data's, or the radii for the kinds that reach a target).
    float m_fMoveLen = 0.f;

private:
    void update_Dash();
    void update_Teleport();
    void update_Bounds();
    void update_TelStartPos();
    void update_AngelaDash();
    void update_ReturnDash();
    void update_DashWaitReturn();
    void getTargetBoundsPos();
    void get_AngelaMovePos();
    // A step towards the point on the walkable area within agent radius + 0..4; none found, or no
    // agent: the model stays this frame.
    void meshStep(const eng::Vector3& point);
    void startReturnLeg(bool turn, float from);

    eng::NavMeshHit m_hit;
};
