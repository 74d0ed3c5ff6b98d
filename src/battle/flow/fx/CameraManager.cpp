/*
 * Builds the scene's camera objects and drives the rig through a focus state machine. LookAtHero()
 * and LookAtBoss() store the base pose and a goal, Update() moves the rig there and then holds it
 * in WaitBack, and LookAtFinish() starts the timed way back that ends in cancleFocusing(). Battle
 * code parents the rig to map nodes in between, so base and goal are kept in world space. The
 * picking helpers at the end cast a ray through a screen point and filter the hits by tag or by a
 * list.
 */
#include "battle/flow/fx/CameraManager.h"

#include <limits>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/CameraParts.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "platform/Log.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/Tutorial.h"
#include "ui/UtilMain.h"

namespace {
GameContext::Scene<CameraManager> g_instance("CameraManager");

float FrameTime() { return eng::Engine::instance().deltaTime(); }

std::vector<eng::RaycastHit> RayHits(const eng::Camera* camera, eng::Vector2 screen, float range) {
    // Without a camera the list is empty, so the pickers below end in their null or zero result.
    if (!camera) return {};
    const eng::Ray ray = camera->ScreenPointToRay(screen);
    return eng::Physics::instance().RaycastAll(ray.origin, ray.direction, range);
}

bool IsUnit(const eng::Object* o) { return o->CompareTag(TextDataShared::HERO) || o->CompareTag(TextDataShared::MONSTER); }
}  // namespace

CameraManager* CameraManager::instance() { return g_instance.get(); }

CameraManager* CameraManager::Make(eng::Object* parent, tk::GUICamera* gui) {
    eng::Object* root = eng::Object::Create("CameraManager", parent);
    // Without a parent it is a root of its own, kept across scene loads as the game scene's are.
    if (!parent) root->DontDestroyOnLoad();
    eng::Object* rig = eng::Object::Create("MainCameraTrans", root);
    eng::Object* main = eng::Object::Create("Main Camera", rig);
    main->setTag("MainCamera");
    auto* mainCam = main->AddComponent<eng::Camera>();
    eng::Object* focus = eng::Object::Create("FocusCamera", rig);
    auto* focusCam = focus->AddComponent<eng::Camera>();
    // The focus camera draws only the close-up's units, over the filter that hides the map.
    const int focusLayer = UtilMain::NameToLayer(TextDataShared::FocusLayer);
    const int guiLayer = UtilMain::NameToLayer(TextDataShared::GUILayer);
    // A layer that is not found comes back negative and must not be shifted by; the focus camera
    // then draws nothing. Layer 8 gives the mask 256.
    focusCam->cullingMask = focusLayer >= 0 ? 1 << focusLayer : 0;
    focusCam->depth = 1.f;
    // Everything but the focus and GUI layers. With layers 8 and 5 the bits 256 and 32 are
    // cleared, so the main camera does not draw an object moved to the focus layer.
    mainCam->cullingMask = ~((focusLayer >= 0 ? 1 << focusLayer : 0) | (guiLayer >= 0 ? 1 << guiLayer : 0));
    eng::Object* filter = eng::Object::Create("FocusFilter", root);
    auto* sprite = filter->AddComponent<tk::Sprite>();

    // Awake() uses none of the references filled in below, so it does not matter that they are
    // still empty when the component is added. initCameras() does read them and therefore comes
    // last.
    auto* cm = root->AddComponent<CameraManager>();
    cm->mainCamera = mainCam;
    cm->focusCamera = focusCam;
    cm->GUICamera = gui ? gui : tk::GUICamera::Main();
    cm->m_mainCameraTrans = rig;
    cm->m_pfocusFilterObj = filter;
    cm->m_focusFilterSp = sprite;
    cm->m_pTouchObit = root->AddComponent<CameraTouchOrbit>();
    cm->m_autoControl = root->AddComponent<AutoCameraWalkControl>();
    cm->m_cameraShake = main->AddComponent<CameraShake>();
    cm->initCameras();
    return cm;
}

void CameraManager::Awake() {
    // The first manager to wake stays the instance; a later one is only logged.
    if (CameraManager* other = g_instance.get(); other && other != this) {
        platform::Log::Warning("CameraManager: a second camera manager is ignored");
        return;
    }
    g_instance.set(this);
}

void CameraManager::OnDestroy() { g_instance.forget(this); }

