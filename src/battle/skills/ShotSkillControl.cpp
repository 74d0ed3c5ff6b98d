/*
 * Moves seven kinds of projectile and decides when each one delivers its command. The aimed,
 * bouncing and exploding ones fly at a point, look for an enemy breaker on the way and measure the
 * distance to that point; the wide, curved and returning ones deliver through trigger contacts
 * instead. The arcing bomb needs its landing point from set_TargetPos before it flies. InitSkill
 * runs the base's set-up first, since the aim is taken from the command and the transform it works
 * with. Units are held as plain pointers, so the code in flight asks IsListed before following
 * one.
 */
#include "battle/skills/ShotSkillControl.h"

#include <algorithm>

#include "battle/skills/BreakerControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/SkillEnums.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"
#include "ui/UtilMain.h"

namespace {

const DeliveryTemplate<ShotSkillControl> kShot("ShotSkillControl");
const DeliveryTemplate<ShotBoundsSkillControl> kBounds("ShotBoundsSkillControl");
const DeliveryTemplate<ShotBombSkillControl> kBomb("ShotBombSkillControl");
const DeliveryTemplate<ShotWideEnterSkillControl> kWide("ShotWideEnterSkillControl");
const DeliveryTemplate<CurceShotSkillControl> kCurve("CurceShotSkillControl");
const DeliveryTemplate<BoomerangSkillControl> kBoomerang("BoomerangSkillControl");
const DeliveryTemplate<FixTimeShotBombSkillControl> kFixTime("FixTimeShotBombSkillControl");

using eng::detail::PropBool;
using eng::detail::PropFloat;

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// Units are plain references that the registry may have let go of; a projectile follows a unit
// only while one of the registry's lists still holds it.
bool IsListed(const ComponentController* unit) { return UnitManager::instance().isListed(unit); }

// The ray along the projectile's forward for this frame's flight; an enemy breaker of a living
// tower on it breaks the projectile. The caller's step goes on either way.
void CheckBreaker(BaseSkillControl& self, ShotBreakerValues& v, float speed) {
    const eng::Transform& tr = self.object()->transform();
    // The ray is as long as this frame's step: speed 20 at a 0.05 s frame looks 1 unit ahead. It
    // has to be cast before the move, or it would test the stretch after the step.
    v.m_fRayLength = speed * FrameTime();
    // A frame without time or a speed of 0 still gets a ray with a positive length.
    if (v.m_fRayLength <= 0.f) v.m_fRayLength = 0.0001f;
    // Into a list the physics lends: every shot casts each frame, none keeps its hits. Only a
    // breaker can stop the shot, so the ray looks at nothing else.
    eng::Physics::LentResults lent;
    eng::Physics::instance().RaycastAll(tr.position(), tr.forward(), v.m_fRayLength, TextDataShared::BREAKER,
                                        lent.hits());
    for (const eng::RaycastHit& hit : lent.hits()) {
        eng::Object* obj = hit.collider->object();
        if (!obj->CompareTag(TextDataShared::BREAKER)) continue;
        auto* breaker = obj->GetComponent<BreakerControl>();
        // Breakers of the shot's own side and those no longer live let it through, and the search
        // goes on to the next hit on the ray.
        if (!breaker || breaker->bHeroTeam() == self.bHeroSkill() || !breaker->isLive()) continue;
        v.m_Breaker = breaker;
        self.BreakSkill();
        self.Release();
        return;
    }
}

void Face(eng::Transform& tr, const eng::Vector3& point) {
    // A point at the transform's own position gives no direction, so the present facing is kept.
    if ((point - tr.position()).sqrMagnitude() > 0.f) tr.LookAt(point);
}

void MoveForward(eng::Transform& tr, float speed) { tr.setPosition(tr.position() + tr.forward() * (speed * FrameTime())); }

bool Touches(float distance, float hitLength) { return distance <= hitLength; }

// A piercing shot hands its command to each unit it touches that its lines aim at; a one-shot
// one goes with its first delivery.
template <class Shot>
void PierceTouch(Shot& shot, eng::Collider* other) {
    if (shot.isDestroy() || !shot.m_bUpdateOn || !other) return;
    // isSend holds the result of the latest touch only. A unit that the lines do not accept leaves
    // it false, so a one-shot projectile flies on to the next.
    shot.isSend = shot.sendSkillEventUnit(other->object());
    if (shot.isOneShot && shot.isSend) shot.Release();
}

// A piercing shot goes once it has flown its furthest or lived its time.
template <class Shot>
void ReleaseWhenSpent(Shot& shot, float flown) {
    if (flown > Shot::kMaxFlight || shot.m_nRunTime >= shot.m_nEffRunTime) shot.Release();
}

}  // namespace

