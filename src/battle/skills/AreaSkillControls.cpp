/*
 * Runs the skill deliveries that hit by area. applyLayout reads a delivery's tuning from its
 * template, InitSkill takes the command and may replace some of that tuning with the skill's own
 * values, and OnUpdate then adds up the running time until it reaches m_nEffRunTime and the
 * delivery is released. Contact kinds send each touched object through sendSkillEventUnit, while
 * the others call checkOverlapSendEvent once or on a beat. m_bDestroy is tested first in each
 * update and contact handler, so a delivery that has ended does nothing more.
 */
#include "battle/skills/AreaSkillControls.h"

#include <algorithm>
#include <cstdlib>

#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"

namespace area_detail {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

bool CasterLive(const UnitSkillCmdData* cmd) {
    // Without a command or a caster the answer is false, so an area tied to its caster ends.
    const ComponentController* caster = cmd ? cmd->con() : nullptr;
    if (!caster) return false;
    // A summon or copy that has fallen is taken out of the battle and freed while its deliveries
    // may still beat: it is looked for among the battle's units before it is asked anything.
    UnitManager& reg = UnitManager::instance();
    // Compares addresses only; the caster is not dereferenced until it has been found in a list.
    const auto listed = [caster](const UnitManager::UnitList& list) {
        return std::any_of(list.begin(), list.end(), [caster](const auto& u) { return u.get() == caster; });
    };
    if (!listed(reg.heroUnitList) && !listed(reg.monUnitList) && !listed(reg.noTouchMonList)) return false;
    // Being listed only makes the pointer fit to be asked; whether the unit is alive is a separate
    // question.
    return caster->check_UnitLive();
}

std::vector<eng::Object*> ObjectsAt(eng::Object* root, const eng::TemplateComponent& c, std::string_view key) {
    std::vector<eng::Object*> out;
    for (const std::string& path : eng::detail::PropList(c, key)) out.push_back(path == "." ? root : root->Find(path));
    return out;
}

std::vector<float> FloatsAt(const eng::TemplateComponent& c, std::string_view key) {
    std::vector<float> out;
    for (const std::string& v : eng::detail::PropList(c, key)) {
        char* end = nullptr;
        const float f = std::strtof(v.c_str(), &end);
        // An entry that does not begin with a number is dropped, and text after a number is
        // ignored: "1.5s;x;2" gives 1.5 and 2.
        if (end != v.c_str()) out.push_back(f);
    }
    return out;
}

}  // namespace area_detail

namespace {

const DeliveryTemplate<WideEnterSkillControl> kWideEnter("WideEnterSkillControl");
const DeliveryTemplate<MultiWideEnterControl> kMultiWideEnter("MultiWideEnterControl");
const DeliveryTemplate<WideOnceSkillControl> kWideOnce("WideOnceSkillControl");
const DeliveryTemplate<TowerWideOnceSkillControl> kTowerWideOnce("TowerWideOnceSkillControl");
const DeliveryTemplate<WideLoopSkillControl> kWideLoop("WideLoopSkillControl");
const DeliveryTemplate<MeshLoopSkillControl> kMeshLoop("MeshLoopSkillControl");
// A child contact shape of a multi-part zone has nothing to tune.
const bool kMultiWideEnterCol = [] {
    // The lambda runs while the constant is initialised, which puts the registration before any
    // template is built; the stored bool has no other use.
    eng::RegisterTemplateComponent("MultiWideEnterCol", [](eng::Object* obj, const eng::TemplateComponent&,
                                                           const std::shared_ptr<eng::AssetBundle>&) {
        obj->AddComponent<MultiWideEnterCol>();
    });
    return true;
}();

}  // namespace

using area_detail::FrameTime;

// withClean decides whether a cleansing totem counts: beat areas pass true, mesh loops pass false.
bool IsZoneLine(SkillCommandType type, bool withClean) {
    switch (type) {
        case SkillCommandType::Damage_Zone:
        case SkillCommandType::Totem_Heal:
        case SkillCommandType::Totem_debuff: return true;
        case SkillCommandType::Totem_Clean: return withClean;
        default: return false;
    }
}

namespace {

// The result points into the command's own list, so it is good only while the command lives and
// the list is unchanged. Callers must handle null, which stands for no command, no list or an
// empty one.
const UnitSkillData* FirstLine(const UnitSkillCmdData* cmd) {
    if (!cmd || !cmd->unitSkillDataList() || cmd->unitSkillDataList()->empty()) return nullptr;
    return &cmd->unitSkillDataList()->front();
}

// Both ends belong to the window: a running time equal to the start or the end still counts.
bool InWindow(const BaseSkillControl& c) {
    return c.m_nCheckStartTime <= c.m_nRunTime && c.m_nRunTime <= c.m_nCheckEndTime;
}

}  // namespace

