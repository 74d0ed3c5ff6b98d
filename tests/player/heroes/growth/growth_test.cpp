// Growth operations and readiness checks over the fixture world.
//
// Aria (unit 1, grow type 1): equipment 1, 129, 257, 385, 513, 641 (grade-1 ids); the grade-1
// recipe asks for materials 102, 103, 104, 101, 102, 103 (material 102 needs level 5); Sword +1
// evolves into Sword +2 (id 2, needs level 6); the second star needs 20 pieces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/WaveMonData.h"
#include "platform/Log.h"
#include "player/heroes/bonus/HeroWorld.h"

namespace {

// Written into AD before an operation: if it is still there afterwards, the stats were not
// recomputed, and if it is gone, they were.
constexpr int32_t kMarker = 12345;  // a stat no recomputation produces

// Builds the server dictionary for unit 1 at star 1 and grade 1. Extra fields are spliced in
// before the closing brace, so the text in more has to begin with a comma.
std::string Aria(int32_t level, const std::string& more = "") {
    return R"({"MonIdx":1,"EvIdx":1,"PmtRare":1,"SkLv":[1,1,1,1],"MonLv":)" + std::to_string(level) + more + "}";
}

// An empty slot becomes -1, so the list keeps one entry per slot and a comparison also catches a
// slot that should be filled.
std::vector<int32_t> EquipmentIds(const UnitData& u) {
    std::vector<int32_t> ids;
    for (const auto& slot : u.equipmentArr()) ids.push_back(slot ? slot->tableID() : -1);
    return ids;
}

// Lists the material slots in recipe order, again with -1 for an empty one.
std::vector<int32_t> MaterialIds(const UnitData& u) {
    std::vector<int32_t> ids;
    for (const auto& slot : u.upgradeUnitMat()) ids.push_back(slot ? slot->tableID() : -1);
    return ids;
}

const std::vector<int32_t> kBaseEquipment = {1, 129, 257, 385, 513, 641};

class Growth : public HeroWorldTest {};

// ---------------------------------------------------------------- experience and level

TEST_F(Growth, ExperienceAtTheSameLevelRecomputesNothing) {
    UnitData u = hero_world::FromServer(Aria(14));
    const int32_t power = u.power();
    const int32_t open = u.haveSkillNum;
    u.set_UnitStatData(StatType::AD, kMarker);
    // Level 14 is unchanged by the call below, so only the experience may move and the marker has
    // to survive.
    u.setUpdateExp(14, 777);
    EXPECT_EQ(u.exp(), 777);
    EXPECT_EQ(u.AD(), kMarker);
    EXPECT_EQ(u.power(), power);
    EXPECT_EQ(u.haveSkillNum, open);
}

TEST_F(Growth, ALevelThatReachesAnotherSkillOpeningOpensItAndRecomputes) {
    // Guards the numbers used here: the second skill opens at 15, so going from 14 to 15 crosses
    // the threshold by exactly one level.
    ASSERT_EQ(DefineClass::SKILL_OPEN_LV[1], 15);
    UnitData u = hero_world::FromServer(Aria(14));
    ASSERT_EQ(u.haveSkillNum, 1);
    const int32_t power = u.power();
    u.set_UnitStatData(StatType::AD, kMarker);
    u.setUpdateExp(15, 12000);
    EXPECT_EQ(u.level(), 15);
    EXPECT_EQ(u.exp(), 12000);
    EXPECT_EQ(u.haveSkillNum, 2);
    EXPECT_NE(u.AD(), kMarker);
    // Levelling up has to give the same stats as building the hero at that level from the start.
    EXPECT_EQ(u.AD(), hero_world::FromServer(Aria(15)).AD());
    EXPECT_GT(u.power(), power);
}

// ---------------------------------------------------------------- promotion and evolution

TEST_F(Growth, PromotionRebuildsTheMaterialSlotsForTheNewGrade) {
    UnitData u = hero_world::FromServer(Aria(30, R"(,"PmtMtrGrds":1118481)"));  // 0x111111: all set
    ASSERT_EQ(MaterialIds(u), (std::vector<int32_t>{102, 103, 104, 101, 102, 103}));
    // Promotion goes from grade 1 to 3 directly, and the slots come from the recipe of the grade
    // passed in.
    u.setUpgradeUnit(3);
    EXPECT_EQ(u.upgradeNum(), 3);
    EXPECT_EQ(MaterialIds(u), (std::vector<int32_t>{202, 203, 204, 201, 202, 203}));
    for (const auto& slot : u.upgradeUnitMat()) EXPECT_EQ(slot->state(), UpgradeMatState::None);
    // The packed value still says that all six are set, while the rebuilt slots are None. After a
    // promotion the slots, not this value, tell the state.
    EXPECT_EQ(u.m_nUpgradeUnitMatValue, 0x111111);  // the set bits are the server's
    // The stats are those of a grade-3 hero without materials set.
    const UnitData grade3 =
        hero_world::FromServer(R"({"MonIdx":1,"EvIdx":1,"PmtRare":3,"SkLv":[1,1,1,1],"MonLv":30})");
    // If the old materials still counted, these stats would be higher than those of the fresh
    // grade-3 hero.
    EXPECT_EQ(u.CON(), grade3.CON());
    EXPECT_EQ(u.power(), grade3.power());

    // A missing recipe empties the slots instead of leaving those of the previous grade behind.
    u.setUpgradeUnit(9);  // no recipe for grade 9
    for (const auto& slot : u.upgradeUnitMat()) EXPECT_FALSE(slot.has_value());
}

TEST_F(Growth, TheFirstStarPutsOnTheBaseEquipment) {
    // Slot 0 at grade 3 reinforced to 5.
    UnitData u = hero_world::FromServer(Aria(30, R"(,"EquiGrds":3,"EquiRefs":5)"));
    // The low nibble of EquiGrds is 3 and the low byte of EquiRefs is 5; both belong to slot 0.
    ASSERT_EQ(u.equipmentArr()[0]->tableID(), 3);
    ASSERT_EQ(u.equipmentArr()[0]->equipUpgradeNum(), 5);

    // Moving to star 2 changes the star and the pieces but leaves worn equipment alone.
    u.setEvolutionUnit(2, 11);
    EXPECT_EQ(u.equipmentArr()[0]->tableID(), 3);
    EXPECT_EQ(u.evolutionNum(), 2);
    EXPECT_EQ(u.piece(), 11);

    // Star 1 is the special case: every slot goes back to its base id with reinforcement 0, even
    // though slot 0 was further on.
    u.setEvolutionUnit(1, 7);
    EXPECT_EQ(EquipmentIds(u), kBaseEquipment);
    for (const auto& slot : u.equipmentArr()) EXPECT_EQ(slot->equipUpgradeNum(), 0);
    EXPECT_EQ(u.m_nEquipValue, 3);  // the packed values stay as the server sent them
    EXPECT_EQ(u.m_lEquipUpgradeValue, 5);
    EXPECT_EQ(u.evolutionNum(), 1);
    EXPECT_EQ(u.piece(), 7);
}

TEST_F(Growth, AServerUnitDictionaryAppliesGradeLevelAndEvolutionInTurn) {
    // This form has no level, grade or equipment yet, so everything checked below except the id
    // comes from set_Unit.
    UnitData u(1, 30);  // pieces only
    u.set_Unit(JsonValue::parse(R"({"SoStn":5,"PmtRare":2,"EvIdx":1,"MonLv":20,"MonExp":23000})"));
    EXPECT_EQ(u.piece(), 5);
    EXPECT_EQ(u.upgradeNum(), 2);
    EXPECT_EQ(u.level(), 20);
    EXPECT_EQ(u.exp(), 23000);
    // Star 1 goes through the same rule as above, which is why the base equipment appears although
    // the dictionary names none.
    EXPECT_EQ(u.evolutionNum(), 1);
    EXPECT_EQ(EquipmentIds(u), kBaseEquipment);
    EXPECT_EQ(MaterialIds(u), (std::vector<int32_t>{202, 203, 204, 201, 202, 203}));
    EXPECT_GT(u.power(), 0);
}

// ---------------------------------------------------------------- a new unit

TEST_F(Growth, ANewUnitFromAPiecesEntry) {
    UnitData u(1, 30);
    ASSERT_EQ(u.level(), 0);
    // The first argument is an id that differs from the record's, the second is the star to start
    // with.
    u.set_NewUnit(999, 2);
    EXPECT_EQ(u.unitTableID(), 1);  // the record keeps its own id
    EXPECT_EQ(u.level(), 1);
    EXPECT_EQ(u.exp(), 0);
    EXPECT_EQ(u.upgradeNum(), 1);
    EXPECT_EQ(u.evolutionNum(), 2);
    // The pieces collected before the unit was obtained are kept.
    EXPECT_EQ(u.piece(), 30);
    EXPECT_EQ(*u.skillLevelArr(), std::vector<int32_t>(7, 1));
    EXPECT_EQ(EquipmentIds(u), kBaseEquipment);
    EXPECT_EQ(MaterialIds(u), (std::vector<int32_t>{102, 103, 104, 101, 102, 103}));
    for (const auto& slot : u.upgradeUnitMat()) EXPECT_EQ(slot->state(), UpgradeMatState::None);
    EXPECT_EQ(u.haveSkillNum, 1);
    EXPECT_GT(u.power(), 0);
}

TEST_F(Growth, ANewUnitGetsSevenSkillLevelsWhateverArrayItHad) {
    // A dictionary with four levels gives a four-entry array; writing seven into it would overrun.
    UnitData fromServer = hero_world::FromServer(Aria(10));
    // Confirms the starting point: the array is as long as the dictionary's list, not a fixed
    // seven.
    ASSERT_EQ(fromServer.skillLevelArr()->size(), 4u);
    fromServer.set_NewUnit(1, 1);
    EXPECT_EQ(*fromServer.skillLevelArr(), std::vector<int32_t>(7, 1));

    // A numbers-form unit shares its caller's array; the new unit's levels are its own.
    auto shared = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{5, 5, 5});
    UnitData numbers(1, 1, 10, 0, 1, shared, 0, 0, 0, nullptr);
    // Both point to the same array, so writing the new levels in place would also change the
    // caller's copy. A new array has to be allocated.
    ASSERT_EQ(numbers.skillLevelArr(), shared);
    numbers.set_NewUnit(1, 1);
    EXPECT_EQ(*shared, (std::vector<int32_t>{5, 5, 5}));
    EXPECT_EQ(*numbers.skillLevelArr(), std::vector<int32_t>(7, 1));

