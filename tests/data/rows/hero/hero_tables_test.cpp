/*
 * Checks how hero, monster and boss units, their skins and the growth tables are read from JSON
 * rows, and what they work out afterwards. A unit is built from a 32-column row; its id decides
 * its kind, and the kind decides whether it gets a default skin, which sounds it takes and whether
 * it keeps voices. Sounds, voices and further skins are added after construction. Some growth rows
 * also need a second step that brings in the totals of the row before, and the tests follow that
 * order. Party bonuses look up stat names in shared `TextData`, which their fixture resets around
 * each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/rows/HeroTables.h"
#include "data/text/TextData.h"
#include "events/events/EventManager.h"
#include "platform/Log.h"
#include "test_support/BuiltRow.h"

namespace {

// Returns the JSON by value, so a test can remove or change a column before a reader sees it.
JsonValue Row(const std::string& text) { return JsonValue::parse(text); }

// A unit row: id, tribe, grow type, skills, AI code and name vary; the rest is fixed.
std::string UnitRow(int id, int growType, const std::string& skills, int aiCode, const std::string& tail = "") {
    // Gives exactly 32 columns. The skills fill columns 12 to 18, the equipment 19 to 24, the
    // ignored text is 25, the AI code 30 and the name 31. The tests on bad columns rely on these
    // positions, so a column added here shifts them.
    return "[" + std::to_string(id) + ", 2, " + std::to_string(growType) +
           ", 11, 12, 13, 14, 150, 900, \"350\", 15, 77, " + skills +
           ", 101, 102, 103, 104, 105, 106, \"ignored\", 25, 7, 8, 0, " + std::to_string(aiCode) +
           ", \"Unit " + std::to_string(id) + "\"" + tail + "]";
}
// Has to hold seven values, one for each skill column, or every later column moves.
const std::string kNoSkills = "0, 0, 0, 0, 0, 0, 0";

}  // namespace

// ---------------------------------------------------------------- UnitTableData

TEST(UnitTableData, ReadsEveryColumnByPosition) {
    Built<UnitTableData> b(UnitRow(42, 27, "1001, 1002, 0, 1004, 0, 0, 0", 0x29));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const UnitTableData& u = b.row;
    EXPECT_EQ(u.tableID, 42);
    EXPECT_EQ(u.monGroupType, MonGroupType::Normal);
    EXPECT_EQ(u.tribeType, TribeType::HumanMale);
    EXPECT_EQ(u.growType, 27);  // 1 × 16 + 1 × 8 + 3
    EXPECT_EQ(u.jobType, JobType::Dealer);
    EXPECT_EQ(u.heroType, HeroType::APHero);
    EXPECT_EQ(u.attackType, AttackType::MiddleDealer);
    EXPECT_EQ((std::array{u.CON, u.STR, u.DEX, u.INT}), (std::array{11, 12, 13, 14}));
    EXPECT_EQ(u.attackRange, 150);
    EXPECT_EQ(u.DefAtkSpd, 900);
    EXPECT_EQ(u.DefMoveSpd, 350);  // numeric text
    // The column counts tenths, so 15 means 1.5. The expected value uses the same float product so
    // that it can be compared exactly.
    EXPECT_EQ(u.DefAtkCool, 15.f * 0.1f);
    EXPECT_EQ(u.normalAttackID, 77);
    EXPECT_EQ(u.aSkill, (std::array<int32_t, 7>{1001, 1002, 0, 1004, 0, 0, 0}));
    // Three skills are set, but the last of them is in slot 3, which gives 4.
    EXPECT_EQ(u.maxSkillNum, 4);
    EXPECT_EQ(u.aEquipmentID, (std::array<int32_t, 6>{101, 102, 103, 104, 105, 106}));
    // The column holds 25; the unit stores it times ten.
    EXPECT_EQ(u.assetID, 250);
    EXPECT_EQ(u.aPartyCombie, (std::array<int32_t, 3>{7, 8, 0}));
    EXPECT_EQ(u.aiType, AIType::AttackADDealer);
    EXPECT_EQ(u.name, "Unit 42");
    EXPECT_TRUE(u.dropStageList().empty());
    EXPECT_TRUE(u.sellShopList().empty());
    // Sounds have no value until sound data is added, which differs from an empty text.
    EXPECT_FALSE(u.normalAtkSnd().has_value());
    EXPECT_FALSE(u.SkillSnd(0).has_value());
}

TEST(UnitTableData, MaxSkillNumIsTheLastUsedSlotPlusOne) {
    const struct {
        const char* skills;
        int expected;
    } cases[] = {
        {"5, 0, 7, 0, 0, 0, 0", 3},
        {"0, 0, 0, 0, 0, 0, 0", 0},
        {"0, 0, 0, 0, 0, 0, 9", 7},
        {"3, 0, 0, 0, 0, 0, 0", 1},
    };
    // In "5, 0, 7" slot 1 is empty and the result is still 3. The number is a bound for walking
    // the slots, not a count of skills, so a loop up to it has to expect zeros.
    for (const auto& c : cases) {
        Built<UnitTableData> b(UnitRow(1, 0, c.skills, 0));
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.maxSkillNum, c.expected) << c.skills;
    }
}

// The high nibble of the AI code is the AI type for every unit. The low nibble is read for
// non-heroes: with bit 3 set, its lower three bits name a tribe, otherwise the nibble is a crowd
// control type. For id 200, 0x29 has low nibble 9 = 8 + 1, which gives tribe 1, HumanFemale, while
// 0x12 gives control type 2, Stun. In 0x08 the tribe bits are 0, so both stay None.
TEST(UnitTableData, TheAiNibbleAppliesToNonHeroesOnly) {
    const struct {
        int id;
        int aiCode;
        MonGroupType group;
        AIType aiType;
        AICCType cc;
        TribeType dmg;
    } cases[] = {
        {42, 0x29, MonGroupType::Normal, AIType::AttackADDealer, AICCType::None, TribeType::None},
        {42, 0x12, MonGroupType::Normal, AIType::AttackTanker, AICCType::None, TribeType::None},
        {200, 0x29, MonGroupType::Monster, AIType::AttackADDealer, AICCType::None, TribeType::HumanFemale},
        {200, 0x12, MonGroupType::Monster, AIType::AttackTanker, AICCType::Stun, TribeType::None},
        {200, 0x30, MonGroupType::Monster, AIType::AttackSupporter, AICCType::None, TribeType::None},
        {200, 0x07, MonGroupType::Monster, AIType::Normal, static_cast<AICCType>(7), TribeType::None},
        {200, 0x08, MonGroupType::Monster, AIType::Normal, AICCType::None, TribeType::None},
        {700, 0x5C, MonGroupType::RaidBoss, AIType::AttachMon, AICCType::None, TribeType::Devil},
        {1300, 0x04, MonGroupType::CTBoss, AIType::Normal, AICCType::Debuff, TribeType::None},
    };
    for (const auto& c : cases) {
        Built<UnitTableData> b(UnitRow(c.id, 0, kNoSkills, c.aiCode));
        ASSERT_TRUE(b.ok()) << b.reader.error();
        // The trace prints the code in decimal: 0x29 appears as 41.
        SCOPED_TRACE("unit " + std::to_string(c.id) + " code " + std::to_string(c.aiCode));
        EXPECT_EQ(b.row.monGroupType, c.group);
        EXPECT_EQ(b.row.aiType, c.aiType);
        EXPECT_EQ(b.row.aiCCType, c.cc);
        EXPECT_EQ(b.row.aiDmgType, c.dmg);
    }
}

TEST(UnitTableData, NeedsAllThirtyTwoColumns) {
    JsonValue row = Row(UnitRow(42, 0, kNoSkills, 0));
    // Removes the name, the last column, so the error has to point at index 31.
    row.erase(row.size() - 1);
    RowReader r(row, "UnitTableData");
    // The constructor reports failure through the reader and still leaves an object behind, so
    // `ok()` has to be checked before the unit is used.
    UnitTableData u(r);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("column 31"), std::string::npos) << r.error();

    // The ignored column must still be there, and a non-integer where a number belongs fails.
    JsonValue bad = Row(UnitRow(42, 0, kNoSkills, 0));
    // Column 12 is the first skill. Text as such is not the problem, since the "350" in column 9
    // is read as a number; "sword" cannot be.
    bad[12] = "sword";
    RowReader r2(bad, "UnitTableData");
    UnitTableData u2(r2);
    EXPECT_FALSE(r2.ok());
    EXPECT_NE(r2.error().find("column 12"), std::string::npos) << r2.error();
}

TEST(UnitTableData, SkillSlotOfAnIdIsTheFirstMatchOrZero) {
    Built<UnitTableData> b(UnitRow(42, 0, "500, 501, 502, 501, 0, 0, 0", 0));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.row.getSkSlotIdx(500), 0);
    EXPECT_EQ(b.row.getSkSlotIdx(502), 2);
    // 501 sits in slots 1 and 3, and the first one wins.
    EXPECT_EQ(b.row.getSkSlotIdx(501), 1);
    // An unknown id gives 0, the same answer as a skill in slot 0, so the result does not show
    // whether the unit has the skill.
    EXPECT_EQ(b.row.getSkSlotIdx(999), 0);
}

TEST(UnitTableData, OnlyHeroesStartWithTheirDefaultSkin) {
    Built<UnitTableData> hero(UnitRow(42, 0, kNoSkills, 0));
    ASSERT_EQ(hero.row.getSkinList().size(), 1u);
    const UnitSkinTableData& skin = hero.row.getSkinList()[0];
    // A skin index is the unit id times 16 plus the skin number. Skin 0 of unit 42 is therefore
    // 672, and the extra skin 673 below is its number 1.
    EXPECT_EQ(skin.m_nIDX, 42 << 4);
    EXPECT_EQ(skin.m_skinName, "Unit 42");
    // The default skin leaves its unit id at 0, although its index contains 42. Skins read from a
    // row do get the unit id filled in from the index.
    EXPECT_EQ(skin.m_nUnitTableID, 0);
    EXPECT_EQ(skin.m_nNum, 0);
    EXPECT_EQ(skin.m_nPrice, 0);
    EXPECT_EQ(skin.m_buyType, MoneyType::None);
    EXPECT_EQ(skin.optionType, SkinOptionType::None);

    Built<UnitSkinTableData> extra(R"([673, 2, 500, "Summer"])");
    ASSERT_TRUE(extra.ok());
    hero.row.addSkinData(extra.row);
    // Added skins go behind the default one, which stays at position 0.
    ASSERT_EQ(hero.row.getSkinList().size(), 2u);
    EXPECT_EQ(hero.row.getSkinList()[1].m_skinName, "Summer");

    // These ids cover several kinds of non-hero units. With no default skin their list starts
    // empty, so code that takes the first skin has to check for that.
    for (int id : {128, 200, 700, 1300}) {
        Built<UnitTableData> other(UnitRow(id, 0, kNoSkills, 0));
        ASSERT_TRUE(other.ok());
        EXPECT_TRUE(other.row.getSkinList().empty()) << id;
    }
}

// ---------------------------------------------------------------- sounds and voices

TEST(UnitTableData, SoundEntriesFillTheLayoutOfTheUnitKind) {
    // One entry with every key serves all unit kinds, so any difference below comes from the unit
    // and not from the data.
    const JsonValue entry = JsonValue::parse(R"({"IDX": 42, "Natk": "atk", "MainSk": "main", "Sk1": "s1",
        "Sk2": "s2", "Sk3": "s3", "Sk4": "s4", "Sk5": "s5", "Sk6": "s6", "Sk7": "s7", "Die": "die",
        "Hit": "hit", "Enter": "enter"})");

    Built<UnitTableData> hero(UnitRow(42, 0, kNoSkills, 0));
    hero.row.addSoundData(entry);
    EXPECT_EQ(hero.row.normalAtkSnd(), "atk");
    // In the hero layout slot 0 is the main skill and slots 1 to 3 are Sk1 to Sk3. Sk4 to Sk7 are
    // not taken over, and slots outside the range, -1 included, give no value.
    EXPECT_EQ(hero.row.SkillSnd(0), "main");
    EXPECT_EQ(hero.row.SkillSnd(1), "s1");
    EXPECT_EQ(hero.row.SkillSnd(3), "s3");
    EXPECT_FALSE(hero.row.SkillSnd(4).has_value());
    EXPECT_FALSE(hero.row.SkillSnd(6).has_value());
    EXPECT_FALSE(hero.row.SkillSnd(-1).has_value());
    EXPECT_EQ(hero.row.dieSnd(), "die");
    EXPECT_EQ(hero.row.hitSnd(), "hit");
    EXPECT_EQ(hero.row.bossEnterSnd(), "enter");

    // A monster takes the death and hit sounds and leaves out its attack and skill sounds, even
    // though the entry has them.
    Built<UnitTableData> monster(UnitRow(200, 0, kNoSkills, 0));
    monster.row.addSoundData(entry);
    EXPECT_FALSE(monster.row.normalAtkSnd().has_value());
    EXPECT_FALSE(monster.row.SkillSnd(0).has_value());
    EXPECT_EQ(monster.row.dieSnd(), "die");
    EXPECT_EQ(monster.row.hitSnd(), "hit");

    // A stage boss takes the hero layout.
    Built<UnitTableData> stageBoss(UnitRow(300, 0, kNoSkills, 0));
    stageBoss.row.addSoundData(entry);
    EXPECT_EQ(stageBoss.row.SkillSnd(0), "main");

    Built<UnitTableData> boss(UnitRow(700, 0, kNoSkills, 0));
    // Set beforehand so that an overwrite would be noticed: the boss variant must not touch the
    // hit sound, although the entry has "Hit".
    boss.row.sounds().hitSnd = "kept";
    boss.row.addBossSoundData(entry);
    EXPECT_EQ(boss.row.normalAtkSnd(), "atk");
    EXPECT_EQ(boss.row.dieSnd(), "die");
    // The boss layout has no main skill in front, so everything moves down by one against a hero:
    // slot 0 is Sk1 and slot 5 is Sk6.
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(boss.row.SkillSnd(slot), "s" + std::to_string(slot + 1));
    EXPECT_EQ(boss.row.bossEnterSnd(), "enter");
    EXPECT_EQ(boss.row.hitSnd(), "kept");
}

TEST(UnitTableData, AMissingSoundKeyGivesTheReadersEmptyText) {
    Built<UnitTableData> hero(UnitRow(42, 0, kNoSkills, 0));
    // Has to exist before the sounds are added, or the message about the missing key would not be
    // captured.
    platform::LogCapture log;
    hero.row.addSoundData(JsonValue::parse(R"({"IDX": 42, "Natk": "atk", "Die": "die"})"));
    EXPECT_EQ(hero.row.normalAtkSnd(), "atk");
    // A missing key stores an empty text and not "no value", so after this call `has_value()` is
    // true even for sounds the data lacks.
    EXPECT_EQ(hero.row.hitSnd(), "");
    EXPECT_EQ(hero.row.SkillSnd(2), "");
    EXPECT_TRUE(log.containsSubstr("Hit"));
    // Without "Enter" the entrance sound is left as it was, and its absence is not an error.
    EXPECT_FALSE(hero.row.bossEnterSnd().has_value());
    EXPECT_FALSE(log.containsSubstr("Enter"));
}

TEST(UnitTableData, VoicesAreKeptPerIndexExceptForMonsters) {
    Built<UnitTableData> hero(UnitRow(101, 0, kNoSkills, 0));
    // Voice indexes look like skin indexes: 101 × 16 + 2 = 1618.
    hero.row.addVoiceData(1618, "first");
    hero.row.addVoiceData(1619, "other");
    // A second text for the same index replaces the first.
    hero.row.addVoiceData(1618, "second");
    // An empty text is not stored at all, which is why 1620 has no value and the map ends with two
    // entries.
    hero.row.addVoiceData(1620, "");
    EXPECT_EQ(hero.row.mainSkillAddSnd(1618), "second");
    EXPECT_EQ(hero.row.mainSkillAddSnd(1619), "other");
    EXPECT_FALSE(hero.row.mainSkillAddSnd(1620).has_value());
    EXPECT_FALSE(hero.row.mainSkillAddSnd(1621).has_value());
    EXPECT_EQ(hero.row.dic_mainSkillAddSnd().size(), 2u);

    Built<UnitTableData> monster(UnitRow(200, 0, kNoSkills, 0));
    // 3200 = 200 × 16 belongs to this unit, so it is the monster kind that makes the call do
    // nothing, not a wrong index.
    monster.row.addVoiceData(3200, "roar");
    EXPECT_FALSE(monster.row.mainSkillAddSnd(3200).has_value());

    Built<UnitTableData> boss(UnitRow(700, 0, kNoSkills, 0));
    boss.row.addVoiceData(11200, "boss");
    EXPECT_EQ(boss.row.mainSkillAddSnd(11200), "boss");
}

// ---------------------------------------------------------------- UnitSkinTableData

TEST(UnitSkinTableData, ColumnsDependOnTheRowLength) {
    // The index splits into unit and number: 1631 = 101 × 16 + 15. Four columns are index, money
    // type, price and name. From six on, an option type and value stand before the name, and
    // further columns are ignored. A percentage option is divided by 100 and cut towards zero, so
    // 1250 gives 12 and -1250 gives -12, while a flat stat such as STR keeps 1250.
    const struct {
        const char* row;
        int idx, unit, num;
        MoneyType buy;
        int price;
        SkinOptionType option;
        int optionValue;
        const char* name;
    } cases[] = {
        {R"([1618, 2, 300, "Four"])", 1618, 101, 2, MoneyType::GoBell, 300, SkinOptionType::None, 0, "Four"},
        {R"([1618, 3, 300, 1, 1250, "Gold"])", 1618, 101, 2, MoneyType::Gold, 300, SkinOptionType::Gold_Per, 12,
         "Gold"},
        {R"([1618, 3, 300, 1, -1250, "Neg"])", 1618, 101, 2, MoneyType::Gold, 300, SkinOptionType::Gold_Per, -12,
         "Neg"},
        {R"([1618, 3, 300, 4, 1250, "Str"])", 1618, 101, 2, MoneyType::Gold, 300, SkinOptionType::STR, 1250, "Str"},
        {R"([1631, 2, 300, 7, 5, "Seven", "extra"])", 1631, 101, 15, MoneyType::GoBell, 300, SkinOptionType::CON, 5,
         "Seven"},
    };
    for (const auto& c : cases) {
        Built<UnitSkinTableData> b(c.row);
        ASSERT_TRUE(b.ok()) << c.row << ": " << b.reader.error();
        SCOPED_TRACE(c.row);
        EXPECT_EQ(b.row.m_nIDX, c.idx);
        EXPECT_EQ(b.row.m_nUnitTableID, c.unit);
        EXPECT_EQ(b.row.m_nNum, c.num);
        EXPECT_EQ(b.row.m_buyType, c.buy);
        EXPECT_EQ(b.row.m_nPrice, c.price);
        EXPECT_EQ(b.row.optionType, c.option);
        EXPECT_EQ(b.row.optionValue, c.optionValue);
        EXPECT_EQ(b.row.m_skinName, c.name);
    }
}

TEST(UnitSkinTableData, ShortRowsFail) {
    // Three columns lack the name; five columns have an option but lack the name in column 5.
    for (const char* text : {R"([1618, 2, 300])", R"([1618, 2, 300, 1, 1250])"}) {
        Built<UnitSkinTableData> b(text);
        EXPECT_FALSE(b.ok()) << text;
    }
}

// The price is multiplied by 100 minus the percentage, divided by 100 and cut, not rounded: 999 ×
// 67 = 66933, which gives 669.
TEST(UnitSkinTableData, SalePriceTakesThePercentOffInSinglePrecision) {
    const struct {
        int price, percent, expected;
    } cases[] = {
        {1000, 30, 700},
        {999, 33, 669},
        {1000, 0, 1000},
        {1000, 100, 0},
        {999, 1, 989},  // 98901 / 100, truncated
        {16777217, 0, 16777216},  // the price itself is a float: the last unit is lost
        {1000, 150, 1000},  // no percentage: no sale, not a negative price
    };
    for (const auto& c : cases) {
        Built<UnitSkinTableData> b("[1618, 2, " + std::to_string(c.price) + ", \"S\"]");
        ASSERT_TRUE(b.ok());
        SysOpConEvtData* none = nullptr;
        // Without an event the price comes back as the integer it is. Even 16777217 survives here,
        // while a sale of 0 percent takes it through float and gives 16777216.
        EXPECT_EQ(b.row.get_SalePrice(none), c.price);
        SysOpConEvtData sale;
        sale.conTp = ConType::SKIN_SALE;
        // Names the skin built above, so the event and the row belong together.
        sale.conIdx = 1618;
        sale.conVal = c.percent;
        EXPECT_EQ(b.row.get_SalePrice(&sale), c.expected) << c.price << " at " << c.percent << "%";
    }
}

// ---------------------------------------------------------------- growth rows

TEST(GrowTableData, ReadsFiveColumns) {
    Built<GrowTableData> b("[27, 3, 4, 5, 6]");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.row.growID, 27);
    EXPECT_EQ((std::array{b.row.CON, b.row.STR, b.row.DEX, b.row.INT}), (std::array{3, 4, 5, 6}));
    // The row has no hero column; the list starts empty.
    EXPECT_TRUE(b.row.heroList.empty());
    EXPECT_FALSE(Built<GrowTableData>("[27, 3, 4, 5]").ok());
}

TEST(UpgradeGrowTableData, UnpacksItsIdAndBecomesCumulativeOverItsGroup) {
    // job 1, hero 1, attack 3, upgrade 5
    Built<UpgradeGrowTableData> one("[437, 1, 2, 3, 4]");
    // 437 = 1 × 256 + 1 × 128 + 3 × 16 + 5. Without the upgrade number, 437 >> 4 = 27 is the same
    // packing as a unit's grow type.
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.row.jobType, JobType::Dealer);
    EXPECT_EQ(one.row.heroType, HeroType::APHero);
    EXPECT_EQ(one.row.attackType, AttackType::MiddleDealer);
    EXPECT_EQ(one.row.upgradeNum, 5);
    EXPECT_FALSE(Built<UpgradeGrowTableData>("[437, 1, 2, 3]").ok());

    // The loader's walk: a new group starts its totals at zero.
    std::vector<std::string> rows = {"[1, 10, 20, 30, 40]", "[2, 1, 2, 3, 4]", "[3, 5, 5, 5, 5]",
                                     "[17, 7, 7, 7, 7]", "[18, 1, 1, 1, 1]"};
    // Ids 1 to 3 share one group, and 17 and 18 differ from them in the attack type. Row 3 is 5 +
    // 1 + 10 = 16 in its first stat. Row 17 starts again at 7; without the reset it would be 23.
    std::vector<std::array<int32_t, 4>> expected = {
        {10, 20, 30, 40}, {11, 22, 33, 44}, {16, 27, 38, 49}, {7, 7, 7, 7}, {8, 8, 8, 8}};
    std::array<int32_t, 4> totals{};
    // Starting from Max, which no row here has, makes the first row open a group like any other.
    JobType job = JobType::Max;
    HeroType hero = HeroType::Max;
    AttackType attack = AttackType::Max;
    for (size_t i = 0; i < rows.size(); ++i) {
        Built<UpgradeGrowTableData> b(rows[i]);
        ASSERT_TRUE(b.ok());
        // The reset has to come before `add_PreData`, and the rows have to arrive sorted by group
        // and upgrade, because only the group of the row before is remembered.
        if (b.row.jobType != job || b.row.heroType != hero || b.row.attackType != attack) {
            job = b.row.jobType;
            hero = b.row.heroType;
            attack = b.row.attackType;
            totals = {};
        }
        // Works in both directions: the totals are added to the row, and the new sums are written
        // back into the totals for the next row.
        b.row.add_PreData(totals);
        EXPECT_EQ((std::array{b.row.CON, b.row.STR, b.row.DEX, b.row.INT}), expected[i]) << rows[i];
        EXPECT_EQ(totals, expected[i]);
    }
}

TEST(ExpTableData, StartAndProgressComeFromThePreviousLevel) {
    Built<ExpTableData> b("[2, 30, 300, 1000]");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.row.level, 2);
    EXPECT_EQ(b.row.maxActionPoint, 30);
    // The row itself holds the totals at which the level ends. The totals of the level before have
    // to be set first; they give the start and the span, here 300 - 100 = 200 for a unit and 1000
    // - 600 = 400 for a team.
    b.row.set_BeforeUnitExp(100);
    b.row.set_BeforeTeamExp(600);
    EXPECT_EQ(b.row.unitStartExp, 100);
    EXPECT_EQ(b.row.unitLvUpExp, 200);
    EXPECT_EQ(b.row.teamStartExp, 600);
    EXPECT_EQ(b.row.teamLvUpExp, 400);

    EXPECT_EQ(b.row.get_UnitExpPer(50), 0.f);
    EXPECT_EQ(b.row.get_UnitExpPer(100), 0.f);
    // (150 - 100) / 200 = 0.25. Below the start the share stays at 0, and above the end at 1.
    EXPECT_EQ(b.row.get_UnitExpPer(150), 0.25f);
    EXPECT_EQ(b.row.get_UnitExpPer(300), 1.f);
    EXPECT_EQ(b.row.get_UnitExpPer(5000), 1.f);
    EXPECT_EQ(b.row.get_TeamExpPer(700), 0.25f);
    EXPECT_EQ(b.row.get_TeamExpPer(100), 0.f);
    EXPECT_EQ(b.row.get_UnitCurrentExp(150), 50);
    // Unlike the share, the current experience is not limited: below the start of the level it
    // turns negative.
    EXPECT_EQ(b.row.get_UnitCurrentExp(50), -50);
    EXPECT_EQ(b.row.get_TeamCurrentExp(1000), 400);

    EXPECT_FALSE(Built<ExpTableData>("[2, 30, 300]").ok());
}

TEST(ExpTableData, ALevelWithoutSpanIsPassedOnceReached) {
    // Start and end are both 300, so the span is 0 and there is nothing to divide by. The share
    // then jumps from 0 to 1 once 300 is reached.
    Built<ExpTableData> b("[3, 30, 300, 1000]");
    b.row.set_BeforeUnitExp(300);
    EXPECT_EQ(b.row.get_UnitExpPer(299), 0.f);
    EXPECT_EQ(b.row.get_UnitExpPer(300), 1.f);
}

// Columns 4 and 5 may be left out, and the row still counts as read. They are found by position,
// so `rebirthStat` cannot be given without `opStat`.
TEST(UnitEvolutionTableData, OptionalStatColumnsHaveDefaults) {
    const struct {
        const char* row;
        int opStat, rebirthStat;
    } cases[] = {
        {"[3, 50, 2, 10000]", 50, 100},
        {"[3, 50, 2, 10000, 70]", 70, 100},
        {"[3, 50, 2, 10000, 70, 140]", 70, 140},
    };
    for (const auto& c : cases) {
        Built<UnitEvolutionTableData> b(c.row);
        ASSERT_TRUE(b.ok()) << c.row;
        EXPECT_EQ(b.row.evolutionNum, 3);
        EXPECT_EQ(b.row.needPieceNum, 50);
        EXPECT_EQ(b.row.unlockEquipment, EquipmentType::Ring);
        EXPECT_EQ(b.row.needGold, 10000);
        EXPECT_EQ(b.row.opStat, c.opStat) << c.row;
        EXPECT_EQ(b.row.rebirthStat, c.rebirthStat) << c.row;
    }
    // The gold in column 3 has no default, so a row without it fails.
    EXPECT_FALSE(Built<UnitEvolutionTableData>("[3, 50, 2]").ok());
}

TEST(TranscendTableData, TakesThePercentUnscaled) {
    Built<TranscendTableData> b("[2, 40, 50000, 5, 15]");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.row.TranscendCount, 2);
    EXPECT_EQ(b.row.NeedTranscendStone, 40);
    EXPECT_EQ(b.row.NeedGold, 50000);
    EXPECT_EQ(b.row.AddMaxLevel, 5);
    // Kept as 15, not as 0.15. Code that multiplies by it has to divide by 100 itself, unlike with
    // the battle point weights further down.
    EXPECT_EQ(b.row.AddStatPer, 15.f);
    EXPECT_FALSE(Built<TranscendTableData>("[2, 40, 50000, 5]").ok());
}

TEST(UnitPolishingTableData, MaskBitsNameTheStatsOfTheFollowingMaxima) {
    // The maxima follow in the order of the set bits and leave no gap for unset ones. Mask 5 has
    // bits 0 and 2, so 100 belongs to AD and 300 to AdDefence. Both lists run in parallel and have
    // to stay the same length.
    Built<UnitPolishingTableData> b("[27, 4, 5, 100, 300]");  // 0b101
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.growIDX, 27);
    EXPECT_EQ(b.row.starNum, 4);
    EXPECT_EQ(b.row.statTypeList, (std::vector<StatType>{StatType::AD, StatType::AdDefence}));
    EXPECT_EQ(b.row.optionMaxList, (std::vector<int32_t>{100, 300}));

    // Bit 14 is the last one read; bit 15 and above are ignored.
    Built<UnitPolishingTableData> high("[27, 4, " + std::to_string((1 << 14) | (1 << 15) | (1 << 20)) + ", 9]");
    // Three bits are set and one maximum follows. The row still reads, because the bits above 14
    // do not ask for a column.
    ASSERT_TRUE(high.ok()) << high.reader.error();
    EXPECT_EQ(high.row.statTypeList, (std::vector<StatType>{StatType::ReduceApDefence}));
    EXPECT_EQ(high.row.optionMaxList, (std::vector<int32_t>{9}));

    // With an empty mask the row may end right after it.
    Built<UnitPolishingTableData> none("[27, 4, 0]");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.row.statTypeList.empty());

    // One maximum per enabled stat must be there.
    EXPECT_FALSE(Built<UnitPolishingTableData>("[27, 4, 7, 1, 2]").ok());
    // The mask itself is required; leaving it out is not the same as 0.
    EXPECT_FALSE(Built<UnitPolishingTableData>("[27, 4]").ok());
}

TEST(BattlePointData, ScalesBothWeightsToHundredths) {
    // Columns 1 and 2 are skipped whatever they hold, here text. They still have to be there,
    // because the weights are read from columns 3 and 4.
    Built<BattlePointData> b(R"([17, "x", "y", 150, 5])");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.statType, StatType::MaxHp);
    EXPECT_EQ(b.row.multipleValue, 150.f / 100.f);
    EXPECT_EQ(b.row.perValue, 5.f / 100.f);
    EXPECT_FALSE(Built<BattlePointData>("[17, 0, 0, 150]").ok());
}

// ---------------------------------------------------------------- PartyCombieTableData

class PartyCombieTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stat names are static, so names left by another test are cleared first. Stats not
        // set here then have an empty name, which the last info case relies on.
        TextData::reset();
        TextData::StatTypeText.set(1, "Attack");
        TextData::StatTypeText.set(12, "Regen");
        TextData::StatTypeText.set(50, "Main skill");
    }
    void TearDown() override { TextData::reset(); }
};

TEST_F(PartyCombieTest, MainSkillBonusOverridesStatAndValue) {
    // Column 1 is the main skill bonus. As it is 2 and not 0, it decides both stat and value, and
    // the 1 and 10 in columns 2 and 3 have no effect.
    Built<PartyCombieTableData> b(R"([9, 2, 1, 10, 11, 12, 0, "Pair", "About"])");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.row.idx, 9);
    EXPECT_EQ(b.row.statType, StatType::MainSkLvUP);
    EXPECT_EQ(b.row.value, 2.f);
    EXPECT_EQ(b.row.aCombieUnit, (std::array<int32_t, 3>{11, 12, 0}));
    // A unit id of 0 marks an unused place and is not counted.
    EXPECT_EQ(b.row.combieUnitNum(), 2);
    EXPECT_EQ(b.row.CombieName, "Pair");
    EXPECT_EQ(b.row.CombieInfo, "About");

    // With no main skill bonus, columns 2 and 3 apply: stat 1, which is AD, and value 10.
    Built<PartyCombieTableData> trio(R"([10, 0, 1, 10, 11, 12, 13, "Trio", "About"])");
    ASSERT_TRUE(trio.ok());
    EXPECT_EQ(trio.row.statType, StatType::AD);
    EXPECT_EQ(trio.row.value, 10.f);
    EXPECT_EQ(trio.row.combieUnitNum(), 3);
    EXPECT_TRUE(trio.row.isPartyUnit(13));
    EXPECT_TRUE(trio.row.isPartyUnit(11));
    EXPECT_FALSE(trio.row.isPartyUnit(14));

    // Eight of nine columns; the description is missing.
    EXPECT_FALSE(Built<PartyCombieTableData>(R"([10, 0, 1, 10, 11, 12, 13, "Trio"])").ok());
}

TEST_F(PartyCombieTest, InfoShowsPercentExceptForFlatBonuses) {
    const struct {
        const char* row;
        const char* info;
    } cases[] = {
        {R"([1, 0, 1, 10, 11, 12, 0, "n", "i"])", "Attack 10%"},
        {R"([1, 0, 12, 5, 11, 12, 0, "n", "i"])", "Regen +5"},
        {R"([1, 3, 1, 10, 11, 12, 0, "n", "i"])", "Main skill +3"},
        {R"([1, 0, 7, 10, 11, 12, 0, "n", "i"])", " 10%"},  // a stat without a name
    };
    // Stat 12 and the main skill bonus are flat and are shown as "+5" and "+3"; the others get a
    // percent sign. The value is a float but appears without decimals. Stat 7 has no text, so only
    // the space before the number is left of its name.
    for (const auto& c : cases) {
        Built<PartyCombieTableData> b(c.row);
        ASSERT_TRUE(b.ok());
        EXPECT_EQ(b.row.getInfo(), c.info) << c.row;
    }
}
