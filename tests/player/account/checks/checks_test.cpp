// The account's decision rules over the fixture world: the tutorial-stage gate, thumbnails, the
// guide checks, the crafting and sell hints, the lobby touch rewards, the purchase payload and the
// red-coin skins.
//
// Aria (unit 1): skills 10-14 in slots 0-4 (slot caps 100, 85, 70, 50, 2); the grade-1 promotion
// asks for materials 102, 103, 104, 101, 102, 103; Sword +1 evolves with two of fragment 2.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/rows/MaterialTables.h"
#include "platform/Log.h"
#include "player/account/checks/ChecksFixture.h"

namespace {

// Parses a hero's JSON text into a UnitData; tests pass it the text from Aria() to put an owned
// hero in the account.
UnitData Hero(const std::string& dictionary) { return UnitData(JsonValue::parse(dictionary)); }

// Builds Aria's JSON by joining text, so skills must be a complete JSON array and more must start
// with its own comma. Aria(30, "[28,15,1,1]") gives SkLv [28,15,1,1] and MonLv 30.
std::string Aria(int level, const std::string& skills = "[1,1,1,1]", const std::string& more = "") {
    return R"({"MonIdx":1,"EvIdx":1,"PmtRare":1,"SkLv":)" + skills + R"(,"MonLv":)" + std::to_string(level) + more +
           "}";
}

// Helpers that rewrite table rows and account holdings in place. They replace what was there
// rather than add to it, so each case of a loop starts from a known state.
class Checks : public ChecksFixture {
protected:
    // Gives a material a recipe of (material, count) pairs; an empty list makes it uncraftable.
    static void SetRecipe(int32_t id, const std::vector<std::pair<int32_t, int32_t>>& recipe) {
        // The assertion returns from this helper only; the calling test runs on after a failure.
        // It keeps a missing row from being dereferenced below.
        UpgradeUnitMatTableData* row = TableDataManager::instance().Dic_UpgradeUnitMatTableData.find(id);
        ASSERT_NE(row, nullptr) << id;
        // Both lists are emptied first, so a shorter recipe keeps no ids or counts from the row's
        // earlier one. The loop checks no bounds: a recipe may not have more pairs than the row
        // has slots.
        row->aMatID = {};
        row->aMatNum = {};
        for (size_t i = 0; i < recipe.size(); ++i) {
            row->aMatID[i] = recipe[i].first;
            row->aMatNum[i] = recipe[i].second;
        }
        // The flag has to follow the list, as it marks whether the row can be crafted at all.
        row->bMake = !recipe.empty();
    }
    // Makes the given materials the whole stock: ids left out are gone, so nothing carries over
    // from the case before.
    static void Hold(const std::map<int32_t, int32_t>& materials) {
        Account().get_UpgradeUnitMatDataDic().clear();
        for (const auto& [id, n] : materials) Account().set_UpdateUpgradeUnitMat(id, n);
    }
    // Aria owned and in the saved normal-stage party.
    static void AriaInParty(const std::string& dictionary) {
        // Removing every hero first leaves Aria as the only one with data. Tests use this to ask
        // about heroes 2 and 3 as heroes without data, and must set anything else on Aria after
        // this call, since it replaces her.
        Account().get_UnitDataDic().clear();
        Account().set_UnitData(1, Hero(dictionary));
        Account().set_PartyInfo(DungeonType::Normal, 0, {1});
    }
};

// ---------------------------------------------------------------- the tutorial-stage gate

TEST_F(Checks, BattlesPauseOnceTheThirdStageOfTheFirstWorldHasStars) {
    // The stage ids come from the table, in its order, so index 2 is the third stage whatever its
    // id is.
    const std::vector<int32_t> stages = TableDataManager::instance().get_WorldStageList(DungeonType::Normal, 1);
    ASSERT_GT(stages.size(), 2u);
    // Full stars on the first two stages must not open the gate, while a single star on the third
    // is enough.
    Account().set_StageStarNum(stages[0], 3);
    Account().set_StageStarNum(stages[1], 3);
    EXPECT_FALSE(Account().check_MinimumTutoStageClear());
    Account().set_StageStarNum(stages[2], 1);
    EXPECT_TRUE(Account().check_MinimumTutoStageClear());
    // The check also leaves the id of the stage it looked up in this field.
    EXPECT_EQ(Account().m_n1World3StageIndex, stages[2]);
}

TEST_F(Checks, WithoutTheStageTableTheGateStaysShut) {
    // The tables go before the check runs, so no stage can be looked up: the index stays 0 and the
    // recorded stars alone do not open the gate.
    TableDataManager::releaseTableData();
    Account().set_StageStarNum(67, 3);
    EXPECT_FALSE(Account().check_MinimumTutoStageClear());
    EXPECT_EQ(Account().m_n1World3StageIndex, 0);
}

// ---------------------------------------------------------------- thumbnails

TEST_F(Checks, ThumbnailMasksListTheirIdsInOrder) {
    // The capture has to exist before the reply is read, because the lines checked below are
    // logged during that call.
    platform::LogCapture log;
    Account().setHaveThumbnailList(Json(R"({"thumbnails": [[0, 0], [0, 0], [5, 1]]})"));
    // Each set bit is an id, counted on over the row's 64-bit words. 5 is binary 101, giving ids 0
    // and 2; the 1 in the second word is bit 0 there, so 64 + 0 = 64.
    EXPECT_EQ(Account().get_haveThumbnailList(2), (std::vector<int32_t>{0, 2, 64}));
    EXPECT_TRUE(Account().get_haveThumbnailList(0).empty());
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "m_nHaveThumbnails[2, 0] = 5"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "m_nHaveThumbnails[2, 1] = 1"));
    // The top bit of a word, sent as an unsigned number, and a word sent as text.
    Account().setHaveThumbnailList(Json(R"({"thumbnails": [[9223372036854775808], ["6"]]})"));
    // 2^63 is one more than a signed 64-bit number can hold, so it must be read as unsigned to
    // keep bit 63.
    EXPECT_EQ(Account().get_haveThumbnailList(0), std::vector<int32_t>{63});
    // The text "6" counts as the number 6, binary 110, which gives ids 1 and 2.
    EXPECT_EQ(Account().get_haveThumbnailList(1), (std::vector<int32_t>{1, 2}));
}

