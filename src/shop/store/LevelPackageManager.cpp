/*
 * Selects the paid packages a player can still buy and opens their screens, at most one per check
 * call. Every selection runs through one filter over cached store rows, which drops bought
 * packages and those without a package row, then applies the caller's own test. The opening checks
 * then consult a per-index slot and the player's hidden-today setting, and mark the slot before
 * adding the screen. The existence queries change no slot. The cache is filled by the first query
 * after it was emptied.
 */
#include "shop/store/LevelPackageManager.h"

#include <algorithm>
#include <string>

#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<LevelPackageManager> g_member("LevelPackageManager");

bool Has(const std::vector<int32_t>& list, int32_t index) { return std::find(list.begin(), list.end(), index) != list.end(); }

}  // namespace

LevelPackageManager& LevelPackageManager::instance() { return g_member.get(); }

void LevelPackageManager::init() { m_LevelPackageStoreList.clear(); }

bool LevelPackageManager::isBuyLvPackage(int32_t index) const {
    if (!ValidIndex(index)) return false;
    // The unsigned 64-bit cast keeps a shift by up to 63 well defined. With a stored value of 10
    // (bits 1 and 3), index 3 gives 10 >> 3 = 1, so it is bought, while index 2 gives 2, whose low
    // bit is 0.
    return (uint64_t(UserMain::instance().lvPkgBuyValue()) >> index) & 1u;
}

bool LevelPackageManager::HiddenToday(int32_t index) {
    const UserMain& user = UserMain::instance();
    return user.check_SameTodayValue(user.get_SaveLevelPackageName(index));
}

void LevelPackageManager::FillStoreList() {
    // An empty cache counts as not built, so a store table without level-package rows is walked
    // again on every query.
    if (!m_LevelPackageStoreList.empty()) return;
    ++m_nTableWalks;
    for (const auto& [key, row] : TableDataManager::instance().get_CashStoreDic()) {
        if (row.itemType() != MoneyType::LevelPackage) continue;
        if (!ValidIndex(row.itemID()))
            platform::Log::Warning("level package " + std::to_string(row.itemID()) + " (" + row.productID() +
                                   ") lies outside 1 to 63: never offered, bought or opened");
        // Rows outside the range are cached too; Unbought skips them, which keeps the warning to
        // one per fill.
        m_LevelPackageStoreList.push_back(row);
    }
}

// The store row's item id selects the bought bit and the package row, but the result holds that
// row's buyItIdx. Both are range-checked, since callers use the result directly as a slot number.
template <class Keep>
std::vector<int32_t> LevelPackageManager::Unbought(Keep keep) {
    FillStoreList();
    std::vector<int32_t> out;
    const TableDataManager& tables = TableDataManager::instance();
    for (const CashStoreData& row : m_LevelPackageStoreList) {
        const int32_t index = row.itemID();
        if (!ValidIndex(index) || isBuyLvPackage(index)) continue;
        const LevelPackageTableData* package = tables.get_LevelPackage(index);
        if (!package || !ValidIndex(package->buyItIdx())) continue;
        if (keep(*package)) out.push_back(package->buyItIdx());
    }
    return out;
}

std::vector<int32_t> LevelPackageManager::PossibleLevelPackage() {
    const int32_t level = UserMain::instance().playerLv();
    return Unbought([level](const LevelPackageTableData& p) { return p.minOpenUserLv() <= level && level <= p.maxOpenUserLv(); });
}

std::vector<int32_t> LevelPackageManager::ExistBirthday1StOrHolloweenPackage() {
    return Unbought([](const LevelPackageTableData&) { return true; });
}

bool LevelPackageManager::check_OpenLevelPackage() {
    for (const int32_t index : PossibleLevelPackage()) {
        // A candidate that fails here does not end the search; the next one in row order gets its
        // chance.
        if (m_OpenLevelPackage[size_t(index)] || index > kLastLevelScreen || HiddenToday(index)) continue;
        m_OpenLevelPackage[size_t(index)] = true;
        // Index 1 gives LevelPackageUI1 itself and index 3 the screen two values later.
        UIManager::instance().addUIMenu(UI_InfoType(int32_t(UI_InfoType::LevelPackageUI1) - 1 + index));
        return true;
    }
    return false;
}

bool LevelPackageManager::checkMonthPackage() {
    const std::vector<int32_t> months = Unbought([](const LevelPackageTableData& p) { return p.buyItIdx() > kLastSeasonal; });
    for (const int32_t index : months) {
        if (m_OpenLevelPackage[size_t(index)] || HiddenToday(index)) continue;
        m_OpenLevelPackage[size_t(index)] = true;
        UIManager::instance().addUIMenu(UI_InfoType::MonthLevelPackage, index);
        return true;
    }
    return false;
}

int32_t LevelPackageManager::getLastMonthPackageNum() {
    const std::vector<int32_t> months = Unbought([](const LevelPackageTableData& p) { return p.buyItIdx() > kLastSeasonal; });
    // Row order need not be index order, hence the maximum. 0 is free to mean none because valid
    // indices start at 1.
    return months.empty() ? 0 : *std::max_element(months.begin(), months.end());
}

bool LevelPackageManager::OpenOnce(const std::vector<int32_t>& unbought, int32_t index) {
    // The range test must come first, as it guards the array access further along.
    if (!ValidIndex(index) || !Has(unbought, index) || m_OpenLevelPackage[size_t(index)] || HiddenToday(index)) return false;
    m_OpenLevelPackage[size_t(index)] = true;
    return true;
}

bool LevelPackageManager::CheckHolloweenEvent() {
    if (!OpenOnce(ExistBirthday1StOrHolloweenPackage(), 5)) return false;
    UIManager::instance().addUIMenu(UI_InfoType::HolloweenPacakge);
    return true;
}

bool LevelPackageManager::CheckXMasEvent() {
    // Slot 6 is shared with CheckOneTimeEvent(6), so whichever runs first opens the screen and the
    // other returns false.
    if (!OpenOnce(ExistBirthday1StOrHolloweenPackage(), 6)) return false;
    UIManager::instance().addUIMenu(UI_InfoType::XMasPackage);
    return true;
}

bool LevelPackageManager::CheckOneTimeEvent(int32_t index) {
    if (!OpenOnce(ExistBirthday1StOrHolloweenPackage(), index)) return false;
    static constexpr UI_InfoType kScreens[] = {UI_InfoType::XMasPackage,      UI_InfoType::ValentinePackage, UI_InfoType::WhitePackage,
                                               UI_InfoType::SpringPackage,    UI_InfoType::SpringPackage_2,  UI_InfoType::MonthPackage,
                                               UI_InfoType::MonthPackage_2,   UI_InfoType::MonthPackage_13};
    // 6 to 13 have a screen; any other index is only marked as opened.
    if (index >= 6 && index <= kLastSeasonal) UIManager::instance().addUIMenu(kScreens[size_t(index - 6)]);
    return true;
}

bool LevelPackageManager::IsExistHolloweenEvent() {
    return Has(ExistBirthday1StOrHolloweenPackage(), 6) && !m_bBuyHalloweenPackage;
}

bool LevelPackageManager::IsExistOneTimeEvent(int32_t index) {
    // A single flag serves all indices: once it is set, the answer is false for each of them.
    return Has(ExistBirthday1StOrHolloweenPackage(), index) && !m_bBuyOneTimePackage;
}
