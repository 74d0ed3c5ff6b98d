/*
 * Pins the three traits that MoneyTypeTraitsOf gives for a MoneyType: whether it counts as a
 * balance, whether a tooltip shows it, and where its count comes from. One test feeds raw integers
 * that have no row and expects a negative answer in all three columns, the other checks chosen
 * kinds against a small table.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "data/MoneyType.h"

namespace {

TEST(MoneyTypeTraits, ValuesWithoutARowAnswerNoToEverything) {
    // Server values outside the list travel as they are; looking them up must stay in bounds.
    for (int32_t v : {-1, 0, 17, 87, 112, 113, 4096, INT32_MIN, INT32_MAX}) {
        const MoneyTypeTraits& t = MoneyTypeTraitsOf(static_cast<MoneyType>(v));
        EXPECT_FALSE(t.countedAsBalance) << v;
        EXPECT_FALSE(t.shownInTooltip) << v;
        EXPECT_EQ(t.countSource, MoneyCountSource::None) << v;
    }
}

TEST(MoneyTypeTraits, TheColumnsPartWhereTheGameTreatsKindsApart) {
    struct Case {
        MoneyType type;
        bool balance;
        bool tooltip;
        MoneyCountSource count;
    };
    // No column follows from another: SkPo takes its count from the balance without counting as
    // one, while EternityStone counts as a balance and has no count source.
    const Case cases[] = {
        {MoneyType::GoBell, true, true, MoneyCountSource::Balance},
        {MoneyType::SkPo, false, false, MoneyCountSource::Balance},
        {MoneyType::EternityStone, true, true, MoneyCountSource::None},
        {MoneyType::Mon, false, true, MoneyCountSource::None},
        {MoneyType::SoStn, false, true, MoneyCountSource::UnitPiece},
        {MoneyType::MTRPMTMTR, false, true, MoneyCountSource::UpgradeMat},
        {MoneyType::Alchemy, false, false, MoneyCountSource::One},
        {MoneyType::VIP_Point, false, false, MoneyCountSource::None},
    };
    for (const Case& c : cases) {
        const MoneyTypeTraits& t = MoneyTypeTraitsOf(c.type);
        EXPECT_EQ(t.countedAsBalance, c.balance) << MoneyTypeName(c.type);
        EXPECT_EQ(t.shownInTooltip, c.tooltip) << MoneyTypeName(c.type);
        EXPECT_EQ(t.countSource, c.count) << MoneyTypeName(c.type);
    }
}

}  // namespace
