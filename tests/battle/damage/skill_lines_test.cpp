// Skill commands and effect lines over skill rows made for each case.
#include "HitFixture.h"

#include <climits>

#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/UnitAttackData.h"
#include "data/DefineClass.h"
#include "test_support/SkillUnits.h"

namespace {

using Type = DamageData::DamageType;

// Combines flags into one mask for the row's damageType, so that a row can scale from several
// sources at once. An empty list gives 0.
constexpr int32_t Flags(std::initializer_list<SkillDamageType> flags) {
    int32_t v = 0;
    for (SkillDamageType f : flags) v |= static_cast<int32_t>(f);
    return v;
}

// Fixture for the numbers inside a skill line. Building a UnitSkillCmdData is the action under
// test: its constructor works out damage records, shields and position and writes the amounts into
// the shared lines. That is why many tests make a command, never use it again and then read the
// list.
class SkillLinesTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        caster = MakeUnit({TeamType::Hero});
        // AD and AP differ so that a percentage taken from the wrong stat shows: 10 % is 20 of one
        // and 30 of the other.
        Stat(caster, StatType::AD, 200.f);
        Stat(caster, StatType::AP, 300.f);
    }

    // A skill row: damage value, flags and command; values as stored; no level growth.
    SkillTableData& Row(int32_t id, int32_t skillDamage, int32_t flags, SkillCommandType cmd = SkillCommandType::Damage,
                        std::array<float, 3> values = {0.f, 0.f, 0.f}, int32_t maxLv = 5) {
        // The blank start clears leftovers from an earlier row with the same id. The row must be
        // stored before a command reads it.
        SkillTableData row = SkillUnits::BlankRow(id);
        row.skillDamage = skillDamage;
        row.damageType = static_cast<SkillDamageType>(flags);
        row.cmdType = cmd;
        row.aValues = values;
        row.maxSkillLv = maxLv;
        return TableDataManager::instance().Dic_SkillTable.set(id, row);
    }

    // The list holds copies of the lines passed in, so results have to be read from the list and
    // not from the originals.
    static UnitSkillDataListPtr Lines(std::initializer_list<UnitSkillData> lines) {
        return std::make_shared<UnitSkillDataList>(lines);
    }

    // The first unit the fixture makes, so records[0] is its record.
    ComponentController* caster = nullptr;
};

// A row with power 0 gives a caster's line no damage record, but a command without a caster
// creates one. What exists afterwards therefore depends on who used the lines first.
TEST_F(SkillLinesTest, ACasterGetsNoRecordFromARowWithoutDamageButNoCasterAlwaysDoes) {
    Row(10, 0, Flags({SkillDamageType::ADFixed}));
    auto lines = Lines({UnitSkillData(10, 1)});
    UnitSkillCmdData withCaster(caster, lines, nullptr, false, false, 0);
    EXPECT_EQ((*lines)[0].damageData(), nullptr);

    // The same lines now get a record with no attacker behind it. Its type is True and its
    // avoidance figure is huge, as no unit's stats are there to supply one.
    UnitSkillCmdData trap(nullptr, lines, nullptr, false, false, 0);
    const auto& rec = (*lines)[0].damageData();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->damageType, Type::True);
    EXPECT_EQ(rec->attaker(), nullptr);
    EXPECT_EQ(rec->AD, 0);  // power 0 from a base of 1
    EXPECT_FLOAT_EQ(rec->subDamageData().adAvoidPer, 99999.f);

    // A later caster use keeps the record that was there.
    UnitSkillCmdData again(caster, lines, nullptr, false, false, 0);
    EXPECT_EQ((*lines)[0].damageData(), rec);
    EXPECT_EQ(rec->damageType, Type::True);
}