void CameraManager::initCameras() {
    if (eng::Camera* c = mainCamera.get()) c->fieldOfView = kFieldOfView;
    if (eng::Camera* c = focusCamera.get()) c->fieldOfView = kFieldOfView;
    if (eng::Object* f = m_pfocusFilterObj.get()) f->SetActive(false);
    ShowFocusCamera(false);
    if (AutoCameraWalkControl* walk = m_autoControl.get()) walk->Init(mainCamera.get(), mainCameraTrans());
}

void CameraManager::Update() {
    // A paused battle freezes swings and walks alike, and the time of the way back does not run
    // on.
    if (BattleManager::instance().isPauseBattle()) return;
    const float dt = FrameTime();
    // Each case returns, so the real-raid walk below runs only while m_bUpdateCamera is off. The
    // automatic walk needs the None state, which keeps it from pulling the rig away during a
    // close-up. WaitBack and OffRun fall to the default and leave the rig still.
    if (m_bUpdateCamera) {
        switch (m_focusSta) {
            case FocusState::None:
                if (m_bAutoCameraOn)
                    if (AutoCameraWalkControl* walk = m_autoControl.get()) walk->OnUpdate();
                return;
            case FocusState::Focusing: SmoothLookAt(dt); return;
            case FocusState::BossFocusing: SmoothBossLookAt(dt); return;
            case FocusState::Back: BackLookAt(dt); return;
            default: return;
        }
    }
    if (m_bRealRaidCamemra)
        if (AutoCameraWalkControl* walk = m_autoControl.get()) walk->OnUpdateRealRaid();
}

// ---- pose ----

eng::Transform* CameraManager::mainCameraTrans() const {
    eng::Object* rig = m_mainCameraTrans.get();
    return rig ? &rig->transform() : nullptr;
}

eng::Vector3 CameraManager::mainCameraPos() const {
    if (eng::Transform* rig = mainCameraTrans()) return rig->position();
    return transform().position();
}

eng::Quaternion CameraManager::mainCameraRot() const {
    if (eng::Transform* rig = mainCameraTrans()) return rig->rotation();
    return transform().rotation();
}

void CameraManager::TakeBasePose() {
    // The pose is taken in world space, so BackLookAt() can return to it even if the rig has
    // changed its parent since.
    m_basePos = mainCameraPos();
    m_baseRot = mainCameraRot();
}

void CameraManager::setMainCameraTrans(eng::Transform* node) {
    eng::Transform* rig = mainCameraTrans();
    if (!node || !rig) return;
    rig->SetParent(node, false);
    rig->setLocalPosition(eng::Vector3::zero());
    rig->setLocalRotation(eng::Quaternion::identity());
}

void CameraManager::initBattle(eng::Transform* node) {
    setMainCameraTrans(node);
    if (!node) return;
    // The half turn has to follow setMainCameraTrans(), which resets the local rotation to
    // identity.
    if (eng::Transform* rig = mainCameraTrans()) rig->setLocalRotation(DefineClass::Rotate180);
}

void CameraManager::initBattleCameraPos() {
    eng::Transform* rig = mainCameraTrans();
    if (!rig) return;
    rig->setLocalPosition(eng::Vector3::zero());
    rig->setLocalRotation(DefineClass::Rotate180);
}

void CameraManager::SetFocusBasePosChange() {
    // For a rig that is placed anew while a close-up runs: without this the way back would end at
    // the old place. Outside a focus nothing is stored, because the next close-up takes its own
    // base.
    if (m_focusSta != FocusState::None) TakeBasePose();
}

void CameraManager::setRaidBattleView() {
    if (eng::Transform* rig = mainCameraTrans()) rig->SetParent(&transform(), true);
}

// ---- battle ----

void CameraManager::start_Battle(BattleRound round, bool autoCamera) {
    (void)round;
    (void)autoCamera;  // the automatic walk stays off in battle, whatever the caller asks
    m_bUpdateCamera = true;
    TakeBasePose();
    // With this flag off, Update() leaves the rig where it was placed between close-ups, and
    // updateRotateCamera() returns early.
    m_bAutoCameraOn = false;
    if (AutoCameraWalkControl* walk = m_autoControl.get()) walk->initWalkTime();
}

void CameraManager::finish_Round() {
    // A way back already under way is left alone, since LookAtFinish() would restart its time from
    // the current pose.
    if (m_focusSta == FocusState::Focusing || m_focusSta == FocusState::WaitBack) LookAtFinish();
    if (AutoCameraWalkControl* walk = m_autoControl.get()) walk->setMoveBasePos();
}

