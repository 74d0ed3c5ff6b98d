/*
 * Builds heroes from server dictionaries, plain numbers, rebirth enemy rows and display values,
 * and checks what each route fills, defaults, clamps or leaves alone. Packed numbers and lists are
 * spread over equipment slots, materials, skill levels and polishing, and the computing forms then
 * derive the stats from them. The fixture loads unit, material and recipe rows but no equipment
 * rows, so worn pieces add nothing and one set of expected stats serves many forms. The rows live
 * in the shared store, which the base fixture empties before and after each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "platform/Log.h"
#include "player/heroes/RebirthStageMonData.h"
#include "player/heroes/UnitData.h"
#include "player/heroes/record/HeroRows.h"

namespace {

using hero_rows::HeroTest;
using hero_rows::Load;
using hero_rows::LoadUnits;
using hero_rows::MaterialRow;
using hero_rows::RecipeRow;
using hero_rows::Unit;

// Base equipment ids of unit 1: grade 1 of detail 0 of each equipment type.
constexpr std::array<int32_t, 6> kBase = {1, 129, 257, 385, 513, 641};
// Equals 640. The group sits above the low seven bits of the unit id.
constexpr int32_t kRaidBossId = 5 * 128;  // monster group 5

// Returns a shared pointer so that a test can keep its own handle on the array it passes to a
// constructor.
UnitData::SkillLevelArray Levels(std::vector<int32_t> v) { return std::make_shared<std::vector<int32_t>>(std::move(v)); }

class UnitConstructionTest : public HeroTest {
protected:
    // The base SetUp must run first, because it empties the store that the loads below fill.
    void SetUp() override {
        HeroTest::SetUp();
        Unit hero;
        hero.equip = kBase;
        // Max HP works out as 50 × 18 + 40 × 1.5 + 21 + 20 = 1001. At 60 % that is 600.6, which
        // makes truncation visible.
        Unit big;  // max HP 1001
        big.id = 2;
        big.con = 50;
        big.str = 21;
        big.dex = 20;
        big.intel = 40;
        // Slot 1 has base id 0, so no piece can be made for it whatever its grade.
        big.equip = {kBase[0], 0, kBase[2], kBase[3], kBase[4], kBase[5]};
        Unit boss;
        boss.id = kRaidBossId;
        LoadUnits({hero, big, boss});
        // Six materials of grade 1 for grow type 0, each worth 1 CON.
        JsonValue mats = JsonValue::array();
        for (int32_t id = 101; id <= 106; ++id) mats.push_back(MaterialRow(id, 1, 1, 0, 0, 0));
        Load(&TableDataManager::load_UpgradeUnitMatTableData, mats);
        // Only grow type 0 at grade 1 has a recipe. Heroes of grade 0 or 2 therefore get no
        // materials, and slot k of a grade 1 hero holds material 101 + k.
        Load(&TableDataManager::load_UpgradeUnitMatRecipeTableData,
             JsonValue::array({RecipeRow(0, 1, {101, 102, 103, 104, 105, 106})}));
    }

    // Leaves out the skill, polishing and special skill lists, so a test that needs one adds its
    // key.
    static JsonValue Dictionary() {
        return JsonValue{{"MonIdx", 1}, {"SoStn", 5},    {"PmtRare", 0},  {"MonLv", 1},
                         {"TrdCnt", 0}, {"EvIdx", 0},    {"EquiGrds", 0}, {"EquiRefs", 0},
                         {"PmtMtrGrds", 0}, {"MonExp", 40}, {"ApySknNum", 0}};
    }
};

// The main stats every form that computes gives unit 1 (CON 10, STR 20, DEX 30, INT 40).
void ExpectUnitOneStats(const UnitData& u) {
    // Worked from the attributes: max HP 10 × 18 + 40 × 1.5 + 20 + 30 = 290, AD 20 × 0.5 + 40 ×
    // 0.4 = 26, AP 20 × 0.4 + 40 × 0.5 = 28.
    EXPECT_EQ(u.maxHp(), 290);
    EXPECT_EQ(u.AD(), 26);
    EXPECT_EQ(u.AP(), 28);
    EXPECT_EQ(u.AdDefence(), 9);
    EXPECT_EQ(u.ApDefence(), 18);
    EXPECT_EQ(u.reduceAdDefence(), 11);
    EXPECT_EQ(u.reduceApDefence(), 13);
    EXPECT_FLOAT_EQ(u.adAvoid(), 11.f);
    EXPECT_FLOAT_EQ(u.apAvoid(), 13.f);
    EXPECT_FLOAT_EQ(u.cri(), 15.f);
}

// A form that computes nothing also leaves the six equipment slots empty, so both are checked
// together.
void ExpectNothingComputed(const UnitData& u) {
    EXPECT_EQ(u.maxHp(), 0);
    EXPECT_EQ(u.AD(), 0);
    EXPECT_EQ(u.CON(), 0);
    EXPECT_EQ(u.attackSpeed(), 0.f);
    for (const auto& slot : u.equipmentArr()) EXPECT_FALSE(slot.has_value());
}

TEST_F(UnitConstructionTest, ServerDictionaryFillsEverySlotAndComputes) {
    UnitData u(Dictionary());
    EXPECT_EQ(u.unitTableID(), 1);
    ASSERT_NE(u.unitTableData(), nullptr);
    EXPECT_EQ(u.piece(), 5);
    EXPECT_EQ(u.exp(), 40);
    for (int32_t s = 0; s < 6; ++s) {
        const auto& slot = u.equipmentArr()[static_cast<size_t>(s)];
        ASSERT_TRUE(slot.has_value()) << "slot " << s;
        EXPECT_EQ(slot->idx(), s);
        EXPECT_EQ(slot->tableID(), kBase[static_cast<size_t>(s)]);
        EXPECT_EQ(slot->equipUpgradeNum(), 0);
    }
    for (const auto& mat : u.upgradeUnitMat()) EXPECT_FALSE(mat.has_value());  // grade 0
    ASSERT_TRUE(u.skillLevelArr());
    // Without "SkLv" the dictionary form gives seven zeros, while the numbers forms default to
    // 1,1,1,1,1,1,0.
    EXPECT_EQ(*u.skillLevelArr(), std::vector<int32_t>(7, 0));
    EXPECT_EQ(u.CON(), 10);
    EXPECT_EQ(u.defaultInt(), 40);
    ExpectUnitOneStats(u);
    EXPECT_FLOAT_EQ(u.attackSpeed(), 1000.f);
    EXPECT_FLOAT_EQ(u.attackDelay(), 1.f);
    EXPECT_FLOAT_EQ(u.moveSpeed(), 300.f);
    EXPECT_FLOAT_EQ(u.attackRange(), 5.f);
}

TEST_F(UnitConstructionTest, GradeNibblesUpgradeLevelsAndExperience) {
    JsonValue d = Dictionary();
    // Grades take four bits a slot, slot 0 lowest: slot 0 has 9, slot 1 has 3 and slot 5 has 6.
    d["EquiGrds"] = 9 | (3 << 4) | (6 << 20);
    // Reinforcement levels take eight bits a slot, so slot 5 starts at bit 40 and the value needs
    // 64 bits.
    d["EquiRefs"] = (int64_t{200} << 40) | (7 << 8) | 4;
    d["EquiRefExp"] = JsonValue::array({11, 22});

    UnitData mine(d);
    // A grade g gives base id + g − 1, so 9 adds 8 and 3 adds 2. A zero nibble still gives the
    // grade 1 piece in this form.
    const std::array<int32_t, 6> mineIds = {kBase[0] + 8, kBase[1] + 2, kBase[2], kBase[3], kBase[4], kBase[5] + 5};
    const std::array<int32_t, 6> levels = {4, 7, 0, 0, 0, 200};
    // The experience list is shorter than the six slots; slots beyond its end read 0.
    const std::array<int32_t, 6> mineExp = {11, 22, 0, 0, 0, 0};
    for (size_t s = 0; s < 6; ++s) {
        EXPECT_EQ(mine.equipmentArr()[s]->tableID(), mineIds[s]) << s;
        EXPECT_EQ(mine.equipmentArr()[s]->equipUpgradeNum(), levels[s]) << s;
        EXPECT_EQ(mine.equipmentArr()[s]->equipExp(), mineExp[s]) << s;
    }

    // Another player's grades are held to the highest equipment grade; no experience.
    UnitData other(d, 0);
    // Slot 0 asks for grade 9 and is held to 6, so it adds 5 instead of 8. The reinforcement level
    // 200 is not held.
    const std::array<int32_t, 6> otherIds = {kBase[0] + 5, kBase[1] + 2, kBase[2], kBase[3], kBase[4], kBase[5] + 5};
    for (size_t s = 0; s < 6; ++s) {
        EXPECT_EQ(other.equipmentArr()[s]->tableID(), otherIds[s]) << s;
        EXPECT_EQ(other.equipmentArr()[s]->equipUpgradeNum(), levels[s]) << s;
        EXPECT_EQ(other.equipmentArr()[s]->equipExp(), 0) << s;
    }
    // The dictionary carries 5 pieces and 40 experience, but the form for another player does not
    // take them over.
    EXPECT_EQ(other.piece(), 0);
    EXPECT_EQ(other.exp(), 0);
    ExpectUnitOneStats(other);
}

TEST_F(UnitConstructionTest, MalformedDictionariesGiveZeroValues) {
    for (const JsonValue& d : {JsonValue("not a dictionary"), JsonValue::array({1, 2}),
                               JsonValue{{"MonIdx", "abc"}, {"MonLv", JsonValue::array()}, {"SkLv", 5},
                                         {"MonPol", "x"}, {"EquiRefExp", 3}}}) {
        // Must exist before the hero is built to catch the errors logged by the constructor. A new
        // capture per case keeps the counts apart.
        platform::LogCapture log;
        UnitData u(d);
        // The id stays 0 although the row of unit 1 is used, which is why the stats below match
        // unit 1.
        EXPECT_EQ(u.unitTableID(), 0) << d.dump();
        ASSERT_NE(u.unitTableData(), nullptr);  // unit 1 stands in
        EXPECT_EQ(u.level(), 0);
        EXPECT_EQ(*u.skillLevelArr(), std::vector<int32_t>(7, 0));
        for (const auto& slot : u.equipmentArr()) EXPECT_TRUE(slot.has_value());
        ExpectUnitOneStats(u);
        // Counted before the second hero is built, so these errors come from the account's own
        // form alone.
        EXPECT_GT(log.count(platform::LogLevel::Error), 0u) << d.dump();
        UnitData other(d, 0);
        EXPECT_EQ(other.unitTableID(), 0);
        ExpectUnitOneStats(other);
    }
}

TEST_F(UnitConstructionTest, SkillLevelLists) {
    struct Case {
        JsonValue list;
        std::vector<int32_t> levels;
    };
    // The result keeps the length of the list, but only the first seven entries are read: nine
    // values give seven levels and two zeros. A numeric string such as "4" is read as a number.
    const Case cases[] = {
        {JsonValue::array({1, 2, 3, 4, 5, 6, 7, 8, 9}), {1, 2, 3, 4, 5, 6, 7, 0, 0}},
        {JsonValue::array({3, 3, 2, 2, 1, 1, 1}), {3, 3, 2, 2, 1, 1, 1}},
        {JsonValue::array({5, "4"}), {5, 4}},
    };
    for (const Case& c : cases) {
        JsonValue d = Dictionary();
        d["SkLv"] = c.list;
        UnitData u(d);
        ASSERT_TRUE(u.skillLevelArr());
        EXPECT_EQ(*u.skillLevelArr(), c.levels) << c.list.dump();
        UnitData other(d, 0);
        EXPECT_EQ(*other.skillLevelArr(), c.levels) << c.list.dump();
    }
}

TEST_F(UnitConstructionTest, ReappliedDictionaryKeepsWhatItOmits) {
    JsonValue d = Dictionary();
    d["SkLv"] = JsonValue::array({4, 4, 4, 4, 4, 4, 4});
    d["TrdCnt"] = 2;
    d["ApySknNum"] = 3;
    d["ReinCnt"] = 1;
    d["ReinStgIdx"] = 77;
    d["SpcLst"] = JsonValue::array({50001, 50002});
    UnitData u(d);
    EXPECT_EQ(u.useSkinNo(), 3);

    JsonValue reply = {{"MonIdx", 1}, {"PmtRare", 0}, {"MonLv", 9}, {"EvIdx", 0}};
    // Applies a partial reply to a live hero. Apart from the skin number, the fields checked below
    // keep their values when their key is absent, so a reply without "ApySknNum" puts the hero
    // back to skin 0.
    u.init_Data(reply);
    EXPECT_EQ(u.level(), 9);
    EXPECT_EQ(u.piece(), 5);           // no "SoStn"
    EXPECT_EQ(u.TranscendCount(), 2);  // no "TrdCnt"
    EXPECT_EQ(u.exp(), 40);            // no "MonExp"
    EXPECT_EQ(u.rebirthCnt(), 1);
    EXPECT_EQ(u.clearRebirthStgIdx(), 77);
    EXPECT_EQ(*u.skillLevelArr(), std::vector<int32_t>(7, 4));
    EXPECT_EQ(u.spSkillIdx()[1], 50002);
    EXPECT_EQ(u.useSkinNo(), 0);  // read without a presence test
}

TEST_F(UnitConstructionTest, OpenSkillSlots) {
    struct Case {
        int32_t unitId;
        int32_t level;
        int32_t slots;
    };
    // The levels sit on both sides of several steps: 14 and 15, 49 and 50, 199 and 200. The
    // seventh slot opens at 200. The raid boss has six slots at level 1 and still six at 200.
    const Case cases[] = {
        {1, 0, 1}, {1, 14, 1}, {1, 15, 2}, {1, 49, 3}, {1, 50, 4}, {1, 199, 6}, {1, 200, 7}, {1, 999, 7},
        {kRaidBossId, 1, 6}, {kRaidBossId, 200, 6},
    };
    for (const Case& c : cases) {
        UnitData u(c.unitId, 0, c.level, 0, 0, nullptr, 0, 0, 0, nullptr);
        EXPECT_EQ(u.haveSkillNum, c.slots) << "unit " << c.unitId << " level " << c.level;
        EXPECT_EQ(u.get_UseSkillNum(), c.slots);
    }
}

TEST_F(UnitConstructionTest, NumbersFormSharesTheSkillArrayAndFillsGradedSlots) {
    auto levels = Levels({2, 2, 2, 2, 2, 2, 2});
    const std::vector<int32_t> sp = {50001, 50002, 50003, 50004, 50005, 50006, 50007};
    // Only slot 2 is filled: 2 << 8 puts grade 2 in its nibble and 5 << 16 puts level 5 in its
    // byte. Here a zero nibble leaves the slot empty, unlike the dictionary form. Of the seven
    // special skills the first five are kept.
    UnitData u(1, 1, 30, 0, 2, levels, 2 << 8, int64_t{5} << 16, 0, &sp);
    EXPECT_EQ(u.skillLevelArr().get(), levels.get());
    (*levels)[0] = 9;
    // The hero holds the caller's array, not a copy, so the 9 written after construction is seen
    // at once. Changing a passed array therefore changes each hero that shares it.
    EXPECT_EQ(u.get_UnitData(StatType::SkillLevel1), 9.f);
    EXPECT_EQ(u.spSkillIdx(), (std::array<int32_t, 5>{50001, 50002, 50003, 50004, 50005}));
    for (size_t s = 0; s < 6; ++s) {
        if (s == 2) {
            ASSERT_TRUE(u.equipmentArr()[s].has_value());
            EXPECT_EQ(u.equipmentArr()[s]->tableID(), kBase[2] + 1);
            EXPECT_EQ(u.equipmentArr()[s]->equipUpgradeNum(), 5);
        } else {
            EXPECT_FALSE(u.equipmentArr()[s].has_value()) << s;
        }
    }
    // The hero has grade 2, for which no recipe is loaded.
    for (const auto& mat : u.upgradeUnitMat()) EXPECT_FALSE(mat.has_value());
    EXPECT_EQ(u.upgradeNum(), 2);
    EXPECT_EQ(u.useSkinNo(), 0);

    // No skill array given: 1,1,1,1,1,1,0. Grades in every slot, but unit 2 has no base id in slot 1.
    UnitData v(2, 1, 1, 0, 1, nullptr, 0x111111, 0, 0, nullptr);
    EXPECT_EQ(*v.skillLevelArr(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 0}));
    // Its nibble holds grade 1, but the base id is 0, so the slot stays empty.
    EXPECT_FALSE(v.equipmentArr()[1].has_value());
    EXPECT_TRUE(v.equipmentArr()[0].has_value());
    UnitData w(1, 1, 1, 0, 1, nullptr, 0, 0, 0, nullptr);
    for (const auto& slot : w.equipmentArr()) EXPECT_FALSE(slot.has_value());
    ExpectUnitOneStats(w);
}

TEST_F(UnitConstructionTest, GuildNumbersForm) {
    // Read as two values per star from star 2: star 2 gets 1 and 2, star 3 gets 3 and 4, star 4
    // gets 5 and then 0.
    const std::vector<int32_t> pol = {1, 2, 3, 4, 5};
    // Fills the special skills from the front; the rest stay 0. The material value 0x101 passed
    // below uses four bits per material, so its nibbles 0 and 2 mark materials 0 and 2 as set.
    const std::vector<int32_t> picked = {50011, 50012};
    // Grade 1 with materials 0 and 2 set.
    UnitData u(1, 3, 20, 0, 1, nullptr, 0, 0, 0x101, &pol, 2, 0b110, picked);
    EXPECT_EQ(u.useSkinNo(), 2);
    EXPECT_EQ(u.SknNumLst, 0b110);
    EXPECT_EQ(u.m_nPolishing, 0);
    EXPECT_EQ(u.getUnitPolishingData(2, 0), 1);
    EXPECT_EQ(u.getUnitPolishingData(2, 1), 2);
    EXPECT_EQ(u.getUnitPolishingData(4, 0), 5);
    EXPECT_EQ(u.getUnitPolishingData(4, 1), 0);  // short list
    EXPECT_EQ(u.spSkillIdx()[0], 50011);
    EXPECT_EQ(u.spSkillIdx()[1], 50012);
    EXPECT_EQ(u.spSkillIdx()[2], 0);
    const std::array<UpgradeMatState, 6> states = {UpgradeMatState::SET,  UpgradeMatState::None,
                                                   UpgradeMatState::SET,  UpgradeMatState::None,
                                                   UpgradeMatState::None, UpgradeMatState::None};
    for (size_t k = 0; k < 6; ++k) {
        ASSERT_TRUE(u.upgradeUnitMat()[k].has_value()) << k;
        // The material is there whether or not it is set; only its state differs.
        EXPECT_EQ(u.upgradeUnitMat()[k]->tableID(), static_cast<int32_t>(101 + k));
        // The growth check may mark an unset material as held; a set one stays set.
        if (states[k] == UpgradeMatState::SET) EXPECT_EQ(u.upgradeUnitMat()[k]->state(), UpgradeMatState::SET) << k;
        else EXPECT_NE(u.upgradeUnitMat()[k]->state(), UpgradeMatState::SET) << k;
    }
    EXPECT_EQ(u.CON(), 12);  // two set materials of 1 CON each
    EXPECT_FLOAT_EQ(u.attackSpeed(), 1000.f);
}

TEST_F(UnitConstructionTest, PiecesOnlyEntryComputesNothing) {
    UnitData u(1, 17);
    EXPECT_EQ(u.piece(), 17);
    EXPECT_EQ(u.level(), 0);
    EXPECT_EQ(u.evolutionNum(), 0);
    EXPECT_EQ(u.haveSkillNum, 0);
    ASSERT_NE(u.unitTableData(), nullptr);
    // Skill levels and polishing entries get their defaults even though no level was given and no
    // slot is open.
    EXPECT_EQ(*u.skillLevelArr(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(u.m_UnitPolishingDic.size(), 6u);  // stars 2 to 7
    ExpectNothingComputed(u);
}

TEST_F(UnitConstructionTest, RebirthEnemy) {
    JsonValue pol = JsonValue::array();
    // Each row gives two options with maxima 7 and 10. Star 4 also gets a row, so its zero below
    // comes from the evolution limit and not from missing data.
    for (int32_t star = 2; star <= 4; ++star) pol.push_back(JsonValue::array({0, star, 1 | 2, 7, 10}));
    Load(&TableDataManager::load_PolishingData, pol);

    auto stone = std::make_shared<AlchemyData>(1);
    // The fraction is dropped when the bonus is read, so 12.7 counts as 12.
    stone->optionList = {AlchemyOptionData(AlchemyOption::MAN_ADD_DAMAGE, 12.7f),
                         AlchemyOptionData(AlchemyOption::STR_UP, 30.f)};
    auto stone2 = std::make_shared<AlchemyData>(1);
    stone2->optionList = {AlchemyOptionData(AlchemyOption::DEVIL_ADD_DEF, 4.f)};

    RebirthStageMonData m;
    // A level above the maximum is turned into transcendence. One below it, at the end of this
    // test, gives none.
    m.monLv = DefineClass::MAX_UNITLEVEL + 7;
    m.evolutionNum = 3;
    m.upgradeNum = 1;
    // These values are packed like the dictionary's: slot 0 gets grade 2 and level 3. Slot 5 has a
    // zero nibble and still receives its grade 1 piece.
    m.equipmentGradeValue = 2;
    m.equipmentUpgradeValue = 3;
    // Four levels are given; the array is filled up to seven with zeros.
    m.skillLv = {5, 4, 3, 2};
    m.spSkillIndex = {50001};
    // One percent per star from star 2 on. The results are truncated: 50 % of 7 is 3.5 and gives
    // 3, 20 % of 7 is 1.4 and gives 1. The 90 belongs to star 4, above evolution 3, and is not
    // used.
    m.polishingPer = {50, 20, 90};
    m.alchemyDataList = {stone, stone2};
    UnitData u(1, m);

    EXPECT_TRUE(u.bRebithEnemy);
    EXPECT_EQ(u.TranscendCount(), 1);
    EXPECT_EQ(u.haveSkillNum, 4);  // level 97
    EXPECT_EQ(*u.skillLevelArr(), (std::vector<int32_t>{5, 4, 3, 2, 0, 0, 0}));
    EXPECT_EQ(u.spSkillIdx()[0], 50001);
    // Stars up to the evolution only; each option its star's percent of the maximum.
    EXPECT_EQ(u.getUnitPolishingData(2, 0), 3);  // 50 % of 7
    EXPECT_EQ(u.getUnitPolishingData(2, 1), 5);
    EXPECT_EQ(u.getUnitPolishingData(3, 0), 1);  // 20 % of 7
    EXPECT_EQ(u.getUnitPolishingData(3, 1), 2);
    EXPECT_EQ(u.getUnitPolishingData(4, 0), 0);
    // An enemy row has no material flags here, yet all six materials count as set.
    for (const auto& mat : u.upgradeUnitMat()) {
        ASSERT_TRUE(mat.has_value());
        EXPECT_EQ(mat->state(), UpgradeMatState::SET);
    }
    EXPECT_EQ(u.equipmentArr()[0]->tableID(), kBase[0] + 1);
    EXPECT_EQ(u.equipmentArr()[0]->equipUpgradeNum(), 3);
    EXPECT_EQ(u.equipmentArr()[5]->tableID(), kBase[5]);
    ASSERT_TRUE(u.AlchemyOptionList());
    // The options of both stones end up in one list, two from the first and one from the second.
    EXPECT_EQ(u.AlchemyOptionList()->size(), 3u);
    EXPECT_EQ(u.ManAddDmg(), 12);
    EXPECT_EQ(u.DevilAddDef(), 4);
    // 10 from the row plus 6 × 1 from the materials.
    EXPECT_EQ(u.CON(), 16);  // six set materials
    EXPECT_EQ(u.STR(), 50);  // STR_UP 30

    m.monLv = DefineClass::MAX_UNITLEVEL - 1;
    EXPECT_EQ(UnitData(1, m).TranscendCount(), 0);
}

TEST_F(UnitConstructionTest, BattleCopyAtAPercent) {
    UnitData full(2, 1, 1, 0, 1, nullptr, 0, 0, 0, nullptr);
    ASSERT_EQ(full.maxHp(), 1001);

    UnitData same(2, 1, 1, 0, 150.f, 1, nullptr);
    // The percent is stored as given, while the factor applied to the stats stops at 1.
    EXPECT_EQ(same.CopyUnitAttper, 150);
    EXPECT_EQ(same.maxHp(), 1001);
    EXPECT_EQ(same.AD(), full.AD());

    struct Case {
        float percent;
        float fraction;
    };
    // 5 % is below the lower limit, so the factor expected for it is 0.1 and not 0.05.
    for (const Case c : {Case{60.f, 60.f * 0.01f}, Case{5.f, 0.1f}}) {
        UnitData copy(2, 1, 1, 0, c.percent, 1, nullptr);
        // The expected value repeats the float product and the cut to a whole number: 600.6 gives
        // 600 and 100.1 gives 100.
        EXPECT_EQ(copy.maxHp(), static_cast<int32_t>(c.fraction * 1001.f)) << c.percent;
        EXPECT_EQ(copy.AD(), static_cast<int32_t>(c.fraction * static_cast<float>(full.AD())));
        EXPECT_EQ(copy.AP(), static_cast<int32_t>(c.fraction * static_cast<float>(full.AP())));
        EXPECT_EQ(copy.AdDefence(), static_cast<int32_t>(c.fraction * static_cast<float>(full.AdDefence())));
        EXPECT_EQ(copy.ApDefence(), static_cast<int32_t>(c.fraction * static_cast<float>(full.ApDefence())));
        EXPECT_FLOAT_EQ(copy.adAvoid(), full.adAvoid() * c.fraction);
        EXPECT_EQ(copy.reduceAdDefence(), full.reduceAdDefence());  // not scaled
        EXPECT_EQ(copy.cri(), full.cri());
    }
    EXPECT_EQ(UnitData(2, 1, 1, 0, 60.f, 1, nullptr).maxHp(), 600);

    // The fraction is held to 0.1 … 1.
    UnitData clamp(2, 1, 1, 0, 0, nullptr, 0, 0, 0, nullptr);
    clamp.applyCopyUnitData(2.f);
    EXPECT_EQ(clamp.maxHp(), 1001);
    // The call before used a factor of 1 and left max HP at 1001, so this one scales the full
    // value: 0.1 × 1001 gives 100.
    clamp.applyCopyUnitData(0.01f);
    EXPECT_EQ(clamp.maxHp(), static_cast<int32_t>(0.1f * 1001.f));
}

TEST_F(UnitConstructionTest, DisplayFormsComputeNothing) {
    UnitData noRow(0, 30, 1, 1234, 3, 4);
    // No other row stands in for unit 0 here, unlike the dictionary form. Level, power and grade
    // must still be readable without a row, and the asset id reads 0.
    EXPECT_EQ(noRow.unitTableData(), nullptr);
    EXPECT_EQ(noRow.power(), 1234);
    EXPECT_EQ(noRow.level(), 30);
    EXPECT_EQ(noRow.TranscendCount(), 1);
    EXPECT_EQ(noRow.upgradeNum(), 3);
    EXPECT_EQ(noRow.evolutionNum(), 4);
    EXPECT_FALSE(noRow.skillLevelArr());
    EXPECT_EQ(noRow.assetID(), 0);
    ExpectNothingComputed(noRow);

    UnitData withRow(1, 30, 0, 99, 3, 4);
    EXPECT_NE(withRow.unitTableData(), nullptr);
    EXPECT_EQ(withRow.power(), 99);
    ExpectNothingComputed(withRow);

    UnitData withExp(1, 450, 12);
    // Unit 1 has a loaded row, but this form does not look it up. Code that receives such a hero
    // must expect a null row.
    EXPECT_EQ(withExp.unitTableData(), nullptr);
    EXPECT_EQ(withExp.exp(), 450);
    EXPECT_EQ(withExp.level(), 12);
    EXPECT_FALSE(withExp.skillLevelArr());
    ExpectNothingComputed(withExp);

    UnitData byGrade(1, 3, 5, true);
    EXPECT_NE(byGrade.unitTableData(), nullptr);
    EXPECT_EQ(byGrade.upgradeNum(), 3);
    EXPECT_EQ(byGrade.evolutionNum(), 5);
    EXPECT_EQ(*byGrade.skillLevelArr(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(byGrade.m_UnitPolishingDic.size(), 6u);
    ExpectNothingComputed(byGrade);

    // Asked later, the stats come out as for any other form.
    byGrade.reset_UnitData();
    // Grade 3 and evolution 5 do not change the result, since the fixture loads no rows for them.
    EXPECT_EQ(byGrade.maxHp(), 290);
}

TEST_F(UnitConstructionTest, AttackSpeedAndDelay) {
    UnitData u(1, 1, 1, 0, 1, nullptr, 0, 0, 0, nullptr);
    // Delay is 1000 / speed and speed is 1000 / delay: 1000 / 2000 = 0.5 and 1000 / 0.25 = 4000.
    // Zero or a negative speed falls back to the row's 1000, which avoids a division by zero.
    EXPECT_FLOAT_EQ(u.get_AttackDelay(2000.f), 0.5f);
    EXPECT_FLOAT_EQ(u.get_AttackDelay(0.f), 1.f);  // the row's default speed
    EXPECT_FLOAT_EQ(u.get_AttackDelay(-5.f), 1.f);
    EXPECT_FLOAT_EQ(u.get_AttackSpeed(0.25f), 4000.f);
    EXPECT_FLOAT_EQ(u.get_AttackSpeed(0.f), 1000.f);
    // Each setter updates the other value too, so the pair stays consistent: delay 0.5 sets speed
    // 2000, and speed 500 sets delay 2.
    u.set_AttackDelay(0.5f);
    EXPECT_FLOAT_EQ(u.attackDelay(), 0.5f);
    EXPECT_FLOAT_EQ(u.attackSpeed(), 2000.f);
    u.set_AttackSpeed(500.f);
    EXPECT_FLOAT_EQ(u.attackDelay(), 2.f);
}

TEST_F(UnitConstructionTest, SkinsAreConsecutiveAssets) {
    UnitData u(1, 1, 1, 0, 1, nullptr, 0, 0, 0, nullptr);
    // The row stores the asset id divided by ten: 1 × 10 + skin 0 = 10, and skin 2 gives 12.
    EXPECT_EQ(u.assetID(), 10);
    u.useSkinNo(2);
    EXPECT_EQ(u.assetID(), 12);
}

TEST_F(UnitConstructionTest, SpecialSkillLists) {
    UnitData u(Dictionary());
    // Both lists have five places: the sixth id is dropped and a shorter list is filled up with
    // zeros.
    u.SetSvSpcLst(JsonValue{{"SpcLst", JsonValue::array({1, 2, 3, 4, 5, 6})}, {"SvSpcLst", JsonValue::array({9})}});
    EXPECT_EQ(u.spSkillIdx(), (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(u.SvSpSkillIdx(), (std::array<int32_t, 5>{9, 0, 0, 0, 0}));
    u.SetSvSpcLst(JsonValue{{"SpcLst", JsonValue::array({7})}});
    // A list that is present replaces the old one completely; 2 to 5 do not survive behind the 7.
    EXPECT_EQ(u.spSkillIdx(), (std::array<int32_t, 5>{7, 0, 0, 0, 0}));
    EXPECT_EQ(u.SvSpSkillIdx(), (std::array<int32_t, 5>{9, 0, 0, 0, 0}));  // absent key: kept
}

TEST_F(UnitConstructionTest, PolishingListReadsStarByStar) {
    JsonValue d = Dictionary();
    // Six stars with two options use twelve values, so the thirteenth is ignored. Option o of star
    // s is at index (s − 2) × 2 + o; star 3 option 1 is index 3, value 4.
    d["MonPol"] = JsonValue::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    UnitData u(d);
    for (int32_t star = 2; star <= 7; ++star) {
        EXPECT_EQ(u.getUnitPolishingData(star, 0), (star - 2) * 2 + 1) << star;
        EXPECT_EQ(u.getUnitPolishingData(star, 1), (star - 2) * 2 + 2) << star;
    }
    // An update overwrites only as many values as it brings, in contrast to the special skill
    // lists, which are zero-filled.
    u.updateUnitPolishingData(JsonValue::array({70, 71, 72}));
    EXPECT_EQ(u.getUnitPolishingData(2, 0), 70);
    EXPECT_EQ(u.getUnitPolishingData(3, 0), 72);
    EXPECT_EQ(u.getUnitPolishingData(3, 1), 4);  // beyond the short list: unchanged
    EXPECT_EQ(u.getUnitPolishingData(8, 0), 0);  // no such star
}

}  // namespace
