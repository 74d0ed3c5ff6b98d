/*
 * Turns the JSON of a result reply into account changes and reward icons. LevelAndExp and
 * StoreTotals write to the UserMain singleton, while Rewards only builds a list, which ShowRewards
 * then draws. The functions keep no state of their own. Absent members are passed over in silence,
 * while a malformed row costs a warning.
 */
#include "modes/realtime/RealResultReply.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "player/account/UserMain.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace realresult {

namespace {

// Each [a, b] pair of a list member; entries that are not two whole numbers are skipped and logged.
template <class F>
void Pairs(const JsonValue& d, const char* key, std::string_view who, F&& each) {
    if (!d.is_object() || !d.contains(key)) return;
    const JsonValue* list = JsonDecode::toList(key, d);
    if (!list) return;
    for (const JsonValue& row : *list) {
        int64_t a = 0, b = 0;
        // The size test comes first so that row[0] and row[1] exist when read; extra elements are
        // ignored, so [5, 10, 99] is taken as 5 and 10.
        if (!row.is_array() || row.size() < 2 || !JsonDecode::TryToLong(row[0], a) || !JsonDecode::TryToLong(row[1], b)) {
            platform::Log::Warning(std::string(who) + ": a malformed \"" + key + "\" entry is skipped");
            continue;
        }
        each(a, b);
    }
}

}  // namespace

std::optional<int32_t> LevelAndExp(const JsonValue& d) {
    if (!d.is_object() || !d.contains("UserExp")) return std::nullopt;
    UserMain& user = UserMain::instance();
    const int32_t level = JsonDecode::toInt("UserLv", d);
    const int32_t exp = JsonDecode::toInt("UserExp", d);
    // The held experience has to be read before the update below replaces it: 1200 in the reply
    // against 1000 held gives 200.
    const int32_t gain = exp - user.playerExp();
    user.updatePlayerLvExp(level, exp);
    return gain;
}

std::vector<ItemIconData> Rewards(const JsonValue& d, std::string_view who) {
    std::vector<ItemIconData> out;
    const JsonValue* got = d.is_object() && d.contains("GetUserData") ? JsonDecode::toList("GetUserData", d) : nullptr;
    if (!got) return out;
    for (const JsonValue& row : *got) {
        int32_t type = 0, id = 0, count = 0;
        if (!row.is_array() || row.size() < 3 || !JsonDecode::TryToInt(row[0], type) || !JsonDecode::TryToInt(row[1], id) ||
            !JsonDecode::TryToInt(row[2], count)) {
            platform::Log::Warning(std::string(who) + ": a malformed \"GetUserData\" entry is skipped");
            continue;
        }
        out.emplace_back(MoneyType(type), id, count);
    }
    return out;
}

void StoreTotals(const JsonValue& d, std::string_view who) {
    UserMain& user = UserMain::instance();
    // Here the first number picks the money type, so [2, 500] sets type 2 to 500; in the lists
    // below the key fixes the type and the first number is the index within it.
    Pairs(d, "Goods", who, [&](int64_t type, int64_t total) { user.updateSeverPoint(MoneyType(type), total); });
    const std::pair<const char*, MoneyType> items[] = {
        {"SoStn", MoneyType::SoStn}, {"PmtMtrLst", MoneyType::PmtMtr}, {"EtcItLst", MoneyType::EtcIt}};
    for (const auto& [key, kind] : items)
        Pairs(d, key, who, [&, kind = kind](int64_t id, int64_t total) { user.updateSeverPoint(kind, int32_t(id), total); });
}

void ShowRewards(eng::Object* row, float gap, const std::vector<ItemIconData>& rewards,
                 std::vector<eng::Ref<Item_IconObj>>& icons) {
    for (size_t i = 0; i < rewards.size(); ++i) {
        // The position follows the reward's index, so an icon that could not be made leaves its
        // gap in the row and gets no entry in `icons`, which is appended to without being cleared.
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(row, {gap * float(i), 0.f, 0.f});
        if (!icon) continue;
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->set_IconData(rewards[i]);
        icons.emplace_back(icon);
    }
}

}  // namespace realresult
