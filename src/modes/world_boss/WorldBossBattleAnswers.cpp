/*
 * Passes the battle's questions about the boss on to ServerWorldBossManager and keeps no copy. The
 * static initialiser gives the HUD panel a function, so the figures are read afresh whenever the
 * panel calls it.
 */
#include "modes/world_boss/WorldBossBattleAnswers.h"

#include "battle/flow/hud/BossInfoPanels.h"
#include "modes/world_boss/ServerWorldBossManager.h"

const JsonValue* WorldBossBattleAnswers::worldBossInfo() const {
    return ServerWorldBossManager::instance().WorldBossInfo.get();
}
int32_t WorldBossBattleAnswers::worldBossMonIndex() const { return ServerWorldBossManager::instance().MonIndex(); }

namespace {

ServerWorldBossState WorldBossPanelState() {
    const ServerWorldBossManager& boss = ServerWorldBossManager::instance();
    return {boss.WorldBossHp(), boss.BossDamage()};
}
const bool kWorldBossPanel = (InGameServerWorldBossInfoUI::worldBossManager = &WorldBossPanelState, true);

}  // namespace
