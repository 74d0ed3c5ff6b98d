/*
 * Launches further deliveries, of the resource named by linkEffectName, and hands each its own
 * command. Two classes shoot from anchors on their model, two shoot on a timer at units'
 * positions, and two gather a set of units and fire once for each one chosen. InitSkill calls the
 * base first, because the command and the transform come from there, then fires at once or
 * prepares the state that OnUpdate works through. Release ends each of them, and the m_bDestroy
 * test in OnUpdate keeps a spent one from firing again.
 */
#include "battle/skills/MultiShotSkillControls.h"

#include <algorithm>

#include "battle/skills/ShooterLayout.h"
#include "battle/skills/ShotSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitCompare.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "platform/Log.h"

namespace {

using eng::detail::PropBool;
using eng::detail::PropFloat;

// Each object registers its class at static initialisation, so these have to stay at namespace
// scope. The string is the component type a template uses.
const DeliveryTemplate<MultiShotSkillControl> kMulti("MultiShotSkillControl");
const DeliveryTemplate<MultiCurveShotSkillControl> kMultiCurve("MultiCurveShotSkillControl");
const DeliveryTemplate<MultiTargetShotSkillControl> kRoundRobin("MultiTargetShotSkillControl");
const DeliveryTemplate<TargetMultiShotSkillControl> kTargetMulti("TargetMultiShotSkillControl");
const DeliveryTemplate<MultiShotSpCondiTargetControl> kCondi("MultiShotSpCondiTargetControl");
const DeliveryTemplate<TargetMeTargetSkillControl> kTargetMe("TargetMeTargetSkillControl");

// The number passes through a float and loses its fraction: 2.9 becomes 2. The fallback takes the
// same way, which is exact for whole numbers up to 16777216.
int32_t PropInt(const eng::TemplateComponent& c, std::string_view key, int32_t fallback) {
    return static_cast<int32_t>(PropFloat(c, key, static_cast<float>(fallback)));
}

float FrameTime() { return eng::Engine::instance().deltaTime(); }

BaseSkillControl* FollowUp(const std::string& name, const eng::Vector3& pos,
                           const std::shared_ptr<UnitSkillCmdData>& cmd, const eng::Quaternion& rot) {
    return SkillManager::instance().makeLinkSkill(name, pos, cmd, rot);
}

// The enemies of the command's side: the monsters for a hero-side command, else the heroes.
UnitManager::UnitList& EnemyList(const UnitSkillCmdData* cmd) {
    // A null command is treated as monster-side, so its enemies are the heroes. The result is the
    // registry's own list, not a copy.
    UnitManager& reg = UnitManager::instance();
    return cmd && cmd->m_bHeroSkill ? reg.monUnitList : reg.heroUnitList;
}

// A round-robin or aimed shot only goes to a unit that lives and has finished spawning.
bool Shootable(const ComponentController* unit) {
    return unit && unit->check_UnitLive() && unit->get_AIState() != AIState::SPAWNCheck;
}

}  // namespace

// ---- MultiShotSkillControl ----

void MultiShotSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    multiShotArr = shooter_layout::Anchors(object(), c, "multiShotArr", multiShotArr);
    m_nDelayTime = PropFloat(c, "m_nDelayTime", m_nDelayTime);
    isDivisionDmg = PropBool(c, "isDivisionDmg", isDivisionDmg);
}

// A null anchor fires nothing, but in a timed run it still uses up its turn.
void MultiShotSkillControl::ShotAt(const eng::Transform* anchor) {
    if (anchor) FollowUp(linkEffectName, anchor->position(), m_pUnitSkillData, anchor->rotation());
}

void MultiShotSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nArrIdx = 0;
    // With no delay all the shots go out here and OnUpdate has only the release left to do.
    if (m_nDelayTime == 0.f)
        for (const eng::Transform* anchor : multiShotArr) ShotAt(anchor);
    // The timer starts full, so the first timed shot leaves on the first update instead of one
    // delay later.
    m_nRunTime = m_nDelayTime;
    // Each shot carries one share: the pipeline divides every hit by the record's number of hits.
    // No anchors, no shots: the records keep what they had.
    if (isDivisionDmg && !multiShotArr.empty() && m_pUnitSkillData && m_pUnitSkillData->unitSkillDataList())
        for (UnitSkillData& line : *m_pUnitSkillData->unitSkillDataList())
            if (line.damageData()) line.damageData()->maxAtkCnt = static_cast<int32_t>(multiShotArr.size());
}