// ---- aimed projectile ----

void ShotSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nShotSpd = PropFloat(c, "m_nShotSpd", m_nShotSpd);
    m_nHitLength = PropFloat(c, "m_nHitLength", m_nHitLength);
    isGuided = PropBool(c, "isGuided", isGuided);
}

void ShotSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    set_Target(m_pUnitSkillData ? m_pUnitSkillData->m_target : nullptr);
    // A fast projectile covers more ground per frame and could step over a small hit radius, so
    // the radius gets a lower limit; a larger one from the layout stays.
    if (m_nShotSpd >= kFastSpeed && m_nHitLength < kFastHitLength) m_nHitLength = kFastHitLength;
    startPos = m_Trans->position();
}

void ShotSkillControl::set_Target(ComponentController* unit) {
    m_Target = unit;
    // Without a unit the facing stays as it is, OnUpdate skips the hit test, and the projectile
    // flies straight on until kMaxFlight or a breaker ends it.
    if (!unit) return;
    m_shotPos = unit->get_UnitCenterPos();
    Face(object()->transform(), m_shotPos);
}

void ShotSkillControl::OnUpdate() {
    if (m_bDestroy || !m_Trans) return;
    // m_bIsOut was set by the hit of an earlier frame, so the projectile is still there at its
    // target for the rest of that frame and goes in this one.
    if (m_bIsOut || !m_Trans) {
        Release();
        return;
    }
    CheckBreaker(*this, *this, m_nShotSpd);
    MoveForward(*m_Trans, m_nShotSpd);
    if (m_Target) {
        // Asked before the pointer is followed. If the unit has left the registry, the projectile
        // still flies to the last m_shotPos and ends there without a delivery.
        const bool listed = IsListed(m_Target);
        // An unguided shot keeps the aim point of set_Target, so it can arrive where the unit no
        // longer stands and still deliver to it.
        if (isGuided && listed) {
            m_shotPos = m_Target->get_UnitCenterPos();
            Face(*m_Trans, m_shotPos);
        }
        if (Touches(eng::Vector3::Distance(m_Trans->position(), m_shotPos), m_nHitLength)) {
            // The unit's object gets it whatever became of the unit, as long as the registry has it.
            if (listed) sendSkillEventUnit(m_Target->get_Obj());
            m_bIsOut = true;
        }
    }
    moveLen = eng::Vector3::Distance(startPos, m_Trans->position());
    if (moveLen > kMaxFlight) Release();
}

// ---- bouncing projectile ----

void ShotBoundsSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nShotSpd = PropFloat(c, "m_nShotSpd", m_nShotSpd);
    m_nBoundsSpd = PropFloat(c, "m_nBoundsSpd", m_nBoundsSpd);
    m_nHitLength = PropFloat(c, "m_nHitLength", m_nHitLength);
}

void ShotBoundsSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    nBoundsCount = 0;
    m_nHitLength = std::max(m_nHitLength, kMinHitLength);
    UnitSkillCmdData* c = m_pUnitSkillData.get();
    if (!c || !c->unitSkillDataList() || c->unitSkillDataList()->empty()) {
        Release();
        return;
    }
    MaxBoundsCount = c->get_BoundCount();
    // One target per hit: room for all of them now, so the bounces add nothing (a pooled object
    // keeps it across uses).
    m_targetList.reserve(static_cast<std::size_t>(std::max(MaxBoundsCount, 1)));
    const UnitSkillData& line = c->unitSkillDataList()->front();
    UnitManager& reg = UnitManager::instance();
    UnitManager::UnitList& list = reg.get_SkillSendTeamList(c->m_bHeroSkill, line.target());
    targetUnitList = &list;
    // The side is read from which list came back: only the registry's monster list means Monster,
    // any other counts as Hero.
    teamType = &list != &reg.monUnitList ? TeamType::Hero : TeamType::Monster;
    m_targetList.clear();

    ComponentController* first = nullptr;
    // These conditions let the registry pick the first unit from the whole side. Others, or a pick
    // that finds nobody, go on to the fallback below.
    switch (line.targetCondi()) {
        case SkillTargetCondi::HpLow:
        case SkillTargetCondi::HpHigh:
        case SkillTargetCondi::ADLow:
        case SkillTargetCondi::ADHigh:
        case SkillTargetCondi::APLow:
        case SkillTargetCondi::ApHigh:
        case SkillTargetCondi::Random:
        case SkillTargetCondi::NowHpLow:
            first = reg.get_SkillTypeCondiUnit(teamType, line.targetCondi(), eng::Vector3::zero(), nullptr);
            break;
        default: break;
    }
    if (!first) {
        const TeamType own = c->m_bHeroSkill ? TeamType::Hero : TeamType::Monster;
        // A line aimed at the other side starts at the command's target, one aimed at the own side
        // at the caster: a hero's skill on heroes begins with its caster.
        first = teamType != own ? c->m_target : c->con();
    }
    setTarget(first);
}

