/*
 * Three components move the camera or its rig: one shakes, one orbits under a drag, one follows a
 * raid unit. The shake keeps its requests sorted by strength and plays the front one while all of
 * them run down together. The orbit first blends towards the battle pose, then applies any drag.
 * The raid follower measures where the monsters sit on screen, picks a living unit and eases the
 * rig towards it plus a fixed offset and an accumulated zoom; without a rig, which Init supplies,
 * it moves nothing.
 */
#include "battle/flow/fx/CameraParts.h"

#include <algorithm>
#include <cmath>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

bool GamePaused() {
    const TimeManager* clock = TimeManager::instance();
    return clock && clock->timeState() == TimeState::GamePause;
}

eng::Object* MainCameraNode() {
    eng::Camera* main = eng::Camera::main();
    return main ? main->object() : nullptr;
}

}  // namespace

// ---- shake ----

// The hub sets the shake on its own main camera; that camera is the one it tilts.
eng::Object* CameraShake::mainCameraNode() const {
    if (object() && object()->GetComponent<eng::Camera>()) return object();
    return MainCameraNode();
}

// originalPos is captured only when the node is taken here; it is the position restored when the
// last shake ends.
void CameraShake::Start() {
    if (camTransform.get()) return;
    if (eng::Object* main = mainCameraNode()) {
        camTransform = main;
        originalPos = main->transform().localPosition();
    }
}

eng::Transform* CameraShake::node() {
    eng::Object* obj = camTransform.get();
    if (!obj) {
        // The node went with its scene: the main camera stands in from now on.
        obj = mainCameraNode();
        camTransform = obj;
    }
    return obj ? &obj->transform() : nullptr;
}

// Requests overlap rather than queue: with 0.3 live and 0.7 added, 0.7 plays, and 0.3 takes over
// for whatever time it has left once 0.7 expires. The front must stay the strongest, since
// updateShakeData and Update rely on it.
void CameraShake::Shake(float time, float amount) {
    shakeList.push_back({time, amount});
    std::stable_sort(shakeList.begin(), shakeList.end(),
                     [](const ShakeData& a, const ShakeData& b) { return a.nAmount > b.nAmount; });
    shakeAmount = shakeList.front().nAmount;
}

bool CameraShake::updateShakeData(float dt) {
    bool firstGone = false;
    // Walking from the back keeps the remaining indexes valid across erase, and index 0 is still
    // the strongest request when it is reached.
    for (size_t i = shakeList.size(); i-- > 0;) {
        shakeList[i].nTime -= dt;
        if (shakeList[i].nTime > 0.f) continue;
        shakeList.erase(shakeList.begin() + std::ptrdiff_t(i));
        if (i == 0) firstGone = true;
    }
    return firstGone;
}

void CameraShake::Update() {
    if (shakeList.empty() || GamePaused()) return;
    eng::Transform* t = node();
    if (!t) return;
    shakeAngle = std::fmod(shakeAngle + kAngleStep, kFullTurn);
    const eng::Quaternion tilt =
        eng::Quaternion::Euler(std::cos(shakeAngle) * shakeAmount, std::sin(shakeAngle) * shakeAmount, 0.f);
    // The tilt multiplies the current rotation and so accumulates, which is why the end of the
    // shake has to reset the pose.
    t->setLocalRotation(t->localRotation() * tilt);
    if (!updateShakeData(FrameTime())) return;
    // The list can only become empty by losing its first entry, so the early return above never
    // skips this reset. The node's rest rotation is taken to be identity.
    if (shakeList.empty()) {
        t->setLocalPosition(originalPos);
        t->setLocalRotation(eng::Quaternion::identity());
        shakeAmount = 0.f;
    } else {
        shakeAmount = shakeList.front().nAmount;
    }
}

// ---- touch orbit ----

void CameraTouchOrbit::set_MoveOriPos(float duration) {
    // A rig already in its battle pose has nothing to come back from, and the hub's close-ups
    // that move it next are not held to that pose for the return's time.
    const eng::Transform& t = transform();
    if (t.localPosition().sqrMagnitude() < 1e-8f && t.localRotation() == DefineClass::Rotate180) return;
    m_bMoveOriPos = true;
    m_fMoveTime = 0.f;
    m_fMoveEndTime = duration;
    m_vStartPos = transform().localPosition();
    m_qStartQuat = transform().localRotation();
}

