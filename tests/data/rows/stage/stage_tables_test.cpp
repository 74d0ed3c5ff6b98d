/*
 * Checks how stage, world, extra-reward, battle-tier and drop rows load, and how an index that
 * packs dungeon type, world and stage is split and rebuilt. Helpers write the row as JSON text,
 * Built<> parses and loads it, and a test looks at ok() before it relies on the fields in b.row.
 * Each row type is also given a row that is too short, which must fail instead of loading with
 * defaults. World rows can be refreshed in place by a shorter record that overwrites only some
 * fields. The ticket test changes the shared UserMain instance and releases it around each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/rows/GetItemData.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "test_support/BuiltRow.h"

namespace {

// Stage and world take six bits each (0 to 63) and the dungeon type takes the bits above them.
// Index(8, 3, 0) is 32768 + 192 = 32960.
constexpr int32_t Index(int type, int world, int stage) { return type * 4096 + world * 64 + stage; }

// A stage row; the kind column and the six id lists vary.
std::string StageRow(int index, int kind, const std::string& lists) {
    // Columns 0 to 7 come first and `lists` must supply columns 8 to 13. The map id is written as
    // numeric text on purpose, and the doubled backslash leaves an escape for the JSON parser to
    // turn into a newline.
    return "[" + std::to_string(index) + ", " + std::to_string(kind) +
           ", 6, \"31\", 12000, \"Stage A\", \"Line 1\\nLine 2\", 20001, " + lists + "]";
}
// The text "0" in all six list columns, which is how a row marks a list without entries.
const std::string kEmptyLists = R"("0", "0", "0", "0", "0", "0")";

// A world row of 11 columns, followed by `tail` (", ..." or nothing).
std::string WorldRow(int worldIndex, const std::string& tail = "") {
    // `tail` must begin with its own comma, because its values become columns 11 and up.
    return "[" + std::to_string(worldIndex) +
           R"(, 2, 16777215, 25, 96, 4095, "2026-01-01 00:00:00", "2026-12-31 23:59:59", "World", "About", "img/w.png")" +
           tail + "]";
}

}  // namespace

// ---------------------------------------------------------------- StageData

TEST(StageData, SplitsAndPacksTheIndex) {
    // 4161 is 4096 + 64 + 1, so type, world and stage are all 1. The world index is the same
    // number with the stage bits cleared: 4160.
    struct Case {
        int32_t index;
        int32_t type, world, stage, worldIndex;
    } cases[] = {
        {4161, 1, 1, 1, 4160},
        {64, 0, 1, 0, 64},
        {0, 0, 0, 0, 0},
        {Index(17, 63, 63), 17, 63, 63, Index(17, 63, 0)},
        {Index(8, 3, 0), 8, 3, 0, Index(8, 3, 0)},
        // The dungeon type keeps the sign: an arithmetic shift.
        {-1, -1, 63, 63, -64},
    };
    for (const auto& c : cases) {
        const StageData s(c.index);
        EXPECT_EQ(static_cast<int32_t>(s.dungeonType()), c.type) << c.index;
        EXPECT_EQ(s.worldNum(), c.world) << c.index;
        EXPECT_EQ(s.stageNum(), c.stage) << c.index;
        EXPECT_EQ(s.stageIndex(), c.index);
        EXPECT_EQ(s.worldIndex(), c.worldIndex) << c.index;

        // The way back from parts to index must give the same number, also for the negative case:
        // -4096 + 63 * 64 + 63 = -1.
        const StageData packed(static_cast<DungeonType>(c.type), c.world, c.stage);
        EXPECT_EQ(packed.stageIndex(), c.index);
        EXPECT_EQ(packed.worldIndex(), c.worldIndex);
        EXPECT_EQ(packed, s);
    }
}

TEST(StageData, PartsAreStoredUncheckedAndSpillIntoTheIndex) {
    const StageData s(DungeonType::Normal, 1, 64);
    EXPECT_EQ(s.stageNum(), 64);  // kept as given
    EXPECT_EQ(s.worldNum(), 1);
    // 1 * 64 + 64 carries into the world bits. worldIndex() still gives 64, since it is built from
    // the stored world and not from the overflowing index.
    EXPECT_EQ(s.stageIndex(), 128);  // reads back as world 2, stage 0
    EXPECT_EQ(s.worldIndex(), 64);
    EXPECT_EQ(StageData(s.stageIndex()).worldNum(), 2);
    EXPECT_NE(StageData(4161), StageData(4162));
}

// ---------------------------------------------------------------- StageTableData

TEST(StageTableData, ReadsEveryColumnByPosition) {
    // Kind 5 is 4 + 1: a boss stage with traps. The lists cover several entries, a single one, and
    // the two empty forms "0" and "[]".
    Built<StageTableData> b(StageRow(4161, 5, R"("[10001,10002]", "[3,29]", "[7]", "0", "[]", "[40,41,42]")"));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const StageTableData& s = b.row;
    EXPECT_EQ(s.stageIndex(), 4161);
    EXPECT_EQ(s.stageData(), StageData(4161));
    EXPECT_EQ(s.dungeonType(), DungeonType::Elite);
    EXPECT_EQ(s.worldNum(), 1);
    EXPECT_EQ(s.stageNum(), 1);
    EXPECT_EQ(s.stageType(), StageType::Boss);
    EXPECT_TRUE(s.bUseTrap());
    EXPECT_EQ(s.needPoint(), 6);
    EXPECT_EQ(s.mapID(), 31);  // numeric text
    EXPECT_EQ(s.recommendBattlePoint(), 12000);
    EXPECT_EQ(s.stageName(), "Stage A");
    EXPECT_EQ(s.stageInfo(), "Line 1\nLine 2");
    EXPECT_EQ(s.bossMonIndex(), 20001);
    EXPECT_EQ(s.aMonIndex(), (std::vector<int32_t>{10001, 10002}));
    EXPECT_EQ(s.aDropItemType(), (std::vector<int32_t>{3, 29}));
    EXPECT_EQ(s.aUpgradeUnitMat(), (std::vector<int32_t>{7}));
    // An empty list loads as one zero entry, so code that walks these lists has to skip zeros.
    EXPECT_EQ(s.aEquipmentMat(), (std::vector<int32_t>{0}));
    EXPECT_EQ(s.aUnitPiece(), (std::vector<int32_t>{0}));
    EXPECT_EQ(s.aEtcItem(), (std::vector<int32_t>{40, 41, 42}));
}

TEST(StageTableData, KindColumnPacksStageTypeAndTraps) {
    // The two low bits hold the stage type and the bits above them the trap setting. 7 splits into
    // type 3 and upper value 1, so traps are on; 13 splits into type 1 and upper value 3, so they
    // are off.
    struct Case {
        int kind;
        StageType type;
        bool traps;
    } cases[] = {
        {0, StageType::Normal, false}, {1, StageType::Boss, false}, {4, StageType::Normal, true},
        {5, StageType::Boss, true},    {7, static_cast<StageType>(3), true},
        // Only exactly 1 in the upper bits means traps.
        {8, StageType::Normal, false}, {9, StageType::Boss, false}, {13, StageType::Boss, false},
    };
    for (const auto& c : cases) {
        Built<StageTableData> b(StageRow(64, c.kind, kEmptyLists));
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.stageType(), c.type) << c.kind;
        EXPECT_EQ(b.row.bUseTrap(), c.traps) << c.kind;
    }
}

TEST(StageTableData, IdListColumnsAreNeverEmptyAndMalformedOnesFail) {
    // Each text goes through two paths, as a column of a whole row and directly through
    // ToIntArray, and both must agree on what is accepted.
    struct Case {
        const char* column;
        bool ok;
        std::vector<int32_t> expected;
    } cases[] = {
        {R"("0")", true, {0}},
        {R"("[]")", true, {0}},
        {R"("[3,5]")", true, {3, 5}},
        {R"("[0,9]")", true, {0, 9}},  // zero entries are kept; readers skip them
        {R"([8, 9])", true, {8, 9}},   // an already decoded list
        {"0", true, {0}},              // the number 0 reads as the text "0"
        {R"("5")", false, {}},         // a number, not a list
        {R"("{}")", false, {}},
        {R"("[1,")", false, {}},
        {R"("[1,\"x\"]")", false, {}},
    };
    for (const auto& c : cases) {
        // The text under test takes the first list column and the other five stay valid, so a
        // failure can only come from it.
        const std::string lists = std::string(c.column) + R"(, "0", "0", "0", "0", "0")";
        Built<StageTableData> b(StageRow(65, 0, lists));
        EXPECT_EQ(b.ok(), c.ok) << c.column;
        if (c.ok) {
            EXPECT_EQ(b.row.aMonIndex(), c.expected) << c.column;
        }

        std::vector<int32_t> out;
        EXPECT_EQ(StageTableData::ToIntArray(JsonValue::parse(c.column), out), c.ok) << c.column;
        // Compared for rejected input as well, where `expected` is empty: a failed conversion must
        // not leave entries behind, even when the first one was readable as in [1,"x"].
        EXPECT_EQ(out, c.expected) << c.column;
    }
}

TEST(StageTableData, ShortRowFails) {
    // Thirteen values end at column 12, so the message has to mention column 13, the last of the
    // six lists.
    Built<StageTableData> b(R"([65, 0, 6, 31, 12000, "S", "I", 20001, "0", "0", "0", "0", "0"])");
    EXPECT_FALSE(b.ok());
    EXPECT_NE(b.reader.error().find("13"), std::string::npos) << b.reader.error();
}

TEST(StageTableData, ClearTicketsUsableNow) {
    // The result is the smallest of the tickets held, the whole entries the action points pay for,
    // and ten. With 1000 points at cost 12, 83 entries are affordable and ten are given. A cost of
    // zero or below gives 0, which also keeps it out of the division.
    struct Case {
        int64_t tickets, actionPoints;
        int cost;
        int32_t expected;
    } cases[] = {
        {30, 100, 12, 8},   // 100 / 12 points' worth
        {3, 100, 12, 3},    // the tickets held
        {30, 1000, 12, 10}, // at most ten at once
        {30, 11, 12, 0},    // not even one entry paid for
        {30, 100, 0, 0},    // free stages take none
        {30, 100, -4, 0},
        {0, 100, 12, 0},
    };
    for (const auto& c : cases) {
        // The balances live in a shared instance, so it is released before each case and once more
        // after the loop; otherwise one case's points would be visible to the next.
        UserMain::releasePlayerData();
        UserMain::instance().updateSeverPoint(MoneyType::ClrTk, c.tickets);
        UserMain::instance().updateSeverPoint(MoneyType::WtBell, c.actionPoints);
        // The cost goes into column 2, the entry price of the stage.
        Built<StageTableData> b("[4161, 1, " + std::to_string(c.cost) + R"(, 1, 0, "", "", 0, "0", "0", "0", "0", "0", "0"])");
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.get_clrtkCnt(), c.expected) << c.tickets << " " << c.actionPoints << " " << c.cost;
    }
    UserMain::releasePlayerData();
}

// ---------------------------------------------------------------- WorldTableData

TEST(WorldTableData, ReadsEveryColumnByPosition) {
    Built<WorldTableData> b(WorldRow(Index(0, 3, 0)));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    const WorldTableData& w = b.row;
    // Three worlds of 64 stages each: 3 * 64 = 192.
    EXPECT_EQ(w.worldIndex(), 192);
    EXPECT_EQ(w.dungeonType(), DungeonType::Normal);
    EXPECT_EQ(w.worldNum(), 3);
    EXPECT_EQ(w.tribeType(), TribeType::HumanMale);
    EXPECT_EQ(w.openTime(), 16777215);
    EXPECT_EQ(w.enterLevel(), 25);
    EXPECT_EQ(w.weekValue(), 96);
    EXPECT_EQ(w.hourValue(), 4095);
    EXPECT_EQ(w.applyStartTime(), "2026-01-01 00:00:00");
    EXPECT_EQ(w.applyEndTime(), "2026-12-31 23:59:59");
    EXPECT_EQ(w.worldName(), "World");
    EXPECT_EQ(w.worldInfo(), "About");
    EXPECT_EQ(w.worldImgUrl(), "img/w.png");
    // The row ends at column 10, so the buff and the help-request price keep their defaults.
    EXPECT_FALSE(w.hasGuildBuff());
    EXPECT_EQ(w.requestMoneyType(), MoneyType::None);
    EXPECT_EQ(w.requestMoneyNum(), 0);
}

TEST(WorldTableData, SubKindsDeriveFromTheWorldNumber) {
    // For the non-capture rows here, spType matches world / 8, while the time grouping counts from
    // world 1, as (world - 1) / 8 rounded down. World 8 is thus 1 in the first and 0 in the
    // second, and world 0 gives -1. A capture world gives 6 for both.
    struct Case {
        int32_t worldIndex;
        int32_t spType;
        int32_t timeType;
    } cases[] = {
        {Index(5, 9, 0), 1, 1},
        {Index(5, 8, 0), 1, 0},  // the two groupings part at multiples of 8
        {Index(5, 1, 0), 0, 0},
        {Index(5, 16, 0), 2, 1},
        {Index(4, 0, 0), 0, -1},  // world 0 lies before the first time-tower group
        {Index(4, 63, 0), 7, 7},
        {Index(8, 3, 0), 6, 6},  // capture worlds have neither
    };
    for (const auto& c : cases) {
        // Shifting by 12 leaves the dungeon type. Type 8 needs two more columns, and without them
        // the row would not load at all.
        const std::string tail = (c.worldIndex >> 12) == 8 ? ", 1, 500" : "";
        Built<WorldTableData> b(WorldRow(c.worldIndex, tail));
        ASSERT_TRUE(b.ok()) << b.reader.error();
        EXPECT_EQ(b.row.spType(), c.spType) << c.worldIndex;
        EXPECT_EQ(static_cast<int32_t>(b.row.timeDungeonType()), c.timeType) << c.worldIndex;
    }
}

TEST(WorldTableData, CaptureWorldsCarryTheirGuildBuff) {
    Built<WorldTableData> capture(WorldRow(Index(8, 3, 0), ", 2, 1500"));
    ASSERT_TRUE(capture.ok()) << capture.reader.error();
    EXPECT_EQ(capture.row.dungeonType(), DungeonType::CaptureDungeon);
    EXPECT_EQ(capture.row.worldNum(), 3);
    EXPECT_TRUE(capture.row.hasGuildBuff());
    EXPECT_EQ(capture.row.guildBuffType(), 2);
    EXPECT_EQ(capture.row.guildBuffValue(), 1500);  // scaling is the buff row's business

    // A capture row must have both buff columns.
    Built<WorldTableData> shortCapture(WorldRow(Index(8, 3, 0), ", 2"));
    EXPECT_FALSE(shortCapture.ok());

    // Other worlds leave columns 11 and 12 unread, whatever they hold.
    Built<WorldTableData> normal(WorldRow(Index(0, 3, 0), R"(, "x", "y")"));
    ASSERT_TRUE(normal.ok()) << normal.reader.error();
    EXPECT_FALSE(normal.row.hasGuildBuff());
}

TEST(WorldTableData, HelpRequestPriceOnlyWithTheTailColumns) {
    // Thirteen values end at column 12, before the price columns, so the row loads without a
    // price.
    Built<WorldTableData> thirteen(WorldRow(Index(10, 1, 0), ", 0, 0"));
    ASSERT_TRUE(thirteen.ok()) << thirteen.reader.error();
    EXPECT_EQ(thirteen.row.requestMoneyType(), MoneyType::None);
    EXPECT_EQ(thirteen.row.requestMoneyNum(), 0);

    Built<WorldTableData> fifteen(WorldRow(Index(10, 1, 0), ", 0, 0, 2, 30"));
    ASSERT_TRUE(fifteen.ok()) << fifteen.reader.error();
    EXPECT_EQ(fifteen.row.requestMoneyType(), MoneyType::GoBell);
    EXPECT_EQ(fifteen.row.requestMoneyNum(), 30);
    // The price is handed over as an item record: the money kind as its type, id 0, and the amount
    // as its count.
    const GetItemData price = fifteen.row.requestPrice();
    EXPECT_EQ(price.itemIconType(), MoneyType::GoBell);
    EXPECT_EQ(price.itemID(), 0);
    EXPECT_EQ(price.itemCount(), 30);
    EXPECT_EQ(price.AlchemyTypeNSlot(), -1);
    EXPECT_EQ(price.alchemyData(), nullptr);

    // Column 13 is never read without column 14.
    Built<WorldTableData> fourteen(WorldRow(Index(10, 1, 0), ", 0, 0, 2"));
    EXPECT_FALSE(fourteen.ok());
}

TEST(WorldTableData, ShortRowsAndNullTexts) {
    // Ten values end at column 9, one short of the image path that each world row must have.
    Built<WorldTableData> tooShort(R"([64, 2, 0, 1, 0, 0, "", "", "W", "I"])");
    EXPECT_FALSE(tooShort.ok());

    // Null in a text column counts as present and reads as an empty string, so the row still
    // loads.
    Built<WorldTableData> nulls(R"([64, 0, 0, 1, 0, 0, null, null, null, null, null])");
    ASSERT_TRUE(nulls.ok()) << nulls.reader.error();
    EXPECT_EQ(nulls.row.worldName(), "");
    EXPECT_EQ(nulls.row.applyStartTime(), "");
}

TEST(WorldTableData, DungeonRecordRefreshesOnlyItsFields) {
    Built<WorldTableData> b(WorldRow(Index(0, 3, 0), ", 0, 0, 3, 1000"));
    ASSERT_TRUE(b.ok()) << b.reader.error();
    WorldTableData& w = b.row;
    // The record holds index, enter level, week value, hour value, start and end in that order.
    // 20608 is 5 * 4096 + 2 * 64, so the type, the world number and both sub-kinds must follow the
    // new index.
    ASSERT_TRUE(w.reset_WorldData(JsonValue::parse(
        R"([20608, 40, 2, 255, "2027-01-01 00:00:00", "2027-01-31 00:00:00", 5])")));
    EXPECT_EQ(w.worldIndex(), Index(5, 2, 0));
    EXPECT_EQ(w.dungeonType(), DungeonType::TimeTower);
    EXPECT_EQ(w.worldNum(), 2);
    EXPECT_EQ(w.spType(), 0);
    EXPECT_EQ(w.timeDungeonType(), TimeDungeonType::Arena);
    EXPECT_EQ(w.enterLevel(), 40);
    EXPECT_EQ(w.weekValue(), 2);
    EXPECT_EQ(w.hourValue(), 255);
    EXPECT_EQ(w.applyStartTime(), "2027-01-01 00:00:00");
    EXPECT_EQ(w.applyEndTime(), "2027-01-31 00:00:00");
    // Kept from the table row.
    EXPECT_EQ(w.tribeType(), TribeType::HumanMale);
    EXPECT_EQ(w.openTime(), 16777215);
    EXPECT_EQ(w.worldName(), "World");
    EXPECT_EQ(w.requestMoneyType(), MoneyType::Gold);
    EXPECT_EQ(w.requestMoneyNum(), 1000);

    // A default-constructed row can take a record too; fields that the record does not carry, such
    // as name and tribe, keep their initial values.
    WorldTableData fresh;
    ASSERT_TRUE(fresh.reset_WorldData(JsonValue::parse(R"([32960, 10, 0, 0, "", "", 1])")));
    EXPECT_EQ(fresh.dungeonType(), DungeonType::CaptureDungeon);  // 8 × 4096 + 3 × 64
    EXPECT_EQ(fresh.worldNum(), 3);
    // The capture rule holds on this path as well: world 3 would otherwise give 3 / 8 = 0.
    EXPECT_EQ(fresh.spType(), 6);
    EXPECT_EQ(fresh.timeDungeonType(), TimeDungeonType::Max);
    EXPECT_EQ(fresh.worldName(), "");
    EXPECT_EQ(fresh.tribeType(), TribeType::None);
}

TEST(WorldTableData, MalformedDungeonRecords) {
    WorldTableData w;
    // Six elements are enough; the seventh seen in the records above is not required.
    ASSERT_TRUE(w.reset_WorldData(JsonValue::parse(R"([64, 10, 0, 0, "", ""])")));
    {
        platform::LogCapture log;
        // Five elements, or an object in place of an array, are refused with one logged error
        // each. The record has to be refused before anything is stored, because the old index and
        // level are checked afterwards.
        EXPECT_FALSE(w.reset_WorldData(JsonValue::parse(R"([128, 20, 0, 0, ""])")));
        EXPECT_FALSE(w.reset_WorldData(JsonValue::parse(R"({"a": 1})")));
        EXPECT_EQ(log.count(platform::LogLevel::Error), 2u);
    }
    EXPECT_EQ(w.worldIndex(), 64);  // unchanged
    EXPECT_EQ(w.enterLevel(), 10);

    platform::LogCapture log;
    // A wrong type in one element does not refuse the record: that field becomes 0, replacing the
    // earlier 10, the rest is applied, and the log names the element's position.
    ASSERT_TRUE(w.reset_WorldData(JsonValue::parse(R"([128, "ten", 0, 0, "", ""])")));
    EXPECT_EQ(w.worldIndex(), 128);
    EXPECT_EQ(w.enterLevel(), 0);
    EXPECT_TRUE(log.containsSubstr("Index == 1"));
}

// ---------------------------------------------------------------- StageExtraRewardTable

TEST(StageExtraRewardTable, ReadsColumnsAndSplitsTheIndex) {
    // Index(1, 4, 7) is 4096 + 256 + 7 = 4359, and the row splits it again into type, world and
    // stage.
    Built<StageExtraRewardTable> b("[" + std::to_string(Index(1, 4, 7)) + ", 2, 3, 0, 500]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.stageIndex(), Index(1, 4, 7));
    EXPECT_EQ(b.row.uiDir(), ExtraRewardDir::Right);
    EXPECT_EQ(b.row.moneyType(), MoneyType::Gold);
    EXPECT_EQ(b.row.itemIndex(), 0);
    EXPECT_EQ(b.row.itemCount(), 500);
    EXPECT_EQ(b.row.dungeonType(), DungeonType::Elite);
    EXPECT_EQ(b.row.worldNum(), 4);
    EXPECT_EQ(b.row.stageNum(), 7);

    Built<StageExtraRewardTable> shortRow("[4161, 2, 3, 0]");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- UserBattleTableData

TEST(UserBattleTableData, ReadsTierColumns) {
    // Column 0 is not read: even text there is fine.
    Built<UserBattleTableData> b(R"(["tier", 11, 5000, 30, 20, 25, 3, "Silver"])");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.StarkRk, 11);
    // No column supplies FinRk; a row loaded by itself leaves it at the largest int32_t.
    EXPECT_EQ(b.row.FinRk, 2147483647);
    EXPECT_EQ(b.row.Gold, 5000);
    EXPECT_EQ(b.row.GoBell, 30);
    EXPECT_EQ(b.row.ActPw, 20);
    // Column 5 is divided by 10 and the fraction is dropped: 25 gives 2, and -25 gives -2 rather
    // than -3.
    EXPECT_EQ(b.row.UpGoBell, 2);
    EXPECT_EQ(b.row.ClsID, 3);
    EXPECT_EQ(b.row.RkNm, "Silver");

    Built<UserBattleTableData> negative(R"([0, 1, 0, 0, 0, -25, 0, ""])");
    ASSERT_TRUE(negative.ok());
    EXPECT_EQ(negative.row.UpGoBell, -2);  // toward zero

    // Seven values end at column 6, so the name in column 7 is absent and the row fails.
    Built<UserBattleTableData> shortRow(R"([0, 1, 0, 0, 0, 25, 0])");
    EXPECT_FALSE(shortRow.ok());
}

// ---------------------------------------------------------------- CtAtkDropData

TEST(CtAtkDropData, ReadsDropColumns) {
    // Index(10, 2, 5) is 40960 + 128 + 5 = 41093, the same stage that the short row below writes
    // as a plain number.
    Built<CtAtkDropData> b("[" + std::to_string(Index(10, 2, 5)) + ", 1, 78, 0, 2]");
    ASSERT_TRUE(b.ok()) << b.reader.error();
    EXPECT_EQ(b.row.StgIdx, Index(10, 2, 5));
    EXPECT_EQ(b.row.DropTp, 1);
    EXPECT_EQ(b.row.ItTp, MoneyType::Alchemy);
    EXPECT_EQ(b.row.ItIdx, 0);
    EXPECT_EQ(b.row.ItNum, 2);

    // Four values leave out the count in column 4, and a drop without a count is rejected.
    Built<CtAtkDropData> shortRow("[41093, 1, 78, 0]");
    EXPECT_FALSE(shortRow.ok());
}