// A main-up row replaces what the line deals, even when the line's own row has no damage and would
// give no record.
TEST_F(SkillLinesTest, AMainUpRowGivesAFreshRecordOfItsOwnAmountsOnEveryUse) {
    Row(20, 0, Flags({SkillDamageType::ADFixed}));
    // Both fixed flags are set, so the power of 40 counts once as AD and once as AP.
    Row(21, 40, Flags({SkillDamageType::ADFixed, SkillDamageType::APFixed}));
    auto lines = Lines({UnitSkillData(20, 1)});
    (*lines)[0].setMainUpData(21, 0);
    EXPECT_EQ((*lines)[0].skillLv(), 1);  // raised to 1
    // Two uses guard against adding up: the second must give 40 again, not 80.
    for (int use = 0; use < 2; ++use) {
        UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
        const auto& rec = (*lines)[0].damageData();
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->AD, 40) << use;
        EXPECT_EQ(rec->AP, 40) << use;
        EXPECT_EQ(rec->attaker(), caster);
        EXPECT_EQ(rec->damageType, Type::Normal);
    }
    // Once a main-up row is set, the line reports that row's id.
    EXPECT_EQ((*lines)[0].tableID(), 21);

    // A main-up row flagged only by max HP adds no AD but sets the type.
    Row(22, 30, Flags({SkillDamageType::ADPer}));
    // The main-up row's 50 must not be added to AD, because its flag names the receiver's maximum
    // HP and not a stat of the caster.
    Row(23, 50, Flags({SkillDamageType::TargetMaxHpPer}));
    auto other = Lines({UnitSkillData(22, 0)});
    (*other)[0].setMainUpData(23, 1);
    UnitSkillCmdData cmd(caster, other, nullptr, false, false, 0);
    EXPECT_EQ((*other)[0].damageData()->AD, 60);  // 30 % of 200 from the own row at level 1
    EXPECT_EQ((*other)[0].damageData()->damageType, Type::TargetMaxHpPer);
}

// A record has one damage type, so when flags disagree one of them has to win: a share of maximum
// HP beats a share of current HP, and either beats a plain stat percentage.
TEST_F(SkillLinesTest, PercentageFlagsSetTheTypeTheLaterRuleWinning) {
    Row(30, 10, Flags({SkillDamageType::ADPer, SkillDamageType::ADTargetHpPer}));
    Row(31, 10, Flags({SkillDamageType::TargetMaxHpPer, SkillDamageType::APTargetHpPer}));
    // The flag here is a plain fixed amount; it is the HpPerDmg kind that turns the record into a
    // share of current HP.
    Row(32, 10, Flags({SkillDamageType::APFixed}), SkillCommandType::HpPerDmg);
    auto lines = Lines({UnitSkillData(30, 0), UnitSkillData(31, 0), UnitSkillData(32, 0)});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    EXPECT_EQ((*lines)[0].damageData()->AD, 20);  // ceil(200 × 10 × 0.01)
    EXPECT_EQ((*lines)[0].damageData()->damageType, Type::TargetHpPer);
    EXPECT_EQ((*lines)[1].damageData()->AD, 10);  // the power as a percentage
    EXPECT_EQ((*lines)[1].damageData()->AP, 10);
    EXPECT_EQ((*lines)[1].damageData()->damageType, Type::TargetMaxHpPer);
    EXPECT_EQ((*lines)[2].damageData()->AP, 10);
    EXPECT_EQ((*lines)[2].damageData()->damageType, Type::TargetHpPer);
}

// A stored charge replaces the line's own power, and it is spent when the command is built, before
// any hit.
TEST_F(SkillLinesTest, ChargedMagicSpendsTheWholeChargeAndOnlyAChargeOfOneOrMore) {
    Row(40, 10, Flags({SkillDamageType::APFixed}), SkillCommandType::ChargeMagicDmg);
    caster->add_Component(ComponentType::APChargeComponent, std::make_unique<APChargeComponent>(caster, 100));
    auto lines = Lines({UnitSkillData(40, 0)});
    // With no charge stored the line keeps its normal 10 and is not marked as a charge hit.
    UnitSkillCmdData empty(caster, lines, nullptr, false, false, 0);
    EXPECT_EQ((*lines)[0].damageData()->AP, 10);
    EXPECT_FALSE((*lines)[0].damageData()->bNoCharge);

    caster->add_ApChargeDmg(500);
    // Both switches are passed as true, yet the record must end with blind and normal attack
    // cleared, as a charge hit carries neither.
    UnitSkillCmdData full(caster, lines, nullptr, true, true, 0);
    const auto& rec = (*lines)[0].damageData();
    // 500 and not 510: the row's power is not added to the charge.
    EXPECT_EQ(rec->AP, 500);
    EXPECT_EQ(rec->AD, 0);
    EXPECT_TRUE(rec->bNoCharge);
    EXPECT_FALSE(rec->bBlind);
    EXPECT_FALSE(rec->bNormalAttack);
    // The whole charge is gone, so a second command would fall back to the row's power.
    EXPECT_EQ(caster->get_ApChargeDmg(), 0);
}