void CameraTouchOrbit::LateUpdate() {
    const float dt = FrameTime();
    eng::Transform& t = transform();
    if (m_bMoveOriPos) {
        m_fMoveTime += dt;
        // A duration of zero or less gives 1 at once, so the rig snaps to the battle pose and the
        // return ends in the same frame.
        const float f = m_fMoveEndTime > 0.f ? std::min(1.f, m_fMoveTime / m_fMoveEndTime) : 1.f;
        // Blending from the stored start sets the pose outright, so a drag made during the return
        // is overwritten on the next frame.
        t.setLocalRotation(eng::Quaternion::Slerp(m_qStartQuat, DefineClass::Rotate180, f));
        t.setLocalPosition(eng::Vector3::Lerp(m_vStartPos, eng::Vector3::zero(), f));
        if (m_fMoveTime >= m_fMoveEndTime) m_bMoveOriPos = false;
    }
    if (!isUpdate) return;
    const eng::Input& in = eng::Input::instance();
    float drag = 0.f;
    if (in.touchCount() == 0) {
        drag = in.pointerDelta().x;  // the "Mouse X" axis
    } else {
        const eng::Touch& first = in.GetTouch(0);
        if (first.phase != eng::TouchPhase::Moved) return;
        drag = first.deltaPosition.x;
    }
    if (drag == 0.f) return;
    // Round the centre about the world's vertical axis.
    const eng::Quaternion turn = eng::Quaternion::AngleAxis(drag * xSpeed * dt, eng::Vector3::up());
    // The offset from the centre and the rig's facing take the same turn, so the centre keeps its
    // place in the view. A drag of 4 over a 0.02 s frame turns 4 × 25 × 0.02 = 2 degrees.
    t.setPosition(targetPos + turn * (t.position() - targetPos));
    t.setRotation((turn * t.rotation()).normalized());
}

// ---- automatic walk and raid camera ----

namespace {

// Compares addresses only and never reads through the pointer, so it can be asked about a unit
// that has already been released.
bool Listed(const ComponentController* unit) {
    if (!unit) return false;
    UnitManager& units = UnitManager::instance();
    for (const auto* list : {&units.heroUnitList, &units.monUnitList})
        for (const auto& u : *list)
            if (u.get() == unit) return true;
    return false;
}

}  // namespace

void AutoCameraWalkControl::Init(eng::Camera* camera, eng::Transform* rig) {
    m_camera = camera;
    m_cameraTrans = rig ? rig->object() : nullptr;
    // Starting at the full interval makes the first raid update in battle measure the screen
    // bounds at once.
    m_nCameraWalkCheckTime = AutoCameraWalkTime;
    m_RealRaidCameraQuat = eng::Quaternion::Euler(55.f, 270.f, 0.f);
}

void AutoCameraWalkControl::init_RealRaidCamera() {
    ++realRaidInitCount;
    m_RealRaidTargetCon = nullptr;
    m_RealRaidMyCon = nullptr;
    m_RealRaidTargetTr = nullptr;
    if (eng::Object* rig = m_cameraTrans.get()) rig->transform().setPosition(m_RealRaidCameraPos);
}

void AutoCameraWalkControl::OnUpdate() {
    ++updateCount;
    if (!m_bCameraMoveOriPos) return;
    eng::Object* rig = m_cameraTrans.get();
    if (!rig) return;
    m_nCameraMoveOriTime += FrameTime();
    eng::Transform& t = rig->transform();
    // The factor is the elapsed time, applied to the current pose and not to a stored start, so
    // the approach speeds up: factors of 0.1 then 0.2 leave 0.9 × 0.8 = 72 percent of the way.
    t.setLocalRotation(eng::Quaternion::Slerp(t.localRotation(), DefineClass::Rotate180, m_nCameraMoveOriTime));
    t.setLocalPosition(eng::Vector3::Lerp(t.localPosition(), eng::Vector3::zero(), m_nCameraMoveOriTime));
    if (m_nCameraMoveOriTime >= 1.f) m_bCameraMoveOriPos = false;
}

void AutoCameraWalkControl::OnUpdateRealRaid() {
    ++realRaidUpdateCount;
    if (!BattleManager::instance().isBattleState()) return;
    const float dt = FrameTime();
    m_nCameraWalkCheckTime += dt;
    if (m_nCameraWalkCheckTime >= AutoCameraWalkTime) {
        getViewPortRealRaidMinMax();
        m_nCameraWalkCheckTime = 0.f;
    }
    find_RealRaidCameraTargetUnit();
    eng::Object* rigObj = m_cameraTrans.get();
    if (!m_RealRaidTargetCon || !rigObj) return;
    eng::Transform& rig = rigObj->transform();
    const eng::Vector3 unitPos = m_RealRaidTargetCon->get_Pos();
    m_RealRaidTargetPos = unitPos + m_RealRaidCameraPos;
    m_RealRaidTargetTr = m_RealRaidTargetCon->get_transform();
    const eng::Vector3 step = rig.forward() * (raidZoomSpeed * dt);
    // Between the two margins neither test holds and the zoom rests, which keeps it from swinging
    // in and out around a single threshold: a leftmost monster at 0.12 is past 0.1 but short of
    // 0.15. With nothing measured, the reset bounds (minimum 1, maximum 0) count as inside, so the
    // zoom moves in as far as minDis allows.
    const bool nearEdge = m_minY <= kEdgeOut || m_maxY >= 1.f - kEdgeOut || m_minX <= kEdgeOut || m_maxX >= 1.f - kEdgeOut;
    const bool inside = m_minY > kEdgeIn && m_maxY < 1.f - kEdgeIn && m_minX > kEdgeIn && m_maxX < 1.f - kEdgeIn;
    if (nearEdge)
        tempZoomPos = tempZoomPos - step;
    else if (inside && eng::Vector3::Distance(rig.position() + tempZoomPos, unitPos) > minDis)
        tempZoomPos = tempZoomPos + step;
    m_RealRaidTargetPos = m_RealRaidTargetPos + tempZoomPos;
    rig.setPosition(eng::Vector3::Lerp(rig.position(), m_RealRaidTargetPos, kFollow));
    rig.setRotation(m_RealRaidCameraQuat);
}

