/*
 * Pins down how a hero's stats are computed, using table rows small enough to work out by hand.
 * UnitStatsTest fills the shared TableDataManager before each test, then a UnitData is built from
 * plain numbers and reset_UnitData derives its stats. Growth, evolution and promotion build the
 * attributes and transcendence scales the result; skins, materials and alchemy options come on top
 * without touching the default attributes. Max HP, AD and the like follow from the final
 * attributes, and percentage effects act on those derived values. Values written through the
 * setters last until the next reset_UnitData, which starts over from the tables.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "data/rows/RowReader.h"
#include "player/heroes/UnitData.h"
#include "player/heroes/record/HeroRows.h"
#include "player/records/GuildBuffData.h"
#include "player/records/TeamSkillTree.h"

namespace {

using hero_rows::HeroTest;
using hero_rows::Load;
using hero_rows::LoadUnits;
using hero_rows::MaterialRow;
using hero_rows::RecipeRow;
using hero_rows::SkillRow;
using hero_rows::Unit;

constexpr int32_t kMainSkill = 1000;  // cool time 10 s
// 200 STR at 0.5 each with no INT gives AD 100, so a percentage bonus can be read straight from
// the result.
constexpr int32_t kStrong = 3;        // AD exactly 100
constexpr int32_t kNoMainSkill = 4;
constexpr int32_t kGrower = 5;        // grow type 18 (dealer, AD hero, short dealer)
constexpr int32_t kGrowType = 18;
// Evaluates to 288. Adding the grade gives the key of a promotion row, so the rows loaded in SetUp
// have keys 289 and 290.
constexpr int32_t kUpgradeKey = 1 * 256 + 0 * 128 + 2 * 16;  // promotion key of grow type 18, grade 0

// Each hero isolates one concern: id 1 has the plain 10/20/30/40 attributes and a main skill,
// kStrong has round AD, kNoMainSkill has no skill to take a delay from, and kGrower alone has a
// grow type with promotion rows. Expected numbers throughout the tests depend on these rows, so
// changing one means reworking them.
class UnitStatsTest : public HeroTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so the base set-up has to be called explicitly,
        // and before the tables below are loaded.
        HeroTest::SetUp();
        Unit one;
        one.skills = {kMainSkill, 0, 0, 0, 0, 0, 0};
        Unit strong;
        strong.id = kStrong;
        strong.str = 200;
        strong.intel = 0;
        strong.skills = {kMainSkill, 0, 0, 0, 0, 0, 0};
        Unit plain;
        plain.id = kNoMainSkill;
        Unit grower;
        grower.id = kGrower;
        grower.growType = kGrowType;
        LoadUnits({one, strong, plain, grower});
        Load(&TableDataManager::loadSkillTableData, JsonValue::array({SkillRow(kMainSkill, 0, 1, 0, 10)}));
        // Per-step growth of 4 for grow type 0 (nothing at level 1), 3 for grow type 18.
        Load(&TableDataManager::load_GrowTableData,
             JsonValue::array({JsonValue::array({0, 4, 4, 4, 4}), JsonValue::array({kGrowType, 3, 3, 3, 3})}));
        // Evolution steps: +50, or +100 once reborn; the next step needs 10 pieces.
        Load(&TableDataManager::load_UnitEvolutionTableData,
             JsonValue::array({JsonValue::array({1, 10, 0, 0, 50, 100}), JsonValue::array({2, 10, 0, 0, 60, 120})}));
        // The rows are increments that get summed: grade 2 is worth 5+1, 5+2, 5+3 and 5+4. There
        // is no row for grade 3, which a test below relies on.
        Load(&TableDataManager::load_UpgradeGrowTableData,
             JsonValue::array({JsonValue::array({kUpgradeKey + 1, 5, 5, 5, 5}),
                               JsonValue::array({kUpgradeKey + 2, 1, 2, 3, 4})}));
        // Only step 1 exists, worth 15 %. A hero at transcendence 2 therefore finds no row and
        // gains nothing.
        Load(&TableDataManager::load_TranscendTableData, JsonValue::array({JsonValue::array({1, 0, 0, 0, 15})}));
    }

    // A level-1 hero of grade 1 built from numbers, stats with no optional layer.
    static UnitData Hero(int32_t id, int32_t level = 1, int32_t evolution = 0, int32_t upgrade = 1,
                         int32_t transcend = 0) {
        // The constructor takes evolution before level and transcendence before upgrade, unlike
        // this helper's own parameters. All of them are integers, so a swapped pair would still
        // compile.
        UnitData u(id, evolution, level, transcend, upgrade, nullptr, 0, 0, 0, nullptr);
        u.reset_UnitData();
        return u;
    }
};

// With 10/20/30/40, max HP is 10×18 + 20 + 30 + 40×1.5 = 290, AD is 20×0.5 + 40×0.4 = 26 and AP is
// 20×0.4 + 40×0.5 = 28. Defaults equal the attributes because no skin, material or alchemy option
// is present.
TEST_F(UnitStatsTest, WorkedExampleFromTheFourAttributes) {
    const UnitData u = Hero(1);
    EXPECT_EQ(u.CON(), 10);
    EXPECT_EQ(u.STR(), 20);
    EXPECT_EQ(u.DEX(), 30);
    EXPECT_EQ(u.INT(), 40);
    EXPECT_EQ(u.defaultCon(), 10);
    EXPECT_EQ(u.defaultStr(), 20);
    EXPECT_EQ(u.defaultDex(), 30);
    EXPECT_EQ(u.defaultInt(), 40);
    EXPECT_EQ(u.maxHp(), 290);
    EXPECT_EQ(u.AD(), 26);
    EXPECT_EQ(u.AP(), 28);
    // Physical defence is 10×0.3 + 30×0.2 = 9; magic defence swaps CON for INT, 40×0.3 + 30×0.2 =
    // 18.
    EXPECT_EQ(u.AdDefence(), 9);
    EXPECT_EQ(u.ApDefence(), 18);
    // The defence reductions carry the same numbers as the avoid stats, as integers: STR×0.1 +
    // DEX×0.3 = 11 for physical, INT×0.1 + DEX×0.3 = 13 for magic.
    EXPECT_EQ(u.reduceAdDefence(), 11);
    EXPECT_FLOAT_EQ(u.adAvoid(), 11.f);
    EXPECT_EQ(u.reduceApDefence(), 13);
    EXPECT_FLOAT_EQ(u.apAvoid(), 13.f);
    EXPECT_FLOAT_EQ(u.cri(), 15.f);
    EXPECT_FLOAT_EQ(u.mainSkillDelay(), 10.f);
    EXPECT_FLOAT_EQ(u.attackSpeed(), 1000.f);
    EXPECT_FLOAT_EQ(u.moveSpeed(), 300.f);
    EXPECT_FLOAT_EQ(u.attackRange(), 5.f);
}

TEST_F(UnitStatsTest, DerivedStatFormulas) {
    struct Case {
        StatType type;
        int32_t con, str, dex, intel;
        int32_t value;
    };
    // Fractions are added first and truncated once at the end: Cri from 15/1/15 is 3.3, hence 3,
    // whereas truncating each term would give 2. Types with no attribute formula return 0, even
    // AttackSpeed, which a hero does have.
    const Case cases[] = {
        {StatType::MaxHp, 10, 20, 30, 40, 290},
        {StatType::Hp, 10, 20, 30, 40, 290},
        {StatType::AD, 0, 21, 0, 40, 26},          // 10.5 + 16
        {StatType::AP, 0, 21, 0, 41, 28},          // 8.4 + 20.5
        {StatType::AdDefence, 2, 0, 32, 0, 7},     // 0.6 + 6.4: the division is a float one
        {StatType::ApDefence, 0, 0, 32, 2, 7},
        {StatType::Cri, 0, 15, 1, 15, 3},          // 1.5 + 0.3 + 1.5
        {StatType::AdAvoid, 0, 15, 2, 0, 2},       // 1.5 + 0.6
        {StatType::ReduceAdDefence, 0, 15, 2, 0, 2},
        {StatType::ApAvoid, 0, 0, 2, 15, 2},
        {StatType::ReduceApDefence, 0, 0, 2, 15, 2},
        {StatType::MaxHp, 1, 0, 0, 1, 19},         // 18 + 1.5
        {StatType::AD, 0, -3, 0, 0, -1},           // toward zero
        {StatType::AttackSpeed, 10, 20, 30, 40, 0},
        {StatType::None, 10, 20, 30, 40, 0},
        {StatType::CriPer, 10, 20, 30, 40, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitData::get_UnitDataForStat(c.type, c.con, c.str, c.dex, c.intel), c.value)
            << "type " << static_cast<int>(c.type);
    }
}

TEST_F(UnitStatsTest, GrowthEvolutionPromotionAndTranscendence) {
    struct Case {
        const char* name;
        int32_t id, level, evolution, upgrade, transcend, rebirth;
        std::array<int32_t, 4> attributes;  // CON, STR, DEX, INT
    };
    // Growth is the per-step value × level / 5 in integers, so 4 at level 1 gives 0 and 3 at level
    // 4 gives 2. Level 0 in the grade rows keeps growth out of the promotion result. Evolution
    // uses the row of the current step alone: step 2 reborn adds 120, not 100 + 120.
    const Case cases[] = {
        {"growth 4 at level 1 truncates to 0", 1, 1, 0, 1, 0, 0, {10, 20, 30, 40}},
        {"growth 3 at level 4 adds 12 / 5", kGrower, 4, 0, 1, 0, 0, {12, 22, 32, 42}},
        {"evolution adds opStat", 1, 1, 1, 1, 0, 0, {60, 70, 80, 90}},
        {"a reborn hero adds rebirthStat", 1, 1, 2, 1, 0, 1, {130, 140, 150, 160}},
        {"grade 1 adds no promotion growth", kGrower, 0, 0, 1, 0, 0, {10, 20, 30, 40}},
        {"grade 2 adds the cumulative row", kGrower, 0, 0, 2, 0, 0, {16, 27, 38, 49}},
        {"no promotion row", kGrower, 0, 0, 3, 0, 0, {10, 20, 30, 40}},
        // 15 % of 60, 70, 80, 90, each truncated on its own.
        {"transcendence after evolution", 1, 1, 1, 1, 1, 0, {69, 80, 92, 103}},
        // After growth (+2) and promotion: 18, 29, 40, 51.
        {"transcendence after growth and promotion", kGrower, 4, 0, 2, 1, 0, {20, 33, 46, 58}},
        {"no transcend row", 1, 1, 0, 1, 2, 0, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        UnitData u(c.id, c.evolution, c.level, c.transcend, c.upgrade, nullptr, 0, 0, 0, nullptr);
        // The rebirth count is not among the constructor arguments used here, so it must be set
        // before the recompute that chooses between opStat and rebirthStat.
        u.m_RebirthCnt = c.rebirth;
        u.reset_UnitData();
        EXPECT_EQ((std::array<int32_t, 4>{u.CON(), u.STR(), u.DEX(), u.INT()}), c.attributes) << c.name;
        EXPECT_EQ((std::array<int32_t, 4>{u.defaultCon(), u.defaultStr(), u.defaultDex(), u.defaultInt()}),
                  c.attributes)
            << c.name;
        // Derived stats must come from the finished attributes, after transcendence, and not from
        // an intermediate layer.
        EXPECT_EQ(u.maxHp(), UnitData::get_UnitDataForStat(StatType::MaxHp, c.attributes[0], c.attributes[1],
                                                           c.attributes[2], c.attributes[3]))
            << c.name;
    }
}

TEST_F(UnitStatsTest, SkinsMaterialsAndAlchemyComeAfterTheDefaults) {
    // Skins of unit 1 after its default look: STR +7, a gold bonus, CON +5.
    UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(1);
    ASSERT_NE(row, nullptr);
    // The order of adding fixes the ownership bit: the default look holds position 0, so these
    // three skins answer to bits 1, 2 and 3.
    for (const JsonValue& skin : {JsonValue::array({17, 0, 0, 4, 7, "s1"}), JsonValue::array({18, 0, 0, 1, 500, "s2"}),
                                  JsonValue::array({19, 0, 0, 7, 5, "s3"})}) {
        RowReader r(skin, "UnitSkinTableData");
        row->addSkinData(UnitSkinTableData(r));
    }
    // Material 101 is worth 3 INT and fills the first slot of the grade 1 recipe, which the lowest
    // hex digit of the material value marks as set.
    Load(&TableDataManager::load_UpgradeUnitMatTableData, JsonValue::array({MaterialRow(101, 1, 0, 0, 0, 3)}));
    Load(&TableDataManager::load_UpgradeUnitMatRecipeTableData,
         JsonValue::array({RecipeRow(0, 1, {101, 0, 0, 0, 0, 0})}));

    struct Case {
        const char* name;
        int32_t skins;
        int32_t materials;
        std::array<int32_t, 4> attributes;
    };
    // Mask 0b101 includes bit 0 as well as the gold skin in bit 2, and still leaves all four
    // attributes alone.
    const Case cases[] = {
        {"skin 0 is never tested", 0b1, 0, {10, 20, 30, 40}},
        {"a gold skin changes no stat", 0b101, 0, {10, 20, 30, 40}},
        {"STR skin", 0b10, 0, {10, 27, 30, 40}},
        {"CON skin", 1 << 3, 0, {15, 20, 30, 40}},
        {"a set material", 0, 0x1, {10, 20, 30, 43}},
    };
    for (const Case& c : cases) {
        UnitData u(1, 0, 1, 0, 1, nullptr, 0, 0, c.materials, nullptr, 0, c.skins, {});
        u.reset_UnitData();
        EXPECT_EQ((std::array<int32_t, 4>{u.CON(), u.STR(), u.DEX(), u.INT()}), c.attributes) << c.name;
        // Skins and materials raise the current attributes only; the defaults keep the value
        // reached before those layers.
        EXPECT_EQ(u.defaultStr(), 20) << c.name;
        EXPECT_EQ(u.defaultInt(), 40) << c.name;
    }

    UnitData u = Hero(1);
    auto options = std::make_shared<std::vector<AlchemyOptionData>>(std::vector<AlchemyOptionData>{
        {AlchemyOption::MAN_ADD_DAMAGE, 12.7f}, {AlchemyOption::MAN_ADD_DAMAGE, 1.5f},
        {AlchemyOption::WOMAN_ADD_DEF, 3.f},    {AlchemyOption::DEX_UP, 10.f},
        {AlchemyOption::CON_UP, 2.9f},          {AlchemyOption::MAX, 50.f}});
    u.reset_AlchemyOptionList(options);
    // The hero shares the caller's list instead of copying it, so both pointers are the same.
    EXPECT_EQ(u.AlchemyOptionList().get(), options.get());
    EXPECT_EQ(u.ManAddDmg(), 0);  // placing the list recomputes nothing
    u.reset_UnitData();
    EXPECT_EQ(u.ManAddDmg(), 13);  // 12 + 1, each truncated
    EXPECT_EQ(u.WomanAddDef(), 3);
    EXPECT_EQ(u.DevilAddDmg(), 0);
    EXPECT_EQ(u.DEX(), 40);
    EXPECT_EQ(u.CON(), 12);
    EXPECT_EQ(u.defaultDex(), 30);
    // Alchemy attributes are added before the derived stats are computed: with CON 12 and DEX 40,
    // defence is 3.6 + 8 = 11.6, truncated to 11.
    EXPECT_EQ(u.AdDefence(), UnitData::get_UnitDataForStat(StatType::AdDefence, 12, 20, 40, 40));
    // Dropping the list takes effect at the next recompute, which rebuilds the bonuses from
    // nothing.
    u.reset_AlchemyOptionList(nullptr);
    u.reset_UnitData();
    EXPECT_EQ(u.ManAddDmg(), 0);
    EXPECT_EQ(u.DEX(), 30);
}

TEST_F(UnitStatsTest, PercentBonusesInSinglePrecision) {
    struct Case {
        std::vector<float> additions;
        int32_t ad;
    };
    // Additions to one stat are summed before being applied, so 10 + 10 behaves exactly like 20
    // and gives 119, not the 121 of two successive 10 % raises. An empty list leaves AD at 100.
    const Case cases[] = {
        {{20.f}, 119}, {{10.f, 10.f}, 119}, {{5.f}, 104}, {{10.f}, 110}, {{15.f}, 115}, {{50.f}, 150}, {{}, 100},
    };
    for (const Case& c : cases) {
        UnitData u = Hero(kStrong);
        ASSERT_EQ(u.AD(), 100);
        // The percentages are only collected here; reset_AddPerData then applies their sum to the
        // stat.
        for (float p : c.additions) u.set_AddPerData(StatType::AD, p);
        u.reset_AddPerData();
        EXPECT_EQ(u.AD(), c.ad) << c.additions.size() << " additions";
    }
    // Multiplying 120 by the single-precision reciprocal lands just under 1.2, so 100 AD becomes
    // 119.99999 and truncates to 119. Dividing by 100 instead would give 120 and change visible
    // stats.
    EXPECT_EQ((UnitData::PER100 + 20.f) * UnitData::DIV100, 1.1999999f);
    EXPECT_LT((UnitData::PER100 + 20.f) * UnitData::DIV100, 1.2f);
}

TEST_F(UnitStatsTest, TribePenaltyComesBeforeTheStagePowerUp) {
    const UnitData base = Hero(kStrong);  // HumanMale
    ASSERT_EQ(base.AD(), 100);
    ASSERT_EQ(base.AP(), 80);
    ASSERT_EQ(base.maxHp(), 410);

    struct Case {
        const char* name;
        TribeType tribe;
        bool powerUp;
        int32_t maxHp, ad, ap;
        float reduceCoolTime, mainSkillDelay;
    };
    // The required tribe must match exactly, so HumanFemale penalises this HumanMale hero as much
    // as Devil does. The penalty halves max HP, AD and AP and sets cool time reduction to -100,
    // making the delay (100 + 100) × 10 / 100 = 20. The power-up adds 15 % to AD and AP but not to
    // max HP: 50 becomes 57.5, then 57.
    const Case cases[] = {
        {"no requirement", TribeType::None, false, 410, 100, 80, 0.f, 10.f},
        {"own tribe", TribeType::HumanMale, false, 410, 100, 80, 0.f, 10.f},
        {"other tribe", TribeType::Devil, false, 205, 50, 40, -100.f, 20.f},
        {"power-up alone", TribeType::None, true, 410, 115, 92, 0.f, 10.f},
        {"penalty then power-up", TribeType::HumanFemale, true, 205, 57, 46, -100.f, 20.f},
    };
    for (const Case& c : cases) {
        UnitData u = Hero(kStrong);
        u.reset_UnitData(false, false, false, c.tribe, nullptr, nullptr, c.powerUp);
        EXPECT_EQ(u.maxHp(), c.maxHp) << c.name;
        EXPECT_EQ(u.AD(), c.ad) << c.name;
        EXPECT_EQ(u.AP(), c.ap) << c.name;
        EXPECT_FLOAT_EQ(u.reduceCoolTime(), c.reduceCoolTime) << c.name;
        EXPECT_FLOAT_EQ(u.mainSkillDelay(), c.mainSkillDelay) << c.name;
        // Neither effect reaches the defences.
        EXPECT_EQ(u.AdDefence(), base.AdDefence()) << c.name;
    }
}

// Guild and team values for the same event type are added into one percentage, 10 + 5. The gold
// buff is there to show that an unrelated event type leaves the stats alone.
TEST_F(UnitStatsTest, StageEventBuffsFromGuildAndTeamSkills) {
    GuildBuffData guild;
    guild.add_TotalBuff(StageEventType::AD, 10.f);
    guild.add_TotalBuff(StageEventType::StageGold, 30.f);
    TeamSkillTree team;
    team.set_TeamSkillValue(StageEventType::AD, 5);
    UnitData u = Hero(kStrong);
    u.reset_UnitData(false, false, false, TribeType::None, &guild, &team, false);
    EXPECT_EQ(u.AD(), 115);  // one factor of (100 + 15) %
    EXPECT_EQ(u.AP(), 80);
    // This shorter overload takes the guild and team directly. AD falls to 110 because the
    // recompute starts again from 100 and a null team adds nothing.
    u.reset_UnitData(false, false, &guild, nullptr);
    EXPECT_EQ(u.AD(), 110);
}

TEST_F(UnitStatsTest, StatAccessorsByType) {
    UnitData u = Hero(1);
    u.m_aSkillLevel = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7});
    // SkillLevel1 reads the first element of the list, SkillLevel6 the sixth. A list that is too
    // short, or no list at all, reads as 0.
    EXPECT_EQ(u.get_UnitData(StatType::SkillLevel6), 6.f);
    EXPECT_EQ(u.get_UnitData(StatType::SkillLevel1), 1.f);
    u.m_aSkillLevel->resize(3);
    EXPECT_EQ(u.get_UnitData(StatType::SkillLevel4), 0.f);
    u.m_aSkillLevel.reset();
    EXPECT_EQ(u.get_UnitData(StatType::SkillLevel1), 0.f);

    // Types that are stored and read back, and types stored but read as 0.
    const StatType readBack[] = {StatType::AD,          StatType::AP,          StatType::AdDefence,
                                 StatType::ApDefence,   StatType::AttackSpeed, StatType::Cri,
                                 StatType::Reflect,     StatType::AdAvoid,     StatType::ApAvoid,
                                 StatType::RegenHp,     StatType::LifeSteal,   StatType::ReduceAdDefence,
                                 StatType::ReduceApDefence, StatType::MaxHp,   StatType::CounterDamageUp,
                                 StatType::ReversCounterDamageUp, StatType::CounterReduceDamage,
                                 StatType::ReversCounterReduceDamage};
    // The loop leaves 37 in every listed stat, and the max HP check further down depends on that.
    for (StatType t : readBack) {
        u.set_UnitStatData(t, 37.f);
        EXPECT_EQ(u.get_UnitData(t), 37.f) << static_cast<int>(t);
    }
    // MoveSpeed and CriPer have to be read through their own accessors; the lookup by type answers
    // 0 even after a successful write.
    u.set_UnitStatData(StatType::MoveSpeed, 250.f);
    EXPECT_EQ(u.moveSpeed(), 250.f);
    EXPECT_EQ(u.get_UnitData(StatType::MoveSpeed), 0.f);
    u.set_UnitStatData(StatType::CriPer, 4.5f);
    EXPECT_EQ(u.criPer(), 4.5f);
    EXPECT_EQ(u.get_UnitData(StatType::CriPer), 0.f);
    u.set_UnitStatData(StatType::StunUnitAdDmg, 8.9f);
    EXPECT_EQ(u.stunUnitAddDmg(), 8);
    u.set_UnitStatData(StatType::BleedingAddReduceDef, 3.7f);
    EXPECT_EQ(u.BleedingAddReduceDef(), 3);
    // The tribe damage bonus is filled from the alchemy list during a recompute, not through this
    // setter.
    u.set_UnitStatData(StatType::ManAddDmg, 50.f);  // ignored
    EXPECT_EQ(u.ManAddDmg(), 0);

    // Int stats take the value truncated toward zero.
    u.set_UnitStatData(StatType::AD, -1.7f);
    EXPECT_EQ(u.AD(), -1);
    u.set_UnitStatData(StatType::AD, 2.9f);
    EXPECT_EQ(u.AD(), 2);
    // Attack delay follows attack speed as 1000 / speed, so 2000 halves it to 0.5 s.
    u.set_UnitStatData(StatType::AttackSpeed, 2000.f);
    EXPECT_FLOAT_EQ(u.attackDelay(), 0.5f);

    u.set_UnitStatDirect(StatType::AP, 66.6f);
    EXPECT_EQ(u.AP(), 66);
    // The direct setter accepts AP but leaves max HP untouched, so the 37 from the loop above
    // remains.
    u.set_UnitStatDirect(StatType::MaxHp, 5.f);
    EXPECT_EQ(u.maxHp(), 37);

    // The snapshot must reflect the values written by hand, such as AP 66, and not freshly
    // computed ones.
    const UnitStatData snap = u.get_UnitStatData();
    EXPECT_EQ(snap.m_nMaxHp, u.maxHp());
    EXPECT_EQ(snap.m_nAD, u.AD());
    EXPECT_EQ(snap.m_nAP, 66);
    EXPECT_EQ(snap.m_nAdDefence, u.AdDefence());
    EXPECT_EQ(snap.m_nApDefence, u.ApDefence());
    EXPECT_EQ(snap.m_fAdAvoid, u.adAvoid());
    EXPECT_EQ(snap.m_fApAvoid, u.apAvoid());
    EXPECT_EQ(snap.m_fCri, u.cri());
}

TEST_F(UnitStatsTest, CoolTimeReductionMovesTheMainSkillDelay) {
    UnitData u = Hero(1);
    // Setting the reduction also recomputes the delay from the skill's cool time: (100 - 20) × 10
    // / 100 = 8.
    u.set_UnitStatData(StatType::ReduceCoolTime, 20.f);
    EXPECT_FLOAT_EQ(u.mainSkillDelay(), 8.f);
    UnitData plain = Hero(kNoMainSkill);
    EXPECT_FLOAT_EQ(plain.mainSkillDelay(), 10.f);
    // The delay is set to 4 first so that a recompute would show. Without a main skill the
    // reduction is stored but the delay stays as it was.
    plain.set_UnitStatData(StatType::MainSkillDelay, 4.f);
    plain.set_UnitStatData(StatType::ReduceCoolTime, 20.f);
    EXPECT_FLOAT_EQ(plain.mainSkillDelay(), 4.f);
    EXPECT_FLOAT_EQ(plain.reduceCoolTime(), 20.f);
}

TEST_F(UnitStatsTest, RecomputingStartsFromScratch) {
    // Evolution 1 and transcendence 1 are included so that a layer applied twice by repeated
    // recomputing would show up in the snapshot.
    UnitData u = Hero(kStrong, 1, 1, 1, 1);
    const UnitStatData first = u.get_UnitStatData();
    u.set_UnitStatData(StatType::ReduceCoolTime, 30.f);
    u.set_UnitStatData(StatType::LifeSteal, 5.f);
    u.set_UnitStatData(StatType::CriPer, 5.f);
    // Leaves the hero halved, powered up and with a cool time reduction of -100; the plain
    // recompute that follows has to clear all of that along with the hand-written stats.
    u.reset_UnitData(false, false, false, TribeType::Devil, nullptr, nullptr, true);
    u.reset_UnitData();
    const UnitStatData again = u.get_UnitStatData();
    EXPECT_EQ(again.m_nMaxHp, first.m_nMaxHp);
    EXPECT_EQ(again.m_nAD, first.m_nAD);
    EXPECT_EQ(again.m_nAP, first.m_nAP);
    EXPECT_EQ(again.m_fCri, first.m_fCri);
    EXPECT_EQ(u.reduceCoolTime(), 0.f);
    EXPECT_EQ(u.lifeSteal(), 0.f);
    EXPECT_EQ(u.criPer(), 0.f);
    EXPECT_FLOAT_EQ(u.mainSkillDelay(), 10.f);
}

TEST_F(UnitStatsTest, GrowthActionFlag) {
    Load(&TableDataManager::load_UpgradeUnitMatTableData,
         [] {
             JsonValue mats = JsonValue::array();
             for (int32_t id = 101; id <= 106; ++id) mats.push_back(MaterialRow(id, 1, 0, 0, 0, 0));
             return mats;
         }());
    // Grade 4 gets a full recipe on purpose: its case below then fails because of the grade limit
    // and not for want of a recipe. Grade 0 has none.
    Load(&TableDataManager::load_UpgradeUnitMatRecipeTableData,
         JsonValue::array({RecipeRow(0, 1, {101, 102, 103, 104, 105, 106}),
                           RecipeRow(0, 3, {101, 102, 103, 104, 105, 106}),
                           RecipeRow(0, 4, {101, 102, 103, 104, 105, 106})}));
    ASSERT_EQ(DefineClass::MAX_UNIT_UPGRADE_NUM, 4);  // the recipes' highest grade
    struct Case {
        const char* name;
        int32_t upgrade;
        int32_t materialBits;
        bool ready;
    };
    // Each hex digit stands for one of the six material slots, so 0x111111 is a complete set and
    // 0x011111 lacks the sixth.
    const Case cases[] = {
        {"grade 0, nothing ready", 0, 0, false},
        {"every material set", 1, 0x111111, true},
        {"grade 3, every material set", 3, 0x111111, true},
        {"one material missing", 1, 0x011111, false},
        {"highest grade, every material set", 4, 0x111111, false},
    };
    for (const Case& c : cases) {
        UnitData u(1, 0, 1, 0, c.upgrade, nullptr, 0, 0, c.materialBits, nullptr, 0, 0, {});
        // check_ActiveAction works out the flag and also stores it, so it must run before
        // bActiveAction is read.
        EXPECT_EQ(u.check_ActiveAction(), c.ready) << c.name;
        EXPECT_EQ(u.bActiveAction(), c.ready) << c.name;
    }
}

}  // namespace
