#pragma once
// The paid and VIP offers the event manager keeps for the shop and offer screens: a VIP shop
// item, the first-purchase offer and a package sale event.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "events/events/EventRecords.h"

// One item of the VIP daily (14) or limited (13) shop, from a member of a 716 reply's "ItemLst".
class VIPShopData {
public:
    VIPShopData(int32_t shopType, const JsonValue& member);
    void set_Buy() { BuyFlg = 0; }

    int32_t ShopType = 0;
    int32_t ShopIdx = 0;  // also the VIP level the item needs
    int32_t ItTp = 0;     // money type of the price
    int32_t ItNum = 0;    // price
    int32_t BuyFlg = 0;   // 1 = can still be bought
    int32_t VwCh = 0;     // the regular price, shown for comparison
    std::vector<GetItemData> GetItemList;
};

// The first-purchase offer: a bonus on the first product of the covered kinds bought in a term.
class FirstBuyPackageData {
public:
    static constexpr size_t kColumns = 24;
    // From the "FirstBuyPkgLst" object: {"Data": [row]}. An empty list or row (already bought)
    // leaves the offer without rewards, so closed; a short row too, with a log line.
    explicit FirstBuyPackageData(const JsonValue& object);

    bool isEventTime(const eng::DateTime& at) const { return StartTime <= at && at <= EndTime; }
    bool isFirstBuyPackageType(MoneyType type) const;
    // Open for the player now, by the reset term and the account's last first-purchase time.
    bool isPossible() const;

    int32_t EvIdx = 0;
    std::array<MoneyType, 5> SetRewardTypeList{};
    std::vector<GetItemData> RewardItemList;
    int32_t RsTrm = 0;  // 0 once a window, 1 daily, 2 weekly (from Sunday), 3 monthly, 4 yearly
    eng::DateTime StartTime;
    eng::DateTime EndTime;
};

// One package sale event of the 428 reply.
class PackageEventData {
public:
    static constexpr size_t kColumns = 22;  // a 23rd value, when sent, is BuyCnt
    explicit PackageEventData(const JsonValue& row);

    // Closed outside the window (for good); else Run unless sold out.
    void updateEventState();
    // One purchase counted.
    void updateEventState(KEventComSta);
    int32_t PossibleBuyCnt() const { return MaxBuyCnt - BuyCnt; }
    // The sum of the event and item indexes followed by the start date as "M/d/yyyy": the event's
    // key among the popup day flags.
    std::string saveKey() const;

    int32_t nIDX = 0;
    int32_t nBuyItIdx = 0;  // item id of the PackageCash store row that sells it
    std::vector<EventRewardData> rewardItemList;
    int32_t nVwCh = 0;
    bool bPopFlg = false;
    int32_t MaxBuyCnt = 0;
    int32_t BuyCnt = 1;
    eng::DateTime StartTime;
    eng::DateTime EndTime;
    KEventComSta comSta = KEventComSta::Run;
};