TEST_F(Checks, RowsOfDifferentLengthsAreEachReadWhole) {
    // The middle row is longer than the others and must not be cut to their length. Its third word
    // is 8, bit 3, so the id is 2 * 64 + 3 = 131.
    Account().setHaveThumbnailList(Json(R"({"thumbnails": [[1], [0, 0, 8], [5, 1]]})"));
    EXPECT_EQ(Account().get_haveThumbnailList(0), std::vector<int32_t>{0});
    EXPECT_EQ(Account().get_haveThumbnailList(1), std::vector<int32_t>{131});
    EXPECT_EQ(Account().get_haveThumbnailList(2), (std::vector<int32_t>{0, 2, 64}));
    // A type past the last row or below zero gives an empty list.
    EXPECT_TRUE(Account().get_haveThumbnailList(3).empty());
    EXPECT_TRUE(Account().get_haveThumbnailList(-1).empty());
}

TEST_F(Checks, AReplyWithoutRowsLeavesNoMasks) {
    ASSERT_EQ(Account().m_nHaveThumbnails.size(), 3u);  // a new account: three types of two words
    for (const char* reply : {R"({"thumbnails": []})", R"({"other": 1})", R"({"thumbnails": 5})"}) {
        SCOPED_TRACE(reply);
        // Masks are filled in first, so the empty result shows that the second reply removed them
        // and not that there were none.
        Account().setHaveThumbnailList(Json(R"({"thumbnails": [[7]]})"));
        Account().setHaveThumbnailList(Json(reply));
        EXPECT_TRUE(Account().m_nHaveThumbnails.empty());
        for (int type = 0; type < 3; ++type) EXPECT_TRUE(Account().get_haveThumbnailList(type).empty());
    }
}

