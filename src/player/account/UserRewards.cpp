// The common reward lists of replies: the server sends new totals; each shown grant is the new
// total minus what the account held, so it is listed before the total is stored.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Saturating.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"

namespace {

// The list under the key, or null when the reply has none; a member that is no list is logged.
const JsonValue* RewardList(const JsonValue& reply, const char* key) {
    const JsonValue* list = JsonDecode::member(reply, key);
    if (!list || list->is_null()) return nullptr;
    if (!list->is_array()) {
        platform::Log::Error(std::string("Receive_CommonGetItem: ") + key + " is not a list");
        return nullptr;
    }
    return list;
}

// An [id, total] entry; false (logged) for a short entry or one that is not numbers.
bool IdTotal(const JsonValue& entry, const char* key, int32_t& id, int32_t& total) {
    if (entry.is_array() && entry.size() >= 2 && JsonDecode::TryToInt(entry[0], id) &&
        JsonDecode::TryToInt(entry[1], total))
        return true;
    platform::Log::Error(std::string("Receive_CommonGetItem: bad ") + key + " entry " + JsonDump(entry));
    return false;
}

// Balances the account keeps whose held count the count-by-kind reader does not give: a grant
// of one of these is measured against the balance itself.
bool BalanceOnlyKind(MoneyType kind) {
    switch (kind) {
        case MoneyType::VIP_Point:
        case MoneyType::PdCnt:
        case MoneyType::RsTmTwrCnt:
        case MoneyType::AlchemyBagSize:
        case MoneyType::ChallegeStone:
        case MoneyType::ChallegePortalReset:
        case MoneyType::EternityStone:
        case MoneyType::PrmSelCnt: return true;
        default: return false;
    }
}

}  // namespace

void UserMain::Receive_CommonGetItem(const JsonValue& reply, std::vector<GetItemData>* grants) {
    struct ItemList {
        const char* key;
        MoneyType kind;
    };
    static constexpr ItemList kItemLists[] = {
        {JsonKey::SoStn, MoneyType::SoStn},
        {JsonKey::PmtMtrLst, MoneyType::PmtMtr},
        {JsonKey::UpMtrLst, MoneyType::UpMtr},
        {JsonKey::EtcItLst, MoneyType::EtcIt},
    };
    for (const ItemList& itemList : kItemLists) {
        const JsonValue* list = RewardList(reply, itemList.key);
        if (!list) continue;
        for (const JsonValue& entry : *list) {
            int32_t id = 0;
            int32_t total = 0;
            if (!IdTotal(entry, itemList.key, id, total)) continue;
            add_GetItemList(grants, GetItemData(itemList.kind, id, total, -1));
            updateSeverPoint(itemList.kind, id, total);
        }
    }
    if (const JsonValue* goods = RewardList(reply, JsonKey::Goods)) {
        for (const JsonValue& entry : *goods) {
            int32_t kind = 0;
            int64_t total = 0;
            if (!entry.is_array() || entry.size() < 2 || !JsonDecode::TryToInt(entry[0], kind) ||
                !JsonDecode::TryToLong(entry[1], total)) {
                platform::Log::Error("Receive_CommonGetItem: bad Goods entry " + JsonDump(entry));
                continue;
            }
            const MoneyType type = static_cast<MoneyType>(kind);
            add_GetItemList(grants, GetItemData(type, 0, total, -1));
            updateSeverPoint(type, 0, total);
        }
    }
    if (const JsonValue* stones = RewardList(reply, JsonKey::Alchemys)) {
        for (const JsonValue& row : *stones) {
            if (!row.is_array()) {
                platform::Log::Error("Receive_CommonGetItem: bad Alchemys entry " + JsonDump(row));
                continue;
            }
            add_GetItemList(grants, GetItemData(std::make_shared<AlchemyData>(row, true), true));
            AddBagAlchemy(row);
        }
    }
}

void UserMain::add_GetItemList(std::vector<GetItemData>* grants, GetItemData record) const {
    if (!grants) return;
    if (record.itemIconType() == MoneyType::Alchemy) {
        grants->push_back(std::move(record));
        return;
    }
    const MoneyType kind = record.itemIconType();
    const int64_t held = BalanceOnlyKind(kind) ? playerPoint(kind) : get_ItemCount(kind, record.itemID());
    const int64_t grant = eng::SaturatingSub(record.itemCount(), held);
    record.reset_ItemCount(grant);
    if (grant >= 1) grants->push_back(std::move(record));
}

int32_t UserMain::get_AddItemCount(const GetItemData& record) const {
    switch (record.itemIconType()) {
        case MoneyType::ClrTk:
        case MoneyType::SoStn:
        case MoneyType::PmtMtr:
        case MoneyType::UpMtr:
        case MoneyType::EtcIt:
        case MoneyType::AnySoStn:
        case MoneyType::HnrCo:
        case MoneyType::TranscendStone:
            return static_cast<int32_t>(record.itemCount() - get_ItemCount(record.itemIconType(), record.itemID()));
        default: return 0;
    }
}
