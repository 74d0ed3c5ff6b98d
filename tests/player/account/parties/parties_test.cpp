// Saved parties (keys and values through the real settings store), party power and the party
// combinations, on the fixture world.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/rows/StageData.h"
#include "net/URLData.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/account/pools/AccountFixture.h"

namespace {

// Every test runs as user 1234 on server 3, so the literal keys below begin with 1234 and, where
// the server is part of the key, contain a 3 after the word.
class PartiesTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // Read after the base SetUp, so TearDown puts back the index that the base left in place.
        m_savedServer = URLData::serverData.Index;
        URLData::serverData.Index = 3;
        Account().UserID(1234);
    }
    void TearDown() override {
        // The index is a static that outlives the fixture. Some tests move it to 4 or 8, and
        // without this the next test would start on that server.
        URLData::serverData.Index = m_savedServer;
        AccountFixture::TearDown();
    }
    static std::string Key(DungeonType type, int32_t stageIndex) {
        // A kind without a key becomes a text that equals no expected key, so a missing key shows
        // up as a readable mismatch.
        return Account().get_PartyInfoSaveName(type, stageIndex).value_or("<none>");
    }
    static int32_t TimeTowerStage(int32_t world) {
        // Only the world matters to the key, so the stage within it is fixed at 1.
        return StageData::MakeStageIndex(DungeonType::TimeTower, world, 1);
    }
    int32_t m_savedServer = 0;
};