// ---- contact zones ----

void WideEnterSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    if (m_nRunTime >= m_nEffRunTime) Release();
}

void WideEnterSkillControl::OnTriggerEnter(eng::Collider* other) { onContactBegin(other); }

void WideEnterSkillControl::onContactBegin(eng::Collider* other) {
    // A contact that begins outside the window is dropped, not kept for later: a unit already
    // standing in the zone when the window opens must leave and come back to be hit.
    if (m_bDestroy || !m_bUpdateOn || !other || !InWindow(*this)) return;
    sendSkillEventUnit(other->object());
}

void MultiWideEnterControl::applyLayout(const eng::TemplateComponent& c) {
    WideEnterSkillControl::applyLayout(c);
    // Emptied first, so applying a layout again does not list the children twice.
    m_MultiWideEnterCol.clear();
    for (eng::Object* child : area_detail::ObjectsAt(object(), c, "m_MultiWideEnterCol")) {
        if (!child) continue;
        auto* col = child->GetComponent<MultiWideEnterCol>();
        // The relay component is added where the child lacks one, so the template may name plain
        // collider objects.
        m_MultiWideEnterCol.push_back(col ? col : child->AddComponent<MultiWideEnterCol>());
    }
}

void MultiWideEnterControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    WideEnterSkillControl::InitSkill(std::move(cmd));
    // The callbacks hold this zone's address, so the zone must outlive its child shapes' contacts.
    // Until they are set, a child ignores what touches it. Each shape reports on its own, and the
    // window and state checks are those of the zone's own collider.
    for (MultiWideEnterCol* child : m_MultiWideEnterCol)
        if (child) child->m_ColliderDel = [this](eng::Collider* other) { onContactBegin(other); };
}

// ---- one-shot areas ----

void WideOnceSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    // The current value is the fallback, so a template without the key keeps the default. The
    // other applyLayout methods rely on the same pattern.
    targetFollowTime = eng::detail::PropFloat(c, "targetFollowTime", targetFollowTime);
}

void WideOnceSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    // A delivery object can be used again, so the time and the sent flag of its last run must not
    // carry over.
    m_nRunTime = 0.f;
    m_bSend = false;
}

void WideOnceSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    UnitSkillCmdData* cmd = command();
    // The move comes before the overlap test, so a delivery in this frame uses the target's
    // current position. With a follow time of 0.5 the area stops moving once the running time
    // reaches 0.5 and stays where it last stood.
    if (followsTarget() && targetFollowTime > 0.f && cmd && cmd->m_target && m_nRunTime < targetFollowTime)
        object()->transform().setPosition(cmd->m_target->get_Pos());
    // The overlap frame never releases: the lifetime is looked at from the next frame on.
    if (!m_bSend && m_nRunTime >= m_nCheckStartTime)
        checkOverlapSendEvent();
    else if (m_nRunTime >= m_nEffRunTime)
        Release();
}

void TowerWideOnceSkillControl::applyLayout(const eng::TemplateComponent& c) {
    WideOnceSkillControl::applyLayout(c);
    m_nRadius = eng::detail::PropFloat(c, "m_nRadius", m_nRadius);
}

void TowerWideOnceSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    WideOnceSkillControl::InitSkill(std::move(cmd));
    // The skill's area replaces the template's radius even when it is zero, and the next line then
    // falls back to the default: a template radius of 12 with an area of 0 ends as 30, not 12.
    if (const UnitSkillData* line = FirstLine(command())) m_nRadius = line->get_SkillArea();
    if (m_nRadius <= 0.f) m_nRadius = kDefaultRadius;
}

namespace {

// Without a collider of its own the area overlaps a sphere around where it stands now.
void UseSphereAround(BaseSkillControl& c, float radius) {
    // A collider of its own takes precedence, and the radius is then unused.
    if (c.m_pCollider) return;
    c.m_ColliderType = ColloderType::Sphere;
    c.m_colliderPos = c.object()->transform().position();
    c.m_colliderRadius = radius;
}

}  // namespace

void TowerWideOnceSkillControl::checkOverlapSendEvent() {
    // The update in WideOnceSkillControl arrives here through the virtual call. The sphere has to
    // be in place before the base method tests the overlap.
    UseSphereAround(*this, m_nRadius);
    BaseSkillControl::checkOverlapSendEvent();
}

// ---- beat areas ----

void WideLoopSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nCheckLoopTime = eng::detail::PropFloat(c, "m_nCheckLoopTime", m_nCheckLoopTime);
    m_nRadius = eng::detail::PropFloat(c, "m_nRadius", m_nRadius);
    m_bCheckOwner = eng::detail::PropBool(c, "m_bCheckOwner", m_bCheckOwner);
}

void WideLoopSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_nLoopTime = 0.f;
    const UnitSkillCmdData* c = command();
    const UnitSkillData* first = FirstLine(c);
    // Without effect lines the template's window, lifetime and beat stay as they are.
    if (!first) return;
    const ComponentController* caster = c->con();
    for (const UnitSkillData& line : *c->unitSkillDataList()) {
        if (!IsZoneLine(line.cmdType(), true)) continue;
        // Any zone line triggers this, but the time is read from the first line. A time of 5 with
        // a window start of 0.5 puts both the window's end and the lifetime at 5.5.
        if (first->timeValue() > 0.f) m_nCheckEndTime = m_nEffRunTime = first->timeValue() + m_nCheckStartTime;
        // A cleansing totem also takes its beat from the first line's cool time, in place of the
        // template's m_nCheckLoopTime.
        if (line.cmdType() == SkillCommandType::Totem_Clean) {
            m_bCheckOwner = true;
            m_nCheckLoopTime = first->coolTime();
        } else if (caster && caster->isRaidBoss()) {
            m_bCheckOwner = true;
        }
    }
}

void WideLoopSkillControl::checkOverlapSendEvent() {
    // Set again on each beat, so an area that moves tests the overlap at its present position.
    UseSphereAround(*this, m_nRadius);
    BaseSkillControl::checkOverlapSendEvent();
}

void WideLoopSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    const float dt = FrameTime();
    m_nRunTime += dt;
    if (InWindow(*this)) {
        // The timer starts at 0, so the first beat comes in the window's second frame.
        if (m_nLoopTime < 0.f) {
            // The timer is set, not added to, so a long frame gives one beat and missed ones are
            // not made up. With a beat of 1 and frames of 0.25, beats fall in the window's frames
            // 2 and 7, because the timer must drop below 0 and not just reach it.
            m_nLoopTime = m_nCheckLoopTime;
            checkOverlapSendEvent();
            // The caster is checked after the delivery, so the beat that finds it gone has still
            // been sent.
            if (m_bCheckOwner && !area_detail::CasterLive(command())) Release();
            // The delivery or the caster check may have ended the area; going on could release it
            // a second time below.
            if (m_bDestroy) return;
        }
        m_nLoopTime -= dt;
    }
    if (m_nRunTime >= m_nEffRunTime) Release();
}

// ---- mesh loops ----

void MeshLoopSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nCheckLoopTime = eng::detail::PropFloat(c, "m_nCheckLoopTime", m_nCheckLoopTime);
}

void MeshLoopSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_nLoopTime = 0.f;
    m_HitObjList.clear();
    const UnitSkillCmdData* c = command();
    const UnitSkillData* first = FirstLine(c);
    if (!first || first->timeValue() <= 0.f) return;
    const auto& lines = *c->unitSkillDataList();
    // Only here do the skill's lines set the window, and a Totem_Clean line does not count;
    // otherwise the template's times stand.
    if (std::any_of(lines.begin(), lines.end(), [](const UnitSkillData& l) { return IsZoneLine(l.cmdType(), false); }))
        m_nCheckEndTime = m_nEffRunTime = first->timeValue() + m_nCheckStartTime;
}

void MeshLoopSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    const float dt = FrameTime();
    m_nRunTime += dt;
    if (InWindow(*this)) {
        // A new beat forgets who was hit and closes the gate in OnTriggerStay, which takes
        // contacts only while the timer is at 0 or below. With a beat of 1 and frames of 0.25,
        // this frame leaves 0.75 and the gate opens again three frames later.
        if (m_nLoopTime < 0.f) {
            m_nLoopTime = m_nCheckLoopTime;
            m_HitObjList.clear();
        }
        m_nLoopTime -= dt;
    }
    if (m_nRunTime >= m_nEffRunTime) {
        // Cleared before Release, so the ended delivery keeps no handles from its last beat.
        m_HitObjList.clear();
        Release();
    }
}

void MeshLoopSkillControl::OnTriggerStay(eng::Collider* other) {
    if (m_bDestroy || !m_bUpdateOn || !other || m_nLoopTime > 0.f || !InWindow(*this)) return;
    const eng::Ref<eng::Object> obj(other->object());
    // The gate can stay open for several frames, and this check keeps an object in steady contact
    // from being hit in each of them.
    if (std::find(m_HitObjList.begin(), m_HitObjList.end(), obj) != m_HitObjList.end()) return;
    // Listed before sending, so a contact raised by the delivery itself would find the object
    // already marked.
    m_HitObjList.push_back(obj);
    sendSkillEventUnit(other->object());
}