    // A longer array (nine levels from the server) also becomes seven.
    UnitData nine = hero_world::FromServer(R"({"MonIdx":1,"EvIdx":1,"PmtRare":1,"MonLv":10,"SkLv":[2,2,2,2,2,2,2,2,2]})");
    ASSERT_EQ(nine.skillLevelArr()->size(), 9u);
    nine.set_NewUnit(1, 1);
    EXPECT_EQ(*nine.skillLevelArr(), std::vector<int32_t>(7, 1));
}

// ---------------------------------------------------------------- skills, equipment, skins

TEST_F(Growth, ASkillLevelIsStoredAndRecomputed) {
    UnitData u = hero_world::FromServer(Aria(10));
    u.set_UnitStatData(StatType::AD, kMarker);
    // Slot 2 is the third entry and answers to skill id 13 below, as ids 11, 12 and 13 map to
    // slots 0, 1 and 2.
    u.set_UnitSkillLevel(2, 5);
    EXPECT_EQ((*u.skillLevelArr())[2], 5);
    EXPECT_EQ(u.getSkillLv(13), 5);
    EXPECT_NE(u.AD(), kMarker);
}

TEST_F(Growth, ASkillSlotOutsideTheArrayIsRefusedWithALogLine) {
    UnitData u = hero_world::FromServer(Aria(10));
    u.set_UnitStatData(StatType::AD, kMarker);
    // The array has four entries: 4 is the first index past the end, 6 would fit only a
    // seven-entry array, and -1 lies before the start. A refused call changes no level and does
    // not recompute.
    for (int32_t slot : {4, 6, -1}) {
        platform::LogCapture capture;
        u.set_UnitSkillLevel(slot, 9);
        EXPECT_EQ(capture.count(platform::LogLevel::Warning), 1u) << slot;
    }
    EXPECT_EQ(*u.skillLevelArr(), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(u.AD(), kMarker);
}

TEST_F(Growth, EquipmentEvolutionChangesTheFirstMatchingPieceOnly) {
    UnitData u = hero_world::FromServer(Aria(10, R"(,"EquiRefs":3)"));
    u.set_UnitStatData(StatType::AD, kMarker);
    // Slot 0 goes from id 1 to id 2 and its table row follows. The stats stay old until the caller
    // recomputes them, so several changes can share one recomputation.
    u.setUpgradeEquipment(0, 2);
    EXPECT_EQ(u.equipmentArr()[0]->tableID(), 2);
    ASSERT_NE(u.equipmentArr()[0]->table(), nullptr);
    EXPECT_EQ(u.equipmentArr()[0]->equipUpgradeNum(), 3);  // reinforcement stays
    EXPECT_EQ(u.AD(), kMarker);                            // the caller recomputes
    // No piece matches 9, so the call leaves all six ids as they were.
    u.setUpgradeEquipment(9, 4);
    EXPECT_EQ(EquipmentIds(u), (std::vector<int32_t>{2, 129, 257, 385, 513, 641}));
}

TEST_F(Growth, SkinsPiecesAndRaidBossHp) {
    UnitData u = hero_world::FromServer(Aria(10));
    EXPECT_TRUE(u.haveSkinNum(0));  // the default look, with an empty mask
    EXPECT_FALSE(u.haveSkinNum(1));
    // Bit n of the mask stands for skin n, so 0b10 grants skin 1. Skin 0 needs no bit.
    u.updateSkin(0b10);
    EXPECT_EQ(u.SknNumLst, 2);
    EXPECT_TRUE(u.haveSkinNum(1));
    // The shift count wraps at 32, so 33 tests bit 1 and reports a skin that the mask does not
    // name.
    EXPECT_TRUE(u.haveSkinNum(33));  // bit 33 mod 32
    EXPECT_FALSE(u.haveSkinNum(2));
    u.useSkinNo(1);
    EXPECT_EQ(u.useSkinNo(), 1);
    u.setUnitPiece(44);
    EXPECT_EQ(u.piece(), 44);
    // Overwrites the maximum HP directly instead of deriving it from the stats.
    u.setRaidBossHP(123456);
    EXPECT_EQ(u.maxHp(), 123456);
}

TEST_F(Growth, SkillLevelBySkillId) {
    UnitData u = hero_world::FromServer(R"({"MonIdx":1,"EvIdx":1,"PmtRare":1,"MonLv":10,"SkLv":[3,4,5]})");
    // The bonus counts for the first skill only: 11 gives 3 + 2 = 5, while 12 stays at 4. Skill 14
    // reads 0, whereas the ids 10 and 999 read 1.
    u.m_AddMainSkillLevel = 2;
    const struct {
        int32_t skillId;
        int32_t level;
    } cases[] = {{11, 3 + 2}, {12, 4}, {13, 5}, {14, 0}, {10, 1}, {999, 1}};
    for (const auto& c : cases) EXPECT_EQ(u.getSkillLv(c.skillId), c.level) << c.skillId;
}

// ---------------------------------------------------------------- readiness checks

TEST_F(Growth, EquipmentSlotsOpenByPromotionGrade) {
    // The grade to test is passed in, so the unit's own state does not matter here.
    UnitData u(1, 0);
    // Each slot type has its own opening grade: 0 opens at 1, 1 at 2 and 5 at 12. Types outside 0
    // to 5 stay closed at any grade, so a bad type must not index the unlock table.
    const struct {
        int32_t type, grade;
        bool open;
    } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}, {1, 2, true}, {5, 11, false},
                 {5, 12, true}, {6, 99, false}, {-1, 99, false}};
    for (const auto& c : cases) EXPECT_EQ(u.check_UnLockEquipment(c.type, c.grade), c.open) << c.type << " " << c.grade;
}