void CameraManager::endBattle() {
    if (eng::Camera* cam = mainCamera.get()) {
        cam->transform().setLocalPosition(eng::Vector3::zero());
        cam->transform().setLocalRotation(eng::Quaternion::identity());
        // A battle left in a split-screen opening gives the next scene the whole screen back.
        cam->rect = {};
    }
    m_bAutoCameraOn = false;
    m_bUpdateCamera = false;
    // Takes the rig off the battle's node, so it does not share that node's fate when the map
    // goes. A rig already under the manager keeps its pose.
    if (eng::Transform* rig = mainCameraTrans(); rig && rig->parent() != &transform()) {
        rig->SetParent(&transform(), false);
        rig->setLocalPosition(eng::Vector3::zero());
        rig->setLocalRotation(eng::Quaternion::identity());
    }
    set_RealRaidCamera(false);
}

void CameraManager::set_RealRaidCamera(bool on) {
    m_bRealRaidCamemra = on;
    // Called for switching on and off alike, so the walk control is set up afresh at each change.
    if (AutoCameraWalkControl* walk = m_autoControl.get()) walk->init_RealRaidCamera();
}

// ---- close-ups ----

void CameraManager::ShowFilter(bool on, const eng::Color& color) {
    if (eng::Object* f = m_pfocusFilterObj.get()) f->SetActive(on);
    if (tk::Sprite* sp = m_focusFilterSp.get()) sp->setColor(color);
}

void CameraManager::ShowFocusCamera(bool on) {
    if (eng::Camera* cam = focusCamera.get()) cam->setEnabled(on);
}

// Starts a hero close-up: the goal is worked out once here, and SmoothLookAt() moves the rig from
// the next Update() on. Without a rig or a unit the focus state stays as it was.
void CameraManager::LookAtHero(bool effectsOff, ComponentController* unit, bool guildBattleChange) {
    // A close-up that starts during another keeps the first base.
    if (m_focusSta == FocusState::None) TakeBasePose();
    if (effectsOff) {
        // OffRun counts as a focus for isCameraFocusing() although the rig does not move, so
        // LookAtFinish() must end it like any other.
        m_focusSta = FocusState::OffRun;
        return;
    }
    eng::Transform* rig = mainCameraTrans();
    if (!rig || !unit) return;
    // Makes the swing a jump: at 0.02 s a frame the blend factor is about 2000, which is clamped
    // to 1.
    m_nLookDamping = 99999.f;
    m_LookAtPos = unit->get_Pos();
    const eng::Quaternion kept = rig->rotation();
    // The rig is turned only to read the direction toward the unit, and its rotation is put back
    // at once. The length is negative, so the goal lies 105 before the unit on the same line: from
    // z 0 toward a unit at z 200 the rig lands at z 95. Moving along that line keeps the view
    // direction right.
    rig->LookAt(m_LookAtPos);
    m_LookAtOffset = rig->forward() * (guildBattleChange ? m_LookAtOffsetLengthGuildBattleChange : m_LookAtOffsetLength);
    rig->setRotation(kept);
    m_focusSta = FocusState::Focusing;
    ShowFilter(true, eng::Color::black());
    ShowFocusCamera(true);
}

void CameraManager::LookAtBoss(ComponentController* unit, const eng::Vector3& goal) {
    // Unlike in LookAtHero(), the base is taken even during another focus, so the way back ends
    // where the rig stood at this call.
    TakeBasePose();
    if (!unit) return;
    m_LookAtPos = unit->get_UnitCenterPos();
    m_nLookDamping = 5.f;
    // For a boss this field holds the world position of the goal itself, not an offset from the
    // unit; SmoothBossLookAt() uses it without adding m_LookAtPos.
    m_LookAtOffset = goal;
    m_focusSta = FocusState::BossFocusing;
    ShowFocusCamera(true);
}

void CameraManager::SmoothLookAt(float dt) {
    eng::Transform* rig = mainCameraTrans();
    if (!rig) return;
    const eng::Vector3 pos = rig->position();
    const eng::Quaternion goal = eng::Quaternion::LookRotation(m_LookAtPos - pos);
    const float f = dt * m_nLookDamping;  // the blends clamp it to 1
    rig->setRotation(eng::Quaternion::Slerp(rig->rotation(), goal, f));
    rig->setPosition(eng::Vector3::Lerp(pos, m_LookAtPos + m_LookAtOffset, f));
    // WaitBack has no time limit of its own: the rig holds the close-up until LookAtFinish() is
    // called.
    if (eng::Quaternion::Angle(rig->rotation(), goal) < 0.5f) m_focusSta = FocusState::WaitBack;
}

