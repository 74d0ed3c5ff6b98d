/*
 * Keeps the world boss state taken from the server's reply and starts the fight.
 * SetServerWorldBossData overwrites the whole state, and the queries and BattleStart work from
 * that last reply. BattleStart sends the chosen units, and only its reply leads on to
 * UserBattleRun, which puts the screens away and switches the main state.
 */
#include "modes/world_boss/ServerWorldBossManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/StageManager.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<ServerWorldBossManager> g_member("ServerWorldBossManager");
}  // namespace

ServerWorldBossManager& ServerWorldBossManager::instance() { return g_member.get(); }

void ServerWorldBossManager::SetServerWorldBossData(const JsonValue& reply) {
    userRk = JsonDecode::toInt(JsonKey::UserRk, reply);
    rkListCnt = JsonDecode::toInt(JsonKey::RkLstCnt, reply);
    userTotalDamage = JsonDecode::toLong(JsonKey::UserTotalDmg, reply);
    userTodayDamage = JsonDecode::toLong(JsonKey::UserTodayDmg, reply);
    // Cleared first, so a reply without the list leaves no heroes marked as used.
    m_usedHeroes.clear();
    if (const JsonValue* used = JsonDecode::toList(JsonKey::UserTodayAttackedMonIdxs, reply)) {
        for (const JsonValue& v : *used) {
            // Tested before each entry is added, so a list of exactly kMaxUsedHeroes gives no
            // warning; skipped entries do not count towards the limit.
            if (m_usedHeroes.size() >= kMaxUsedHeroes) {
                platform::Log::Warning("WorldBossEnter: more than " + std::to_string(kMaxUsedHeroes) +
                                       " heroes used today; the rest are left out");
                break;
            }
            int32_t id = 0;
            if (!JsonDecode::TryToInt(v, id)) {
                platform::Log::Warning("WorldBossEnter: a used hero that is no unit id is skipped");
                continue;
            }
            m_usedHeroes.push_back(id);
        }
    }
    RewardWorldBossDamage = JsonDecode::toBool(JsonKey::RewardWorldBossDMG, reply);
    worldBossHp = JsonDecode::toUint(JsonKey::WorldBossHp, reply);
    worldBossDamage = JsonDecode::toUint(JsonKey::WorldBossDmg, reply);
    worldBossDamageK = JsonDecode::toUint(JsonKey::WorldBossDmgK, reply);
    worldBossTodayRewardDamage = JsonDecode::toUint(JsonKey::WorldbBossTodayRewardDmg, reply);
    worldBossBuffType = worldBossBuffValue = 0;
    const JsonValue* buff = JsonDecode::toList(JsonKey::WorldBossBuffInfo, reply);
    if (!buff || buff->size() != 2 || !JsonDecode::TryToInt((*buff)[0], worldBossBuffType) ||
        !JsonDecode::TryToInt((*buff)[1], worldBossBuffValue)) {
        // Both are zeroed again because the first value may already be stored when the second
        // fails: [3, "x"] must not leave type 3 with no value.
        worldBossBuffType = worldBossBuffValue = 0;
        platform::Log::Warning("WorldBossEnter: \"WorldBossBuffInfo\" is not [type, value]; no buff");
    }
    worldBossNextApperDay = TimeManager::ParseExact(JsonDecode::toString(JsonKey::WorldBossNextApperDay, reply));
    stageIdx = JsonDecode::toInt(JsonKey::StgIdx, reply);
    // Zero means no boss. It is reset here so that a reply without a usable record cannot leave
    // the previous boss open to BattleStart.
    monIdx = 0;
    WorldBossInfo.reset();
    if (const JsonValue* info = JsonDecode::toDic(JsonKey::WorldBossInfo, reply)) {
        // A copy of its own, so the record outlives the reply; a holder of the earlier pointer
        // keeps the earlier record.
        WorldBossInfo = std::make_shared<const JsonValue>(*info);
        if (JsonDecode::has(*info, JsonKey::MonIdx)) monIdx = JsonDecode::toInt(JsonKey::MonIdx, *info);
        else platform::Log::Warning("WorldBossEnter: the boss record names no \"MonIdx\"; the boss cannot be fought");
    }
}

uint32_t ServerWorldBossManager::BossDamage() const {
    if (worldBossDamage <= worldBossHp) return worldBossDamage;
    // A plain count above the boss's HP is not used; the count in thousands stands in. With HP
    // 1,000,000, a damage of 400,000 is returned as it is, while 1,200,000 with a K value of 900
    // gives 900,000.
    return worldBossDamageK * 1000u;
}

// Answers from the last reply only; BattleStart adds nothing to the list.
bool ServerWorldBossManager::ExistUserTodayAttackedUnit(int32_t unitTableId) const {
    return std::find(m_usedHeroes.begin(), m_usedHeroes.end(), unitTableId) != m_usedHeroes.end();
}

void ServerWorldBossManager::BattleStart(const std::vector<int32_t>& unitTableIds) {
    if (monIdx == 0) {
        platform::Log::Warning("ServerWorldBossManager: no boss to fight (the boss record names none); not started");
        return;
    }
    NetManager::instance().Send_WorldBossCombatStar(unitTableIds, [this](const JsonValue&) { UserBattleRun(); });
}

void ServerWorldBossManager::UserBattleRun() {
    GameData::init_SelectStage();
    UIManager& ui = UIManager::instance();
    // Saved before release_AllUI, while the open screens are still there to be recorded.
    ui.save_UI();
    StageManager::instance().SetServerWorldBossWaveInfo();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::ServerWorldBoss);
}
