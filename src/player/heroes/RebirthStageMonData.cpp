/*
 * Decodes one flat server row into a monster's stored build and turns that build into a UnitData
 * on request. The row is read by position with a running column, so the reading order and
 * RowLength must agree. Values gather in a temporary that replaces the object only after every
 * read succeeded; a refused row is logged and leaves the object as constructed, without m_ok being
 * set here.
 */
#include "player/heroes/RebirthStageMonData.h"

#include <nlohmann/json.hpp>

#include <string>

#include "data/DefineClass.h"
#include "data/rows/RowReader.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"

namespace {

int32_t SpSkillSlotNum() { return static_cast<int32_t>(DefineClass::SPSKILL_OPEN_LV.size()); }

}  // namespace

// Seven single values come first, then the four repeated blocks; a column added to the constructor
// must be counted here too.
int32_t RebirthStageMonData::RowLength() {
    return 7 + kSkillNum + SpSkillSlotNum() + kPolishingNum + kStoneNum * kStoneColumns;
}

RebirthStageMonData::RebirthStageMonData(const JsonValue& row) {
    RowReader r(row, "RebirthStageMonData");
    *this = RebirthStageMonData(r);
}

RebirthStageMonData::RebirthStageMonData(RowReader& r) {
    const size_t need = static_cast<size_t>(RowLength());
    // The row is read by fixed positions; a short one would shift every later field.
    if (!r.ok() || r.size() < need) {
        platform::Log::Error("RebirthStageMonData: row refused, " + std::to_string(r.size()) + " columns of " +
                             std::to_string(need) + (r.ok() ? "" : " (" + r.error() + ")"));
        return;
    }

    RebirthStageMonData m;
    size_t c = 0;
    m.growIdx = r.Int(c++);
    m.stageIdx = r.Int(c++);
    m.monLv = r.Int(c++);
    m.evolutionNum = r.Int(c++);
    m.upgradeNum = r.Int(c++);
    m.equipmentGradeValue = r.Int(c++);
    m.equipmentUpgradeValue = r.Long(c++);
    for (int32_t i = 0; i < kSkillNum; ++i) m.skillLv.push_back(r.Int(c++));
    for (int32_t i = 0; i < SpSkillSlotNum(); ++i) m.spSkillIndex.push_back(r.Int(c++));
    for (int32_t i = 0; i < kPolishingNum; ++i) m.polishingPer.push_back(r.Int(c++));
    for (int32_t k = 0; k < kStoneNum; ++k) {
        const int32_t grade = r.Int(c++);
        const int32_t option1 = r.Int(c++);
        const int32_t value1 = r.Int(c++);
        const int32_t option2 = r.Int(c++);
        const int32_t value2 = r.Int(c++);
        // Skipped only after all five columns are read, so the next stone starts at the right
        // column. The list therefore holds no empty places, and a position in it is not the
        // stone's place number.
        if (grade == 0) continue;  // no stone in this place
        m.alchemyDataList.push_back(std::make_shared<AlchemyData>(grade, option1, value1, option2, value2));
    }
    if (!r.ok()) {
        platform::Log::Error("RebirthStageMonData: row refused, " + r.error());
        return;
    }
    m.m_ok = true;
    *this = std::move(m);
}

UnitData RebirthStageMonData::get_UnitData(int32_t _UnitTableID) const { return UnitData(_UnitTableID, *this); }
