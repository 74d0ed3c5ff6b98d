/*
 * Four deliveries that act once per use and then let themselves go. InitSkill runs the base's
 * set-up first, because the code after it reads the command and the transform, and then resets the
 * state of the last use. Three of them add up the running time in OnUpdate and act when it reaches
 * their start; the summoner does its work and releases inside InitSkill. The bombardment splits
 * its work: InitSkill draws the anchors, OnUpdate throws at them.
 */
#include "battle/skills/OnceSkillControls.h"

#include "battle/skills/ShooterLayout.h"
#include "battle/skills/ShotSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace {

const DeliveryTemplate<FixRandomAreaShotBombControl> kBombard("FixRandomAreaShotBombControl");
const DeliveryTemplate<SingleOnceSkillControl> kSingle("SingleOnceSkillControl");
const DeliveryTemplate<SelfBuffSkillControl> kSelfBuff("SelfBuffSkillControl");
const DeliveryTemplate<SummonSkillControl> kSummon("SummonSkillControl");

float FrameTime() { return eng::Engine::instance().deltaTime(); }

}  // namespace

// ---- FixRandomAreaShotBombControl ----

void FixRandomAreaShotBombControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    // A path that finds no child leaves a null entry in the list, so a drawn index may lead to no
    // anchor and OnUpdate tests for it.
    m_RandTr = shooter_layout::Anchors(object(), c, "m_RandTr", m_RandTr);
    m_nSelectNum = static_cast<int32_t>(eng::detail::PropFloat(c, "m_nSelectNum", static_cast<float>(m_nSelectNum)));
}

void FixRandomAreaShotBombControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    tempBase = nullptr;
    // Every client of a real-time battle draws the same spots from the command's seed.
    reseedRandom(m_pUnitSkillData ? m_pUnitSkillData->rndSeed() : 0);
    eng::Random& random = eng::Random::instance();
    const auto anchors = static_cast<int32_t>(m_RandTr.size());
    m_RandList.clear();
    m_SelectList.clear();
    for (int32_t i = 0; i < anchors; ++i) m_RandList.push_back(i);
    // Draws cannot repeat, so 3 anchors with m_nSelectNum 4 select nothing, and the delivery then
    // ends without a bomb.
    if (anchors < m_nSelectNum) return;
    for (int32_t n = 0; n < m_nSelectNum; ++n) {
        // The range shrinks with the list, and erase keeps the order of the rest: from 0,1,2,3 a
        // draw at place 1 takes anchor 1, and a second draw at place 1 takes anchor 2.
        const int32_t at = random.Range(0, static_cast<int32_t>(m_RandList.size()));
        m_SelectList.push_back(m_RandList[static_cast<std::size_t>(at)]);
        m_RandList.erase(m_RandList.begin() + at);
    }
}

void FixRandomAreaShotBombControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    if (m_nRunTime >= m_nCheckStartTime && m_nRunTime < m_nCheckEndTime) {
        const eng::Vector3 from = m_pUnitSkillData ? m_pUnitSkillData->oriPos() : m_Trans->position();
        for (int32_t index : m_SelectList) {
            const eng::Transform* anchor = m_RandTr[static_cast<std::size_t>(index)];
            // Only this bomb type can be given a landing point; a null result or another kind of
            // delivery is passed over and the next index has its turn.
            auto* bomb = dynamic_cast<FixTimeShotBombSkillControl*>(
                SkillManager::instance().makeLinkSkill(linkEffectName, from, m_pUnitSkillData, m_Trans->rotation()));
            if (!bomb || !anchor) continue;
            tempBase = bomb;
            bomb->set_TargetPos(anchor->position());
        }
        Release();
        return;
    }
    if (m_nRunTime >= m_nEffRunTime) Release();
}

// ---- SingleOnceSkillControl ----

void SingleOnceSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_bSendDamage = false;
    m_Target = m_pUnitSkillData ? m_pUnitSkillData->m_target : nullptr;
    if (!m_Target) Release();
}

void SingleOnceSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    // The lifetime is tested before the start time, so a single step that passes both releases
    // without sending. m_nCheckStartTime has to lie below m_nEffRunTime by more than a frame.
    if (m_nRunTime >= m_nEffRunTime) {
        Release();
        return;
    }
    if (m_bSendDamage || m_nRunTime < m_nCheckStartTime) return;
    m_bSendDamage = true;
    sendAllUnit();
}

// ---- SelfBuffSkillControl ----

void SelfBuffSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_bSent = false;
}

void SelfBuffSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    if (!m_bSent && m_nRunTime >= m_nCheckStartTime) {
        m_bSent = true;
        if (ComponentController* caster = m_pUnitSkillData ? m_pUnitSkillData->con() : nullptr)
            sendSkillEventUnit(caster->get_Obj());
    }
    // Tested after the send and without a return between, so one long frame can both deliver the
    // buff and end the delivery.
    if (m_nRunTime >= m_nEffRunTime) Release();
}

// ---- SummonSkillControl ----

void SummonSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    ComponentController* caster = m_pUnitSkillData ? m_pUnitSkillData->con() : nullptr;
    if (caster && m_pUnitSkillData->unitSkillDataList()) {
        const eng::Vector3 at = m_Trans->position();
        for (UnitSkillData& line : *m_pUnitSkillData->unitSkillDataList()) caster->makeSummonUnit(&line, at);
    }
    // Reached without a caster or lines too, so the delivery does not outlast its set-up.
    Release();
}
