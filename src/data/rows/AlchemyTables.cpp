/*
 * Fills the alchemy rows: currency amounts by column position, draw probabilities by key from a
 * JSON object.
 */
#include "data/rows/AlchemyTables.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {

float Probability(int32_t grade, const JsonValue& probabilities, const char* key) {
    // A missing key is a normal case and returns 0 without a log line; only a value that is
    // present but will not convert is reported.
    const auto it = probabilities.find(key);
    if (it == probabilities.end()) return 0.f;
    float value = 0.f;
    if (!JsonDecode::TryToFloat(*it, value))
        platform::Log::Error("AlchemyProbabilityData grade " + std::to_string(grade) + " Key == " + key +
                             " is not a number: " + JsonDump(*it));
    return value;
}

}  // namespace

AlchemyTableData::AlchemyTableData(RowReader& r) {
    Grade = static_cast<EquipmentGrade>(r.Int(0));
    Type = static_cast<MoneyType>(r.Int(1));
    Count = r.Int(2);
}

AlchemyProbabilityData::AlchemyProbabilityData(int32_t grade, const JsonValue& probabilities)
    : Grade(grade) {
    if (!probabilities.is_object()) {
        platform::Log::Error("AlchemyProbabilityData grade " + std::to_string(grade) +
                             " has no probabilities: " + JsonDump(probabilities));
        // Both probabilities keep their initial 0.
        return;
    }
    // The keys are MoneyType numbers written as text: 2 is GoBell and 79 is AlchemyPowder.
    DiaProbability = Probability(grade, probabilities, "2");
    PowderProbability = Probability(grade, probabilities, "79");
}
