// Another player's record: the league's rival dictionary, the arena party reply (fetched once or
// again), the opponent guild it sets, the stones worn on the rival's heroes, and the board forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modes/arena/RankingData.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "player/records/RankUserData.h"
#include "player/records/TeamSkillTree.h"
#include "player/records/others/OthersWorld.h"

namespace {

using others::Json;

// Aria at level 10: 5452 power with nothing worn (the account holds no stones in these tests).
const std::string kAria =
    R"({"MonIdx":1,"MonLv":10,"EvIdx":1,"PmtRare":1,"SkLv":[1,1,1,1],"EquiGrds":0,"EquiRefs":0,)"
    R"("PmtMtrGrds":0,"ApySknNum":0,"SpcLst":[50001,50002,50003,0,0]})";
constexpr int32_t kAriaPower = 5452;
// No fixed power is given for Cass; tests that need it compute it from a UnitData built from this
// same text.
const std::string kCass = R"({"MonIdx":3,"MonLv":20,"EvIdx":2,"PmtRare":2,"SkLv":[1,1,1,1]})";

// Two stones on Aria: gloves slot 1 (wear code 34) with options 4 and 1, weapon slot 0 (code 9)
// with options 2 and 3; one on Cass's armour slot 0 (code 17).
const std::string kStones =
    R"([[1, 34, 833, 10, 20], [1, 9, 547, 5, 6], [3, 17, 530, 7, 8]])";

// Reduces a list to its option kinds in list order, so order can be checked apart from the values.
std::vector<AlchemyOption> Options(const std::vector<AlchemyOptionData>& list) {
    std::vector<AlchemyOption> kinds;
    for (const auto& o : list) kinds.push_back(o.option);
    return kinds;
}

// Inherits the fixture tables, which hero power and team skills are looked up in, and an account
// and guild manager cleared around each test.
class RankUserDataTest : public OthersWorldTest {};

// Party keys count from 1 and keep their position: "1" fills index 0 and "3" fills index 2, with
// null in the other thirteen slots. Code that walks this list must test each entry.
TEST_F(RankUserDataTest, TheRivalDictionaryKeepsFifteenSlotsAndAddsTheHeroesPowerToTheShownPower) {
    const JsonValue data = Json(R"({"BdIdx": 4, "PtnRepMonIdx": 129, "PtnBldCls": 3, "PtnBldP": 1200, "PtnID": 77,
        "PtnNkNm": "Rival", "PtnMonFP": 1000,
        "PartMonLst": {"1": )" + kAria + R"(, "3": )" + kCass + R"(},
        "WearAlchemys": )" + kStones + R"(,
        "PtnTeamSkTreeLst": [[1, 0], [0, 1], [0, 0]]})");
    // Computed independently of the rival record, so the sum below doesn't rely on the code under
    // test.
    const int32_t cassPower = UnitData(Json(kCass)).power();
    // A power of 0 would let the sum pass even if Cass were never added.
    ASSERT_GT(cassPower, 0);

    const RankUserData rival(data);
    EXPECT_EQ(rival.FrmIdx, 4);
    EXPECT_EQ(rival.RepMonIdx, 129);
    EXPECT_EQ(rival.leagueInfo, LeagueInfo::GOLD);
    EXPECT_EQ(rival.RkNum, 1200);
    EXPECT_EQ(rival.UserID, 77);
    EXPECT_EQ(rival.NkNm, "Rival");
    // PtnMonFP is only the starting amount: 1000 + 5452 + Cass's power. The stones in the same
    // reply don't raise Aria's share.
    EXPECT_EQ(rival.MonFP, 1000 + kAriaPower + cassPower);

    ASSERT_EQ(rival.unitList().size(), 15u);
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(rival.unitList()[i] != nullptr, i == 0 || i == 2) << i;
    EXPECT_EQ(rival.unitList()[0]->unitTableID(), 1);
    EXPECT_EQ(rival.unitList()[2]->unitTableID(), 3);
    EXPECT_TRUE(rival.haveUnitData());

    ASSERT_NE(rival.UnitAlchemyList(1), nullptr);
    EXPECT_EQ(rival.UnitAlchemyList(1)->size(), 2u);
    ASSERT_NE(rival.UnitAlchemyList(3), nullptr);
    EXPECT_EQ(rival.UnitAlchemyList(3)->size(), 1u);

    ASSERT_NE(rival.teamSkillTree(), nullptr);
    const auto& skills = rival.teamSkillTree()->teamSkillDataList();
    ASSERT_GE(skills.size(), 3u);  // one per team skill row
    // Each pair is one team skill row, with the top flag first and the bottom flag second: [1, 0]
    // switches on the top, [0, 1] the bottom.
    EXPECT_TRUE(skills[0].bTopOn());
    EXPECT_TRUE(skills[1].bBotOn());
    EXPECT_FALSE(skills[2].bTopOn() || skills[2].bBotOn());

