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
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace {

bool IsUnitTag(const eng::Object* obj) {
    return obj->CompareTag(TextDataShared::HERO) || obj->CompareTag(TextDataShared::MONSTER);
}

}  // namespace

BaseSkillControl::BaseSkillControl() = default;
BaseSkillControl::~BaseSkillControl() = default;

void BaseSkillControl::Update() {
    if (m_bUpdateOn) OnUpdate();
}

void BaseSkillControl::OnDestroy() {
    if (SkillManager* manager = SkillManager::live()) manager->remove_SkillList(this);
}

void BaseSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    m_Trans = &object()->transform();
    m_pUnitSkillData = std::move(cmd);
    m_bHeroSkill = m_pUnitSkillData && m_pUnitSkillData->m_bHeroSkill;
    if (m_bWorldPosFixed) {
        m_Trans->setPosition(m_worldPos);
        m_Trans->setRotation(eng::Quaternion::identity());
        if (m_pUnitSkillData) m_pUnitSkillData->setSkillPos(m_worldPos);
    } else if (m_bRoundCenterPos) {
        CastleManager& castle = CastleManager::instance();
        eng::Vector3 centre = castle.get_RoundCenterPos();
        centre.y = m_Trans->position().y;
        m_Trans->setPosition(centre);
        m_Trans->setRotation(castle.get_RoundQuat());
    }
}

BaseSkillControl* BaseSkillControl::getSkillControl() { return m_bIgnoreCancel ? nullptr : this; }

void BaseSkillControl::Release() {
    if (m_bDestroy) return;
    m_bDestroy = true;
    if (SkillManager* manager = SkillManager::live()) manager->remove_SkillList(this);
    eng::Object::Destroy(object());
}

// ---- delivery routes ----

void BaseSkillControl::sendSkillEventUnit(int lineIndex, ComponentController* unit) {
    if (!unit || !m_pUnitSkillData) return;
    if (UnitEventHandler* view = unit->get_UnitEventHandler())
        view->addSkillEvent(m_pUnitSkillData.get(), lineIndex, m_EvenLimitType);
}

void BaseSkillControl::sendSkillEventUnit(int lineIndex, eng::Object* obj) {
    if (!obj || !m_pUnitSkillData) return;
    if (auto* view = obj->GetComponentInParent<UnitEventHandler>())
        view->addSkillEvent(m_pUnitSkillData.get(), lineIndex, m_EvenLimitType);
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
        if (line.target() == SkillTarget::MyTeam && line.targetCondi() == SkillTargetCondi::CurrentTarget)
            hits = caster && obj == caster->get_Obj();
        else if (line.target() != SkillTarget::All)
            hits = obj->CompareTag(SkillManager::get_TargetTagName(line.target(), m_bHeroSkill));
        else
            hits = IsUnitTag(obj);
        if (!hits || !view) continue;
        view->addSkillEvent(m_pUnitSkillData.get(), static_cast<int>(i), m_EvenLimitType);
        sent = true;
    }
    return sent;
}

void BaseSkillControl::sendCurrentTarget(int lineIndex) {
    if (!m_pUnitSkillData || !m_pUnitSkillData->unitSkillDataList()) return;
    const UnitSkillData& line = (*m_pUnitSkillData->unitSkillDataList())[static_cast<std::size_t>(lineIndex)];
    ComponentController* unit =
        line.target() == SkillTarget::MyTeam ? m_pUnitSkillData->con() : m_pUnitSkillData->m_target;
    sendSkillEventUnit(lineIndex, unit);
}

void BaseSkillControl::sendAllTeamUnit(int lineIndex, TeamType team) {
    UnitManager& reg = UnitManager::instance();
    UnitManager::UnitList& list = team == TeamType::Hero ? reg.heroUnitList : reg.monUnitList;
    // By index: a delivery may add units (a summon) to the list it walks.
    for (std::size_t i = 0; i < list.size(); ++i) sendSkillEventUnit(lineIndex, list[i].get());
}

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
                if (line.target() == SkillTarget::All) {
                    sendAllTeamUnit(index, UnitManager::get_SkillSendTeamType(m_bHeroSkill, SkillTarget::MyTeam));
                    sendAllTeamUnit(index, UnitManager::get_SkillSendTeamType(m_bHeroSkill, SkillTarget::EnemyTeam));
                } else {
                    sendAllTeamUnit(index, UnitManager::get_SkillSendTeamType(m_bHeroSkill, line.target()));
                }
                break;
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
            case SkillTargetCondi::Totem:
            case SkillTargetCondi::NoControl:
            case SkillTargetCondi::NowHpLow_Mem_2:
            case SkillTargetCondi::None: break;
            default: {
                ComponentController* ordered = caster ? caster->get_ControlTargetUnit() : nullptr;
                if (line.target() == SkillTarget::EnemyTeam && ordered) {
                    sendSkillEventUnit(index, ordered);
                    break;
                }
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

void BaseSkillControl::checkOverlapSendEvent() {
    std::vector<eng::Collider*> found;
    const eng::Physics& physics = eng::Physics::instance();
    if (m_pCollider) {
        const eng::Transform& tr = m_pCollider->object()->transform();
        const eng::Vector3 pos = tr.position();
        if (auto* sphere = dynamic_cast<eng::SphereCollider*>(m_pCollider)) {
            m_ColliderType = ColloderType::Sphere;
            m_colliderRadius = sphere->radius;
            m_colliderPos = pos + tr.rotation() * sphere->center;
            found = physics.OverlapSphere(m_colliderPos, m_colliderRadius);
        } else if (auto* box = dynamic_cast<eng::BoxCollider*>(m_pCollider)) {
            m_ColliderType = ColloderType::Box;
            m_colliderBoxSize = box->size;
            m_GizmoCenterPos = box->center;
            m_colliderPos = pos + tr.rotation() * box->center;
            found = physics.OverlapBox(m_colliderPos, box->size * 0.5f, tr.rotation());
        } else {
            m_bSend = true;
            return;
        }
    } else if (m_ColliderType == ColloderType::Sphere) {
        found = physics.OverlapSphere(m_colliderPos, m_colliderRadius);
    } else {
        m_bSend = true;
        return;
    }
    // A living enemy tower's breaker in the shape stops the whole delivery.
    for (eng::Collider* c : found) {
        if (!c->object()->CompareTag(TextDataShared::BREAKER)) continue;
        auto* breaker = c->object()->GetComponent<BreakerControl>();
        if (!breaker || breaker->bHeroTeam() == m_bHeroSkill || !breaker->isLive()) continue;
        tempBreakerCon = breaker;
        BreakSkill();
        Release();
        return;
    }
    for (eng::Collider* c : found)
        if (IsUnitTag(c->object())) sendSkillEventUnit(c->object());
    m_bSend = true;
}
