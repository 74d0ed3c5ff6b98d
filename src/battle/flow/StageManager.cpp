/*
 * Turns the monster records of a stage reply into per-round lists and one timed list for entries
 * that join after a delay. Each load empties everything first, then fills either the round lists
 * (stage and boss) or the timed list alone (daily dungeon). For a stage, waveTimeList(round) later
 * rebuilds the timed list from that round's records, sharing the entries rather than copying them.
 */
#include "battle/flow/StageManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleModes.h"
#include "data/context/GameContext.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "platform/Log.h"

namespace {
GameContext::Member<StageManager> g_member("StageManager");
const StageManager::WaveRecords kNoRecords;

// Stable, so records with equal delays keep their reply order.
void SortByDelay(StageManager::WaveRecords& list) { std::stable_sort(list.begin(), list.end(), WaveMonDataDelayCompare{}); }
}  // namespace

StageManager& StageManager::instance() { return g_member.get(); }

void StageManager::InitData() {
    // Emptied in place, not replaced: holders of the shared pointer must go on seeing the same
    // list.
    m_WaveTimeDataList->clear();
    m_nEndRound = 0;
    m_bCounterAttackBoss = false;
    for (WaveRecords& list : waveMonList) list = WaveRecords();
}

void StageManager::load_StageData(const JsonValue& records) {
    // Done before the type check, so a bad reply leaves an empty stage and not the previous one.
    InitData();
    if (!records.is_array()) {
        platform::Log::Error("StageManager: the stage's monster list is not a list");
        return;
    }
    const TableDataManager& tables = TableDataManager::instance();
    for (const JsonValue& r : records) {
        auto wave = std::make_shared<WaveMonData>(WaveMonData::FromStageRecord(r));
        // Also guards the index below, where round 1 goes to list 0 and round 3 to list 2.
        if (wave->round < 1 || wave->round > 3) {
            platform::Log::Error("StageManager: monster " + std::to_string(wave->tableID) + " of round " +
                                 std::to_string(wave->round) + " refused: a stage has rounds 1 to 3");
            continue;
        }
        m_nEndRound = std::max(m_nEndRound, wave->round);
        // One counter-attack boss is enough, so the table lookups end once it is found.
        if (!m_bCounterAttackBoss)
            if (const UnitTableData* row = tables.get_UnitTable(wave->tableID);
                row && row->monGroupType == MonGroupType::CTBoss)
                m_bCounterAttackBoss = true;
        waveMonList[size_t(wave->round - 1)].push_back(std::move(wave));
    }
}

void StageManager::load_WaveStageData(const JsonValue& records) {
    InitData();
    if (!records.is_array()) {
        platform::Log::Error("StageManager: the dungeon's monster list is not a list");
        return;
    }
    for (const JsonValue& r : records) m_WaveTimeDataList->push_back(std::make_shared<WaveMonData>(WaveMonData::FromStageRecord(r)));
    SortByDelay(*m_WaveTimeDataList);
}

void StageManager::load_BossStageData(const JsonValue& record) {
    InitData();
    waveMonList[0].push_back(std::make_shared<WaveMonData>(WaveMonData::FromBossRecord(1, record)));
}

void StageManager::SetServerWorldBossWaveInfo() {
    InitData();
    const JsonValue* info = BattleModes::current().worldBossInfo();
    // With no boss info a record is still added, built from a null value.
    waveMonList[0].push_back(std::make_shared<WaveMonData>(WaveMonData::FromBossRecord(1, info ? *info : JsonValue())));
}

// Both places are searched, because the daily dungeon fills only the timed list.
bool StageManager::hasPlayableRecord() const {
    auto named = [](const WaveRecords& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& w) { return w && w->tableID != 0; });
    };
    return named(*m_WaveTimeDataList) || std::any_of(waveMonList.begin(), waveMonList.end(), named);
}

const StageManager::WaveRecords& StageManager::WaveList(BattleRound round) const {
    const int32_t r = int32_t(round);
    return r >= 1 && r <= 3 ? waveMonList[size_t(r - 1)] : kNoRecords;
}

// Not for the daily dungeon: its records live only in the timed list, and the clear would drop
// them. Delays of 5, 0 and 2 give a list of two, since 0 is left out.
const std::shared_ptr<StageManager::WaveRecords>& StageManager::waveTimeList(BattleRound round) {
    m_WaveTimeDataList->clear();
    for (const auto& w : WaveList(round))
        if (w->delayTime > 0.f) m_WaveTimeDataList->push_back(w);
    SortByDelay(*m_WaveTimeDataList);
    return m_WaveTimeDataList;
}
