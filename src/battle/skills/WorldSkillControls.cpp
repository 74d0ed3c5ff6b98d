/*
 * Runs deliveries that are not tied to one target: they send their lines through sendAllUnit or to
 * units picked from a side's list. Two of them are driven by OnUpdate, which adds up the frame
 * time and compares it with the window and the effect's run time; one sends a single time, the
 * other in repeated beats. The third does all its work in InitSkill and releases itself there.
 * Each set-up runs the base InitSkill first and reads the command back through command().
 */
#include "battle/skills/WorldSkillControls.h"

#include <algorithm>
#include <vector>

#include "battle/skills/AreaSkillControls.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitCompare.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"

using area_detail::FrameTime;

namespace {

const DeliveryTemplate<WorldOnceSkillControl> kWorldOnce("WorldOnceSkillControl");
const DeliveryTemplate<WorldLoopSkillControl> kWorldLoop("WorldLoopSkillControl");
const DeliveryTemplate<WorldOnceHpLowNNum> kHpLow("WorldOnceHpLowNNum");

}  // namespace

// ---- once ----

void WorldOnceSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_bSendSkillData = false;
}

void WorldOnceSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    // The end is tested before the window start, so the start has to lie earlier: with both at 0.5
    // s the delivery releases without sending.
    if (m_nRunTime >= m_nEffRunTime) {
        Release();
        return;
    }
    if (m_bSendSkillData || m_nRunTime < m_nCheckStartTime) return;
    // Set before sending, so that nothing set off by the send can make it happen twice.
    m_bSendSkillData = true;
    sendAllUnit();
    // m_bDestroy is tested again because the delivery may have been ended during the send; no
    // follow-up is made then.
    if (!linkEffectName.empty() && !m_bDestroy) {
        const eng::Transform& tr = object()->transform();
        SkillManager::instance().makeLinkSkill(linkEffectName, tr.position(), m_pUnitSkillData, tr.rotation());
    }
}

// ---- beats ----

void WorldLoopSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nCheckLoopTime = eng::detail::PropFloat(c, "m_nCheckLoopTime", m_nCheckLoopTime);
    m_bCheckOwner = eng::detail::PropBool(c, "m_bCheckOwner", m_bCheckOwner);
}

void WorldLoopSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    // Zero makes the countdown run out in the window's first frame; a reused delivery would
    // otherwise wait out the rest of its last beat.
    m_nLoopTime = 0.f;
    const UnitSkillCmdData* c = command();
    if (!c || !c->unitSkillDataList() || c->unitSkillDataList()->empty()) return;
    // Duration and beat are taken from the first line even when a later line is the zone line.
    // With a time value of 5 and a window start of 0.5, window and effect both end at 5.5 s.
    const UnitSkillData& first = c->unitSkillDataList()->front();
    for (const UnitSkillData& line : *c->unitSkillDataList()) {
        if (!IsZoneLine(line.cmdType(), true)) continue;
        // Taken even when 0: such a delivery ends at its window start.
        m_nCheckEndTime = m_nEffRunTime = first.timeValue() + m_nCheckStartTime;
        // This kind beats at the first line's cooldown, overriding the layout's interval, and ends
        // with its caster.
        if (line.cmdType() == SkillCommandType::Totem_Clean) {
            m_bCheckOwner = true;
            m_nCheckLoopTime = first.coolTime();
        }
    }
}

void WorldLoopSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    const float dt = FrameTime();
    m_nRunTime += dt;
    if (m_nCheckStartTime <= m_nRunTime && m_nRunTime <= m_nCheckEndTime) {
        // Counted down first: the first beat comes in the window's first frame.
        m_nLoopTime -= dt;
        if (m_nLoopTime <= 0.f) {
            // Restarts from the full interval and drops any overshoot, so there is at most one
            // beat a frame. With 0.1 s beats and 0.04 s frames the countdown goes 0.06, 0.02,
            // -0.02, and beats come every 0.12 s.
            m_nLoopTime = m_nCheckLoopTime;
            const eng::Transform& tr = object()->transform();
            if (!linkEffectName.empty())
                SkillManager::instance().makeLinkViewSkill(linkEffectName, tr.position(), tr.rotation());
            sendAllUnit();
            // Tested after the send and only on a beat, so a caster's death ends the delivery at
            // the next beat, which still goes out.
            if (m_bCheckOwner && !area_detail::CasterLive(command())) {
                Release();
                return;
            }
        }
    }
    if (m_nRunTime >= m_nEffRunTime) Release();
}

// ---- lowest HP ----

void WorldOnceHpLowNNum::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    MemberCount = cs::TruncToInt32(eng::detail::PropFloat(c, "MemberCount", static_cast<float>(MemberCount)));
}

void WorldOnceHpLowNNum::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    if (const UnitSkillCmdData* c = command()) {
        UnitManager& reg = UnitManager::instance();
        // The list is that of the side the command is cast for, so the lines go to the caster's
        // own side.
        const UnitManager::UnitList& side = c->m_bHeroSkill ? reg.heroUnitList : reg.monUnitList;
        // Sorting a separate list leaves the order of the manager's list alone.
        std::vector<ComponentController*> live;
        live.reserve(side.size());
        for (const auto& u : side)
            if (u && u->check_UnitLive()) live.push_back(u.get());
        // A stable sort keeps units that compare equal in list order, so the same state picks the
        // same units.
        std::stable_sort(live.begin(), live.end(), ComponentControllHPSort());
        // A negative MemberCount becomes 0 before the cast, which would otherwise turn it into a
        // huge count. With 3 wanted and 2 alive, 2 are served.
        const std::size_t n = std::min(live.size(), static_cast<std::size_t>(std::max(MemberCount, 0)));
        for (std::size_t i = 0; i < n; ++i) sendSkillEventUnit(live[i]->get_Obj());
    }
    // Reached without a command too, so the delivery never waits for an update.
    Release();
}