TEST_F(Growth, EvolutionNeedsThePiecesOfTheNextStar) {
    // The cost is that of the star after the current one: from 1 it takes 20 pieces, from 6 it
    // takes 70, from 0 it takes 10. The limit itself is enough, one less is not. Star 7 is the
    // top, so no number of pieces makes it ready.
    const struct {
        int32_t evolution, pieces;
        bool ready;
    } cases[] = {{1, 19, false}, {1, 20, true}, {6, 70, true}, {6, 69, false}, {7, 100000, false}, {0, 10, true}};
    for (const auto& c : cases) {
        UnitData u(1, c.pieces);
        u.m_nEvolutionNum = c.evolution;
        EXPECT_EQ(u.Check_EvolutionHaveSoStn(), c.ready) << c.evolution << " " << c.pieces;
    }
}

TEST_F(Growth, MaterialStatesFollowTheHoldingsAndTheLevel) {
    UserMain& account = UserMain::instance();
    // The recipe order is 102, 103, 104, 101, 102, 103. One held 102 therefore marks slots 0 and
    // 4, and a craftable 103 marks slots 1 and 5. The state tells what is held or can be made; the
    // returned flag also needs the hero to reach the material's level, so level 4 gives HAVE slots
    // but no readiness.
    const struct {
        int32_t level;
        int32_t held102;
        bool craft103;
        bool ready;
        std::vector<UpgradeMatState> states;
    } cases[] = {
        {10, 0, false, false, std::vector<UpgradeMatState>(6, UpgradeMatState::None)},
        {10, 1, false, true,
         {UpgradeMatState::HAVE, UpgradeMatState::None, UpgradeMatState::None, UpgradeMatState::None,
          UpgradeMatState::HAVE, UpgradeMatState::None}},
        {4, 1, true, false,  // below the materials' level 5: held, not yet usable
         {UpgradeMatState::HAVE, UpgradeMatState::HAVE, UpgradeMatState::None, UpgradeMatState::None,
          UpgradeMatState::HAVE, UpgradeMatState::HAVE}},
    };
    for (const auto& c : cases) {
        // Holdings are global to the account, so each case starts from an empty one.
        hero_world::ClearAccount();
        account.set_UpdateUpgradeUnitMat(102, c.held102);
        // Material 103 made craftable from one 102, which the account holds in that case.
        UpgradeUnitMatTableData* row103 = TableDataManager::instance().Dic_UpgradeUnitMatTableData.find(103);
        ASSERT_NE(row103, nullptr);
        // The row belongs to the shared table and is edited in place. The copy is written back
        // right after the check, before any expectation, so the next case sees the original row.
        const UpgradeUnitMatTableData saved = *row103;
        if (c.craft103) {
            // One 102 makes one 103; the two zero entries are unused ingredients.
            row103->aMatID = {102, 0, 0};
            row103->aMatNum = {1, 0, 0};
            row103->bMake = true;
        }
        UnitData u = hero_world::FromServer(Aria(c.level));
        const bool ready = u.reset_UpgradeUnitMatState();
        *row103 = saved;
        EXPECT_EQ(ready, c.ready) << c.level;
        std::vector<UpgradeMatState> states;
        for (const auto& slot : u.upgradeUnitMat()) states.push_back(slot->state());
        EXPECT_EQ(states, c.states) << c.level;
    }
}

