#pragma once
// One entry of a ranking board: who holds the rank and the value the board is ranked by. The
// ranking screens keep these per board; a player record can be made from one.
#include <cstdint>
#include <string>

class RankingData {
public:
    int32_t UserRk = 0;  // rank, 1 first
    int64_t UserID = 0;
    int32_t UserLv = 0;
    std::string NkNm;
    int32_t RepMonIdx = 0;  // portrait hero
    int32_t FrmIdx = 0;     // portrait frame
    int64_t RkVal = 0;      // the value the board ranks by (power, damage, points)
    std::string GuildName;
};
