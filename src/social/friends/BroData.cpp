#include "social/friends/BroData.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/wire/JsonDecode.h"

namespace {

eng::DateTime Time(const JsonValue& row, size_t i) {
    const std::string text = JsonDecode::cellText(row, i);
    if (!TimeManager::TimeNullCheck(text)) return eng::DateTime::MinValue;
    return TimeManager::ParseExact(text);
}

}  // namespace

BroData::BroData(const JsonValue& row, BroDataType type) {
    const size_t columns = row.is_array() ? row.size() : 0;
    switch (type) {
        case BroDataType::MyBro:
            ConnectionIdx = JsonDecode::cellInt(row, 0);
            TotalBuyGoBell = JsonDecode::cellInt(row, 1);
            UserID = JsonDecode::cellLong(row, 2);
            StartBroLv = JsonDecode::cellInt(row, 3);
            RewardBroLv = JsonDecode::cellInt(row, 4);
            UserLv = JsonDecode::cellInt(row, 5);
            UserVIPLv = JsonDecode::cellInt(row, 6);
            BorderIdx = JsonDecode::cellInt(row, 7);
            RepMonIdx = JsonDecode::cellInt(row, 8);
            TodayPresent = JsonDecode::cellInt(row, 9) == 1;
            UserName = JsonDecode::cellText(row, 10);
            LastLoginTime = Time(row, 11);
            GuildNm = JsonDecode::cellText(row, 12);
            break;
        case BroDataType::RecommendBro:
            UserID = JsonDecode::cellLong(row, 0);
            UserLv = JsonDecode::cellInt(row, 1);
            UserVIPLv = JsonDecode::cellInt(row, 2);
            BorderIdx = JsonDecode::cellInt(row, 3);
            RepMonIdx = JsonDecode::cellInt(row, 4);
            UserName = JsonDecode::cellText(row, 5);
            if (columns >= 7) GuildNm = JsonDecode::cellText(row, 6);
            if (columns >= 8) LastLoginTime = Time(row, 7);
            break;
        case BroDataType::BroHistory:
            UserID = JsonDecode::cellLong(row, 0);
            UserLv = JsonDecode::cellInt(row, 1);
            BorderIdx = JsonDecode::cellInt(row, 2);
            RepMonIdx = JsonDecode::cellInt(row, 3);
            break;
    }
}