// Where a shield finds its amount depends on the kind. The plain shields read the first value,
// while Aggressive_AllDmgShild reads the second and uses the first as its duration.
TEST_F(SkillLinesTest, ShieldAmountsAndDurations) {
    Row(50, 0, 0, SkillCommandType::AD_Shild, {300.f, 1.f, 0.f});
    Row(51, 0, 0, SkillCommandType::AP_Shild, {300.f, 0.f, 0.f});
    Row(52, 0, 0, SkillCommandType::Aggressive_AllDmgShild, {4.f, 700.f, 0.f});
    Row(53, 0, 0, SkillCommandType::AllDmg_Shild, {800.f, 0.f, 0.f});
    auto lines = Lines({UnitSkillData(50, 0), UnitSkillData(51, 0), UnitSkillData(52, 0), UnitSkillData(53, 0)});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    // Row 50 has the same 300 as row 51 but a second value of 1, and its shield comes out as the
    // largest int instead.
    EXPECT_EQ((*lines)[0].shildDamage(), INT_MAX);
    EXPECT_EQ((*lines)[1].shildDamage(), 300);
    EXPECT_EQ((*lines)[2].shildDamage(), 700);
    EXPECT_FLOAT_EQ((*lines)[2].timeValue(), 4.f);
    EXPECT_EQ((*lines)[3].shildDamage(), 800);
}

// get_Damage matches the mask against single flags, so a row with two flags gives 0 although its
// record holds an amount.
TEST_F(SkillLinesTest, GetDamageReadsOnlyASingleFlag) {
    Row(60, 10, Flags({SkillDamageType::ADPer, SkillDamageType::APPer}), SkillCommandType::Heal);
    Row(61, 10, Flags({SkillDamageType::APFixed}), SkillCommandType::Heal);
    auto lines = Lines({UnitSkillData(60, 0), UnitSkillData(61, 0)});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    EXPECT_GT((*lines)[0].damageData()->AD, 0);
    EXPECT_EQ((*lines)[0].get_Damage(), 0);
    EXPECT_EQ((*lines)[1].get_Damage(), 10);
    EXPECT_TRUE((*lines)[1].isDmgHeal());
}

// An unknown row id must not break a command: the line stays without a record, reports the kind
// Not and never hits.
TEST_F(SkillLinesTest, AMissingRowIsSkipped) {
    auto lines = Lines({UnitSkillData(99999, 1)});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    EXPECT_EQ((*lines)[0].damageData(), nullptr);
    EXPECT_EQ((*lines)[0].cmdType(), SkillCommandType::Not);
    EXPECT_FALSE((*lines)[0].checkSkillHit(1));
    caster->set_Damage(&(*lines)[0]);  // nothing to apply
    EXPECT_EQ(Lost(caster), 0);
}

// Tables 6, 46 and 901 fill one skill store: the rows of a later one may move those a line
// already reads.
TEST_F(SkillLinesTest, ALineReadsItsRowsWhereTheyAreAfterLaterRowsMoveThem) {
    Row(30, 5, Flags({SkillDamageType::ADFixed}), SkillCommandType::HpPerDmg);
    Row(31, 7, Flags({SkillDamageType::APFixed}));
    // One plain line and one with a main-up row, to cover both lookups.
    UnitSkillData own(30, 1);
    UnitSkillData up(30, 1);
    up.setMainUpData(31, 1);
    const SkillTableData* before = TableDataManager::instance().get_SkillTableData(30);
    // Adding 4096 rows makes the store grow and reallocate, which changes the address of row 30.
    for (int32_t id = 100000; id < 104096; ++id) Row(id, 0, 0);
    const SkillTableData* row30 = TableDataManager::instance().get_SkillTableData(30);
    ASSERT_NE(row30, before) << "the store did not move; the case shows nothing";
    // Comparing addresses shows that the line finds its row by id at the time of the call. A
    // pointer kept from construction would still be the old one.
    EXPECT_EQ(own.skilTable(), row30);
    EXPECT_EQ(own.tableData(), row30);
    // skilTable stays with the line's own row, while tableData follows the main-up row. The kind
    // follows the main-up row too.
    EXPECT_EQ(up.skilTable(), row30);
    EXPECT_EQ(up.tableData(), TableDataManager::instance().get_SkillTableData(31));
    EXPECT_EQ(own.cmdType(), SkillCommandType::HpPerDmg);
    EXPECT_EQ(up.cmdType(), SkillCommandType::Damage);
    EXPECT_TRUE(own.checkSkillHit(1));
}

