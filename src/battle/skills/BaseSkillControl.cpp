/*
 * Carries one skill command from InitSkill to Release and turns its lines into events on unit
 * views. The sendSkillEventUnit overloads all end in Deliver; sendAllUnit, sendCurrentTarget and
 * sendAllTeamUnit choose units by the lines' rules, while checkOverlapSendEvent finds colliders
 * and matches them by tag. InitSkill has to run first, since it sets the transform, the command
 * and the side that target choices are relative to. After that m_bDestroy marks a delivery as
 * spent, and m_bSend records that an overlap test ran to its end without being broken.
 */
#include "battle/skills/BaseSkillControl.h"

#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "data/rows/SkillEnums.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "battle/units/BattleTrace.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"

namespace {

// Filters overlap results down to units, and stands in for the tag test when a line targets both
// sides.
bool IsUnitTag(const eng::Object* obj) {
    return obj->CompareTag(TextDataShared::HERO) || obj->CompareTag(TextDataShared::MONSTER);
}

// The trace's name of the unit behind a view (-1 for a view no listed unit has).
int64_t TraceUnitKey(const UnitEventHandler* view) {
    const ComponentController* u = UnitManager::instance().unitOfView(view);
    return u ? u->traceKey() : -1;
}

// Every delivery to a unit goes through here: the view's event, and its trace line.
void Deliver(const BaseSkillControl& control, UnitEventHandler* view, int line, const ComponentController* unit) {
    // An object without a view is no unit: neither the trace nor the command sees it.
    if (!view) return;
    // Callers that hold the unit pass it, so its key needs no lookup; the others pass null and the
    // key is found through the view.
    if (BattleTrace::on())
        BattleTrace::Event("skill>", {control.deliveryId(), unit ? unit->traceKey() : TraceUnitKey(view), line});
    view->addSkillEvent(control.command(), line, control.m_EvenLimitType);
}

}  // namespace

namespace {
const DeliveryTemplate<BaseSkillControl> kBaseTemplate("BaseSkillControl");
}  // namespace

BaseSkillControl::BaseSkillControl() = default;
BaseSkillControl::~BaseSkillControl() = default;

// m_bUpdateOn switches the per-frame hook off without touching the rest of the delivery, so
// subclasses put their work in OnUpdate, not here.
void BaseSkillControl::Update() {
    if (m_bUpdateOn) OnUpdate();
}

// Covers objects destroyed without going through Release, which would otherwise leave a dangling
// entry in the manager's list. live() may give null, in which case there is no list to leave.
void BaseSkillControl::OnDestroy() {
    if (SkillManager* manager = SkillManager::live()) manager->remove_SkillList(this);
}

void BaseSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    // Set before anything else because both placement branches below, and subclasses after this
    // call, work through m_Trans.
    m_Trans = &object()->transform();
    m_pUnitSkillData = std::move(cmd);
    // A null command counts as monster-side, and the delivery routes then send nothing.
    m_bHeroSkill = m_pUnitSkillData && m_pUnitSkillData->m_bHeroSkill;
    // A fixed position wins over the round's centre when both are set. Only this branch writes the
    // place back into the command, where a summon line later reads it as skillPos.
    if (m_bWorldPosFixed) {
        m_Trans->setPosition(m_worldPos);
        m_Trans->setRotation(eng::Quaternion::identity());
        if (m_pUnitSkillData) m_pUnitSkillData->setSkillPos(m_worldPos);
    } else if (m_bRoundCenterPos) {
        CastleManager& castle = CastleManager::instance();
        eng::Vector3 centre = castle.get_RoundCenterPos();
        // Only x and z come from the round's centre; the delivery keeps its own height. A centre
        // of (5, 0, 8) and an own height of 2 give (5, 2, 8).
        centre.y = m_Trans->position().y;
        m_Trans->setPosition(centre);
        m_Trans->setRotation(castle.get_RoundQuat());
    }
}

BaseSkillControl* BaseSkillControl::getSkillControl() { return m_bIgnoreCancel ? nullptr : this; }

