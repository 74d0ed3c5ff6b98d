/*
 * Checks that an alchemy stone decodes to the same grade, options and values from each source: a
 * bag row, a wear row, an item id with its count, or packet bytes. The fixture tests then load
 * rows into the shared UserMain account and look stones up by owner and place. Three numberings
 * meet here: the packed stone value, the wear code a row carries, and the place number used for
 * lookups. The account and the text tables are shared static state, so tests that write them also
 * put them back.
 */
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"

namespace {

JsonValue Parse(const char* text) { return JsonValue::parse(text); }

// Keeps the stored order, so a comparison also proves which option of the packed value comes
// first.
std::vector<int32_t> Options(const AlchemyData& stone) {
    std::vector<int32_t> out;
    for (const AlchemyOptionData& o : stone.OptionList()) out.push_back(static_cast<int32_t>(o.Option()));
    return out;
}
std::vector<float> Values(const AlchemyData& stone) {
    std::vector<float> out;
    for (const AlchemyOptionData& o : stone.OptionList()) out.push_back(o.Value());
    return out;
}

class AccountAlchemyTest : public ::testing::Test {
protected:
    // UserMain outlives each test, so stones left in the bag or on these two heroes would show up
    // in the next one. A test that dresses another hero has to add its number here.
    void TearDown() override {
        UserMain& user = UserMain::instance();
        user.GetBagAlchemyDic().clear();
        for (int32_t hero : {1025, 1030}) user.RemoveAllEquipAlchemy(hero);
    }
};

}  // namespace

TEST(AlchemyRecordTest, BagRowReadsThePackedValue) {
    // 1300 is 0x514: the bits above the low byte give grade 5, and the low byte 0x14 splits into
    // options 1 and 4. The values 25 and 40 follow in the same order.
    AlchemyData stone(Parse("[17, 1300, 25, 40]"), true);
    EXPECT_TRUE(stone.isBag);
    EXPECT_EQ(stone.Index(), 17);
    EXPECT_EQ(static_cast<int32_t>(stone.Grade()), 5);
    EXPECT_EQ(Options(stone), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Values(stone), (std::vector<float>{25.f, 40.f}));

    // Below 256 the packed value is the grade alone, yet the row form still reads its low bits.
    AlchemyData small(Parse("[3, 5, 1, 2]"), true);
    EXPECT_EQ(static_cast<int32_t>(small.Grade()), 5);
    // 5 is 0x05, so the high half of the byte gives option 0 and the low half option 5.
    EXPECT_EQ(Options(small), (std::vector<int32_t>{0, 5}));
}

TEST(AlchemyRecordTest, WearCodesBothWays) {
    struct Case {
        int32_t wear;
        EquipmentType type;
        int32_t slot;
    };
    // Worked backwards, 19 / 8 = 2 gives type 1 (Armor) and 19 % 8 = 3 gives slot 2. Both parts
    // are stored one higher than their real number.
    for (const Case& c : {Case{9, EquipmentType::Weapon, 0}, Case{17, EquipmentType::Armor, 0},
                          Case{19, EquipmentType::Armor, 2}, Case{50, EquipmentType::Necklace, 1}}) {
        // The code the server builds from a place: (type + 1) × 8 + slot + 1.
        EXPECT_EQ((static_cast<int32_t>(c.type) + 1) * 8 + c.slot + 1, c.wear);
        // A wear row puts the hero number where a bag row has the bag index, then the wear code,
        // so the packed value moves to the third column.
        JsonValue row = JsonValue::array({1025, c.wear, 1300, 25, 40});
        AlchemyData stone(row, false);
        EXPECT_FALSE(stone.isBag);
        EXPECT_EQ(stone.Index(), 1025);
        EXPECT_EQ(stone.UnitEquipType(), c.type) << c.wear;
        EXPECT_EQ(stone.SlotNo(), c.slot) << c.wear;
        EXPECT_EQ(Options(stone), (std::vector<int32_t>{1, 4}));
    }
}

TEST(AlchemyRecordTest, ItemIdAndCountCarryTheStone) {
    // The count carries both values: 25 in the bits from 16 upward and 40 in the low 16 bits.
    AlchemyData stone(1300, int64_t{25} * 65536 + 40);
    EXPECT_FALSE(stone.isBag);
    EXPECT_EQ(static_cast<int32_t>(stone.Grade()), 5);
    EXPECT_EQ(Options(stone), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Values(stone), (std::vector<float>{25.f, 40.f}));

    // A count of 40 has nothing above its low 16 bits, and then neither value is taken: the result
    // is 0 and 0, not 0 and 40.
    AlchemyData noValues(1300, 40);
    EXPECT_EQ(Values(noValues), (std::vector<float>{0.f, 0.f}));

    // Unlike the row form, an item id below 256 yields no options: 5 gives grade 5 with options 0
    // and 0.
    AlchemyData gradeOnly(5, 0);
    EXPECT_EQ(static_cast<int32_t>(gradeOnly.Grade()), 5);
    EXPECT_EQ(Options(gradeOnly), (std::vector<int32_t>{0, 0}));
}