// The gap is the receiver's level minus the line's rating. It is rounded up to the next row of the
// table, so a gap of 11 uses the row for 15, and a roll hits when it is not above the chance.
TEST_F(SkillLinesTest, TheHitRollFollowsTheLevelGapTable) {
    Row(70, 10, Flags({SkillDamageType::ADFixed}));
    auto lines = Lines({UnitSkillData(70, 5)});  // level 5 of 5: rating 100
    // Without a caster no hero level can raise the rating, so it stays at 100.
    UnitSkillCmdData cmd(nullptr, lines, nullptr, false, false, 0);
    const UnitSkillData& line = (*lines)[0];
    // The rolls come in pairs on either side of a chance: at 73 % a roll of 73 hits and 74 misses.
    struct Case {
        int32_t level;
        double roll;  // negative: no draw expected
        bool hits;
    } cases[] = {
        {100, -1, true}, {90, -1, true},                   // at or below the rating
        {101, 97, true}, {101, 98, false},                 // 97 %
        {111, 73, true}, {111, 74, false},                 // the 15 row: 73 %
        {150, 1, false},                                   // the 50 row: 0 %
        {151, -1, false},                                  // beyond the table
    };
    for (const Case& c : cases) {
        // Drops any scripted roll left from the case before, so it cannot be drawn here.
        eng::Random::instance().ClearScript();
        const int64_t draws = eng::Random::instance().drawCount();
        if (c.roll >= 0) Roll({c.roll});
        EXPECT_EQ(line.checkSkillHit(c.level), c.hits) << c.level << " r=" << c.roll;
        // Certain hits and certain misses must not draw, since an extra draw would shift the
        // random numbers of everything after it.
        EXPECT_EQ(eng::Random::instance().drawCount() - draws, c.roll >= 0 ? 1 : 0) << c.level;
    }
    // Below the maximum level the rating drops.
    auto low = Lines({UnitSkillData(70, 4)});
    // At level 4 of 5 the rating is below 100, so a receiver of level 100 that was hit without a
    // roll at full level now needs one, and 98 fails it.
    UnitSkillCmdData lowCmd(nullptr, low, nullptr, false, false, 0);
    Roll({98});
    EXPECT_FALSE((*low)[0].checkSkillHit(100));
}

// A caster's hero level above 100 takes the place of 100 as the rating, provided the skill is at
// its maximum level.
TEST_F(SkillLinesTest, AMaxLevelCastersHeroLevelAbove100RaisesTheRating) {
    Row(71, 10, Flags({SkillDamageType::ADFixed}));
    // Has to be set before the command is built, as that is when the line takes over its caster's
    // figures.
    records[0]->m_nLevel = 120;  // the caster's record
    auto lines = Lines({UnitSkillData(71, 5)});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    const int64_t draws = eng::Random::instance().drawCount();
    // Level 120 against a rating of 120 leaves no gap, so no roll is drawn. Level 121 leaves a gap
    // of 1 with a chance of 97 %, so 98 misses.
    EXPECT_TRUE((*lines)[0].checkSkillHit(120));
    EXPECT_EQ(eng::Random::instance().drawCount(), draws);
    Roll({98});
    EXPECT_FALSE((*lines)[0].checkSkillHit(121));
}