// ---------------------------------------------------------------- craftable promotion materials

TEST_F(Checks, AShortfallIsCraftedFromSubMaterials) {
    // 201 needs two 101; 101 is made from three 102 each; 102 has no recipe.
    SetRecipe(201, {{101, 2}});
    SetRecipe(101, {{102, 3}});
    // Only the shortfall is crafted. With one 101 held, one more is needed and takes three 102, so
    // 3 will do and 2 will not. With none held, two are needed and take six 102, so 5 is one
    // short. With two held, no 102 is needed.
    const struct {
        int32_t held101, held102;
        bool makeable;
    } cases[] = {{1, 3, true}, {1, 2, false}, {2, 0, true}, {0, 6, true}, {0, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.held101) + " / " + std::to_string(c.held102));
        Hold({{101, c.held101}, {102, c.held102}});
        EXPECT_EQ(Account().check_MakeUpgradeUnitMat(201), c.makeable);
    }
    // The question is whether a material can be made, not whether it is held: a hundred of 102 do
    // not help without a recipe.
    Hold({{102, 100}});
    EXPECT_FALSE(Account().check_MakeUpgradeUnitMat(102));  // no recipe
    EXPECT_FALSE(Account().check_MakeUpgradeUnitMat(9999));  // no row
}

TEST_F(Checks, TheFixtureRecipesCheckEveryIngredient) {
    // 202 = two 102 + one 103; 302 = two 202 + one 203 (203 = two 103 + one 104).
    Hold({{102, 4}, {103, 4}, {104, 1}, {203, 0}});
    EXPECT_TRUE(Account().check_MakeUpgradeUnitMat(202));
    EXPECT_TRUE(Account().check_MakeUpgradeUnitMat(302));  // 102 x4, 103 x2 + 2, 104 x1
    // The two 202 take two 103 and the 203 takes two more. Three would be enough for either branch
    // alone, so the check has to count what the other branch has already used.
    Hold({{102, 4}, {103, 3}, {104, 1}});
    EXPECT_FALSE(Account().check_MakeUpgradeUnitMat(302));
}

TEST_F(Checks, ARecipeCycleEndsTheCheck) {
    platform::LogCapture log;
    SetRecipe(201, {{101, 1}});
    SetRecipe(101, {{102, 1}});
    SetRecipe(102, {{101, 1}});
    // With nothing held, every need is passed on to a recipe, so the expansion goes 201, 101, 102
    // and back to 101. The check must end there with false.
    Hold({});
    EXPECT_FALSE(Account().check_MakeUpgradeUnitMat(201));
    EXPECT_TRUE(log.containsSubstr("is its own ingredient"));
    // A material that needs itself.
    SetRecipe(103, {{103, 2}});
    EXPECT_FALSE(Account().check_MakeUpgradeUnitMat(103));
    // Held materials stop the expansion before the cycle is reached.
    Hold({{101, 1}});
    // The one 101 held covers the need of 201, so the recipe of 101 is never opened.
    EXPECT_TRUE(Account().check_MakeUpgradeUnitMat(201));
}

// Material 103 is met twice, but on separate branches. A cycle is a material met again below
// itself, so having seen it elsewhere must not count as one.
TEST_F(Checks, AnIngredientSharedByTwoBranchesIsNoCycle) {
    SetRecipe(201, {{101, 1}, {102, 1}});
    SetRecipe(101, {{103, 1}});
    SetRecipe(102, {{103, 1}});
    Hold({{103, 2}});
    EXPECT_TRUE(Account().check_MakeUpgradeUnitMat(201));
    // One 103 cannot serve both 101 and 102; the first branch uses it up.
    Hold({{103, 1}});
    EXPECT_FALSE(Account().check_MakeUpgradeUnitMat(201));
}

