#pragma once
// The cameras. The GUI camera's hit test is real (a point over a touchable interface item). The
// battle rig is a stand-in until the battle camera lands: it records what the battle asks of it,
// keeps the anchor it was put on, and never focuses.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class ComponentController;

class CameraManager {
public:
    static CameraManager& instance();

    // A press at the screen point lands on the interface.
    bool checkUIEvent(eng::Vector2 screenPoint) const;
    void updateRotateCamera() { ++m_rotateCount; }
    void updateFreeCompanyCamera() { ++m_freeCompanyCount; }
    int rotateCount() const { return m_rotateCount; }
    int freeCompanyCount() const { return m_freeCompanyCount; }
    void reset() {
        m_rotateCount = m_freeCompanyCount = 0;
        m_mainCameraRot = eng::Quaternion::identity();
        calls.clear();
        shakes.clear();
        m_mainAnchor.reset();
        m_battleAnchor.reset();
    }
    // Whether the camera manager has been made (the battle scene's one, for now the first asked).
    static bool exists();
    // The battle camera rig's world rotation; settable until the battle camera lands.
    eng::Quaternion mainCameraRot() const { return m_mainCameraRot; }
    void set_mainCameraRot(const eng::Quaternion& rot) { m_mainCameraRot = rot; }

    // ---- battle rig (recorded in `calls`) ----
    // The main camera rig under a node (the lobby camera on a map anchor); none changes nothing.
    void setMainCameraTrans(eng::Transform* anchor);
    // The battle camera on a map anchor; none changes nothing.
    void initBattle(eng::Transform* anchor);
    void initBattleCameraPos() { calls.emplace_back("initBattleCameraPos"); }
    // The rig back under the manager's own node once a raid boss has spawned (recorded until the
    // rig is real).
    void setRaidBattleView() { calls.emplace_back("setRaidBattleView"); }
    void SetFocusBasePosChange() { calls.emplace_back("SetFocusBasePosChange"); }
    void finish_Round() { calls.emplace_back("finish_Round"); }
    void releaseBossSpwanEffect() { calls.emplace_back("releaseBossSpwanEffect"); }
    // The touch-orbit camera back to its starting position.
    void set_MoveOriPos(int32_t mode) { calls.push_back("set_MoveOriPos(" + std::to_string(mode) + ")"); }
    // Where the main camera stands and what it looks at (the win effect moves it).
    eng::Vector3 mainCameraPos{0.f, 60.f, -80.f};
    eng::Vector3 mainCameraLookAt;
    // The battle start of the round, with its intro or without.
    void start_Battle(bool intro) { calls.emplace_back(intro ? "start_Battle(true)" : "start_Battle(false)"); }
    void cancleFocusing() { calls.emplace_back("cancleFocusing"); }
    void endBattle() { calls.emplace_back("endBattle"); }
    void LookAtHero(bool effectsOff, ComponentController* unit, bool guildBattleChange);
    void LookAtFinish() { calls.emplace_back("LookAtFinish"); }
    // A camera shake of that many seconds and that strength.
    void shakeCamera(float time, float amount) { shakes.push_back({time, amount}); }
    struct Shake {
        float time, amount;
    };
    std::vector<Shake> shakes;
    // The rig never focuses.
    bool isCameraFocusing() const { return false; }
    // The anchors the rigs were last put on; none once gone.
    eng::Transform* mainCameraTrans() const;
    eng::Transform* battleCameraTrans() const;
    std::vector<std::string> calls;

private:
    int m_rotateCount = 0, m_freeCompanyCount = 0;
    eng::Quaternion m_mainCameraRot = eng::Quaternion::identity();
    eng::Ref<eng::Object> m_mainAnchor, m_battleAnchor;
};