// Walks through the sources of a skill's position: the target, a spawn anchor, a point ahead of
// the caster, and the origin.
TEST_F(SkillLinesTest, PositionsByKindWithAndWithoutTarget) {
    caster->m_transform->setPosition({10.f, 0.f, 0.f});
    AttackData* atk = caster->m_pObj->AddComponent<AttackData>();
    atk->atk_spawnPosType = int32_t(PosType::TargetPos);
    // The hit count comes from the attack's frame list, so three frames give a maxAtkCnt of 3.
    atk->m_pNNumAtk = &atk->m_NNum;
    atk->m_NNum.attackFrame = {3.f, 6.f, 9.f};
    atk->damageEffect = "Bow";
    Row(80, 10, Flags({SkillDamageType::ADFixed}));
    auto lines = Lines({UnitSkillData(80, 0)});

    UnitSkillCmdData noTarget(caster, lines, atk, true, false, 2);
    // Without a target the skill lands 30 ahead of the caster along +z, starting from its x of 10.
    EXPECT_EQ(noTarget.skillPos(), eng::Vector3(10.f, 0.f, 30.f));
    EXPECT_EQ(noTarget.oriPos(), noTarget.skillPos());
    EXPECT_EQ(noTarget.skillPosType(), PosType::TargetPos);
    EXPECT_EQ((*lines)[0].damageData()->maxAtkCnt, 3);
    EXPECT_EQ((*lines)[0].damageData()->effectType, "Bow");

    ComponentController* enemy = MakeUnit({TeamType::Monster, TribeType::None, 1000, 0, MonGroupType::Normal,
                                           UNIT_OWNER::Player, {0.f, 0.f, 50.f}});
    caster->aiComponent()->m_targetUnitCon = enemy;
    UnitSkillCmdData withTarget(caster, lines, atk, true, false, 0);
    EXPECT_EQ(withTarget.skillPos(), eng::Vector3(0.f, 0.f, 50.f));
    withTarget.setSkillPos({1.f, 2.f, 3.f});
    EXPECT_EQ(withTarget.skillPos(), eng::Vector3(1.f, 2.f, 3.f));
    // Moving the skill afterwards changes skillPos alone; oriPos keeps the place worked out at the
    // start.
    EXPECT_EQ(withTarget.oriPos(), eng::Vector3(0.f, 0.f, 50.f));

    // Other kinds stand at the spawn anchor; without one they keep the position ahead.
    atk->atk_spawnPosType = int32_t(PosType::MyPos);
    // The anchor is a child of the caster, so its local (0, 5, 0) becomes (10, 5, 0) in the world.
    eng::Object* anchor = eng::Object::Create("Anchor", caster->m_pObj);
    anchor->transform().setLocalPosition({0.f, 5.f, 0.f});
    atk->atk_spwanPos = &anchor->transform();
    EXPECT_EQ(UnitSkillCmdData(caster, lines, atk, true, false, 0).skillPos(), eng::Vector3(10.f, 5.f, 0.f));
    atk->atk_spwanPos = nullptr;
    // The target is removed too, so the expected point ahead cannot be confused with the enemy's
    // position.
    caster->aiComponent()->m_targetUnitCon = nullptr;
    EXPECT_EQ(UnitSkillCmdData(caster, lines, atk, true, false, 0).skillPos(), eng::Vector3(10.f, 0.f, 30.f));
    // No attack data: the origin.
    EXPECT_EQ(UnitSkillCmdData(caster, lines, nullptr, false, false, 0).skillPos(), eng::Vector3::zero());
}

// The count is the first value of the chain row, and a command without a chain line has 0. List
// order decides: ChainHeal with 7 stands before Chain_Damage with 4.
TEST_F(SkillLinesTest, TheBoundCountComesFromTheFirstChainLine) {
    Row(90, 10, Flags({SkillDamageType::ADFixed}));
    Row(91, 10, Flags({SkillDamageType::ADFixed}), SkillCommandType::Chain_Damage, {4.f, 0.f, 0.f});
    Row(92, 10, Flags({SkillDamageType::ADFixed}), SkillCommandType::ChainHeal, {7.f, 0.f, 0.f});
    EXPECT_EQ(UnitSkillCmdData(caster, Lines({UnitSkillData(90, 0)}), nullptr, false, false, 0).get_BoundCount(), 0);
    EXPECT_EQ(UnitSkillCmdData(caster, Lines({UnitSkillData(90, 0), UnitSkillData(92, 0), UnitSkillData(91, 0)}),
                               nullptr, false, false, 0)
                  .get_BoundCount(),
              7);
}

