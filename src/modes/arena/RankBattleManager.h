#pragma once
// The five-unit arena: the player's own arena record, the rivals the server offered, today's fight
// count and paid resets, the cooldown between fights (kept across restarts under "UBT"+user id),
// the daily reset time, the rival of the running fight and the end result of the last fight.
//
// The arena screens call it; the battle reads the rival from `battleEnemyUser` and reports its
// end through `endRankBattle`; the result screen reads the before and after values. The league
// borrows the two battle slots for its own fights. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "data/tables/OrderedMap.h"
#include "data/text/UI_InfoType.h"
#include "modes/arena/RankingData.h"
#include "player/records/RankUserData.h"

class UserBattleTableData;
namespace eng {
class Object;
}
namespace tk {
class Sprite;
}

// The widget on a tier-mark object: a number sprite and the layout's first sprite number.
class RankBattleIcon : public eng::Component {
public:
    // Shows the number sprite only for n >= 0, set to "RankBattle_<n + startSpriteNum>".
    void setRankMark(int32_t n);

    eng::Ref<tk::Sprite> m_numSprite;
    int32_t startSpriteNum = 0;
    // The mark number last set; -1 before any.
    int32_t markNumber = -1;
};

// One fight of the arena's history: won or lost, the rank points it moved, the rival and when.
struct RankHisData {
    bool isWin = false;
    int32_t addPoint = 0;
    int32_t ptnID = 0;
    std::string ptnNickName;
    eng::DateTime battleTime;
};

class RankBattleManager {
public:
    // Rivals kept from one reply at most: a reply listing more is cut, with a log line.
    static constexpr size_t kMaxRivals = 100;
    // Columns of a rival row up to the frame id; the guild name after them may be absent.
    static constexpr size_t kRivalRowColumns = 8;
    static constexpr std::string_view BattleTimeStr = "UBT";
    static constexpr std::string_view kRankMarkPath = "UI_RH/RankBattleUI/RankMark_";
    // History rows kept from one reply at most; columns a history row needs (0 is not read).
    static constexpr size_t kMaxHistory = 100;
    static constexpr size_t kHistoryColumns = 6;

    static RankBattleManager& instance();

    // ---- entry ----
    // Applies an arena entry reply: own record, counts, best rank, reset time, the saved
    // cooldown (only after a fight today) and the rivals.
    void setRankUserBattleData(const JsonValue& reply);
    // The same, then the top screen leaves for the arena's main screen.
    void setRankUserBattleDataOpenUI(const JsonValue& reply);

    // ---- rivals ----
    // The list anew from the rows of a rival list; a row too short to read is skipped.
    void updateRankUserBattleList(const JsonValue* rows);
    void recive_RankUserList(const JsonValue& reply);
    // Removes that record from the offered rivals; nothing for a record not among them.
    void removeRankUserData(const RankUserData* rival);
    int32_t getRankUserBattleListCount() const { return int32_t(m_RankBattleList.size()); }
    // Asks the server for more rivals (903); the reply refills the list, then `done` runs.
    void requestRivals(std::function<void()> done = {});

    // ---- a fight ----
    // Asks to fight `battleEnemyUser` (902); the reply starts the battle. `refused` runs when the
    // server refuses or its reply cannot be used, so the caller can take touches again.
    void startRankBattle(std::function<void()> refused = {});
    // The reply of the fight request; false (nothing applied, no fight) without "PtnNum".
    bool recive_RankFight(const JsonValue& reply);
    // The battle's result state was entered: reports the outcome (906).
    void endRankBattle(bool win);
    // The reply of the end report; a rank below 1 takes the error road instead.
    void recive_RankFightEnd(const JsonValue& reply);
    void recive_RankFightError(const JsonValue& reply);

    // ---- other players' stones ----
    // The stone of another player's hero at `typeNSlot` as the screen on top shows it: the rival
    // of the match screen (56), the record of the rival-info screen (130); none elsewhere.
    static std::shared_ptr<AlchemyData> OtherPlayerStone(UI_InfoType screen, int32_t heroTableId, int32_t typeNSlot);

    // ---- history ----
    // The history anew from a history reply's rows; a row too short or with an unreadable column
    // or time is skipped with a log line.
    void setRankHis(const JsonValue& reply);
    std::vector<RankHisData> RankHisList;

    // ---- paid resets ----
    void setResetCntData(const JsonValue& reply);
    void setResetCoolData(const JsonValue& reply);

    // ---- cooldown ----
    // Cooldown end = now + minutes, saved under "UBT"+user id.
    void saveRankBattleTime(int32_t minutes);
    // Every ranking board stale (their rows kept) and the current user's saved cooldown gone.
    void removeBattleTimeKey();
    std::string battleTimeKey() const;

