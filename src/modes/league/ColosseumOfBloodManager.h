#pragma once
// The cross-server league: the player's league, score, rank, tickets, promotion series and win
// streak as the server last sent them, the saved party, the rival of the current or last fight
// and its outcome, and the two lists of top players (the top league's challengers and the diamond
// players) that other screens mark.
//
// The counter-attack menu enters the league through it, the league screens read it, the battle
// reads the rival (shared with the arena's battle slot) and reports its end here; the result
// screen reads the last fight's values. Main thread only; the state lives as long as the process.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "modes/league/ChallengerData.h"
#include "player/records/RankUserData.h"

namespace eng {
class Object;
}

class ColosseumOfBloodManager {
public:
    // Outside input kept at most: series slots, challengers of one list, history entries.
    static constexpr size_t kMaxSeriesSlots = 16;
    static constexpr size_t kMaxChallengers = 300;
    static constexpr size_t kMaxHistory = 100;
    static constexpr int32_t kLeagueCount = 6;
    static constexpr std::string_view kFloorResource = "ColosseumOfBloodRankFloor";
    static constexpr std::string_view kRankMarkPath = "UI_RH/RankBattleUI/RankMark_";
    // The etc item the league gives per fight.
    static constexpr int32_t kRewardPolItem = 65;
    // The party type of the league's stored party on the server.
    static constexpr int32_t kPartyType = 4;

    static ColosseumOfBloodManager& instance();

    // ---- replies ----
    // A BloodsEnter reply: league, score, rank, member counts, tickets, series, streak, reward
    // times. The last fight's flags stay.
    void SetData(const JsonValue& reply);
    // A BloodsGetPartner reply: the rival anew (the record the battle or the match screen holds
    // stays theirs) and the enemy guild record's index and level.
    void SetRivalData(const JsonValue& reply);
    void SetTicketReset(const JsonValue& reply);
    void SetBattleHistory(const JsonValue& reply);

    // ---- the party ----
    // The saved league party into PartyList: slot i -> the i-th saved id.
    void LoadPartList();

    bool CheckEnoughBloodTicket() const { return ticketCnt > 0; }
    bool CheckPossibleBuyTicket() const { return ticketCnt < ticketCntMax; }
    // The client's refill of its copy of the tickets: one a whole 30-minute period since
    // TicketRemainTime, up to the maximum; the period start moves on by the periods counted.
    void ChargeTickets(const eng::DateTime& now);

    // ---- a fight ----
    // The match screen's countdown is over: the rival to the battle slot, screens released, the
    // league's battle map loaded.
    void UserBattleRun();
    // The battle's result state was entered: reports the outcome (1803). A refused report drops
    // the battle and brings the saved screens back.
    void EndBattle(bool isWin);
    void ReceiveBloodsCombatEnd(const JsonValue& reply);

    // ---- top players ----
    void SendChallengersList();
    void ReceiveBloodsChallengersList(const JsonValue& reply);
    void ResultBloodsChallengerList(const JsonValue& reply);
    // Asks for the lists again once a list came and the next midnight after it has passed.
    void CheckResetChallengerList();
    bool IsChallenger(int64_t userId) const { return challengerDataList.contains(userId); }
    bool IsDiamond(int64_t userId) const { return diamondDataList.contains(userId); }

    // ---- league marks and names ----
    struct Floor {
        std::string rankName, floorName, distribution;
    };
    // The floor list of the local text resource, top league first; none when it is missing or
    // no list (a log line).
    static std::vector<Floor> FloorList();
    // The league shown for a player: 6 for a challenger, 5 for a diamond player, else `league`.
    int32_t DisplayedLeague(int64_t userId, int32_t league) const;
    // The floor entry of a league 1..6 (entry 6 - L); none outside (a log line).
    static std::optional<Floor> FloorOf(int32_t league);
    // The first line of the league's floor name; "" without an entry.
    static std::string LeagueName(int32_t league);
    // The mark layout of the league ("UI_RH/RankBattleUI/RankMark_" + its one-digit "RankName");
    // "" when the entry is missing or its name is not one digit (a log line).
    static std::string LeagueMarkPath(int32_t league);
    // A new mark object of the league under `parent` at position 0, scale 1; none without a mark.
    static eng::Object* MakeLeagueMark(int32_t league, eng::Object* parent);

