/*
 * Turns rows of the shop, cash store, VIP, package and post tables into typed objects, and answers
 * a few questions about them, such as a shop's reset price or whether it is open. Each constructor
 * reads its columns by fixed position, so a column moved in the table must be moved here too. Some
 * tables have optional trailing columns, which are read only after the row's length is checked.
 * The shop checks also compare the row with the current player's levels in UserMain.
 */
#include "data/rows/EconomyTables.h"

#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {
// Rewards read from rows are never worn stones.
constexpr int32_t kNotWorn = -1;
// Five triples take 15 columns, and the package constructors rely on that: triples from column 3
// end at 17 and the next field is 18; from column 1 they end at 15 and the next is 16.
constexpr int32_t kPackageTriples = 5;

// Upper count of each price step; a count above the last bound pays the last price.
constexpr std::array<int32_t, ShopTableData::kPriceSteps - 1> kPriceStepEnds = {1, 4, 8, 13, 19, 29, 49, 99, 199};

// Five (kind, item id, count) triples from `first` on; only triples with a kind are kept, but
// every column is read.
std::vector<GetItemData> PackageItems(RowReader& r, size_t first) {
    std::vector<GetItemData> items;
    for (int32_t i = 0; i < kPackageTriples; ++i) {
        const size_t at = first + static_cast<size_t>(i) * 3;
        const int32_t kind = r.Int(at);
        const int32_t id = r.Int(at + 1);
        const int32_t count = r.Int(at + 2);
        // A kind of 0 or below marks an unused triple, so the list may be shorter than five or
        // empty. The kind is not checked against the enum's members.
        if (kind >= 1) items.emplace_back(static_cast<MoneyType>(kind), id, count, kNotWorn);
    }
    return items;
}

// A package date column: empty or "0" is "no date"; anything else should be exactly yyyyMMdd. A
// date that is not reads as no date (logged): the row still sells, its period shows the minimum.
eng::DateTime PackageDate(RowReader& r, size_t column) {
    const std::string text = r.Str(column);
    // A reader already in error also gives "no date" here, without the warning about the format.
    if (!r.ok() || text.empty() || text == "0") return eng::DateTime::MinValue;
    eng::DateTime date;
    if (eng::DateTime::TryParseExact(text, "yyyyMMdd", date)) return date;
    platform::Log::Warning(std::string(r.rowType()) + ": column " + std::to_string(column) + " is not a yyyyMMdd date (" +
                           platform::TerminalSafe(text) + "): read as no date");
    return eng::DateTime::MinValue;
}

constexpr int32_t kVipFirstBonusColumn = 20;
const char* const kVipIndexOver = "==== viptabledata index over i = ";
}  // namespace

// ---- ShopTableData ----

ShopTableData::ShopTableData(RowReader& r) {
    m_ShopIndex = static_cast<ShopType>(r.Int(0));
    m_OpenVIPLv = r.Int(1);
    m_OpenTeamLv = r.Int(2);
    m_ResetBaseTime = r.Int(3);
    m_ResetTerm = r.Int(4);
    m_ResetItemType = static_cast<MoneyType>(r.Int(5));
    // Prices start at column 6 and the seller slots follow directly, so a change to kPriceSteps
    // also shifts the seller columns.
    for (size_t i = 0; i < kPriceSteps; ++i) m_ResetNum[i] = r.Int(6 + i);
    for (size_t i = 0; i < kSellerSlots; ++i) m_MonIdx[i] = r.Int(6 + kPriceSteps + i);
}

// Finds the first step whose upper bound is not below the count. A count of 5 passes 1 and 4 and
// stops at 8, giving step 2; 0 or a negative count gives step 0; 200 passes all nine bounds and
// gives the last step, still a valid index because there is one more price than bounds.
int32_t ShopTableData::get_ResetNum(int32_t count) const {
    size_t step = 0;
    while (step < kPriceStepEnds.size() && count > kPriceStepEnds[step]) ++step;
    return m_ResetNum[step];
}

bool ShopTableData::check_ShopOpen() const {
    switch (m_ShopIndex) {
        case ShopType::SoStnShop:
            // Either level is enough for this shop; the three below look at the player level
            // alone.
            return check_ShopOpenVIPLv() || check_ShopOpenLv();
        case ShopType::GuildShop:
        case ShopType::ElbaShop:
        case ShopType::RankShop:
            return check_ShopOpenLv();
        default:
            // Other shops are open whatever level columns their row carries.
            return true;
    }
}

// Both level checks ask UserMain on each call, so the answer follows the player's progress;
// reaching the exact level is enough.
bool ShopTableData::check_ShopOpenLv() const { return UserMain::instance().playerLv() >= m_OpenTeamLv; }

bool ShopTableData::check_ShopOpenVIPLv() const { return UserMain::instance().VIPLv() >= m_OpenVIPLv; }

// ---- CashStoreData ----

