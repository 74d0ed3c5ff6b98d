#pragma once
// The fifteen-unit rank battle. For now the end of its battle with the three round results, which
// the battle hands it, recorded until the mode lands.
#include <array>
#include <vector>

class RankBattle15Manager {
public:
    static RankBattle15Manager& instance();
    // One result per round, won or lost.
    std::array<bool, 3> bRoundResult{};
    void endRankBattle15(const std::array<bool, 3>& roundResult) { endBattles.push_back(roundResult); }
    std::vector<std::array<bool, 3>> endBattles;
};
