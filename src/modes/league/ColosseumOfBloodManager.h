#pragma once
#include <cstdint>
#include <set>
#include <vector>

// The cross-server league. For now it counts the challenger-list requests.
class ColosseumOfBloodManager {
public:
    static ColosseumOfBloodManager& instance();
    void SendChallengersList() { ++m_sent; }
    int sentCount() const { return m_sent; }
    // Asks for a new challenger list once its reset time has passed (counted until the league lands).
    void CheckResetChallengerList() { ++m_resetChecks; }
    int resetChecks() const { return m_resetChecks; }
    void reset() {
        m_sent = 0;
        m_resetChecks = 0;
        endBattles.clear();
        challengers.clear();
        LeagueUp = false;
        LeagueUpResult.clear();
        Consecutive = ConsecutivePoint = LeagueRankScore = BeforeLeagueRankScore = RewardPol = RewardWtBell = 0;
    }
    // ---- stand-in until the league lands: the top league's challengers (settable) ----
    std::set<int64_t> challengers;
    bool IsChallenger(int64_t userId) const { return challengers.count(userId) != 0; }
    // ---- battle end (stand-in until the league's battle lands): the won flags given ----
    void EndBattle(bool won) { endBattles.push_back(won); }
    std::vector<bool> endBattles;

    // ---- stand-in until the league's battle end lands: what the arena result screen reads of
    // the last fight (settable) ----
    // A promotion series runs; each of its matches 0 not played, 1 won, 2 lost.
    bool LeagueUp = false;
    std::vector<int32_t> LeagueUpResult;
    int32_t Consecutive = 0;  // consecutive wins
    int32_t ConsecutivePoint = 0;
    int32_t LeagueRankScore = 0;
    int32_t BeforeLeagueRankScore = 0;
    int32_t RewardPol = 0;
    int32_t RewardWtBell = 0;

private:
    int m_sent = 0;
    int m_resetChecks = 0;
};
