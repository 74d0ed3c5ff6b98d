#pragma once
// Rows of the tables that price and unlock things: the shop system (opening levels, periodic
// resets and the price ladder of repeat purchases), the cash store products, the VIP ladder, the
// level and stackable packages, and the mail templates that server mails refer to.
//
// Each row type is built from one server row by column position; the store decides where it is
// filed. Fields keep the table's names and are public for the store's passes; the accessors are
// the names the rest of the client reads them by.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/RowReader.h"
#include "data/rows/ShopType.h"
#include "engine/DateTime.h"

// One shop or repeatable purchase (table 27).
class ShopTableData {
public:
    static constexpr size_t kPriceSteps = 10;
    static constexpr size_t kSellerSlots = 5;

    explicit ShopTableData(RowReader& r);

    // The price of the next reset or repeat purchase when `count` have been made already; the
    // ladder climbs in ever wider steps (1, 2-4, 5-8, ... 200 and more).
    int32_t get_ResetNum(int32_t count) const;
    // Whether the player may use the shop now. Only the soul-stone, guild, Elba and rank shops
    // have opening levels; every other type is always open.
    bool check_ShopOpen() const;
    bool check_ShopOpenLv() const;     // player level reached openTeamLv
    bool check_ShopOpenVIPLv() const;  // VIP level reached openVIPLv

    ShopType shopIDX() const { return m_ShopIndex; }
    int32_t openVIPLv() const { return m_OpenVIPLv; }
    int32_t openTeamLv() const { return m_OpenTeamLv; }
    int32_t baseTime() const { return m_ResetBaseTime; }  // hour of the periodic reset
    int32_t resetTerm() const { return m_ResetTerm; }     // hours between resets
    MoneyType resetType() const { return m_ResetItemType; }
    const std::array<int32_t, kPriceSteps>& resetNum() const { return m_ResetNum; }
    // Unit ids whose goods the shop sells; 0 entries are empty slots.
    const std::array<int32_t, kSellerSlots>& monIDX() const { return m_MonIdx; }

    ShopType m_ShopIndex = ShopType::None;
    int32_t m_OpenVIPLv = 0;
    int32_t m_OpenTeamLv = 0;
    MoneyType m_ResetItemType = MoneyType::None;
    int32_t m_ResetBaseTime = 0;
    int32_t m_ResetTerm = 0;
    std::array<int32_t, kPriceSteps> m_ResetNum{};
    std::array<int32_t, kSellerSlots> m_MonIdx{};
};

// One store product (table 11).
class CashStoreData {
public:
    explicit CashStoreData(RowReader& r);

    // The key of the cash store: item id + money type × 1024.
    static int32_t MakeCashStoreIndex(MoneyType type, int32_t itemID);

    // The product's display name: the monthly passes have their own names, anything else is the
    // amount followed by the point's name.
    std::string itemName() const;

    int32_t cashStoreIndex() const { return m_nCashStoreIndex; }
    MoneyType itemType() const { return m_ItemType; }
    int32_t itemID() const { return m_nItemID; }
    int32_t itemCount() const { return m_nItemCount; }
    int32_t eventBonus() const { return m_nEventBonus; }  // 0 = none
    int32_t vipPoint() const { return m_nVipPoint; }
    // Shown when the store platform reports no price for the product.
    int32_t cashNum() const { return m_nCashNum; }
    const std::string& productID() const { return m_productID; }
    int32_t price() const { return m_nPrice; }  // 0 when the row has no price column

    int32_t m_nCashStoreIndex = 0;
    MoneyType m_ItemType = MoneyType::None;
    int32_t m_nItemID = 0;
    int32_t m_nItemCount = 0;
    int32_t m_nEventBonus = 0;
    int32_t m_nVipPoint = 0;
    int32_t m_nCashNum = 0;
    std::string m_productID;
    int32_t m_nPrice = 0;
};

// One VIP level with its limits and perks (table 26). The three bonus columns at the end arrived
// in later table versions: shorter rows load with those values at 0.
class VIPTableData {
public:
    explicit VIPTableData(RowReader& r);