// ---------------------------------------------------------------- guide checks

TEST_F(Checks, SkillLevelsCanRiseWhileTheHeroLevelLeadsTheSlotsCap) {
    Account().playerLv(20);
    Account().m_SkPo = 3;
    // Slot 0 (cap 100) decides; slots 1-3 sit where their caps hold them back at level 30.
    const struct {
        // A slot can rise while hero level > skill level + (100 - cap). At level 30, slot 0 allows
        // 29 but not 30. Slot 1 at 15 needs more than 30, slot 2 at 1 more than 31 and slot 3 at 1
        // more than 51, so they stay shut.
        int32_t skill0;
        bool up;
    } cases[] = {{28, true}, {29, true}, {30, false}, {100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill0);
        AriaInParty(Aria(30, "[" + std::to_string(c.skill0) + ",15,1,1]"));
        EXPECT_EQ(Account().checkUnitSkillLvUp({1}), c.up);
    }
    // Slot 1 (cap 85): level 30 > 14 + 15.
    AriaInParty(Aria(30, "[30,14,1,1]"));
    EXPECT_TRUE(Account().checkUnitSkillLvUp({1}));

    AriaInParty(Aria(30, "[28,15,1,1]"));
    // Slot 0 at 28 has room here, so the false answers come from the missing skill points and then
    // from the player level, which must be at least 5.
    Account().m_SkPo = 0;
    EXPECT_FALSE(Account().checkUnitSkillLvUp({1}));
    Account().m_SkPo = 3;
    Account().playerLv(4);
    EXPECT_FALSE(Account().checkUnitSkillLvUp({1}));
    Account().playerLv(5);
    EXPECT_TRUE(Account().checkUnitSkillLvUp({1}));
    EXPECT_FALSE(Account().checkUnitSkillLvUp({2}));  // a hero without data
}

TEST_F(Checks, HeroLevelsCanRiseBelowTheCapWithAnExperienceItem) {
    Account().playerLv(20);
    const struct {
        // With player level 20 a hero stops at 20, and one transcendence moves that to 25: 24 may
        // rise, 25 may not. Items 1 and 15 count as experience items, 17 does not, and a count of
        // 0 is the same as none.
        int32_t heroLevel, transcend, expItem, count;
        bool up;
    } cases[] = {
        {19, 0, 1, 1, true},  {20, 0, 1, 1, false}, {20, 1, 1, 1, true}, {24, 1, 15, 2, true},
        {25, 1, 1, 1, false}, {19, 0, 1, 0, false}, {19, 0, 17, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.heroLevel) + "/" + std::to_string(c.transcend) + " item " +
                     std::to_string(c.expItem));
        Account().get_EtcItemDataDic().clear();
        Account().set_UpdateEtcItem(c.expItem, c.count);
        AriaInParty(Aria(c.heroLevel));
        // Set on the stored hero after AriaInParty, which would otherwise replace it with a fresh
        // one.
        Account().get_UnitData(1)->TranscendCount(c.transcend);
        EXPECT_EQ(Account().checkUnitLvUp({1}), c.up);
    }
}

TEST_F(Checks, OnlyOwnedHeroesCountForEvolutionLevelsAndMaterials) {
    Account().playerLv(20);
    // The item and the material are held from the start, so the false answers below come from the
    // hero not being owned; the same holdings count once Aria is.
    Account().set_UpdateEtcItem(1, 1);
    Account().set_UpdateUpgradeUnitMat(102, 1);
    // Pieces only: the evolution rule alone would call 10 pieces enough for the first star.
    UnitData pieces(1, 10);
    // Proves the pieces are enough by themselves, so that checkUnitEvolution can only be refusing
    // for want of ownership.
    ASSERT_TRUE(pieces.Check_EvolutionHaveSoStn());
    Account().set_UnitData(1, std::move(pieces));
    EXPECT_FALSE(Account().checkUnitEvolution({1}));
    EXPECT_FALSE(Account().checkUnitLvUp({1}));
    EXPECT_FALSE(Account().checkUnitUpgradeMat({1}));
    EXPECT_FALSE(Account().checkEquipUpgrade({1}));

    AriaInParty(Aria(10));
    EXPECT_TRUE(Account().checkUnitLvUp({1}));
    EXPECT_TRUE(Account().checkUnitUpgradeMat({1}));
    Account().set_UpdateUpgradeUnitMat(102, 0);
    EXPECT_FALSE(Account().checkUnitUpgradeMat({1}));
}

