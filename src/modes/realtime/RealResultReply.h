#pragma once
// What the real-time modes' result replies (the raid's CbrEnd, the three-tower game result) carry
// for the account beside the level: the rewards to show and the totals to store. Both screens read
// them alike, so a reply's malformed entry is skipped the same way on either.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/rows/ItemIconData.h"
#include "data/wire/Json.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
class Item_IconObj;

namespace realresult {

// "UserLv" and "UserExp" applied to the account (its level-up handling runs); the experience
// gained, the new less the held. A reply without "UserExp" changes nothing: nullopt.
std::optional<int32_t> LevelAndExp(const JsonValue& d);

// "GetUserData": (money type, table id, count) triples, shown as icons only. Entries that are not
// three whole numbers are skipped with a log line naming `who`.
std::vector<ItemIconData> Rewards(const JsonValue& d, std::string_view who);

// "Goods" (money type, new total) and "SoStn", "PmtMtrLst", "EtcItLst" (index, new total): each
// total is stored as it stands, never added, so a reply applied twice leaves the same account.
void StoreTotals(const JsonValue& d, std::string_view who);

// The rewards' icons in a row under `row`, `gap` apart, kept in `icons`.
void ShowRewards(eng::Object* row, float gap, const std::vector<ItemIconData>& rewards,
                 std::vector<eng::Ref<Item_IconObj>>& icons);

}  // namespace realresult