void BaseSkillControl::Release() {
    // The flag is set before the manager is called, so a second Release, from a breaker or from a
    // subclass in the same frame, returns here and the object can't enter its pool twice.
    if (m_bDestroy) return;
    m_bDestroy = true;
    if (SkillManager* manager = SkillManager::live()) {
        manager->remove_SkillList(this);
        manager->returnToPool(this, releaseDelay());
    } else {
        // Without a manager there is no pool to return to, so the object is destroyed after the
        // same delay.
        eng::Object::Destroy(object(), releaseDelay());
    }
}

void BaseSkillControl::applyLayout(const eng::TemplateComponent& c) {
    using eng::detail::PropBool;
    using eng::detail::PropFloat;
    // The property names the object that holds the collider: "." is the delivery itself, other
    // text is looked up with Find. An empty value leaves m_pCollider alone, while a name that
    // isn't found sets it to null.
    const std::string collider = c.prop("m_pCollider");
    if (!collider.empty()) {
        const eng::Object* holder = collider == "." ? object() : object()->Find(collider);
        m_pCollider = holder ? holder->GetComponent<eng::Collider>() : nullptr;
    }
    linkEffectName = c.prop("linkEffectName", linkEffectName);
    m_nEffRunTime = PropFloat(c, "m_nEffRunTime", m_nEffRunTime);
    m_nCheckStartTime = PropFloat(c, "m_nCheckStartTime", m_nCheckStartTime);
    m_nCheckEndTime = PropFloat(c, "m_nCheckEndTime", m_nCheckEndTime);
    m_bWorldPosFixed = PropBool(c, "m_bWorldPosFixed", m_bWorldPosFixed);
    m_worldPos = eng::detail::PropVector(c, "m_worldPos", m_worldPos);
    m_bIgnoreCancel = PropBool(c, "m_bIgnoreCancel", m_bIgnoreCancel);
    m_bRoundCenterPos = PropBool(c, "m_bRoundCenterPos", m_bRoundCenterPos);
    // The limit type is read as a float and truncated before the cast, so a stored 2 arrives as
    // 2.0 and becomes the enum value 2.
    m_EvenLimitType = static_cast<EventLimitType>(
        cs::TruncToInt32(PropFloat(c, "m_EvenLimitType", static_cast<float>(m_EvenLimitType))));
    m_particle = object()->GetComponentsInChildren<eng::ParticleSystem>(true);
    m_ani = object()->GetComponentsInChildren<eng::Animation>(true);
}

// The generator is shared, so this changes the draws of everything that uses it afterwards, not
// just this delivery's. The same seed gives the same sequence again.
void BaseSkillControl::reseedRandom(int32_t seed) {
    if (BattleTrace::on()) BattleTrace::Event("reseed", {m_nDeliveryId, seed});
    eng::Random::instance().InitState(seed);
}

// ---- delivery routes ----

void BaseSkillControl::sendSkillEventUnit(int lineIndex, ComponentController* unit) {
    // A null unit is accepted and ignored, which lets callers pass on the result of a search
    // without testing it.
    if (!unit || !m_pUnitSkillData) return;
    Deliver(*this, unit->get_UnitEventHandler(), lineIndex, unit);
}

// The view is searched from the object up through its parents, so a collider on a child part still
// reaches its unit.
void BaseSkillControl::sendSkillEventUnit(int lineIndex, eng::Object* obj) {
    if (!obj || !m_pUnitSkillData) return;
    Deliver(*this, obj->GetComponentInParent<UnitEventHandler>(), lineIndex, nullptr);
}

bool BaseSkillControl::sendSkillEventUnit(eng::Object* obj) {
    if (!obj || !m_pUnitSkillData || !m_pUnitSkillData->unitSkillDataList()) return false;
    const ComponentController* caster = m_pUnitSkillData->con();
    auto* view = obj->GetComponentInParent<UnitEventHandler>();
    bool sent = false;
    const auto& lines = *m_pUnitSkillData->unitSkillDataList();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const UnitSkillData& line = lines[i];
        bool hits;
        // Current target on the own team means the caster alone. It is matched by object identity,
        // because a tag would let the caster's team mates through too.
        if (line.target() == SkillTarget::MyTeam && line.targetCondi() == SkillTargetCondi::CurrentTarget)
            hits = caster && obj == caster->get_Obj();
        else if (line.target() != SkillTarget::All)
            hits = obj->CompareTag(SkillManager::get_TargetTagName(line.target(), m_bHeroSkill));
        else
            hits = IsUnitTag(obj);
        // A matching object without a view isn't counted as sent, so the result stays true only
        // for real deliveries.
        if (!hits || !view) continue;
        Deliver(*this, view, static_cast<int>(i), nullptr);
        sent = true;
    }
    return sent;
}