TEST_F(Checks, EvolutionAndEquipmentFollowTheHoldings) {
    AriaInParty(Aria(6));
    Account().get_UnitData(1)->setUnitPiece(19);
    EXPECT_FALSE(Account().checkUnitEvolution({1}));
    Account().get_UnitData(1)->setUnitPiece(20);
    // One hero that qualifies is enough, and hero 3, listed first without data, does not end the
    // search.
    EXPECT_TRUE(Account().checkUnitEvolution({3, 1}));

    EXPECT_FALSE(Account().checkEquipUpgrade({1}));
    Account().set_UpdateEquipmentMat(2, 2);
    EXPECT_TRUE(Account().checkEquipUpgrade({1}));
}

TEST_F(Checks, TheGuideListsItsSevenEntriesForTheSavedParty) {
    using List = std::vector<bool>;
    // No party is saved and nothing is pending yet, so all seven entries start out false.
    EXPECT_EQ(Account().getGuideNavigationCheckList(DungeonType::Normal, 0), List(7, false));
    EXPECT_FALSE(Account().checkGuideNavigationList(DungeonType::Normal));

    MissionManager::instance().m_DialyMissionList.set(MissionType::Daily, {MissionData(130, MissionSta::Clear)});
    EXPECT_EQ(Account().getGuideNavigationCheckList(DungeonType::Normal, 0),
              (List{false, false, false, false, false, true, false}));
    // A mission that is only open turns entry 5 off again; entry 6 follows the tap points.
    MissionManager::instance().m_DialyMissionList.set(MissionType::Daily, {MissionData(130, MissionSta::Open)});
    TapManager::instance().m_nHavTapPoint = 2;
    EXPECT_EQ(Account().getGuideNavigationCheckList(DungeonType::Normal, 0),
              (List{false, false, false, false, false, false, true}));
    EXPECT_TRUE(Account().checkGuideNavigationList(DungeonType::Normal, 0));
    // Cleared so that the next list shows the skill entry alone.
    TapManager::instance().m_nHavTapPoint = 0;

    // Skill points and a hero whose first skill can rise: only in the party it was saved with.
    Account().playerLv(20);
    Account().m_SkPo = 1;
    AriaInParty(Aria(30, "[28,15,1,1]"));
    EXPECT_EQ(Account().getGuideNavigationCheckList(DungeonType::Normal, 0),
              (List{false, false, false, false, true, false, false}));
    EXPECT_TRUE(Account().checkGuideNavigationList(DungeonType::Normal));
    // The party was saved for Normal only, so the same hero raises nothing for Elite.
    EXPECT_FALSE(Account().checkGuideNavigationList(DungeonType::Elite));
}

// ---------------------------------------------------------------- small rules

TEST_F(Checks, TheSellHintWantsAHeldItemOfTheSellRange) {
    // Ids 32 and 47 are the two ends of the range, both included; 31 and 48 lie just outside. Item
    // 40 is in range, but a count of 0 is not held.
    const struct {
        int32_t id, count;
        bool hint;
    } cases[] = {{32, 1, true}, {47, 3, true}, {31, 1, false}, {48, 1, false}, {40, 0, false}};
    for (const auto& c : cases) {
        Account().get_EtcItemDataDic().clear();
        Account().set_UpdateEtcItem(c.id, c.count);
        EXPECT_EQ(Account().check_SellItem(), c.hint) << c.id << " x" << c.count;
    }
}

