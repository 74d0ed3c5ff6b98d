#include "battle/skills/BreakerControl.h"

#include "battle/units/ComponentController.h"

void BreakerControl::init(ComponentController* owner) {
    m_pCon = owner;
    m_TeamType = owner ? owner->get_TeamType() : TeamType::Monster;
    m_bHeroTeam = m_TeamType == TeamType::Hero;
    ++m_nInitCount;
}

bool BreakerControl::isLive() const { return m_pCon && m_pCon->check_UnitLive(); }
