#include "battle/flow/BattleManager.h"

#include "battle/units/BattleTrace.h"
#include "data/context/GameContext.h"

namespace {
GameContext::Member<BattleManager> g_member("BattleManager");
}  // namespace

BattleManager& BattleManager::instance() { return g_member.get(); }

bool BattleManager::isBattleState() const {
    switch (battleState) {
        case BattleState::Battle:
        case BattleState::StgBossBattle:
        case BattleState::UserBattle:
        case BattleState::RebirthBattle:
        case BattleState::RankBattle15:
        case BattleState::ElbaBattle:
        case BattleState::GuildBattle:
        case BattleState::GuildRaid:
        case BattleState::RealRaidBattle:
        case BattleState::ThreeBattle:
        case BattleState::ServerWorldBossBattle:
        case BattleState::Battle_CTBoss:
        case BattleState::ColosseumOfBloodBattle:
        case BattleState::ChallengeTowerBattle:
        case BattleState::UIBattle:
            return true;
        default:
            return false;
    }
}

bool BattleManager::isPvpBattle() const {
    return battleState >= BattleState::LoadThreeBattleUnit && battleState <= BattleState::ThreeBattleResultWait;
}

bool BattleManager::check_TribeBuffDungeon(int32_t dungeonType) { return dungeonType == 5 || dungeonType == 8; }

int32_t BattleManager::get_TeamAllUnitNum(TeamType team) const {
    const int side = SideOf(team);
    if (isPvpBattle()) return m_nTeamUnitNum[side];
    return m_nTeamUnitNum[side] + m_nSummonUnitNum[side];
}

void BattleManager::setUnitDie(TeamType team, bool revival) {
    m_unitDies.push_back({team, revival});
    --m_nTeamUnitNum[SideOf(team)];
    if (battleState == BattleState::GuildBattle && team == TeamType::Monster && !revival) ++m_nGuildBattleKillCount;
}

void BattleManager::setSummonUnitDie(TeamType team) { --m_nSummonUnitNum[SideOf(team)]; }

void BattleManager::set_BattleState(BattleState state) {
    battleState = state;
    m_states.push_back(state);
    BattleTrace::State(static_cast<int32_t>(state));
}
