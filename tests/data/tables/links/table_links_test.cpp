// The links built once every table is in, the mission level limits of table 20, and the heroes'
// sound and voice lists.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/Main.h"
#include "app/TitleManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/MissionTables.h"
#include "data/rows/MissionType.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "net/NetManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "ui/PopUpManager.h"

namespace {

// A row of the type built from a row of zeros, so a test sets only the fields a link reads.
template <class Row>
Row Blank(const char* type, size_t columns = 48) {
    // The parentheses around columns and 0 matter: they build a list of that many zeros, while
    // braces would build a list of two numbers. A row type that cannot be read from the zeros is
    // reported with its error, but the test goes on, because EXPECT does not stop it.
    const JsonValue row(std::vector<int>(columns, 0));
    RowReader reader(row, type);
    Row made(reader);
    EXPECT_TRUE(reader.ok()) << reader.error();
    return made;
}

// The group is worked out from the id by dropping its low seven bits, so a test picks a hero or a
// monster by its id alone: 101 >> 7 = 0 and 127 >> 7 = 0, but 130 >> 7 = 1 and 700 >> 7 = 5.
UnitTableData Unit(int32_t id, int32_t growType = 0, std::array<int32_t, 7> skills = {}, int32_t assetId = 0) {
    UnitTableData unit = Blank<UnitTableData>("UnitTableData");
    unit.tableID = id;
    unit.monGroupType = static_cast<MonGroupType>(id >> 7);
    unit.growType = growType;
    unit.aSkill = skills;
    unit.assetID = assetId;
    return unit;
}

// The stage data and the stage index come from the same type, world and number. They must agree,
// because tests store the row under the index and later compare it with an index rebuilt from the
// stage data.
StageTableData Stage(DungeonType type, int32_t world, int32_t number, StageType kind, std::vector<int32_t> heroMats,
                     std::vector<int32_t> equipmentMats, std::vector<int32_t> pieces) {
    StageTableData stage = Blank<StageTableData>("StageTableData");
    stage.m_StageData = StageData(type, world, number);
    stage.m_nStageIndex = StageData::MakeStageIndex(type, world, number);
    stage.m_StageType = kind;
    stage.m_aUpgradeUnitMatIndex = std::move(heroMats);
    stage.m_aEquipmentMatIndex = std::move(equipmentMats);
    stage.m_aUnitPieceIndex = std::move(pieces);
    return stage;
}

// Turns linked stages into plain integers that EXPECT_EQ can compare and print. Order and repeats
// are kept, so a stage linked twice shows up twice.
std::vector<int32_t> StageIndexes(const std::vector<StageData>& stages) {
    std::vector<int32_t> indexes;
    for (const StageData& stage : stages)
        indexes.push_back(StageData::MakeStageIndex(stage.dungeonType(), stage.worldNum(), stage.stageNum()));
    return indexes;
}

// Renews the context before and after each test, since the tests all fill the one store that
// instance() returns. A test adds its rows first, then calls updateTableData() to build the links,
// and only then looks at them.
class TableLinks : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
    TableDataManager& store() { return TableDataManager::instance(); }

    // The lambda is called on the spot to build the row. Only the index is set, so the level cap
    // starts from the blank row and a test can tell whether linking wrote to it.
    void AddSkill(int32_t id) { store().Dic_SkillTable.add(id, [&] {
        SkillTableData skill = Blank<SkillTableData>("SkillTableData");
        skill.idx = id;
        return skill;
    }()); }
};

}  // namespace

// A grow row collects ids from the units that point to it, so the link runs against the direction
// of the stored field. Grow type 17 is shared by a hero and a monster and must list both, in the
// order 101, 130.
TEST_F(TableLinks, GrowRowsListEveryUnitOfTheirGrowTypeMonstersIncluded) {
    store().Dic_UnitGrowTableData.add(17, Blank<GrowTableData>("GrowTableData"));
    store().Dic_UnitGrowTableData.add(18, Blank<GrowTableData>("GrowTableData"));
    store().Dic_UnitTable.add(101, Unit(101, 17));
    store().Dic_UnitTable.add(130, Unit(130, 17));  // a monster
    store().Dic_UnitTable.add(102, Unit(102, 18));
    // Linking has to get past a unit whose grow type has no row; the lists checked below must come
    // out the same as without it.
    store().Dic_UnitTable.add(103, Unit(103, 99));  // no such grow row
    store().updateTableData();
    EXPECT_EQ(store().Dic_UnitGrowTableData.find(17)->heroList, (std::vector<int32_t>{101, 130}));
    EXPECT_EQ(store().Dic_UnitGrowTableData.find(18)->heroList, (std::vector<int32_t>{102}));
}