    // Keys read only when present.
    EXPECT_EQ(rival.ServerIdx(), 0);
    EXPECT_EQ(rival.GudIdx, 0);
    EXPECT_EQ(rival.GudLv, 0);
}

TEST_F(RankUserDataTest, TheRivalDictionaryReadsServerAndGuildOnlyWhenPresentAndFallsBackOtherwise) {
    const RankUserData withGuild(Json(R"({"PtnSerIdx": 9, "PtnGudIdx": 12, "PtnGudLv": 258, "PartMonLst": {}})"));
    EXPECT_EQ(withGuild.ServerIdx(), 9);
    EXPECT_EQ(withGuild.GudIdx, 12);
    EXPECT_EQ(withGuild.GudLv, 2);  // low 8 bits

    platform::LogCapture log;
    // Missing keys don't stop construction. The record falls back to zeros, empty text and fifteen
    // null slots, and the log names the keys that were expected.
    const RankUserData bare(Json("{}"));
    EXPECT_EQ(bare.MonFP, 0);
    EXPECT_TRUE(bare.NkNm.empty());
    EXPECT_EQ(bare.unitList().size(), 15u);
    for (const auto& unit : bare.unitList()) EXPECT_EQ(unit, nullptr);
    EXPECT_TRUE(bare.EquipAlcyemyDic().empty());
    // Without PtnTeamSkTreeLst there is no tree at all, so callers must check for null.
    EXPECT_EQ(bare.teamSkillTree(), nullptr);
    EXPECT_TRUE(log.containsSubstr("PtnMonFP"));
    EXPECT_TRUE(log.containsSubstr("PartMonLst"));
}

// Here the list is compacted, unlike in the rival dictionary: "1" and "3" end up at indexes 0 and
// 1, so an index no longer tells the party slot.
TEST_F(RankUserDataTest, TheArenaPartyKeepsOnlyPresentSlotsAndAFetchAgainHoldsTheStonesOnce) {
    const JsonValue reply = Json(R"({"MonPartLst": {"1": )" + kAria + R"(, "3": )" + kCass + R"(, "6": )" + kAria +
                                 R"(}, "WearAlchemys": )" + kStones + R"(, "PtnTeamSkTreeLst": [[0, 1]]})");
    RankUserData rival(55, 3);
    EXPECT_FALSE(rival.haveUnitData());

    rival.setUnitData(reply);
    // The same reply is applied twice because stones are added to a list per hero. If the old
    // lists weren't cleared first, Aria would hold four stones instead of two.
    rival.setUnitData(reply);
    ASSERT_EQ(rival.unitList().size(), 2u);  // slot 6 is beyond the arena party
    EXPECT_EQ(rival.unitList()[0]->unitTableID(), 1);
    EXPECT_EQ(rival.unitList()[1]->unitTableID(), 3);
    EXPECT_EQ(rival.unitList()[0]->power(), kAriaPower);
    EXPECT_TRUE(rival.haveUnitData());
    ASSERT_NE(rival.UnitAlchemyList(1), nullptr);
    EXPECT_EQ(rival.UnitAlchemyList(1)->size(), 2u);
    EXPECT_EQ(rival.UnitAlchemyList(3)->size(), 1u);
    ASSERT_NE(rival.teamSkillTree(), nullptr);
    EXPECT_TRUE(rival.teamSkillTree()->teamSkillDataList()[0].bBotOn());

    // A party without stones takes the old ones away with the old heroes.
    rival.setUnitData(Json(R"({"MonPartLst": {"2": )" + kCass + "}}"));
    ASSERT_EQ(rival.unitList().size(), 1u);
    EXPECT_EQ(rival.unitList()[0]->unitTableID(), 3);
    EXPECT_EQ(rival.UnitAlchemyList(1), nullptr);
    EXPECT_EQ(rival.GetAlchemyData(1, 31), nullptr);
}

