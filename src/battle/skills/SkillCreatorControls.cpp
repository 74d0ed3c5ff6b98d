#include "battle/skills/SkillCreatorControls.h"

#include <algorithm>

#include "battle/skills/AreaSkillControls.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "data/rows/SkillCommandType.h"
#include "data/rows/SkillEnums.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"

using area_detail::FrameTime;
using eng::detail::PropBool;
using eng::detail::PropFloat;

namespace {

const DeliveryTemplate<WideSkillCreator> kWideCreator("WideSkillCreator");
const DeliveryTemplate<WorldOnceSkillCreatorControl> kWorldCreator("WorldOnceSkillCreatorControl");
const DeliveryTemplate<SkillCreatorControl> kCreator("SkillCreatorControl");
const DeliveryTemplate<FixRandomAreaControl> kFixRandom("FixRandomAreaControl");
const DeliveryTemplate<BossAreaSkillControl> kBossArea("BossAreaSkillControl");

std::vector<eng::Transform*> TransformsAt(eng::Object* root, const eng::TemplateComponent& c, std::string_view key) {
    std::vector<eng::Transform*> out;
    for (eng::Object* o : area_detail::ObjectsAt(root, c, key)) out.push_back(o ? &o->transform() : nullptr);
    return out;
}

void MakeFollowUp(BaseSkillControl& c, const eng::Vector3& pos) {
    SkillManager::instance().makeLinkSkill(c.linkEffectName, pos, c.m_pUnitSkillData,
                                           c.object()->transform().rotation());
}

}  // namespace

// ---- random points ----

void RandomPointCreator::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    xWidth = PropFloat(c, "xWidth", xWidth);
    zWidth = PropFloat(c, "zWidth", zWidth);
    m_nDelayTime = PropFloat(c, "m_nDelayTime", m_nDelayTime);
    checkLength = PropFloat(c, "checkLength", checkLength);
}

void RandomPointCreator::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_nLoopTime = 0.f;
    createPosList.clear();
    m_centerPos = object()->transform().position();
}

eng::Vector3 RandomPointCreator::nextOffset() {
    for (int draws = 1;; ++draws) {
        const float x = drawCoordinate(xWidth);
        const float z = drawCoordinate(zWidth);
        const eng::Vector3 offset{x, kHeight, z};
        const bool apart = std::all_of(createPosList.begin(), createPosList.end(), [&](const eng::Vector3& used) {
            return eng::Vector3::Distance(used, offset) >= checkLength;
        });
        if (apart) {
            createPosList.push_back(offset);
            return offset;
        }
        if (draws > kDrawsBeforeShrink) checkLength *= kShrink;
    }
}

float WideSkillCreator::drawCoordinate(float width) {
    return eng::Random::instance().value() * width - width / 2.f;
}

void WideSkillCreator::OnUpdate() {
    if (m_bDestroy) return;
    const float dt = FrameTime();
    m_nRunTime += dt;
    m_nLoopTime += dt;
    if (m_nCheckStartTime <= m_nRunTime && m_nRunTime < m_nCheckEndTime && m_nLoopTime >= m_nDelayTime) {
        m_nLoopTime = 0.f;
        curPos = nextOffset();
        m_TargetPos = m_centerPos + curPos;
        MakeFollowUp(*this, m_TargetPos);
    }
    if (m_nRunTime >= m_nEffRunTime) Release();
}

void WorldOnceSkillCreatorControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    RandomPointCreator::InitSkill(std::move(cmd));
    m_bSendSkillData = false;
}

float WorldOnceSkillCreatorControl::drawCoordinate(float width) {
    return eng::Random::instance().Range(-width / 2.f, width / 2.f);
}

void WorldOnceSkillCreatorControl::OnUpdate() {
    if (m_bDestroy) return;
    const float dt = FrameTime();
    m_nRunTime += dt;
    m_nLoopTime += dt;
    if (m_nRunTime < m_nCheckEndTime && m_nLoopTime >= m_nDelayTime) {
        m_nLoopTime = 0.f;
        curPos = nextOffset();
        m_TargetPos = m_centerPos + curPos;
        SkillManager::instance().makeLinkViewSkill(linkEffectName, m_TargetPos, object()->transform().rotation());
    }
    if (m_nRunTime >= m_nEffRunTime) {
        Release();
    } else if (!m_bSendSkillData && m_nRunTime >= m_nCheckStartTime) {
        m_bSendSkillData = true;
        sendAllUnit();
    }
}

// ---- on an interval ----

void SkillCreatorControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nDelayTime = PropFloat(c, "m_nDelayTime", m_nDelayTime);
    isStartCreate = PropBool(c, "isStartCreate", isStartCreate);
    RandomSphere = PropFloat(c, "RandomSphere", RandomSphere);
    m_MakeSkillEnemyRandPos = PropBool(c, "m_MakeSkillEnemyRandPos", m_MakeSkillEnemyRandPos);
}

void SkillCreatorControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    nCreateCount = 0;
    const UnitSkillCmdData* c = command();
    if (c && c->unitSkillDataList() && !c->unitSkillDataList()->empty()) {
        const UnitSkillData& first = c->unitSkillDataList()->front();
        if (first.cmdType() == SkillCommandType::Totem_Dmg) m_nCheckEndTime = first.timeValue();
    }
    if (m_nDelayTime == 0.f)
        MaxCreateCount = 1;
    else
        MaxCreateCount = std::clamp(cs::TruncToInt32((m_nCheckEndTime - m_nCheckStartTime) / m_nDelayTime), 1,
                                    kMaxCreates);
    m_nLoopTime = isStartCreate ? m_nDelayTime : 0.f;
}

eng::Vector3 SkillCreatorControl::spawnPosition() const {
    eng::Vector3 pos = object()->transform().position();
    if (RandomSphere > 0.f) return pos + eng::Random::instance().insideUnitSphere() * RandomSphere;
    const UnitSkillCmdData* c = command();
    if (!m_MakeSkillEnemyRandPos || !c) return pos;
    UnitManager& reg = UnitManager::instance();
    const TeamType enemies = UnitManager::get_SkillSendTeamType(c->m_bHeroSkill, SkillTarget::EnemyTeam);
    if (ComponentController* foe =
            reg.get_SkillTypeCondiUnit(enemies, SkillTargetCondi::Random, eng::Vector3::zero(), nullptr))
        pos = foe->get_Pos();
    return pos;
}

void SkillCreatorControl::Update() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    if (m_nRunTime < m_nCheckStartTime) return;
    m_nLoopTime += FrameTime();
    if (m_nLoopTime >= m_nDelayTime) {
        MakeFollowUp(*this, spawnPosition());
        m_nLoopTime = 0.f;
        ++nCreateCount;
    }
    if (nCreateCount >= MaxCreateCount) Release();
}

// ---- seeded spots ----

void FixRandomAreaControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_RandTr = TransformsAt(object(), c, "m_RandTr");
    m_nSelectNum = cs::TruncToInt32(PropFloat(c, "m_nSelectNum", static_cast<float>(m_nSelectNum)));
}

void FixRandomAreaControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    // Every client of a shared battle draws the same spots from the cast's seed.
    if (const UnitSkillCmdData* c = command()) reseedRandom(c->rndSeed());
    eng::Random& rnd = eng::Random::instance();
    m_RandList.clear();
    m_SelectList.clear();
    for (int i = 0; i < static_cast<int>(m_RandTr.size()); ++i) m_RandList.push_back(i);
    if (static_cast<int>(m_RandList.size()) < m_nSelectNum) return;
    for (int n = 0; n < m_nSelectNum; ++n) {
        const int at = rnd.Range(0, static_cast<int32_t>(m_RandList.size()));
        m_SelectList.push_back(m_RandList[static_cast<std::size_t>(at)]);
        m_RandList.erase(m_RandList.begin() + at);
    }
}

void FixRandomAreaControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    if (m_nCheckStartTime <= m_nRunTime && m_nRunTime < m_nCheckEndTime) {
        for (int index : m_SelectList)
            if (eng::Transform* spot = m_RandTr[static_cast<std::size_t>(index)]) MakeFollowUp(*this, spot->position());
        Release();
        return;
    }
    if (m_nRunTime >= m_nEffRunTime) Release();
}

// ---- timetable ----

void BossAreaSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_nMakeTime = area_detail::FloatsAt(c, "m_nMakeTime");
    m_nMakePos = TransformsAt(object(), c, "m_nMakePos");
}

void BossAreaSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_bMake.assign(m_nMakeTime.size(), false);
}

void BossAreaSkillControl::Update() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    for (std::size_t i = 0; i < m_nMakeTime.size() && i < m_bMake.size(); ++i) {
        if (m_bMake[i] || m_nMakeTime[i] > m_nRunTime) continue;
        m_bMake[i] = true;
        if (i < m_nMakePos.size() && m_nMakePos[i]) MakeFollowUp(*this, m_nMakePos[i]->position());
    }
    if (m_nRunTime >= m_nEffRunTime) Release();
}