void CameraManager::SmoothBossLookAt(float dt) {
    eng::Transform* rig = mainCameraTrans();
    if (!rig) return;
    const eng::Vector3 pos = rig->position();
    const eng::Quaternion goal = eng::Quaternion::LookRotation(m_LookAtPos - pos);
    // With a damping of 5 and a frame of 0.02 s the factor is 0.1, so each frame closes a tenth of
    // the gap that is left: fast at first, then easing out.
    const float f = dt * m_nLookDamping;
    rig->setRotation(eng::Quaternion::Slerp(rig->rotation(), goal, f));
    rig->setPosition(eng::Vector3::Lerp(pos, m_LookAtOffset, f));
    // The angle alone ends the swing; the distance to the goal is not tested.
    if (eng::Quaternion::Angle(rig->rotation(), goal) < 1.f) m_focusSta = FocusState::WaitBack;
}

void CameraManager::LookAtFinish() {
    // Without a focus there is no way back to run, so callers need not check first.
    if (m_focusSta == FocusState::None) return;
    m_focusSta = FocusState::Back;
    m_fFocusOutRunTime = 0.f;
    // The blend runs from this fixed start and not from the current pose, so its course follows
    // the elapsed time and not the number of frames.
    m_BackStartQuat = mainCameraRot();
    m_BackStartPos = mainCameraPos();
}

void CameraManager::BackLookAt(float dt) {
    m_fFocusOutRunTime += dt;
    const float t = eng::Mathf::Clamp01(m_fFocusOutRunTime / m_fFocusOutTime);
    // The cube starts the return slowly and ends it fast. After 0.25 of the 0.5 s, t is 0.5 and a
    // is 0.125, so the rig has covered an eighth of the way and the filter's alpha is 0.875.
    const float a = t * t * t;
    if (tk::Sprite* sp = m_focusFilterSp.get()) sp->setColor({1.f, 1.f, 1.f, 1.f - a});
    eng::Transform* rig = mainCameraTrans();
    if (!rig) {
        // Without a rig there is no pose to reach. Ending the focus at once keeps those who wait
        // on isCameraFocusing(), such as the boss entrance, from waiting on.
        cancleFocusing();
        return;
    }
    rig->setRotation(eng::Quaternion::Slerp(m_BackStartQuat, m_baseRot, a));
    rig->setPosition(eng::Vector3::Lerp(m_BackStartPos, m_basePos, a));
    if (rig->rotation() == m_baseRot) cancleFocusing();
}

void CameraManager::cancleFocusing() {
    // The one place in this class that sets the state back to None. It does not move the rig, so a
    // direct call leaves it where the close-up had brought it.
    m_focusSta = FocusState::None;
    if (eng::Object* f = m_pfocusFilterObj.get()) f->SetActive(false);
    ShowFocusCamera(false);
    UnitManager::instance().resume_Unit(nullptr);
}

void CameraManager::moveMainCameraBossSpwanPos(ComponentController* unit, const eng::Vector3& goal) {
    LookAtBoss(unit, goal);
    // The way back does not undo this: within this class only releaseBossSpwanEffect() switches
    // the GUI camera on again.
    if (tk::GUICamera* gui = GUICamera.get()) gui->setEnabled(false);
}

void CameraManager::releaseBossSpwanEffect() {
    if (tk::GUICamera* gui = GUICamera.get()) gui->setEnabled(true);
}

void CameraManager::shakeCamera(float time, float amount) {
    if (CameraShake* shake = m_cameraShake.get()) shake->Shake(time, amount);
}

void CameraManager::updateFreeCompanyCamera() {
    if (CameraTouchOrbit* orbit = m_pTouchObit.get()) orbit->setTarget(true, eng::Vector3::zero());
}

void CameraManager::updateRotateCamera() {
    if (!BattleManager::instance().isBattleState() || !m_bAutoCameraOn) return;
    CameraTouchOrbit* orbit = m_pTouchObit.get();
    AutoCameraWalkControl* walk = m_autoControl.get();
    // The orbit turns about the same centre that the automatic walk uses.
    if (orbit && walk) orbit->setTarget(true, walk->m_centerPos);
}

// ---- picking and conversions ----