TEST_F(RankUserDataTest, TheArenaPartySetsTheOpponentGuildLevelOnlyWithItsIndex) {
    const struct {
        const char* reply;
        int32_t index;
        int32_t level;
    } cases[] = {
        {R"({"PtnGudIdx": 7})", 7, 0},
        {R"({"PtnGudLv": 5})", 0, 0},
        {R"({"PtnGudIdx": 7, "PtnGudLv": 5})", 7, 5},
        {R"({})", 0, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from a blank record, so the first round shows what the reply alone
        // writes.
        GuildManager::instance().enemyGuildData = std::make_shared<GuildData>();
        RankUserData rival;
        // These replies carry no party at all, yet the guild fields are still handled.
        rival.setUnitData(Json(c.reply));
        const auto& enemy = GuildManager::instance().enemyGuildData;
        ASSERT_NE(enemy, nullptr) << c.reply;
        EXPECT_EQ(enemy->guildIndex, c.index) << c.reply;
        EXPECT_EQ(enemy->Level, c.level) << c.reply;

        // A guild left from an earlier opponent is reset the same way.
        enemy->guildIndex = 3;
        enemy->Level = 4;
        // A copy of the pointer, whereas enemy is a reference to the manager's own member and
        // would follow a replacement. Only the copy can show that the same record is updated in
        // place, which matters to anyone already holding it.
        const auto before = enemy;
        rival.setUnitData(Json(c.reply));
        EXPECT_EQ(GuildManager::instance().enemyGuildData, before) << c.reply;
        EXPECT_EQ(before->guildIndex, c.index) << c.reply;
        EXPECT_EQ(before->Level, c.level) << c.reply;
    }
}

TEST_F(RankUserDataTest, WornStonesAreFoundByTypeAndSlotAndTheirOptionsKeepStoneOrder) {
    RankUserData rival;
    rival.setUnitData(Json(R"({"MonPartLst": {}, "WearAlchemys": )" + kStones + "}"));

    // Place 31 is type 3 (Gloves) × 10 + slot 1. The row holds the same place as wear code 34,
    // which is (3 + 1) × 8 + 1 + 1.
    const auto gloves = rival.GetAlchemyData(1, 31);
    ASSERT_NE(gloves, nullptr);
    EXPECT_EQ(gloves->UnitEquipType(), EquipmentType::Gloves);
    EXPECT_EQ(gloves->SlotNo(), 1);
    // 833 is 0x341: grade 3, then options 4 and 1.
    EXPECT_EQ(gloves->Grade(), EquipmentGrade::Rare);
    const auto weapon = rival.GetAlchemyData(1, 0);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->UnitEquipType(), EquipmentType::Weapon);
    EXPECT_NE(weapon, gloves);
    // In the account's own lookup -1 stands for the bag; a rival has none, so the result is null.
    EXPECT_EQ(rival.GetAlchemyData(1, -1), nullptr);
    EXPECT_EQ(rival.GetAlchemyData(1, 30), nullptr);  // gloves slot 0 holds nothing
    EXPECT_EQ(rival.GetAlchemyData(2, 31), nullptr);  // a hero without stones

    // The gloves row comes first in the reply and gives options 4 and 1, then the weapon row gives
    // 2 and 3. The account's own list for a hero is sorted by option number instead.
    const auto options = rival.get_UnitAlchemyOptionList(1);
    ASSERT_NE(options, nullptr);
    // Stone by stone, not sorted by option.
    EXPECT_EQ(Options(*options),
              (std::vector<AlchemyOption>{AlchemyOption::DEVIL_ADD_DAMAGE, AlchemyOption::MAN_ADD_DAMAGE,
                                          AlchemyOption::WOMAN_ADD_DAMAGE, AlchemyOption::MON_ADD_DAMAGE}));
    EXPECT_FLOAT_EQ((*options)[0].value, 10.f);
    // The last entry is the weapon's second option, whose value is the last number in its row.
    EXPECT_FLOAT_EQ((*options)[3].value, 6.f);
    // A new list each time: battle set-up hands it to a hero.
    EXPECT_NE(rival.get_UnitAlchemyOptionList(1), options);
    // A hero without stones gives null here, not an empty list.
    EXPECT_EQ(rival.get_UnitAlchemyOptionList(2), nullptr);
    EXPECT_EQ(rival.UnitAlchemyList(2), nullptr);
}

// The new party replaces both Arias instead of being added to them. "2" is kept and moves to index
// 0, while "4" lies outside the three slots.
TEST_F(RankUserDataTest, TheThreeTowerPartyReplacesTheHeroesWithSlotsOneToThree) {
    RankUserData rival;
    rival.setUnitData(Json(R"({"MonPartLst": {"1": )" + kAria + R"(, "2": )" + kAria + "}}"));
    ASSERT_EQ(rival.unitList().size(), 2u);
    rival.setThreeBattleUnitData(Json(R"({"MonPartLst": {"2": )" + kCass + R"(, "4": )" + kAria + "}}"));
    ASSERT_EQ(rival.unitList().size(), 1u);
    EXPECT_EQ(rival.unitList()[0]->unitTableID(), 3);
}

