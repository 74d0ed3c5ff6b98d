/*
 * Moves the view of the tower by scaling and shifting its root object. The set-up works out zoom
 * and height limits, and each later change of place is stored and applied to the root in one step.
 * Each frame first advances a glide to a requested floor, then, if input is allowed, follows a
 * drag or lets the last drag run out.
 */
#include "modes/relay/screens/ElbaCamera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/GUICamera.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

void ElbaCamera::init(float towerHeight, float scale, bool top) {
    eng::Object* parent = object() ? object()->parent() : nullptr;
    m_ParentUIBase = parent ? parent->GetComponentInParent<UIBase>() : nullptr;
    // Fallback for when the search upwards from the parent finds no screen: the parent itself is
    // asked.
    if (!m_ParentUIBase.get() && parent) m_ParentUIBase = parent->GetComponent<UIBase>();
    m_bLock = false;
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    m_fScreenWid = screen.x;
    m_fScreenHei = screen.y;
    m_fScale = scale;
    m_fOriScreenWid = 640.f * scale;
    m_fOriScreenHei = 1024.f * scale;
    // A 1024 by 768 screen (ratio 1.33) gets 0.97 and a 1920 by 1080 one (1.78) gets 1.15; the
    // height test avoids a division by zero.
    m_fZoom = (m_fScreenHei > 0.f && m_fScreenWid / m_fScreenHei < 1.6f) ? 0.97f : 1.15f;
    const float half = m_fOriScreenHei * 0.5f;
    m_fMinY = half;
    // The limits are for the view's centre. At scale 1, a tower 3170 high with the top stage gives
    // 512 to 2881.
    m_fMaxY = towerHeight - half + (top ? 223.f : 0.f);
    m_fMoveScale = m_fZoom;
    // A tower lower than the view would put the upper limit below the lower one, which std::clamp
    // does not allow; the camera then stays at one height.
    if (m_fMaxY < m_fMinY) m_fMaxY = m_fMinY;
    Place({DefaultXpos, Clamp(m_vPos.y), kZ});
}

float ElbaCamera::Clamp(float y) const { return std::clamp(y, m_fMinY, m_fMaxY); }

void ElbaCamera::set_Floor(int32_t floor, bool glide) {
    // Floor 5 gives 1532.5. Floor 1 gives 264.5, which the lower limit raises to 512 at scale 1.
    const eng::Vector3 p{DefaultXpos, Clamp(float(floor) * kRoomHei - 52.5f), kZ};
    if (glide) {
        m_vTargetPos = p;
        m_bMoveTarget = true;
    } else {
        Place(p);
    }
}

void ElbaCamera::set_View(eng::Object* view) {
    m_View = view;
    Apply();
}

// The stored place changes only here, so the root and the place stay in step.
void ElbaCamera::Place(const eng::Vector3& p) {
    m_vPos = p;
    Apply();
}

namespace {
float GuiHeight() {
    const tk::GUICamera* gui = tk::GUICamera::Main();
    return gui ? gui->viewHeight : 640.f;
}
}  // namespace

float ElbaCamera::GuiY(float towerY) const {
    // The same factor as in Apply, so the result matches what is drawn: with a height of 640, zoom
    // 1.15 and scale 1 it is 0.71875, and a point 100 above the camera lands at 31.875.
    const float k = GuiHeight() * m_fZoom / m_fOriScreenHei;
    return (towerY - m_vPos.y) * k + kViewCentreY;
}

void ElbaCamera::Apply() {
    eng::Object* view = m_View.get();
    if (!view) return;
    // Tower units to interface units: the design height over the zoom fills the screen's height.
    const float k = GuiHeight() * m_fZoom / m_fOriScreenHei;
    view->transform().setLocalScale({k, k, 1.f});
    const float z = view->transform().localPosition().z;
    view->transform().setLocalPosition({-m_vPos.x * k, -m_vPos.y * k + kViewCentreY, z});
}

void ElbaCamera::Update() {
    if (TutoManager::instance().IsPlay()) return;
    const float dt = eng::Engine::instance().deltaTime();
    // Stands before the lock, popup and screen checks, so a glide goes on while those hold back
    // input.
    if (m_bMoveTarget) {
        eng::Vector3 p = eng::Vector3::Lerp(m_vPos, m_vTargetPos, dt * m_fAutoMoveSpeed);
        if (eng::Vector3::Distance(p, m_vTargetPos) < 0.5f) m_bMoveTarget = false;
        Place(p);
    }
    const eng::Input& in = eng::Input::instance();
    const eng::Vector2 pointer = in.mousePosition();
    if (m_bLock || PopUpManager::instance().get_PopNum() > 0) return;
    if (!m_ParentUIBase.get() || UIManager::instance().NowUiBase() != m_ParentUIBase.get()) return;
    if (pointer.x >= float(int(in.screenSize().x) / 2)) return;

    if (in.GetMouseButtonDown(0)) {
        m_bInputMouse = true;
        // Touching the tower takes over from a running glide.
        m_bMoveTarget = false;
        m_fMoveLen = 0.f;
        m_vTouchBeganPos = {pointer.x, pointer.y, m_vPos.z};
        m_vTouchMovePos = m_vTouchBeganPos;
    } else if (in.GetMouseButtonUp(0)) {
        m_bInputMouse = false;
    }
    if (!m_bInputMouse) {
        // The last drag step fades towards zero and is added each frame, which makes the slide
        // after release.
        m_vMoveDeltaPos = eng::Vector3::Lerp(m_vMoveDeltaPos, {0.f, 0.f, 0.f}, dt * 5.f);
        const eng::Vector3 p = m_vPos + m_vMoveDeltaPos;
        Place({DefaultXpos, Clamp(p.y), p.z});
        return;
    }
    m_vTouchMovePos = {pointer.x, pointer.y, m_vPos.z};
    // Start minus current, so the camera's y runs against the pointer's: from 300 down to 277 at
    // zoom 1.15 moves it up by 20.
    eng::Vector3 move = (m_vTouchBeganPos - m_vTouchMovePos) * (1.f / m_fMoveScale);
    move.x = 0.f;
    move.z = 0.f;
    m_vMoveDeltaPos = move;
    const eng::Vector3 p = m_vPos + move;
    Place({DefaultXpos, Clamp(p.y), p.z});
    m_fMoveLen += eng::Vector3::Distance(m_vTouchBeganPos, m_vTouchMovePos);
    // The next frame measures from here; otherwise the whole drag would be added again each frame.
    m_vTouchBeganPos = m_vTouchMovePos;
}