TEST(AlchemyRecordTest, PacketBodyAndBounds) {
    // Each option takes three bytes: its number, then a little-endian 16-bit value. 0x2c, 0x01 is
    // 0x012c, or 300. The trailing 7 lies outside the first stone.
    const std::vector<uint8_t> body{9, 0x2c, 0x01, 12, 0x05, 0x00, 7};
    size_t offset = 0;
    AlchemyData stone(body, offset);
    EXPECT_EQ(offset, 6u);
    EXPECT_EQ(Options(stone), (std::vector<int32_t>{9, 12}));
    EXPECT_EQ(Values(stone), (std::vector<float>{300.f, 5.f}));

    AlchemyData shortStone(body, offset);  // one byte left
    // A stone that doesn't fit uses up the remainder, so a caller reading on from offset finds the
    // end of the buffer.
    EXPECT_EQ(offset, body.size());
    EXPECT_EQ(Values(shortStone), (std::vector<float>{0.f, 0.f}));
}

TEST(AlchemyRecordTest, SumsGroupsAndSameOptions) {
    AlchemyData stone(4, 9, 30, 9, 20);
    // The second argument is the position to leave out: seen from position 0, the other STR_UP is
    // at 1, and the reverse. -1 means there is no other.
    EXPECT_EQ(stone.GetSameOptionIndex(AlchemyOption::STR_UP, 0), 1);
    EXPECT_EQ(stone.GetSameOptionIndex(AlchemyOption::STR_UP, 1), 0);
    EXPECT_EQ(stone.GetSameOptionIndex(AlchemyOption::DEX_UP, 0), -1);
    EXPECT_FLOAT_EQ(stone.StatValue(), 50.f);
    EXPECT_FLOAT_EQ(stone.AtkValue(), 0.f);

    // Option 3 counts towards attack and option 6 towards defence, so this stone belongs to two
    // sort groups at once.
    AlchemyData mixed(4, 3, 7, 6, 2);
    EXPECT_FLOAT_EQ(mixed.AtkValue(), 7.f);
    EXPECT_FLOAT_EQ(mixed.DefValue(), 2.f);
    EXPECT_FLOAT_EQ(mixed.TotValue(), 9.f);
    EXPECT_TRUE(mixed.IsSameSortType(AlchemySortType::Atk));
    EXPECT_TRUE(mixed.IsSameSortType(AlchemySortType::Def));
    EXPECT_FALSE(mixed.IsSameSortType(AlchemySortType::Stat));
    EXPECT_TRUE(mixed.IsSameSortType(AlchemySortType::All));
    EXPECT_FALSE(mixed.IsSameSortType(AlchemySortType::None));

    OrderedMap<AlchemyOption, std::array<float, 2>> sums;
    // The flag picks the column: true adds to element 0, false to element 1. STR_UP occurs twice
    // in one stone and becomes a single key holding 30 + 20, so two stones yield three keys.
    stone.GetOptionValueSum(sums, true);
    mixed.GetOptionValueSum(sums, false);
    EXPECT_EQ(sums.size(), 3u);
    EXPECT_EQ((sums[AlchemyOption::STR_UP]), (std::array<float, 2>{50.f, 0.f}));
    EXPECT_EQ((sums[AlchemyOption::MON_ADD_DAMAGE]), (std::array<float, 2>{0.f, 7.f}));
}

TEST_F(AccountAlchemyTest, WornStoneFoundBySlotAndOptionsSorted) {
    UserMain& user = UserMain::instance();
    ASSERT_TRUE(user.SetAlchemysData(
        Parse(R"({"Alchemys":[[17,1300,25,40],[17,1301,1,1]],"WearAlchemys":[[1025,17,1219,5,7],[1025,10,1180,2,1]]})")));
    // A second row under a taken bag index leaves the first stone in place.
    ASSERT_EQ(user.GetBagAlchemyDic().size(), 1u);
    // Place -1 selects the bag, and the first argument is then a bag index instead of a hero
    // number.
    ASSERT_TRUE(user.GetAlchemyData(17, -1));
    EXPECT_EQ(Options(*user.GetAlchemyData(17, -1)), (std::vector<int32_t>{1, 4}));

    // Wear code 17: Armor socket 0 (10); wear code 10: Weapon socket 1 (1).
    ASSERT_TRUE(user.GetAlchemyData(1025, 10));
    EXPECT_EQ(Values(*user.GetAlchemyData(1025, 10)), (std::vector<float>{5.f, 7.f}));
    EXPECT_TRUE(user.GetAlchemyData(1025, 1));
    EXPECT_FALSE(user.GetAlchemyData(1025, 11));
    EXPECT_FALSE(user.GetAlchemyData(1030, 10));
    EXPECT_FALSE(user.GetAlchemyData(17, -2));

    // Stones (12, 5), (3, 7) and (9, 2), (12, 1): listed by option number.
    auto options = user.GetEquipAlchemyOptionList(1025);
    ASSERT_TRUE(options);
    std::vector<int32_t> order;
    for (const AlchemyOptionData& o : *options) order.push_back(static_cast<int32_t>(o.Option()));
    EXPECT_EQ(order, (std::vector<int32_t>{3, 9, 12, 12}));
    EXPECT_FALSE(user.GetEquipAlchemyOptionList(1030));

    user.RemoveEquipAlchemy(1025, EquipmentType::Armor, 0);
    EXPECT_FALSE(user.GetAlchemyData(1025, 10));
    ASSERT_TRUE(user.GetEquipAlchemyDataList(1025));
    // Only the Armor stone went; the Weapon stone in socket 1 is still worn.
    EXPECT_EQ(user.GetEquipAlchemyDataList(1025)->size(), 1u);
    user.RemoveAllEquipAlchemy(1025);
    // With its last stone gone the hero has no list at all, so callers must test the result before
    // using it.
    EXPECT_FALSE(user.GetEquipAlchemyDataList(1025));
}

