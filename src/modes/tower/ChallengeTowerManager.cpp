/*
 * Holds the challenge tower's state between the server's replies, the tower screens and the
 * battle. List replies replace the portals, and selectListIndex picks the portal that the concept,
 * wave and result methods work on. When a battle ends, EndBattle stores the outcome and sends it;
 * ReceiveCombatEnd then uses that stored outcome and the same selection to mark the portal
 * cleared, compute the reward and open the result screen. Tickets and stones are not kept here but
 * written to the account's points, followed by a refresh of the money display.
 */
#include "modes/tower/ChallengeTowerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<ChallengeTowerManager> g_member("ChallengeTowerManager");

// One shared empty list, so getters that return a reference have something to refer to that
// outlives the call.
const std::vector<ChallengeTowerWaveData>& NoRows() {
    static const std::vector<ChallengeTowerWaveData> none;
    return none;
}

void RefreshMoney() {
    // Without a top bar there is nothing to redraw; the account already holds the new values.
    if (TopUIControl* top = UIManager::instance().TopUiCont()) top->userInfoUpdate(TopUIControl::UpdateUserInfo::Money);
}

// An entry of "ChallengeTowerStgLst" as three integers; false for anything else.
bool ReadPortal(const JsonValue& entry, int32_t (&out)[3]) {
    // Longer entries pass and their extra elements are ignored. On failure out may be partly
    // filled, so the caller must drop it.
    if (!entry.is_array() || entry.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (!JsonDecode::TryToInt(entry[i], out[i])) return false;
    return true;
}
}  // namespace

ChallengeTowerManager& ChallengeTowerManager::instance() { return g_member.get(); }

// ---- replies ----

void ChallengeTowerManager::ReadPortals(const JsonValue& reply) {
    // Cleared before the list is looked up, so a reply without one leaves no portals instead of
    // the old ones.
    challengeTowerStgDataDic.clear();
    const JsonValue* list = JsonDecode::toList(JsonKey::ChallengeTowerStgLst, reply);
    if (!list) return;
    for (const JsonValue& entry : *list) {
        int32_t v[3] = {};
        if (!ReadPortal(entry, v)) {
            platform::Log::Warning("ChallengeTowerManager: a portal entry is not three integers; skipped");
            continue;
        }
        // Counts distinct list indexes, not entries: for indexes 1, 2, 2, 3 the map holds two when
        // the last entry arrives, so it still fits.
        if (challengeTowerStgDataDic.size() >= kMaxPortals) {
            platform::Log::Warning("ChallengeTowerManager: the list holds more than three portals; the rest are skipped");
            break;
        }
        // A repeated list index overwrites the earlier portal.
        challengeTowerStgDataDic[v[0]] = ChallengeTowerStgData(v[0], v[1], v[2]);
    }
}

void ChallengeTowerManager::ChallengeTowerData(const JsonValue& reply) {
    // The allied rows belong to the stage selected before; SetWaveDataMyTeam fills them again when
    // a battle starts.
    myTeamWaveDataList.clear();
    nextListResetTime = TimeManager::ParseExact(JsonDecode::toString(JsonKey::ChallengeTowerRsTm, reply));
    // The shop period starts out with the same end as the portals, but can then move on by itself
    // through MoveShopPeriodPast.
    nextShopListResetTime = nextListResetTime;
    ReadPortals(reply);
    UserMain& account = UserMain::instance();
    account.updateSeverPoint(MoneyType::ChallegeStone, JsonDecode::toLong(JsonKey::ChallengeTowerEnterCnt, reply));
    account.updateSeverPoint(MoneyType::ChallegePortalReset, JsonDecode::toLong(JsonKey::ChallengeTowerRsCnt, reply));
    RefreshMoney();
}

