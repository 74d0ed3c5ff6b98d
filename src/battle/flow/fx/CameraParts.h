#pragma once
// The camera hub's helpers set in the scene: the shake, the touch orbit and the automatic walk.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class ComponentController;

namespace eng {
class Camera;
class Object;
class Transform;
}  // namespace eng

// Wobbles the main camera while shake requests live: the strongest live request sets the
// strength, the tilt builds up frame on frame, and the pose comes back when the last one ends.
// A paused game clock holds it (the requests do not run down).
class CameraShake : public eng::Component {
public:
    // Degrees the wobble's phase steps each frame, in radians: 0.7 π of a full turn.
    static constexpr float kAngleStep = 2.1991148f;
    static constexpr float kFullTurn = 6.2831855f;

    struct ShakeData {
        float nTime = 0.f;    // seconds left
        float nAmount = 0.f;  // degrees of tilt per frame
    };

    void Start() override;
    void Update() override;

    void Shake(float time, float amount);
    // Runs every request down by the frame time, dropping those at 0 or below; true when the
    // strongest (the first) went.
    bool updateShakeData(float dt);

    // The node tilted; the main camera's when none is set in the scene.
    eng::Ref<eng::Object> camTransform;
    float shakeAmount = 0.7f;
    eng::Vector3 originalPos;
    std::vector<ShakeData> shakeList;
    float shakeAngle = 2.f;

private:
    eng::Transform* node();
    eng::Object* mainCameraNode() const;
};

// Turns the rig round a point under the player's finger and brings it back to its battle pose.
class CameraTouchOrbit : public eng::Component {
public:
    void LateUpdate() override;

    // The orbit centre and whether dragging turns the rig.
    void setTarget(bool on, const eng::Vector3& pos) {
        isUpdate = on;
        targetPos = pos;
    }
    // The return to the battle pose (Rotate180, no offset) over that many seconds.
    void set_MoveOriPos(float duration);

    bool isUpdate = false;
    eng::Vector3 targetPos;
    bool m_bMoveOriPos = false;
    float m_fMoveTime = 0.f, m_fMoveEndTime = 0.f;
    eng::Vector3 m_vStartPos;
    eng::Quaternion m_qStartQuat;
    // Degrees a second per unit of horizontal drag.
    float xSpeed = 25.f;
};

// Follows a unit in real-time raids, zooming out when the monsters crowd the screen's edges and
// in when they gather in the middle; the walk of ordinary battles stays idle.
class AutoCameraWalkControl : public eng::Component {
public:
    static constexpr float AutoCameraWalkTime = 0.2f;
    // The zoom's edges in viewport space: out at or past the outer, in only inside the inner.
    static constexpr float kEdgeOut = 0.1f, kEdgeIn = 0.15f;
    // A tenth of the way to the goal each frame.
    static constexpr float kFollow = 0.1f;

    void Init(eng::Camera* camera, eng::Transform* rig);
    void initWalkTime() { m_nCameraWalkCheckTime = AutoCameraWalkTime; }
    void setMoveBasePos() {
        m_nCameraMoveOriTime = 0.f;
        m_nCameraWalkCheckTime = AutoCameraWalkTime;
        ++moveBasePosCount;
    }
    // Forgets the followed unit and puts the rig at the raid camera position.
    void init_RealRaidCamera();
    // One step of the automatic walk back (nothing sets it going) and of the raid camera.
    void OnUpdate();
    void OnUpdateRealRaid();
    void find_RealRaidCameraTargetUnit();
    void getViewPortRealRaidMinMax();
    void getViewPortMinMax();
    void getTeamViewportValue(const std::vector<std::unique_ptr<ComponentController>>& units);
    eng::Vector3 get_ViewPortCenterPos();

    // Centre of the tracked units' on-screen bounds (the rig's own point until they are tracked).
    eng::Vector3 m_centerPos;
    float m_nCameraWalkCheckTime = 0.f;
    bool m_bCameraMoveOriPos = false;
    float m_nCameraMoveOriTime = 0.f;
    float m_minX = 1.f, m_maxX = 0.f, m_minY = 1.f, m_maxY = 0.f, m_minZ = 9999.f, m_maxZ = 1.f;
    bool isDataNull = false;
    // The followed unit and the player's own once found (looked up in the registry's lists before
    // each use, so a released unit is never followed).
    ComponentController* m_RealRaidTargetCon = nullptr;
    ComponentController* m_RealRaidMyCon = nullptr;
    eng::Vector3 m_RealRaidCameraPos{90.f, 135.f, 0.f};
    eng::Vector3 m_RealRaidTargetPos;
    eng::Transform* m_RealRaidTargetTr = nullptr;
    eng::Quaternion m_RealRaidCameraQuat;
    eng::Vector3 tempZoomPos;
    float raidZoomSpeed = 30.f;
    float minDis = 110.f;
    eng::Ref<eng::Camera> m_camera;
    eng::Ref<eng::Object> m_cameraTrans;
    int updateCount = 0, realRaidUpdateCount = 0, moveBasePosCount = 0, realRaidInitCount = 0;

private:
    void resetBounds();
};