CashStoreData::CashStoreData(RowReader& r) {
    m_ItemType = static_cast<MoneyType>(r.Int(0));
    m_nItemID = r.Int(1);
    m_nItemCount = r.Int(2);
    m_nEventBonus = r.Int(3);
    m_nVipPoint = r.Int(4);
    m_nCashNum = r.Int(5);
    m_productID = r.Str(6);
    // The price column is optional; a row of seven columns leaves the field at its initial value.
    if (r.size() > 7) m_nPrice = r.Int(7);
    // Must follow the reads of the kind and item id, which it is built from.
    m_nCashStoreIndex = MakeCashStoreIndex(m_ItemType, m_nItemID);
}

int32_t CashStoreData::MakeCashStoreIndex(MoneyType type, int32_t itemID) {
    // Kind × 1024 + item id: kind 1 with item 5 gives 1029. Ids from 0 to 1023 keep the kinds
    // apart; kind 1 with id 1024 would equal kind 2 with id 0, both 2048.
    return cs::WrapAdd(itemID, cs::WrapMul(static_cast<int32_t>(type), 1024));
}

std::string CashStoreData::itemName() const {
    // The three monthly kinds have fixed names and ignore the count; the others are formatted from
    // the count and the kind's own text.
    switch (m_ItemType) {
        case MoneyType::MonthPay:
            return TextData::CashShopText.get(0);
        case MoneyType::AnySoulStnMonthPay:
            return TextData::CashShopText.get(1);
        case MoneyType::PremiumMonthPay:
            return TextData::CashShopText.get(2);
        default:
            return StringFormat(TextData::StatInfoText[0], m_nItemCount,
                                TextData::UserPointText.get(static_cast<int32_t>(m_ItemType)));
    }
}

// ---- VIPTableData ----

VIPTableData::VIPTableData(RowReader& r) {
    m_nVIPLv = r.Int(0);
    m_nVIPNeedPoint = r.Int(1);
    m_nMaxClrTkNum = r.Int(2);
    m_nDailyGoldGoose = r.Int(3);
    m_nWtBellResetCount = r.Int(4);
    m_nEliteResetCount = r.Int(5);
    m_nRankBattleResetCount = r.Int(6);
    m_nElbaResetCount = r.Int(7);
    m_nBldWorshipCount = r.Int(8);
    m_nBuySkPoCnt = r.Int(9);
    m_bOpen10Sweep = r.Int(10) != 0;
    m_nMaxSkPo = r.Int(11);
    m_nMaxPlunder = r.Int(12);
    m_bOpenGoBellReinforce = r.Int(13) != 0;
    m_nMaxCompanyUnitNum = r.Int(14);
    m_bApprenticeGift = r.Int(15);
    // Only 1 sets this flag, while the two open flags above accept any non-zero value.
    m_bOpenRkSkipTm = r.Int(16) == 1;
    m_nRankBattle15ResetCount = r.Int(17);
    m_sVipText = r.Str(18);
    m_nCaptureBattleResetCount = r.Int(19);
    // A row that already failed to read stops here, so it does not also log missing bonus columns.
    if (!r.ok()) return;

    // The bonus columns came later; a short row keeps them at 0 and says so in the log.
    const size_t columns = r.size();
    // The position moves on only after a successful read. With 20 columns it stays at 20 and both
    // error lines are logged; with 21 the gold bonus is read and the second line names 21; with 22
    // both are read.
    size_t next = kVipFirstBonusColumn;
    if (columns <= next) {
        platform::Log::Error(kVipIndexOver + std::to_string(kVipFirstBonusColumn) + ",m_sVipText = " + m_sVipText);
    } else {
        // Integer division drops the remainder: 250 becomes 2.
        m_nAddGoldPer = r.Int(next) / 100;
        ++next;
    }
    if (next < columns) {
        m_nEquipUpgradeSalePer = r.Int(next) / 100;
        ++next;
    } else {
        platform::Log::Error(kVipIndexOver + std::to_string(next));
    }
    // Unlike the two bonuses before it, a missing bag column is not logged.
    if (next < columns) alchemyVipBagCnt = r.Int(next);
}

// ---- LevelPackageTableData ----

LevelPackageTableData::LevelPackageTableData(RowReader& r) {
    m_nBuyItIdx = r.Int(0);
    m_nMinOpenUserLv = r.Int(1);
    m_nMaxOpenUserLv = r.Int(2);
    m_GetItemList = PackageItems(r, 3);
    m_nVmCh = r.Int(18);
    // Shorter rows end at column 18 and keep the initial order, icon, period, title and image.
    // Once column 19 is present, the columns up to 24 are read without further length checks.
    if (!r.has(19)) return;
    m_nOrderNum = r.Int(19);
    m_nIconNum = r.Int(20);
    m_tStartTime = PackageDate(r, 21);
    m_tEndTime = PackageDate(r, 22);
    m_sTitleText = r.Str(23);
    m_sBackImgURL = r.Str(24);
}

// ---- OverlapPackageTableData ----

OverlapPackageTableData::OverlapPackageTableData(RowReader& r) {
    m_nBuyItIdx = r.Int(0);
    m_GetItemList = PackageItems(r, 1);
    m_nVmCh = r.Int(16);
}

// ---- PostTableData ----

PostTableData::PostTableData(RowReader& r) {
    m_nPostIndex = r.Int(0);
    m_sPostTitle = r.Str(1);
    m_sSender = r.Str(2);
    m_sContent = r.Str(3);
}
