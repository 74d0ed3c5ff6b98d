#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/wire/Json.h"

// The five-unit arena manager. For now it only answers the arena class names that texts need; the
// arena mode fills the names from the user battle tier table when it lands.
class RankBattleManager {
public:
    static RankBattleManager& instance();

    // The class name of that tier row, or the empty text when there is no such row.
    std::string getRankClassUIStr(int rankClass) const;
    // Files the class name of one tier row (replaced when the class is already known).
    void setRankClassUIStr(int rankClass, std::string name);

    // 5-unit rank battles fought today.
    int todayBattleCnt = 0;

    void reset();

    // ---- application shell (stand-in until the arena lands) ----
    // Clears the arena's ranking times and the current user's saved battle time key; counted.
    void removeBattleTimeKey() { ++removeBattleTimeKeyCount; }
    int removeBattleTimeKeyCount = 0;
    // ---- battle end (stand-in until the arena lands): the won flags given ----
    void endRankBattle(bool won) { endBattles.push_back(won); }
    std::vector<bool> endBattles;
    // ---- lobby entry (stand-in until the arena lands): the 901 replies handed over, counted ----
    void setRankUserBattleData(const JsonValue& reply) {
        (void)reply;
        ++rankUserBattleDataSets;
    }
    int rankUserBattleDataSets = 0;

private:
    std::map<int, std::string> m_rankClassNames;
};
