#pragma once
// The relay tower's scrolling camera. It looks at the column of floors from a fixed x and moves
// only up and down: a drag on the left half of the screen moves it, it slides on after the finger
// lifts, and the screen sends it to a floor at once or gliding; it never leaves the tower's
// height (with room for the roof when the top stage is in the list).
//
// The interface has one 2D camera, so this one is a view of its own: the camera's place and zoom
// are applied to the tower's root (`m_View`), which is scaled and moved so that the camera's
// point sits in the middle of the screen and the design height (1024 units ÷ zoom) fills it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class UIBase;
namespace eng {
class Object;
}

class ElbaCamera : public eng::Component {
public:
    static constexpr float DefaultXpos = 375.f;
    static constexpr float kZ = -1000.f;
    static constexpr float kRoomHei = 317.f;

    // After the rooms are built: the tower's height, the scale and whether a stage above 12 is in.
    void init(float towerHeight, float scale, bool top);
    // Looks at the floor: at once, or gliding there.
    void set_Floor(int32_t floor, bool glide);
    void set_Lock(bool on) { m_bLock = on; }
    // The tower's root this camera moves.
    void set_View(eng::Object* view);

    void Update() override;

    bool bLock() const { return m_bLock; }
    bool bInputMouse() const { return m_bInputMouse; }
    bool bMoveTarget() const { return m_bMoveTarget; }
    const eng::Vector3& vTargetPos() const { return m_vTargetPos; }
    const eng::Vector3& position() const { return m_vPos; }
    const eng::Vector3& vMoveDeltaPos() const { return m_vMoveDeltaPos; }
    float fMoveLen() const { return m_fMoveLen; }
    float minY() const { return m_fMinY; }
    float maxY() const { return m_fMaxY; }
    float moveScale() const { return m_fMoveScale; }
    float zoom() const { return m_fZoom; }
    // The interface's y of the camera's point: the middle of the room the top bar leaves.
    static constexpr float kViewCentreY = -40.f;
    // The interface's y where the camera shows a tower y.
    float GuiY(float towerY) const;
    // The interface's room for the tower: from the bottom of the view to the top bar, and the
    // top of the view.
    static constexpr float kViewBottom = -320.f, kTopBarY = 240.f, kViewTop = 320.f;
    float fOriScreenHei() const { return m_fOriScreenHei; }

    float m_fAutoMoveSpeed = 5.f;

private:
    float Clamp(float y) const;
    void Place(const eng::Vector3& p);
    void Apply();

    eng::Ref<eng::Object> m_View;
    eng::Ref<UIBase> m_ParentUIBase;
    eng::Vector3 m_vPos{DefaultXpos, 0.f, kZ};
    bool m_bLock = false;
    bool m_bInputMouse = false;
    bool m_bMoveTarget = false;
    eng::Vector3 m_vTargetPos;
    eng::Vector3 m_vTouchBeganPos, m_vTouchMovePos, m_vMoveDeltaPos;
    float m_fMoveLen = 0.f;
    float m_fScreenWid = 640.f, m_fScreenHei = 1024.f;
    float m_fOriScreenWid = 640.f, m_fOriScreenHei = 1024.f;
    float m_fMinY = 0.f, m_fMaxY = 0.f;
    float m_fMoveScale = 1.f;
    float m_fScale = 1.f;
    float m_fZoom = 1.f;
};
