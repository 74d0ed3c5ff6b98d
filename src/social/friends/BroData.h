#pragma once
// One other player as the friend features see him, read from a server row by column position.
#include <cstdint>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/heroes/UnitData.h"

// The layout of the row a BroData is read from.
enum class BroDataType : int32_t {
    RecommendBro = 0,
    MyBro = 1,
    BroHistory = 2,
};

// Move-only: the party heroes are, and the screens refer to one record rather than copy it.
class BroData {
public:
    BroData() = default;
    // Columns the layout does not carry keep their zero value; so does every column of a row of
    // another type value, and a cell past the row's end.
    BroData(const JsonValue& row, BroDataType type);
    BroData(BroData&&) = default;
    BroData& operator=(BroData&&) = default;
    BroData(const BroData&) = delete;
    BroData& operator=(const BroData&) = delete;

    // "3 days ago": whole days from a day on, else hours from an hour on, else minutes.
    std::string LastLoginTimeText() const { return calc_LastLoginTimeText(); }
    std::string calc_LastLoginTimeText() const;
    // Some reward level is still above the friend's level.
    bool GrowReward() const { return getGrowReward(); }
    bool getGrowReward() const;
    // Some reward level above the friendship's start and the claimed level is reached.
    bool CheckReward() const { return check_BroReward(); }
    bool check_BroReward() const;
    // The party reply (516): the heroes of slots "1" to "5", in slot order.
    void setUnitData(const JsonValue& reply);

    int64_t UserID = 0;
    std::string UserName;
    int32_t UserLv = 0;
    int32_t UserVIPLv = 0;
    int32_t RepMonIdx = 0;
    int32_t BorderIdx = 0;
    eng::DateTime LastLoginTime = eng::DateTime::MinValue;
    int32_t ConnectionIdx = 0;  // sent as ConIdx by every request about this friendship
    int32_t TotalBuyGoBell = 0;
    int32_t StartBroLv = 0;   // the friend's level when the friendship began
    int32_t RewardBroLv = 0;  // the highest reward level already claimed
    bool TodayPresent = false;
    std::string GuildNm;
    std::vector<UnitData> unitList;
};