TEST_F(Checks, LobbyTouchRewardsAreRememberedPerSpot) {
    EXPECT_FALSE(Account().get_UIClickReward(ClickUIType::Story));
    Account().set_UIClickReward(ClickUIType::Story, true);
    EXPECT_TRUE(Account().get_UIClickReward(ClickUIType::Story));
    EXPECT_FALSE(Account().get_UIClickReward(ClickUIType::Gacha));
    Account().set_UIClickReward(ClickUIType::Story, false);
    EXPECT_FALSE(Account().get_UIClickReward(ClickUIType::Story));
}

TEST_F(Checks, ThePurchasePayloadCarriesEveryValueAsText) {
    UserMain& user = Account();
    user.m_VIPLv = 4;
    user.playerLv(21);
    // The user id and the gold are both above 2^32 (4294967296), so a value narrowed to 32 bits on
    // the way would show up in the text.
    user.UserID(9000000001);
    user.m_Gold = 5000000000;
    user.m_GoBell = 70;
    // The three arguments fill the first three fields and the account the rest. The comparison is
    // on the whole text, so the order of the keys matters too.
    EXPECT_EQ(user.make_Payload(3, 2, 1001),
              R"({"EvIdx":"3","ItTp":"2","ItNum":"1001","VIPLv":"4","UserLv":"21","UserID":"9000000001",)"
              R"("Gold":"5000000000","GoBell":"70"})");
    // The first 32 characters end right after the ItNum key, which is enough to see that -1 keeps
    // its sign and 0 is written out.
    EXPECT_EQ(user.make_Payload(-1, 0, 0).substr(0, 32), R"({"EvIdx":"-1","ItTp":"0","ItNum")");
}

// ---------------------------------------------------------------- red-coin skins

class SkinChecks : public Checks {
protected:
    // Swaps in a skin table of its own for these tests. In its rows the fourth value tells red
    // coins (2) from gold (1), and the fifth is the amount.
    FixtureWorld::Options WorldOptions() const override {
        FixtureWorld::Options options;
        // Aria: skin 1 red coins 20, skin 2 red coins 5, skin 3 gold; Borin: skin 1 red coins 7.
        options.replace[42] = JsonValue::parse(R"({"TableId": 42, "Value": [
            [17, 2, 500, 2, 20, "Aria Red"], [18, 2, 800, 2, 5, "Aria Ruby"],
            [19, 2, 1000, 1, 1250, "Aria Gold"], [33, 2, 300, 2, 7, "Borin Red"]]})");
        return options;
    }
};

TEST_F(SkinChecks, OwnedRedCoinSkinsOfOwnedHeroesAddUp) {
    ASSERT_EQ(Account().get_SkinPlusRedCoin(), 0);
    Account().set_UnitData(1, Hero(Aria(10)));
    // Bit n stands for skin n. Skin 1 adds 20; skin 3 is a gold skin and adds nothing to the red
    // coins. Setting bit 2 as well adds 5, making 25.
    Account().get_UnitData(1)->SknNumLst = 0b1011;  // skins 0, 1 and 3
    EXPECT_EQ(Account().get_SkinPlusRedCoin(), 20);
    Account().get_UnitData(1)->SknNumLst = 0b1111;
    EXPECT_EQ(Account().get_SkinPlusRedCoin(), 25);

    UnitData borin(2, 5);  // pieces only: not owned
    borin.SknNumLst = 0b10;
    Account().set_UnitData(2, std::move(borin));
    EXPECT_EQ(Account().get_SkinPlusRedCoin(), 25);
    // One evolution step makes Borin an owned hero, and the skin bit he already had now counts: 25
    // + 7 = 32.
    Account().get_UnitData(2)->m_nEvolutionNum = 1;
    EXPECT_EQ(Account().get_SkinPlusRedCoin(), 32);
}

}  // namespace
