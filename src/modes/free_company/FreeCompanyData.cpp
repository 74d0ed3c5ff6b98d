/*
 * Turns one reply row into a free company entry: plain numbers first, then two optional lists. Box
 * pairs are kept one by one, while drops go through add_DropItemHisData, which merges repeats. A
 * list the row lacks simply stays empty.
 */
#include "modes/free_company/FreeCompanyData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

FreeCompanyData::FreeCompanyData(const JsonValue& row) {
    m_nFreeCompayIndex = JsonDecode::toInt("LstIdx", row);
    m_nMonGradeNum = JsonDecode::toInt("BossGrd", row);
    // An out-of-range grade is logged and replaced, so later code can count on a value from 0 to
    // kMaxGrade.
    if (m_nMonGradeNum < 0 || m_nMonGradeNum > kMaxGrade) {
        platform::Log::Warning("FreeCompanyData: entry " + std::to_string(m_nFreeCompayIndex) + " has boss grade " +
                               std::to_string(m_nMonGradeNum) + " outside 0..5; shown as grade 0");
        m_nMonGradeNum = 0;
    }
    m_nMaxHp = JsonDecode::toInt("MaxHP", row);
    m_nCurrentHp = JsonDecode::toInt("HP", row);
    m_nMonIndex = JsonDecode::toInt("AssetIdx", row);
    m_nMonResetCount = JsonDecode::toInt("MonRsCnt", row);
    m_nGetGoldNum = JsonDecode::toInt("DrGold", row);
    // Only the value 1 sets the flag; other numbers count as not set.
    m_bGetItem = JsonDecode::toInt("GetFlg", row) == 1;
    // The key is tested before the list is read, and elements that are not arrays are skipped.
    if (const JsonValue* boxes = JsonDecode::has(row, "DrEtcItLst") ? JsonDecode::toList("DrEtcItLst", row) : nullptr) {
        for (const JsonValue& b : *boxes)
            if (b.is_array()) m_FreeCompanyBoxInfoList.emplace_back(JsonDecode::cellInt(b, 0), JsonDecode::cellInt(b, 1));
    }
    // The history comes only with some replies.
    if (const JsonValue* drops = JsonDecode::has(row, "DrItLst") ? JsonDecode::toList("DrItLst", row) : nullptr) {
        for (const JsonValue& d : *drops)
            if (d.is_array())
                add_DropItemHisData(MoneyType(JsonDecode::cellInt(d, 0)), JsonDecode::cellInt(d, 1), JsonDecode::cellInt(d, 2));
    }
}

// Kind and item id must both match to merge: 100 and then 50 of the same item leave one entry of
// 150, while another id starts its own.
void FreeCompanyData::add_DropItemHisData(MoneyType kind, int32_t itemId, int32_t count) {
    for (GetItemData& d : m_DropItemList) {
        if (d.itemIconType() != kind || d.itemID() != itemId) continue;
        d.reset_ItemCount(int32_t(d.itemCount()) + count);
        return;
    }
    m_DropItemList.emplace_back(kind, itemId, count, -1);
}
