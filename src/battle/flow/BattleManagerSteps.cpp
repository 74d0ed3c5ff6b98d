// Steps of the battle that its set-up, waves, round flow, mode flows, traps and touch control
// provide. Until those are built each records its call; the two that decide when a state moves
// on answer as a battle without a walk to its round positions and without a comic would.
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"

#include "battle/units/StandInLog.h"
#include "ui/UIManager.h"

void BattleManager::stageStep(const char* name) {
    if (!StandInLog::on) {
        if (onStandIn) onStandIn(name);
        return;
    }
    auto it = standInCalls.find(std::string_view(name));
    if (it == standInCalls.end()) it = standInCalls.emplace(name, 0).first;
    ++it->second;
    if (onStandIn) onStandIn(name);
}

int BattleManager::standInCount(std::string_view name) const {
    auto it = standInCalls.find(name);
    return it == standInCalls.end() ? 0 : it->second;
}

// The boss fights' result screens report the fight themselves.
void BattleManager::set_GuildRaidResult() { UIManager::instance().addUIMenu(UI_InfoType::Result_BossRaid); }
void BattleManager::set_ServerWorldBossResult() { UIManager::instance().addUIMenu(UI_InfoType::Result_ServerWorldBoss); }

bool BattleManager::reciveSocketGameStart() {
    if (m_BattleState == BattleState::WaitRealRaidLoadCom) {
        BattleModes::current().raidGameStarted();
        set_BattleState(BattleState::InitRealRaidBattle);
        return true;
    }
    if (m_BattleState != BattleState::WaitThreeBattleLoadCom) return true;
    set_BattleState(BattleState::ThreeBattle);
    return !BattleModes::current().threeLaneAiEnemy();
}
