#pragma once
// The rebirth stages: before a hero is reborn it clears a short ladder of duels against stronger
// copies of itself. The manager holds the two rebirth tables (64: one reward per stage, 65: the
// stages of each grow type), knows a hero's next stage, starts the duel and reports a win with
// RwdRein; the copies fought and shown live here, so that the battle and the viewer can point at
// them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/TableRows.h"
#include "data/wire/Json.h"
#include "player/heroes/RebirthStageMonData.h"
#include "player/heroes/UnitData.h"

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

    // The stage ladder of a hero's grow type: the default ladder (grow type 100) when the type has
    // none; none, logged, when that is missing too. Without argument: for UnitIdx.
    const std::vector<RebirthStageMonData>* get_StgeMonDataList(int32_t unitTableId) const;
    const std::vector<RebirthStageMonData>* get_StgeMonDataList() const { return get_StgeMonDataList(UnitIdx); }
    // The next stage of an owned hero: none once it is reborn or has cleared its ladder, else the
    // first stage in ladder order above its cleared stage. Without argument: for UnitIdx.
    const RebirthStageMonData* get_StgMonData(int32_t unitTableId) const;
    const RebirthStageMonData* get_StgMonData() const { return get_StgMonData(UnitIdx); }

    // The copy of UnitIdx its next stage fields, for the duel screen and the viewer it opens; made
    // again only when the hero or the stage changed, so a viewer's pointer stays good. None when
    // the hero has no next stage.
    UnitData* nextStageUnitData();

    // Starts the duel of UnitIdx against its next stage; nothing when there is none.
    void start_RebirthBattle();
    // The battle entered its result state: a loss opens the defeat screen, a win reports the
    // stage and opens the victory screen once the server answered.
    void endRebirthBattle(bool won);
    // The RwdRein reply: the rewards listed from the new totals, the cleared stages taken.
    void recive_RwdRein(const JsonValue& reply);
    // The server refused the report: the victory screen opens with no rewards.
    void recive_RwdReinError(const JsonValue& reply);

    // The enemy of the duel being fought (none before the first start).
    UnitData* enemyUnitData() const { return m_EnemyUnitData.get(); }
    // Table 64 as filed, under the screens' name.
    const OrderedMap<int32_t, GetItemData>& stageRewardItem() const { return m_DicStageReward; }

    // The stage of the duel being fought, and what its win granted (for the result screen).
    int32_t EnterStageIdx = 0;
    std::vector<GetItemData> rewardItemList;

    // The unit table id of the hero whose rebirth stages are fought or whose rebirth is being
    // confirmed (0: none yet). The hero main screen sets it before it opens the stage entry screen
    // or the rebirth popup; both read it.
    int32_t UnitIdx = 0;

    // Forgets both tables and the last stage's rewards (the hero in UnitIdx stays).
    void reset();

    // The grow type whose ladder every type without its own uses.
    static constexpr int32_t kDefaultGrowType = 100;

private:
    std::unique_ptr<UnitData> m_EnemyUnitData;
    std::unique_ptr<UnitData> m_NextStageUnit;
    int32_t m_NextStageHero = 0;
    int32_t m_NextStageIdx = 0;
    // A report sent and not answered: its reply is taken once.
    bool m_bRewardPending = false;
    OrderedMap<int32_t, GetItemData> m_DicStageReward;
    OrderedMap<int32_t, std::vector<RebirthStageMonData>> m_DicStageMonList;
};