// Fires one anchor per interval. With a delay of 0.5 and three anchors, shots go out on the first
// update, about 0.5 s later and about 1 s later, and the delivery is released together with the
// third.
void MultiShotSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    if (m_nDelayTime == 0.f) {
        Release();
        return;
    }
    m_nRunTime += FrameTime();
    if (m_nRunTime < m_nDelayTime) return;
    if (m_nArrIdx < static_cast<int32_t>(multiShotArr.size()))
        ShotAt(multiShotArr[static_cast<std::size_t>(m_nArrIdx)]);
    // The time beyond the delay is dropped, so shots are at least one delay apart and a long frame
    // never fires two.
    m_nRunTime = 0.f;
    ++m_nArrIdx;
    // Without anchors the index goes from 0 to 1, which is past a size of 0, so the delivery still
    // ends on its first timed pass.
    if (m_nArrIdx >= static_cast<int32_t>(multiShotArr.size())) Release();
}

// ---- MultiCurveShotSkillControl ----

void MultiCurveShotSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    multiShotArr = shooter_layout::Anchors(object(), c, "multiShotArr", multiShotArr);
}

// Reads the anchors in threes: start, control point, end. Seven anchors give 7 / 3 = 2 shots from
// indices 0 to 5, and index 6 is not used.
void MultiCurveShotSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    // A trailing part of a triple has no curve to fly: only whole triples shoot.
    const std::size_t triples = multiShotArr.size() / 3;
    for (std::size_t i = 0; i < triples; ++i) {
        const eng::Transform* start = multiShotArr[i * 3];
        const eng::Transform* control = multiShotArr[i * 3 + 1];
        const eng::Transform* end = multiShotArr[i * 3 + 2];
        if (!start) continue;
        BaseSkillControl* shot = FollowUp(linkEffectName, start->position(), m_pUnitSkillData, start->rotation());
        // Only a curve shot takes the two points. If the resource makes another kind, or a point
        // is missing, the shot still goes out, just without curve data.
        if (auto* curve = dynamic_cast<CurceShotSkillControl*>(shot); curve && control && end)
            curve->setCurveData(control->position(), end->position());
    }
}

void MultiCurveShotSkillControl::OnUpdate() {
    // All the shots left in InitSkill, so the first update only releases.
    if (!m_bDestroy) Release();
}

// ---- MultiTargetShotSkillControl ----

void MultiTargetShotSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    MaxShotCount = PropInt(c, "MaxShotCount", MaxShotCount);
}

void MultiTargetShotSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nDelayTime = 0.1f;
    // Starting at the full delay makes the first update shoot right away.
    m_nLoopTime = m_nDelayTime;
    nShotCount = 0;
    nTargetIndex = 0;
    m_TargetPos = eng::Vector3::zero();
    // Keeps a pointer to the registry's list, so units that join or leave during the run are seen
    // by later shots.
    targetUnitList = &EnemyList(m_pUnitSkillData.get());
}

// Shoots at the next shootable unit from nTargetIndex on. With three units, index 1 and unit 1
// dead, it skips to unit 2 and stores 3; the next call finds 3 out of range and starts again at 0.
void MultiTargetShotSkillControl::Shot() {
    if (!targetUnitList || targetUnitList->empty()) return;
    const auto count = static_cast<int32_t>(targetUnitList->size());
    // The list may have shrunk since the last shot, so the stored index is checked against the
    // present size before use.
    int32_t i = nTargetIndex >= count || nTargetIndex < 0 ? 0 : nTargetIndex;
    // Every unit is looked at twice at most: the walk gives up when it wraps to 0 the second time.
    for (int wraps = 0; wraps < 2;) {
        ComponentController* unit = (*targetUnitList)[static_cast<std::size_t>(i)].get();
        if (Shootable(unit)) {
            m_TargetPos = unit->get_Pos();
            nTargetIndex = i + 1;
            FollowUp(linkEffectName, m_TargetPos, m_pUnitSkillData, eng::Quaternion::identity());
            return;
        }
        if (++i >= count) {
            i = 0;
            ++wraps;
        }
    }
}

void MultiTargetShotSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nLoopTime += FrameTime();
    if (m_nLoopTime >= m_nDelayTime) {
        Shot();
        m_nLoopTime = 0.f;
        // Counts attempts, not hits: a turn on which Shot found nobody is used up too, so the
        // delivery ends even when no enemy is left.
        ++nShotCount;
    }
    if (nShotCount >= MaxShotCount) Release();
}

// ---- TargetMultiShotSkillControl ----

void TargetMultiShotSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    MaxShotCount = PropInt(c, "MaxShotCount", MaxShotCount);
    m_nDelayTime = PropFloat(c, "m_nDelayTime", m_nDelayTime);
}

void TargetMultiShotSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    // A full timer again, so the first shot doesn't wait for the delay.
    m_nLoopTime = m_nDelayTime;
    nShotCount = 0;
    m_TargetPos = eng::Vector3::zero();
    // The target is fixed here for the whole run; later shots don't look for another one.
    m_TargetUnit = m_pUnitSkillData ? m_pUnitSkillData->m_target : nullptr;
    if (!m_TargetUnit) {
        platform::Log::Error("TargetUnit is Null");
        // Released within InitSkill, so m_bDestroy is already set when this call returns.
        Release();
    }
}

void TargetMultiShotSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    if (!m_TargetUnit) {
        Release();
        return;
    }
    m_nLoopTime += FrameTime();
    if (m_nLoopTime >= m_nDelayTime) {
        // The position is read anew for each shot, so the shots follow a moving target. While the
        // target can't be shot at, the turn passes without a shot but still counts towards
        // MaxShotCount.
        if (Shootable(m_TargetUnit)) {
            m_TargetPos = m_TargetUnit->get_Pos();
            FollowUp(linkEffectName, m_TargetPos, m_pUnitSkillData, eng::Quaternion::identity());
        }
        m_nLoopTime = 0.f;
        ++nShotCount;
    }
    if (nShotCount >= MaxShotCount) Release();
}

// ---- MultiShotSpCondiTargetControl ----

void MultiShotSpCondiTargetControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    ShotCount = PropInt(c, "ShotCount", ShotCount);
}

// Does all its work in this one call: strikes the caster's current target directly, then sends
// projectiles at other living enemies and releases itself.
void MultiShotSpCondiTargetControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_candidates.clear();
    UnitSkillCmdData* command = m_pUnitSkillData.get();
    const ComponentController* caster = command ? command->con() : nullptr;
    const ComponentController* current = caster ? caster->get_TargetUnit() : nullptr;
    UnitManager::UnitList& enemies = EnemyList(command);
    // By index: the strike may add units (a summon) to the list walked.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        ComponentController* unit = enemies[i].get();
        if (!unit) continue;
        // The current target takes the strike and is never a candidate, so no projectile is aimed
        // at it here.
        if (unit == current)
            sendSkillEventUnit(unit->get_Obj());
        else if (unit->check_UnitLive())
            m_candidates.push_back(unit);
    }
    // The sort is stable, so units that compare equal stay in list order and the same battle picks
    // the same targets.
    std::stable_sort(m_candidates.begin(), m_candidates.end(), ComponentControllHPSort());
    // The strike above went out with the plain values; the projectiles carry double.
    if (command && command->unitSkillDataList() && !command->unitSkillDataList()->empty())
        if (const auto& record = command->unitSkillDataList()->front().damageData()) {
            record->AD *= 2;
            record->AP *= 2;
        }
    // ShotCount is raised to at least 0 before the cast, because a negative number would turn into
    // a huge unsigned one. Three shots with two candidates give 2; a count of -1 gives 0.
    const std::size_t shots = std::min(m_candidates.size(), static_cast<std::size_t>(std::max(ShotCount, 0)));
    for (std::size_t i = 0; i < shots; ++i) {
        BaseSkillControl* shot =
            FollowUp(linkEffectName, m_Trans->position(), m_pUnitSkillData, eng::Quaternion::identity());
        // All projectiles start at the delivery's own position and differ only in their target,
        // which is set after creation and only on the ShotSkillControl kinds.
        if (auto* aimed = dynamic_cast<ShotSkillControl*>(shot)) aimed->set_Target(m_candidates[i]);
    }
    // Cleared before the release so the list holds no unit pointers once the delivery is done.
    m_candidates.clear();
    Release();
}

// ---- TargetMeTargetSkillControl ----

void TargetMeTargetSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    const ComponentController* caster = m_pUnitSkillData ? m_pUnitSkillData->con() : nullptr;
    // The team opposite the caster's. Without a caster this gives Hero, but the list below stays
    // empty and nothing is fired.
    m_targetTeam = caster && caster->get_TeamType() == TeamType::Hero ? TeamType::Monster : TeamType::Hero;
    m_targetTrans.clear();
    if (caster) m_targetTrans = UnitManager::instance().get_TargetMeUnitList(caster, m_targetTeam);
}

// The units were gathered in InitSkill, but their positions and rotations are read here, so each
// follow-up appears where its unit stands at the first update. Everything fires in one pass, and
// the delivery is released even with an empty list.
void TargetMeTargetSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    for (ComponentController* unit : m_targetTrans) {
        if (!unit) continue;
        const eng::Transform* tr = unit->get_transform();
        FollowUp(linkEffectName, unit->get_Pos(), m_pUnitSkillData,
                 tr ? tr->rotation() : eng::Quaternion::identity());
    }
    m_targetTrans.clear();
    Release();
}
