// The step a unit takes when its AI enters TombStone: its death skill, or else its death counted
// by the battle (the one place a death reaches the team counts).
#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "data/rows/HeroTables.h"
#include "engine/Object.h"

void ComponentController::set_UnitTombStone() {
    if (run_DeathSkill()) {
        // Its last cast first: the death is counted when the unit falls again after it.
        set_NavEnabled(true);
        return;
    }
    BattleManager& battle = BattleManager::instance();
    if (m_UnitOwner != UNIT_OWNER::Player) {
        if (m_UnitOwner == UNIT_OWNER::SummonUnit) battle.setSummonUnitDie(m_TeamType);
        if (m_pObj) m_pObj->SetActive(false);
        return;
    }
    if (!m_bRaidBossUnit && !m_bNoHide && m_pObj) m_pObj->SetActive(false);
    const UnitTableData* row = get_UnitTable();
    if (!row || row->monGroupType != MonGroupType::Breaker) battle.setUnitDie(m_TeamType, m_bRevival);
    if (battle.battleState == BattleState::GuildBattle && !m_bGuildBattleDie) {
        m_bGuildBattleDie = true;
        m_nGuildBattleHeroTeamKillCount = battle.m_nGuildBattleKillCount;
        battle.setGuildBattleUnitDie(this);
    }
}
