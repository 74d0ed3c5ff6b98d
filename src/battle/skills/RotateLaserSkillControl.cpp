/*
 * Turns a beam a little each frame and hits what its collider touches. InitSkill reads the sweep
 * time, end time and angle from the first line of the command and, if the beam is a child part,
 * puts a relay on it so that its contacts arrive here. OnUpdate advances the running time that
 * OnTriggerStay compares with each object's next allowed hit.
 */
#include "battle/skills/RotateLaserSkillControl.h"

#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/UnitManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"

namespace {

// Line values 0 and 1 are tenths of a second.
constexpr float kTenth = 0.1f;

const DeliveryTemplate<RotateLaserSkillControl> kRotateLaser("RotateLaserSkillControl");

}  // namespace

void RotateLaserSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nCheckLoopTime = eng::detail::PropFloat(c, "m_nCheckLoopTime", m_nCheckLoopTime);
    const std::string part = c.prop("m_RotateTr");
    // A missing prop or a path that finds nothing leaves m_RotateTr as it was; InitSkill falls
    // back to the delivery's own transform.
    if (eng::Object* o = part.empty() ? nullptr : part == "." ? object() : object()->Find(part))
        m_RotateTr = &o->transform();
}

void RotateLaserSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    hitObjDic.clear();
    const UnitSkillCmdData* c = command();
    if (c && c->unitSkillDataList() && !c->unitSkillDataList()->empty()) {
        const UnitSkillData& first = c->unitSkillDataList()->front();
        // A line value of 15 means 1.5 s.
        m_rotateTime = first.get_SkillValue(0) * kTenth;
        m_fEndTime = first.get_SkillValue(1) * kTenth;
        m_fTotalRotateAngle = first.get_SkillValue(2);
        // Room for every unit the beam may reach, so a sweep adds nothing (kept across uses).
        hitObjDic.reserve(UnitManager::instance().get_SkillSendTeamList(m_bHeroSkill, first.target()).size());
    }
    m_qStartQuat = object()->transform().rotation();
    m_qEndQuat = m_qStartQuat * eng::Quaternion::AngleAxis(m_fTotalRotateAngle, eng::Vector3::up());
    m_vRotateAngle = eng::Vector3::zero();
    if (!m_RotateTr) m_RotateTr = &object()->transform();
    eng::Object* part = m_RotateTr->object();
    if (part != object()) {
        // Recorded at the first use only, before any turning; read again later it would hold the
        // pose in which the last sweep ended.
        if (!m_bPartRestKnown) {
            m_qPartRest = m_RotateTr->localRotation();
            m_bPartRestKnown = true;
        }
        m_RotateTr->setLocalRotation(m_qPartRest);
        // The part keeps its relay between uses, so a second one, which would report each contact
        // twice, is not added.
        auto* relay = part->GetComponent<RotateLaserContact>();
        if (!relay) relay = part->AddComponent<RotateLaserContact>();
        relay->laser = this;
    }
}

void RotateLaserSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    const float dt = eng::Engine::instance().deltaTime();
    m_nRunTime += dt;
    // A sweep time of 0 or less leaves the beam where it points.
    if (m_rotateTime > 0.f && m_RotateTr) {
        // This frame's share of the angle: 90 degrees over 2 s at a 0.02 s frame is 0.9 degrees.
        // The turning goes on at this rate until m_fEndTime, not until m_rotateTime.
        m_vRotateAngle.y = dt / m_rotateTime * m_fTotalRotateAngle;
        m_RotateTr->Rotate(m_vRotateAngle, eng::Space::Self);
    }
    if (m_nRunTime >= m_fEndTime) Release();
}

void RotateLaserSkillControl::Release() {
    hitObjDic.clear();
    BaseSkillControl::Release();
}

void RotateLaserSkillControl::OnTriggerStay(eng::Collider* other) {
    if (m_bDestroy || !other) return;
    const UnitSkillCmdData* c = command();
    if (!c || !c->unitSkillDataList() || c->unitSkillDataList()->empty()) return;
    eng::Object* obj = other->object();
    if (!obj->CompareTag(SkillManager::get_TargetTagName(c->unitSkillDataList()->front().target(), m_bHeroSkill)))
        return;
    const float again = m_nRunTime + m_nCheckLoopTime;
    const eng::Ref<eng::Object> key(obj);
    for (auto& [hit, from] : hitObjDic) {
        if (!(hit == key)) continue;
        // With an interval of 1 s, a hit at 0.4 stores 1.4: a contact at 1.3 is ignored, one at
        // 1.45 hits and stores 2.45. The wait counts from the actual hit.
        if (from > m_nRunTime) return;
        // Stored before the send, because a Release during it would empty the list and leave this
        // reference dangling.
        from = again;
        sendSkillEventUnit(obj);
        return;
    }
    hitObjDic.emplace_back(key, again);
    sendSkillEventUnit(obj);
}