// On an own-team line the current target is the caster; on other lines it is the command's
// m_target. The index must be within the line list, since it is used unchecked; a null unit is
// dropped by the call at the end.
void BaseSkillControl::sendCurrentTarget(int lineIndex) {
    if (!m_pUnitSkillData || !m_pUnitSkillData->unitSkillDataList()) return;
    const UnitSkillData& line = (*m_pUnitSkillData->unitSkillDataList())[static_cast<std::size_t>(lineIndex)];
    ComponentController* unit =
        line.target() == SkillTarget::MyTeam ? m_pUnitSkillData->con() : m_pUnitSkillData->m_target;
    sendSkillEventUnit(lineIndex, unit);
}

// The size is read again on each pass, so units appended during the walk get the line as well.
// Empty slots are skipped by sendSkillEventUnit.
void BaseSkillControl::sendAllTeamUnit(int lineIndex, TeamType team) {
    UnitManager& reg = UnitManager::instance();
    UnitManager::UnitList& list = team == TeamType::Hero ? reg.heroUnitList : reg.monUnitList;
    // By index: a delivery may add units (a summon) to the list it walks.
    for (std::size_t i = 0; i < list.size(); ++i) sendSkillEventUnit(lineIndex, list[i].get());
}

// Walks the lines in order and lets each line's target condition decide who gets it. Sides are
// worked out from m_bHeroSkill, so one line definition serves heroes and monsters alike.
void BaseSkillControl::sendAllUnit() {
    if (!m_pUnitSkillData || !m_pUnitSkillData->unitSkillDataList()) return;
    UnitSkillCmdData* cmd = m_pUnitSkillData.get();
    ComponentController* caster = cmd->con();
    UnitManager& reg = UnitManager::instance();
    const auto& lines = *cmd->unitSkillDataList();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const UnitSkillData& line = lines[i];
        const int index = static_cast<int>(i);
        const SkillTargetCondi condi = line.targetCondi();
        switch (condi) {
            case SkillTargetCondi::CurrentTarget: sendCurrentTarget(index); break;
            case SkillTargetCondi::All:
                // Both sides are reached by two separate walks, the own team first and the enemy
                // team after it.
                if (line.target() == SkillTarget::All) {
                    sendAllTeamUnit(index, UnitManager::get_SkillSendTeamType(m_bHeroSkill, SkillTarget::MyTeam));
                    sendAllTeamUnit(index, UnitManager::get_SkillSendTeamType(m_bHeroSkill, SkillTarget::EnemyTeam));
                } else {
                    sendAllTeamUnit(index, UnitManager::get_SkillSendTeamType(m_bHeroSkill, line.target()));
                }
                break;
            // These lines send no event to a unit; they act on the battle directly. Revival takes
            // value 1 untruncated, a summon takes values 2, 0 and 1 as whole numbers, and other
            // command types do nothing.
            case SkillTargetCondi::Die: {
                BattleManager& battle = BattleManager::instance();
                const auto v = [&](int n) { return cs::TruncToInt32(line.get_SkillValue(n)); };
                const TeamType side = cmd->m_bHeroSkill ? TeamType::Hero : TeamType::Monster;
                if (line.cmdType() == SkillCommandType::Revival)
                    battle.revival_Unit(caster, side, line.get_SkillValue(1));
                else if (line.cmdType() == SkillCommandType::Summon)
                    battle.makeSummonUnit(v(2), caster, v(0), v(1), 0, cmd->skillPos(), nullptr, 0.f);
                break;
            }
            // Nothing is delivered for these conditions on this route.
            case SkillTargetCondi::Totem:
            case SkillTargetCondi::NoControl:
            case SkillTargetCondi::NowHpLow_Mem_2:
            case SkillTargetCondi::None: break;
            // The remaining conditions each pick one unit. On an enemy-team line the caster's
            // control target, if it has one, goes before the search by condition.
            default: {
                ComponentController* ordered = caster ? caster->get_ControlTargetUnit() : nullptr;
                if (line.target() == SkillTarget::EnemyTeam && ordered) {
                    sendSkillEventUnit(index, ordered);
                    break;
                }
                // Without a caster the search measures from the world origin. The caster is left
                // out only for NowHpLow_NotMe; for other conditions it may be picked itself.
                const eng::Vector3 from = caster ? caster->get_Pos() : eng::Vector3::zero();
                ComponentController* leaveOut = condi == SkillTargetCondi::NowHpLow_NotMe ? caster : nullptr;
                sendSkillEventUnit(index, reg.get_SkillTypeCondiUnit(UnitManager::get_SkillSendTeamType(m_bHeroSkill,
                                                                                                        line.target()),
                                                                     condi, from, leaveOut));
                break;
            }
        }
    }
}