TEST_F(PartiesTest, KeysJoinUserWordAndServerWithoutSeparators) {
    struct Case {
        DungeonType type;
        int32_t stageIndex;
        const char* key;
    };
    // With no separators, the digits at the end run together: "TimeTower13" is group 1 (world 8 /
    // 8) followed by server 3, and "Rank153Round2" is Rank15, server 3, round 2 taken from the
    // stage index. Normal and Sp share one key, as do RaidBoss and JinRaidBoss, so saving one of a
    // pair overwrites the other.
    const Case cases[] = {
        {DungeonType::Normal, 65, "1234NormalParty3"},
        {DungeonType::Sp, 0, "1234NormalParty3"},
        {DungeonType::Elite, 0, "1234EliteParty3"},
        {DungeonType::Daily, 0, "1234DailyParty3"},
        {DungeonType::Equip, 0, "1234EquipParty3"},
        {DungeonType::TimeTower, TimeTowerStage(8), "1234TimeTower13"},
        {DungeonType::TimeTower, TimeTowerStage(9), "1234TimeTower13"},
        {DungeonType::TimeTower, TimeTowerStage(16), "1234TimeTower23"},
        {DungeonType::TimeTower, TimeTowerStage(17), "1234TimeTower23"},
        {DungeonType::TimeTower, TimeTowerStage(7), "1234TimeTower03"},
        {DungeonType::RaidBoss, 0, "1234RaidParty3"},
        {DungeonType::JinRaidBoss, 0, "1234RaidParty3"},
        {DungeonType::CaptureDungeon, 0, "1234CaptureParty3"},
        {DungeonType::CtAtk, 0, "1234CtAtk3"},
        {DungeonType::ColosseumOfBlood, 0, "1234ColosseumOfBlood3"},
        {DungeonType::ChallengeTower, 0, "1234ChallengeTower3"},
        {DungeonType::TribeDungeon, 0, "1234TribeParty3"},
        {DungeonType::Rank, 0, "1234RankParty3"},
        {DungeonType::Elba, 0, "1234ElbaParty3"},
        {DungeonType::Three, 0, "1234ThreeParty3"},
        {DungeonType::Rank15, 2, "1234Rank153Round2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key(c.type, c.stageIndex), c.key) << DungeonTypeName(c.type) << " " << c.stageIndex;
    }
    // These two have no key at all, which is an empty optional and not an empty string.
    EXPECT_FALSE(Account().get_PartyInfoSaveName(DungeonType::WrdBoss, 0).has_value());
    EXPECT_FALSE(Account().get_PartyInfoSaveName(static_cast<DungeonType>(18), 0).has_value());
}

TEST_F(PartiesTest, TimeTowerWorldsOfOneGroupOfEightShareAParty) {
    // Worlds 8 to 15 form group 1; 17 is in group 2.
    Account().set_PartyInfo(DungeonType::TimeTower, TimeTowerStage(9), {7, 8});
    // Saved through world 9 and read through world 8, both under "1234TimeTower13". World 17 leads
    // to "1234TimeTower23", which nothing has written.
    EXPECT_EQ(Account().get_PartyInfo(DungeonType::TimeTower, TimeTowerStage(8)), (std::vector<int32_t>{7, 8}));
    EXPECT_TRUE(Account().get_PartyInfo(DungeonType::TimeTower, TimeTowerStage(17)).empty());
}

TEST_F(PartiesTest, SavedPartiesRoundTripThroughTheSettingsStore) {
    UserMain& user = Account();
    user.set_PartyInfo(DungeonType::Elite, 0, {1025, 2049, 513});
    // The ids are joined by underscores in party order, and that order survives the reading back.
    EXPECT_EQ(platform::Settings::instance().GetString("1234EliteParty3"), "1025_2049_513");
    // Reopening the store shows the value was written through, not cached.
    platform::Settings::Close();
    // Must name the same file as the store just closed, or the party would not be found.
    platform::Settings::Open(m_dir.path() / "settings.db");
    EXPECT_EQ(user.get_PartyInfo(DungeonType::Elite), (std::vector<int32_t>{1025, 2049, 513}));

    // Saving an empty party keeps the key with an empty text instead of deleting it. The reader
    // gives an empty list for that text, not a list holding one 0.
    user.set_PartyInfo(DungeonType::Elite, 0, {});
    EXPECT_TRUE(platform::Settings::instance().HasKey("1234EliteParty3"));
    EXPECT_EQ(platform::Settings::instance().GetString("1234EliteParty3"), "");
    EXPECT_TRUE(user.get_PartyInfo(DungeonType::Elite).empty());

    user.set_PartyInfo(DungeonType::Rank15, 2, {5});
    EXPECT_EQ(platform::Settings::instance().GetString("1234Rank153Round2"), "5");
    EXPECT_EQ(user.get_PartyInfo(DungeonType::Rank15, 2), (std::vector<int32_t>{5}));
    // Round 1 has its own key, so the party saved for round 2 does not show through.
    EXPECT_TRUE(user.get_PartyInfo(DungeonType::Rank15, 1).empty());

    // Another server of the same device keeps its own parties.
    URLData::serverData.Index = 4;
    // The server index is read at each call: the key now ends in "Rank154Round2", with no need to
    // set up the account again.
    EXPECT_TRUE(user.get_PartyInfo(DungeonType::Rank15, 2).empty());
    // A kind without a key saves nothing and reads empty.
    user.set_PartyInfo(DungeonType::WrdBoss, 0, {1});
    EXPECT_TRUE(user.get_PartyInfo(DungeonType::WrdBoss).empty());
}

TEST_F(PartiesTest, GuildBattlePartiesUseTwoKeysWithoutTheServer) {
    UserMain& user = Account();
    user.set_GuildBattleParty(true, {1, 2, 3});
    user.set_GuildBattleParty(false, {9});
    EXPECT_EQ(platform::Settings::instance().GetString("1234GuildBattleFirstParty"), "1_2_3");
    EXPECT_EQ(platform::Settings::instance().GetString("1234GuildBattleBackupParty"), "9");
    URLData::serverData.Index = 8;
    // Still found after the move from server 3 to 8, since neither guild battle key holds the
    // index.
    EXPECT_EQ(user.get_GuildBattleParty(true), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(user.get_GuildBattleParty(false), (std::vector<int32_t>{9}));
}

TEST_F(PartiesTest, UnreadablePiecesOfASavedPartyAreDropped) {
    // Written straight to the store to get a text that the saving side would not produce. Dropped
    // are "x", the empty piece between the two underscores and 99999999999, which exceeds the
    // int32_t maximum of 2147483647. The negative -7 is a readable number and stays, and the order
    // is kept.
    platform::Settings::instance().SetString("1234DailyParty3", "4_x_-7__99999999999_12");
    EXPECT_EQ(Account().get_PartyInfo(DungeonType::Daily), (std::vector<int32_t>{4, -7, 12}));
}

TEST_F(PartiesTest, PartyPowerSumsOwnedHeroesOnly) {
    UserMain& user = Account();
    user.set_NewUnit(1, 1);
    user.set_NewUnit(3, 2);
    user.set_UpdateUnitPiece(5, 10);  // pieces only: not owned
    ASSERT_TRUE(user.haveUnit(1));
    ASSERT_TRUE(user.haveUnit(3));
    ASSERT_FALSE(user.haveUnit(5));
    const int32_t p1 = user.get_UnitData(1)->power();
    const int32_t p3 = user.get_UnitData(3)->power();
    // Both powers must be above 0, or the sum below could match even with a hero left out.
    ASSERT_GT(p1, 0);
    ASSERT_GT(p3, 0);

    // Hero 5 has pieces only and 700 was never added, so each counts as 0 and neither stops the
    // sum.
    user.set_PartyInfo(DungeonType::Normal, 0, {1, 5, 3, 700});
    EXPECT_EQ(user.get_PartyPower(DungeonType::Normal), p1 + p3);
    user.set_PartyInfo(DungeonType::Elite, 0, {5});
    EXPECT_EQ(user.get_PartyPower(DungeonType::Elite), 0);
    // No Daily party was saved, which gives 0 just like a party without owned heroes.
    EXPECT_EQ(user.get_PartyPower(DungeonType::Daily), 0);
}

// Fixture combinations: 1 = {1, 2, 0} (listed by heroes 1 and 2), 2 = {3, 5, 7} (heroes 3, 5, 7),
// 3 = {4, 6, 0} (heroes 4, 6), 4 = {9, 11, 12}; hero 8 lists none.
TEST_F(PartiesTest, ACombinationIsActiveWhenAllItsMembersAreInTheParty) {
    struct Case {
        std::vector<int32_t> party;
        std::vector<int32_t> active;
    };
    // The result follows the party's order, not the combination numbers: in {6, 4, 7, 5, 3} hero 6
    // brings up combination 3 before hero 7 brings up 2.
    const Case cases[] = {
        {{1, 2, 0}, {1}},             // the zero member is ignored, and both heroes add it once
        {{1, 8}, {}},                 // a member missing
        {{3, 5, 7, 4, 6}, {2, 3}},    // in the order found
        {{6, 4, 7, 5, 3}, {3, 2}},
        {{0, -1, 2, 1}, {1}},
        {{3, 5}, {}},
        {{}, {}},
    };
    // One account takes the cases in turn, so each call has to replace the previous result: {1, 8}
    // must clear the 1 left by the first case.
    for (const Case& c : cases) {
        Account().setPartyCombieData(c.party);
        EXPECT_EQ(Account().partyCombieList(), c.active) << testing::PrintToString(c.party);
        // The party is kept as given, including the 0 and -1 entries that the search passes over.
        EXPECT_EQ(Account().UINowPartyUnitList, c.party);
    }
}

TEST_F(PartiesTest, ACombinationWithoutARowIsSkipped) {
    // Drop combination 1 from the store; heroes 1 and 2 still list it.
    FixtureWorld::Options options;
    // The replacement table holds combination 2 alone, with members 3, 5 and 7.
    options.replace[33] = JsonValue::parse(R"({"TableId": 33, "Value": [[2, 0, 2, 15, 3, 5, 7, "x", "y"]]})");
    ASSERT_TRUE(FixtureWorld::LoadFresh(options).ok);
    // Heroes 1 and 2 come first and point to the missing row, so this also shows that the search
    // goes on to combination 2.
    Account().setPartyCombieData(std::vector<int32_t>{1, 2, 3, 5, 7});
    EXPECT_EQ(Account().partyCombieList(), (std::vector<int32_t>{2}));
}

TEST_F(PartiesTest, TheHeroOverloadSkipsEmptyEntries) {
    UserMain& user = Account();
    user.set_NewUnit(1, 1);
    user.set_NewUnit(2, 1);
    // Leaves combination 2 active first, so the next call must replace a result and not merely
    // fill an empty one.
    user.setPartyCombieData(std::vector<int32_t>{3, 5, 7});
    ASSERT_EQ(user.partyCombieList(), (std::vector<int32_t>{2}));
    user.setPartyCombieData(std::vector<const UnitData*>{user.get_UnitData(2), nullptr, user.get_UnitData(1)});
    EXPECT_EQ(user.partyCombieList(), (std::vector<int32_t>{1}));
    // The null entry leaves no placeholder in the id list, unlike a 0 passed to the id overload.
    EXPECT_EQ(user.UINowPartyUnitList, (std::vector<int32_t>{2, 1}));
}

}  // namespace
