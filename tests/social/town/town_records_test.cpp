// The plunder records: a target row and a log row read by position, the packed room types and
// results, the opponent's slots and the log's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "social/town/TownRecords.h"

namespace {

using T = TownType;
using R = TownBattleResult;

// Index 3 holds the packed room types, 4 to 6 the lost values, 7 the packed results, 9 the icon
// hero, 10 the frame and 12 the time. A test that needs another field changed writes into the
// returned row by index.
JsonValue LogRow(int32_t results, const char* time = "2026-12-24 21:15:00") {
    return {3301, 28, "Mirelle", 664, 1200, 0, 0, results, 1, 4, 7, 5400, time};
}

// Each room takes three bits from bit 3 up. 664 >> 3 is 83, whose groups from the low end are 3, 2
// and 1: EquipEnchantMine, ExpMine, GoldMine. 671 only adds the low three bits and must read the
// same; 7 has nothing above them, so each room reads 0, Mercenary.
TEST(TownRecords, PackedRoomTypesSkipTheLowThreeBits) {
    struct Case {
        int32_t packed;
        std::array<T, 3> types;
    };
    const Case cases[] = {
        {664, {T::EquipEnchantMine, T::ExpMine, T::GoldMine}},
        {671, {T::EquipEnchantMine, T::ExpMine, T::GoldMine}},
        {7, {T::Mercenary, T::Mercenary, T::Mercenary}},
        {4 << 3 | 1 << 9, {T::Empty, T::Mercenary, T::GoldMine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        const TownAttackData target(JsonValue{3301, 5400, c.packed, 1, 2, 3, "Mirelle", 28, 6, 4});
        EXPECT_EQ(target.townTypeArr(), c.types);
        JsonValue row = LogRow(0);
        row[3] = c.packed;
        EXPECT_EQ(TownDefenceData(row).townTypeArr(), c.types);
    }
}

TEST(TownRecords, ATargetRowIsReadByPosition) {
    // The ID does not fit in 32 bits: cut down it would read 410065409, so the userID check
    // catches any narrowing. The row ends with frame 6, then icon hero 4, the reverse of the log
    // row's order.
    const TownAttackData t(JsonValue{int64_t(9000000001), 5400, 664, 1200, 300, 2, "Mirelle", 28, 6, 4});
    EXPECT_EQ(t.userID(), 9000000001);
    EXPECT_EQ(t.battlePoint(), 5400);
    EXPECT_EQ(t.itemCountArr(), (std::array<int32_t, 3>{1200, 300, 2}));
    EXPECT_EQ(t.userNickName(), "Mirelle");
    EXPECT_EQ(t.userLevel(), 28);
    EXPECT_EQ(t.userOutLineNum(), 6);
    EXPECT_EQ(t.userRepMonIndex(), 4);
}

TEST(TownRecords, ALogRowReadsItsResultsAndIconHeroBeforeFrame) {
    struct Case {
        const char* name;
        int32_t packed;
        std::array<R, 3> results;
        bool allWin;
    };
    // Each room takes two bits from bit 2 up, 1 for Lose and 2 for Win: 1 << 2 | 2 << 4 is 36,
    // read as Lose, Win, None. The flag is expected true while no room holds Win, also when every
    // result is None.
    const Case cases[] = {
        {"lose, none, none", 1 << 2, {R::Lose, R::None, R::None}, true},
        {"none everywhere", 0, {R::None, R::None, R::None}, true},
        {"one win", 1 << 2 | 2 << 4, {R::Lose, R::Win, R::None}, false},
        {"bits 0 and 1 unread", 3 | 2 << 6, {R::None, R::None, R::Win}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TownDefenceData e(LogRow(c.packed));
        EXPECT_EQ(e.townBattleResultArr(), c.results);
        EXPECT_EQ(e.bAllWin(), c.allWin);
    }
    const TownDefenceData e(LogRow(0));
    EXPECT_EQ(e.userRepMonIndex(), 4);
    EXPECT_EQ(e.userOutLineNum(), 7);
    EXPECT_EQ(e.AtkFlag(), KindAtkDef::Atk);
    EXPECT_EQ(e.PdMonFP(), 5400);
    EXPECT_EQ(e.lostValueArr(), (std::array<int32_t, 3>{1200, 0, 0}));
    EXPECT_EQ(e.attackTime(), TimeManager::ParseExact("2026-12-24 21:15:00"));
}

TEST(TownRecords, TheLogSortsNewestFirst) {
    std::vector<TownDefenceData> log;
    // The rows go in as 23, 25, 24 December, so neither leaving them alone nor just reversing them
    // passes.
    for (const char* t : {"2026-12-23 10:00:00", "2026-12-25 09:00:00", "2026-12-24 10:00:00"}) log.emplace_back(LogRow(0, t));
    std::stable_sort(log.begin(), log.end(), TownDefenceDataCompare{});
    EXPECT_EQ(log[0].attackTime(), TimeManager::ParseExact("2026-12-25 09:00:00"));
    EXPECT_EQ(log[1].attackTime(), TimeManager::ParseExact("2026-12-24 10:00:00"));
    EXPECT_EQ(log[2].attackTime(), TimeManager::ParseExact("2026-12-23 10:00:00"));
    EXPECT_EQ(TownDefenceDataCompare::Compare(log[0], log[0]), 0);
}

TEST(TownRecords, InitKeepsTheTeamLevelAndRemovesEverySlot) {
    TownBattleUserData opponent;
    opponent.set_TownBattleUser(28, "Mirelle", 6, 4);
    // Points of 100 * i differ per slot, so reading 200 from slot 2 shows the index was respected.
    for (int32_t i = 0; i < TownBattleUserData::kSlots; ++i)
        ASSERT_TRUE(opponent.set_TownBattleRoomData(i, T::GoldMine, R::Win, std::vector<UnitData>{}, 100 * i));
    EXPECT_FALSE(opponent.set_TownBattleRoomData(4, T::GoldMine, R::Win, std::nullopt, 1)) << "no slot past room 3";
    ASSERT_NE(opponent.townBattleData(2), nullptr);
    EXPECT_EQ(opponent.townBattleData(2)->enemyBattlePoint(), 200);
    // A second call overwrites the slot's five values.
    opponent.set_TownBattleRoomData(2, T::Empty, R::None, std::nullopt, 7);
    EXPECT_EQ(opponent.townBattleData(2)->townType(), T::Empty);
    // Slot 2 held an empty list before; the overwrite must leave no list, which is a different
    // state.
    EXPECT_FALSE(opponent.townBattleData(2)->monList().has_value());

    opponent.init();
    EXPECT_EQ(opponent.userTeamLevel(), 28);
    EXPECT_EQ(opponent.userNickName(), "");
    EXPECT_EQ(opponent.userOutLineNum(), 0);
    EXPECT_EQ(opponent.userRepMonIndex(), 0);
    for (int32_t i = 0; i < TownBattleUserData::kSlots; ++i) EXPECT_EQ(opponent.townBattleData(i), nullptr) << i;
}

}  // namespace
