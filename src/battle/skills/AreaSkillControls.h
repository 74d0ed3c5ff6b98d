#pragma once
// Deliveries that reach units by the place they cover rather than by flight: contact zones that
// hit what walks into them, one-shot areas that test an overlap once, beat areas that test it on a
// beat, and mesh loops that hit every unit touching them once per beat. Each steps its own running
// time and releases itself at its lifetime. Template components: the class names, tuning values by
// field name (lists of child objects by path, ';'-separated).
#include <functional>
#include <string_view>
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
// No values of its own: the empty struct lets a pooled zone go back to its pool.
struct WideEnterValues {};

class WideEnterSkillControl : public DeliveryValues<WideEnterSkillControl, BaseSkillControl, WideEnterValues>,
                              public eng::ContactListener {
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
struct MultiWideEnterValues {
    std::vector<MultiWideEnterCol*> m_MultiWideEnterCol;
};

class MultiWideEnterControl : public DeliveryValues<MultiWideEnterControl,
                                                    WideEnterSkillControl, MultiWideEnterValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// A one-shot area: one overlap delivery in the first frame at or after the window start (even
// when the window has closed by then); before it the area may follow the command's target.
struct WideOnceValues {
    // While the running time is below this the area stands on its target; 0 never.
    float targetFollowTime = 0.f;
};

class WideOnceSkillControl : public DeliveryValues<WideOnceSkillControl, BaseSkillControl, WideOnceValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;

protected:
    virtual bool followsTarget() const { return true; }
};

// A tower's one-shot area: no following; without a collider a sphere of the first line's area.
struct TowerWideOnceValues {
    float m_nRadius = 30.f;
};

class TowerWideOnceSkillControl : public DeliveryValues<TowerWideOnceSkillControl,
                                                        WideOnceSkillControl, TowerWideOnceValues> {
public:
    static constexpr float kDefaultRadius = 30.f;
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void checkOverlapSendEvent() override;
    void applyLayout(const eng::TemplateComponent& c) override;

protected:
    bool followsTarget() const override { return false; }
};

// A beat area: an overlap delivery on every beat inside the window. A zone line's time value sets
// window and lifetime; a cleansing totem (and any area of a raid boss) ends with its caster.
struct WideLoopValues {
    float m_nLoopTime = 0.f;
    float m_nCheckLoopTime = 1.f;
    float m_nRadius = 10.f;
    bool m_bCheckOwner = false;
};

class WideLoopSkillControl : public DeliveryValues<WideLoopSkillControl, BaseSkillControl, WideLoopValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void checkOverlapSendEvent() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// A mesh loop: every object that stays in contact inside the window is reached once per beat.
struct MeshLoopValues {
    float m_nLoopTime = 0.f;
    float m_nCheckLoopTime = 1.f;
    // Handles: an object gone since its hit never matches a newer one at the same place.
    std::vector<eng::Ref<eng::Object>> m_HitObjList;
};

class MeshLoopSkillControl : public DeliveryValues<MeshLoopSkillControl,
                                                   BaseSkillControl, MeshLoopValues>, public eng::ContactListener {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
    // A contact that begins is the first frame of its stay.
    void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }
    void OnTriggerStay(eng::Collider* other) override;
};

// Helpers shared by the family.
namespace area_detail {
// The frame time of the battle's frame.
float FrameTime();
// The caster of the command is still one of the battle's units and alive.
bool CasterLive(const UnitSkillCmdData* cmd);
// The objects named by a ';'-separated list of paths below the root ("." the root itself); a path
// that names nothing gives none at its place.
std::vector<eng::Object*> ObjectsAt(eng::Object* root, const eng::TemplateComponent& c, std::string_view key);
// A ';'-separated list of numbers.
std::vector<float> FloatsAt(const eng::TemplateComponent& c, std::string_view key);
}  // namespace area_detail
