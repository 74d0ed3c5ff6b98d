#pragma once
// Rows of the alchemy stone tables: what a stone of a grade is worth in a currency (table 52), the
// value range of each option per grade (from table 53) and the draw probabilities per grade
// (table 62). Fields are public and keep the table's names.
#include <cstdint>

#include "data/MoneyType.h"
#include "data/rows/AlchemyOption.h"
#include "data/rows/EquipmentType.h"
#include "data/rows/RowReader.h"
#include "data/wire/Json.h"

// An amount of one currency for one stone grade (table 52): the powder a stone yields when taken
// apart (AlchemyPowder) or its sell price (Gold).
class AlchemyTableData {
public:
    explicit AlchemyTableData(RowReader& r);

    EquipmentGrade Grade = EquipmentGrade::Normal;
    MoneyType Type = MoneyType::None;
    int32_t Count = 0;
};

// The value range of one option at one grade; one per enabled option of a table 53 row.
class AlchemyOptionValueTableData {
public:
    AlchemyOptionValueTableData(EquipmentGrade grade, AlchemyOption option, int32_t minValue, int32_t maxValue)
        : option(option), Grade(grade), OptionMinValue(minValue), OptionMaxValue(maxValue) {}

    AlchemyOption option = AlchemyOption::NONE;
    EquipmentGrade Grade = EquipmentGrade::Normal;
    int32_t OptionMinValue = 0;
    int32_t OptionMaxValue = 0;
};

// The draw probabilities of one grade (table 62), from the grade's object of probabilities keyed
// by currency number as text: "2" the diamond draw, "79" the powder draw.
class AlchemyProbabilityData {
public:
    // An absent probability is 0; one that is not a number, or a grade without an object of
    // probabilities, gives 0 and a log line.
    AlchemyProbabilityData(int32_t grade, const JsonValue& probabilities);

    int32_t Grade = 0;
    float DiaProbability = 0.f;
    float PowderProbability = 0.f;
};