void ShotBoundsSkillControl::setTarget(ComponentController* unit) {
    m_target = unit;
    // Ends the chain too: setNextTarget passes null here when no further unit can be found.
    if (!unit) {
        Release();
        return;
    }
    m_targetList.push_back(unit);
    Face(object()->transform(), unit->get_UnitCenterPos());
}

void ShotBoundsSkillControl::OnUpdate() {
    if (m_bDestroy || !m_Trans) return;
    // The first leg flies at the shot speed, the legs after a hit at the bounce speed.
    const float speed = nBoundsCount == 0 ? m_nShotSpd : m_nBoundsSpd;
    CheckBreaker(*this, *this, speed);
    MoveForward(*m_Trans, speed);
    if (!m_target) return;
    if (!IsListed(m_target)) {
        // Nothing left to fly at or to measure the next bounce from.
        Release();
        return;
    }
    const eng::Vector3 centre = m_target->get_UnitCenterPos();
    Face(*m_Trans, centre);
    if (!Touches(eng::Vector3::Distance(m_Trans->position(), centre), m_nHitLength)) return;
    sendSkillEventUnit(0, m_target);
    setNextTarget();
}

void ShotBoundsSkillControl::setNextTarget() {
    ++nBoundsCount;
    // Read as "at least": a command without a chain line hits once.
    if (nBoundsCount >= MaxBoundsCount) {
        Release();
        return;
    }
    // Written before the next leg starts, so the command carries the new count when the next unit
    // is hit.
    if (m_pUnitSkillData) m_pUnitSkillData->set_boundCount(nBoundsCount);
    // m_target is still the unit just hit; the search measures from it and leaves it out.
    setTarget(get_NearTargetUnit(m_target->get_Pos()));
}

ComponentController* ShotBoundsSkillControl::get_NearTargetUnit(const eng::Vector3& point) {
    if (!targetUnitList || m_bDestroy) return nullptr;
    float bar = kNoBar;
    ComponentController* choice = nullptr;
    for (const auto& p : *targetUnitList) {
        ComponentController* u = p.get();
        if (!u || u == m_target || !u->check_UnitLive() || !u->tagetCheckOn()) continue;
        const float d = eng::Vector3::Distance(u->get_Pos(), point);
        if (d >= bar) continue;
        choice = u;
        // Only a unit not yet hit lowers the bar. One hit before may become the choice, but the
        // next unit under the bar replaces it: a hit one at distance 2 followed by a fresh one at
        // 5 yields the fresh one. If only units hit before are left, the last suitable one in the
        // list is taken, so the shot can go back and forth between two.
        if (std::find(m_targetList.begin(), m_targetList.end(), u) == m_targetList.end()) bar = d;
    }
    return choice;
}

void ShotBoundsSkillControl::Release() {
    // InitSkill, setTarget, a breaker and the last bounce can all end the shot; the guard lets the
    // base's release run once.
    if (m_bDestroy) return;
    m_targetList.clear();
    targetUnitList = nullptr;
    BaseSkillControl::Release();
}

// ---- exploding projectile ----

void ShotBombSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nShotSpd = PropFloat(c, "m_nShotSpd", m_nShotSpd);
    m_nHitLength = PropFloat(c, "m_nHitLength", m_nHitLength);
    isGround = PropBool(c, "isGround", isGround);
}

void ShotBombSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    const ComponentController* target = m_pUnitSkillData ? m_pUnitSkillData->m_target : nullptr;
    if (!target) return;  // the aim point stays at the world origin, the spawn facing kept
    // The aim point is fixed here and does not follow the unit. A ground shot aims at the unit's
    // position raised by kGroundLift, the others at its centre.
    m_shotPos = isGround ? target->get_Pos() + eng::Vector3{0.f, kGroundLift, 0.f} : target->get_UnitCenterPos();
    Face(*m_Trans, m_shotPos);
}

void ShotBombSkillControl::OnUpdate() {
    if (m_bDestroy || !m_Trans) return;
    m_nRunTime += FrameTime();
    // Running out of time ends the bomb without an explosion; only reaching m_shotPos makes the
    // follow-up.
    if (m_bIsOut || m_nRunTime > m_nEffRunTime) {
        Release();
        return;
    }
    CheckBreaker(*this, *this, m_nShotSpd);
    MoveForward(*m_Trans, m_nShotSpd);
    if (Touches(eng::Vector3::Distance(m_Trans->position(), m_shotPos), m_nHitLength)) {
        // The explosion is placed at the aim point, not where the projectile stopped, which may be
        // up to m_nHitLength away. It carries the same command.
        SkillManager::instance().makeLinkSkill(linkEffectName, m_shotPos, m_pUnitSkillData, eng::Quaternion::identity());
        m_bIsOut = true;
    }
}

// ---- straight piercing projectile ----

void ShotWideEnterSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nShotSpd = PropFloat(c, "m_nShotSpd", m_nShotSpd);
    targetCheck = PropBool(c, "targetCheck", targetCheck);
    isOneShot = PropBool(c, "isOneShot", isOneShot);
}

void ShotWideEnterSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    // Here m_shotPos is the start of the flight, from which moveLen is measured, not an aim point.
    m_shotPos = m_Trans->position();
    const ComponentController* caster = m_pUnitSkillData ? m_pUnitSkillData->con() : nullptr;
    // Uses the target the caster has now, not the one stored in the command. Without one the spawn
    // facing is kept.
    if (targetCheck && caster)
        if (const ComponentController* target = caster->get_TargetUnit()) Face(*m_Trans, target->get_UnitCenterPos());
}

void ShotWideEnterSkillControl::OnUpdate() {
    if (m_bDestroy || !m_Trans) return;
    m_nRunTime += FrameTime();
    MoveForward(*m_Trans, m_nShotSpd);
    moveLen = eng::Vector3::Distance(m_shotPos, m_Trans->position());
    ReleaseWhenSpent(*this, moveLen);
}

void ShotWideEnterSkillControl::OnTriggerEnter(eng::Collider* other) { PierceTouch(*this, other); }

// ---- curved piercing projectile ----

void CurceShotSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nShotSpd = PropFloat(c, "m_nShotSpd", m_nShotSpd);
    isOneShot = PropBool(c, "isOneShot", isOneShot);
}

void CurceShotSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_startPos = m_Trans->position();
    const eng::Vector3 forward = m_Trans->forward();
    // Both points lie straight ahead, so the path has no bend until setCurveData is called with
    // others. Such a call has to come after InitSkill, which would overwrite them.
    setCurveData(m_startPos + forward * kControlAhead, m_startPos + forward * kEndAhead);
}

void CurceShotSkillControl::setCurveData(const eng::Vector3& mid, const eng::Vector3& end) {
    // The heights passed in are dropped for the start's, so the projectile stays level.
    m_midPos = {mid.x, m_startPos.y, mid.z};
    m_endPos = {end.x, m_startPos.y, end.z};
}

void CurceShotSkillControl::OnUpdate() {
    if (m_bDestroy || !m_Trans) return;
    m_nRunTime += FrameTime();
    // The running seconds are the curve parameter as they stand: past 1 s it flies on beyond its end.
    m_Trans->setPosition(UtilMain::getBezier(m_startPos, m_midPos, m_endPos, m_nRunTime));
    moveLen = eng::Vector3::Distance(m_startPos, m_Trans->position());
    ReleaseWhenSpent(*this, moveLen);
}

void CurceShotSkillControl::OnTriggerEnter(eng::Collider* other) { PierceTouch(*this, other); }

// ---- returning projectile ----

void BoomerangSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nTime = PropFloat(c, "m_nTime", m_nTime);
    m_nMoveLen = PropFloat(c, "m_nMoveLen", m_nMoveLen);
}

void BoomerangSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    const ComponentController* caster = m_pUnitSkillData ? m_pUnitSkillData->con() : nullptr;
    const ComponentController* target = caster ? caster->get_TargetUnit() : nullptr;
    if (target) Face(*m_Trans, target->get_UnitCenterPos());
    m_shotPos = m_Trans->position();
    // The turning point lies m_nMoveLen ahead, whether the target is nearer or farther, so the
    // facing has to be set first. Only the height is then taken from the target.
    m_targetPos = m_shotPos + m_Trans->forward() * m_nMoveLen;
    if (target) m_targetPos.y = target->get_UnitCenterPos().y;
    // Progress per second, with half of m_nTime for each way: 4 s gives 0.5, so 2 s out and 2 s
    // back. m_nTime must not be 0.
    m_nSpeed = 1.f / m_nTime * 2.f;
    m_fProgress = 0.f;
    returning = false;
    m_movePos = m_shotPos;
}

void BoomerangSkillControl::OnUpdate() {
    if (m_bDestroy || !m_Trans) return;
    const float dt = FrameTime();
    if (!returning) {
        m_fProgress += dt * m_nSpeed;
        Face(*m_Trans, m_targetPos);
        const float t = eng::Mathf::Clamp01(m_fProgress);
        const eng::Vector3 flat = eng::Vector3::Lerp(m_shotPos, m_targetPos, t);
        // The height is blended from the present one, not from the start, so it closes in faster
        // than the flat part: from 0 towards 2, t 0.25 gives 0.5 and then t 0.5 gives 1.25 instead
        // of 1.
        m_movePos = {flat.x, eng::Mathf::Lerp(m_Trans->position().y, m_targetPos.y, t), flat.z};
        m_Trans->setPosition(m_movePos);
        if (m_fProgress >= 1.f) {
            const ComponentController* caster = m_pUnitSkillData ? m_pUnitSkillData->con() : nullptr;
            // The way back leads to where the caster stands at the turn and does not follow it
            // later. A caster no longer listed leaves the starting point as the goal.
            if (caster && IsListed(caster)) {
                m_shotPos = caster->get_UnitCenterPos();
                Face(*m_Trans, m_shotPos);
            }
            returning = true;
        }
        return;
    }
    // The same blend runs backwards: progress falls to 0, which is m_shotPos, and there the
    // projectile goes.
    m_fProgress -= dt * m_nSpeed;
    m_movePos = eng::Vector3::Lerp(m_shotPos, m_targetPos, m_fProgress);
    m_Trans->setPosition(m_movePos);
    if (m_fProgress <= 0.f) Release();
}

void BoomerangSkillControl::OnTriggerEnter(eng::Collider* other) {
    if (m_bDestroy || !m_bUpdateOn || !other) return;
    // A hit does not use the projectile up, so a unit met on the way out can be met again on the
    // way back.
    sendSkillEventUnit(other->object());
}

// ---- arcing bomb ----

void FixTimeShotBombSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_fMoveTime = PropFloat(c, "m_fMoveTime", m_fMoveTime);
    m_fAddY = PropFloat(c, "m_fAddY", m_fAddY);
}

void FixTimeShotBombSkillControl::set_TargetPos(const eng::Vector3& landing) {
    // Taken from where the object stands at the call, so the bomb must already be at its throwing
    // position.
    m_StartPos = object()->transform().position();
    m_TargetPos = landing;
    // The control point is halfway and raised: from (0,2,0) to (10,0,0) with m_fAddY 5 it is
    // (5,6,0).
    m_MidPos = (m_StartPos + landing) * 0.5f;
    m_MidPos.y += m_fAddY;
}

void FixTimeShotBombSkillControl::OnUpdate() {
    if (m_bDestroy || !m_Trans) return;
    m_nRunTime += FrameTime();
    // A move time of 0 would divide by zero; 1 puts the bomb on its landing point in the first
    // update, where the test below ends it.
    const float t = m_fMoveTime > 0.f ? m_nRunTime / m_fMoveTime : 1.f;
    m_Trans->setPosition(UtilMain::getBezier(m_StartPos, m_MidPos, m_TargetPos, t));
    if (m_nRunTime >= m_fMoveTime) {
        // Uses the exact landing point, because the last frame may carry t past 1 and the bomb
        // beyond it.
        SkillManager::instance().makeLinkSkill(linkEffectName, m_TargetPos, m_pUnitSkillData,
                                               eng::Quaternion::identity());
        Release();
    }
}