void ChallengeTowerManager::ChallengeTowerResetData(const JsonValue& reply) {
    myTeamWaveDataList.clear();
    ReadPortals(reply);
    UserMain::instance().updateSeverPoint(MoneyType::ChallegePortalReset,
                                          JsonDecode::toLong(JsonKey::ChallengeTowerRsCnt, reply));
    RefreshMoney();
}

void ChallengeTowerManager::SetShopBuyList(const JsonValue& reply) {
    // The reply replaces the list, including slots that PurchaseItem added locally.
    challengeTowerShopBuyItemList.clear();
    const JsonValue* list = JsonDecode::toList(JsonKey::ChallengeTowerShopBuySlotLst, reply);
    if (!list) return;
    for (const JsonValue& entry : *list) {
        int32_t slot = 0;
        if (!JsonDecode::TryToInt(entry, slot)) {
            platform::Log::Warning("ChallengeTowerManager: a bought slot is no integer; skipped");
            continue;
        }
        if (challengeTowerShopBuyItemList.size() >= kMaxBoughtSlots) {
            platform::Log::Warning("ChallengeTowerManager: more than 64 bought slots; the rest are skipped");
            break;
        }
        challengeTowerShopBuyItemList.push_back(slot);
    }
}

// ---- the party ----

void ChallengeTowerManager::LoadPartList() {
    const std::vector<int32_t> saved = UserMain::instance().get_PartyInfo(DungeonType::ChallengeTower);
    partyList.clear();
    // Zeros are kept, so the key still tells the place: saved ids 12, 0, 30 become 0 -> 12, 1 ->
    // 0, 2 -> 30.
    for (size_t i = 0; i < saved.size(); ++i) partyList[int32_t(i)] = saved[i];
}

// ---- portals ----

const ChallengeTowerStgData* ChallengeTowerManager::Portal(int32_t listIndex) const {
    // The pointer refers into the map and dies when ReadPortals clears it, so callers must not
    // hold it across a list or reset reply.
    const auto it = challengeTowerStgDataDic.find(listIndex);
    return it == challengeTowerStgDataDic.end() ? nullptr : &it->second;
}

const ChallengeTowerConceptData* ChallengeTowerManager::GetConceptData(int32_t listIndex) const {
    const ChallengeTowerStgData* portal = Portal(listIndex);
    return portal ? TableDataManager::instance().GetChallengeTowerConceptData(portal->StageNo()) : nullptr;
}

const std::vector<ChallengeTowerWaveData>& ChallengeTowerManager::GetSelectWaveData() const {
    const ChallengeTowerStgData* portal = Portal(selectListIndex);
    if (!portal) return NoRows();
    const std::vector<ChallengeTowerWaveData>* rows = TableDataManager::instance().GetChallengeTowerWaveData(portal->StageNo());
    return rows ? *rows : NoRows();
}

const ChallengeTowerWaveData* ChallengeTowerManager::LoadingEnemyWaveData() const {
    const std::vector<ChallengeTowerWaveData>& rows = GetSelectWaveData();
    // The initial index -1 lands here too and gives no row.
    if (loadingEnemyWaveDataIndex < 0 || size_t(loadingEnemyWaveDataIndex) >= rows.size()) return nullptr;
    return &rows[size_t(loadingEnemyWaveDataIndex)];
}

bool ChallengeTowerManager::IsComplete(int32_t listIndex) const {
    const ChallengeTowerStgData* portal = Portal(listIndex);
    return portal && portal->StageResult() == ChallengeTowerStgData::kCleared;
}

// Callers use 0 as the sign that nothing is selected; the enter screen refuses to start a battle
// on it.
int32_t ChallengeTowerManager::StageListIndex() const {
    const ChallengeTowerStgData* portal = Portal(selectListIndex);
    return portal ? portal->ListIndex() : 0;
}

// Copies the rows, so the allied list does not change when another portal is selected later.
void ChallengeTowerManager::SetWaveDataMyTeam() {
    myTeamWaveDataList.clear();
    for (const ChallengeTowerWaveData& row : GetSelectWaveData())
        if (row.ChallengeTowerTeam() == ChallengeTowerTeam::HERO) myTeamWaveDataList.push_back(row);
}