TEST_F(Growth, MaterialsAllSetAreLeftAlone) {
    // Slots 0 and 4 want material 102, which is held, yet they must stay SET and not fall back to
    // HAVE.
    UserMain::instance().set_UpdateUpgradeUnitMat(102, 5);
    UnitData u = hero_world::FromServer(Aria(30, R"(,"PmtMtrGrds":1118481)"));
    EXPECT_FALSE(u.reset_UpgradeUnitMatState());
    for (const auto& slot : u.upgradeUnitMat()) EXPECT_EQ(slot->state(), UpgradeMatState::SET);
    // Below the top grade with every material set, the promotion is ready.
    EXPECT_TRUE(u.check_ActiveAction());
}

TEST_F(Growth, EquipmentEvolutionReadiness) {
    UserMain& account = UserMain::instance();
    // Sword +2 and Mail +2 (of a locked slot) each take two of their fragment (2 and 18).
    account.set_UpdateEquipmentMat(2, 2);
    // Enough fragments for the Mail as well, so the closed slot is the one thing that keeps it
    // from being ready.
    account.set_UpdateEquipmentMat(18, 2);
    const struct {
        int32_t level;
        bool ready;
    } cases[] = {{6, true}, {5, false}};
    // Sword +2 needs level 6, so level 5 fails with the same fragments in the account.
    for (const auto& c : cases) {
        UnitData u = hero_world::FromServer(Aria(c.level));
        EXPECT_EQ(u.reset_EquipmentState(), c.ready) << c.level;
        EXPECT_EQ(u.equipmentArr()[0]->bPossibleEvolution(), c.ready);
        EXPECT_FALSE(u.equipmentArr()[1]->bPossibleEvolution());  // the armour opens at grade 2
        EXPECT_EQ(u.bActiveAction(), c.ready);                  // the list badge follows
    }
    hero_world::ClearAccount();
    // The level is high enough this time, but the account is empty, so the fragments are what is
    // missing.
    UnitData u = hero_world::FromServer(Aria(10));
    EXPECT_FALSE(u.reset_EquipmentState());
}