    // ---- properties ----
    const std::shared_ptr<RankUserData>& RivalData() const { return rivalData; }
    int32_t MyLeage() const { return myLeague; }
    int32_t RewardWtBell() const { return rewardWtBell; }
    int32_t RewardPol() const { return rewardPol; }
    int32_t BeforeLeagueRankScore() const { return beforeLeagueRankScore; }
    int32_t LeagueRankScore() const { return leagueRankScore; }
    int32_t LeagueRank() const { return leagueRank; }
    const std::vector<int32_t>& LeagueMemCount() const { return leagueMemCount; }
    int32_t TicketCnt() const { return ticketCnt; }
    void TicketCnt(int32_t value) { ticketCnt = value; }
    int32_t TicketResetCnt() const { return ticketResetCnt; }
    void TicketResetCnt(int32_t value) { ticketResetCnt = value; }
    int32_t TicketCntMax() const { return ticketCntMax; }
    int32_t ResetTicketCount() const { return resetTicketCnt; }
    eng::DateTime TicketRemainTime() const { return ticketRemainTime; }
    void TicketRemainTime(eng::DateTime value) { ticketRemainTime = value; }
    bool LeagueUp() const { return leagueUp; }
    eng::DateTime WeeklyRewardTime() const { return weeklyRewardTime; }
    eng::DateTime MonthlyRewardTime() const { return monthlyRewardTime; }
    const std::vector<int32_t>& LeagueUpResult() const { return leagueUpResult; }
    int32_t Consecutive() const { return consecutive; }
    int32_t ConsecutivePoint() const { return consecutivePoint; }
    const std::map<int32_t, int32_t>& PartyList() const { return partyList; }
    void PartyList(std::map<int32_t, int32_t> value) { partyList = std::move(value); }
    bool IsBattling() const { return isBattling; }
    void IsBattling(bool value) { isBattling = value; }
    const OrderedMap<int64_t, ChallengerData>& ChallengerDataList() const { return challengerDataList; }
    const OrderedMap<int64_t, ChallengerData>& DiamondDataList() const { return diamondDataList; }
    eng::DateTime ResetChallengerListTime() const { return resetChallengerListTime; }
    const std::shared_ptr<ChallengerData>& RankUiUserData() const { return rankUiUserData; }
    void RankUiUserData(std::shared_ptr<ChallengerData> value) { rankUiUserData = std::move(value); }
    const std::vector<ColosseumBattleHistoryData>& BattleHistory() const { return BattleHistoryList; }
    int32_t ClsP() const { return clsP; }
    void ClsP(int32_t value) { clsP = value; }
    int32_t ClsDown() const { return clsDown; }
    void ClsDown(int32_t value) { clsDown = value; }
    bool LeagueUpSuccess() const { return leagueUpSuccess; }
    void LeagueUpSuccess(bool value) { leagueUpSuccess = value; }
    bool LeagueUpFail() const { return leagueUpFail; }
    void LeagueUpFail(bool value) { leagueUpFail = value; }
    LeagueInfo BeforeLeague() const { return beforeLeague; }
    void BeforeLeague(LeagueInfo value) { beforeLeague = value; }
    LeagueInfo AfterLeague() const { return afterLeague; }
    void AfterLeague(LeagueInfo value) { afterLeague = value; }
    bool BattleWin() const { return battleWin; }
    bool IsCheckReset() const { return isCheckReset; }

    void reset() { *this = ColosseumOfBloodManager(); }

private:
    // A challenger list of a reply rebuilt into `list`, in the reply's order.
    static void ReadChallengers(const JsonValue& entries, std::string_view name, OrderedMap<int64_t, ChallengerData>& list);
    // The refused end's road: the battle dropped, the saved screens back.
    static void LeaveBattle();

    bool isCheckReset = false;
    int32_t ticketCntMax = 10;
    int32_t resetTicketCnt = 5;
    bool isBattling = false;
    bool battleWin = false;
    int32_t rewardWtBell = 0;
    int32_t rewardPol = 0;
    OrderedMap<int64_t, ChallengerData> challengerDataList;
    OrderedMap<int64_t, ChallengerData> diamondDataList;
    eng::DateTime resetChallengerListTime = eng::DateTime::MinValue;
    int32_t myLeague = 0;
    int32_t beforeLeagueRankScore = 0;
    int32_t leagueRankScore = 0;
    int32_t leagueRank = 0;
    std::vector<int32_t> leagueMemCount;
    int32_t ticketCnt = 0;
    int32_t ticketResetCnt = 0;
    eng::DateTime ticketRemainTime = eng::DateTime::MinValue;
    bool leagueUp = false;
    eng::DateTime weeklyRewardTime = eng::DateTime::MinValue;
    eng::DateTime monthlyRewardTime = eng::DateTime::MinValue;
    std::vector<int32_t> leagueUpResult;
    int32_t consecutive = 0;
    int32_t consecutivePoint = 0;
    std::map<int32_t, int32_t> partyList;
    std::shared_ptr<RankUserData> rivalData;
    std::vector<ColosseumBattleHistoryData> BattleHistoryList;
    std::shared_ptr<ChallengerData> rankUiUserData;
    int32_t clsP = 0;
    int32_t clsDown = 0;
    bool leagueUpSuccess = false;
    bool leagueUpFail = false;
    LeagueInfo beforeLeague = static_cast<LeagueInfo>(0);
    LeagueInfo afterLeague = static_cast<LeagueInfo>(0);
};