    int32_t vipLv() const { return m_nVIPLv; }
    int32_t needPoint() const { return m_nVIPNeedPoint; }
    int32_t maxClrTk() const { return m_nMaxClrTkNum; }
    int32_t dailyGoGs() const { return m_nDailyGoldGoose; }
    int32_t resetWtBell() const { return m_nWtBellResetCount; }
    int32_t resetElite() const { return m_nEliteResetCount; }
    int32_t resetRankBattle() const { return m_nRankBattleResetCount; }
    int32_t resetRankBattle15() const { return m_nRankBattle15ResetCount; }
    int32_t resetCaptureBattle() const { return m_nCaptureBattleResetCount; }
    int32_t resetElba() const { return m_nElbaResetCount; }
    int32_t worshipCnt() const { return m_nBldWorshipCount; }
    int32_t buySkPoCnt() const { return m_nBuySkPoCnt; }
    bool open10Sweep() const { return m_bOpen10Sweep; }
    int32_t maxSkPo() const { return m_nMaxSkPo; }
    int32_t maxPldCnt() const { return m_nMaxPlunder; }
    bool openReinf() const { return m_bOpenGoBellReinforce; }
    int32_t maxCompUnitNum() const { return m_nMaxCompanyUnitNum; }
    int32_t apnGift() const { return m_bApprenticeGift; }
    bool openRkSkipTm() const { return m_bOpenRkSkipTm; }
    const std::string& vipText() const { return m_sVipText; }
    const std::string& vipLvUpText() const { return m_sVipText; }
    int32_t addGoldPer() const { return m_nAddGoldPer; }
    int32_t equipUpgradeSalePer() const { return m_nEquipUpgradeSalePer; }
    int32_t AlchemyVipBagCnt() const { return alchemyVipBagCnt; }

    int32_t m_nVIPLv = 0;
    int32_t m_nVIPNeedPoint = 0;
    int32_t m_nMaxClrTkNum = 0;
    int32_t m_nDailyGoldGoose = 0;
    int32_t m_nWtBellResetCount = 0;
    int32_t m_nEliteResetCount = 0;
    int32_t m_nRankBattleResetCount = 0;
    int32_t m_nRankBattle15ResetCount = 0;
    int32_t m_nCaptureBattleResetCount = 0;
    int32_t m_nElbaResetCount = 0;
    int32_t m_nBldWorshipCount = 0;
    int32_t m_nBuySkPoCnt = 0;
    bool m_bOpen10Sweep = false;
    int32_t m_nMaxSkPo = 0;
    int32_t m_nMaxPlunder = 0;
    bool m_bOpenGoBellReinforce = false;
    int32_t m_nMaxCompanyUnitNum = 0;
    int32_t m_bApprenticeGift = 0;  // an integer despite the name; no screen reads it
    bool m_bOpenRkSkipTm = false;
    std::string m_sVipText;
    int32_t m_nAddGoldPer = 0;           // percent
    int32_t m_nEquipUpgradeSalePer = 0;  // percent
    int32_t alchemyVipBagCnt = 0;
};

// A paid package offered to players within a level range (table 45).
class LevelPackageTableData {
public:
    // Rows of 19 columns end with the value multiplier; longer rows carry the display columns
    // 19-24 together.
    explicit LevelPackageTableData(RowReader& r);

    int32_t buyItIdx() const { return m_nBuyItIdx; }
    int32_t minOpenUserLv() const { return m_nMinOpenUserLv; }
    int32_t maxOpenUserLv() const { return m_nMaxOpenUserLv; }
    // The granted items; triples without a kind are left out.
    const std::vector<GetItemData>& getItemList() const { return m_GetItemList; }
    // Screens show the store price times this as the price before the sale.
    int32_t VmCh() const { return m_nVmCh; }
    int32_t orderNum() const { return m_nOrderNum; }
    int32_t iconNum() const { return m_nIconNum; }
    // DateTime::MinValue when the row gives no date.
    eng::DateTime startTime() const { return m_tStartTime; }
    eng::DateTime endTime() const { return m_tEndTime; }
    const std::string& titleText() const { return m_sTitleText; }
    const std::string& backImgUrl() const { return m_sBackImgURL; }

    int32_t m_nBuyItIdx = 0;
    int32_t m_nMinOpenUserLv = 0;
    int32_t m_nMaxOpenUserLv = 0;
    std::vector<GetItemData> m_GetItemList;
    int32_t m_nVmCh = 0;
    int32_t m_nOrderNum = 0;
    int32_t m_nIconNum = 0;
    eng::DateTime m_tStartTime;
    eng::DateTime m_tEndTime;
    std::string m_sTitleText;
    std::string m_sBackImgURL;
};

// A paid package that can be bought again and again (table 48).
class OverlapPackageTableData {
public:
    explicit OverlapPackageTableData(RowReader& r);

    int32_t buyItIdx() const { return m_nBuyItIdx; }
    const std::vector<GetItemData>& getItemList() const { return m_GetItemList; }
    int32_t VmCh() const { return m_nVmCh; }

    int32_t m_nBuyItIdx = 0;
    std::vector<GetItemData> m_GetItemList;
    int32_t m_nVmCh = 0;
};

// A mail template (table 21).
class PostTableData {
public:
    explicit PostTableData(RowReader& r);

    int32_t postIDX() const { return m_nPostIndex; }
    const std::string& title() const { return m_sPostTitle; }
    const std::string& sender() const { return m_sSender; }
    const std::string& content() const { return m_sContent; }

    int32_t m_nPostIndex = 0;
    std::string m_sPostTitle;
    std::string m_sSender;
    std::string m_sContent;
};
