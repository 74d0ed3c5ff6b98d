#pragma once
// The scene's camera hub: the main 3D camera on its rig, the GUI camera of the interface and the
// focus camera of close-ups, the focus filter, and the helpers of the shake, touch orbit and
// automatic walk. Battle maps and screens re-parent the rig to place the view. A small focus state
// machine swings the rig onto a hero casting a main skill or onto a boss making its entrance and
// brings it back; each frame (after the application's battle frame) it drives whichever of them
// is active. It answers touch picking (units, lobby buildings, the ground, the interface) and
// converts between world and screen points.
//
// The manager is a component of the game scene: instance() is the one that woke in the scene, or
// none, and callers check. Make() builds the scene's camera objects.
#include <cstdint>
#include <vector>

#include "battle/units/BattleState.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
namespace tk {
class GUICamera;
class Sprite;
class TouchItem;
}  // namespace tk
class ComponentController;
class AutoCameraWalkControl;
class CameraTouchOrbit;
class CameraShake;
enum class TeamType : int32_t;

class CameraManager : public eng::Component {
public:
    enum class FocusState : int32_t { None = 0, Focusing = 1, BossFocusing = 2, WaitBack = 3, Back = 4, OffRun = 5 };
    // After the application object (0), whose battle frame may begin a close-up that moves in the
    // same frame.
    static constexpr int kExecutionOrder = 10;
    static constexpr float kFieldOfView = 52.f;
    static constexpr float kTouchRange = 3000.f;
    static constexpr float kAvoidRange = 1000.f;

    // The scene's camera manager; none while no scene has one.
    static CameraManager* instance();
    // The camera objects of a scene under the parent: the manager with its orbit and walk helpers,
    // the rig with the main camera (and its shake) and the focus camera, and the full-screen focus
    // filter. The GUI camera is the given one (else the scene's first). Without a parent the objects
    // are a root kept across scene loads.
    static CameraManager* Make(eng::Object* parent, tk::GUICamera* gui = nullptr);

    // ---- set in the scene ----
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<tk::GUICamera> GUICamera;
    eng::Ref<eng::Camera> focusCamera;
    eng::Ref<AutoCameraWalkControl> m_autoControl;
    eng::Ref<eng::Object> m_mainCameraTrans;
    eng::Ref<CameraTouchOrbit> m_pTouchObit;
    eng::Ref<eng::Object> m_pfocusFilterObj;
    eng::Ref<tk::Sprite> m_focusFilterSp;
    eng::Ref<CameraShake> m_cameraShake;

    // ---- own state ----
    eng::Vector3 m_basePos;
    eng::Quaternion m_baseRot;
    eng::Vector3 m_LookAtPos;
    float m_LookAtOffsetLength = -105.f;
    float m_LookAtOffsetLengthGuildBattleChange = -105.f;
    eng::Vector3 m_LookAtOffset;
    float m_nLookDamping = 8.f;
    FocusState m_focusSta = FocusState::None;
    float m_fFocusOutTime = 0.5f;
    float m_fFocusOutRunTime = 0.f;
    eng::Quaternion m_BackStartQuat;
    eng::Vector3 m_BackStartPos;
    bool m_bAutoCameraOn = false;
    bool m_bUpdateCamera = false;
    bool m_bRealRaidCamemra = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    int executionOrder() const override { return kExecutionOrder; }
    // What the manager does when it is made: both 3D cameras at 52 degrees, the filter and the
    // focus camera hidden, the walk control given the main camera and the rig.
    void initCameras();

    // ---- state and pose ----
    FocusState focusState() const { return m_focusSta; }
    bool isCameraFocusing() const { return m_focusSta != FocusState::None; }
    // The rig's world pose (the manager's own node's without a rig).
    eng::Vector3 mainCameraPos() const;
    eng::Quaternion mainCameraRot() const;
    eng::Transform* mainCameraTrans() const;

    // ---- placing the rig ----
    // Under the node at zero local position and identity rotation; nothing without a node.
    void setMainCameraTrans(eng::Transform* node);
    // The same, turned half round the vertical axis.
    void initBattle(eng::Transform* node);
    void initBattleCameraPos();
    // During a focus, the rig's current pose becomes the base pose.
    void SetFocusBasePosChange();
    // Back under the manager's own node, keeping its world pose.
    void setRaidBattleView();

    // ---- battle ----
    // Driving on, the base pose taken, the automatic camera off whatever is asked.
    void start_Battle(BattleRound round, bool autoCamera);
    void finish_Round();
    void endBattle();
    void set_UpdateCamera(bool on) { m_bUpdateCamera = on; }
    void set_RealRaidCamera(bool on);

    // ---- close-ups ----
    void LookAtHero(bool effectsOff, ComponentController* unit, bool guildBattleChange);
    void LookAtBoss(ComponentController* unit, const eng::Vector3& goal);
    void LookAtFinish();
    void cancleFocusing();
    void moveMainCameraBossSpwanPos(ComponentController* unit, const eng::Vector3& goal);
    void releaseBossSpwanEffect();
    void shakeCamera(float time, float amount);
    void updateFreeCompanyCamera();
    void updateRotateCamera();

    // ---- picking and conversions ----
    // The press lands on the interface (never in the free-company state while a tutorial plays).
    bool checkUIEvent(eng::Vector2 screenPoint) const;
    tk::TouchItem* checkUIItemEvent(eng::Vector2 screenPoint) const;
    eng::Vector3 mainCameraWorldToScreenPoint(const eng::Vector3& world) const;
    eng::Vector3 GUICameraScreenToWorldPoint(eng::Vector2 screen) const;
    // The unit object under the touch point: for Monster the first monster hit, for any other team
    // the first hero or monster hit, in the order the ray meets them.
    eng::Object* check_TouchUnit(TeamType team) const;
    eng::Object* check_TouchUnit(const eng::Camera* camera, float range, TeamType team) const;
    // The nearest object under the touch point within 3000.
    eng::Object* check_TouchObj() const;
    // The first of the candidates (in list order) that a ray under the touch point meets; hits on
    // objects named "Hero" do not count, null candidates are passed over.
    eng::Object* check_TouchObj(const std::vector<eng::Object*>& candidates) const;
    // The first point under the mouse position that is no unit; zero when there is none.
    eng::Vector3 getTouchGroundPos() const;
    // The first "ground" point within 1000 under the mouse position; zero when there is none.
    eng::Vector3 getTouchAvoidPos() const;
    // The first touch's screen position while the screen is touched, else the mouse position.
    static eng::Vector2 touchPoint();

private:
    void SmoothLookAt(float dt);
    void SmoothBossLookAt(float dt);
    void BackLookAt(float dt);
    // The rotation step of both swings: true once the rig is within `doneAngle` of the goal.
    bool TurnTowardLookAt(float dt, float doneAngle);
    void ShowFilter(bool on, const eng::Color& color);
    void ShowFocusCamera(bool on);
    void TakeBasePose();
};
