#pragma once
// The challenge tower: the three portals offered until the server's reset time, the selected
// portal, the shop period with its bought slots, the tower party, the allied units the selected
// stage brings and the reward of the last tower battle.
//
// The counter-attack menu and the tower screens fill it from the tower's replies and read it; the
// battle reads the selected stage (concept row, wave rows, the wave row being made) and reports
// its end here, which sends the end report and opens the result screen. Main thread only; the
// state lives as long as the process (each list reply overwrites it).
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "data/rows/ModeTables.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"

// One portal: [ListIndex, StageNo, StageResult] of the list reply.
class ChallengeTowerStgData {
public:
    static constexpr int32_t kCleared = 2;

    ChallengeTowerStgData() = default;
    ChallengeTowerStgData(int32_t listIndex, int32_t stageNo, int32_t stageResult)
        : listIndex(listIndex), stageNo(stageNo), stageResult(stageResult) {}

    int32_t ListIndex() const { return listIndex; }
    int32_t StageNo() const { return stageNo; }
    int32_t StageResult() const { return stageResult; }
    void StageResult(int32_t value) { stageResult = value; }

private:
    int32_t listIndex = 0;
    int32_t stageNo = 0;
    int32_t stageResult = 0;
};

class ChallengeTowerManager {
public:
    // Outside input kept at most: portals of one list, bought slots of one shop period.
    static constexpr size_t kMaxPortals = 3;
    static constexpr size_t kMaxBoughtSlots = 64;
    static constexpr int32_t kPartySlots = 3;

    static ChallengeTowerManager& instance();

    // ---- replies ----
    // A ChlTwGetLst reply: both reset times, the portals, the entry and reset tickets.
    void ChallengeTowerData(const JsonValue& reply);
    // A ChlTwReset reply: the portals and the reset tickets; the times and entry tickets stay.
    void ChallengeTowerResetData(const JsonValue& reply);
    // A ChlTwShopBuyLst reply: the bought slots of the period, in order.
    void SetShopBuyList(const JsonValue& reply);

    // ---- the party ----
    // The saved tower party into PartyList: slot k -> the k-th saved id.
    void LoadPartList();
    const std::map<int32_t, int32_t>& PartyList() const { return partyList; }
    void PartyList(std::map<int32_t, int32_t> value) { partyList = std::move(value); }

    // ---- portals ----
    void SelectListIndex(int32_t listIndex) { selectListIndex = listIndex; }
    int32_t SelectedListIndex() const { return selectListIndex; }
    // The portal of that list index; none when the list has none.
    const ChallengeTowerStgData* Portal(int32_t listIndex) const;
    // The concept row of the portal's stage; none without the portal or the row.
    const ChallengeTowerConceptData* GetConceptData(int32_t listIndex) const;
    const ChallengeTowerConceptData* GetSelectConceptData() const { return GetConceptData(selectListIndex); }
    // The wave rows of the selected portal's stage; empty without a selected portal or rows.
    const std::vector<ChallengeTowerWaveData>& GetSelectWaveData() const;
    void LoadingEnemyWaveDataIndex(int32_t index) { loadingEnemyWaveDataIndex = index; }
    // The selected stage's wave row being made; none when the index names no row.
    const ChallengeTowerWaveData* LoadingEnemyWaveData() const;
    bool IsComplete(int32_t listIndex) const;
    // The selected portal's list index (the "StgNum" sent); 0 without a selected portal.
    int32_t StageListIndex() const;
    // The selected stage's rows of team HERO, in table order (the start reply has come).
    void SetWaveDataMyTeam();
    const std::vector<ChallengeTowerWaveData>& MyTeamWaveDataList() const { return myTeamWaveDataList; }
    eng::DateTime NextListResetTime() const { return nextListResetTime; }

    // ---- a battle ----
    // The battle's tower result state was entered: reports the outcome (620); the reply sets the
    // tickets, the reward and the cleared portal and opens the result screen. Without a selected
    // portal there is nothing to report: the battle is left for the saved screens.
    void EndBattle(bool isWin);
    void ReceiveCombatEnd(const JsonValue& reply);
    bool BattleWin() const { return battleWin; }
    int32_t RewardItemType() const { return rewardItemType; }
    int32_t RewardItemIndex() const { return rewardItemIndex; }
    int32_t RewardItemNum() const { return rewardItemNum; }

    // ---- the shop ----
    bool IsAlreadyBuy(int32_t slotNum) const;
    void PurchaseItem(int32_t slotNum);
    const std::vector<int32_t>& ShopBuyList() const { return challengeTowerShopBuyItemList; }
    eng::DateTime NextShopListResetTime() const { return nextShopListResetTime; }
    void NextShopListResetTime(eng::DateTime value) { nextShopListResetTime = value; }
    // The shop period renewed: its end moves on by whole days until it is later than `now`.
    void MoveShopPeriodPast(const eng::DateTime& now);

    void reset() { *this = ChallengeTowerManager(); }

private:
    void ReadPortals(const JsonValue& reply);

    std::map<int32_t, int32_t> partyList;
    int32_t selectListIndex = -1;
    std::map<int32_t, ChallengeTowerStgData> challengeTowerStgDataDic;
    eng::DateTime nextListResetTime;
    eng::DateTime nextShopListResetTime;
    std::vector<int32_t> challengeTowerShopBuyItemList;
    std::vector<ChallengeTowerWaveData> myTeamWaveDataList;
    bool battleWin = false;
    int32_t rewardItemType = 0;
    int32_t rewardItemIndex = 0;
    int32_t rewardItemNum = 0;
    int32_t loadingEnemyWaveDataIndex = -1;
};
