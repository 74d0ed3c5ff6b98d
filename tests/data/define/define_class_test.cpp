/*
 * Checks the default values of DefineClass, how they are put back after a change, and the helpers
 * that compute from them, together with the GameData restart values and the money and dungeon type
 * names. The DefineClass values are mutable statics shared by the whole process, so a write in one
 * test would show up in the next. The fixture therefore calls Fresh on both sides of its tests,
 * while the plain TEST cases run without that reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "test_support/TempDir.h"

namespace {

// Fresh before the test removes what earlier code left in the statics, and Fresh after it keeps
// this test's own writes from reaching tests that do not use the fixture.
class DefineClassTest : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(DefineClassTest, IntegerDefaults) {
    struct Case {
        const char* name;
        // Brace initialisation refuses narrowing, and int64_t takes 8-bit and 32-bit constants
        // alike without it.
        int64_t actual;
        int64_t expected;
    };
    const Case cases[] = {
        {"MAX_BATTLETIME", DefineClass::MAX_BATTLETIME, 90},
        {"MAX_GUILDBATTLETIME", DefineClass::MAX_GUILDBATTLETIME, 300},
        {"MAX_COLOSSEUM_BATTLETIME", DefineClass::MAX_COLOSSEUM_BATTLETIME, 120},
        {"ThreeBattleRevival_COOL", DefineClass::ThreeBattleRevival_COOL, 20},
        {"SERVER_WORLD_BOSS_BUFF_NCT", DefineClass::SERVER_WORLD_BOSS_BUFF_NCT, 5},
        {"MAX_CAPTURECNT", DefineClass::MAX_CAPTURECNT, 10},
        {"MAX_ACM_BAG_SIZE_UP", DefineClass::MAX_ACM_BAG_SIZE_UP, 100},
        {"PVP15_LEVEL", DefineClass::PVP15_LEVEL, 38},
        {"FreeCompanyBossFreeResetCount", DefineClass::FreeCompanyBossFreeResetCount, 2},
        {"MAX_WORLDNUM", DefineClass::MAX_WORLDNUM, 15},
        {"gWTTIME_MINITE", DefineClass::gWTTIME_MINITE, 3},
        {"gRankBattle_MINITE", DefineClass::gRankBattle_MINITE, 0},
        {"REQ_NOCANCEL_MIN", DefineClass::REQ_NOCANCEL_MIN, 60},
        {"UNIT_PRICE_BUY_GOLD_PRICE", DefineClass::UNIT_PRICE_BUY_GOLD_PRICE, 10000},
        {"FreeCompanyBossResetDia", DefineClass::FreeCompanyBossResetDia, 20},
        {"GACHA_DIA_MULTI", DefineClass::GACHA_DIA_MULTI, 2880},
        {"PRM_DRAWITEM_PRICE", DefineClass::PRM_DRAWITEM_PRICE, 580},
        {"JIN_BONOUS", DefineClass::JIN_BONOUS, 2},
        {"MAX_UNIT_UPGRADE_NUM", DefineClass::MAX_UNIT_UPGRADE_NUM, 8},
        {"EquipUpgradeAndValue", DefineClass::EquipUpgradeAndValue, 255},
        {"LAST_CHANCESKILL", DefineClass::LAST_CHANCESKILL, 50002},
        {"ZEDO_BOOM_MAINSKILL_ID", DefineClass::ZEDO_BOOM_MAINSKILL_ID, 3281},
        {"RaidBossHp", DefineClass::RaidBossHp, 1100000000},
        {"SCREEN_HEI", DefineClass::SCREEN_HEI, 640},
        {"SCREEN_WID", DefineClass::SCREEN_WID, 1024},
        {"DIASWEEP_VIP_LEVEL", DefineClass::DIASWEEP_VIP_LEVEL, 9999},
        {"gMAX_SERVER_WORLDBOSS_PARTYNUM", DefineClass::gMAX_SERVER_WORLDBOSS_PARTYNUM, 10},
        {"CHALLENGE_TOWER_MODE_AVOID_LASER_SKL_IDX", DefineClass::CHALLENGE_TOWER_MODE_AVOID_LASER_SKL_IDX, 14361},
    };
    // A failure is reported at this one line for the whole table, so the name is what tells which
    // constant is off.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(DefineClassTest, ArrayTextAndFloatDefaults) {
    // The parentheses around the expected array are needed: without them the preprocessor would
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(DefineClass::MAX_CHALLENGE_TOWER_BATTLE_TIME, (std::array<int32_t, 5>{60, 120, 180, 180, 180}));
    EXPECT_EQ(DefineClass::SPC_SK_RAND_PRICE, (std::array<int32_t, 5>{1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(DefineClass::ACM_PWD_DRAW_PRICE, (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(DefineClass::MissionVIPPoint, (std::array<int32_t, 3>{10, 50, 200}));
    EXPECT_EQ(DefineClass::UnLock_EquipUPGRADE, (std::array<int32_t, 6>{1, 2, 4, 6, 9, 12}));
    EXPECT_EQ(DefineClass::SKILL_OPEN_LV, (std::array<int32_t, 7>{0, 15, 30, 50, 198, 199, 200}));
    EXPECT_EQ(DefineClass::MaxSkillLevel, (std::array<int32_t, 7>{100, 85, 70, 50, 2, 1, 1}));
    EXPECT_EQ(DefineClass::SPSKILL_OPEN_LV, (std::array<int32_t, 5>{35, 55, 75, 95, 115}));
    EXPECT_EQ(DefineClass::NoOverlapBuff, (std::vector<int32_t>{833, 1107}));
    EXPECT_TRUE(DefineClass::SPC_SK_RAND_SALE_PER.empty());
    EXPECT_EQ(DefineClass::ACM_BAG_UP_PRICE, "");
    // Exact comparison works here because a float initialised from the same literal has the same
    // bits. The Rotate270 checks below allow a few units in the last place instead.
    EXPECT_EQ(DefineClass::TRIBE_TYPE_ADD_DMG, 0.3f);
    EXPECT_EQ(DefineClass::GuildBlackCoinDivValue, 10000.0f);
    EXPECT_EQ(DefineClass::GuildBlackCoin60DivValue, 26.0f);
    EXPECT_EQ(DefineClass::MAX_ThreeBattleAddTime, 60.0f);
    EXPECT_EQ(DefineClass::gDropTime, 0.7f);
    EXPECT_EQ(DefineClass::RoundClearHpPer, 0.05f);
    EXPECT_EQ(DefineClass::gGuildBattleMonPos, eng::Vector3(0, -20, -190));
    EXPECT_EQ(DefineClass::g0_9Vectro, eng::Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(DefineClass::gRectAreaScale, eng::Vector3(0.3f, 0.18f, 1));
    EXPECT_FLOAT_EQ(DefineClass::Rotate270.w, -0.7f);
    EXPECT_FLOAT_EQ(DefineClass::Rotate270.y, 0.7f);
    EXPECT_EQ(DefineClass::gNormalDamageColor, eng::Color(1, 0.392f, 0.01f, 1));
    EXPECT_EQ(DefineClass::DisableColor.a, 1.0f);
}

TEST_F(DefineClassTest, BattleTables) {
    EXPECT_EQ(DefineClass::gUnitMapPosIndex[0], (std::array<int32_t, 10>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // This row holds a 0 between 3 and 4 as well as the zeros that pad its end, so a 0 cannot be
    // read as the end of a row. Row 9 uses the numbers 0 to 9 once each and has no padding.
    EXPECT_EQ(DefineClass::gUnitMapPosIndex[2], (std::array<int32_t, 10>{3, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DefineClass::gUnitMapPosIndex[9], (std::array<int32_t, 10>{3, 1, 0, 2, 4, 5, 6, 7, 8, 9}));

    // With flags of 0 or 1 the sum is the number of set entries. The total catches an entry added
    // or lost anywhere, and the spot checks after it pin the edges: 18 is off and 19 on, 31 on and
    // 32 off, 42 on and 43 off, 137 on and 138 off.
    int checked = 0;
    for (uint8_t flag : DefineClass::gSkillTypeHitCheck) checked += flag;
    EXPECT_EQ(checked, 35);
    for (size_t type : {19u, 31u, 42u, 100u, 137u}) EXPECT_EQ(DefineClass::gSkillTypeHitCheck[type], 1) << type;
    for (size_t type : {0u, 1u, 18u, 32u, 43u, 138u, 142u}) EXPECT_EQ(DefineClass::gSkillTypeHitCheck[type], 0) << type;

    EXPECT_EQ(DefineClass::gSkillHitRate[10], (std::array<uint8_t, 2>{10, 78}));
    EXPECT_EQ(DefineClass::gSkillHitRate[18], (std::array<uint8_t, 2>{50, 0}));
    EXPECT_EQ(DefineClass::BoxGradeItemIndex[3], (std::array<int32_t, 5>{50, 65, 4, 36, 20}));
    // STREQ compares the characters; EXPECT_EQ on C strings would compare only the pointers.
    EXPECT_STREQ(DefineClass::CheckDropList[0], "DrGo");
    EXPECT_STREQ(DefineClass::CheckDropList[4], "ClrTk");
}

TEST_F(DefineClassTest, ResetDefaultsRestoresEveryKindOfValue) {
    DefineClass::MAX_BATTLETIME = 1;
    // Indexing a map inserts the missing key, so the default empty map now has one entry that the
    // reset has to remove.
    DefineClass::SPC_SK_RAND_SALE_PER[0] = 50;
    DefineClass::ACM_BAG_UP_PRICE = "UpCnt";
    DefineClass::MaxSkillLevel[6] = 9;
    DefineClass::NoOverlapBuff.push_back(7);
    DefineClass::gDropStartPos = eng::Vector3(9, 9, 9);
    // Called directly rather than through Fresh, so the test covers this function on its own.
    DefineClass::ResetDefaults();
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, 90);
    EXPECT_TRUE(DefineClass::SPC_SK_RAND_SALE_PER.empty());
    EXPECT_EQ(DefineClass::ACM_BAG_UP_PRICE, "");
    EXPECT_EQ(DefineClass::MaxSkillLevel[6], 1);
    EXPECT_EQ(DefineClass::NoOverlapBuff.size(), 2u);
    EXPECT_EQ(DefineClass::gDropStartPos, eng::Vector3(0, 20, 0));
}

TEST_F(DefineClassTest, SpecialSkillPriceAppliesTheSalePercent) {
    // The map is keyed by the zero-based slot, and the number is the percentage still to be paid,
    // not the discount: 1000 × 70 / 100 gives 700 for slot 2. Slot 1 has no entry and costs the
    // full 1000.
    DefineClass::SPC_SK_RAND_SALE_PER = {{0, 50}, {2, 70}};
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(0), 500);
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(1), 1000);
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(2), 700);

    // Multiplied first, then divided: 333 × 33 / 100 = 109 (dividing first would give 99).
    DefineClass::SPC_SK_RAND_PRICE[3] = 333;
    DefineClass::SPC_SK_RAND_SALE_PER[3] = 33;
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(3), 109);

    // The product wraps in 32 bits as the game's ints do: 100000000 × 50 → 705032704.
    DefineClass::SPC_SK_RAND_PRICE[4] = 100000000;
    DefineClass::SPC_SK_RAND_SALE_PER[4] = 50;
    // 5000000000 less 2^32 is 705032704, and dividing that by 100 drops the remainder to give
    // 7050327. A 64-bit product would give 50000000 instead.
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(4), 7050327);
}

TEST_F(DefineClassTest, SpecialSkillPriceOfAMissingSlotIsZeroAndLogged) {
    // The capture has to exist before the calls whose messages it checks. The price array has
    // slots 0 to 4, so 5 and -1 are the nearest indices outside it on either side.
    platform::LogCapture log;
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(5), 0);
    EXPECT_EQ(DefineClass::get_SPC_SK_PRICE(-1), 0);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "get_SPC_SK_PRICE Index == 5"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "get_SPC_SK_PRICE Index == -1"));
}

TEST(DefineClassHelpers, IntToByteKeepsTheLowEightBits) {
    // 300 is 256 + 44, so 44 remains. In two's complement -1 has all bits set and gives 255, while
    // -256 and INT32_MIN have an empty low byte and give 0.
    const std::pair<int32_t, uint8_t> cases[] = {{0, 0}, {255, 255}, {256, 0}, {300, 44}, {-1, 255}, {-256, 0},
                                                 {INT32_MIN, 0}, {INT32_MAX, 255}};
    for (auto [in, out] : cases) EXPECT_EQ(DefineClass::get_IntToByte(in), out) << in;
}

TEST(DefineClassHelpers, FileDownUrlIsFixedAtFirstUse) {
    const std::filesystem::path original = platform::DataFolder::Root();
    const std::string first = DefineClass::FileDownUrl();
    // Holds only if nothing in this process asked for the URL earlier under a different root,
    // since the first answer is the one that is kept.
    EXPECT_EQ(first, original.string() + "/ResData");

    TempDir elsewhere;
    platform::DataFolder::SetRoot(elsewhere.path());
    EXPECT_EQ(DefineClass::FileDownUrl(), first);
    // The root is shared by the process, so it must go back before the temporary folder goes out
    // of scope. EXPECT_EQ does not leave the test on failure, so this line is reached even when
    // the comparison above fails.
    platform::DataFolder::SetRoot(original);
}

TEST(GameDataTest, RequestStageNeedsASelectedRequestWithAnIndex) {
    // There is no fixture here to clear the selection, so the test starts by emptying it itself.
    // An empty pointer and a request with index 0 both count as no request stage; 17 is enough to
    // make it one.
    GameData::SelRequestData.reset();
    EXPECT_FALSE(GameData::isRequestStage());
    GameData::SelRequestData = std::make_shared<RequestData>(0);
    EXPECT_FALSE(GameData::isRequestStage());
    GameData::SelRequestData = std::make_shared<RequestData>(17);
    EXPECT_TRUE(GameData::isRequestStage());

    GameData::PremiumMonthPayRewardNum = 33;
    // Drops the selected request but leaves the reward number alone, so the 33 set just above must
    // survive.
    GameData::reset_GameData();
    EXPECT_EQ(GameData::SelRequestData, nullptr);
    EXPECT_FALSE(GameData::isRequestStage());
    EXPECT_EQ(GameData::PremiumMonthPayRewardNum, 33);   // not a restart value
}

TEST(SharedEnums, NamesAndWireValues) {
    EXPECT_EQ(static_cast<int32_t>(MoneyType::AlchemyBagSize), 80);
    EXPECT_EQ(static_cast<int32_t>(MoneyType::Max), 112);
    EXPECT_EQ(MoneyTypeName(MoneyType::GoBell), "GoBell");
    EXPECT_EQ(MoneyTypeName(MoneyType::VIP_Point), "VIP_Point");
    // A value without a name comes back as its decimal digits, so a caller gets readable text for
    // unknown numbers too.
    EXPECT_EQ(MoneyTypeName(static_cast<MoneyType>(17)), "17");
    EXPECT_TRUE(IsMoneyTypeDefined(86));
    EXPECT_FALSE(IsMoneyTypeDefined(87));

    int members = 0;
    // The scan starts below zero and runs past Max, so it also catches a value wrongly accepted
    // outside the enum's range. Only 67 of the 205 numbers tried are defined: the numbering has
    // gaps, such as 87, and a range check could not replace IsMoneyTypeDefined.
    for (int32_t v = -5; v < 200; ++v) members += IsMoneyTypeDefined(v) ? 1 : 0;
    EXPECT_EQ(members, 67);

    EXPECT_EQ(DungeonTypeName(DungeonType::CtAtk), "CtAtk");
    EXPECT_EQ(DungeonTypeName(DungeonType::Rank15), "Rank15");
    EXPECT_EQ(DungeonTypeName(static_cast<DungeonType>(18)), "18");
    EXPECT_EQ(static_cast<int32_t>(DungeonType::Elba), 15);
}

}  // namespace
