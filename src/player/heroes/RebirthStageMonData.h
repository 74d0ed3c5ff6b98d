#pragma once
// One row of the rebirth-stage table: the enemy a hero meets on one rebirth stage, with its own
// growth state and alchemy stones. The rebirth mode files the rows by grow type, in table order,
// and builds the enemy of the chosen hero's stage from its row.
//
// Row columns (n = the number of special-skill slots, 5):
//   0 grow type, 1 stage, 2 level, 3 evolution, 4 promotion grade, 5 equipment grades (a nibble
//   per slot), 6 equipment upgrade levels (64-bit, a byte per slot), 7-10 skill levels of slots
//   0-3, 11 .. 10+n special-skill ids, 11+n .. 16+n six polishing percents, then twelve stones of
//   five columns each (grade, option 1, value 1, option 2, value 2; grade 0 = no stone).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/wire/Json.h"

class RowReader;
#include "player/records/AlchemyData.h"

class UnitData;

class RebirthStageMonData {
public:
    static constexpr int32_t kSkillNum = 4;
    static constexpr int32_t kPolishingNum = 6;
    static constexpr int32_t kStoneNum = 12;
    static constexpr int32_t kStoneColumns = 5;

    // Every number 0, every list empty (callers that fill the fields themselves).
    RebirthStageMonData() = default;
    // From one table row. A row that is not a list, is shorter than RowLength() or has a column
    // that is not an integer is refused: ok() is false, the fields stay as a default record's and
    // an error is logged. Columns past RowLength() are ignored.
    explicit RebirthStageMonData(const JsonValue& row);
    explicit RebirthStageMonData(RowReader& r);

    // The columns a row must have: 77 + the number of special-skill slots.
    static int32_t RowLength();

    // Whether the row constructor read a full row.
    bool ok() const { return m_ok; }

    // A new enemy of that hero table id with this row's growth state; it marks itself a rebirth
    // enemy and carries the row's stones as its own options, so its power counts them.
    UnitData get_UnitData(int32_t _UnitTableID) const;

    // ======== fields, in declared order (read and written directly) ========
    int32_t growIdx = 0;
    int32_t stageIdx = 0;
    int32_t monLv = 0;
    int32_t evolutionNum = 0;
    int32_t upgradeNum = 0;
    int32_t equipmentGradeValue = 0;
    int64_t equipmentUpgradeValue = 0;
    std::vector<int32_t> skillLv;       // levels of skill slots 0 to 3
    std::vector<int32_t> spSkillIndex;  // one special-skill id per slot
    std::vector<int32_t> polishingPer;  // polishing percent per star, from the first polishing star
    std::vector<std::shared_ptr<AlchemyData>> alchemyDataList;

private:
    bool m_ok = false;
};