TEST_F(AccountAlchemyTest, AWearCodeOutsideThePiecesAndSocketsIsRefused) {
    UserMain& user = UserMain::instance();
    // Codes 81 (slot 9), 12 (socket 3), 7 (slot -1) and 56 (socket -1) name no socket; 49 is Necklace socket 0.
    platform::LogCapture log;
    ASSERT_TRUE(user.SetAlchemysData(Parse(
        R"({"Alchemys":[],"WearAlchemys":[[1025,81,1180,2,1],[1025,12,1180,2,1],[1025,7,1180,2,1],[1025,56,1180,2,1],[1025,49,1180,2,1]]})")));
    ASSERT_TRUE(user.GetEquipAlchemyDataList(1025));
    EXPECT_EQ(user.GetEquipAlchemyDataList(1025)->size(), 1u);
    // 49 / 8 - 1 = 5 (Necklace) and 49 % 8 - 1 = 0, which makes place 50. The refused rows before
    // it don't stop the load.
    EXPECT_TRUE(user.GetAlchemyData(1025, 50));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 4u);
    EXPECT_TRUE(log.containsSubstr("slot 9, socket 0"));
}

TEST_F(AccountAlchemyTest, BagEnlargementBelowTheMaximum) {
    UserMain& user = UserMain::instance();
    // Both the limit and the account's bag size are shared, so they are saved here and restored at
    // the end.
    const int32_t savedMax = DefineClass::MAX_ACM_BAG_SIZE_UP;
    const int64_t savedSize = user.playerPoint(MoneyType::AlchemyBagSize);
    DefineClass::MAX_ACM_BAG_SIZE_UP = 50;
    // The limit itself is excluded: 49 of 50 can still grow, 50 of 50 can't.
    user.updateSeverPoint(MoneyType::AlchemyBagSize, 0, 49);
    EXPECT_TRUE(user.IsAlchemyBagAddPossible());
    user.updateSeverPoint(MoneyType::AlchemyBagSize, 0, 50);
    EXPECT_FALSE(user.IsAlchemyBagAddPossible());
    user.updateSeverPoint(MoneyType::AlchemyBagSize, 0, savedSize);
    DefineClass::MAX_ACM_BAG_SIZE_UP = savedMax;
}

TEST(AlchemyNameTest, OptionNamesAndOutOfRange) {
    TextData::AlchemyUIText.set(42, "Damage to {0}");
    TextData::AlchemyUIText.set(43, "Defence vs {0}");
    TextData::AlchemyUIText.set(14, "STR");
    TextData::AlchemyUIText.set(17, "CON");
    // A lookup that used -1 as its key would return this text instead of an empty name, and the
    // loop below would catch it.
    TextData::AlchemyUIText.set(-1, "never shown");
    TextData::TribeTypeText.set(1, "Women");
    TextData::TribeTypeText.set(2, "Men");
    TextData::TribeTypeText.set(4, "Devils");
    // Texts 42 and 43 are patterns whose {0} is filled with a tribe name. Options without a tribe
    // take their text directly: STR_UP is 9 and uses text 14, CON_UP is 12 and uses text 17.
    EXPECT_EQ(UserMain::AlchemyOptionName(AlchemyOption::WOMAN_ADD_DAMAGE), "Damage to Women");
    EXPECT_EQ(UserMain::AlchemyOptionName(AlchemyOption::MAN_ADD_DAMAGE), "Damage to Men");
    EXPECT_EQ(UserMain::AlchemyOptionName(AlchemyOption::DEVIL_ADD_DEF), "Defence vs Devils");
    EXPECT_EQ(UserMain::AlchemyOptionName(AlchemyOption::STR_UP), "STR");
    EXPECT_EQ(UserMain::AlchemyOptionName(AlchemyOption::CON_UP), "CON");
    // The numbers on either side of the named options give an empty string.
    for (int32_t n : {0, 13, 14, -1})
        EXPECT_EQ(UserMain::AlchemyOptionName(static_cast<AlchemyOption>(n)), "") << n;
    TextData::AlchemyUIText.clear();
    TextData::TribeTypeText.clear();
}
