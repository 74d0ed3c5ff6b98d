#include "modes/rebirth/RebirthManager.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "data/context/GameContext.h"
#include "data/rows/RowReader.h"
#include "platform/Log.h"

namespace {

bool Fail(std::string* error, std::string text) {
    platform::Log::Error(text);
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

namespace {
GameContext::Member<RebirthManager> g_member("RebirthManager");
}  // namespace

RebirthManager& RebirthManager::instance() { return g_member.get(); }

RebirthManager::RebirthManager() = default;
RebirthManager::~RebirthManager() = default;

bool RebirthManager::set_RebirthStageReward(const TableRows& rows, std::string* error) {
    m_DicStageReward.clear();
    if (!rows.isList()) return Fail(error, "set_RebirthStageReward: the rows are not a list (table 64)");
    std::vector<size_t> rowOfPosition;
    rowOfPosition.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "RebirthStageReward");
        const int32_t stageKey = r.Int(0);
        const auto kind = static_cast<MoneyType>(r.Int(1));
        const int32_t itemId = r.Int(2);
        const int32_t count = r.Int(3);
        if (!r.ok()) return Fail(error, "set_RebirthStageReward: " + r.error() + " (table 64, row " + std::to_string(i) + ")");
        const long existing = m_DicStageReward.indexOf(stageKey);
        if (existing >= 0) {
            return Fail(error, "set_RebirthStageReward: duplicate key " + std::to_string(stageKey) + " (rows " +
                                   std::to_string(rowOfPosition[static_cast<size_t>(existing)]) + " and " +
                                   std::to_string(i) + ")");
        }
        m_DicStageReward.add(stageKey, GetItemData(kind, itemId, count, -1));
        rowOfPosition.push_back(i);
    }
    return true;
}

bool RebirthManager::set_RebirthStage(const TableRows& rows, std::string* error) {
    m_DicStageMonList.clear();
    if (!rows.isList()) return Fail(error, "set_RebirthStage: the rows are not a list (table 65)");
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "RebirthStageMonData");
        RebirthStageMonData monster(r);
        if (!monster.ok())
            return Fail(error, "set_RebirthStage: row " + std::to_string(i) + " is not a stage monster row of " +
                                   std::to_string(RebirthStageMonData::RowLength()) + " integers (table 65)");
        const int32_t stageKey = monster.growIdx;
        m_DicStageMonList[stageKey].push_back(std::move(monster));
    }
    return true;
}

bool RebirthManager::set_RebirthStageReward(const JsonValue& rows, std::string* error) {
    return set_RebirthStageReward(TableRows(rows), error);
}

bool RebirthManager::set_RebirthStage(const JsonValue& rows, std::string* error) {
    return set_RebirthStage(TableRows(rows), error);
}

const GetItemData* RebirthManager::get_StageReward(int32_t stageKey) const { return m_DicStageReward.find(stageKey); }

const std::vector<RebirthStageMonData>* RebirthManager::get_StageMonList(int32_t stageKey) const {
    return m_DicStageMonList.find(stageKey);
}

void RebirthManager::reset() {
    m_DicStageReward.clear();
    m_DicStageMonList.clear();
    EnterStageIdx = 0;
    rewardItemList.clear();
}