    // ---- tiers ----
    // The tier row of a rank; none for a rank below 1 or an empty table.
    static const UserBattleTableData* tierOf(int32_t rank);
    // The tier name of the rank, "" without a tier.
    std::string getRankClassUIStr(int32_t rank) const;
    // A new tier-mark object for the rank; none without a tier.
    eng::Object* getRankMarkObj(int32_t rank) const;
    // Which mark (0..5) and which number the mark of a class id shows.
    static void rankMarkOf(int32_t classId, int32_t& mark, int32_t& number);

    // ---- ranking boards ----
    // A board's rows: shared, so a row a screen still draws outlives a refresh of its board.
    using RankingRow = std::shared_ptr<RankingData>;
    using RankingList = std::vector<RankingRow>;
    // Rows kept of one board at most, the own row included.
    static constexpr size_t kMaxRankingRows = 100;

    // main × 32 + small.
    static int32_t getRankKey(RankingTabType main, RankingSmallTabType small);
    // The board's list; the same object for the board's whole life (empty before its first fetch).
    std::shared_ptr<RankingList> getRankList(RankingTabType main, RankingSmallTabType small);
    // The board was fetched recently enough to be shown without asking again.
    bool haveRanking(RankingTabType main, RankingSmallTabType small) const;
    // Rebuilds the board from its reply; false (nothing touched, a log line) when the reply lacks
    // the board's list.
    bool updateRankList(RankingTabType main, RankingSmallTabType small, const JsonValue& reply);
    // The row parsers: rows appended to `list` until it holds kMaxRankingRows. A row shorter than
    // its kind reads is skipped with a log line.
    static void setParsingRank(RankingList& list, const JsonValue& rows, int32_t myRank);
    static void setParsingRankBattle15(RankingList& list, const JsonValue& rows);
    static void setParsingRankWeekGuildRaid(RankingList& list, const JsonValue& rows);
    static void setParsingServerWorldBossRank(RankingList& list, const JsonValue& rows);
    static void setParsingGuildRank(RankingList& list, const JsonValue& rows, int32_t rankFlag);

    // ---- properties ----
    RankUserData& myRankData() { return m_pMyRankBattleData; }
    const RankUserData& myRankData() const { return m_pMyRankBattleData; }
    void myRankData(RankUserData value) { m_pMyRankBattleData = std::move(value); }
    // The rival of the fight being prepared or fought; none before the first. It is the offered
    // list's own record, so a party fetched for it stays with the rival in the list.
    RankUserData* battleEnemyUser() const { return m_pBattleUser.get(); }
    void battleEnemyUser(std::shared_ptr<RankUserData> value) { m_pBattleUser = std::move(value); }
    RankUserData& UIRankUIUserData() { return m_pRankUIUserData; }
    void UIRankUIUserData(RankUserData value) { m_pRankUIUserData = std::move(value); }
    using RivalList = std::vector<std::shared_ptr<RankUserData>>;
    const RivalList& rankUserList() const { return m_RankBattleList; }
    eng::DateTime BattleCoolTime() const { return m_BattleCoolTime; }
    eng::DateTime rankResetTime() const { return m_RankResetTime; }
    void rankResetTime(eng::DateTime value) { m_RankResetTime = value; }
    int32_t todayResetBattleCnt() const { return m_RsRkCnt; }
    bool isBestRank() const { return m_nTopRkIdx < m_nBeforTopRkIdx; }
    int32_t topRankIndex() const { return m_nTopRkIdx; }
    int32_t beforeRankNum() const { return m_nBeforRankNum; }
    int32_t beforeTopRankIndex() const { return m_nBeforTopRkIdx; }
    int32_t rewardGoBell() const { return m_nRewardGoBell; }
    int32_t rewardActPw() const { return m_nRewardActPw; }
    int32_t ptnNum() const { return m_nPtnNum; }
    bool winner() const { return m_bWinner; }

    // Fights left today (UserMain sets it from "DayRkCnt").
    int32_t todayBattleCnt = 0;

    void reset();

private:
    // The arena's battle hand-off: screens saved, loading shown, the battle's map loaded.
    void UserBattleRun();
    // The refused end's road: the battle dropped, the saved screens back.
    static void leaveBattle();

    RankUserData m_pMyRankBattleData;
    RivalList m_RankBattleList;
    eng::DateTime m_BattleCoolTime;
    int32_t m_nPtnNum = 0;
    bool m_bWinner = false;
    int32_t m_RsRkCnt = 0;
    int32_t m_nTopRkIdx = 0;
    std::shared_ptr<RankUserData> m_pBattleUser;
    int32_t m_nBeforRankNum = 0;
    int32_t m_nBeforTopRkIdx = 0;
    int32_t m_nRewardGoBell = 0;
    int32_t m_nRewardActPw = 0;
    RankUserData m_pRankUIUserData;
    eng::DateTime m_RankResetTime;
    OrderedMap<int32_t, std::shared_ptr<RankingList>> RankingListDic;
    OrderedMap<int32_t, eng::DateTime> RankingTimeListDic;
};
