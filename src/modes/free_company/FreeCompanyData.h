#pragma once
// The records of the tap-boss mode: one boss entry of the server's list and one box record of
// its drops. Entry 0 of the list is the reroll candidate of the current boss, entries 1 to N the
// series in fighting order.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"

class FreeCompanyDropBoxInfoData {
public:
    FreeCompanyDropBoxInfoData(int32_t grade, int32_t count) : m_nBoxGrade(grade), m_nBoxCount(count) {}
    FreeCompanyDropBoxInfoData(int32_t grade, const GetItemData& item) { set_Data(grade, item); }
    void set_Data(int32_t grade, const GetItemData& item) {
        m_nBoxGrade = grade;
        m_nBoxCount = 1;
        m_GetItemData = item;
    }
    int32_t boxGrade() const { return m_nBoxGrade; }
    int32_t boxCount() const { return m_nBoxCount; }
    const std::optional<GetItemData>& getItemData() const { return m_GetItemData; }

    int32_t m_nBoxGrade = 0;
    int32_t m_nBoxCount = 0;
    std::optional<GetItemData> m_GetItemData;
};

class FreeCompanyData {
public:
    // Box grades index the grade's drop row; a grade the rows lack is read as grade 0.
    static constexpr int32_t kMaxGrade = 5;

    FreeCompanyData() = default;
    // One object of "FreCmyLst". Missing scalars read as 0; a grade outside 0..5 is kept as 0
    // with a log line.
    explicit FreeCompanyData(const JsonValue& row);

    int32_t freeCompayIndex() const { return m_nFreeCompayIndex; }
    int32_t monGradeNum() const { return m_nMonGradeNum; }
    int32_t maxHp() const { return m_nMaxHp; }
    int32_t currentHp() const { return m_nCurrentHp; }
    void currentHp(int32_t hp) { m_nCurrentHp = hp; }
    int32_t monIndex() const { return m_nMonIndex; }
    int32_t monResetCount() const { return m_nMonResetCount; }
    void monResetCount(int32_t n) { m_nMonResetCount = n; }
    int32_t getGoldNum() const { return m_nGetGoldNum; }
    bool bGetItem() const { return m_bGetItem; }
    void bGetItem(bool on) { m_bGetItem = on; }
    const std::vector<GetItemData>& dropItemList() const { return m_DropItemList; }
    const std::vector<FreeCompanyDropBoxInfoData>& freeCompanyBoxInfoList() const { return m_FreeCompanyBoxInfoList; }

    // Merges one drop into the history: same kind and id add up, else a new row.
    void add_DropItemHisData(MoneyType kind, int32_t itemId, int32_t count);

    int32_t m_nFreeCompayIndex = 0;
    int32_t m_nMonGradeNum = 0;
    int32_t m_nMaxHp = 0;
    int32_t m_nCurrentHp = 0;
    int32_t m_nMonIndex = 0;
    int32_t m_nMonResetCount = 0;
    int32_t m_nGetGoldNum = 0;
    bool m_bGetItem = false;
    std::vector<FreeCompanyDropBoxInfoData> m_FreeCompanyBoxInfoList;
    std::vector<GetItemData> m_DropItemList;
};