TEST_F(RankUserDataTest, TheOwnEntryTakesTheProfileFromTheAccountAndTheGuildNameOnlyWithAGuild) {
    UserMain& account = UserMain::instance();
    account.UserID(55);
    account.playerNickName("Me");
    account.RepMonIdx(129);
    account.FrmIdx(3);
    account.playerLv(30);
    auto guild = std::make_shared<GuildData>();
    guild->name = "Knights";
    // Set on the shared manager, where the record looks up the guild name; the reply itself plays
    // no part in this constructor.
    GuildManager::instance().myGuildData = guild;

    account.GuildIdx(4);
    // 55 equals the account's UserID, and that match is what makes the constructor copy the
    // profile.
    const RankUserData own(55, 8);
    EXPECT_EQ(own.UserID, 55);
    EXPECT_EQ(own.RkNum, 8);
    EXPECT_EQ(own.UserLv, 30);
    EXPECT_EQ(own.NkNm, "Me");
    EXPECT_EQ(own.RepMonIdx, 129);
    EXPECT_EQ(own.FrmIdx, 3);
    EXPECT_EQ(own.GuildNm, "Knights");

    // For a different user only the id and rank passed in are known, so the account's level, name
    // and guild must not leak into the entry.
    const RankUserData other(56, 9);
    EXPECT_EQ(other.UserID, 56);
    EXPECT_EQ(other.RkNum, 9);
    EXPECT_EQ(other.UserLv, 0);
    EXPECT_TRUE(other.NkNm.empty());
    EXPECT_TRUE(other.GuildNm.empty());

    // The manager still holds "Knights", so the empty name shows that the account's guild index
    // decides, not the presence of a guild record.
    account.GuildIdx(0);
    EXPECT_TRUE(RankUserData(55, 8).GuildNm.empty());
    account.GuildIdx(4);
    GuildManager::instance().myGuildData = std::make_shared<GuildData>();  // the empty record
    // The reverse case: the index says there is a guild but its record has no name. Only the guild
    // name stays empty; the rest of the profile is still filled.
    const RankUserData noRecord(55, 8);
    EXPECT_TRUE(noRecord.GuildNm.empty());
    EXPECT_EQ(noRecord.NkNm, "Me");
}

TEST_F(RankUserDataTest, BoardRowsAndEntriesFillTheProfile) {
    const JsonValue row = Json(R"(["9000000000", 31, "not read", "Bob", 4, 12345, 130, 2, "Guild"])");
    // Columns are read by position, and the third is passed over. The id comes as text and exceeds
    // 32 bits, so it has to be parsed as a 64-bit number.
    const RankUserData fromRow(row.get<std::vector<JsonValue>>());
    EXPECT_EQ(fromRow.UserID, 9000000000LL);
    EXPECT_EQ(fromRow.UserLv, 31);
    EXPECT_EQ(fromRow.NkNm, "Bob");
    EXPECT_EQ(fromRow.RkNum, 4);
    EXPECT_EQ(fromRow.MonFP, 12345);
    EXPECT_EQ(fromRow.RepMonIdx, 130);
    EXPECT_EQ(fromRow.FrmIdx, 2);
    EXPECT_EQ(fromRow.GuildNm, "Guild");

    platform::LogCapture log;
    // Two columns are enough to build the record: what is there is read, the rest keeps its
    // default, and the missing column is logged. The id is a plain number this time, so both forms
    // are accepted.
    const RankUserData shortRow(Json(R"([5, 6])").get<std::vector<JsonValue>>());
    EXPECT_EQ(shortRow.UserID, 5);
    EXPECT_EQ(shortRow.UserLv, 6);
    EXPECT_TRUE(shortRow.NkNm.empty());
    EXPECT_EQ(shortRow.MonFP, 0);
    EXPECT_TRUE(log.containsSubstr("ranking row column 3"));

    RankingData entry;
    entry.UserRk = 2;
    // Above 32 bits, to show that the id is kept whole while RkVal below is narrowed.
    entry.UserID = 1LL << 40;
    entry.UserLv = 50;
    entry.NkNm = "Top";
    entry.RepMonIdx = 131;
    entry.FrmIdx = 6;
    entry.RkVal = (1LL << 32) + 5;
    entry.GuildName = "G";
    const RankUserData fromEntry(entry);
    EXPECT_EQ(fromEntry.UserID, 1LL << 40);
    EXPECT_EQ(fromEntry.RkNum, 2);
    EXPECT_EQ(fromEntry.UserLv, 50);
    EXPECT_EQ(fromEntry.NkNm, "Top");
    EXPECT_EQ(fromEntry.RepMonIdx, 131);
    EXPECT_EQ(fromEntry.FrmIdx, 6);
    EXPECT_EQ(fromEntry.MonFP, 5);  // low 32 bits
    EXPECT_EQ(fromEntry.GuildNm, "G");
    entry.RkVal = 0xFFFFFFFFLL;
    // The low 32 bits are taken as a signed number, so 0xFFFFFFFF becomes -1 instead of
    // 4294967295.
    EXPECT_EQ(RankUserData(entry).MonFP, -1);
}

}  // namespace
