#pragma once
// Which paid package offers open by themselves over the lobby, which month package the lobby's
// package button offers, and whether a package was bought. The offers are the cash store's
// level-package rows (table 11, item type 65) joined to the level package table (45) by their
// package index; bought packages are bits of the account's "LvPkg", and a package the player hid
// for the day is a saved setting holding the device's today value.
//
// Package indices live in 1 to 63: bit n of a 64-bit value and one of 64 opened slots. A row
// outside that range is never offered, bought or opened (logged once per cache fill).
#include <array>
#include <cstdint>
#include <vector>

#include "data/rows/EconomyTables.h"

class LevelPackageManager {
public:
    static constexpr int32_t kFirstIndex = 1;
    static constexpr int32_t kLastIndex = 63;
    // Indices above this are month packages (screen 181).
    static constexpr int32_t kLastSeasonal = 13;
    // Level packages 1 to 3 open screen 144 + index.
    static constexpr int32_t kLastLevelScreen = 3;

    static LevelPackageManager& instance();
    static bool ValidIndex(int32_t index) { return index >= kFirstIndex && index <= kLastIndex; }

    // Empties the row cache, so the next query builds it from freshly loaded tables. The opened
    // slots and the purchase flags stay: they last as long as the process.
    void init();
    // Everything back to a new process (tests only).
    void reset() { *this = LevelPackageManager(); }

    bool isBuyLvPackage(int32_t index) const;
    // Unbought packages whose level range holds the player's level, in row order.
    std::vector<int32_t> PossibleLevelPackage();
    // Opens at most one level package screen (145 to 147); true when it did.
    bool check_OpenLevelPackage();
    // Opens at most one month package screen (181, the index as its argument); true when it did.
    bool checkMonthPackage();
    // The highest unbought month package, 0 when there is none.
    int32_t getLastMonthPackageNum();
    // Unbought packages that have a level package row, without a level test.
    std::vector<int32_t> ExistBirthday1StOrHolloweenPackage();

    bool CheckHolloweenEvent();
    bool CheckXMasEvent();
    bool CheckOneTimeEvent(int32_t index);
    bool IsExistHolloweenEvent();
    bool IsExistOneTimeEvent(int32_t index);

    bool BuyHalloweenPackage() const { return m_bBuyHalloweenPackage; }
    void BuyHalloweenPackage(bool bought) { m_bBuyHalloweenPackage = m_bBuyHalloweenPackage || bought; }
    bool BuyOneTimePackege() const { return m_bBuyOneTimePackage; }
    void BuyOneTimePackege(bool bought) { m_bBuyOneTimePackage = m_bBuyOneTimePackage || bought; }

    // True once the manager opened that package's screen by itself.
    bool opened(int32_t index) const { return ValidIndex(index) && m_OpenLevelPackage[size_t(index)]; }
    // The hidden-today setting of the package holds today's device value.
    static bool HiddenToday(int32_t index);

    // The cached level-package store rows, in table order.
    const std::vector<CashStoreData>& storeList() const { return m_LevelPackageStoreList; }
    // How many times a query walked the whole cash store table.
    int64_t tableWalks() const { return m_nTableWalks; }

private:
    void FillStoreList();
    // The unbought cached rows that have a level package row, in row order.
    template <class Keep>
    std::vector<int32_t> Unbought(Keep keep);
    // The seasonal checks' common test: present, not opened, not hidden; marks the slot.
    bool OpenOnce(const std::vector<int32_t>& unbought, int32_t index);

    std::vector<CashStoreData> m_LevelPackageStoreList;
    std::array<bool, 64> m_OpenLevelPackage{};
    bool m_bBuyHalloweenPackage = false;
    bool m_bBuyOneTimePackage = false;
    int64_t m_nTableWalks = 0;
};