// The player's own unit, once found, wins whenever it lives. If it falls, another unit may be
// followed, but m_RealRaidMyCon is kept while the unit stays listed, so the view returns to it
// when it is alive again.
void AutoCameraWalkControl::find_RealRaidCameraTargetUnit() {
    if (!Listed(m_RealRaidMyCon)) m_RealRaidMyCon = nullptr;
    if (!Listed(m_RealRaidTargetCon)) m_RealRaidTargetCon = nullptr;
    if (m_RealRaidMyCon && m_RealRaidMyCon != m_RealRaidTargetCon && m_RealRaidMyCon->check_UnitLive()) {
        m_RealRaidTargetCon = m_RealRaidMyCon;
        return;
    }
    // A target is held until it reaches TombStone, even if it no longer counts as live.
    if (m_RealRaidTargetCon && m_RealRaidTargetCon->get_AIState() != AIState::TombStone) return;
    UnitManager& units = UnitManager::instance();
    const int32_t mine = BattleModes::current().raidOwnUnitIndex();
    for (const auto& u : units.heroUnitList)
        if (u && u->check_UnitLive() && u->netUnitKey() == mine) {
            m_RealRaidTargetCon = m_RealRaidMyCon = u.get();
            return;
        }
    // Heroes are tried before monsters; with nobody alive, whatever target was set stays.
    for (const auto* list : {&units.heroUnitList, &units.monUnitList})
        for (const auto& u : *list)
            if (u && u->check_UnitLive()) {
                m_RealRaidTargetCon = u.get();
                return;
            }
}

void AutoCameraWalkControl::resetBounds() {
    isDataNull = false;
    m_minZ = 9999.f;
    m_maxZ = 1.f;
    m_minX = 1.f;
    m_maxX = 0.f;
    m_minY = 1.f;
    m_maxY = 0.f;
}

void AutoCameraWalkControl::getViewPortRealRaidMinMax() {
    resetBounds();
    UnitManager& units = UnitManager::instance();
    if (!units.monUnitList.empty()) getTeamViewportValue(units.monUnitList);
    if (eng::Camera* cam = m_camera.get())
        m_centerPos = cam->ViewportToWorldPoint({(m_minX + m_maxX) * 0.5f, (m_minY + m_maxY) * 0.5f, (m_minZ + m_maxZ) * 0.5f});
}

void AutoCameraWalkControl::getViewPortMinMax() {
    resetBounds();
    UnitManager& units = UnitManager::instance();
    // With at most one unit in both lists together, m_centerPos keeps its last value.
    if (units.heroUnitList.size() + units.monUnitList.size() <= 1) return;
    getTeamViewportValue(units.heroUnitList);
    getTeamViewportValue(units.monUnitList);
    if (eng::Camera* cam = m_camera.get())
        m_centerPos = cam->ViewportToWorldPoint({(m_minX + m_maxX) * 0.5f, (m_minY + m_maxY) * 0.5f, (m_minZ + m_maxZ) * 0.5f});
}

void AutoCameraWalkControl::getTeamViewportValue(const std::vector<std::unique_ptr<ComponentController>>& list) {
    eng::Camera* cam = m_camera.get();
    if (!cam) return;
    for (const auto& u : list) {
        if (!u || !u->m_bUpdateOn) continue;
        const AIState state = u->get_AIState();
        if (state == AIState::DESTROY || state == AIState::SPAWNCheck) continue;
        const eng::Vector3 vp = cam->WorldToViewportPoint(u->get_ViewPortPos());
        // The first measured unit replaces the reset values. The flag lasts across both calls from
        // getViewPortMinMax, so the second team widens the first team's bounds.
        if (!isDataNull) {
            isDataNull = true;
            m_minX = m_maxX = vp.x;
            m_minY = m_maxY = vp.y;
            m_minZ = vp.z;
        }
        m_minX = std::min(m_minX, vp.x);
        m_maxX = std::max(m_maxX, vp.x);
        m_minY = std::min(m_minY, vp.y);
        m_maxY = std::max(m_maxY, vp.y);
        m_minZ = std::min(m_minZ, vp.z);
        m_maxZ = std::max(m_maxZ, vp.z);
    }
}

eng::Vector3 AutoCameraWalkControl::get_ViewPortCenterPos() {
    getViewPortMinMax();
    return m_centerPos;
}
