/*
 * Pins the byte record that a UnitData writes with GetByteInfo and reads back through its buffer
 * constructor. One known hero, built from a JSON dictionary, is compared with a hand-written
 * 71-byte record and then sent through both directions, with and without the pvp tail of worn
 * alchemy options. Writer and reader advance a caller-owned index only when the whole record fits,
 * so records can follow each other in one buffer. The fixture's tables have to be loaded first,
 * because the reader rebuilds equipment and material slots from them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "player/heroes/record/HeroRows.h"

namespace {

using hero_rows::HeroTest;
using hero_rows::Load;
using hero_rows::LoadUnits;
using hero_rows::MaterialRow;
using hero_rows::RecipeRow;
using hero_rows::Unit;

using Bytes = std::vector<uint8_t>;

// Base equipment ids for slots 0 to 5, spaced 128 apart: slot 3 is 1 + 3 * 128 = 385.
constexpr std::array<int32_t, 6> kBase = {1, 129, 257, 385, 513, 641};

class UnitBytesTest : public HeroTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the units, materials and recipe below are loaded on top of
        // it.
        HeroTest::SetUp();
        Unit hero;
        hero.equip = kBase;
        Unit other;
        other.id = 2;
        other.equip = kBase;
        LoadUnits({hero, other});
        JsonValue mats = JsonValue::array();
        for (int32_t id = 101; id <= 106; ++id) mats.push_back(MaterialRow(id, 1, 0, 0, 0, 0));
        Load(&TableDataManager::load_UpgradeUnitMatTableData, mats);
        // The recipe covers grade 2, the PmtRare of the known hero. A record with a grade that has
        // no recipe reads back with empty material slots.
        Load(&TableDataManager::load_UpgradeUnitMatRecipeTableData,
             JsonValue::array({RecipeRow(0, 2, {101, 102, 103, 104, 105, 106})}));
    }

    // The known hero: every carried field set to a distinct value.
    static UnitData KnownHero() {
        // Twelve polishing values: six stars (2 to 7) with two stats each. The last one, 300, does
        // not fit a byte, so it shows that each value takes two bytes, low byte first: 0x2C, 0x01.
        JsonValue pol = JsonValue::array();
        for (int32_t v = 1; v <= 11; ++v) pol.push_back(v);
        pol.push_back(300);
        // The packed fields start at slot 0 in the low end. EquiGrds has a nibble per slot (slot 0
        // is 6, slot 5 is 1), EquiRefs a byte per slot (slot 0 is 1, slot 5 is 6), and PmtMtrGrds
        // a nibble per material, so 0x101010 sets slots 1, 3 and 5.
        const JsonValue d = {
            {"MonIdx", 1},           {"MonLv", 45},
            {"PmtRare", 2},          {"EvIdx", 3},
            {"TrdCnt", 1},           {"ReinCnt", 1},
            {"SkLv", JsonValue::array({5, 4, 3, 2, 1, 1, 0})},
            {"ApySknNum", 2},        {"SknNumLst", 5},
            {"EquiGrds", 0x123456},  {"EquiRefs", int64_t{0x060504030201}},
            {"PmtMtrGrds", 0x101010}, {"MonPol", pol},
            {"SpcLst", JsonValue::array({50001, 50002})},
            {"SoStn", 9},            {"MonExp", 1234},
        };
        return UnitData(d);
    }

    // Multi-byte fields are little-endian. Offsets used by the tests: grade at 5, skill levels at
    // 9 to 15, polishing at 37 to 60, special skills at 61 to 70. Inserting a field moves all that
    // follow it and breaks the fixed offsets in the tests below.
    static const Bytes& KnownRecord() {
        static const Bytes bytes = {
            0x01, 0x00, 0x00, 0x00,                          // table id
            45, 2, 3, 1, 1,                                  // level, grade, evolution, transcendence, rebirth
            5, 4, 3, 2, 1, 1, 0,                             // skill levels
            2,                                               // worn skin
            0x05, 0x00, 0x00, 0x00,                          // skin mask
            0x56, 0x34, 0x12, 0x00,                          // equipment grades
            0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x00,  // equipment upgrade levels
            0x10, 0x10, 0x10, 0x00,                          // material bits
            1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0,              // polishing, stars 2 to 4
            7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 0x2C, 0x01,      // stars 5 to 7
            0x51, 0xC3, 0x52, 0xC3, 0, 0, 0, 0, 0, 0,        // special skills
        };
        return bytes;
    }

    // Writes into an oversized buffer filled with 0xEE and cuts it at the final index, so the
    // returned size is the number of bytes the writer claims. A byte it skipped would show up as
    // 0xEE. A refused write leaves the index at 0 and gives an empty result.
    static Bytes Write(const UnitData& u, bool pvp, size_t room = 512) {
        Bytes out(room, 0xEE);
        int32_t index = 0;
        EXPECT_TRUE(u.GetByteInfo(out, index, pvp));
        out.resize(static_cast<size_t>(index));
        return out;
    }

    static std::shared_ptr<AlchemyData> Stone(std::vector<AlchemyOptionData> options) {
        auto stone = std::make_shared<AlchemyData>(1);
        stone->optionList = std::move(options);
        return stone;
    }
};

TEST_F(UnitBytesTest, GoldenRecordOfAKnownHero) {
    EXPECT_EQ(Write(KnownHero(), false), KnownRecord());
}

TEST_F(UnitBytesTest, LengthsOfTheVariants) {
    EXPECT_EQ(UnitData::get_ByteInfoLength(), 71);
    // The pvp tail is one count byte plus three bytes per option: 71 + 1 + 4 * 3 = 84.
    EXPECT_EQ(UnitData::get_ByteInfoLength(true, 0), 72);
    EXPECT_EQ(UnitData::get_ByteInfoLength(true, 4), 84);

    const UnitData hero = KnownHero();
    EXPECT_EQ(Write(hero, false).size(), 71u);
    const Bytes noStones = Write(hero, true);
    ASSERT_EQ(noStones.size(), 72u);
    EXPECT_EQ(noStones.back(), 0);
    // The pvp form is the plain record with a tail appended, so the first 71 bytes have to be
    // identical.
    EXPECT_TRUE(std::equal(KnownRecord().begin(), KnownRecord().end(), noStones.begin()));

    // Worn options go out sorted by option number, values truncated.
    UserMain::instance().dicEquipAlchemy[1] = {
        Stone({{AlchemyOption::CON_UP, 5.9f}, {AlchemyOption::MON_ADD_DAMAGE, 7.f}}),
        Stone({{AlchemyOption::STR_UP, 2.f}, {AlchemyOption::CON_UP, 300.f}})};
    const Bytes withStones = Write(hero, true);
    ASSERT_EQ(withStones.size(), 84u);
    const Bytes tail(withStones.begin() + 71, withStones.end());
    // Count 4, then an option byte and a two-byte value for each. The two CON_UP entries (12) stay
    // separate, in stone order: 5.9 becomes 5, and 300 becomes 0x2C, 0x01.
    EXPECT_EQ(tail, (Bytes{4, 3, 7, 0, 9, 2, 0, 12, 5, 0, 12, 0x2C, 0x01}));

    // Other constants move everything after the polishing block.
    DefineClass::UnitPolishingStatNum = 3;
    // 47 bytes do not depend on polishing; six stars with three two-byte stats add 36.
    EXPECT_EQ(UnitData::get_ByteInfoLength(), 47 + 2 * 18);
    // Stars run from this constant up to 7, so a start of 8 leaves an empty range and a block of
    // zero bytes.
    DefineClass::SUnitPolishingStar = 8;  // no polishing stars at all
    EXPECT_EQ(UnitData::get_ByteInfoLength(), 47);
}

TEST_F(UnitBytesTest, RoundTripKeepsTheGrowthState) {
    const UnitData hero = KnownHero();
    const Bytes bytes = Write(hero, false);
    int32_t index = 0;
    // Starts as false so that the constructor has to set it on success.
    bool ok = false;
    UnitData back(bytes, index, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(index, 71);
    EXPECT_EQ(back.unitTableID(), 1);
    EXPECT_NE(back.unitTableData(), nullptr);
    EXPECT_EQ(back.level(), 45);
    EXPECT_EQ(back.upgradeNum(), 2);
    EXPECT_EQ(back.evolutionNum(), 3);
    EXPECT_EQ(back.TranscendCount(), 1);
    EXPECT_EQ(back.rebirthCnt(), 1);
    EXPECT_EQ(*back.skillLevelArr(), *hero.skillLevelArr());
    EXPECT_EQ(back.useSkinNo(), 2);
    EXPECT_EQ(back.SknNumLst, 5);
    EXPECT_EQ(back.m_nEquipValue, 0x123456);
    EXPECT_EQ(back.m_lEquipUpgradeValue, 0x060504030201);
    EXPECT_EQ(back.m_nUpgradeUnitMatValue, 0x101010);
    for (int32_t star = 2; star <= 7; ++star) {
        for (int32_t op = 0; op < 2; ++op) {
            EXPECT_EQ(back.getUnitPolishingData(star, op), hero.getUnitPolishingData(star, op)) << star << "/" << op;
        }
    }
    EXPECT_EQ(back.spSkillIdx(), hero.spSkillIdx());
    // This count has no field in the record; the reader has to derive it from what it read.
    EXPECT_EQ(back.haveSkillNum, hero.haveSkillNum);
    // Rebuilt from the grades, without reinforcement exp.
    for (size_t s = 0; s < 6; ++s) {
        ASSERT_TRUE(back.equipmentArr()[s].has_value());
        EXPECT_EQ(back.equipmentArr()[s]->tableID(), hero.equipmentArr()[s]->tableID()) << s;
        // The upgrade bytes 1 to 6 land in slots 0 to 5 in that order, which a reversed unpacking
        // would fail.
        EXPECT_EQ(back.equipmentArr()[s]->equipUpgradeNum(), static_cast<int32_t>(s) + 1) << s;
    }
    // Material slots of the grade-2 recipe, set by the nibbles.
    for (size_t k = 0; k < 6; ++k) {
        ASSERT_TRUE(back.upgradeUnitMat()[k].has_value());
        EXPECT_EQ(back.upgradeUnitMat()[k]->state() == UpgradeMatState::SET, k % 2 == 1) << k;
    }
    // Not carried, and nothing computed.
    EXPECT_EQ(back.exp(), 0);
    EXPECT_EQ(back.piece(), 0);
    EXPECT_EQ(back.maxHp(), 0);
    EXPECT_EQ(back.power(), 0);
    EXPECT_FLOAT_EQ(back.attackSpeed(), 1000.f);
    // Computed on demand like any other hero.
    back.reset_UnitData();
    UnitData again = KnownHero();
    EXPECT_EQ(back.maxHp(), again.maxHp());
    EXPECT_EQ(back.AD(), again.AD());
}

TEST_F(UnitBytesTest, TwoRecordsBackToBack) {
    const UnitData first = KnownHero();
    // The equipment value 0x21 and the upgrade value 9 differ from the first hero's, so a read
    // that starts at the wrong offset is noticed. The 9 sits in the lowest byte and belongs to
    // slot 0.
    const UnitData second(2, 1, 77, 0, 1, nullptr, 0x21, 9, 0, nullptr);
    Bytes buffer(200, 0);
    int32_t index = 0;
    ASSERT_TRUE(first.GetByteInfo(buffer, index, true));
    EXPECT_EQ(index, 72);
    ASSERT_TRUE(second.GetByteInfo(buffer, index, false));
    EXPECT_EQ(index, 72 + 71);

    // The reader never takes a tail: the packet reads the option count itself.
    int32_t read = 0;
    UnitData a(buffer, read);
    EXPECT_EQ(read, 71);
    EXPECT_EQ(buffer[static_cast<size_t>(read)], 0);  // the tail's count
    // Steps over the count byte. It is 0 here; with options, their three bytes each would have to
    // be skipped as well before the next record.
    ++read;
    UnitData b(buffer, read);
    EXPECT_EQ(read, 72 + 71);
    EXPECT_EQ(a.unitTableID(), 1);
    EXPECT_EQ(a.level(), 45);
    EXPECT_EQ(b.unitTableID(), 2);
    EXPECT_EQ(b.level(), 77);
    EXPECT_EQ(b.m_nEquipValue, 0x21);
    EXPECT_EQ(b.equipmentArr()[0]->equipUpgradeNum(), 9);
}

TEST_F(UnitBytesTest, ShortBuffersAreRefused) {
    const UnitData hero = KnownHero();
    // 70 is one byte short, the closest size that must fail. A refusal writes nothing, leaves the
    // index alone and logs one error, so the caller can still use the buffer.
    for (size_t room : {size_t{0}, size_t{70}}) {
        Bytes out(room, 0xEE);
        int32_t index = 0;
        platform::LogCapture log;
        EXPECT_FALSE(hero.GetByteInfo(out, index, false)) << room;
        EXPECT_EQ(index, 0);
        EXPECT_EQ(out, Bytes(room, 0xEE));
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
    }
    {
        // Room for the record but not its tail.
        Bytes out(71, 0xEE);
        int32_t index = 0;
        EXPECT_FALSE(hero.GetByteInfo(out, index, true));
        EXPECT_EQ(out, Bytes(71, 0xEE));
        // An index past the start leaves less room.
        Bytes big(100, 0xEE);
        // 100 - 30 leaves 70 bytes, again one too few although the buffer itself is large enough.
        index = 30;
        EXPECT_FALSE(hero.GetByteInfo(big, index, false));
        EXPECT_EQ(index, 30);
        index = -1;
        EXPECT_FALSE(hero.GetByteInfo(big, index, false));
    }

    const Bytes record = KnownRecord();
    struct Case {
        size_t size;
        int32_t index;
    };
    // Covers one byte short, an empty buffer, a start that leaves 70 bytes (1 in 71, 72 in 142), a
    // negative start and a start beyond the end.
    for (const Case c : {Case{70, 0}, Case{0, 0}, Case{71, 1}, Case{71, -1}, Case{71, 72}, Case{142, 72}}) {
        // The record has just 71 bytes, so the copy stops there and the resize pads the 142-byte
        // case with zeros.
        Bytes in(record.begin(), record.begin() + static_cast<long>(std::min(c.size, record.size())));
        in.resize(c.size, 0);
        int32_t index = c.index;
        // Starts as true, so the refusal has to clear it.
        bool ok = true;
        platform::LogCapture log;
        UnitData u(in, index, &ok);
        EXPECT_FALSE(ok) << c.size << "@" << c.index;
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(u.unitTableID(), 0);
        EXPECT_EQ(u.level(), 0);
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
    }

    // Bytes after the record belong to the packet.
    Bytes longer = record;
    longer.resize(90, 0xAB);
    int32_t index = 0;
    bool ok = false;
    UnitData u(longer, index, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(index, 71);
    EXPECT_EQ(u.level(), 45);
}

TEST_F(UnitBytesTest, FieldsAreCutToTheirLowBits) {
    UnitData u = KnownHero();
    // One byte keeps 300 - 256 = 44.
    u.m_nLevel = 300;
    // Two bytes keep 70000 - 65536 = 4464.
    u.m_UnitPolishingDic.find(2)->at(0) = 70000;
    u.m_aSkillLevel = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{9, 8, 7});  // shorter than 7
    u.m_aSpSkillIdx[4] = 0x12345;
    const Bytes bytes = Write(u, false);
    EXPECT_EQ(bytes[4], 44);
    // Missing skill levels are padded with zeros, so the block stays seven bytes wide and the
    // later offsets hold.
    EXPECT_EQ((Bytes(bytes.begin() + 9, bytes.begin() + 16)), (Bytes{9, 8, 7, 0, 0, 0, 0}));
    int32_t index = 0;
    UnitData back(bytes, index);
    EXPECT_EQ(back.level(), 44);
    EXPECT_EQ(back.getUnitPolishingData(2, 0), 4464);
    EXPECT_EQ(back.spSkillIdx()[4], 0x2345);
    EXPECT_EQ(*back.skillLevelArr(), (std::vector<int32_t>{9, 8, 7, 0, 0, 0, 0}));

    // A hero without a skill-level array at all sends zeros.
    const UnitData display(1, 30, 0, 5, 1, 1);
    const Bytes displayBytes = Write(display, false);
    EXPECT_EQ((Bytes(displayBytes.begin() + 9, displayBytes.begin() + 16)), Bytes(7, 0));
}

TEST_F(UnitBytesTest, GradeZeroReadsBackWithoutMaterials) {
    Bytes bytes = KnownRecord();
    bytes[5] = 0;  // promotion grade
    int32_t index = 0;
    UnitData u(bytes, index);
    // The packed material value is kept as read even when the grade gives no slots to apply it to.
    EXPECT_EQ(u.m_nUpgradeUnitMatValue, 0x101010);
    for (const auto& mat : u.upgradeUnitMat()) EXPECT_FALSE(mat.has_value());
    bytes[5] = 4;  // a grade without a recipe
    index = 0;
    UnitData v(bytes, index);
    for (const auto& mat : v.upgradeUnitMat()) EXPECT_FALSE(mat.has_value());
}

}  // namespace
