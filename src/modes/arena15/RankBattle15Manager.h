#pragma once
// The fifteen-unit arena: the player's record with its three round parties, the rivals the server
// offered, today's fights and paid resets, the cooldown after a fight (kept across restarts under
// "UB15_T" + the account's saved-settings name), the weekly reset, the rival fought, the history,
// and the outcome of the last battle with its three round results.
//
// The arena's screens call it; the battle reads both sides' round parties from `myRankData` and
// `battleEnemyUser`, writes `bRoundResult` round by round and hands over its end through
// `endRankBattle15`; the result screen reads `getPoint`, `getItemDataList` and the points. Records
// are shared: a screen or the battle keeps the record it shows while the rival list moves on.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/records/RankBattle15Data.h"

namespace eng {
class Object;
}

class RankBattle15Manager {
public:
    static constexpr std::string_view BattleTimeStr = "UB15_T";
    // Rivals kept from one reply at most; "UserInfo" entries read at most.
    static constexpr size_t kMaxRivals = 100;
    static constexpr size_t kMaxUserInfo = 32;
    static constexpr size_t kMaxHistory = 100;

    using Record = std::shared_ptr<RankBattle15_UserData>;

    static RankBattle15Manager& instance();
    void reset();

    // ---- entry ----
    void setRankUserBattle15Data(const JsonValue& reply);
    // The same, then the top screen leaves for the arena's main screen (57).
    static void setRankUserBattle15DataOpenUI(const JsonValue& reply);

    // ---- rivals ----
    void updateRankUserBattle15List(const JsonValue* rows);
    void recive_RankUserList(const JsonValue& reply);
    void removeRankUserData(const RankBattle15_UserData* rival);

    // ---- paid resets ----
    void setResetCntData(const JsonValue& reply);
    void setResetCoolData(const JsonValue& reply);

    // ---- a fight ----
    // Asks to fight `battleEnemyUser` (1601) with its current total power.
    void RankBattle15Start();
    void Receive_RankBattle15Start(const JsonValue& reply);
    // The battle's result state was entered: reports the round results (1602).
    void endRankBattle15(const std::array<bool, 3>& results);
    void Receive_RankBattle15End(const JsonValue& reply);
    void Receive_RankBattle15EndResult(const JsonValue& reply);
    // A round of the battle was decided: its result kept, its stamp made under `hud` at (0, 0, -20)
    // and returned (none without a HUD or a stamp layout).
    eng::Object* roundEnded(int32_t round, bool won, eng::Object* hud);
    // Makes a round's stamp under the HUD (null: none); the stamp's own file puts it in place when
    // the library is loaded.
    using RoundStampMaker = eng::Object* (*)(bool won, eng::Object* hud);
    static inline RoundStampMaker roundStamp = nullptr;

    // ---- cooldown ----
    void saveRankBattleTime(int32_t minutes);
    std::string battleTimeKey() const;

    // ---- history ----
    void setRankBattle15His(const JsonValue& reply);
    std::vector<RankBattle15HisData> RankHisList;

    // The stone of the rival's hero while the rival info screen (61) is on top; none elsewhere.
    static std::shared_ptr<AlchemyData> OtherPlayerStone(UI_InfoType screen, int32_t heroTableId, int32_t typeNSlot);

    // ---- properties ----
    // The player's record; none before the first entry reply.
    RankBattle15_UserData* myRankData() const { return m_pMyRankBattle15Data.get(); }
    const Record& myRankRecord() const { return m_pMyRankBattle15Data; }
    const std::vector<Record>& rankUserList() const { return m_RankBattle15List; }
    RankBattle15_UserData* battleEnemyUser() const { return m_pBattleUser.get(); }
    const Record& battleEnemyRecord() const { return m_pBattleUser; }
    void battleEnemyUser(Record value) { m_pBattleUser = std::move(value); }
    int32_t todayBattleCnt() const { return m_nDayRankCnt; }
    int32_t todayResetBattleCnt() const { return m_nRsRk15Cnt; }
    eng::DateTime BattleCoolTime() const { return m_BattleCoolTime; }
    eng::DateTime rankResetTime() const { return m_RankResetTime; }
    void rankResetTime(eng::DateTime value) { m_RankResetTime = value; }
    int32_t getPoint() const { return m_GetPoint; }
    const std::vector<GetItemData>& getItemDataList() const { return m_GetItemDataList; }

    // One result per round, true = won.
    std::array<bool, 3> bRoundResult{};

private:
    void UserBattle15Run();
    static void leaveBattle();

    Record m_pMyRankBattle15Data;
    std::vector<Record> m_RankBattle15List;
    int32_t m_nDayRankCnt = 0;
    int32_t m_nRsRk15Cnt = 0;
    eng::DateTime m_BattleCoolTime;
    Record m_pBattleUser;
    eng::DateTime m_RankResetTime;
    int32_t m_GetPoint = 0;
    std::vector<GetItemData> m_GetItemDataList;
};
