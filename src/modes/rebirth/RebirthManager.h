#pragma once
// The rebirth mode manager. For now it holds the two rebirth reference tables the store hands it
// (64: one reward per stage, 65: the monsters of each stage); the mode's screens and battles come
// with the challenge modes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/TableRows.h"
#include "data/wire/Json.h"
#include "player/heroes/RebirthStageMonData.h"

class RebirthManager {
public:
    // Created on first access.
    static RebirthManager& instance();

    RebirthManager();
    ~RebirthManager();
    RebirthManager(const RebirthManager&) = delete;
    RebirthManager& operator=(const RebirthManager&) = delete;

    // Table 64. Replaces the stage rewards: per row (stage key, icon type, item id, count) one
    // reward under the stage key. A repeated stage key, or a row that is not four integers, fails
    // the table load (rewards filed before it stay).
    [[nodiscard]] bool set_RebirthStageReward(const TableRows& rows, std::string* error = nullptr);
    [[nodiscard]] bool set_RebirthStageReward(const JsonValue& rows, std::string* error = nullptr);
    // Table 65. Replaces the monster lists: every row becomes a stage monster record at the end of
    // the list of its column-0 stage key. A row the record refuses (not a list, too short, a
    // column that is no integer) fails the load.
    [[nodiscard]] bool set_RebirthStage(const TableRows& rows, std::string* error = nullptr);
    [[nodiscard]] bool set_RebirthStage(const JsonValue& rows, std::string* error = nullptr);

    // The reward of a stage key; none when absent.
    const GetItemData* get_StageReward(int32_t stageKey) const;
    // The monsters of a stage key, in table order; none when absent.
    const std::vector<RebirthStageMonData>* get_StageMonList(int32_t stageKey) const;

    const OrderedMap<int32_t, GetItemData>& stageRewards() const { return m_DicStageReward; }
    const OrderedMap<int32_t, std::vector<RebirthStageMonData>>& stageMonLists() const { return m_DicStageMonList; }

    // ---- battle end (stand-in until the mode's battle lands): the won flags given, in order ----
    void endRebirthBattle(bool won) { endBattles.push_back(won); }
    std::vector<bool> endBattles;
    // ---- stand-in until the mode's battle end lands: the stage entered and its rewards, which
    // the result screen shows (settable) ----
    int32_t EnterStageIdx = 0;
    std::vector<GetItemData> rewardItemList;

    // The unit table id of the hero whose rebirth stages are fought or whose rebirth is being
    // confirmed (0: none yet). The hero main screen sets it before it opens the stage entry screen
    // or the rebirth popup; both read it.
    int32_t UnitIdx = 0;

    // Forgets both tables and the last stage's rewards (the hero in UnitIdx stays).
    void reset();

private:
    OrderedMap<int32_t, GetItemData> m_DicStageReward;
    OrderedMap<int32_t, std::vector<RebirthStageMonData>> m_DicStageMonList;
};
