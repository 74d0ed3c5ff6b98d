#pragma once
// The camera hub's helpers set in the scene: the shake, the touch orbit and the automatic walk.
// They keep what the hub and the battle ask of them (settable and readable by tests) until their
// own behaviour is built.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Camera;
class Object;
class Transform;
}  // namespace eng

// Wobbles the main camera while shake requests live; for now each request is kept.
class CameraShake : public eng::Component {
public:
    struct ShakeData {
        float nTime, nAmount;
    };
    void Shake(float time, float amount) { shakes.push_back({time, amount}); }
    std::vector<ShakeData> shakes;
};

// Turns the rig round a point under the player's finger and brings it back to its battle pose.
class CameraTouchOrbit : public eng::Component {
public:
    // The orbit centre and whether dragging turns the rig.
    void setTarget(bool on, const eng::Vector3& pos) {
        isUpdate = on;
        targetPos = pos;
        ++targetCount;
    }
    // The return to the battle pose over that many seconds (asked, counted).
    void set_MoveOriPos(float duration) { moveOriPos.push_back(duration); }
    bool isUpdate = false;
    eng::Vector3 targetPos;
    int targetCount = 0;
    std::vector<float> moveOriPos;
};

// Follows a unit in real-time raids; the walk of ordinary battles stays idle.
class AutoCameraWalkControl : public eng::Component {
public:
    static constexpr float AutoCameraWalkTime = 0.2f;
    void Init(eng::Camera* camera, eng::Transform* rig);
    void initWalkTime() { m_nCameraWalkCheckTime = AutoCameraWalkTime; }
    void setMoveBasePos() {
        m_nCameraMoveOriTime = 0.f;
        m_nCameraWalkCheckTime = AutoCameraWalkTime;
        ++moveBasePosCount;
    }
    // Forgets the followed unit and puts the rig at the raid camera position.
    void init_RealRaidCamera();
    // One step of the automatic walk and of the raid camera (counted until they are built).
    void OnUpdate() { ++updateCount; }
    void OnUpdateRealRaid() { ++realRaidUpdateCount; }
    // Centre of the tracked units' on-screen bounds (the rig's own point until they are tracked).
    eng::Vector3 m_centerPos;
    float m_nCameraWalkCheckTime = 0.f;
    float m_nCameraMoveOriTime = 0.f;
    eng::Vector3 m_RealRaidCameraPos{90.f, 135.f, 0.f};
    eng::Ref<eng::Object> m_RealRaidTargetCon;
    eng::Ref<eng::Camera> m_camera;
    eng::Ref<eng::Object> m_cameraTrans;
    int updateCount = 0, realRaidUpdateCount = 0, moveBasePosCount = 0, realRaidInitCount = 0;
};
