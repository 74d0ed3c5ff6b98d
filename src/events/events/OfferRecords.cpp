/*
 * Turns server rows and objects into offer records and answers whether an offer is open now. The
 * constructors read cells by position or members by name through JsonDecode and leave out empty
 * reward slots. The first-purchase offer stores no state: isPossible() works it out at each call
 * from game time and the account's last purchase. The package event keeps its state in comSta,
 * which is set from the purchase count first and then corrected by the sale window.
 */
#include "events/events/OfferRecords.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {
eng::DateTime TimeCell(const JsonValue& row, size_t i) { return TimeManager::ParseExact(JsonDecode::cellText(row, i)); }
}  // namespace

VIPShopData::VIPShopData(int32_t shopType, const JsonValue& member)
    : ShopType(shopType),
      ShopIdx(JsonDecode::memberInt(member, "ShopIdx")),
      ItTp(JsonDecode::memberInt(member, "ItTp")),
      ItNum(JsonDecode::memberInt(member, "ItNum")),
      BuyFlg(JsonDecode::memberInt(member, "Buyflg")),
      VwCh(JsonDecode::memberInt(member, "VwCh")) {
    // Slots that are missing or have type 0 add nothing, so GetItemList can hold fewer than five
    // items and its positions are not slot numbers.
    for (const char* slot : {"1", "2", "3", "4", "5"}) {
        const JsonValue* item = JsonDecode::member(member, slot);
        if (!item) continue;
        const int32_t type = JsonDecode::memberInt(*item, "ItTp");
        if (type == 0) continue;
        GetItemList.emplace_back(static_cast<MoneyType>(type), JsonDecode::memberInt(*item, "ItIdx"),
                                 JsonDecode::memberLong(*item, "ItNum"), -1);
    }
}

FirstBuyPackageData::FirstBuyPackageData(const JsonValue& object) {
    const JsonValue* rows = JsonDecode::memberList(object, "Data");
    if (!rows || rows->empty()) return;
    const JsonValue& row = rows->front();
    if (!row.is_array() || row.empty()) return;
    // The length is checked before the first cell is read, so a short row sets no field; the empty
    // RewardItemList then makes isPossible() false.
    if (row.size() < kColumns) {
        platform::Log::Error("FirstBuyPkgLstReceive: row of " + std::to_string(row.size()) + " values, not " +
                             std::to_string(kColumns) + "; no offer");
        return;
    }
    EvIdx = JsonDecode::cellInt(row, 0);
    for (size_t i = 0; i < 5; ++i) SetRewardTypeList[i] = static_cast<MoneyType>(JsonDecode::cellInt(row, 1 + i));
    for (size_t slot = 0; slot < 5; ++slot) {
        // Five triples of type, index and amount fill cells 6 to 20: slot 4 starts at 6 + 4 * 3 =
        // 18 and ends at 20, just before the reset term in 21.
        const size_t at = 6 + slot * 3;
        const int32_t type = JsonDecode::cellInt(row, at);
        if (type == 0) continue;
        RewardItemList.emplace_back(static_cast<MoneyType>(type), JsonDecode::cellInt(row, at + 1),
                                    JsonDecode::cellLong(row, at + 2), -1);
    }
    RsTrm = JsonDecode::cellInt(row, 21);
    StartTime = TimeCell(row, 22);
    EndTime = TimeCell(row, 23);
}

bool FirstBuyPackageData::isFirstBuyPackageType(MoneyType type) const {
    for (MoneyType covered : SetRewardTypeList)
        if (covered == type) return true;
    return false;
}

bool FirstBuyPackageData::isPossible() const {
    if (RewardItemList.empty()) return false;
    const eng::DateTime now = TimeManager::GameNow();
    if (!isEventTime(now)) return false;
    const eng::DateTime bought = UserMain::instance().FirstPkgBuyTime;
    // A purchase older than this window does not count against it, so the reset terms below judge
    // only purchases made since StartTime.
    if (bought < StartTime) return true;
    // The week a day falls in, named by its Sunday.
    const auto weekOf = [](const eng::DateTime& t) {
        // For a Wednesday, day 3 counted from Sunday, this goes back three days; two dates of one
        // week so give the same Sunday, across a month or year end too.
        return t.date().AddDays(-static_cast<double>(static_cast<int>(t.dayOfWeek())));
    };
    switch (RsTrm) {
        case 0: return bought > EndTime;
        case 1: return bought.date() != now.date();
        case 2: return weekOf(bought) != weekOf(now);
        case 3: return bought.year() != now.year() || bought.month() != now.month();
        case 4: return bought.year() != now.year();
        default: return false;
    }
}

PackageEventData::PackageEventData(const JsonValue& row) {
    nIDX = JsonDecode::cellInt(row, 0);
    nBuyItIdx = JsonDecode::cellInt(row, 1);
    for (size_t slot = 0; slot < 5; ++slot) {
        const size_t at = 2 + slot * 3;
        const int32_t type = JsonDecode::cellInt(row, at);
        const int32_t num = JsonDecode::cellInt(row, at + 2);
        if (type != 0 && num != 0) rewardItemList.emplace_back(type, JsonDecode::cellInt(row, at + 1), num);
    }
    nVwCh = JsonDecode::cellInt(row, 17);
    bPopFlg = JsonDecode::cellInt(row, 18) == 1;
    MaxBuyCnt = JsonDecode::cellInt(row, 19);
    StartTime = TimeCell(row, 20);
    EndTime = TimeCell(row, 21);
    // Without the 23rd value the count is 1: a MaxBuyCnt of 3 then leaves two purchases, and a
    // MaxBuyCnt of 1 gives RewardCom.
    BuyCnt = row.is_array() && row.size() > 22 ? JsonDecode::cellInt(row, 22) : 1;
    comSta = BuyCnt < MaxBuyCnt ? KEventComSta::Run : KEventComSta::RewardCom;
    updateEventState();
}

void PackageEventData::updateEventState() {
    const eng::DateTime now = TimeManager::GameNow();
    // The window outranks the count, so a sold-out event also becomes Closed here. Both ends
    // belong to the window.
    if (StartTime > now || EndTime < now) {
        comSta = KEventComSta::Closed;
        bPopFlg = false;
        return;
    }
    if (comSta != KEventComSta::RewardCom && comSta != KEventComSta::Closed) comSta = KEventComSta::Run;
}

void PackageEventData::updateEventState(KEventComSta) {
    ++BuyCnt;
    // Has to come before the call below, which keeps RewardCom inside the window.
    if (BuyCnt >= MaxBuyCnt) comSta = KEventComSta::RewardCom;
    updateEventState();
}

std::string PackageEventData::saveKey() const {
    // The first index is widened to 64 bits before the sum, so two large indexes cannot overflow.
    // Indexes 12 and 5003 with a start on 7 March 2024 give "50153/7/2024".
    return std::to_string(int64_t{nIDX} + nBuyItIdx) + std::to_string(StartTime.month()) + "/" +
           std::to_string(StartTime.day()) + "/" + std::to_string(StartTime.year());
}
