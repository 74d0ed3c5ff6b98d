/*
 * Checks how the alchemy rows are built: one reads its columns by position through a RowReader,
 * the other takes a grade and a JSON object of draw chances. The first reports bad input through
 * the reader's state, the second by falling back to zero and logging an error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/rows/AlchemyTables.h"
#include "platform/Log.h"

// Numbers may arrive as JSON strings, but a word in a number column or a missing column fails the
// row.
TEST(AlchemyTableData, ReadsGradeCurrencyAndAmount) {
    const struct {
        const char* row;
        bool ok;
        EquipmentGrade grade;
        MoneyType type;
        int count;
    } cases[] = {
        {"[3, 79, 40]", true, EquipmentGrade::Rare, MoneyType::AlchemyPowder, 40},
        {R"(["6", "3", "125000"])", true, EquipmentGrade::Legend, MoneyType::Gold, 125000},
        {"[3, 79]", false, EquipmentGrade::Normal, MoneyType::None, 0},
        {R"([3, "powder", 40])", false, EquipmentGrade::Normal, MoneyType::None, 0},
    };
    for (const auto& c : cases) {
        JsonValue row = JsonValue::parse(c.row);
        RowReader r(row, "AlchemyTableData");
        AlchemyTableData data(r);
        ASSERT_EQ(r.ok(), c.ok) << c.row << ": " << r.error();
        if (!c.ok) continue;
        EXPECT_EQ(data.Grade, c.grade) << c.row;
        EXPECT_EQ(data.Type, c.type) << c.row;
        EXPECT_EQ(data.Count, c.count) << c.row;
    }
}

// The object's keys are currency numbers: "2" feeds DiaProbability and "79" PowderProbability.
// Another key, such as "3", is passed over without an error, and an absent one leaves 0.
TEST(AlchemyProbabilityData, TakesTheDiamondAndPowderDraws) {
    const struct {
        const char* inner;
        float dia, powder;
    } cases[] = {
        {R"({"79": 12.5})", 0.f, 12.5f},
        {R"({"2": 3})", 3.f, 0.f},
        {R"({"2": "4.25", "79": 0.5, "3": 99})", 4.25f, 0.5f},
        {R"({})", 0.f, 0.f},
    };
    for (const auto& c : cases) {
        // Opened before the constructor runs, because that is when the errors are logged.
        platform::LogCapture log;
        AlchemyProbabilityData data(4, JsonValue::parse(c.inner));
        EXPECT_EQ(data.Grade, 4);
        EXPECT_EQ(data.DiaProbability, c.dia) << c.inner;
        EXPECT_EQ(data.PowderProbability, c.powder) << c.inner;
        EXPECT_EQ(log.count(platform::LogLevel::Error), 0u) << c.inner;
    }
}

// A bad value costs only itself: "often" becomes 0 while the 7 beside it is still read.
TEST(AlchemyProbabilityData, MalformedProbabilitiesGiveZeroAndALogLine) {
    {
        platform::LogCapture log;
        AlchemyProbabilityData data(2, JsonValue::parse(R"({"2": "often", "79": 7})"));
        EXPECT_EQ(data.DiaProbability, 0.f);
        EXPECT_EQ(data.PowderProbability, 7.f);
        EXPECT_TRUE(log.containsSubstr("often"));
    }
    // Input that is not an object is reported once as a whole, not once for each probability.
    for (const char* inner : {"[1, 2]", "5", "null"}) {
        platform::LogCapture log;
        AlchemyProbabilityData data(2, JsonValue::parse(inner));
        EXPECT_EQ(data.DiaProbability, 0.f) << inner;
        EXPECT_EQ(data.PowderProbability, 0.f) << inner;
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u) << inner;
    }
}
