/*
 * Fills one friend record from a JSON array whose meaning depends on column position, with the
 * type choosing the column layout. The small readers above the constructor absorb short rows, so a
 * missing number reads as zero and a missing text as empty instead of throwing. Fields that a
 * layout does not carry are left unassigned.
 */
#include "social/town/BroData.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/wire/JsonDecode.h"

namespace {

// The bounds check has to come first, since indexing a const JSON array past its end is undefined.
// The pointer refers into the row and lives no longer than it.
const JsonValue* CellAt(const JsonValue& row, size_t i) {
    if (!row.is_array() || i >= row.size()) return nullptr;
    return &row[i];
}

int32_t Int(const JsonValue& row, size_t i) {
    int32_t value = 0;
    if (const JsonValue* cell = CellAt(row, i)) JsonDecode::TryToInt(*cell, value);
    return value;
}

int64_t Long(const JsonValue& row, size_t i) {
    int64_t value = 0;
    if (const JsonValue* cell = CellAt(row, i)) JsonDecode::TryToLong(*cell, value);
    return value;
}

std::string Text(const JsonValue& row, size_t i) {
    std::string value;
    if (const JsonValue* cell = CellAt(row, i)) JsonDecode::TryToString(*cell, value);
    return value;
}

eng::DateTime Time(const JsonValue& row, size_t i) {
    const std::string text = Text(row, i);
    // Text that fails the null check never reaches ParseExact; MinValue stands for no time.
    if (!TimeManager::TimeNullCheck(text)) return eng::DateTime::MinValue;
    return TimeManager::ParseExact(text);
}

}  // namespace

BroData::BroData(const JsonValue& row, BroDataType type) {
    const size_t columns = row.is_array() ? row.size() : 0;
    switch (type) {
        case BroDataType::MyBro:
            ConnectionIdx = Int(row, 0);
            TotalBuyGoBell = Int(row, 1);
            UserID = Long(row, 2);
            StartBroLv = Int(row, 3);
            RewardBroLv = Int(row, 4);
            UserLv = Int(row, 5);
            UserVIPLv = Int(row, 6);
            BorderIdx = Int(row, 7);
            RepMonIdx = Int(row, 8);
            // Only exactly 1 sets the flag; 0, 2 or a missing cell leaves it false.
            TodayPresent = Int(row, 9) == 1;
            UserName = Text(row, 10);
            LastLoginTime = Time(row, 11);
            GuildNm = Text(row, 12);
            break;
        case BroDataType::RecommendBro:
            UserID = Long(row, 0);
            UserLv = Int(row, 1);
            UserVIPLv = Int(row, 2);
            BorderIdx = Int(row, 3);
            RepMonIdx = Int(row, 4);
            UserName = Text(row, 5);
            // The last two columns are optional: a row of seven cells sets the guild name but
            // leaves the login time untouched.
            if (columns >= 7) GuildNm = Text(row, 6);
            if (columns >= 8) LastLoginTime = Time(row, 7);
            break;
        case BroDataType::BroHistory:
            UserID = Long(row, 0);
            UserLv = Int(row, 1);
            BorderIdx = Int(row, 2);
            RepMonIdx = Int(row, 3);
            break;
    }
}