TEST_F(Growth, TheExperienceBar) {
    // Level 2 runs from 100 to 300.
    UnitData u = hero_world::FromServer(Aria(2, R"(,"MonExp":150)"));
    // Without arguments the bar measures progress inside the level: (150 - 100) / (300 - 100) =
    // 0.25.
    EXPECT_FLOAT_EQ(u.get_ExpGaugeValue(), 0.25f);
    // With arguments the experience is divided by the level's maximum, without taking off its
    // start: 150 / 300 = 0.5. The two forms are not interchangeable.
    EXPECT_FLOAT_EQ(u.get_ExpGaugeValue(2, 150), 0.5f);
    EXPECT_FLOAT_EQ(u.get_ExpGaugeValue(2, 0), 0.f);
    EXPECT_FLOAT_EQ(u.get_ExpGaugeValue(999, 10), 0.f);
    EXPECT_EQ(u.get_MaxExp(2), 300);
    EXPECT_EQ(u.get_MaxExp(999), 0);
    UnitData over = hero_world::FromServer(Aria(2, R"(,"MonExp":700)"));
    // (700 - 100) / 200 = 3, so a caller that draws the bar has to expect values above 1.
    EXPECT_FLOAT_EQ(over.get_ExpGaugeValue(), 3.f);  // not clamped
    EXPECT_FLOAT_EQ(UnitData(1, 30).get_ExpGaugeValue(), 0.f);  // level 0
    UnitData lost = hero_world::FromServer(Aria(999, R"(,"MonExp":150)"));
    EXPECT_FLOAT_EQ(lost.get_ExpGaugeValue(), 0.f);  // no level row
}