// The cap is overwritten by each later hero, not raised to the highest or lowest slot value. With
// skill 5001 in slot 4 and then slot 0, the cap goes from 2 to 100; in the other order it goes
// from 100 to 2.
TEST_F(TableLinks, SkillCapIsTheSlotsOfTheLastHeroThatHoldsIt) {
    // MaxSkillLevel by slot: 100, 85, 70, 50, 2, 1, 1.
    struct Case {
        const char* name;
        int32_t firstSlot, secondSlot;
        int32_t cap;
    };
    for (const Case& c : {Case{"slot 4 then slot 0", 4, 0, 100}, Case{"slot 0 then slot 4", 0, 4, 2}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same unit and skill ids, so the rows and caps of the first must be
        // gone before the second is set up.
        TableDataManager::releaseTableData();
        AddSkill(5001);
        AddSkill(5002);
        std::array<int32_t, 7> first{}, second{};
        first[static_cast<size_t>(c.firstSlot)] = 5001;
        second[static_cast<size_t>(c.secondSlot)] = 5001;
        second[1] = c.secondSlot == 1 ? 5001 : 5002;
        store().Dic_UnitTable.add(101, Unit(101, 0, first));
        store().Dic_UnitTable.add(102, Unit(102, 0, second));
        store().updateTableData();
        EXPECT_EQ(store().Dic_SkillTable.find(5001)->maxSkillLv, c.cap);
        // Skill 5002 sits in slot 1 of the second hero in both cases, so its cap is 85 whichever
        // way 5001 moves.
        EXPECT_EQ(store().Dic_SkillTable.find(5002)->maxSkillLv, 85);
    }
}

TEST_F(TableLinks, MonstersSetNoSkillCaps) {
    AddSkill(5001);
    // Slot 0 would give a cap of 100 if a hero held the skill. Unit 130 is in group 130 >> 7 = 1,
    // so the cap must stay 0.
    store().Dic_UnitTable.add(130, Unit(130, 0, {5001, 0, 0, 0, 0, 0, 0}));
    store().Dic_UnitTable.add(101, Unit(101, 0, {0, 0, 0, 0, 0, 0, 9999}));  // an absent skill
    store().updateTableData();
    EXPECT_EQ(store().Dic_SkillTable.find(5001)->maxSkillLv, 0);
}

TEST_F(TableLinks, BossStagesLinkWhatTheyDropByDungeonType) {
    store().Dic_UpgradeUnitMatTableData.add(11, Blank<UpgradeUnitMatTableData>("UpgradeUnitMatTableData"));
    store().Dic_EquipmentMatTable.add(21, Blank<EquipmentMatTableData>("EquipmentMatTableData"));
    store().Dic_UnitTable.add(101, Unit(101));
    // Rows are keyed by their own stage index, so the six stages need distinct combinations of
    // type, world and number.
    auto add = [&](const StageTableData& stage) { store().Dic_StageTableData.add(stage.m_nStageIndex, stage); };
    // The 0 stands for an empty place and 404 has no material row. Linking must pass over both and
    // still link 11.
    add(Stage(DungeonType::Normal, 1, 5, StageType::Boss, {11, 0, 404}, {21}, {101}));
    add(Stage(DungeonType::Normal, 1, 6, StageType::Normal, {11}, {21}, {101}));  // not a boss
    add(Stage(DungeonType::Equip, 1, 3, StageType::Boss, {11}, {21}, {101}));
    add(Stage(DungeonType::Daily, 2, 1, StageType::Boss, {11}, {21}, {101}));
    // The hero material is left at 0 here, which is why the elite stage is missing from the
    // expected list of material 11 although elite stages do link hero materials. The piece 101 is
    // given twice to show that repeats are kept.
    add(Stage(DungeonType::Elite, 1, 2, StageType::Boss, {0}, {21}, {101, 101}));
    add(Stage(DungeonType::CaptureDungeon, 1, 1, StageType::Boss, {11}, {21}, {101}));
    store().updateTableData();

    // Rebuilt from the same values as the rows above; the expected lists below follow the order in
    // which those rows were added.
    const int32_t normal = StageData::MakeStageIndex(DungeonType::Normal, 1, 5);
    const int32_t equip = StageData::MakeStageIndex(DungeonType::Equip, 1, 3);
    const int32_t daily = StageData::MakeStageIndex(DungeonType::Daily, 2, 1);
    const int32_t elite = StageData::MakeStageIndex(DungeonType::Elite, 1, 2);
    const int32_t capture = StageData::MakeStageIndex(DungeonType::CaptureDungeon, 1, 1);
    // Hero materials: normal, elite, daily and equipment dungeons.
    EXPECT_EQ(StageIndexes(store().Dic_UpgradeUnitMatTableData.find(11)->dropStageList),
              (std::vector<int32_t>{normal, equip, daily}));
    // Equipment materials: normal, elite and capture dungeons.
    EXPECT_EQ(StageIndexes(store().Dic_EquipmentMatTable.find(21)->dropStageList),
              (std::vector<int32_t>{normal, elite, capture}));
    // Hero pieces: normal and elite only; a repeated id is linked twice.
    EXPECT_EQ(StageIndexes(store().Dic_UnitTable.find(101)->dropStageList()),
              (std::vector<int32_t>{normal, elite, elite}));
}

// Each material learns which higher materials, recipes and equipment name it as an ingredient.
// These are separate lists on the ingredient's own row, and an ingredient named twice by one row
// gets that row's id twice.
TEST_F(TableLinks, MaterialsKnowWhatIsMadeFromThem) {
    auto heroMat = [](int32_t id, std::array<int32_t, 3> recipe) {
        UpgradeUnitMatTableData mat = Blank<UpgradeUnitMatTableData>("UpgradeUnitMatTableData");
        mat.tableID = id;
        mat.aMatID = recipe;
        return mat;
    };
    store().Dic_UpgradeUnitMatTableData.add(1, heroMat(1, {}));
    store().Dic_UpgradeUnitMatTableData.add(2, heroMat(2, {}));
    // Materials 1 and 2 both gain 3 as a higher material, while 77 has no row to receive the link.
    store().Dic_UpgradeUnitMatTableData.add(3, heroMat(3, {1, 2, 77}));
    store().Dic_UpgradeUnitMatTableData.add(4, heroMat(4, {1, 0, 0}));

    auto equipmentMat = [](int32_t id, std::array<int32_t, 3> recipe) {
        EquipmentMatTableData mat = Blank<EquipmentMatTableData>("EquipmentMatTableData");
        mat.tableID = id;
        mat.matID = recipe;
        return mat;
    };
    store().Dic_EquipmentMatTable.add(21, equipmentMat(21, {}));
    // Naming 21 twice must put 22 twice in the list of material 21; the closing 0 links nothing.
    store().Dic_EquipmentMatTable.add(22, equipmentMat(22, {21, 21, 0}));

    EquipmentTableData sword = Blank<EquipmentTableData>("EquipmentTableData");
    sword.tableID = 300;
    sword.aUpgradeMat[0].matID = 22;
    sword.aUpgradeMat[1].matID = 55;  // no such material
    sword.aUpgradeMat[2].matID = 21;
    store().Dic_EquipmentTable.add(300, sword);

    UpgradeUnitMatRecipeTableData recipe = Blank<UpgradeUnitMatRecipeTableData>("UpgradeUnitMatRecipeTableData");
    recipe.matRecipeIndex = 545;
    // Material 1 is in the first and fourth places, so it lists recipe 545 twice, and material 3
    // lists it once. The zeros and the absent 88 are passed over.
    recipe.aMatID = {1, 3, 0, 1, 88, 0};
    store().Dic_UpgradeUnitMatRecipeTableData.add(545, recipe);

    store().updateTableData();
    const auto& hero = store().Dic_UpgradeUnitMatTableData;
    EXPECT_EQ(hero.find(1)->highMatList, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(hero.find(2)->highMatList, (std::vector<int32_t>{3}));
    // Recipe 545 uses material 3, but that goes to its recipe list. No hero material has 3 in its
    // own recipe, so this list stays empty.
    EXPECT_TRUE(hero.find(3)->highMatList.empty());
    EXPECT_EQ(hero.find(1)->recipeList, (std::vector<int32_t>{545, 545}));
    EXPECT_EQ(hero.find(3)->recipeList, (std::vector<int32_t>{545}));
    const auto& equipment = store().Dic_EquipmentMatTable;
    EXPECT_EQ(equipment.find(21)->highMatList, (std::vector<int32_t>{22, 22}));
    EXPECT_EQ(equipment.find(21)->highEquipmentList, (std::vector<int32_t>{300}));
    EXPECT_EQ(equipment.find(22)->highEquipmentList, (std::vector<int32_t>{300}));
}

// Unlike the material links, shop links drop repeats within a shop: unit 101 fills two places of
// the first shop and still lists it once. Different shops are all kept, in table order, as unit
// 102 shows.
TEST_F(TableLinks, ShopsAreListedOncePerUnit) {
    store().Dic_UnitTable.add(101, Unit(101));
    store().Dic_UnitTable.add(102, Unit(102));
    auto shop = [](ShopType type, std::array<int32_t, 5> units) {
        ShopTableData row = Blank<ShopTableData>("ShopTableData");
        row.m_ShopIndex = type;
        row.m_MonIdx = units;
        return row;
    };
    const ShopType first = static_cast<ShopType>(1), second = static_cast<ShopType>(2);
    // The 0 is an empty place and 555 is a unit without a row; neither may stop the link to 102
    // that comes after them.
    store().Dic_ShopTable.add(1, shop(first, {101, 101, 0, 555, 102}));
    store().Dic_ShopTable.add(2, shop(second, {102, 0, 0, 0, 0}));
    store().updateTableData();
    EXPECT_EQ(store().Dic_UnitTable.find(101)->sellShopList(), (std::vector<ShopType>{first}));
    EXPECT_EQ(store().Dic_UnitTable.find(102)->sellShopList(), (std::vector<ShopType>{first, second}));
}

TEST_F(TableLinks, MissionLevelLimitsApplyToTheMainCategory) {
    auto mission = [](int32_t idx, MissionType type, int32_t mainCategory) {
        MissionTableData row = Blank<MissionTableData>("MissionTableData");
        row.m_nMsnIdx = idx;
        row.m_type = type;
        row.m_nMainCategory = mainCategory;
        return row;
    };
    const MissionType type = static_cast<MissionType>(2);
    // Missions are held in a separate table for each mission type. The reference is kept because
    // the limits are written into these same rows, so the checks below read the changed values
    // through it.
    auto& missions = store().Dic_MissionTable[type];
    missions.add(1, mission(1, type, 3));
    missions.add(2, mission(2, type, 3));
    missions.add(3, mission(3, type, 4));

    std::string error;
    // No open level and no experience: nothing changes, whatever the close level.
    ASSERT_TRUE(store().addMissionLevelLimit(2, 3, 0, 0, 40, &error));
    EXPECT_EQ(missions.find(1)->closeLv, 0);

    ASSERT_TRUE(store().addMissionLevelLimit(2, 3, 10, 500, 40, &error));
    // The open level is not zero, so the whole row applies, including its experience of 0. That 0
    // replaces the earlier 500 instead of leaving it in place.
    ASSERT_TRUE(store().addMissionLevelLimit(2, 3, 12, 0, 45, &error));  // a later row overwrites
    for (int32_t idx : {1, 2}) {
        const MissionTableData* m = missions.find(idx);
        EXPECT_EQ(m->openLv, 12);
        EXPECT_EQ(m->getExp, 0);
        EXPECT_EQ(m->closeLv, 45);
    }
    // Mission 3 has the same type but main category 4, so limits given for category 3 must not
    // reach it.
    EXPECT_EQ(missions.find(3)->openLv, 0);

    // Missions were added for type 2 only. A limit for type 5 finds no table, so the call must
    // fail and fill in the error text.
    EXPECT_FALSE(store().addMissionLevelLimit(5, 3, 10, 1, 40, &error));
    EXPECT_FALSE(error.empty());
}

// One sound entry can serve several units: the one whose id equals IDX, and those whose asset id
// is IDX × 10. Entry 700 thus reaches unit 700 by id and unit 140 by asset 7000, and entry 127
// reaches units 127 and 50 the same way.
TEST_F(TableLinks, SoundEntriesMatchUnitIdOrAssetIdAndChooseTheBossLayout) {
    store().Dic_UnitTable.add(700, Unit(700, 0, {}, 1230));   // raid boss group (700 >> 7 = 5)
    store().Dic_UnitTable.add(140, Unit(140, 0, {}, 7000));   // a monster wearing asset 7000
    store().Dic_UnitTable.add(127, Unit(127, 0, {}, 0));      // a hero
    store().Dic_UnitTable.add(50, Unit(50, 0, {}, 1270));     // a hero wearing asset 127 × 10

    const JsonValue boss = JsonValue::parse(
        R"({"IDX":700,"Natk":"a","Sk1":"s1","Sk2":"s2","Sk3":"s3","Sk4":"s4","Sk5":"s5","Sk6":"s6","Die":"d","Enter":"e"})");
    std::string error;
    ASSERT_TRUE(store().loadUnitSound(boss, &error)) << error;
    // Unit 140 is in group 140 >> 7 = 1, not 5, yet it is expected to get the same boss slots as
    // unit 700 from this entry.
    for (int32_t id : {700, 140}) {
        const UnitTableData* unit = store().Dic_UnitTable.find(id);
        EXPECT_EQ(unit->SkillSnd(5), "s6") << id;  // only the boss layout fills slot 5
        EXPECT_EQ(unit->bossEnterSnd(), "e") << id;
    }

    const JsonValue normal = JsonValue::parse(
        R"({"IDX":127,"Natk":"n","MainSk":"m","Sk1":"k1","Sk2":"k2","Sk3":"k3","Sk4":"k4","Die":"dd","Hit":"h"})");
    ASSERT_TRUE(store().loadUnitSound(normal, &error)) << error;
    for (int32_t id : {127, 50}) {
        const UnitTableData* unit = store().Dic_UnitTable.find(id);
        // In this layout slot 0 comes from MainSk, where the boss layout takes it from Sk1.
        EXPECT_EQ(unit->SkillSnd(0), "m") << id;
        EXPECT_EQ(unit->hitSnd(), "h") << id;
        EXPECT_FALSE(unit->SkillSnd(4).has_value()) << id;
    }
    // Checked after the second entry on purpose: the sounds of unit 700 must still be those of its
    // own entry.
    EXPECT_EQ(store().Dic_UnitTable.find(700)->SkillSnd(0), "s1");

    // An array is not an entry, so the call must return false and say why.
    EXPECT_FALSE(store().loadUnitSound(JsonValue::array({1}), &error));
    EXPECT_FALSE(error.empty());
}

// The unit number is held in the upper part of the voice index: 1617 = 101 × 16 + 1, so 1617 to
// 1619 all belong to 101. As with sounds, a unit whose asset id is ten times that number receives
// the voice too.
TEST_F(TableLinks, VoiceEntriesGoToTheUnitOfTheirIndex) {
    store().Dic_UnitTable.add(101, Unit(101, 0, {}, 0));
    store().Dic_UnitTable.add(102, Unit(102, 0, {}, 1010));  // asset id 101 × 10
    std::string error;
    ASSERT_TRUE(store().loadUnitVoice(JsonValue::parse(R"({"IDX":1617,"Name":"hello"})"), &error));
    // A name of "0" or an empty name means no voice. Loading such an entry succeeds, but looking
    // it up later must give no value.
    ASSERT_TRUE(store().loadUnitVoice(JsonValue::parse(R"({"IDX":1618,"Name":"0"})"), &error));
    ASSERT_TRUE(store().loadUnitVoice(JsonValue::parse(R"({"IDX":1619,"Name":""})"), &error));
    for (int32_t id : {101, 102}) {
        const UnitTableData* unit = store().Dic_UnitTable.find(id);
        // The lookup uses the full voice index for both units, so unit 102 also finds the voice
        // under 1617, not under a number made from its own id.
        EXPECT_EQ(unit->mainSkillAddSnd(1617), "hello") << id;
        EXPECT_FALSE(unit->mainSkillAddSnd(1618).has_value()) << id;
        EXPECT_FALSE(unit->mainSkillAddSnd(1619).has_value()) << id;
    }
    EXPECT_FALSE(store().loadUnitVoice(JsonValue("x"), &error));
}

// The title flow's last table step reads the shipped sound lists of the player's language.
class SoundLists : public TableLinks {
protected:
    // The base set-up comes first because it renews the context, which the remaining lines then
    // fill with units.
    void SetUp() override {
        TableLinks::SetUp();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        Main::instance().language = SupportLanguage::en;
        store().Dic_UnitTable.add(101, Unit(101));
        store().Dic_UnitTable.add(102, Unit(102));
        store().Dic_UnitTable.add(700, Unit(700));
    }
    void TearDown() override { TableLinks::TearDown(); }
};

TEST_F(SoundLists, FirstLoadReadsTheListsOfTheLanguageThenMovesOn) {
    struct Case {
        SupportLanguage language;
        const char* prefix;
    };
    // German expects the same unprefixed names as English, while Korean expects names from its own
    // lists.
    for (const Case& c : {Case{SupportLanguage::en, ""}, Case{SupportLanguage::ko, "ko_"}, Case{SupportLanguage::de, ""}}) {
        SCOPED_TRACE(c.prefix);
        // Releasing the tables also removes the units added in SetUp, so the two that this case
        // checks are added again before loading.
        TableDataManager::releaseTableData();
        store().Dic_UnitTable.add(101, Unit(101));
        store().Dic_UnitTable.add(700, Unit(700));
        TitleManager::reset();
        Main::instance().language = c.language;
        TitleManager& title = TitleManager::instance();
        // The state is set by hand so that this one step can run without the title steps before
        // it. The call returns with the lists already read, and its success shows as the move to
        // MemberLogin.
        title.m_titleState = TITLESTATE::LoadTableData;
        title.loadUnitSoundData();

        EXPECT_EQ(title.state(), TITLESTATE::MemberLogin);
        const std::string p = c.prefix;
        EXPECT_EQ(store().Dic_UnitTable.find(101)->normalAtkSnd(), p + "snd_101_atk");
        EXPECT_EQ(store().Dic_UnitTable.find(700)->bossEnterSnd(), p + "boss_700_enter");
        EXPECT_EQ(store().Dic_UnitTable.find(101)->mainSkillAddSnd(1617), p + "vo_101_1");
        EXPECT_FALSE(store().Dic_UnitTable.find(101)->mainSkillAddSnd(1618).has_value());
    }
}

// A failed load must leave three marks: the error flag is set, the state does not move on, and
// exactly one popup shows the reason.
TEST_F(SoundLists, MissingOrMalformedListStopsTheLoad) {
    struct Case {
        const char* name;
        const char* unitSound;  // nullptr: the file is absent
        std::string shown;
    };
    // Text that does not parse and a valid object give the same message, since neither is a list.
    // The list [1] gets past that check and fails one step later, in loadUnitSound, so its message
    // names that function and ends with the entry itself.
    const std::vector<Case> cases = {
        {"absent", nullptr, "(LoadTableData :loadUnitSoundData: UnitSound not found)"},
        {"not JSON", "[{", "(LoadTableData :loadUnitSoundData: UnitSound is not a JSON list)"},
        {"an object", R"({"IDX":1})", "(LoadTableData :loadUnitSoundData: UnitSound is not a JSON list)"},
        {"a number entry", "[1]", "(LoadTableData :loadUnitSound: an entry is not an object: 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir res;
        // The folder is made even for the absent case, so the only thing missing there is the
        // file.
        std::filesystem::create_directories(res.path() / "LocalTxt/Sound");
        if (c.unitSound) {
            ASSERT_TRUE(platform::WriteWholeFileAtomic(res.path() / "LocalTxt/Sound/UnitSound.json", c.unitSound));
        }
        platform::LocalResources::SetRoot(res.path());
        TitleManager::reset();
        // Cleared for each case, so the single request expected below can only come from this
        // load.
        PopUpManager::instance().reset();
        TitleManager& title = TitleManager::instance();
        title.m_titleState = TITLESTATE::LoadTableData;
        title.loadUnitSoundData();

        EXPECT_TRUE(title.LoadDataTableErr);
        EXPECT_EQ(title.state(), TITLESTATE::LoadTableData);
        // ASSERT is needed here because the next line reads the first request, which does not
        // exist if the list is empty.
        ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
        EXPECT_EQ(PopupRecord::Current().requests()[0].text, c.shown);
    }
}