// Commands made from the same list share it, so a later use also changes the amounts an earlier
// command sees.
TEST_F(SkillLinesTest, EveryUseRecomputesTheSharedLinesInPlace) {
    Row(100, 50, Flags({SkillDamageType::ADPer}));
    auto lines = Lines({UnitSkillData(100, 0)});
    UnitSkillCmdData first(caster, lines, nullptr, false, false, 0);
    // Kept as a raw pointer to show below that the record is refilled and not replaced: 50 % of
    // 200 AD is 100, then 50 % of 400 is 200.
    const DamageData* record = (*lines)[0].damageData().get();
    EXPECT_EQ(record->AD, 100);
    Stat(caster, StatType::AD, 400.f);
    UnitSkillCmdData second(caster, lines, nullptr, false, false, 0);
    EXPECT_EQ((*lines)[0].damageData().get(), record);  // the same record, newest values
    EXPECT_EQ(record->AD, 200);
    EXPECT_EQ(first.unitSkillDataList(), second.unitSkillDataList());

    // The maker's own record is shared by every line and left as it is.
    auto own = std::make_shared<DamageData>(Hit(caster, 9, 0));
    auto two = Lines({UnitSkillData(100, 0), UnitSkillData(100, 0)});
    UnitSkillCmdData satellite(caster, two, nullptr, own);
    EXPECT_EQ((*two)[0].damageData(), own);
    EXPECT_EQ((*two)[1].damageData(), own);
    EXPECT_EQ(own->AD, 9);
}

// Hits work on copies because the line's record is shared: a change made for one receiver would
// otherwise carry over to the next.
TEST_F(SkillLinesTest, ALineHitUsesACopyAndABounceWeakensIt) {
    Row(110, 100, Flags({SkillDamageType::ADFixed}));
    auto lines = Lines({UnitSkillData(110, 0)});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    (*lines)[0].damageData()->damageType = Type::True;
    ComponentController* enemy = MakeUnit({TeamType::Monster});
    Roll({50, 50, 50});  // the line's record carries the caster's own accuracy
    enemy->set_Damage(&(*lines)[0]);
    EXPECT_EQ(Lost(enemy), 100);
    EXPECT_EQ((*lines)[0].damageData()->AD, 100);  // the line's own record untouched
    // The weakening is a tenth per bounce, so 3 bounces deal 100 × 0.7 = 70. Lost keeps a running
    // total, hence the sums.
    enemy->set_ChainDamage(&(*lines)[0], 3);
    EXPECT_EQ(Lost(enemy), 100 + 70);
    // Counted as 9: 0.1 in floats times 100 falls just short of 10.
    enemy->set_ChainDamage(&(*lines)[0], 15);
    EXPECT_EQ(Lost(enemy), 100 + 70 + 9);
}

// Two copy constructors with different aims: one changes just the skill id, the other starts a new
// single hit for a bounce.
TEST(DamageDataCopies, TheBounceCopyResetsTheHitCountAndKeepsTheRest) {
    DamageData src(nullptr, 100, -5, true, true, SubDamageData(0.f, 0.f, 1.f, 2.f, 3.f), "Hit", 4,
                   DamageData::DamageType::TargetHpPer, 2, true);
    // The hit count and the charge mark survive this copy, so a series of hits can go on from
    // where it was.
    const DamageData use(src, 77);
    EXPECT_EQ(use.skillTableID(), 77);
    EXPECT_EQ(use.maxAtkCnt, 4);
    EXPECT_EQ(use.atkCnt, 2);
    EXPECT_TRUE(use.bNoCharge);
    // A negative bounce count must not strengthen the hit: as 0 it leaves AD at 100, where −3
    // taken literally would give 130.
    const DamageData bounce(src, -3, 78);  // counted as 0
    EXPECT_EQ(bounce.AD, 100);
    EXPECT_EQ(bounce.AP, 0);  // a negative part is not carried
    // The source was at hit 2 of 4. A bounce is a hit of its own, so it starts at 0 of 1 and drops
    // the charge mark, while blind, type, effect and critical figures carry over.
    EXPECT_EQ(bounce.maxAtkCnt, 1);
    EXPECT_EQ(bounce.atkCnt, 0);
    EXPECT_FALSE(bounce.bNoCharge);
    EXPECT_TRUE(bounce.bBlind);
    EXPECT_EQ(bounce.damageType, DamageData::DamageType::TargetHpPer);
    EXPECT_EQ(bounce.effectType, "Hit");
    EXPECT_FLOAT_EQ(bounce.subDamageData().criPer, 3.f);
    EXPECT_EQ(bounce.skillTableID(), 78);
}

}  // namespace