eng::Vector2 CameraManager::touchPoint() {
    const eng::Input& in = eng::Input::instance();
    return in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition();
}

bool CameraManager::checkUIEvent(eng::Vector2 screenPoint) const {
    // Tested before anything else, so in this state even a touch the interface took is reported as
    // not its own.
    if (Main::instance().mainState == MainState::FreeCompany && Tutorial::instance().IsPlay()) return false;
    tk::TouchItem* item = checkUIItemEvent(screenPoint);
    // A tap the interface took this frame is its own, even where its item has just gone (a popup's
    // mask that closed the popup): the scene behind never gets it as well.
    if (!item) return tk::UIInput::TookTouchThisFrame();
    // The tutorial's block overlay covers the whole screen; a battle hint that opens the battle's
    // touch handling (checkBattleTouchTarget) must reach the units under it, not stop at it.
    if (Tutorial::instance().Blocks(item->object())) return false;
    return true;
}

tk::TouchItem* CameraManager::checkUIItemEvent(eng::Vector2 screenPoint) const { return tk::UIInput::ItemAt(screenPoint); }

eng::Vector3 CameraManager::mainCameraWorldToScreenPoint(const eng::Vector3& world) const {
    const eng::Camera* cam = mainCamera.get();
    return cam ? cam->WorldToScreenPoint(world) : eng::Vector3::zero();
}

eng::Vector3 CameraManager::GUICameraScreenToWorldPoint(eng::Vector2 screen) const {
    const tk::GUICamera* gui = GUICamera.get();
    // Without a GUI camera the screen point passes through unchanged: (640, 360) gives (640, 360,
    // 0).
    return gui ? gui->ScreenToWorldPoint(screen) : eng::Vector3(screen.x, screen.y, 0.f);
}

eng::Object* CameraManager::check_TouchUnit(TeamType team) const {
    return check_TouchUnit(mainCamera.get(), kTouchRange, team);
}

eng::Object* CameraManager::check_TouchUnit(const eng::Camera* camera, float range, TeamType team) const {
    // Hits that do not match are passed over and do not end the search, so a unit behind scenery
    // is still found, and for Monster a hero in front does not block the monster behind. The tag
    // is read from the collider's own object, not from a parent.
    for (const eng::RaycastHit& hit : RayHits(camera, touchPoint(), range)) {
        eng::Object* o = hit.collider->object();
        if (team != TeamType::Monster) {
            if (IsUnit(o)) return o;
        } else if (o->CompareTag(TextDataShared::MONSTER)) {
            return o;
        }
    }
    return nullptr;
}

eng::Object* CameraManager::check_TouchObj() const {
    const auto hits = RayHits(mainCamera.get(), touchPoint(), kTouchRange);
    // No tag is tested here: the first thing hit counts, be it unit, building or ground.
    return hits.empty() ? nullptr : hits.front().collider->object();
}

eng::Object* CameraManager::check_TouchObj(const std::vector<eng::Object*>& candidates) const {
    const auto hits = RayHits(mainCamera.get(), touchPoint(), kTouchRange);
    // The list order outranks the distance: with candidates A and B both under the touch, A is
    // returned even when B is nearer.
    for (eng::Object* candidate : candidates) {
        if (!candidate) continue;
        for (const eng::RaycastHit& hit : hits) {
            const eng::Object* o = hit.collider->object();
            if (o->name() == TextDataShared::HERO) continue;
            if (o == candidate) return candidate;
        }
    }
    return nullptr;
}

eng::Vector3 CameraManager::getTouchGroundPos() const {
    // Reads the mouse position and not touchPoint(), and sets no limit on the distance.
    const auto hits = RayHits(mainCamera.get(), eng::Input::instance().mousePosition(), std::numeric_limits<float>::max());
    for (const eng::RaycastHit& hit : hits)
        if (!IsUnit(hit.collider->object())) return hit.point;
    return eng::Vector3::zero();
}

eng::Vector3 CameraManager::getTouchAvoidPos() const {
    const auto hits = RayHits(mainCamera.get(), eng::Input::instance().mousePosition(), kAvoidRange);
    // Stricter than getTouchGroundPos(): the object must carry the ground tag, so a point on a
    // building is passed over. Zero is also what a miss returns, so callers cannot tell it from a
    // hit at the origin.
    for (const eng::RaycastHit& hit : hits)
        if (hit.collider->object()->CompareTag(TextDataShared::GROUND)) return hit.point;
    return eng::Vector3::zero();
}
