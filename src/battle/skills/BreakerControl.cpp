#include "battle/skills/BreakerControl.h"

#include "battle/skills/BaseSkillControl.h"
#include "battle/units/ComponentController.h"
#include "engine/Object.h"

void BreakerControl::init(ComponentController* owner) {
    m_pCon = owner;
    m_TeamType = owner ? owner->get_TeamType() : TeamType::Monster;
    m_bHeroTeam = m_TeamType == TeamType::Hero;
    ++m_nInitCount;
}

bool BreakerControl::isLive() const { return m_pCon && m_pCon->check_UnitLive(); }

void BreakerControl::OnTriggerEnter(eng::Collider* other) {
    if (!isLive() || !other) return;
    auto* skill = other->object()->GetComponent<BaseSkillControl>();
    if (!skill || skill->bHeroSkill() == m_bHeroTeam || !skill->breakable()) return;
    m_Skill = skill;
    skill->BreakSkill();
    skill->Release();
}