TEST_F(Growth, PolishingValuesAndAlchemyQueries) {
    // The flat list is cut into pairs from star 2 on: 7 and 3 belong to star 2, and 9 is the first
    // value of star 3.
    UnitData u = hero_world::FromServer(Aria(10, R"(,"MonPol":[7,3,9])"));
    EXPECT_EQ(u.getUnitPolishingData(2, 0), 7);
    EXPECT_EQ(u.getUnitPolishingData(2, 1), 3);
    EXPECT_EQ(u.getUnitPolishingData(3, 0), 9);
    EXPECT_EQ(u.getUnitPolishingData(1, 0), 0);  // no such star
    EXPECT_EQ(u.getUnitPolishingData(2, 5), 0);
    EXPECT_FALSE(u.isEquipAlchemy());
    // An empty list counts as nothing worn, the same as having no list.
    u.reset_AlchemyOptionList(std::make_shared<std::vector<AlchemyOptionData>>());
    EXPECT_FALSE(u.isEquipAlchemy());
    u.reset_AlchemyOptionList(std::make_shared<std::vector<AlchemyOptionData>>(
        std::vector<AlchemyOptionData>{{AlchemyOption::CON_UP, 3.f}}));
    EXPECT_TRUE(u.isEquipAlchemy());
}

// ---------------------------------------------------------------- drops

