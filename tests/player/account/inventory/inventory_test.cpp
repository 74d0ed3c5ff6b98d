// The hero collection and the item inventories: login fills, server totals per entry, counts by
// kind and the equipment upgrade recipe check (shared ingredients summed, cycles ended).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "player/account/pools/AccountFixture.h"
#include "player/heroes/UnitPolHis.h"
#include "player/records/GameData.h"

namespace {

// Feeds login replies, server totals and direct updates into the account's hero, promotion
// material, equipment material and item collections, and reads them back through the count
// lookups. Login lists replace a whole collection, while later updates touch one entry. The second
// half checks whether an equipment upgrade can be made from what is held, first on the fixture's
// tables and then on small recipes that replace them. The recipe check works through nested
// ingredients, so those tests vary the held amounts around the exact need.
class InventoryTest : public AccountFixture {};

// ---- login fills ----

TEST_F(InventoryTest, LoginListsFillTheMaterialAndItemInventories) {
    UserMain& u = Account();
    u.set_UpgradeUnitMatData(ServerReply("GetPmtMtrList"));
    u.set_EquipmentMatData(ServerReply("GetUpMtrList"));
    u.set_EtcItemData(ServerReply("GetEtcItLst"));

    EXPECT_EQ(u.get_UpgradeUnitMatDataDic().size(), 5u);
    EXPECT_EQ(u.get_UpgradeUnitMatCount(101), 12);
    EXPECT_EQ(u.get_UpgradeUnitMatCount(304), 1);
    // An id that is not held counts as 0 and needs no check beforehand.
    EXPECT_EQ(u.get_UpgradeUnitMatCount(999), 0);
    ASSERT_NE(u.get_UpgradeUnitMatDataDic().find(101), nullptr);
    EXPECT_NE(u.get_UpgradeUnitMatDataDic().find(101)->table(), nullptr);  // row looked up
    EXPECT_EQ(u.get_UpgradeUnitMatDataDic().find(101)->state(), UpgradeMatState::None);
    EXPECT_EQ(u.get_EquipmentMatCount(17), 6);
    EXPECT_EQ(u.get_EtcItemCount(66), 4);
    // Ticket 2 is item 64 + 2 = 66, the same entry that gave 4 on the line before.
    EXPECT_EQ(u.get_PolishingTk(2), 4);  // polishing tickets are the items from 64
    EXPECT_EQ(u.get_PolishingTk(3), 0);
}

TEST_F(InventoryTest, ALoginListReplacesTheInventoryAndARepeatedItemKeepsTheLastCount) {
    UserMain& u = Account();
    // Item 40 is in neither list below, so it shows that old entries are dropped and not merged.
    u.set_UpdateEtcItem(40, 9);
    u.set_UpdateEquipmentMat(40, 9);
    // The two rows for item 3 leave one entry with the later count, 7. The text id and the row
    // without a count add nothing, hence a size of 1.
    u.set_EtcItemData(Json(R"({"EtcItLst": {"Data": [[3, 1], [3, 7], ["x", 2], [5]]}})"));
    // Malformed here means a row that is too short and one that is no array at all; reading goes
    // on past both.
    u.set_EquipmentMatData(Json(R"({"UpMtrLst": {"Data": [[2, 4], [6], "7"]}})"));
    EXPECT_EQ(u.get_EtcItemCount(3), 7);
    EXPECT_EQ(u.get_EtcItemCount(40), 0);
    EXPECT_EQ(u.get_EtcItemDataDic().size(), 1u);
    EXPECT_EQ(u.get_EquipmentMatCount(40), 0);
    EXPECT_EQ(u.get_EquipmentMatCount(2), 4);
    EXPECT_EQ(u.get_EquipmentMatDataDic().size(), 1u);  // malformed rows are skipped
}

TEST_F(InventoryTest, AReplyWithoutItsListChangesNothing) {
    UserMain& u = Account();
    // Seeds one entry per collection, so that a clear made before the reply is checked would be
    // seen.
    u.set_UpdateUpgradeUnitMat(101, 3);
    u.set_UpdateEquipmentMat(1, 2);
    u.set_UpdateEtcItem(4, 5);
    u.set_UpdateUnitPiece(5, 8);
    platform::LogCapture log;
    // The four replies fail differently: an empty object, no key at all, an array where an object
    // is expected, and a hero reply holding nothing but the polishing part. Each has to log at
    // least one error.
    u.set_UpgradeUnitMatData(Json(R"({"PmtMtrLst": {}})"));
    u.set_EquipmentMatData(Json(R"({})"));
    u.set_EtcItemData(Json(R"({"EtcItLst": []})"));
    u.set_UnitData(Json(R"({"UserPols": {}})"));
    EXPECT_EQ(u.get_UpgradeUnitMatCount(101), 3);
    EXPECT_EQ(u.get_EquipmentMatCount(1), 2);
    EXPECT_EQ(u.get_EtcItemCount(4), 5);
    EXPECT_EQ(u.get_UnitPiece(5), 8);
    EXPECT_GE(log.count(platform::LogLevel::Error), 4u);
}

TEST_F(InventoryTest, TheHeroListHoldsOwnedHeroesPiecesOnlyEntriesAndThePolishingRoll) {
    UserMain& u = Account();
    u.set_UpdateUnitPiece(9, 4);  // replaced by the list
    u.set_UnitData(ServerReply("GetMonLst"));
    // Eleven entries against ten owned heroes: the difference is hero 7, which has pieces but is
    // not owned. Code that walks the collection must not take its size for the hero count.
    EXPECT_EQ(u.get_UnitDataDic().size(), 11u);
    EXPECT_EQ(u.get_UnitCount(), 10);
    EXPECT_TRUE(u.haveUnit(1));
    EXPECT_FALSE(u.haveUnit(7));  // pieces only
    EXPECT_EQ(u.get_UnitPiece(7), 15);
    EXPECT_EQ(u.get_UnitPiece(9), 0);
    // A hero without an entry gives a null pointer, so callers have to test it before use.
    EXPECT_EQ(u.get_UnitData(9), nullptr);
    ASSERT_NE(u.get_UnitData(1), nullptr);
    EXPECT_EQ(u.get_UnitData(1)->evolutionNum(), 3);
    ASSERT_NE(u.getUnitPolHis(), nullptr);
    EXPECT_EQ(u.getUnitPolHis()->MonIdx, 2);
}

// ---- hero pieces and new heroes ----

TEST_F(InventoryTest, PiecesOfAHeroNotOwnedMakeAPiecesOnlyEntryThatANewHeroTurnsOwned) {
    UserMain& u = Account();
    u.set_UnitData(ServerReply("GetMonLst"));
    // Counted after the list is filled, as the checks below compare against this number.
    const int32_t owned = u.get_UnitCount();

    // The server sends a total, not a gain: the list left hero 7 with 15 pieces, and the result is
    // 30, not 45.
    u.updateSeverPoint(MoneyType::SoStn, 7, 30);
    EXPECT_FALSE(u.haveUnit(7));
    EXPECT_EQ(u.get_UnitPiece(7), 30);
    EXPECT_EQ(u.get_UnitCount(), owned);

    u.set_NewUnit(7, 2);
    EXPECT_TRUE(u.haveUnit(7));
    // Becoming owned keeps the entry's pieces; a fresh entry in its place would lose the 30.
    EXPECT_EQ(u.get_UnitPiece(7), 30);
    EXPECT_EQ(u.get_UnitCount(), owned + 1);

    u.set_NewUnit(9, 1);  // no entry before: created without pieces
    EXPECT_TRUE(u.haveUnit(9));
    EXPECT_EQ(u.get_UnitPiece(9), 0);
}

// The selected hero and the party pick are held by pointer while heroes keep arriving (gacha, new
// heroes, piece-only entries): the held records must stay where they are.
TEST_F(InventoryTest, AHeldHeroRecordStaysValidWhileAHundredHeroesAreAdded) {
    UserMain& u = Account();
    u.set_UnitData(ServerReply("GetMonLst"));
    UnitData* held = u.get_UnitData(1);
    ASSERT_NE(held, nullptr);
    const UnitData& byReference = *held;
    GameData::SelectedUnit = held;
    GameData::PartySelectUnit = held;
    const int32_t evolution = held->evolutionNum();

    // Odd ids arrive as owned heroes and even ids as pieces-only entries, 50 of each, so both ways
    // of adding an entry are covered. With the 11 from the list that makes 111.
    for (int32_t id = 1000; id < 1100; ++id) {
        if (id % 2) u.set_NewUnit(id, 1);
        else u.updateSeverPoint(MoneyType::SoStn, id, 5);
    }
    ASSERT_EQ(u.get_UnitDataDic().size(), 111u);

    // The address itself is compared: a record moved to new storage would leave the held pointer
    // dangling even if its values matched.
    EXPECT_EQ(u.get_UnitData(1), held);
    EXPECT_EQ(&byReference, held);
    EXPECT_EQ(GameData::SelectedUnit, u.get_UnitData(1));
    EXPECT_EQ(GameData::PartySelectUnit, u.get_UnitData(1));
    EXPECT_EQ(GameData::SelectedUnit->unitTableID(), 1);
    EXPECT_EQ(GameData::PartySelectUnit->evolutionNum(), evolution);
    // These pointers are static and outlast the test, so they are cleared before the account's
    // records can go away beneath them.
    GameData::SelectedUnit = nullptr;
    GameData::PartySelectUnit = nullptr;
}

TEST_F(InventoryTest, ANewHeroFromAUnitDictionaryKeepsItsPieces) {
    UserMain& u = Account();
    // SoStn carries the piece count and EvIdx the evolution, so one call creates an owned hero
    // with both.
    u.set_NewUnit(Json(R"({"MonIdx": 6, "EvIdx": 2, "PmtRare": 1, "MonLv": 1, "SkLv": [1, 1, 1, 1], "SoStn": 9})"));
    EXPECT_TRUE(u.haveUnit(6));
    EXPECT_EQ(u.get_UnitPiece(6), 9);
    ASSERT_NE(u.get_UnitData(6), nullptr);
    EXPECT_EQ(u.get_UnitData(6)->evolutionNum(), 2);
}

TEST_F(InventoryTest, APolishingReplyBeforeTheHeroListStillLands) {
    UserMain& u = Account();
    // No hero list has been read at this point, so storing the roll must not depend on hero 3
    // having an entry.
    u.setUnitPolRandResult(Json(R"({"UserPols": {"MonIdx": 3, "MonPol": [1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})"));
    ASSERT_NE(u.getUnitPolHis(), nullptr);
    EXPECT_EQ(u.getUnitPolHis()->MonIdx, 3);
}

// ---- totals and counts ----

TEST_F(InventoryTest, ServerTotalsReplaceOrCreateOneEntry) {
    UserMain& u = Account();
    u.set_UpgradeUnitMatData(ServerReply("GetPmtMtrList"));
    EXPECT_TRUE(u.updateSeverPoint(MoneyType::PmtMtr, 101, 20));
    EXPECT_TRUE(u.updateSeverPoint(MoneyType::MTRPMTMTR, 401, 2));
    EXPECT_TRUE(u.updateSeverPoint(MoneyType::UpMtr, 1025, 3));
    // The result is false although the count is stored, as the check for item 70 shows. It
    // therefore cannot be read as success or failure.
    EXPECT_FALSE(u.updateSeverPoint(MoneyType::EtcIt, 70, 6));
    EXPECT_EQ(u.get_UpgradeUnitMatCount(101), 20);
    // The login list brought 5 entries; 101 was overwritten in place and 401 was added, which
    // makes 6.
    EXPECT_EQ(u.get_UpgradeUnitMatDataDic().size(), 6u);
    EXPECT_EQ(u.get_ItemCount(MoneyType::PmtMtr, 401), 2);
    EXPECT_EQ(u.get_ItemCount(MoneyType::MTRPMTMTR, 401), 2);
    EXPECT_EQ(u.get_EquipmentMatCount(1025), 3);
    EXPECT_EQ(u.get_EtcItemCount(70), 6);
    // Unlike the server total, this adds to what is held: 6 + 4 = 10. Item 71 has no entry yet and
    // starts from 0.
    u.add_EtcItem(70, 4);
    u.add_EtcItem(71, 2);
    EXPECT_EQ(u.get_EtcItemCount(70), 10);
    EXPECT_EQ(u.get_EtcItemCount(71), 2);
}

TEST_F(InventoryTest, CountsByKind) {
    UserMain& u = Account();
    // Larger than a 32-bit integer can hold, so a narrowing anywhere on the way to get_ItemCount
    // changes the result.
    u.m_Gold = 5'000'000'000;
    u.m_SkPo = 7;
    u.m_EternityStone = 4;
    u.m_TranscendStone = 2;
    u.set_UpdateUnitPiece(3, 11);
    u.set_UpdateEquipmentMat(2, 5);
    u.set_UpdateEtcItem(8, 6);
    struct Case {
        MoneyType kind;
        int32_t id;
        int64_t expect;
    };
    // Some kinds do not report a held amount: EternityStone gives 0 although 4 are set, Mon gives
    // 0 for a hero with 11 pieces, and Alchemy gives 1 for an id nothing here stores. The id is 0
    // for the kinds that have a single total.
    const Case cases[] = {
        {MoneyType::Gold, 0, 5'000'000'000}, {MoneyType::SkPo, 0, 7},      {MoneyType::TranscendStone, 0, 2},
        {MoneyType::EternityStone, 0, 0},    {MoneyType::SoStn, 3, 11},    {MoneyType::Mon, 3, 0},
        {MoneyType::UpMtr, 2, 5},            {MoneyType::EtcIt, 8, 6},     {MoneyType::Alchemy, 12345, 1},
        {MoneyType::Equip, 2, 0},            {MoneyType::PdCnt, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u.get_ItemCount(c.kind, c.id), c.expect) << static_cast<int>(c.kind) << "/" << c.id;
}

TEST_F(InventoryTest, MaterialCountsNeverGoBelowZeroWhenRemoved) {
    UpgradeUnitMatData promotion(101, UpgradeMatState::None, 3);
    // Removing 5 from 3 has to stop at 0. Were -2 kept inside, adding 4 and removing 1 would end
    // at 1 instead of 3.
    promotion.remove_Count(5);
    EXPECT_EQ(promotion.count(), 0);
    promotion.add_Count(4);
    promotion.remove_Count(1);
    EXPECT_EQ(promotion.count(), 3);
    EquipmentMatData equipment(1, 3);
    equipment.remove_Count(5);
    EXPECT_EQ(equipment.count(), 0);
    equipment.add_Count(2);
    EXPECT_EQ(equipment.count(), 2);
}

TEST_F(InventoryTest, HeroLevelCapFollowsThePlayerLevelUpToTheConstant) {
    UserMain& u = Account();
    u.m_UserLevel = 12;
    // The minimum keeps the expectation right even if the constant were below 12.
    EXPECT_EQ(u.unitMaxLv(), std::min(12, DefineClass::MAX_UNITLEVEL));
    u.m_UserLevel = DefineClass::MAX_UNITLEVEL + 5;
    EXPECT_EQ(u.unitMaxLv(), DefineClass::MAX_UNITLEVEL);
}

// ---- the recipe check on the fixture's own recipe ----

TEST_F(InventoryTest, TheFixtureSwordNeedsPiecesAndACraftableCrystal) {
    // Sword +3 (3): 3 of piece 3 and 1 crystal 1027; the crystal is 3 of piece 51 and 2 of 83.
    UserMain& u = Account();
    u.set_UpdateEquipmentMat(3, 3);
    u.set_UpdateEquipmentMat(51, 3);
    u.set_UpdateEquipmentMat(83, 2);
    // No crystal is held, so it is crafted: 3 of piece 51 and 2 of piece 83 cover it exactly,
    // beside the 3 of piece 3 used directly.
    EXPECT_TRUE(u.check_MakeEvolutionEquipment(3));
    u.set_UpdateEquipmentMat(83, 1);
    EXPECT_FALSE(u.check_MakeEvolutionEquipment(3));
    u.set_UpdateEquipmentMat(1027, 1);  // the crystal itself is held: no crafting needed
    EXPECT_TRUE(u.check_MakeEvolutionEquipment(3));
    // An equipment id without a table row is answered with false.
    EXPECT_FALSE(u.check_MakeEvolutionEquipment(99999));
}

// ---- the recipe check on small recipes of its own ----

// Equipment 2 with three upgrade slots; materials A (1025), B (1, never craftable), C (1026).
constexpr int32_t kEquip = 2;
constexpr int32_t kA = 1025;
constexpr int32_t kB = 1;
constexpr int32_t kC = 1026;

class RecipeTest : public AccountFixture {
protected:
    // Replaces tables 18 and 19 whole, so the one equipment row and the listed materials are all
    // the recipe check can find in them.
    FixtureWorld::Options WorldOptions() const override {
        FixtureWorld::Options o;
        o.links = false;
        o.replace[18] = JsonValue{{"TableId", 18}, {"Value", JsonValue::array({EquipRow()})}};
        JsonValue mats = JsonValue::array();
        for (const JsonValue& row : MatRows()) mats.push_back(row);
        o.replace[19] = JsonValue{{"TableId", 19}, {"Value", mats}};
        return o;
    }
    // WorldOptions calls both of these, so it must not run from a base constructor, where the
    // derived versions are not yet in place.
    virtual JsonValue EquipRow() const = 0;
    virtual std::vector<JsonValue> MatRows() const = 0;

    static JsonValue Equip(int32_t m1, int32_t c1, int32_t m2 = 0, int32_t c2 = 0) {
        // The material and count pairs start at column 8, and a pair of zeros is an unused slot.
        // The columns are read by position, so their order must match the table's.
        return JsonValue::array({kEquip, 1, 3, 10, 5, 0, 0, 0, m1, c1, m2, c2, 0, 0, 0, "Test sword"});
    }
    // With the defaults a material has no ingredients, which makes it one that can be held but not
    // crafted.
    static JsonValue Mat(int32_t id, int32_t m1 = 0, int32_t c1 = 0, int32_t m2 = 0, int32_t c2 = 0) {
        return JsonValue::array({id, m1, c1, m2, c2, 0, 0, "Mat " + std::to_string(id)});
    }
    // Sets the held total and does not add to it, so a test can lower an amount by calling it
    // again.
    static void Hold(int32_t id, int32_t n) { Account().set_UpdateEquipmentMat(id, n); }
    static bool Makeable() { return Account().check_MakeEvolutionEquipment(kEquip); }
};

// 2 × A; A = 3 × B.
class CraftedIngredientTest : public RecipeTest {
    // Two of A are needed, so holding one leaves one to craft, at a cost of 3 of B.
    JsonValue EquipRow() const override { return Equip(kA, 2); }
    std::vector<JsonValue> MatRows() const override { return {Mat(kB), Mat(kA, kB, 3)}; }
};

TEST_F(CraftedIngredientTest, HeldPiecesAreUsedAndTheRestCraftedFromIngredients) {
    Hold(kA, 1);
    Hold(kB, 3);
    // The need map and the path are filled by the recursive check, so both start empty. The map
    // ends up with what is taken from stock, 1 of A and 3 of B, and the path is empty again when
    // the check returns.
    std::map<int32_t, int32_t> need;
    std::vector<int32_t> path;
    ASSERT_TRUE(Account()._check_MakeEvolutionEquipment(need, kA, 2, path));
    EXPECT_EQ(need, (std::map<int32_t, int32_t>{{kA, 1}, {kB, 3}}));
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(Makeable());
    // One B short of the 3 that the missing A costs.
    Hold(kB, 2);
    EXPECT_FALSE(Makeable());
    Hold(kA, 2);  // enough without crafting
    Hold(kB, 0);
    EXPECT_TRUE(Makeable());
}

// A in two slots (2 and 1); A is not craftable.
class TwoSlotsTest : public RecipeTest {
    JsonValue EquipRow() const override { return Equip(kA, 2, kA, 1); }
    std::vector<JsonValue> MatRows() const override { return {Mat(kA)}; }
};

TEST_F(TwoSlotsTest, TheSlotsOfOneMaterialAreSummed) {
    // The slots ask for 2 + 1 = 3. With 2 held either slot would pass alone, so a check slot by
    // slot would wrongly accept it.
    Hold(kA, 3);
    EXPECT_TRUE(Makeable());
    Hold(kA, 2);
    EXPECT_FALSE(Makeable());
}

// A (crafted from 2 × B) and C (from 1 × B): B is reached along two paths.
class SharedIngredientTest : public RecipeTest {
    JsonValue EquipRow() const override { return Equip(kA, 1, kC, 1); }
    std::vector<JsonValue> MatRows() const override { return {Mat(kB), Mat(kA, kB, 2), Mat(kC, kB, 1)}; }
};

TEST_F(SharedIngredientTest, AMaterialReachedByTwoPathsIsSummedAndIsNoCycle) {
    // A takes 2 of B and C takes 1, exactly the 3 held. B appears in two branches but is not its
    // own ancestor, so it must not be reported as a cycle.
    Hold(kB, 3);
    EXPECT_TRUE(Makeable());
    Hold(kB, 2);  // each path alone would be covered
    EXPECT_FALSE(Makeable());
}

// A = 1 × C, C = 1 × A.
class CycleTest : public RecipeTest {
    JsonValue EquipRow() const override { return Equip(kA, 1); }
    // Each material has the other as its sole ingredient, so with nothing held the expansion comes
    // back to A and would not end without cycle detection.
    std::vector<JsonValue> MatRows() const override { return {Mat(kA, kC, 1), Mat(kC, kA, 1)}; }
};

TEST_F(CycleTest, ARecipeThatContainsItselfIsNotMakeable) {
    platform::LogCapture log;
    EXPECT_FALSE(Makeable());
    EXPECT_TRUE(log.containsSubstr("is its own ingredient"));
    Hold(kA, 1);  // held: the cycle is never expanded
    EXPECT_TRUE(Makeable());
    Hold(kA, 0);
    // A has to be crafted and costs 1 of C; the held C pays for it before C's own recipe is looked
    // at.
    Hold(kC, 1);  // C covers A without going round again
    EXPECT_TRUE(Makeable());
}

// A = 2 × A.
class SelfCycleTest : public RecipeTest {
    JsonValue EquipRow() const override { return Equip(kA, 1); }
    // The shortest possible cycle: A turns up again directly below itself.
    std::vector<JsonValue> MatRows() const override { return {Mat(kA, kA, 2)}; }
};

TEST_F(SelfCycleTest, AMaterialMadeFromItselfIsNotMakeable) {
    EXPECT_FALSE(Makeable());
    // Stock is used before crafting, so the recipe of A is not opened at all.
    Hold(kA, 1);
    EXPECT_TRUE(Makeable());
}

}  // namespace
