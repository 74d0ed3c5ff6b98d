#pragma once
// Deliveries that reach units by the place they cover rather than by flight: contact zones that
// hit what walks into them, one-shot areas that test an overlap once, beat areas that test it on a
// beat, and mesh loops that hit every unit touching them once per beat. Each steps its own running
// time and releases itself at its lifetime.
#include <functional>
#include <vector>

#include "battle/skills/BaseSkillControl.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

// The effect-line kinds whose time value sets the window and lifetime of a beat delivery.
bool IsZoneLine(SkillCommandType type, bool withClean);

// A zone: each collider whose contact begins inside the window gets the touched-object delivery,
// so a unit walking out and back in is reached again and one staying inside only once.
class WideEnterSkillControl : public BaseSkillControl, public eng::ContactListener {
public:
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;

protected:
    // A beginning contact of the zone's own collider or of a child shape.
    void onContactBegin(eng::Collider* other);
};

// A child contact shape of a multi-part zone: hands what touches it to its zone.
class MultiWideEnterCol : public eng::Component, public eng::ContactListener {
public:
    void OnTriggerEnter(eng::Collider* other) override {
        if (m_ColliderDel) m_ColliderDel(other);
    }
    std::function<void(eng::Collider*)> m_ColliderDel;
};

// A zone made of several child shapes, each reaching like the zone's own collider.
class MultiWideEnterControl : public WideEnterSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    std::vector<MultiWideEnterCol*> m_MultiWideEnterCol;
};

// A one-shot area: one overlap delivery in the first frame at or after the window start (even
// when the window has closed by then); before it the area may follow the command's target.
class WideOnceSkillControl : public BaseSkillControl {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    // While the running time is below this the area stands on its target; 0 never.
    float targetFollowTime = 0.f;

protected:
    virtual bool followsTarget() const { return true; }
};

// A tower's one-shot area: no following; without a collider a sphere of the first line's area.
class TowerWideOnceSkillControl : public WideOnceSkillControl {
public:
    static constexpr float kDefaultRadius = 30.f;
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void checkOverlapSendEvent() override;
    float m_nRadius = kDefaultRadius;

protected:
    bool followsTarget() const override { return false; }
};

// A beat area: an overlap delivery on every beat inside the window. A zone line's time value sets
// window and lifetime; a cleansing totem (and any area of a raid boss) ends with its caster.
class WideLoopSkillControl : public BaseSkillControl {
public:
    static constexpr float kDefaultRadius = 10.f;
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void checkOverlapSendEvent() override;

    float m_nLoopTime = 0.f;
    float m_nCheckLoopTime = 1.f;
    float m_nRadius = kDefaultRadius;
    bool m_bCheckOwner = false;
};

// A mesh loop: every object that stays in contact inside the window is reached once per beat.
class MeshLoopSkillControl : public BaseSkillControl, public eng::ContactListener {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    // A contact that begins is the first frame of its stay.
    void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }
    void OnTriggerStay(eng::Collider* other) override;

    float m_nLoopTime = 0.f;
    float m_nCheckLoopTime = 1.f;
    // Handles: an object gone since its hit never matches a newer one at the same place.
    std::vector<eng::Ref<eng::Object>> m_HitObjList;
};

// Helpers shared by the family.
namespace area_detail {
// The frame time of the battle's frame.
float FrameTime();
// The caster of the command is there and alive.
bool CasterLive(const UnitSkillCmdData* cmd);
}  // namespace area_detail