// ---- a battle ----

void ChallengeTowerManager::EndBattle(bool isWin) {
    // Stored before sending, because ReceiveCombatEnd takes the outcome from here and not from the
    // reply.
    battleWin = isWin;
    const ChallengeTowerConceptData* floor = GetSelectConceptData();
    ThirdPartyManager::instance().setChallengeTowerBattleEnd(isWin, floor ? int32_t(floor->Mode()) : 0,
                                                             floor ? int32_t(floor->Difficulty()) : 0);
    const ChallengeTowerStgData* portal = Portal(selectListIndex);
    // No request goes out on this path, so ReceiveCombatEnd will not run and the battle has to be
    // ended right here.
    if (!portal) {
        platform::Log::Warning("ChallengeTowerManager: a tower battle ended without a selected portal; the battle is left");
        BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
        Main::instance().set_State(MainState::EndGame);
        return;
    }
    // ReceiveCombatEnd looks the portal up again by selectListIndex, so the selection must stay
    // unchanged until the reply arrives.
    NetManager::instance().SendChlTwCombatEnd(portal->ListIndex(), portal->StageNo(), isWin,
                                              [this](const JsonValue& reply) { ReceiveCombatEnd(reply); });
}

void ChallengeTowerManager::ReceiveCombatEnd(const JsonValue& reply) {
    if (battleWin) {
        const auto it = challengeTowerStgDataDic.find(selectListIndex);
        if (it != challengeTowerStgDataDic.end()) it->second.StageResult(ChallengeTowerStgData::kCleared);
    }
    UserMain& account = UserMain::instance();
    account.updateSeverPoint(MoneyType::ChallegeStone, JsonDecode::toLong(JsonKey::ChallengeTowerEnterCnt, reply));
    rewardItemType = JsonDecode::toInt(JsonKey::RwdItTp, reply);
    rewardItemIndex = JsonDecode::toInt(JsonKey::RwdItIdx, reply);
    const int64_t total = JsonDecode::toLong(JsonKey::RwdItNum, reply);
    // The reply carries the new total, not the gain, so the difference has to be taken before the
    // account is updated below. Holding 100 with a total of 130 gives 30.
    const int64_t gained = total - account.playerPoint(MoneyType::EternityStone);
    // A total below the stones held is no gain; a gain past the int range is the range's end.
    rewardItemNum = int32_t(std::clamp<int64_t>(gained, 0, INT32_MAX));
    account.updateSeverPoint(MoneyType::EternityStone, total);
    RefreshMoney();
    // Opened last, when the reward fields and the account points are already set.
    UIManager::instance().addUIMenu(battleWin ? UI_InfoType::PvPWin : UI_InfoType::PvPLose);
}

// ---- the shop ----

bool ChallengeTowerManager::IsAlreadyBuy(int32_t slotNum) const {
    return std::find(challengeTowerShopBuyItemList.begin(), challengeTowerShopBuyItemList.end(), slotNum) !=
           challengeTowerShopBuyItemList.end();
}

// A slot already in the list, or one past the limit of 64, is ignored without a message.
void ChallengeTowerManager::PurchaseItem(int32_t slotNum) {
    if (!IsAlreadyBuy(slotNum) && challengeTowerShopBuyItemList.size() < kMaxBoughtSlots)
        challengeTowerShopBuyItemList.push_back(slotNum);
}

void ChallengeTowerManager::MoveShopPeriodPast(const eng::DateTime& now) {
    if (nextShopListResetTime > now) return;
    // Whole days from the old end to just past now, in one step (a period days behind).
    const double behind = (now - nextShopListResetTime).totalDays();
    const double days = std::floor(behind) + 1.0;
    nextShopListResetTime = nextShopListResetTime.AddDays(days);
}
