/*
 * Turns server rows, read by column number, into a player record and answers questions about it.
 * The constructor picks one of three column layouts, and a party reply can fill the hero list
 * later through setUnitData. The login text and the reward checks are worked out from the stored
 * fields on each call, so nothing has to be refreshed when a field changes.
 */
#include "social/friends/BroData.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"

namespace {

eng::DateTime Time(const JsonValue& row, size_t i) {
    const std::string text = JsonDecode::cellText(row, i);
    // A cell that fails the null check becomes MinValue and never reaches the parser.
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
            // The last two columns are optional: a row of 7 carries a guild name but leaves
            // LastLoginTime at MinValue.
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

std::string BroData::calc_LastLoginTimeText() const {
    const eng::TimeSpan elapsed = TimeManager::GameNow() - LastLoginTime;
    int n = 0;
    const std::string* unit = nullptr;
    // Days are tested first; otherwise a login from days ago would be shown in hours or minutes. 2
    // days 5 hours gives 2 with the day unit, 5 hours 40 minutes gives 5 with the hour unit, and
    // under a minute gives 0 with the minute unit.
    if (elapsed.days() >= 1) {
        n = elapsed.days();
        unit = &TextData::TimeText.get(8);
    } else if (elapsed.hours() < 1) {
        n = elapsed.minutes();
        unit = &TextData::TimeText.get(10);
    } else {
        n = elapsed.hours();
        unit = &TextData::TimeText.get(9);
    }
    const std::string inner = StringFormat(TextDataShared::StatInfoText[0], n, *unit);
    return StringFormat(TextDataShared::StatInfoText[7], inner, TextData::TimeText.get(12));
}

bool BroData::getGrowReward() const {
    for (const auto& [level, row] : TableDataManager::instance().get_BroRewardTableDataList())
        if (row.level > UserLv) return true;
    return false;
}

// Example: with a start level of 12, a claimed level of 20 and a friend now at 35, reward levels
// 10 and 20 fail the lower bounds, 40 is not reached yet, and 30 makes the result true.
bool BroData::check_BroReward() const {
    for (const auto& [level, row] : TableDataManager::instance().get_BroRewardTableDataList())
        if (StartBroLv < row.level && RewardBroLv < row.level && row.level <= UserLv) return true;
    return false;
}

void BroData::setUnitData(const JsonValue& reply) {
    // Cleared before the reply is checked, so a reply without a party leaves an empty list, not
    // the previous heroes.
    unitList.clear();
    if (!reply.is_object()) return;
    const auto party = reply.find("MonPartLst");
    if (party == reply.end() || !party->is_object()) return;
    for (const char* slot : {"1", "2", "3", "4", "5"}) {
        const auto hero = party->find(slot);
        // Empty slots are skipped without a placeholder, so an index in unitList is not a slot
        // number: heroes in slots 1 and 3 land at 0 and 1.
        if (hero == party->end() || !hero->is_object()) continue;
        unitList.emplace_back(*hero, 0);
    }
}