// Works out the shape, collects what overlaps it, looks for breakers and only then delivers to
// units. The shape comes from m_pCollider when there is one, else from a sphere already stored in
// m_colliderPos and m_colliderRadius.
void BaseSkillControl::checkOverlapSendEvent() {
    // Into a list the physics lends for this call (it never allocates); the delivery below may
    // start other overlaps, each with a list of its own.
    eng::Physics::LentResults lent;
    std::vector<eng::Collider*>& found = lent.colliders();
    const eng::Physics& physics = eng::Physics::instance();
    if (m_pCollider) {
        const eng::Transform& tr = m_pCollider->object()->transform();
        const eng::Vector3 pos = tr.position();
        if (auto* sphere = dynamic_cast<eng::SphereCollider*>(m_pCollider)) {
            m_ColliderType = ColloderType::Sphere;
            m_colliderRadius = sphere->radius;
            // The collider's centre is a local offset, so it is turned by the rotation before
            // being added. Position (10, 0, 0), centre (0, 0, 2) and no rotation give (10, 0, 2).
            m_colliderPos = pos + tr.rotation() * sphere->center;
            physics.OverlapSphere(m_colliderPos, m_colliderRadius, found);
        } else if (auto* box = dynamic_cast<eng::BoxCollider*>(m_pCollider)) {
            m_ColliderType = ColloderType::Box;
            m_colliderBoxSize = box->size;
            m_GizmoCenterPos = box->center;
            m_colliderPos = pos + tr.rotation() * box->center;
            // The overlap takes half extents, hence the 0.5: a box of size (4, 2, 6) is tested
            // with (2, 1, 3).
            physics.OverlapBox(m_colliderPos, box->size * 0.5f, tr.rotation(), found);
        } else {
            // A collider that is neither sphere nor box has no overlap test here; the delivery is
            // marked as sent though nobody was hit.
            m_bSend = true;
            return;
        }
    } else if (m_ColliderType == ColloderType::Sphere) {
        physics.OverlapSphere(m_colliderPos, m_colliderRadius, found);
    } else {
        m_bSend = true;
        return;
    }
    // A living enemy tower's breaker in the shape stops the whole delivery.
    for (eng::Collider* c : found) {
        // Breakers are looked for in a pass of their own before any unit is served; in a single
        // pass, units listed ahead of the breaker would already have been hit. Breakers of the own
        // side or of a dead owner don't count.
        if (!c->object()->CompareTag(TextDataShared::BREAKER)) continue;
        auto* breaker = c->object()->GetComponent<BreakerControl>();
        if (!breaker || breaker->bHeroTeam() == m_bHeroSkill || !breaker->isLive()) continue;
        // Stored before BreakSkill so that an override can read which breaker was hit. This path
        // leaves m_bSend false.
        tempBreakerCon = breaker;
        BreakSkill();
        Release();
        return;
    }
    for (eng::Collider* c : found)
        if (IsUnitTag(c->object())) sendSkillEventUnit(c->object());
    m_bSend = true;
}