TEST_F(Growth, AMonstersDropListFromItsWaveRecord) {
    WaveMonData wave;
    wave.dropEtcDic.set(5, 3);
    // A negative key is skipped: the result below has two entries, the one for key 5 and the piece
    // drop, and nothing with count 9.
    wave.dropEtcDic.set(-1, 9);
    wave.dropItemType = DropItemType::Piece;
    wave.dropItemValue = 2031;
    UnitData u(128, 1, 1, 0, 0, nullptr, 0, 0, 0, nullptr);
    // Entries from the dictionary come first, then the single drop given by type and value.
    u.set_DropItem(&wave);
    ASSERT_EQ(u.dropItemDataList().size(), 2u);
    EXPECT_EQ(u.dropItemDataList()[0].itemIconType(), MoneyType::EtcIt);
    EXPECT_EQ(u.dropItemDataList()[0].itemID(), 5);
    EXPECT_EQ(u.dropItemDataList()[0].itemCount(), 3);
    EXPECT_EQ(u.dropItemDataList()[1].itemIconType(), MoneyType::SoStn);
    EXPECT_EQ(u.dropItemDataList()[1].itemID(), 2031);
    EXPECT_EQ(u.dropItemDataList()[1].itemCount(), 1);
    EXPECT_EQ(u.dropItemDataList()[1].AlchemyTypeNSlot(), -1);

    // The same value 450 is read in two ways. For gold and clear tickets it is the amount, with id
    // 0; for the two material types it is the id, with a count of 1.
    const struct {
        DropItemType type;
        MoneyType kind;
        int32_t id;
        int64_t count;
    } kinds[] = {{DropItemType::Gold, MoneyType::Gold, 0, 450},
                 {DropItemType::UpgradeMat, MoneyType::PmtMtr, 450, 1},
                 {DropItemType::EquipMat, MoneyType::UpMtr, 450, 1},
                 {DropItemType::ClrTicket, MoneyType::ClrTk, 0, 450}};
    for (const auto& k : kinds) {
        WaveMonData w;
        w.dropItemType = k.type;
        w.dropItemValue = 450;
        UnitData m(128, 1, 1, 0, 0, nullptr, 0, 0, 0, nullptr);
        m.set_DropItem(&w);
        ASSERT_EQ(m.dropItemDataList().size(), 1u) << static_cast<int>(k.type);
        EXPECT_EQ(m.dropItemDataList()[0].itemIconType(), k.kind);
        EXPECT_EQ(m.dropItemDataList()[0].itemID(), k.id);
        EXPECT_EQ(m.dropItemDataList()[0].itemCount(), k.count);
    }
    // Not and a number outside the handled types both add no entry.
    for (DropItemType none : {DropItemType::Not, static_cast<DropItemType>(7)}) {
        WaveMonData w;
        w.dropItemType = none;
        w.dropItemValue = 450;
        UnitData m(128, 1, 1, 0, 0, nullptr, 0, 0, 0, nullptr);
        m.set_DropItem(&w);
        EXPECT_TRUE(m.dropItemDataList().empty());
    }
    // Without a wave record the call returns early and keeps the two drops already listed.
    u.set_DropItem(nullptr);
    EXPECT_EQ(u.dropItemDataList().size(), 2u);
}

}  // namespace
